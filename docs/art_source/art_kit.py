#!/usr/bin/env python3
"""The shared pieces of the places' art, in the soft style of make_art.py: round shapes, warm
brown outlines, pastel fills. Strips that tile are periodic, so neighbouring tiles meet without
a seam; buildings come with an overlay of their windows lit for the night and of the snow on
their roofs for the winter, drawn on the same canvas so they sit exactly on the building."""
import math, random
from make_art import svg, write, st, INK

# ---- Colours ------------------------------------------------------------------------------------
GRASS, GRASS_DARK, GRASS_LIGHT = '#9fd68a', '#86c46f', '#bfe6a8'
HILL_NEAR, HILL_FAR = '#a8d98f', '#c7e8b3'
SOIL, SOIL_DARK, PATH = '#c59a6d', '#b48a60', '#d9b98f'
SNOW, SNOW_SHADE, ICE = '#f7fafd', '#dde7f1', '#cfe6f2'
WOOD, WOOD_DARK, WOOD_LIGHT = '#c8925f', '#a9744f', '#e0b07a'
STONE, STONE_DARK, STONE_LIGHT = '#d8d2c8', '#b9b2a8', '#ece7df'
GLASS, GLASS_DARK = '#bfe3f2', '#9fcbe0'
LIT, LIT_CORE = '#ffd978', '#fff3c4'
CREAM, PAPER = '#fbf1dc', '#fff8ee'
RED, ORANGE, YELLOW, PINK, TEAL, BLUE, LILAC = '#e25b4e', '#f2a65a', '#ffe08a', '#d9779b', '#7fc8c0', '#7fa7c9', '#b9a3d6'
SEA, SEA_DEEP, SEA_LIGHT = '#86cde3', '#6fb8d4', '#e6f6fb'
SAND, SAND_DARK = '#f2dca6', '#e3c68a'

def f(v):
    """Numbers in SVG text: short, no trailing zeros."""
    s = f'{v:.1f}'
    return s[:-2] if s.endswith('.0') else s

# ---- Primitives ---------------------------------------------------------------------------------
def rect(x, y, w, h, fill, rx=0, sw=4, stroke=INK, extra=''):
    r = f' rx="{f(rx)}"' if rx else ''
    line = st(fill, sw, stroke) if sw else f'fill="{fill}"'
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {line}{extra}/>'

def circle(cx, cy, r, fill, sw=4, stroke=INK, extra=''):
    line = st(fill, sw, stroke) if sw else f'fill="{fill}"'
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {line}{extra}/>'

def ellipse(cx, cy, rx, ry, fill, sw=4, stroke=INK, extra=''):
    line = st(fill, sw, stroke) if sw else f'fill="{fill}"'
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {line}{extra}/>'

def path(d, fill, sw=4, stroke=INK, extra=''):
    line = st(fill, sw, stroke) if sw else f'fill="{fill}"'
    return f'<path d="{d}" {line}{extra}/>'

def line(x1, y1, x2, y2, colour=INK, sw=4, extra=''):
    return (f'<path d="M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}" fill="none" stroke="{colour}" stroke-width="{f(sw)}" '
            f'stroke-linecap="round"{extra}/>')

def poly(points, close=True):
    d = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in points)
    return d + (' Z' if close else '')

def smooth(points, close_to=None):
    """A smooth line through the points (quadratic curves through their midpoints); with
    close_to, closed down to that y, for a filled band."""
    d = f'M{f(points[0][0])} {f(points[0][1])}'
    for i in range(1, len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        d += f' Q{f(x0)} {f(y0)} {f((x0 + x1) / 2)} {f((y0 + y1) / 2)}'
    d += f' L{f(points[-1][0])} {f(points[-1][1])}'
    if close_to is not None:
        d += f' L{f(points[-1][0])} {f(close_to)} L{f(points[0][0])} {f(close_to)} Z'
    return d

def radial_glow(id_, colour, opacity=0.7):
    return (f'<radialGradient id="{id_}"><stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')

def vgrad(id_, top, bottom, top_opacity=1, bottom_opacity=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}" stop-opacity="{top_opacity}"/>'
            f'<stop offset="1" stop-color="{bottom}" stop-opacity="{bottom_opacity}"/></linearGradient>')

# ---- Periodic edges: a tile's left and right ends meet the next tile's ---------------------------
def wave(w, base, terms, step=20, offset=0):
    """Points along a tile of width w: base plus whole sine periods across the tile."""
    pts = []
    n = max(2, int(w / step))
    for i in range(n + 1):
        x = w * i / n
        y = base + sum(a * math.sin(2 * math.pi * k * (x + offset) / w + ph) for a, k, ph in terms)
        pts.append((x, y))
    return pts

def band(w, base, terms, bottom, fill, sw=0, stroke=INK, step=20):
    pts = wave(w, base, terms, step)
    d = smooth(pts, bottom)
    return path(d, fill, sw, stroke) if sw else f'<path d="{d}" fill="{fill}"/>'

def edge(w, base, terms, colour=INK, sw=4, step=20):
    return f'<path d="{smooth(wave(w, base, terms, step))}" fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round"/>'

TILE = 800  # pixels across a strip tile: eight world units, never wider than a portrait window

# ---- Lettering: a small stroke alphabet, for signs (SVG text does not draw) ----------------------
O_ = [(1.2, 0), (2.8, 0), (4, 1.2), (4, 4.8), (2.8, 6), (1.2, 6), (0, 4.8), (0, 1.2), (1.2, 0)]
P_ = [(0, 6), (0, 0), (2.8, 0), (3.8, 1), (3.8, 2.2), (2.8, 3.2), (0, 3.2)]
GLYPHS = {
    'A': [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    'B': [[(0, 3), (0, 0), (2.6, 0), (3.5, 0.8), (3.5, 2.2), (2.6, 3), (0, 3), (0, 6), (2.8, 6), (3.8, 5), (3.8, 4), (2.8, 3)]],
    'C': [[(3.8, 1), (2.8, 0), (1.2, 0), (0, 1.2), (0, 4.8), (1.2, 6), (2.8, 6), (3.8, 5)]],
    'D': [[(0, 0), (0, 6), (2.2, 6), (3.8, 4.6), (3.8, 1.4), (2.2, 0), (0, 0)]],
    'E': [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (2.8, 3)]],
    'F': [[(3.6, 0), (0, 0), (0, 6)], [(0, 3), (2.8, 3)]],
    'G': [[(3.8, 1), (2.8, 0), (1.2, 0), (0, 1.2), (0, 4.8), (1.2, 6), (2.8, 6), (3.8, 5), (3.8, 3.4), (2.2, 3.4)]],
    'H': [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    'I': [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    'J': [[(3.5, 0), (3.5, 4.8), (2.4, 6), (1.1, 6), (0, 4.8)]],
    'K': [[(0, 0), (0, 6)], [(3.8, 0), (0, 3.6)], [(1.3, 2.5), (3.8, 6)]],
    'L': [[(0, 0), (0, 6), (3.5, 6)]],
    'M': [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    'N': [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    'O': [O_],
    'P': [P_],
    'Q': [O_, [(2.4, 4.4), (4.2, 6.4)]],
    'R': [P_, [(1.8, 3.2), (3.8, 6)]],
    'S': [[(3.8, 1), (2.8, 0), (1.2, 0), (0.1, 1), (0.1, 2), (1, 2.9), (3, 3.1), (3.9, 4), (3.9, 5), (2.8, 6), (1.2, 6), (0, 5)]],
    'T': [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    'U': [[(0, 0), (0, 4.8), (1.2, 6), (2.8, 6), (4, 4.8), (4, 0)]],
    'V': [[(0, 0), (2, 6), (4, 0)]],
    'W': [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    'X': [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    'Y': [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    'Z': [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    '0': [O_],
    '1': [[(1, 1), (2, 0), (2, 6)], [(1, 6), (3, 6)]],
    '2': [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    '3': [[(0, 0.8), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1.5, 3)], [(3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5.2)]],
    '4': [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    '5': [[(4, 0), (0.3, 0), (0, 3), (2.8, 2.8), (4, 3.8), (4, 5), (3, 6), (1, 6), (0, 5.2)]],
    '6': [[(3.6, 0.4), (2.4, 0), (1.2, 0), (0, 1.5), (0, 4.8), (1.2, 6), (2.8, 6), (4, 4.8), (4, 3.8), (2.8, 2.8), (1, 2.8), (0, 3.6)]],
    '7': [[(0, 0), (4, 0), (1.5, 6)]],
    '8': [[(2, 3), (0.6, 2.3), (0.6, 0.8), (1.4, 0), (2.6, 0), (3.4, 0.8), (3.4, 2.3), (2, 3), (0.2, 4), (0.2, 5.1), (1.2, 6),
           (2.8, 6), (3.8, 5.1), (3.8, 4), (2, 3)]],
    '9': [[(0.4, 5.6), (1.6, 6), (2.8, 6), (4, 4.5), (4, 1.2), (2.8, 0), (1.2, 0), (0, 1.2), (0, 2.2), (1.2, 3.2), (3, 3.2), (4, 2.4)]],
    "'": [[(2, 0), (1.7, 1.5)]],
    '-': [[(0.8, 3), (3.2, 3)]],
    '.': [[(2, 5.9), (2, 6)]],
    '!': [[(2, 0), (2, 4.2)], [(2, 5.9), (2, 6)]],
    ':': [[(2, 1.9), (2, 2)], [(2, 5.9), (2, 6)]],
    'É': [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (2.8, 3)], [(1.4, -1.4), (2.6, -2.4)]],
    ' ': [],
}

def text_width(text, height):
    s = height / 6
    return sum((3.2 if c in "I1'.!:" else 5.4 if c != ' ' else 3.4) * s for c in text) - 1.4 * s

def label(text, cx, top, height, colour=INK, weight=None):
    """Capital letters as strokes, centred on cx, with their tops at `top`."""
    s = height / 6
    sw = weight or max(1.6, height * 0.16)
    x = cx - text_width(text, height) / 2
    out = []
    for c in text:
        if c in "I1'.!:":
            gx = x - 0.9 * s
            adv = 3.2
        else:
            gx = x
            adv = 5.4 if c != ' ' else 3.4
        for stroke in GLYPHS.get(c, []):
            d = 'M' + ' L'.join(f'{f(gx + px * s)} {f(top + py * s)}' for px, py in stroke)
            out.append(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(sw)}" stroke-linecap="round" stroke-linejoin="round"/>')
        x += adv * s
    return ''.join(out)

def signboard(text, cx, y, height, board=PAPER, colour=INK, pad=14, rx=12, sw=3):
    w = text_width(text, height) + 2 * pad
    return rect(cx - w / 2, y, w, height + 2 * pad * 0.8, board, rx, sw) + label(text, cx, y + pad * 0.8, height, colour)

# ---- Windows, doors and their lights --------------------------------------------------------------
class Lights:
    """The lit shapes of a picture, drawn into its night overlay."""
    def __init__(self):
        self.parts = []
        self.defs = ''
        self.n = 0

    def window(self, x, y, w, h, rx=6, round_top=False, glow=True):
        self.n += 1
        if glow:
            self.defs += radial_glow(f'g{self.n}', '#ffe7a0', 0.55)
            r = max(w, h) * 1.1
            self.parts.append(f'<ellipse cx="{f(x + w / 2)}" cy="{f(y + h / 2)}" rx="{f(r)}" ry="{f(r * 0.9)}" fill="url(#g{self.n})"/>')
        if round_top:
            d = f'M{f(x)} {f(y + h)} V{f(y + w / 2)} A{f(w / 2)} {f(w / 2)} 0 0 1 {f(x + w)} {f(y + w / 2)} V{f(y + h)} Z'
            self.parts.append(f'<path d="{d}" fill="{LIT}"/>')
        else:
            self.parts.append(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{LIT}"/>')
        self.parts.append(f'<rect x="{f(x + w * 0.2)}" y="{f(y + h * 0.2)}" width="{f(w * 0.6)}" height="{f(h * 0.6)}" '
                          f'rx="{f(min(w, h) * 0.3)}" fill="{LIT_CORE}" opacity="0.8"/>')

    def round_window(self, cx, cy, r, glow=True):
        self.n += 1
        if glow:
            self.defs += radial_glow(f'g{self.n}', '#ffe7a0', 0.55)
            self.parts.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 2.2)}" fill="url(#g{self.n})"/>')
        self.parts.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{LIT}"/>')
        self.parts.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.55)}" fill="{LIT_CORE}" opacity="0.8"/>')

    def glow(self, cx, cy, r, colour='#ffe7a0', opacity=0.6):
        self.n += 1
        self.defs += radial_glow(f'g{self.n}', colour, opacity)
        self.parts.append(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#g{self.n})"/>')

    def raw(self, s):
        self.parts.append(s)

    def svg(self, w, h, pivot):
        if not self.parts:
            return None
        return svg(w, h, f'<defs>{self.defs}</defs>' + ''.join(self.parts), pivot)

def window(x, y, w, h, lights=None, frame=WOOD_LIGHT, panes=True, rx=8, curtain=None, round_top=False):
    """A window by day (sky-blue glass with a glint); its lit twin goes into `lights`."""
    out = []
    if round_top:
        d = f'M{f(x)} {f(y + h)} V{f(y + w / 2)} A{f(w / 2)} {f(w / 2)} 0 0 1 {f(x + w)} {f(y + w / 2)} V{f(y + h)} Z'
        out.append(path(d, GLASS, 4))
    else:
        out.append(rect(x, y, w, h, GLASS, rx, 4))
    out.append(f'<path d="M{f(x + w * 0.22)} {f(y + h * 0.7)} L{f(x + w * 0.55)} {f(y + h * 0.25)}" stroke="#ffffff" '
               f'stroke-width="{f(max(3, w * 0.08))}" stroke-linecap="round" opacity="0.8"/>')
    if panes:
        out.append(line(x + w / 2, y + (w / 2 if round_top else 0) * 0.3, x + w / 2, y + h, INK, 3))
        out.append(line(x, y + h * 0.55, x + w, y + h * 0.55, INK, 3))
    if curtain:
        out.append(path(f'M{f(x - 4)} {f(y - 4)} Q{f(x + w * 0.3)} {f(y + h * 0.35)} {f(x + 6)} {f(y + h + 4)} L{f(x - 4)} {f(y + h + 4)} Z', curtain, 3))
        out.append(path(f'M{f(x + w + 4)} {f(y - 4)} Q{f(x + w * 0.7)} {f(y + h * 0.35)} {f(x + w - 6)} {f(y + h + 4)} L{f(x + w + 4)} {f(y + h + 4)} Z', curtain, 3))
    out.append(rect(x - 6, y + h - 2, w + 12, 10, frame, 4, 3))
    if lights is not None:
        lights.window(x, y, w, h, rx, round_top)
    return ''.join(out)

def round_window(cx, cy, r, lights=None, frame=WOOD_LIGHT, cross=True):
    out = [circle(cx, cy, r + 6, frame, 4), circle(cx, cy, r, GLASS, 3),
           f'<path d="M{f(cx - r * 0.5)} {f(cy + r * 0.2)} L{f(cx - r * 0.05)} {f(cy - r * 0.45)}" stroke="#fff" stroke-width="{f(max(3, r * 0.14))}" stroke-linecap="round" opacity="0.8"/>']
    if cross:
        out.append(line(cx, cy - r, cx, cy + r, INK, 3) + line(cx - r, cy, cx + r, cy, INK, 3))
    if lights is not None:
        lights.round_window(cx, cy, r)
    return ''.join(out)

def door(x, y, w, h, colour='#b5835a', knob='right', round_top=True, window_=False, lights=None):
    if round_top:
        d = f'M{f(x)} {f(y + h)} V{f(y + w * 0.55)} Q{f(x + w / 2)} {f(y - w * 0.15)} {f(x + w)} {f(y + w * 0.55)} V{f(y + h)} Z'
    else:
        d = f'M{f(x)} {f(y + h)} V{f(y)} H{f(x + w)} V{f(y + h)} Z'
    out = [path(d, colour, 4)]
    kx = x + w * (0.8 if knob == 'right' else 0.2)
    out.append(circle(kx, y + h * 0.58, max(3, w * 0.06), INK, 0))
    if window_:
        out.append(window(x + w * 0.25, y + h * 0.18, w * 0.5, h * 0.22, lights, panes=False, rx=6))
    return ''.join(out)

# ---- Plants ---------------------------------------------------------------------------------------
def tree_round(scale=1.0, leaf='#8fcf7a', leaf2='#86c66f', trunk='#a9744f', snow=False, blossom=None, bare=False):
    """The first art's round tree, in sizes and seasons; pivot at the foot of the trunk."""
    W, H = 240, 320
    b = [path('M108 320 Q112 236 104 186 H136 Q128 236 132 320 Z', trunk)]
    if bare:
        b.append(f'<path d="M120 200 Q96 150 70 120 M120 196 Q140 140 176 112 M118 170 Q116 120 122 70 M96 140 Q78 110 84 84 '
                 f'M150 132 Q170 104 168 80" fill="none" stroke="{trunk}" stroke-width="10" stroke-linecap="round"/>'
                 f'<path d="M120 200 Q96 150 70 120 M120 196 Q140 140 176 112 M118 170 Q116 120 122 70" fill="none" stroke="{INK}" '
                 f'stroke-width="2" stroke-linecap="round" opacity="0.35"/>')
        if snow:
            b.append(f'<path d="M62 118 q10 -8 18 0 M114 70 q8 -8 16 0 M162 112 q10 -8 18 0 M78 86 q8 -6 14 0" fill="none" stroke="{SNOW}" '
                     f'stroke-width="7" stroke-linecap="round"/>')
        return svg(int(W * scale), int(H * scale), f'<g transform="scale({scale})">{"".join(b)}</g>', (0.5, 0))
    b += [circle(120, 130, 84, leaf), circle(66, 162, 50, leaf2), circle(174, 162, 52, leaf2), circle(98, 96, 17, '#ffffff', 0, extra=' opacity="0.25"')]
    if blossom:
        r = random.Random(4)
        for _ in range(26):
            a, d = r.uniform(0, 2 * math.pi), r.uniform(10, 88)
            b.append(circle(120 + d * math.cos(a), 140 + d * math.sin(a) * 0.85, r.uniform(6, 10), blossom, 2))
    if snow:
        b.append(path('M40 138 Q50 58 120 46 Q192 56 202 130 Q186 104 164 112 Q150 80 120 84 Q92 80 78 110 Q60 104 40 138 Z', SNOW, 3))
    return svg(int(W * scale), int(H * scale), f'<g transform="scale({scale})">{"".join(b)}</g>', (0.5, 0))

def pine(scale=1.0, green='#5fa36a', green2='#6fb37a', snow=False, dark=False):
    W, H = 200, 360
    g1, g2 = ('#3f6f5e', '#4d8068') if dark else (green, green2)
    b = [rect(88, 290, 24, 70, '#8a5a3b', 4)]
    tiers = [(300, 96, 130), (220, 80, 110), (150, 62, 92), (88, 44, 70)]
    for i, (y, hw, h) in enumerate(tiers):
        b.append(path(f'M{100 - hw} {y} Q100 {y - h - 10} {100 + hw} {y} Q100 {y + 16} {100 - hw} {y} Z', g1 if i % 2 == 0 else g2))
        if snow:
            b.append(path(f'M{100 - hw * 0.62} {y - h * 0.42} Q100 {y - h - 6} {100 + hw * 0.62} {y - h * 0.42} Q{100 + hw * 0.3} {y - h * 0.5} '
                          f'100 {y - h * 0.38} Q{100 - hw * 0.3} {y - h * 0.5} {100 - hw * 0.62} {y - h * 0.42} Z', SNOW, 2.5))
    return svg(int(W * scale), int(H * scale), f'<g transform="scale({scale})">{"".join(b)}</g>', (0.5, 0))

def palm(scale=1.0, lean=1):
    W, H = 300, 420
    b = [path(f'M150 420 Q{150 + 20 * lean} 300 {150 + 40 * lean} 120', 'none', 22, '#a9744f')]
    b.append(f'<path d="M150 420 Q{150 + 20 * lean} 300 {150 + 40 * lean} 120" fill="none" stroke="{INK}" stroke-width="3" stroke-dasharray="4 18" opacity="0.5"/>')
    cx, cy = 150 + 40 * lean, 118
    for a, l in [(-160, 120), (-120, 110), (-70, 100), (-20, 120), (20, 110), (200, 100)]:
        rad = math.radians(a)
        ex, ey = cx + l * math.cos(rad), cy + l * math.sin(rad) * 0.7 + 40
        mx, my = cx + l * 0.5 * math.cos(rad), cy + l * 0.5 * math.sin(rad) * 0.7 - 20
        b.append(path(f'M{f(cx)} {f(cy)} Q{f(mx)} {f(my - 10)} {f(ex)} {f(ey)} Q{f(mx)} {f(my + 18)} {f(cx)} {f(cy)} Z', '#7cc36b', 3))
    b.append(circle(cx - 10, cy + 10, 12, '#a9744f', 3) + circle(cx + 8, cy + 14, 11, '#a9744f', 3))
    return svg(int(W * scale), int(H * scale), f'<g transform="scale({scale})">{"".join(b)}</g>', (0.5, 0))

def bush(scale=1.0, colour='#92cf7e', flowers=('#f7a1c4', '#ffd36b'), snow=False):
    b = [path('M10 86 Q0 40 40 40 Q50 6 86 14 Q118 4 130 36 Q160 40 150 86 Z', colour)]
    if flowers and not snow:
        b.append(circle(50, 56, 5, flowers[0], 0) + circle(104, 44, 5, flowers[1], 0) + circle(80, 30, 4, flowers[0], 0))
    if snow:
        b.append(path('M22 52 Q40 30 56 38 Q70 10 96 18 Q120 12 132 40 Q146 42 148 58 Q120 44 96 52 Q70 42 50 54 Q36 46 22 52 Z', SNOW, 2.5))
    return svg(int(160 * scale), int(90 * scale), f'<g transform="scale({scale})">{"".join(b)}</g>', (0.5, 0))

def flowers(colours=('#f7a1c4', '#ffd36b', '#a8d8f0', '#ffffff'), w=220, seed=2):
    r = random.Random(seed)
    b = []
    for i in range(9):
        x = 14 + i * (w - 28) / 8 + r.uniform(-4, 4)
        h = r.uniform(24, 44)
        b.append(line(x, 60, x, 60 - h, '#6fa35a', 4))
        b.append(circle(x, 60 - h, 8, colours[i % len(colours)], 2.5) + circle(x, 60 - h, 3, '#ffe08a', 0))
    return svg(w, 64, ''.join(b), (0.5, 0))

def grass_tuft(w=120, colour='#7fbf69'):
    b = ''.join(f'<path d="M{x} 40 q{d} -22 {d * 2} -34" fill="none" stroke="{colour}" stroke-width="5" stroke-linecap="round"/>'
                for x, d in [(20, -4), (34, 3), (48, -2), (64, 4), (80, -3), (96, 2)])
    return svg(w, 44, b, (0.5, 0))

def rock(w=160, h=90, colour=STONE, snow=False, moss=False, seed=1):
    r = random.Random(seed)
    pts = [(6, h - 4), (w * 0.1, h * 0.4), (w * 0.35, 6 + r.uniform(0, 10)), (w * 0.65, 10 + r.uniform(0, 10)), (w * 0.9, h * 0.35), (w - 6, h - 4)]
    d = smooth(pts) + ' Z'
    b = [path(d, colour), path(f'M{f(w * 0.3)} {f(h * 0.45)} q{f(w * 0.15)} -{f(h * 0.12)} {f(w * 0.3)} 0', 'none', 3, '#ffffff', ' opacity="0.5"')]
    if snow:
        b.append(path(f'M{f(w * 0.12)} {f(h * 0.42)} Q{f(w * 0.35)} 0 {f(w * 0.66)} 8 Q{f(w * 0.88)} {f(h * 0.25)} {f(w * 0.9)} {f(h * 0.38)} '
                      f'Q{f(w * 0.6)} {f(h * 0.28)} {f(w * 0.12)} {f(h * 0.42)} Z', SNOW, 2.5))
    if moss:
        b.append(path(f'M{f(w * 0.14)} {f(h * 0.4)} Q{f(w * 0.35)} 4 {f(w * 0.66)} 12 Q{f(w * 0.5)} {f(h * 0.3)} {f(w * 0.14)} {f(h * 0.4)} Z', '#7fb865', 2.5))
    return svg(w, h, ''.join(b), (0.5, 0))

# ---- Street things --------------------------------------------------------------------------------
def lamp_post(kind='village', snow=False):
    """A lamp on a post; its light is a separate picture (light_glow) lit by the lamplight tint."""
    if kind == 'city':
        b = [rect(42, 60, 16, 340, '#6f7a86', 4), path('M50 64 Q50 30 96 30 H128', 'none', 10, '#6f7a86'),
             path('M110 30 H150 L140 50 H120 Z', '#e9eef3', 3), rect(30, 392, 40, 12, '#6f7a86', 4)]
        return svg(160, 404, ''.join(b), (0.3125, 0))
    if kind == 'stone':  # a stone lantern (tōrō)
        b = [rect(46, 150, 28, 70, STONE, 4), rect(28, 210, 64, 14, STONE_DARK, 4), path('M14 80 L60 44 L106 80 Z', STONE, 4),
             rect(30, 80, 60, 52, STONE_LIGHT, 6), rect(46, 94, 28, 26, '#efe2c0', 4), rect(36, 132, 48, 20, STONE, 4),
             circle(60, 42, 7, STONE, 3)]
        if snow:
            b.append(path('M16 78 L60 38 L104 78 Q60 62 16 78 Z', SNOW, 2.5))
        return svg(120, 224, ''.join(b), (0.5, 0))
    if kind == 'lantern':  # a paper lantern on a hook
        b = [line(60, 0, 60, 30, INK, 3), ellipse(60, 70, 36, 44, '#f4a261', 4), path('M30 60 H90 M28 76 H92', 'none', 3, '#d9783a'),
             rect(44, 24, 32, 12, INK, 0), rect(44, 108, 32, 10, INK, 0)]
        return svg(120, 120, ''.join(b), (0.5, 1))
    b = [rect(26, 60, 10, 240, '#6f6a73', 3), path('M14 60 Q31 26 48 60 Z', '#6f6a73', 3), rect(16, 60, 30, 34, '#f3efe2', 3, 3),
         rect(14, 290, 34, 12, '#6f6a73', 3)]
    if snow:
        b.append(path('M12 58 Q31 20 50 58 Q31 48 12 58 Z', SNOW, 2))
    return svg(62, 302, ''.join(b), (0.5, 0))

def light_pool(w=300, h=300, colour='#ffe7a0', opacity=0.75):
    return svg(w, h, f'<defs>{radial_glow("g", colour, opacity)}</defs><ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#g)"/>')

def bench(colour=WOOD, snow=False):
    b = [line(36, 110, 36, 60, INK, 8), line(184, 110, 184, 60, INK, 8), rect(14, 50, 192, 18, colour, 8),
         rect(20, 10, 180, 16, colour, 8), rect(20, 30, 180, 14, colour, 7)]
    if snow:
        b.append(path('M16 50 Q110 36 204 50 Q110 58 16 50 Z', SNOW, 2) + path('M22 10 Q110 -2 198 10 Q110 16 22 10 Z', SNOW, 2))
    return svg(220, 110, ''.join(b), (0.5, 0))

def fence(w=600, colour='#f4e3c3', rail='#e8d1a8', snow=False):
    posts = ''.join(path(f'M{x} 80 V22 l10 -12 l10 12 V80 Z', colour, 3) for x in range(10, w - 20, 48))
    b = rect(4, 36, w - 8, 10, rail, 5, 3) + rect(4, 58, w - 8, 10, rail, 5, 3) + posts
    if snow:
        b += ''.join(path(f'M{x - 2} 22 l12 -14 l12 14 q-12 -4 -24 0 z', SNOW, 1.5) for x in range(10, w - 20, 48))
        b += path(f'M4 36 H{w - 4} Q{w / 2} 30 4 36 Z', SNOW, 0)
    return svg(w, 90, b, (0.5, 0))

def signpost(text, colour=PAPER, w=None):
    height = 30
    tw = text_width(text, height)
    bw = w or tw + 40
    W = int(bw + 20)
    b = [rect(W / 2 - 5, 80, 10, 100, WOOD_DARK, 3), rect(10, 16, bw, 70, colour, 14),
         label(text, W / 2, 36, height)]
    return svg(W, 180, ''.join(b), (0.5, 0))

def umbrella(colour=RED, stripe='#fff8ee'):
    b = [line(120, 60, 120, 260, WOOD_DARK, 8)]
    segs = 6
    for i in range(segs):
        x0, x1 = 10 + i * 220 / segs, 10 + (i + 1) * 220 / segs
        b.append(path(f'M120 40 L{f(x0)} 110 Q{f((x0 + x1) / 2)} 96 {f(x1)} 110 Z', colour if i % 2 == 0 else stripe, 3))
    b.append(circle(120, 38, 8, colour, 3))
    return svg(240, 262, ''.join(b), (0.5, 0))

def write_pair(base, pics, second='_lights'):
    """Writes base.svg and, when there is one, its overlay base_lights.svg (or base_night.svg)
    from a (picture, overlay) pair."""
    write(base + '.svg', pics[0])
    if pics[1]:
        write(base + second + '.svg', pics[1])

def shifted(picture, dy):
    """The same picture moved down by dy pixels on its canvas: a second frame for a slow bob
    (a flip-book of two frames changes the picture a frame or two a second, not every frame)."""
    head, rest = picture.split('>', 1)
    body = rest.rsplit('</svg>', 1)[0]
    return f'{head}><g transform="translate(0 {dy})">{body}</g></svg>\n'
