#!/usr/bin/env python3
"""Small drawings shared by the character, prop and scene scripts: things Pilco and his friends
hold, wear and use, drawn as SVG fragments around their own grip point (0, 0) so a pose can put
them in a paw and a prop picture can stand them on the ground. Same soft style as make_art.py:
round shapes, warm brown outlines, pastel fills. Only plain shapes, paths and gradients, which
the game's SVG reader draws; no text (letters are drawn as strokes where a sign needs them)."""
import math
from make_art import svg, st, INK

WOOD, WOOD_DARK = '#c8925f', '#a9744f'
METAL, METAL_DARK = '#c9ccd3', '#8f949e'
WATER, WATER_LIGHT = '#9fd6ea', '#e6f6fb'
CREAM, PAPER = '#fff8ee', '#fff6e4'
RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE = '#e25b4e', '#f2a65a', '#ffe08a', '#8cc972', '#86c9e3', '#f7a1c4', '#b9a3e3'
GLOW = '#fff1a8'


def prune(folder, keep):
    """Removes the pictures a script made before but no longer makes (folder below content/)."""
    import os
    root = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
    keep = {os.path.normpath(os.path.join(root, k)) for k in keep}
    for base, _, files in os.walk(os.path.join(root, folder)):
        for f in files:
            full = os.path.normpath(os.path.join(base, f))
            if full not in keep:
                os.remove(full)


def g(body, x=0, y=0, s=1, r=0, flip=False):
    """Places a fragment: moved to (x, y), turned by r degrees, scaled by s (mirrored if flip)."""
    sx = -s if flip else s
    return f'<g transform="translate({x:.1f},{y:.1f}) rotate({r}) scale({sx},{s})">{body}</g>'


def line(d, colour=INK, w=4):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def glow(r, colour=GLOW, strength=0.6, gid='glow'):
    return (f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{strength}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="0" cy="0" r="{r}" fill="url(#{gid})"/>')


def zz(x, y, s=1):
    """Sleep letters drawn as strokes: the reader has no text."""
    z = lambda a, b, k: line(f'M{a} {b} h{10*k} l{-10*k} {10*k} h{10*k}', INK, 2.6 * k)
    return g(z(0, 0, 1.2) + z(16, -18, 0.9) + z(28, -32, 0.7), x, y, s)


# ---- Things held in a paw (grip at 0, 0) -------------------------------------------------------
def book(colour='#8fb8de'):
    return (f'<path d="M-24 -14 L0 -8 L24 -14 L24 14 L0 20 L-24 14 Z" {st(colour, 3)}/>'
            f'<path d="M0 -8 V20" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M-18 -6 l12 3 M-18 2 l12 3 M6 -3 l12 -3 M6 5 l12 -3" stroke="#ffffff" stroke-width="2" stroke-linecap="round"/>')


def mug(colour='#f4c1cc', steam=True):
    s = line('M-6 -20 q-5 -8 0 -14 M4 -20 q-5 -8 0 -14', '#ffffff', 3) if steam else ''
    return s + f'<path d="M-11 -14 h22 v18 q-11 8 -22 0 z" {st(colour, 3)}/>' + line('M11 -9 q9 0 6 9 h-6', INK, 3)


def teacup():
    return (line('M-4 -16 q-4 -6 0 -11 M5 -16 q-4 -6 0 -11', '#ffffff', 2.5) +
            f'<path d="M-12 -10 h24 q-2 14 -12 14 q-10 0 -12 -14 z" {st("#fff8ee", 3)}/>' +
            f'<ellipse cx="0" cy="6" rx="16" ry="4" {st("#fff8ee", 2.5)}/><path d="M-8 -6 q8 4 16 0" stroke="#9bc48a" stroke-width="3" fill="none"/>')


def bowl(food='#f6d28b', steam=True, sticks=True):
    s = line('M-8 -16 q-5 -8 0 -14 M6 -16 q-5 -8 0 -14', '#ffffff', 3) if steam else ''
    c = line('M4 -4 L26 -26 M10 -2 L30 -20', WOOD_DARK, 3) if sticks else ''
    return (s + f'<ellipse cx="0" cy="-6" rx="20" ry="6" fill="{food}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M-20 -6 q0 18 20 18 q20 0 20 -18" {st("#e98f7d", 3)}/>' + c)


def plate(food='cake'):
    top = {'cake': f'<path d="M-14 -4 v-14 l28 -6 v20 z" {st("#ffe6b0", 2.5)}/><path d="M-14 -18 l28 -6" stroke="#f7a1c4" stroke-width="5"/>'
                   f'<path d="M4 -26 l4 -8 l4 8 z" {st("#f39a3d", 2)}/>',
           'pancakes': f'<ellipse cx="0" cy="-6" rx="18" ry="5" {st("#f2c27a", 2.5)}/><ellipse cx="0" cy="-12" rx="17" ry="5" {st("#f2c27a", 2.5)}/>'
                       f'<ellipse cx="0" cy="-18" rx="16" ry="5" {st("#f2c27a", 2.5)}/><path d="M-6 -22 q6 -4 12 0 q-4 6 -12 0" fill="#f39a3d"/>',
           'cookies': ''.join(f'<circle cx="{x}" cy="-8" r="8" {st("#e8b777", 2.5)}/><circle cx="{x-2}" cy="-10" r="1.6" fill="{INK}"/>' for x in (-10, 6)),
           'dumplings': ''.join(f'<circle cx="{x}" cy="{y}" r="6" {st("#ffffff", 2.5)}/>' for x, y in [(-10, -7), (0, -7), (10, -7), (-5, -16), (5, -16), (0, -24)]),
           'bread': f'<path d="M-18 -4 q0 -22 18 -22 q18 0 18 22 z" {st("#e2a55b", 3)}/>' + line('M-8 -18 l4 6 M2 -22 l4 6 M10 -16 l3 5', '#b97a3c', 2.5),
           'muffins': ''.join(f'<path d="M{x-9} -4 l2 -10 h14 l2 10 z" {st("#f4c1cc", 2.5)}/><circle cx="{x}" cy="-16" r="9" {st("#e2a55b", 2.5)}/>' for x in (-10, 10)),
           'mochi': f'<ellipse cx="-6" cy="-10" rx="10" ry="7" {st("#ffffff", 2.5)}/><ellipse cx="8" cy="-9" rx="9" ry="6" {st("#fbe3ea", 2.5)}/>',
           'chocolate': f'<path d="M-14 -4 v-18 h28 v18 z" {st("#8a5a3b", 2.5)}/><path d="M-14 -13 h28 M0 -22 v18" stroke="#6b432b" stroke-width="2"/>',
           'toast': f'<path d="M-14 -4 v-16 q0 -8 7 -8 h14 q7 0 7 8 v16 z" {st("#f2c27a", 2.5)}/><rect x="-9" y="-20" width="18" height="12" rx="3" fill="#f59a3a"/>',
           'fish': f'<path d="M-16 -10 q14 -10 26 0 l8 -6 v12 l-8 -6 q-12 10 -26 0 z" {st("#a9c7d9", 2.5)}/><circle cx="-10" cy="-11" r="1.6" fill="{INK}"/>',
           'onigiri': f'<path d="M-12 -4 L0 -26 L12 -4 Z" {st("#ffffff", 2.5)}/><rect x="-6" y="-12" width="12" height="8" fill="#3f5a46"/>'}
    return top.get(food, '') + f'<ellipse cx="0" cy="-3" rx="24" ry="6" {st("#ffffff", 3)}/>'


def pan(food=True):
    f = f'<ellipse cx="0" cy="-4" rx="14" ry="4" fill="#f2c27a" stroke="{INK}" stroke-width="2"/>' if food else ''
    return (line('M-4 0 H-40', INK, 7) + line('M-4 0 H-38', WOOD_DARK, 4) +
            f'<path d="M0 -4 h40 q-2 10 -20 10 q-18 0 -20 -10 z" {st("#6f6a73", 3)}/>' + g(f, 20, 0))


def pot(steam=True):
    s = line('M-6 -34 q-6 -8 0 -16 M8 -34 q-6 -8 0 -16', '#ffffff', 3) if steam else ''
    return (s + f'<path d="M-22 -28 h44 v22 q0 10 -10 10 h-24 q-10 0 -10 -10 z" {st("#e98f7d", 3)}/>'
            f'<rect x="-26" y="-32" width="52" height="8" rx="4" {st("#d87a68", 3)}/>' + line('M-30 -20 h-6 M30 -20 h6', INK, 4))


def spoon():
    return line('M0 0 L0 -34', WOOD_DARK, 4) + f'<ellipse cx="0" cy="-38" rx="6" ry="8" {st(WOOD, 2.5)}/>'


def whisk():
    return line('M0 6 V-12', INK, 5) + ''.join(line(f'M0 -12 q{d} -14 0 -30', METAL_DARK, 2) for d in (-10, -4, 4, 10))


def broom():
    return (line('M0 -60 L0 46', WOOD_DARK, 5) +
            f'<path d="M-14 46 h28 l8 34 h-44 z" {st("#e9c46a", 3)}/>' + line('M-10 56 l-4 22 M0 56 v22 M10 56 l4 22', '#c9a042', 2))


def rake():
    return line('M0 -60 L0 50', WOOD_DARK, 5) + line('M-20 52 H20', INK, 5) + ''.join(line(f'M{x} 52 v12', INK, 3) for x in (-18, -9, 0, 9, 18))


def hoe(gold=False):
    c = '#f4c542' if gold else METAL
    return line('M0 -60 L0 50', '#d9a441' if gold else WOOD_DARK, 5) + f'<path d="M0 48 h-24 v16 q12 4 24 -4 z" {st(c, 3)}/>'


def shovel(snow=False):
    c = '#86c9e3' if snow else METAL
    return line('M0 -56 L0 40', WOOD_DARK, 5) + f'<path d="M-14 38 h28 v18 q-14 14 -28 0 z" {st(c, 3)}/>' + line('M-8 -58 h16', INK, 6)


def axe():
    return line('M0 -6 L0 60', WOOD_DARK, 6) + f'<path d="M0 -4 q-26 -6 -30 10 q0 18 30 12 z" {st(METAL, 3)}/>'


def mallet():
    return line('M0 0 L0 60', WOOD_DARK, 6) + f'<rect x="-26" y="-16" width="52" height="24" rx="8" {st(WOOD, 3)}/>'


def watering_can():
    return (f'<path d="M-20 -6 h34 v26 q-17 8 -34 0 z" {st("#8cc972", 3)}/>' + line('M14 0 L36 -14', INK, 5) +
            f'<path d="M32 -20 l10 -4 l2 12 z" {st("#8cc972", 2.5)}/>' + line('M-18 -8 q17 -22 30 0', INK, 4) +
            ''.join(f'<circle cx="{46+i*3}" cy="{-10+i*8}" r="2.4" fill="{BLUE}"/>' for i in range(3)))


def trowel():
    return line('M0 0 L0 -18', WOOD_DARK, 5) + f'<path d="M-7 0 h14 l-7 22 z" {st(METAL, 2.5)}/>'


def seed_packet():
    return f'<rect x="-10" y="-16" width="20" height="26" rx="3" {st("#fff4b8", 2.5)}/><circle cx="0" cy="-4" r="6" fill="{PINK}" stroke="{INK}" stroke-width="2"/>'


def flowers(colours=(PINK, YELLOW, '#a8d8f0')):
    out = ''
    for i, c in enumerate(colours):
        x = -10 + i * 10
        out += line(f'M0 12 Q{x/2} 0 {x} -14', '#6aa84f', 3) + f'<circle cx="{x}" cy="-16" r="6" {st(c, 2)}/><circle cx="{x}" cy="-16" r="2" fill="#ffe08a"/>'
    return out


def lantern(colour='#f7a66a', lit=True):
    gl = glow(34, '#ffd9a0', 0.55, 'lg') if lit else ''
    return (gl + line('M0 -30 V-20', INK, 3) + f'<ellipse cx="0" cy="0" rx="14" ry="18" {st(colour, 3)}/>'
            + line('M-12 -6 h24 M-12 6 h24', '#d07a45', 2) + f'<rect x="-7" y="-22" width="14" height="5" rx="2" {st("#6f6a73", 2)}/>'
            f'<rect x="-7" y="16" width="14" height="5" rx="2" {st("#6f6a73", 2)}/>')


def hand_lantern(lit=True):
    gl = glow(40, '#ffe9a8', 0.6, 'hl') if lit else ''
    return (line('M0 0 V-10', INK, 3) + g(gl, 0, 18) + f'<path d="M-10 -8 h20 l-4 6 h-12 z" {st("#6f6a73", 2.5)}/>'
            f'<rect x="-9" y="-2" width="18" height="24" rx="4" {st("#ffe59a", 2.5)}/><circle cx="0" cy="10" r="5" fill="#fff8d8"/>'
            f'<path d="M-11 22 h22 v4 h-22 z" {st("#6f6a73", 2)}/>')


def paper_lantern_float(lit=True):
    gl = glow(30, '#ffd08a', 0.5, 'fl') if lit else ''
    return gl + f'<path d="M-14 -12 h28 l-4 24 h-20 z" {st("#fff1d6", 2.5)}/><path d="M-18 12 h36 v6 h-36 z" {st(WOOD, 2.5)}/><circle cx="0" cy="2" r="4" fill="#ffb347"/>'


def sky_lantern(lit=True):
    gl = glow(34, '#ffcf7a', 0.55, 'sl') if lit else ''
    return gl + f'<path d="M-14 -18 q14 -8 28 0 l-4 30 h-20 z" {st("#ffdca0", 2.5)}/><circle cx="0" cy="16" r="4" fill="#ff9f43"/>'


def kite():
    return (f'<path d="M0 -30 L20 0 L0 34 L-20 0 Z" {st(RED, 3)}/>' + line('M0 -30 V34 M-20 0 H20', INK, 2) +
            line('M0 34 q-8 14 4 24 q10 10 -2 22', INK, 1.6) + ''.join(f'<path d="M{x} {y} l6 -4 l2 8 z" fill="{c}"/>' for x, y, c in [(-4, 46, YELLOW), (0, 62, BLUE), (-4, 76, PINK)]))


def ball(colour='#f7f0e0', stripes='#e25b4e', r=16):
    return f'<circle cx="0" cy="0" r="{r}" {st(colour, 3)}/>' + line(f'M{-r} 0 q{r} {-r*0.7:.0f} {2*r} 0 M0 {-r} q{-r*0.6:.0f} {r} 0 {2*r}', stripes, 3)


def snowball(r=12):
    return f'<circle cx="0" cy="0" r="{r}" {st("#ffffff", 3)}/><circle cx="-4" cy="-4" r="3" fill="#e3f1fb"/>'


def stone():
    return f'<ellipse cx="0" cy="0" rx="10" ry="6" {st("#b9b3ab", 2.5)}/>'


def beans():
    return f'<path d="M-12 -8 h24 l-4 16 h-16 z" {st(WOOD, 2.5)}/>' + ''.join(f'<circle cx="{x}" cy="-10" r="3" fill="#e8c99a" stroke="{INK}" stroke-width="1.5"/>' for x in (-6, 0, 6))


def phone(lit=True):
    return f'<rect x="-9" y="-16" width="18" height="30" rx="4" {st("#6f6a73", 2.5)}/><rect x="-6" y="-12" width="12" height="20" rx="2" fill="{"#bfe3f2" if lit else "#4a4f60"}"/>'


def camera():
    return (f'<rect x="-18" y="-12" width="36" height="24" rx="6" {st("#6f6a73", 3)}/><circle cx="0" cy="0" r="8" {st("#bfe3f2", 2.5)}/>'
            f'<rect x="-14" y="-18" width="10" height="6" rx="2" {st("#6f6a73", 2)}/>')


def binoculars():
    return (f'<circle cx="-10" cy="0" r="9" {st("#6f6a73", 3)}/><circle cx="10" cy="0" r="9" {st("#6f6a73", 3)}/>'
            f'<rect x="-4" y="-6" width="8" height="10" fill="#6f6a73"/><circle cx="-10" cy="0" r="4" fill="#bfe3f2"/><circle cx="10" cy="0" r="4" fill="#bfe3f2"/>')


def map_sheet():
    return (f'<path d="M-22 -16 l14 4 l14 -4 l14 4 v30 l-14 -4 l-14 4 l-14 -4 z" {st("#fff4d6", 2.5)}/>' +
            line('M-8 -12 v30 M6 -16 v30', '#e0cfa8', 2) + line('M-16 4 q10 -14 24 -2 q6 4 10 -6', RED, 2.5))


def letter_paper(with_pen=True):
    p = line('M8 -2 L26 -22', '#6f6a73', 4) + f'<path d="M6 0 l3 -6 l3 3 z" fill="{INK}"/>' if with_pen else ''
    return (f'<rect x="-18" y="-14" width="30" height="24" rx="3" {st(PAPER, 2.5)}/>' +
            line('M-12 -6 h18 M-12 0 h18 M-12 6 h12', '#c8b89f', 2) + p)


def envelope(heart=True):
    h = '<path d="M-4 2 q4 -6 8 0 q-4 6 -8 0" fill="#f28b9b"/>' if heart else ''
    return f'<rect x="-18" y="-12" width="36" height="24" rx="3" {st(PAPER, 2.5)}/>' + line('M-16 -10 L0 2 L16 -10', INK, 2.5) + h


def parcel(colour='#e0b07a'):
    return (f'<rect x="-22" y="-18" width="44" height="34" rx="4" {st(colour, 3)}/>' + line('M0 -18 V16 M-22 -4 H22', '#b5835a', 3))


def crate(fill='apples'):
    f = {'apples': ''.join(f'<circle cx="{x}" cy="-22" r="8" {st(RED, 2.5)}/>' for x in (-14, 0, 14)),
         'carrots': ''.join(f'<path d="M{x-5} -22 l5 -14 l5 14 z" {st("#f39a4a", 2)}/>' for x in (-14, -4, 6, 16)),
         'logs': ''.join(f'<circle cx="{x}" cy="-22" r="8" {st("#e0b07a", 2.5)}/><circle cx="{x}" cy="-22" r="3" fill="none" stroke="#b5835a" stroke-width="1.5"/>' for x in (-14, 0, 14)),
         'fish': ''.join(f'<path d="M{x-10} -22 q10 -8 20 0 q-10 8 -20 0 z" {st("#a9c7d9", 2)}/>' for x in (-10, 10)),
         'bottles': ''.join(f'<rect x="{x-4}" y="-36" width="8" height="20" rx="3" {st("#ffffff", 2)}/>' for x in (-14, -4, 6, 16)),
         '': ''}[fill]
    return f + f'<rect x="-26" y="-20" width="52" height="30" rx="4" {st("#e0b07a", 3)}/>' + line('M-26 -6 H26', '#b5835a', 2.5)


def firewood():
    return ''.join(f'<g transform="translate(0,{y})"><rect x="-26" y="-7" width="52" height="14" rx="7" {st("#c8925f", 2.5)}/>'
                   f'<ellipse cx="26" cy="0" rx="5" ry="7" {st("#e8c99a", 2)}/></g>' for y in (0, -13, -26))


def suitcase(colour='#e98f7d'):
    return (f'<rect x="-24" y="-20" width="48" height="34" rx="6" {st(colour, 3)}/>' + line('M-8 -20 v-8 h16 v8', INK, 4) +
            line('M-24 -4 H24', '#c46f5e', 2.5) + f'<circle cx="-12" cy="6" r="4" fill="{YELLOW}"/>')


def rucksack():
    return (f'<path d="M-18 -22 q18 -14 36 0 v38 q-18 8 -36 0 z" {st("#8cc972", 3)}/>' +
            f'<rect x="-12" y="0" width="24" height="14" rx="4" {st("#79b560", 2.5)}/>' + line('M-10 -28 q10 -10 20 0', INK, 3))


def ukulele():
    return (f'<path d="M-14 6 q-14 -2 -12 -14 q2 -10 12 -8 q4 -8 12 -4 q8 4 4 14 q10 6 4 16 q-8 10 -20 -4 z" {st("#e2a55b", 3)}/>'
            f'<circle cx="-4" cy="2" r="4" fill="{INK}"/>' + line('M4 -6 L34 -36', WOOD_DARK, 6) + f'<rect x="30" y="-44" width="10" height="12" rx="3" {st(WOOD_DARK, 2)}/>')


def guitar():
    return g(ukulele(), 0, 0, 1.4)


def harmonica():
    return f'<rect x="-14" y="-5" width="28" height="10" rx="3" {st(METAL, 2.5)}/>' + ''.join(f'<rect x="{x}" y="-2" width="3" height="4" fill="{INK}"/>' for x in range(-11, 12, 5))


def microphone():
    return line('M0 0 V22', '#6f6a73', 5) + f'<circle cx="0" cy="-6" r="8" {st("#b9bcc6", 2.5)}/>'


def sparkler():
    rays = ''.join(line(f'M0 -32 l{12*math.cos(a):.1f} {12*math.sin(a):.1f}', '#ffe08a', 2) for a in [i * math.pi / 4 for i in range(8)])
    return line('M0 10 V-30', '#6f6a73', 2.5) + glow(22, '#fff1a8', 0.7, 'spk').replace('cx="0" cy="0"', 'cx="0" cy="-32"') + rays


def paintbrush(tip=RED):
    return line('M0 10 L0 -26', WOOD_DARK, 4) + f'<path d="M-3 -26 q3 -12 6 0 z" fill="{tip}" stroke="{INK}" stroke-width="1.5"/>'


def palette():
    return (f'<path d="M-24 4 q-2 -20 20 -22 q24 -2 26 16 q2 12 -12 10 q-8 0 -6 8 q2 8 -12 6 q-16 -4 -16 -18 z" {st("#f1d9b5", 3)}/>' +
            ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="{c}"/>' for x, y, c in [(-12, -8, RED), (0, -12, YELLOW), (12, -8, BLUE), (14, 2, GREEN)]))


def sketchbook():
    return f'<rect x="-20" y="-14" width="40" height="28" rx="3" {st("#ffffff", 2.5)}/>' + line('M-12 4 q8 -14 16 -2 q6 6 10 -4', '#8f949e', 2) + line('M-20 -14 h40', '#e25b4e', 3)


def knitting():
    return (f'<circle cx="0" cy="8" r="12" {st("#f28b9b", 3)}/>' + line('M-6 2 q6 6 12 0 M-8 10 q8 6 16 0', '#d86e80', 2) +
            line('M-20 -14 L10 10 M20 -14 L-10 10', '#c9ccd3', 3) + f'<rect x="-14" y="-2" width="28" height="10" rx="3" {st("#f7b7c3", 2)}/>')


def fishing_rod_short():
    return line('M0 0 L26 -30', WOOD_DARK, 4) + line('M26 -30 Q30 0 28 30', '#7a7a7a', 1.5)


def bow_and_arrow():
    return (f'<path d="M0 -70 Q-26 0 0 70" fill="none" stroke="{WOOD_DARK}" stroke-width="6" stroke-linecap="round"/>'
            + line('M0 -70 L0 70', '#efe4d6', 1.5))


def poi():
    return line('M0 0 L0 24', WOOD, 4) + f'<circle cx="0" cy="-8" r="10" {st("#ffffff", 2.5)}/><circle cx="0" cy="-8" r="7" fill="#bfe3f2" opacity="0.8"/>'


def ice_drill():
    return line('M0 -30 H0', INK, 1) + line('M-16 -34 H16', INK, 6) + line('M0 -34 V30', METAL_DARK, 6) + ''.join(line(f'M-6 {y} l12 6', METAL_DARK, 3) for y in range(-10, 32, 8))


def oni_mask():
    return (f'<path d="M-20 -6 q0 -22 20 -22 q20 0 20 22 q0 20 -20 22 q-20 -2 -20 -22 z" {st("#e25b4e", 3)}/>' +
            f'<path d="M-16 -22 l-6 -14 l12 8 z M16 -22 l6 -14 l-12 8 z" {st("#fff4b8", 2.5)}/>' +
            '<circle cx="-8" cy="-8" r="4" fill="#fff"/><circle cx="8" cy="-8" r="4" fill="#fff"/>' + line('M-10 8 q10 8 20 0', INK, 3))


def fox_mask():
    return (f'<path d="M-20 -10 l2 -18 l10 10 h16 l10 -10 l2 18 q-2 22 -20 30 q-18 -8 -20 -30 z" {st("#ffffff", 3)}/>' +
            line('M-12 -4 q4 -4 8 0 M4 -4 q4 -4 8 0', RED, 3) + f'<circle cx="0" cy="14" r="3" fill="{INK}"/>')


def sign_board(colour=CREAM, art=''):
    return (line('M-20 36 V0 M20 36 V0', WOOD_DARK, 6) + f'<rect x="-32" y="-30" width="64" height="40" rx="8" {st(colour, 3)}/>' + art)


def taiyaki():
    return (f'<path d="M-20 0 q6 -14 26 -10 l12 -8 v26 l-12 -8 q-20 4 -26 0 z" {st("#e2a55b", 3)}/>' +
            f'<circle cx="-12" cy="-4" r="2" fill="{INK}"/>' + line('M-2 -4 q4 4 0 8 M6 -4 q4 4 0 8', '#b97a3c', 2))


def ice_lolly():
    return line('M0 10 V26', WOOD, 4) + f'<rect x="-9" y="-22" width="18" height="32" rx="9" {st("#f7b7c3", 3)}/>'


def shaved_ice():
    return (f'<path d="M-16 0 h32 l-6 22 h-20 z" {st("#fff8ee", 3)}/>' +
            f'<path d="M-18 0 q0 -26 18 -26 q18 0 18 26 z" {st("#f7b7c3", 3)}/><path d="M-10 -16 q10 -8 20 0" stroke="#ffffff" stroke-width="4" fill="none"/>')


def milk_bottle():
    return f'<path d="M-8 -24 h16 v6 q6 4 6 12 v24 q-14 6 -28 0 v-24 q0 -8 6 -12 z" {st("#ffffff", 3)}/><rect x="-9" y="-28" width="18" height="6" rx="2" {st("#86c9e3", 2)}/>' + line('M-8 2 h16', '#86c9e3', 4)


def juice_glass(colour='#f59a3a'):
    return (f'<path d="M-10 -20 h20 l-3 26 h-14 z" {st("#e6f6fb", 3)}/><path d="M-9 -12 h18 l-2 17 h-14 z" fill="{colour}"/>' +
            line('M4 -20 L12 -34', '#e25b4e', 3))


def ramen():
    return bowl('#f6d28b') + f'<circle cx="-8" cy="-8" r="4" fill="#fff" stroke="{INK}" stroke-width="1.5"/><circle cx="-8" cy="-8" r="2" fill="#ffd36b"/>'


def bento():
    return (f'<rect x="-22" y="-12" width="44" height="22" rx="4" {st("#e25b4e", 3)}/><rect x="-18" y="-9" width="18" height="16" rx="2" fill="#ffffff"/>'
            f'<rect x="2" y="-9" width="16" height="7" rx="2" fill="#8cc972"/><rect x="2" y="0" width="16" height="7" rx="2" fill="#f2c27a"/>')


def hot_dog():
    return f'<path d="M-20 0 q20 12 40 0 q-20 -10 -40 0 z" {st("#e8b777", 2.5)}/><path d="M-22 -2 q22 6 44 0" stroke="#c9584a" stroke-width="6" stroke-linecap="round" fill="none"/>' + line('M-14 -4 q4 -4 8 0 q4 4 8 0 q4 -4 8 0', YELLOW, 2)


def cone_icecream():
    return f'<path d="M-10 0 L0 26 L10 0 Z" {st("#e8b777", 2.5)}/><circle cx="0" cy="-6" r="11" {st("#fbd3dc", 2.5)}/>'


def selfie_stick_phone():
    return line('M0 0 L0 -30', INK, 3) + g(phone(), 0, -44)


def lollipop():
    return line('M0 0 V30', '#ffffff', 4) + f'<circle cx="0" cy="-10" r="13" {st("#f7a1c4", 3)}/>' + line('M-6 -12 q6 -8 12 0 q-6 8 -2 4', '#ffffff', 2.5)


def feather():
    return f'<path d="M0 24 Q-12 0 0 -26 Q12 0 0 24 Z" {st("#d8c3a0", 2.5)}/>' + line('M0 28 V-22', '#a9744f', 2) + line('M-6 -6 l6 4 M6 -6 l-6 4 M-7 6 l7 4 M7 6 l-7 4', '#b59a74', 1.5)


def acorn():
    return f'<ellipse cx="0" cy="4" rx="9" ry="11" {st("#c8925f", 2.5)}/><path d="M-11 -3 q11 -12 22 0 q-11 5 -22 0 z" {st("#8a5a3b", 2.5)}/>' + line('M0 -8 v-5', INK, 2.5)


def glowcap(lit=True, s=1):
    gl = glow(28, '#b8ffe0', 0.6, 'gc') if lit else ''
    return g(gl.replace('cx="0" cy="0"', 'cx="0" cy="-10"') + f'<path d="M-3 12 q-1 -10 0 -18 h6 q1 8 0 18 z" {st("#fff4e0", 2)}/>'
             f'<path d="M-14 -6 q14 -22 28 0 z" {st("#9ff0d0" if lit else "#9ccfbd", 2.5)}/><circle cx="-4" cy="-10" r="2" fill="#ffffff"/>', 0, 0, s)


def rune_pebble(lit=True):
    gl = glow(26, '#bfe8ff', 0.6, 'rp') if lit else ''
    return gl + f'<ellipse cx="0" cy="0" rx="14" ry="10" {st("#9aa7b8", 2.5)}/>' + line('M-5 -4 l5 8 l5 -8 M0 4 v-8', '#bfe8ff', 2.5)


def towel(colour='#86c9e3'):
    return f'<path d="M-22 -4 q22 -10 44 0 l-4 10 q-18 -6 -36 0 z" {st(colour, 2.5)}/>' + line('M-16 0 q16 -6 32 0', '#ffffff', 2)


def ticket():
    return f'<rect x="-14" y="-8" width="28" height="16" rx="3" {st("#fff4b8", 2.5)}/>' + line('M-6 -8 v16', '#e0b070', 2) + line('M0 -2 h9 M0 3 h6', '#c8a060', 2)


def newspaper():
    return (f'<rect x="-22" y="-18" width="44" height="34" rx="2" {st("#f2efe8", 2.5)}/>' + line('M0 -18 v34', '#c9c3b8', 2) +
            line('M-17 -12 h13 M-17 -6 h13 M-17 0 h13 M-17 6 h10 M4 -12 h13 M4 -6 h13', '#a7a198', 2) + f'<rect x="5" y="0" width="12" height="10" fill="#c9c3b8"/>')


def wrench():
    return line('M0 18 L0 -14', METAL_DARK, 6) + f'<path d="M-8 -14 q0 -12 8 -12 q8 0 8 12 l-4 -2 v-6 h-8 v6 z" {st(METAL, 2.5)}/>'


def pump():
    return (f'<rect x="-6" y="-30" width="12" height="40" rx="3" {st(RED, 2.5)}/>' + line('M0 -30 V-44 M-12 -44 H12', INK, 4) +
            line('M6 4 q20 10 30 -6', '#6f6a73', 3))


def jerrycan(colour=RED):
    return (f'<path d="M-18 -24 h26 l10 10 v34 h-36 z" {st(colour, 3)}/>' + line('M-12 -30 h14', INK, 5) +
            line('M-12 -8 l18 18 M6 -8 l-18 18', '#c04a3f', 3) + f'<rect x="6" y="-34" width="8" height="10" rx="2" {st("#6f6a73", 2)}/>')


def dog_biscuit():
    return f'<path d="M-14 -4 a5 5 0 1 1 4 -6 h20 a5 5 0 1 1 4 6 a5 5 0 1 1 -4 6 h-20 a5 5 0 1 1 -4 -6 z" {st("#e8c99a", 2.5)}/>'


def marshmallow_stick():
    return line('M0 30 L0 -30', WOOD_DARK, 3) + f'<rect x="-7" y="-40" width="14" height="12" rx="5" {st("#fff4f0", 2.5)}/><rect x="-7" y="-40" width="14" height="5" rx="2" fill="#e2a55b"/>'


def star_wand(colour=YELLOW):
    return line('M0 20 L0 -10', '#6f6a73', 3) + f'<path d="M0 -30 l5 10 l11 1 l-8 7 l3 11 l-11 -6 l-11 6 l3 -11 l-8 -7 l11 -1 z" {st(colour, 2.5)}/>'


def glowstick(colour='#9ff0a0'):
    return glow(24, colour, 0.7, 'gs') + line('M-12 12 L12 -12', colour, 7) + line('M-12 12 L12 -12', '#ffffff', 2)


def money_bag():
    return f'<path d="M-18 12 q-4 -22 10 -28 l-4 -8 h24 l-4 8 q14 6 10 28 q-18 8 -36 0 z" {st("#e9c46a", 3)}/><path d="M-6 -6 l6 10 l6 -10 M0 4 v10" stroke="{INK}" stroke-width="2.5" fill="none"/>'


def carrot(s=1, r=0):
    return g(f'<path d="M-4 -14 q-8 -10 -2 -14 q6 4 6 14 M2 -14 q4 -12 10 -12 q2 8 -8 12" {st("#6fbf5d", 2.5)}/>'
             f'<path d="M-10 -12 Q0 -20 10 -12 Q6 12 0 22 Q-6 12 -10 -12 Z" {st("#f59a3a", 2.5)}/>', 0, 0, s, r)


def present(colour=RED, ribbon=YELLOW):
    return (f'<rect x="-18" y="-16" width="36" height="30" rx="3" {st(colour, 3)}/>' + line('M0 -16 V14 M-18 -2 H18', ribbon, 5) +
            f'<path d="M0 -16 q-14 -14 -10 -2 z M0 -16 q14 -14 10 -2 z" {st(ribbon, 2.5)}/>')


def pumpkin(face=False, lit=False, s=1):
    gl = glow(40, '#ffb347', 0.5, 'pk') if lit else ''
    f = (f'<path d="M-10 -6 l5 -7 l5 7 z M2 -6 l5 -7 l5 7 z" fill="{"#ffe08a" if lit else INK}"/>'
         f'<path d="M-12 6 q12 10 24 0 l-4 -2 l-4 4 l-4 -4 l-4 4 l-4 -4 z" fill="{"#ffe08a" if lit else INK}"/>') if face else ''
    return g(gl + f'<ellipse cx="-10" cy="0" rx="14" ry="16" {st("#f39a3d", 3)}/><ellipse cx="10" cy="0" rx="14" ry="16" {st("#f39a3d", 3)}/>'
             f'<ellipse cx="0" cy="0" rx="12" ry="17" {st("#f5a94f", 3)}/>' + line('M0 -16 q2 -8 8 -10', '#6a8f3f', 4) + f, 0, 0, s)


def candle(lit=True):
    gl = glow(24, '#ffe3a0', 0.6, 'cd') if lit else ''
    return g(gl, 0, -24) + f'<rect x="-5" y="-18" width="10" height="22" rx="2" {st("#fff4e0", 2.5)}/>' + (f'<path d="M0 -30 q-5 6 0 10 q5 -4 0 -10 z" fill="#ffb347"/>' if lit else '')


def balloon(colour=PINK, string=40):
    return f'<ellipse cx="0" cy="-{string+16}" rx="14" ry="17" {st(colour, 2.5)}/><path d="M-3 -{string} l3 -3 l3 3 z" fill="{colour}"/>' + line(f'M0 -{string} q6 {string/3:.0f} -2 {string/1.5:.0f} q-4 {string/6:.0f} 2 {string/3:.0f}', INK, 1.5)
