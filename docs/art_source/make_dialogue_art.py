#!/usr/bin/env python3
"""Draws the dialogue window (its box, name plate, portrait frame, buttons, the friendship hearts,
the item badge) into content/art/ui, and a portrait of every character who talks into
content/art/characters/portraits, in the soft style of make_art.py. The portraits are the
characters of make_characters.py, head and shoulders, on a backing of their own colour.
Run from the repository root after make_characters.py: python3 docs/art_source/make_dialogue_art.py"""
import os, re, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK
import make_characters as C

CREAM, PAPER = '#fff8ee', '#fffdf8'


def box():
    """The text box: a cream card with a stitched border, like a note pinned to the screen."""
    w, h = 1000, 460
    return svg(w, h, f'<rect x="8" y="14" width="{w-16}" height="{h-22}" rx="56" fill="#000" opacity="0.10"/>'
                     f'<rect x="8" y="8" width="{w-16}" height="{h-22}" rx="56" {st(CREAM, 8)}/>'
                     f'<rect x="30" y="30" width="{w-60}" height="{h-66}" rx="40" fill="none" stroke="#e8d9c4" '
                     f'stroke-width="4" stroke-dasharray="14 12" stroke-linecap="round"/>')


def name_plate():
    w, h = 340, 96
    return svg(w, h, f'<rect x="6" y="10" width="{w-12}" height="{h-16}" rx="38" fill="#000" opacity="0.10"/>'
                     f'<rect x="6" y="6" width="{w-12}" height="{h-16}" rx="38" {st("#f7c6cf", 6)}/>'
                     f'<path d="M40 24 q130 -10 260 0" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')


def portrait_frame():
    """The ring around the portrait, drawn over it: only the outline and a soft inner edge."""
    w = 280
    return svg(w, w, f'<rect x="10" y="10" width="{w-20}" height="{w-20}" rx="70" fill="none" stroke="{INK}" stroke-width="9"/>'
                     f'<rect x="20" y="20" width="{w-40}" height="{w-40}" rx="60" fill="none" stroke="#fff" stroke-width="5" opacity="0.7"/>')


def button(fill, glyph):
    w, h = 430, 124
    return svg(w, h, f'<rect x="6" y="14" width="{w-12}" height="{h-20}" rx="50" fill="#000" opacity="0.12"/>'
                     f'<rect x="6" y="6" width="{w-12}" height="{h-20}" rx="50" {st(fill, 7)}/>'
                     f'<path d="M44 30 q171 -12 342 0" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.55"/>'
                     + glyph)


TICK = f'<path d="M30 62 l14 14 l24 -30" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
CROSS = f'<path d="M34 44 l28 28 M62 44 l-28 28" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'


def next_mark():
    return svg(56, 44, f'<path d="M8 8 h40 l-20 28 z" {st("#f2a65a", 5)}/>')


HEART = 'M60 100 C 10 66 4 40 18 24 C 32 8 52 12 60 30 C 68 12 88 8 102 24 C 116 40 110 66 60 100 Z'


def heart(level):
    """Pale at 0, a deeper pink for each band reached, with a dot per band, and a star on top for
    best friends for ever."""
    w, h = 120, 112
    colours = ['#fdeef1', '#f9c5cf', '#f7aebb', '#f597a8', '#ef6b85', '#ef6b85']
    body = f'<path d="{HEART}" fill="{colours[level]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    if level == 0:
        body += '<path d="M40 50 q20 -14 40 0" fill="none" stroke="#e9b7c1" stroke-width="4" stroke-linecap="round"/>'
    for i in range(min(level, 4)):
        body += f'<circle cx="{42 + i * 12}" cy="56" r="3.5" fill="#fff" opacity="0.9"/>'
    if level >= 5:
        body += f'<path d="M60 2 l7 14 l15 2 l-11 10 l3 15 l-14 -7 l-14 7 l3 -15 l-11 -10 l15 -2 z" {st("#ffd36b", 3)}/>'
    return svg(w, h, body)


def badge():
    w = 150
    return svg(w, w, f'<circle cx="75" cy="79" r="66" fill="#000" opacity="0.10"/>'
                     f'<circle cx="75" cy="75" r="66" {st(PAPER, 7)}/>'
                     f'<circle cx="75" cy="75" r="54" fill="none" stroke="#bfe3f2" stroke-width="6"/>')


def gift():
    """A wrapped parcel: any item that has no picture of its own yet."""
    return svg(100, 100, f'<rect x="14" y="36" width="72" height="54" rx="8" {st("#b9a3e3", 5)}/>'
                         f'<rect x="10" y="26" width="80" height="18" rx="6" {st("#cbb8ee", 5)}/>'
                         f'<path d="M50 26 v64" stroke="#ffd36b" stroke-width="10"/><path d="M50 26 v64" stroke="{INK}" stroke-width="2" opacity="0.4"/>'
                         f'<path d="M50 26 q-24 -26 -30 -8 q6 10 30 8 q24 2 30 -8 q-6 -18 -30 8 z" {st("#ffd36b", 4)}/>')


# ---- Portraits -------------------------------------------------------------------------------
BACKING = {
    'ruzi': '#d7ecc8', 'dodu': '#fde3c4', 'chi': '#cfe6f5', 'moca': '#fbe0e6', 'pakku': '#e6e0f2', 'kuma': '#f6dccf',
    'nami': '#c9ede8', 'luna': '#d9d2f0', 'inu': '#f3ecc9', 'ed': '#d5ead0', 'zeppo': '#d3e0f2',
}
WHO = {'ruzi': 'Ruzi', 'dodu': 'Dodu', 'chi': 'Chi', 'moca': 'Moca', 'pakku': 'Pakku', 'kuma': 'Kuma', 'nami': 'Nami',
       'luna': 'Luna', 'inu': 'Inu', 'ed': 'Ed', 'zeppo': 'Zeppo'}


def portrait(key):
    """Head and shoulders of the character as they stand in the world, on a rounded card."""
    name = WHO[key]
    kind, fur, belly, extra = C.CAST[name]
    figure = C.figure_svg(kind, fur, belly, extra, C.LOOKS.get(name, ()), 'wave' if key in ('ruzi', 'nami', 'luna') else 'stand')
    inner = re.sub(r'^<svg[^>]*>\n?', '', figure).rsplit('</svg>', 1)[0]
    size = 240
    # The figure frame is 140 x 170 with the head round (70, 80); the hats reach up to about 20.
    x0, y0, span = 8, 14, 124
    k = size / span
    card = f'<rect x="0" y="0" width="{size}" height="{size}" rx="62" fill="{BACKING[key]}"/>'
    glow = f'<circle cx="{size/2}" cy="{size*0.42}" r="{size*0.34}" fill="#fff" opacity="0.45"/>'
    return svg(size, size, card + glow + f'<g transform="translate({-x0*k:.1f},{-y0*k:.1f}) scale({k:.3f})">{inner}</g>')


def main():
    write('ui/dialogue_box.svg', box())
    write('ui/dialogue_name_plate.svg', name_plate())
    write('ui/dialogue_portrait_frame.svg', portrait_frame())
    write('ui/dialogue_button_yes.svg', button('#c6e8b4', TICK))
    write('ui/dialogue_button_no.svg', button('#f9d6bd', CROSS))
    write('ui/dialogue_next.svg', next_mark())
    write('ui/dialogue_item_badge.svg', badge())
    write('ui/dialogue_gift.svg', gift())
    for level in range(6):
        write(f'ui/heart_{level}.svg', heart(level))
    for key in WHO:
        write(f'characters/portraits/{key}.svg', portrait(key))


if __name__ == '__main__':
    main()
