#!/usr/bin/env python3
"""The forest, four places and the deep forest beyond them: the camp in its clearing, the
waterfall and its pool (frozen in winter), the giant fallen log on the trail, the cave under
its rock, and the deep forest's dark trunks, mist and glowing things."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from place_scenes import Art, write_art, write_scenes, VILLAGE_WINTER, VIEW
import strips as sm

P = 'places/forest/'
AP = 'art/places/forest/'
S = 'art/places/strips/'
C = 'art/places/common/'

def woods(a, lo, hi, ground=True, dark=False):
    a.season = VILLAGE_WINTER
    for g, sn in (('green', ''), ('snow', '_snow')):
        a.tiles('FarWoods', f'{AP}far_woods{sn}.svg', lo - VIEW, hi + VIEW, -2.2, 'Background', 0, group=g)
        if ground:
            a.tiles('Ground', f'{S}forest_floor{sn}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)

def pine(a, x, y=-2.4, scale=1.0, order=-1, layer='Default', dark=False):
    a.add('Pine', C + ('pine_dark' if dark else 'pine') + '.svg', (x, y, 3), layer, order, scale, group='green')
    a.add('Pine', C + 'pine_snow.svg', (x, y, 3), layer, order, scale, group='snow')

def both(a, name, base, pos, layer='Default', order=0, scale=None, flip=False):
    a.add(name, base + '.svg', pos, layer, order, scale, group='green', flip=flip)
    a.add(name, base + '_snow.svg', pos, layer, order, scale, group='snow', flip=flip)

# ---- Pictures -----------------------------------------------------------------------------------------
def far_woods(snow=False):
    """Rows of pines going back into the haze."""
    w, h = TILE, 420
    r = random.Random(17)
    b = []
    for row, (base, colour, size) in enumerate([(250, '#b9d8c0', 0.7), (320, '#93c4a0', 0.85), (400, '#73ab82', 1.0)]):
        if snow:
            colour = ['#dbe6ee', '#c5d8e0', '#a9c4cc'][row]
        b.append(band(w, base - 20, [(6, 2, row)], h, colour))
        n = 16 - row * 3
        for i in range(n):
            x = i * w / n + r.uniform(0, w / n * 0.6)
            hh = r.uniform(110, 170) * size
            for dx in (-w, 0, w):
                xx = x + dx
                b.append(path(f'M{f(xx - 30 * size)} {base} L{f(xx)} {f(base - hh)} L{f(xx + 30 * size)} {base} Z', colour, 0))
                if snow:
                    b.append(path(f'M{f(xx - 12 * size)} {f(base - hh * 0.6)} L{f(xx)} {f(base - hh)} L{f(xx + 12 * size)} {f(base - hh * 0.6)} Z', '#ffffff', 0))
    return svg(w, h, ''.join(b), (0, 0))

def tent():
    W, H = 360, 260
    b = [path('M20 250 L180 20 L340 250 Z', '#f2a65a'), path('M180 20 L240 250 H120 Z', '#e08a3e', 4), path('M180 60 L150 250 H210 Z', '#5e4a3a', 3),
         line(180, 20, 180, 6, WOOD_DARK, 6), line(20, 250, 0, 260, INK, 3), line(340, 250, 360, 260, INK, 3)]
    return svg(W, H, ''.join(b), (0.5, 0.04))

def campfire(frame=0):
    W, H = 200, 180
    b = [ellipse(100, 160, 90, 16, '#8c8294', 3)]
    for x in (40, 70, 100, 130, 160):
        b.append(ellipse(x, 158, 16, 10, STONE_DARK, 3))
    b.append(path('M50 150 L150 120 M50 120 L150 150', 'none', 14, '#8e6241'))
    b.append(path('M60 150 L140 122 M60 122 L140 150', 'none', 3, INK))
    if frame == 0:
        b.append(path('M70 140 Q60 90 100 40 Q100 80 120 70 Q140 100 130 140 Z', '#f39a3d', 3) + path('M86 140 Q84 110 100 84 Q108 110 116 104 Q120 124 114 140 Z', '#ffd36b', 0))
    else:
        b.append(path('M70 140 Q76 96 92 60 Q104 90 126 50 Q138 100 130 140 Z', '#f39a3d', 3) + path('M88 140 Q90 116 98 100 Q110 116 118 96 Q122 124 114 140 Z', '#ffd36b', 0))
    return svg(W, H, ''.join(b), (0.5, 0.05))

def log_seat(w=200):
    b = [rect(10, 20, w - 20, 50, '#a9744f', 24), ellipse(w - 24, 45, 14, 24, '#d9a277', 3), ellipse(w - 24, 45, 6, 12, '#b07d50', 0)]
    return svg(w, 80, ''.join(b), (0.5, 0))

def lantern_pole():
    b = [line(20, 260, 20, 30, WOOD_DARK, 8), line(20, 34, 70, 34, WOOD_DARK, 6), line(70, 34, 70, 50, INK, 3),
         rect(54, 50, 32, 44, '#e6f2fa', 6, 3), rect(50, 46, 40, 8, '#5e636b', 3, 3), rect(50, 92, 40, 8, '#5e636b', 3, 3)]
    return svg(100, 260, ''.join(b), (0.2, 0))

def firewood():
    b = []
    for row in range(3):
        for col in range(4 - row):
            x = 30 + col * 40 + row * 20
            y = 80 - row * 32
            b.append(circle(x, y, 18, '#d49a6a', 3) + circle(x, y, 7, '#b07d50', 0))
    b.append(line(170, 96, 200, 40, WOOD_DARK, 6) + path('M196 40 l20 -10 l6 14 z', '#9aa3ad', 3))
    return svg(230, 100, ''.join(b), (0.5, 0))

def cliff(snow=False):
    """The rock wall the waterfall falls over."""
    W, H = 1700, 760
    rock, rock2 = ('#9c93a6', '#8a8196') if not snow else ('#b9b5c4', '#a8a3b6')
    b = [path('M0 760 L40 200 Q100 80 300 60 L760 40 L940 40 L1400 70 Q1620 90 1660 220 L1700 760 Z', rock),
         path('M120 760 L150 300 Q200 200 320 180 M1580 760 L1560 320 Q1520 220 1400 200', 'none', 10, rock2)]
    r = random.Random(8)
    for _ in range(16):
        b.append(ellipse(r.uniform(80, 1620), r.uniform(140, 700), r.uniform(30, 70), r.uniform(14, 26), rock2, 0))
    top = '#7fb865' if not snow else SNOW
    b.append(path('M20 260 Q60 90 300 56 L760 36 L940 36 L1400 66 Q1640 90 1680 260 Q1500 120 1400 110 L940 90 L760 90 L300 110 Q120 130 20 260 Z', top, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def waterfall(frame=0, frozen=False):
    W, H = 260, 760
    if frozen:
        b = [path('M30 0 H230 L240 760 H20 Z', '#dcecf6'), path('M30 0 H230 L240 760 H20 Z', 'none', 4)]
        for x in range(40, 230, 30):
            b.append(path(f'M{x} 0 V{600 + (x * 7) % 120} l8 30 l8 -30 V0', '#f4fafd', 2, '#b9d3e2'))
        return svg(W, H, ''.join(b), (0.5, 0))
    b = [path('M30 0 H230 L240 760 H20 Z', '#a8dcf0'), path('M30 0 H230 L240 760 H20 Z', 'none', 4)]
    for k, x in enumerate(range(50, 230, 36)):
        off = (frame * 60 + k * 40) % 120
        for y in range(-120 + off, 760, 120):
            b.append(line(x, y, x + 2, y + 70, '#ffffff', 6, ' opacity="0.8"'))
    return svg(W, H, ''.join(b), (0.5, 0))

def falls_pool(frame=0, frozen=False):
    W, H = 1200, 240
    if frozen:
        b = [ellipse(600, 120, 590, 110, '#cfe6f2', 4), ellipse(600, 110, 520, 80, '#e6f3fa', 0)]
        for x in range(100, 1100, 130):
            b.append(line(x, 80, x + 60, 150, '#ffffff', 4))
        return svg(W, H, ''.join(b), (0.5, 0.5))
    b = [ellipse(600, 120, 590, 110, '#7fc8e0', 4), ellipse(600, 110, 520, 80, '#99d6ea', 0)]
    for k in range(4):
        rr = 60 + k * 70 + frame * 30
        b.append(ellipse(600, 80, rr, rr * 0.22, 'none', 4, '#e6f6fb'))
    b.append(ellipse(600, 60, 160, 40, '#ffffff', 0, extra=' opacity="0.6"'))
    return svg(W, H, ''.join(b), (0.5, 0.5))

def falls_pool_front():
    """The near part of the pool's water and its rim, in front of a swimmer (the pool's canvas)."""
    W, H = 1200, 240
    cx, cy, rx, ry, surface = 600, 110, 520, 80, 62
    top, bottom = [], []
    for i in range(61):
        x = cx - rx + 2 * rx * i / 60
        k = math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2))
        if cy + ry * k > surface:
            top.append((x, max(surface, cy - ry * k)))
            bottom.append((x, cy + ry * k))
    b = [f'<path d="{poly(top + bottom[::-1])}" fill="#99d6ea" opacity="0.85"/>',
         f'<path d="{poly(top, close=False)}" fill="none" stroke="#e6f6fb" stroke-width="6" stroke-linecap="round"/>',
         f'<path d="M{cx - 590} {cy + 10} A590 110 0 0 0 {cx + 590} {cy + 10}" fill="none" stroke="{INK}" stroke-width="4"/>']
    return svg(W, H, ''.join(b), (0.5, 0.5))

def rope():
    b = [path('M20 0 Q26 200 18 420 Q14 560 22 700', 'none', 8, '#d9b98f'), path('M20 0 Q26 200 18 420 Q14 560 22 700', 'none', 2, INK)]
    for y in range(60, 700, 120):
        b.append(ellipse(20, y, 10, 6, '#c9a27a', 2))
    return svg(40, 700, ''.join(b), (0.5, 0))

def fern(snow=False):
    b = []
    for a_, l in [(-60, 90), (-30, 110), (0, 120), (30, 110), (60, 90)]:
        rad = math.radians(a_ - 90)
        ex, ey = 80 + l * math.cos(rad), 120 + l * math.sin(rad)
        b.append(path(f'M80 120 Q{f(80 + l * 0.5 * math.cos(rad) - 14)} {f(120 + l * 0.5 * math.sin(rad))} {f(ex)} {f(ey)} Q{f(80 + l * 0.5 * math.cos(rad) + 14)} {f(120 + l * 0.5 * math.sin(rad) + 8)} 80 120 Z',
                      '#6fb35c' if not snow else '#c9d8cf', 3))
    if snow:
        b.append(ellipse(80, 50, 50, 14, SNOW, 2))
    return svg(160, 124, ''.join(b), (0.5, 0))

def big_log(snow=False):
    W, H = 2000, 300
    b = [rect(40, 60, 1900, 200, '#a9744f', 100), ellipse(1900, 160, 60, 100, '#d9a277', 4)]
    for i in range(4):
        b.append(ellipse(1900, 160, 50 - i * 12, 84 - i * 20, 'none', 3, '#b07d50'))
    for x in range(120, 1840, 90):
        b.append(path(f'M{x} 80 Q{x + 30} 150 {x + 10} 240', 'none', 4, '#8e6241'))
    for x in (300, 800, 1400):
        b.append(path(f'M{x} 70 Q{x + 60} 30 {x + 140} 66 Q{x + 60} 50 {x} 70 Z', '#7fb865', 3))
    for x in (500, 1100, 1650):
        b.append(rect(x, 36, 10, 30, '#fff4e6', 3, 2) + ellipse(x + 5, 34, 20, 12, RED, 3) + circle(x, 30, 3, '#ffffff', 0))
    if snow:
        b.append(path('M60 90 Q60 50 160 46 H1860 Q1920 50 1930 100 Q1500 76 1000 84 Q500 76 60 90 Z', SNOW, 3))
    b.append(path('M40 260 Q20 290 0 300 M200 260 Q190 290 170 300 M1800 260 Q1820 290 1840 300', 'none', 8, '#8e6241'))
    return svg(W, H, ''.join(b), (0.5, 0))

def hollow_tree(snow=False):
    W, H = 420, 620
    b = [path('M120 620 Q140 400 130 200 Q160 120 210 120 Q260 120 290 200 Q280 400 300 620 Z', '#8e6241'),
         ellipse(210, 380, 40, 54, '#3f2f22', 4), path('M120 620 Q80 600 40 620 M300 620 Q340 600 380 620', 'none', 12, '#8e6241')]
    b.append(circle(210, 120, 170, '#6fb37a' if not snow else '#e6edf5', 4) + circle(110, 170, 90, '#5fa36a' if not snow else '#dde7f1', 4) +
             circle(310, 170, 90, '#5fa36a' if not snow else '#dde7f1', 4))
    return svg(W, H, ''.join(b), (0.5, 0))

def hammock_trees():
    b = [line(30, 0, 30, 300, '#8e6241', 24), line(370, 0, 370, 300, '#8e6241', 24), path('M30 120 Q200 240 370 120 Q200 200 30 120 Z', '#7fa7c9', 3),
         path('M50 134 Q200 224 350 134', 'none', 3, '#fff8ee')]
    return svg(400, 300, ''.join(b), (0.5, 0))

def trail_sign():
    b = [line(60, 200, 60, 20, WOOD_DARK, 10), path('M60 30 H150 L170 50 L150 70 H60 Z', '#e0b07a', 3), path('M60 90 H-30 L-50 110 L-30 130 H60 Z', '#e0b07a', 3),
         label('CAMP', 110, 42, 14), label('FALLS', 10, 102, 14)]
    return svg(220, 200, f'<g transform="translate(60 0)">{"".join(b)}</g>', (0.5, 0))

def rock_arch(snow=False):
    """The forest cave's rock, with Ed's home in its dark mouth."""
    W, H = 1800, 760
    rock = '#9c93a6' if not snow else '#b9b5c4'
    b = [path('M0 760 Q60 300 300 200 Q600 60 900 80 Q1300 60 1560 220 Q1760 340 1800 760 Z', rock),
         path('M560 760 V440 Q900 140 1240 440 V760 Z', '#3a3446', 4), path('M600 760 V460 Q900 190 1200 460 V760', 'none', 14, '#2c2736'),
         path('M200 280 Q400 120 620 140 Q420 200 300 300 Z', '#7fb865' if not snow else SNOW, 3),
         path('M1200 150 Q1420 170 1560 300 Q1400 250 1280 240 Z', '#7fb865' if not snow else SNOW, 3)]
    for x, y in [(240, 500), (1500, 520), (400, 640), (1380, 660)]:
        b.append(ellipse(x, y, 60, 24, '#8a8196', 0))
    if snow:
        b.append(path('M80 420 Q200 200 420 150 Q700 80 900 96 Q1300 76 1540 220 Q1700 320 1740 420 Q1500 260 1300 230 Q900 150 500 230 Q240 280 80 420 Z', SNOW, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def ed_corner():
    """Ed's tea corner just inside the cave: a rug, a low table, a teapot, a lantern."""
    W, H = 500, 260
    lt = Lights()
    b = [ellipse(250, 230, 230, 30, '#a8324a', 3), ellipse(250, 230, 190, 20, '#c2465c', 0),
         rect(170, 170, 160, 20, '#c98f62', 6), line(190, 190, 190, 228, '#8e6241', 6), line(310, 190, 310, 228, '#8e6241', 6),
         path('M220 170 Q220 140 240 138 Q262 136 262 170 Z', '#7fc8c0', 3) + path('M262 150 Q278 146 276 134', 'none', 4),
         rect(286, 156, 16, 14, '#fff8ee', 3, 2.5), line(420, 40, 420, 230, WOOD_DARK, 6), rect(404, 20, 32, 40, '#e6f2fa', 6, 3),
         rect(40, 120, 90, 110, '#c98f62', 6) + rect(50, 130, 70, 30, '#e6d6b8', 4, 2) + rect(50, 170, 70, 30, '#e6d6b8', 4, 2)]
    lt.raw(rect(404, 20, 32, 40, '#ffe08a', 6, 0))
    lt.glow(420, 40, 120, '#ffd9a0', 0.6)
    lt.glow(250, 180, 200, '#ffd9a0', 0.3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def mushrooms_ring():
    b = []
    for x, h, c in [(20, 30, RED), (50, 44, '#f2a65a'), (84, 26, RED), (110, 36, '#fff4e6')]:
        b.append(rect(x - 4, 60 - h, 8, h, '#fff4e6', 3, 2) + ellipse(x, 60 - h, 16, 10, c, 3))
    return svg(130, 64, ''.join(b), (0.5, 0))

# -- the deep forest
def giant_trunk(seed=1):
    W, H = 600, 900
    r = random.Random(seed)
    b = [path('M180 900 Q200 500 190 0 H410 Q400 500 420 900 Z', '#4a3a40'), path('M180 900 Q120 860 60 900 M420 900 Q480 860 540 900', 'none', 30, '#4a3a40')]
    for _ in range(10):
        x = r.uniform(210, 390)
        b.append(path(f'M{f(x)} {f(r.uniform(0, 400))} Q{f(x + r.uniform(-20, 20))} {f(r.uniform(400, 600))} {f(x)} {f(r.uniform(600, 880))}', 'none', 5, '#3c2f35'))
    b.append(path('M190 300 Q240 260 300 300 Q260 330 190 300 Z', '#5f8a6a', 3) + path('M400 560 Q360 520 320 560 Q360 590 400 560 Z', '#5f8a6a', 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def deep_canopy():
    w, h = TILE, 300
    b = [rect(0, 0, w, 160, '#2f4a4a', 0, 0), band(w, 160, [(30, 2, 0.4), (20, 5, 1.1)], 0, '#2f4a4a', 0)]
    b.append(band(w, 150, [(24, 3, 1.3), (12, 7, 0.2)], 0, '#3a5a56', 0))
    for x in range(30, w, 90):
        b.append(path(f'M{x} 150 Q{x + 6} 220 {x - 4} 280', 'none', 4, '#4a6a5a'))
    return svg(w, h, ''.join(b), (0, 1))

def mist(frame=0):
    w, h = TILE, 160
    # Percentages: SDL_image's parser takes bare gradient numbers as pixels, and the mist vanished.
    g = ('<linearGradient id="m" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#e6f2ee" stop-opacity="0"/>'
         '<stop offset="0.55" stop-color="#e6f2ee" stop-opacity="0.32"/><stop offset="1" stop-color="#e6f2ee" stop-opacity="0"/></linearGradient>')
    return svg(w, h, f'<defs>{g}</defs><rect width="{w}" height="{h}" fill="url(#m)"/>', (0, 0))

def deep_far():
    w, h = TILE, 600
    r = random.Random(23)
    b = [rect(0, 0, w, h, '#4f6e6a', 0, 0)]
    for i in range(9):
        x = i * w / 9 + r.uniform(0, 40)
        ww = r.uniform(40, 70)
        b.append(rect(x, 0, ww, h, '#5f7e78', 0, 0))
    b.append(f'<defs>{vgrad("f", "#7fa39a", "#7fa39a", 0, 0.7)}</defs><rect y="300" width="{w}" height="300" fill="url(#f)"/>')
    return svg(w, h, ''.join(b), (0, 0))

def elder_tree():
    W, H = 1100, 1000
    lt = Lights()
    b = [path('M380 1000 Q420 600 400 0 H700 Q680 600 720 1000 Z', '#5a4548'),
         path('M380 1000 Q260 930 120 1000 M720 1000 Q840 930 980 1000 M420 980 Q330 900 260 960', 'none', 50, '#5a4548'),
         path('M380 1000 Q260 930 120 1000 M720 1000 Q840 930 980 1000', 'none', 4),
         ellipse(470, 420, 26, 34, '#2f2328', 3), ellipse(630, 420, 26, 34, '#2f2328', 3), path('M500 560 Q550 600 600 560', 'none', 8, '#2f2328')]
    for x, y in [(300, 600), (800, 700), (560, 200)]:
        b.append(path(f'M{x} {y} Q{x + 40} {y - 30} {x + 90} {y}', 'none', 6, '#7f6a62'))
    lt.raw(ellipse(470, 420, 18, 26, '#c8ffe8', 0) + ellipse(630, 420, 18, 26, '#c8ffe8', 0))
    lt.glow(550, 420, 220, '#c8ffe8', 0.35)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def rune_stones():
    lt = Lights()
    b = []
    for x, h in ((40, 170), (120, 220), (200, 150)):
        b.append(path(f'M{x - 30} 230 L{x - 26} {230 - h + 20} Q{x} {230 - h} {x + 26} {230 - h + 20} L{x + 30} 230 Z', '#8a8fa0'))
        glyph = f'M{x - 10} {250 - h} L{x} {270 - h} L{x + 10} {250 - h} M{x} {270 - h} V{300 - h}'
        b.append(path(glyph, 'none', 5, '#6f7488'))
        lt.raw(path(glyph, 'none', 5, '#a8fff0'))
        lt.glow(x, 280 - h, 50, '#a8fff0', 0.5)
    return svg(240, 230, ''.join(b), (0.5, 0)), lt.svg(240, 230, (0.5, 0))

def moon_pond():
    W, H = 520, 140
    b = [ellipse(260, 70, 250, 60, '#6f8a9a', 4), ellipse(260, 66, 220, 46, '#9fc3d6', 0), circle(300, 60, 20, '#fff3c4', 0),
         ellipse(300, 80, 40, 6, '#fff3c4', 0, extra=' opacity="0.6"')]
    return svg(W, H, ''.join(b), (0.5, 0.5))

def moon_pond_glow():
    return light_pool(520, 200, '#d8f0ff', 0.5)

def mossy_stump():
    b = [path('M20 120 L30 30 H150 L160 120 Z', '#8e6241'), ellipse(90, 30, 60, 16, '#d9a277', 4), ellipse(90, 30, 40, 10, 'none', 3, '#b07d50'),
         path('M24 80 Q60 60 100 90 Q140 70 158 96 L160 120 H20 Z', '#6f9a5a', 3)]
    return svg(180, 120, ''.join(b), (0.5, 0))

def big_glowcaps():
    b = []
    for x, h, c in [(30, 60, '#9ff0e0'), (80, 90, '#b6f5a8'), (130, 50, '#c8f7ff'), (170, 74, '#9ff0e0')]:
        b.append(line(x, 120, x, 120 - h, '#d9e6d0', 8) + ellipse(x, 120 - h, 26, 16, c, 3) + circle(x - 8, 116 - h, 4, '#ffffff', 0))
    return svg(200, 124, ''.join(b), (0.5, 0))

def deep_floor():
    w, h = TILE, 330
    r = random.Random(44)
    b = [rect(0, 20, w, h, '#3f5a4a', 0, 0), band(w, 26, [(6, 2, 0.3), (4, 5, 1.2)], 80, '#4f7a5a')]
    for _ in range(24):
        b.append(ellipse(r.uniform(0, w), r.uniform(90, h - 10), r.uniform(14, 30), r.uniform(5, 9), '#35503f', 0))
    for x in range(30, w, 70):
        b.append(f'<path d="M{x} 50 q4 -14 8 0 M{x + 10} 52 q3 -10 6 0" fill="none" stroke="#5f8a5a" stroke-width="3" stroke-linecap="round"/>')
    return svg(w, h, ''.join(b), (0, 1))

# ---- Scenes -----------------------------------------------------------------------------------------
def camp(a):
    lo, hi = 4906, 4936
    woods(a, lo, hi)
    for x, sc in ((4903.0, 1.1), (4907.6, 0.9), (4933.8, 1.0), (4938.8, 1.15), (4922.6, 0.8)):
        pine(a, x, scale=sc, order=-2)
    a.add('Tent', AP + 'tent.svg', (4911.0, -2.45, 0), 'Default', 0)
    a.add('Campfire', AP + 'campfire_1.svg', (4915.4, -2.75, 0), 'Props', 1,
          extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'campfire_1.svg', AP + 'campfire_2.svg'], 'fps': 4}])
    a.lit('FireGlow', 'art/places/home/fire_glow.svg', (4915.4, -2.0, 0), 'Props', 20, scale=1.6)
    a.add('LogSeat', AP + 'log_seat.svg', (4913.6, -2.5, 0), 'Default', 1)
    a.add('LogSeat', AP + 'log_seat.svg', (4917.6, -2.5, 0), 'Default', 1, flip=True)
    a.add('Lantern', AP + 'lantern_pole.svg', (4920.2, -2.45, 0), 'Default', 0)
    a.lit('LanternLight', C + 'lamp_glow.svg', (4920.9, -1.7, 0), 'Props', 20, scale=0.8)
    a.add('Firewood', AP + 'firewood.svg', (4927.6, -2.5, 0), 'Default', 1)
    a.add('Sign', AP + 'trail_sign.svg', (4931.0, -2.5, 0), 'Props', 2, 0.8)
    both(a, 'Fern', AP + 'fern', (4908.8, -2.6, 0), 'Props', 2, 0.9)
    both(a, 'Fern', AP + 'fern', (4925.8, -2.6, 0), 'Props', 2, 0.8)

def waterfall_place(a):
    lo, hi = 5056, 5084
    woods(a, lo, hi)
    both(a, 'Cliff', AP + 'cliff', (5070.0, -2.4, 2), 'Background', 6, 0.95)
    a.add('Falls', AP + 'waterfall_1.svg', (5070.0, -2.5, 1), 'Background', 7, 0.95, group='green',
          extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'waterfall_1.svg', AP + 'waterfall_2.svg'], 'fps': 4}])
    a.add('Falls', AP + 'waterfall_frozen.svg', (5070.0, -2.5, 1), 'Background', 7, 0.95, group='snow')
    a.add('Pool', AP + 'pool_1.svg', (5070.0, -2.75, 0), 'Background', 8, group='green',
          extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'pool_1.svg', AP + 'pool_2.svg'], 'fps': 2}])
    a.add('Pool', AP + 'pool_frozen.svg', (5070.0, -2.75, 0), 'Background', 8, group='snow')
    a.add('PoolFront', AP + 'pool_front.svg', (5070.0, -2.75, 0), 'Foreground', 0, group='green')
    a.add('Rope', AP + 'rope.svg', (5072.4, -2.3, 0), 'Background', 9, 0.95)
    a.add('Rock', 'art/places/village/rock.svg', (5062.8, -2.6, 0), 'Props', 1, 0.9, group='green')
    a.add('Rock', 'art/places/village/rock_snow.svg', (5062.8, -2.6, 0), 'Props', 1, 0.9, group='snow')
    for x in (5058.0, 5081.6):
        both(a, 'Fern', AP + 'fern', (x, -2.6, 0), 'Props', 2)
    for x, sc in ((5054.4, 1.0), (5085.6, 1.1)):
        pine(a, x, scale=sc)

def log_place(a):
    lo, hi = 5204, 5236
    woods(a, lo, hi)
    both(a, 'BigLog', AP + 'big_log', (5214.5, -2.45, 1), 'Default', -1, 1.0)
    both(a, 'HollowTree', AP + 'hollow_tree', (5228.4, -2.4, 2), 'Default', -2, 0.9)
    a.add('Hammock', AP + 'hammock_trees.svg', (5231.8, -2.45, 1), 'Default', -1, group='green')
    a.add('Sign', AP + 'trail_sign.svg', (5206.0, -2.5, 0), 'Props', 2, 0.8)
    a.add('Mushrooms', AP + 'mushrooms.svg', (5224.6, -2.6, 0), 'Props', 2, group='green')
    for x in (5209.0, 5219.8, 5234.8):
        both(a, 'Fern', AP + 'fern', (x, -2.6, 0), 'Props', 3, 0.8)
    for x, sc in ((5201.6, 1.1), (5238.8, 1.0), (5224.0, 0.8)):
        pine(a, x, scale=sc, order=-3)

def cave_place(a):
    lo, hi = 5356, 5382
    woods(a, lo, hi)
    both(a, 'RockArch', AP + 'rock_arch', (5373.6, -2.45, 2), 'Background', 6, 1.0)
    a.add('EdCorner', AP + 'ed_corner.svg', (5372.0, -2.45, 1), 'Background', 7)
    a.lit('EdCornerLights', AP + 'ed_corner_lights.svg', (5372.0, -2.45, 1), 'Background', 8)
    a.add('Mushrooms', AP + 'mushrooms.svg', (5364.0, -2.6, 0), 'Props', 2, group='green')
    for x in (5358.6, 5380.6):
        both(a, 'Fern', AP + 'fern', (x, -2.6, 0), 'Props', 2)
    for x, sc in ((5354.4, 1.0), (5361.2, 0.9)):
        pine(a, x, scale=sc, order=-2)

def deep(a):
    lo, hi = 5502, 5526
    a.tiles('DeepFar', AP + 'deep_far.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 0)
    a.tiles('Floor', AP + 'deep_floor.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5)
    for i, x in enumerate(range(int(lo - VIEW), int(hi + VIEW), 4)):
        a.add('Trunk', AP + f'trunk_{i % 3}.svg', (x + (i * 7) % 3, -2.5, 2), 'Background', 2, 0.8 + (i % 2) * 0.15)
    a.tiles('Canopy', AP + 'canopy.svg', lo - VIEW, hi + VIEW, 5.3, 'Background', 3)
    a.add('Elder', AP + 'elder_tree.svg', (5521.0, -2.5, 1), 'Background', 4, 0.85)
    a.add('ElderLights', AP + 'elder_tree_lights.svg', (5521.0, -2.5, 1), 'Background', 5, 0.85, material=None)
    a.add('RuneStones', AP + 'rune_stones.svg', (5510.6, -2.45, 0), 'Default', 0)
    a.add('RuneLights', AP + 'rune_stones_lights.svg', (5510.6, -2.45, 0), 'Default', 1, material=None)
    a.add('MoonPond', AP + 'moon_pond.svg', (5515.2, -3.0, 0), 'Background', 6)
    a.add('MoonPondGlow', AP + 'moon_pond_glow.svg', (5515.2, -2.9, 0), 'Props', 18, material=None)
    a.add('Stump', AP + 'mossy_stump.svg', (5513.6, -2.5, 0), 'Default', 1, 0.9)
    for x in (5505.6, 5508.4, 5517.6, 5523.6):
        a.add('Glowcaps', AP + 'big_glowcaps.svg', (x, -2.6, 0), 'Props', 2, 0.8, material=None)
        a.add('GlowcapLight', 'art/places/village/glowcap_light.svg', (x, -2.2, 0), 'Props', 1, 1.0, material=None)
    for x in (5503.6, 5512.4, 5519.6, 5526.4):
        a.add('Fern', AP + 'fern.svg', (x, -2.6, 0), 'Props', 3, 0.9)
    for k, y in enumerate((-1.6, 0.2)):
        x = lo - VIEW
        while x < hi + VIEW:
            a.add('Mist', AP + 'mist_1.svg', (x + k * 3, y, 0), 'Props', 15, material=None,
                  extra=[{'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 1, 'minValue': 0, 'maxValue': 0.25, 'interval': 0.15}]}])
            x += 7.98

def draw():
    sm.ground('places/strips/forest_floor.svg', 'forest')
    write(P + 'far_woods.svg', far_woods())
    write(P + 'far_woods_snow.svg', far_woods(True))
    write('places/common/pine_dark.svg', pine_pic(True))
    write(P + 'tent.svg', tent())
    write(P + 'campfire_1.svg', campfire(0))
    write(P + 'campfire_2.svg', campfire(1))
    write(P + 'log_seat.svg', log_seat())
    write(P + 'lantern_pole.svg', lantern_pole())
    write(P + 'firewood.svg', firewood())
    write(P + 'trail_sign.svg', trail_sign())
    for sn, snow in (('', False), ('_snow', True)):
        write(P + f'fern{sn}.svg', fern(snow))
        write(P + f'cliff{sn}.svg', cliff(snow))
        write(P + f'big_log{sn}.svg', big_log(snow))
        write(P + f'hollow_tree{sn}.svg', hollow_tree(snow))
        write(P + f'rock_arch{sn}.svg', rock_arch(snow))
    write(P + 'waterfall_1.svg', waterfall(0))
    write(P + 'waterfall_2.svg', waterfall(1))
    write(P + 'waterfall_frozen.svg', waterfall(frozen=True))
    write(P + 'pool_1.svg', falls_pool(0))
    write(P + 'pool_2.svg', falls_pool(1))
    write(P + 'pool_frozen.svg', falls_pool(frozen=True))
    write(P + 'pool_front.svg', falls_pool_front())
    write(P + 'rope.svg', rope())
    write(P + 'hammock_trees.svg', hammock_trees())
    write(P + 'mushrooms.svg', mushrooms_ring())
    write_pair(P + 'ed_corner', ed_corner())
    for i in range(3):
        write(P + f'trunk_{i}.svg', giant_trunk(i + 1))
    write(P + 'canopy.svg', deep_canopy())
    write(P + 'mist_1.svg', mist(0))
    write(P + 'deep_far.svg', deep_far())
    write_pair(P + 'elder_tree', elder_tree())
    write_pair(P + 'rune_stones', rune_stones())
    write(P + 'moon_pond.svg', moon_pond())
    write(P + 'moon_pond_glow.svg', moon_pond_glow())
    write(P + 'mossy_stump.svg', mossy_stump())
    write(P + 'big_glowcaps.svg', big_glowcaps())
    write(P + 'deep_floor.svg', deep_floor())

def pine_pic(dark):
    from art_kit import pine as kit_pine
    return kit_pine(dark=dark)

# The swim is in the pool, the meditation on its bank's rock, the climb on the rope beside the
# falls, the rainbow spotted from the far bank.
WATERFALL_SPOTS = {'SwimmingUnderTheWaterfall': 5067.6, 'MeditatingByTheWaterfall': 5062.8,
                   'ClimbingTheWaterfallRope': 5072.4, 'SpottingRainbowsInTheSpray': 5076.8}

def scenes():
    from place_scenes import move_activities
    move_activities(WATERFALL_SPOTS, 'Forest_Waterfall', 'Forest_Waterfall')
    write_scenes([('Forest_Camp', camp), ('Forest_Waterfall', waterfall_place), ('Forest_Log', log_place),
                      ('Forest_Cave', cave_place), ('Forest_Deep', deep)])

if __name__ == '__main__':
    draw()
    scenes()
