#!/usr/bin/env python3
"""Draws the props of the living scenes and of Pilco's activities: furniture, decorations of the
festivals, the things visitors bring and the things left behind, in the soft style of make_art.py.
Pictures go to content/art/living (what sleep times switch) and content/art/props (what activities
use). Run from the repository root after make_art.py: python3 docs/art_source/make_props.py"""
import math, os, random, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK
import living_kit as K
from living_kit import g, line, glow, WOOD, WOOD_DARK, METAL, METAL_DARK, CREAM, PAPER, RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE

DRAWN = {}


def pic(path, w, h, body, pivot=(0.5, 0)):
    """Registers a picture: path below content/art, its size in picture pixels, its pivot."""
    DRAWN[path] = svg(w, h, body, pivot)


def on_ground(w, h, body):
    """A thing standing on the floor: pivot at the bottom centre."""
    return w, h, body, (0.5, 0)


# ---- Home: walls -----------------------------------------------------------------------------
# The papered wall of the living quarters runs from the house's left end (x -1.6) to the
# bathroom's partition (x 21.9): 23.5 units, from the floor (y -2.3) to the ceiling (y 3.3).
WALL_W = 2350
BAND_H = {1: 130, 2: 380, 3: 60}


def wallpaper(theme, level):
    """Three bands of the home's wall: the wainscot from the floor (1), the papered wall (2) and
    the frieze under the ceiling (3)."""
    base, accent, spot = {'mushroom': ('#fbeedd', '#e25b4e', '#fff4e6'), 'strawberry': ('#fde3e6', '#e25b4e', '#8cc972'),
                          'starry': ('#2f3a66', '#ffe08a', '#b9a3e3'), 'mossgreen': ('#dcebd0', '#6f9a5c', '#f4f0e6'),
                          'carrotstripe': ('#fff1de', '#f59a3a', '#8cc972')}[theme]
    r = random.Random(theme)
    if level == 1:
        h = BAND_H[1]
        b = [f'<rect width="{WALL_W}" height="{h}" fill="#c8925f"/>', f'<rect y="0" width="{WALL_W}" height="12" fill="#a9744f"/>']
        b += [f'<rect x="{x+10}" y="24" width="100" height="{h-40}" rx="8" fill="none" stroke="#a9744f" stroke-width="4"/>' for x in range(0, WALL_W, 120)]
        b.append(f'<rect y="{h-14}" width="{WALL_W}" height="14" fill="{accent}" opacity="0.5"/>')
        return svg(WALL_W, h, ''.join(b), (0, 0))
    if level == 3:
        h = BAND_H[3]
        b = [f'<rect width="{WALL_W}" height="{h}" fill="{base}"/>', f'<rect y="0" width="{WALL_W}" height="6" fill="#a9744f"/>']
        b += [f'<path d="M{x} 6 q20 30 40 0" fill="{accent}" stroke="{INK}" stroke-width="2.5"/>' for x in range(0, WALL_W, 40)]
        b += [f'<circle cx="{x + 20}" cy="26" r="3" fill="{spot}"/>' for x in range(0, WALL_W, 40)]
        return svg(WALL_W, h, ''.join(b), (0, 0))
    h = BAND_H[2]
    b = [f'<rect width="{WALL_W}" height="{h}" fill="{base}"/>']
    for row in range(0, h, 90):
        for col in range(0, WALL_W, 110):
            x, y = col + (55 if (row // 90) % 2 else 0) + r.uniform(-6, 6), row + 45 + r.uniform(-6, 6)
            if theme == 'mushroom':
                b.append(f'<path d="M{x-16:.0f} {y:.0f} q16 -24 32 0 z" fill="{accent}" opacity="0.55"/><rect x="{x-5:.0f}" y="{y:.0f}" width="10" height="12" rx="3" fill="#e8d6bd"/>'
                         f'<circle cx="{x-5:.0f}" cy="{y-8:.0f}" r="3" fill="{spot}"/>')
            elif theme == 'strawberry':
                b.append(f'<path d="M{x-10:.0f} {y-6:.0f} q10 -6 20 0 q-2 18 -10 22 q-8 -4 -10 -22 z" fill="{accent}" opacity="0.7"/>'
                         f'<path d="M{x-8:.0f} {y-8:.0f} l8 -6 l8 6 z" fill="{spot}" opacity="0.8"/>')
            elif theme == 'starry':
                b.append(f'<path d="M{x:.0f} {y-10:.0f} l3 7 l8 1 l-6 5 l2 8 l-7 -4 l-7 4 l2 -8 l-6 -5 l8 -1 z" fill="{accent}" opacity="0.85"/>'
                         f'<circle cx="{x+40:.0f}" cy="{y+20:.0f}" r="2.5" fill="{spot}"/>')
            elif theme == 'mossgreen':
                b.append(f'<path d="M{x:.0f} {y+12:.0f} q-14 -18 0 -28 q14 10 0 28 z" fill="{accent}" opacity="0.5"/>'
                         f'<circle cx="{x+30:.0f}" cy="{y-20:.0f}" r="5" fill="{spot}" opacity="0.8"/>')
    if theme == 'carrotstripe':
        b += [f'<rect x="{x}" y="0" width="40" height="{h}" fill="{accent}" opacity="0.35"/>' for x in range(0, WALL_W, 100)]
        b += [f'<rect x="{x+56}" y="0" width="10" height="{h}" fill="{spot}" opacity="0.45"/>' for x in range(0, WALL_W, 100)]
    return svg(WALL_W, h, ''.join(b), (0, 0))


# ---- Home: furniture and things ----------------------------------------------------------------
def bed(state='made', sleeper=None):
    """The bed, 210 wide; state made, rumpled or books; sleeper None or the Pilco head fragment."""
    b = [f'<ellipse cx="120" cy="176" rx="110" ry="6" fill="#000" opacity="0.12"/>',
         f'<rect x="14" y="40" width="26" height="136" rx="10" {st(WOOD)}/><rect x="200" y="90" width="22" height="86" rx="9" {st(WOOD)}/>',
         f'<rect x="20" y="116" width="200" height="40" rx="10" {st(WOOD_DARK)}/>',
         f'<rect x="26" y="100" width="190" height="26" rx="12" {st("#fff8ee")}/>']
    if state != 'sleeping':
        b.append(f'<ellipse cx="66" cy="96" rx="30" ry="14" {st("#ffffff")}/>')
    if state == 'made':
        b.append(f'<path d="M96 92 h116 q10 0 10 12 v20 h-126 z" {st("#86c9e3")}/>' + line('M104 100 h100', '#ffffff', 4))
    elif state == 'rumpled':
        b.append(f'<path d="M70 112 q10 -30 50 -22 q30 -16 60 0 q30 2 34 24 q-60 14 -144 -2 z" {st("#86c9e3")}/>' + line('M100 100 q20 -10 40 4 M150 96 q20 -6 36 8', '#ffffff', 3))
    elif state == 'books':
        b.append(f'<path d="M96 96 h116 q10 0 10 12 v16 h-126 z" {st("#86c9e3")}/>')
        for i, (x, y, c, a) in enumerate([(110, 92, '#f7a1c4', -8), (150, 88, '#ffe08a', 6), (186, 90, '#8cc972', -4)]):
            b.append(g(K.book(c), x, y, 0.9, a))
        b.append(g(K.book('#b9a3e3'), 240, 168, 0.8, 80) + g(K.book('#f2a65a'), 6, 178, 0.8, -10))
    elif state == 'sleeping':
        b.append(sleeper or '')
        b.append(f'<path d="M80 104 q50 -16 132 -8 q10 0 10 12 v18 h-146 q-8 -12 4 -22 z" {st("#86c9e3")}/>' + line('M96 108 h110', '#ffffff', 4))
    return b


def pic_bed(path, state):
    pic(path, 250, 184, ''.join(bed(state)))


def table(top='bare', w=200):
    b = [f'<ellipse cx="{w/2}" cy="124" rx="{w/2-10}" ry="5" fill="#000" opacity="0.1"/>',
         f'<path d="M30 70 L24 124 M{w-30} 70 L{w-24} 124" stroke="{WOOD_DARK}" stroke-width="9" stroke-linecap="round"/>',
         f'<rect x="6" y="56" width="{w-12}" height="18" rx="8" {st(WOOD)}/>']
    if top == 'cloth':
        b.append(f'<path d="M10 56 h{w-20} l-6 28 q-{(w-20)/2} 12 -{w-32} 0 z" {st("#fbd3dc", 3)}/>' + ''.join(f'<circle cx="{x}" cy="70" r="4" fill="#ffffff"/>' for x in range(30, w - 20, 30)))
    return b


def kitchen_table(tea=False):
    """The kitchen table with its checked cloth, 190 x 110: its top one unit above the floor."""
    b = [f'<ellipse cx="95" cy="106" rx="86" ry="4" fill="#000" opacity="0.1"/>',
         f'<path d="M26 30 V104 M164 30 V104" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>',
         f'<path d="M26 30 V104 M164 30 V104" stroke="{WOOD}" stroke-width="7" stroke-linecap="round"/>',
         f'<rect x="4" y="8" width="182" height="14" rx="7" {st(WOOD)}/>',
         f'<path d="M10 20 h170 l-8 26 h-154 z" {st("#fbd3dc", 3)}/>'] + [line_(f'M{x} 20 l-2 26', '#ffffff', 6) for x in range(28, 176, 24)]
    if tea:
        b.append(g(tea_set(), -5, -44, 1))
    return b


def line_(d, colour, w):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round"/>'


def chair(facing=1, x=0):
    return (f'<path d="M{x} 40 v84 M{x+36*facing} 80 v44" stroke="{WOOD_DARK}" stroke-width="7" stroke-linecap="round"/>'
            f'<rect x="{min(x, x+40*facing)-4}" y="74" width="48" height="12" rx="5" {st(WOOD)}/><rect x="{x-6}" y="34" width="12" height="52" rx="5" {st(WOOD)}/>')


def tea_set():
    return g(K.teacup(), 60, 54) + g(K.teacup(), 130, 54) + (f'<path d="M82 54 q-4 -28 18 -30 q22 2 18 30 z" {st("#fff8ee", 3)}/>' + line('M118 40 q14 -2 16 -14', INK, 4)
            + line('M84 40 q-10 0 -8 10', INK, 3) + f'<circle cx="100" cy="22" r="4" {st("#f7a1c4", 2)}/>' + line('M88 40 q12 6 24 0', '#f7a1c4', 3))


def christmas_tree(w=150, lit=True):
    b = [f'<rect x="{w/2-12}" y="206" width="24" height="24" {st("#a9744f", 3)}/>', f'<path d="M{w/2-36} 230 h72 l-8 18 h-56 z" {st(RED, 3)}/>']
    for i, (y, half) in enumerate([(210, 70), (160, 56), (112, 42)]):
        b.append(f'<path d="M{w/2-half} {y} L{w/2} {y-80} L{w/2+half} {y} Q{w/2} {y+12} {w/2-half} {y} Z" {st("#5fa36a", 3)}/>')
    r = random.Random(w)
    for _ in range(16):
        x, y = r.uniform(w / 2 - 50, w / 2 + 50), r.uniform(60, 200)
        if abs(x - w / 2) < (y - 30) * 0.32:
            c = r.choice([RED, YELLOW, BLUE, PINK])
            b.append((g(glow(12, c, 0.6, f'ct{c[1:]}'), x, y) if lit else '') + f'<circle cx="{x:.0f}" cy="{y:.0f}" r="5" {st(c, 2)}/>')
    b.append(f'<path d="M{w/2} 10 l7 14 l15 2 l-11 10 l3 15 l-14 -8 l-14 8 l3 -15 l-11 -10 l15 -2 z" {st(YELLOW, 2.5)}/>')
    return svg(w, 250, ''.join(b), (0.5, 0))


def kadomatsu():
    b = [f'<path d="M20 140 h90 l-8 40 h-74 z" {st("#c8925f", 3)}/>', line('M22 152 h86 M24 166 h82', '#a9744f', 4)]
    for x, top in [(46, 30), (64, 12), (82, 38)]:
        b.append(f'<path d="M{x-8} 140 V{top+14} L{x+8} {top} V140 Z" {st("#8cc972", 3)}/>' + line(f'M{x-8} {top+60} h16', '#6aa84f', 2.5))
    b += [f'<path d="M{x} 140 q-14 -20 -30 -16 q16 -4 30 -24 q14 20 30 24 q-16 -4 -30 16 z" {st("#5fa36a", 2.5)}/>' for x in (30, 100)]
    b.append(f'<circle cx="64" cy="134" r="8" {st(RED, 2.5)}/><circle cx="52" cy="136" r="6" {st(RED, 2.5)}/>')
    return svg(130, 184, ''.join(b), (0.5, 0))


def round_window(inside=''):
    return (f'<circle cx="90" cy="90" r="76" fill="#bfe3f2" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M30 130 q60 -40 120 0 v20 h-120 z" fill="#a8d98f"/>' + inside +
            f'<circle cx="90" cy="90" r="76" fill="none" stroke="{WOOD}" stroke-width="14"/><circle cx="90" cy="90" r="83" fill="none" stroke="{INK}" stroke-width="4"/>'
            + line('M90 14 V166 M14 90 H166', WOOD, 8) + line('M90 14 V166 M14 90 H166', INK, 2) +
            f'<rect x="14" y="162" width="152" height="16" rx="6" {st(WOOD_DARK, 3)}/>')


def wall_hook(item=''):
    return f'<rect x="44" y="6" width="12" height="8" rx="3" {st(METAL_DARK, 2)}/>' + line('M50 14 v8 q0 6 6 6', INK, 3) + item


def shelf(items):
    return f'<rect x="6" y="96" width="188" height="14" rx="5" {st(WOOD)}/>' + line('M30 110 l10 16 M170 110 l-10 16', WOOD_DARK, 6) + items


def photo_frame(x, y, colour, who):
    return (f'<rect x="{x-22}" y="{y-52}" width="44" height="52" rx="5" {st(colour, 3)}/><rect x="{x-16}" y="{y-46}" width="32" height="36" rx="3" fill="#e6f6fb"/>'
            + who.replace('CX', str(x)).replace('CY', str(y - 24)))


def bunting_line(w=520, h=120, colours=(RED, YELLOW, BLUE, PINK, GREEN, ORANGE)):
    b = [line(f'M0 12 Q{w/2} 70 {w} 12', INK, 3)]
    for i in range(1, 16):
        t = i / 16
        x, y = w * t, 12 + 232 * t * (1 - t)
        b.append(f'<path d="M{x-13:.0f} {y-2:.0f} L{x+13:.0f} {y+2:.0f} L{x:.0f} {y+30:.0f} Z" {st(colours[i % len(colours)], 2.5)}/>')
    return b


def scarecrow(crows=0):
    b = [f'<ellipse cx="90" cy="236" rx="40" ry="5" fill="#000" opacity="0.12"/>', line('M90 236 V70', WOOD_DARK, 9), line('M30 110 H150', WOOD_DARK, 8),
         f'<path d="M52 100 h76 l10 70 h-96 z" {st("#7fa7c9", 3)}/>', f'<rect x="84" y="116" width="14" height="14" rx="3" {st("#e9c46a", 2)}/>',
         f'<circle cx="90" cy="70" r="28" {st("#f2dca6")}/>', line('M78 70 l6 6 M84 70 l-6 6 M96 70 l6 6 M102 70 l-6 6', INK, 2.5), line('M80 84 q10 6 20 0', INK, 2.5),
         f'<ellipse cx="90" cy="46" rx="46" ry="8" {st("#e9c46a", 3)}/><path d="M66 46 q0 -28 24 -28 q24 0 24 28 z" {st("#e9c46a", 3)}/>',
         ''.join(line(f'M{x} 110 l-6 14 M{x} 110 l4 16', '#e9c46a', 3) for x in (30, 150))]
    return b


def crow_frag(x, y, flip=False, head=0):
    s = -1 if flip else 1
    return g(f'<path d="M-20 10 q-8 -16 8 -22 q18 -6 30 8 q6 8 0 16 z" {st("#4a4a58", 3)}/><circle cx="18" cy="{-8+head}" r="10" {st("#4a4a58", 3)}/>'
             f'<path d="M26 {-10+head} l10 3 l-10 4 z" {st("#6f6a73", 2)}/><circle cx="20" cy="{-11+head}" r="2" fill="#fff"/>'
             f'<path d="M-28 0 l10 4 l-10 6 z" {st("#2f2f3a", 2)}/>', x, y, 1, 0, flip)


def chestnuts():
    b = []
    for x, y in [(30, 40), (60, 46), (92, 38), (120, 46), (76, 30)]:
        b.append(f'<path d="M{x-12} {y} q0 -18 12 -22 q12 4 12 22 q-12 6 -24 0 z" {st("#8a5a3b", 2.5)}/><ellipse cx="{x}" cy="{y-2}" rx="8" ry="4" fill="#e8c99a"/>')
    b.append(''.join(f'<path d="M{x} 50 l-6 -8 M{x} 50 l6 -8 M{x} 50 v-10" stroke="#8cc972" stroke-width="2"/>' for x in (10, 140)))
    b.insert(0, f'<path d="M4 52 q30 -10 70 -4 q40 -4 76 4" fill="none" stroke="#e9a35a" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    return b


def snow_rabbit():
    return [f'<ellipse cx="80" cy="96" rx="62" ry="8" fill="#000" opacity="0.1"/>', f'<ellipse cx="80" cy="68" rx="60" ry="30" {st("#ffffff")}/>',
            f'<ellipse cx="60" cy="36" rx="9" ry="26" transform="rotate(-20 60 36)" {st("#8cc972", 3)}/><ellipse cx="82" cy="32" rx="9" ry="26" transform="rotate(12 82 32)" {st("#8cc972", 3)}/>',
            f'<circle cx="104" cy="62" r="5" fill="{RED}"/><circle cx="124" cy="64" r="5" fill="{RED}"/>', line('M30 84 q50 10 100 0', '#e3f1fb', 5)]


def carrot_pile():
    b = [f'<path d="M10 86 h140 l-10 20 h-120 z" {st("#d9b48a", 3)}/>']
    r = random.Random(4)
    for i in range(14):
        x, y, a = 24 + (i % 7) * 18 + r.uniform(-4, 4), 80 - (i // 7) * 20 - (10 if 2 < i % 7 < 5 else 0), r.uniform(-60, 60)
        b.append(K.carrot(0.8, a).replace('translate(0.0,0.0)', f'translate({x:.0f},{y:.0f})'))
    return b


def muffins_rack():
    return [f'<rect x="10" y="54" width="120" height="8" rx="3" {st(METAL, 2.5)}/>', line('M20 62 v12 M120 62 v12', METAL_DARK, 4),
            g(K.plate('muffins'), 46, 52, 1) + g(K.plate('muffins'), 96, 52, 0.9),
            line('M40 20 q-6 -8 0 -16 M64 18 q-6 -8 0 -16 M96 22 q-6 -8 0 -16', '#ffffff', 3)]


def pinned_note(colour='#fff4b8', drawing='heart'):
    d = {'heart': '<path d="M34 40 q10 -14 20 0 q-10 14 -20 0 z" fill="#f28b9b"/>',
         'carrot': K.carrot(0.8, 30).replace('translate(0.0,0.0)', 'translate(44,40)'),
         'star': f'<path d="M44 26 l5 10 l11 1 l-8 7 l3 11 l-11 -6 l-11 6 l3 -11 l-8 -7 l11 -1 z" fill="{YELLOW}" stroke="{INK}" stroke-width="2"/>'}[drawing]
    return [f'<g transform="rotate(-5 44 40)"><rect x="10" y="10" width="68" height="60" rx="4" {st(colour, 3)}/>' + line('M20 58 h40', '#c8b89f', 2.5) + d +
            f'<circle cx="44" cy="14" r="5" fill="{RED}" stroke="{INK}" stroke-width="1.5"/></g>']


def golden_hoe_board():
    return [f'<rect x="10" y="10" width="80" height="180" rx="6" {st("#c8925f", 3)}/>' + line('M10 70 h80 M10 130 h80', '#a9744f', 3),
            f'<circle cx="50" cy="24" r="5" {st(METAL_DARK, 2)}/>', g(K.hoe(True), 50, 90, 1.1, 0),
            g(glow(30, '#fff1a8', 0.5, 'gh'), 38, 150) + f'<path d="M76 40 l4 8 l8 2 l-8 2 l-4 8 l-4 -8 l-8 -2 l8 -2 z" fill="#fff8b0" stroke="#f4c542" stroke-width="1.5"/>']


def pumpkins_row():
    b = [f'<ellipse cx="100" cy="86" rx="90" ry="6" fill="#000" opacity="0.1"/>']
    b += [K.pumpkin(False, False, s).replace('translate(0.0,0.0)', f'translate({x},{y})') for x, y, s in [(44, 60, 1.5), (104, 66, 1.2), (156, 62, 1.4), (130, 76, 0.8)]]
    return b


# ---- Draw everything ------------------------------------------------------------------------
def home():
    for theme in ('mushroom', 'strawberry', 'starry', 'mossgreen', 'carrotstripe'):
        for level in (1, 2, 3):
            DRAWN[f'living/home/wall_{theme}_{level}.svg'] = wallpaper(theme, level)
    pic_bed('living/home/bed_made.svg', 'made')
    pic_bed('living/home/bed_rumpled.svg', 'rumpled')
    pic_bed('living/home/bed_books.svg', 'books')
    pic('living/home/kitchen_table.svg', 190, 110, ''.join(kitchen_table()))
    pic('living/home/kitchen_table_tea.svg', 190, 154, g(''.join(kitchen_table(True)), 0, 44))
    DRAWN['living/home/christmas_tree.svg'] = christmas_tree(150)
    DRAWN['living/home/kadomatsu.svg'] = kadomatsu()
    pic('living/home/window_ruzi.svg', 140, 110, g(open_head('Ruzi'), 70, 70, 0.62) + line('M40 104 q8 -12 16 0 M84 104 q8 -12 16 0', INK, 3)
        + f'<ellipse cx="48" cy="104" rx="10" ry="6" {st("#c9a27e", 2.5)}/><ellipse cx="92" cy="104" rx="10" ry="6" {st("#c9a27e", 2.5)}/>', (0.5, 0))
    pic('living/home/ukulele_on_hook.svg', 100, 130, wall_hook(g(K.ukulele(), 44, 70, 1.2, 50)), (0.5, 1))
    pic('living/home/empty_hook.svg', 100, 40, wall_hook(line('M30 36 h40', '#d8c3a0', 2) + line('M40 30 q10 8 20 0', '#e8d6bd', 3)), (0.5, 1))
    pic('living/home/carrot_pile.svg', 160, 110, ''.join(carrot_pile()))
    pic('living/home/muffins.svg', 140, 80, ''.join(muffins_rack()))
    who = {'Ruzi': '#c9a27e', 'Chi': '#f2a65a', 'Moca': '#fbf4ea', 'Kuma': '#a9744f'}
    photos = ''.join(photo_frame(x, 60, c, f'<circle cx="CX" cy="CY" r="11" fill="{who[n]}" stroke="{INK}" stroke-width="2"/><circle cx="{x+7}" cy="{60-28}" r="7" fill="#fffaf2" stroke="{INK}" stroke-width="1.5"/>')
                     for (x, c), n in zip([(26, '#f7a1c4'), (62, '#ffe08a'), (98, '#a8d8f0'), (134, '#8cc972')], who))
    pic('living/home/friendship_photos.svg', 160, 62, photos, (0.5, 0))
    pic('living/home/welcome_note.svg', 90, 80, ''.join(pinned_note('#fff4b8', 'heart')), (0.5, 0.5))
    pic('living/home/thank_you_letter.svg', 90, 70, g(K.envelope(), 45, 40, 1.4) + g(K.flowers((PINK,)), 74, 40, 0.8), (0.5, 0))
    pic('living/home/birthday_bunting.svg', 520, 120, ''.join(bunting_line()) + ''.join(g(K.balloon(c, 30), x, 110, 1) for x, c in [(30, PINK), (490, BLUE)]), (0.5, 1))
    pic('living/garden/scarecrow_crows.svg', 200, 240, ''.join(scarecrow()) + crow_frag(40, 100) + crow_frag(146, 98, True))
    pic('living/garden/scarecrow_crows_2.svg', 200, 240, ''.join(scarecrow()) + crow_frag(40, 100, head=6) + crow_frag(146, 98, True, head=-4))
    pic('living/garden/chestnuts.svg', 150, 56, ''.join(chestnuts()))
    pic('living/garden/pumpkins.svg', 200, 92, ''.join(pumpkins_row()))
    pic('living/garden/snow_rabbit.svg', 160, 104, ''.join(snow_rabbit()))
    pic('living/garden/golden_hoe.svg', 100, 200, ''.join(golden_hoe_board()), (0.5, 0))
    pic('living/garden/flower_bed.svg', 220, 70, f'<path d="M6 60 q104 -24 208 0 v8 h-208 z" {st("#9b6a45", 3)}/>' +
        ''.join(g(K.flowers(), x, 46, 1.1) for x in (36, 90, 146, 196)))
    pic('living/garden/party_table.svg', 220, 140, ''.join(table('cloth', 220)) + g(K.plate('cake'), 110, 58, 1.3) + g(K.juice_glass('#ffe08a'), 40, 52, 0.9) + g(K.juice_glass('#ffe08a'), 180, 52, 0.9))
    pic('living/garden/party_bunting.svg', 900, 120, ''.join(bunting_line(900, 120)), (0.5, 1))


def open_head(name):
    """A friend's head and shoulders for windows and counters, in the figure frame."""
    import make_characters as C
    kind, fur, belly, extra = C.CAST[name]
    looks = [C.wear_of(None, w, fur) for w in C.LOOKS[name]]
    return g(C.head_of(kind, fur, belly, extra) + ''.join(w[1] for w in looks if w[0] == 'h'), -70, -90)


def main():
    home()
    for path, text in DRAWN.items():
        write(path, text)


if __name__ == '__main__':
    main()
