#!/usr/bin/env python3
"""Mushroom Village's other places: the station with its track and train, the archery hall,
the gas station, the graveyard, Chi's and Moca's houses, the village cave, and the train's
carriage on the lines out and home. Snow in the village's winter; lamps and windows lit at
night."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from buildings import cottage, gable_house, train_side, platform_tile, track_tile, canopy, station_sign, save_set
from views import Shape, view, night_view
from place_scenes import Art, write_art, write_scenes, VILLAGE_WINTER, VIEW
import strips

V = 'places/village/'
AV = 'art/places/village/'
C = 'art/places/common/'
S = 'art/places/strips/'

def outdoor(a, lo, hi, ground='grass', far=True, hills=True, winter=True):
    """The village's country around a strip: hazy trees, hills, the ground, green or snowy."""
    a.season = VILLAGE_WINTER
    for g, snow in (('green', ''), ('snow', '_snow')):
        if far:
            a.tiles('FarTrees', f'{S}far_trees{snow}.svg', lo - VIEW, hi + VIEW, -0.9, 'Background', 0, group=g)
        if hills:
            a.tiles('Hills', f'{S}hills{snow}.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 1, group=g)
        if ground:
            a.tiles('Ground', f'{S}{ground}{snow}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)

def both(a, name, base, pos, layer='Default', order=0, scale=None, flip=False):
    """A picture with its green and snowy versions (base.svg, base_snow.svg)."""
    a.add(name, base + '.svg', pos, layer, order, scale, group='green', flip=flip)
    a.add(name, base + '_snow.svg', pos, layer, order, scale, group='snow', flip=flip)

def building(a, name, base, pos, layer='Default', order=0, scale=None, lights=True, snow=True, flip=False):
    """A building with its lit windows and, in winter, the snow on its roof."""
    a.add(name, base + '.svg', pos, layer, order, scale, flip=flip)
    if lights:
        a.lit(name + 'Lights', base + '_lights.svg', pos, layer, order + 1, scale, flip=flip)
    if snow:
        a.add(name + 'Snow', base + '_snow.svg', pos, layer, order + 2, scale, group='snow', flip=flip)

def lamp(a, x, y=-2.5, layer='Props', order=1, kind='lamp', scale=1.0, glow_y=None):
    both(a, 'Lamp', C + kind, (x, y, 1), layer, order, scale)
    gy = glow_y if glow_y is not None else y + 2.45 * scale
    a.lit('LampLight', C + 'lamp_glow.svg', (x, gy, 1), 'Props', 20, scale=0.8 * scale)

def tree(a, x, y=-2.4, scale=1.0, order=-1, kind='tree', layer='Default'):
    a.add('Tree', C + kind + '.svg', (x, y, 3), layer, order, scale, group='green')
    a.add('Tree', C + ('tree_snow' if kind == 'tree' else kind + '_snow') + '.svg', (x, y, 3), layer, order, scale, group='snow')

def village_backdrop(a, lo, hi, y=-2.05, scale=0.42, seed=1):
    """Cottages of the village beyond, each its own picture: no edge of a picture shows."""
    r = random.Random(seed)
    x = lo - VIEW + r.uniform(0, 2)
    caps = ['cottage_red', 'cottage_orange', 'cottage_pink', 'cottage_teal']
    while x < hi + VIEW:
        c = r.choice(caps)
        building(a, 'FarCottage', AV + c, (x, y, 4), 'Background', 2, scale * r.uniform(0.85, 1.1))
        x += r.uniform(2.6, 4.2)

# ---- Pictures -----------------------------------------------------------------------------------------
def station_house(snow=False):
    """The village station: a little timbered house with a clock and a ticket window."""
    return gable_house(CREAM, '#7fa7c9', 420, 330, 1, windows=2, sign='MUSHROOM VILLAGE', timber=True)

def ticket_office():
    W, H = 260, 240
    lt = Lights()
    b = [rect(10, 70, 240, 170, '#f4e3c3', 0), path('M0 80 L130 16 L260 80 Z', RED), line(0, 80, 260, 80, INK, 4),
         window(40, 110, 90, 60, lt, panes=False), rect(34, 170, 102, 12, WOOD, 4, 3), signboard('TICKETS', 85, 90, 14),
         door(166, 130, 60, 108, '#a9744f', round_top=False, window_=True, lights=lt), circle(130, 44, 20, PAPER, 4),
         line(130, 44, 130, 32, INK, 3), line(130, 44, 140, 48, INK, 3)]
    snow = path('M-2 82 L130 10 L262 82 Q130 50 -2 82 Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def kyudo_hall():
    """The archery hall: a long open wooden hall with a tiled roof, its front open to the range."""
    W, H = 1300, 420
    lt = Lights()
    b = [rect(20, 120, 1260, 300, '#e9d9b8', 0), rect(20, 330, 1260, 90, '#c98f62', 0)]
    for x in range(20, 1281, 180):
        b.append(rect(x - 10, 120, 20, 300, '#8e6241', 3, 3))
    for x in range(110, 1280, 180):
        b.append(rect(x - 50, 170, 100, 110, '#fff8ee', 4, 3))
        for k in range(1, 4):
            b.append(line(x - 50 + k * 25, 170, x - 50 + k * 25, 280, '#c9b89a', 2.5))
        b.append(line(x - 50, 225, x + 50, 225, '#c9b89a', 2.5))
        lt.window(x - 50, 170, 100, 110, 4)
    b.append(rect(0, 320, 1300, 20, '#a9744f', 4, 3))
    b.append(path('M-10 130 Q40 70 110 40 H1190 Q1260 70 1310 130 Z', '#6f7a86'))
    for x in range(30, 1280, 36):
        b.append(line(x, 60, x - 8, 126, '#5c6672', 3))
    b.append(rect(90, 30, 1120, 16, '#5c6672', 6, 3))
    b.append(path('M80 38 q-24 -30 -50 -26 M1220 38 q24 -30 50 -26', 'none', 6, '#5c6672'))
    b.append(signboard('KYUDO', 650, 78, 22, '#fff8ee'))
    snow = path('M-14 128 Q40 64 110 30 H1190 Q1260 64 1314 128 Q1200 96 1100 110 Q650 70 200 110 Q100 96 -14 128 Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def azuchi():
    """The sand bank the targets stand in, under its own little roof."""
    W, H = 520, 300
    b = [path('M10 300 L60 150 H460 L510 300 Z', '#d9b98f'), path('M10 300 L60 150 H460 L510 300', 'none', 4),
         rect(40, 110, 440, 20, '#8e6241', 4, 3), path('M20 116 L60 70 H460 L500 116 Z', '#6f7a86'),
         line(50, 120, 50, 300, '#8e6241', 10), line(470, 120, 470, 300, '#8e6241', 10)]
    for x in (150, 260, 370):
        b += [circle(x, 210, 34, '#fff8ee', 4), circle(x, 210, 24, INK, 0), circle(x, 210, 17, '#fff8ee', 0), circle(x, 210, 8, INK, 0)]
    return svg(W, H, ''.join(b), (0.5, 0))

def maple(colour='#e76f51', colour2='#f4a261'):
    return tree_round(leaf=colour, leaf2=colour2, trunk='#8e6241')

def gas_canopy():
    W, H = 760, 420
    lt = Lights()
    b = [rect(150, 70, 22, 350, '#d8d2c8', 4, 3), rect(590, 70, 22, 350, '#d8d2c8', 4, 3),
         rect(20, 20, 720, 70, '#ffffff', 10), rect(20, 56, 720, 20, RED, 0, 0), rect(20, 20, 720, 70, 'none', 10, 4),
         label('GAS', 380, 30, 22, RED)]
    for x in range(80, 720, 120):
        b.append(rect(x, 90, 60, 8, '#e6f2fa', 3, 2))
        lt.raw(f'<rect x="{x}" y="90" width="60" height="8" rx="3" fill="{LIT}"/>')
        lt.glow(x + 30, 140, 90, '#fff1c4', 0.35)
    snow = path('M16 22 H744 V10 Q380 0 16 10 Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def gas_pump(colour=RED):
    b = [rect(20, 30, 80, 150, colour, 12), rect(32, 46, 56, 40, '#e6f2fa', 6, 3), label('88', 60, 56, 16, INK),
         rect(36, 100, 48, 26, PAPER, 4, 3), rect(10, 176, 100, 14, '#8e8a92', 4, 3),
         path('M100 90 Q130 100 126 150 Q124 170 110 172', 'none', 6, INK), rect(96, 66, 20, 30, '#5e5a63', 4, 3)]
    return svg(130, 190, ''.join(b), (0.4, 0))

def kiosk_shop():
    return gable_house('#fff4e6', '#e25b4e', 420, 300, 1, windows=2, sign='SNACKS', shopfront='#e25b4e')

def gas_sign():
    W, H = 220, 560
    lt = Lights()
    b = [rect(100, 200, 20, 360, '#8e8a92', 4), rect(10, 10, 200, 200, '#ffffff', 20), rect(24, 24, 172, 100, RED, 12, 3),
         label('GAS', 110, 48, 40, '#ffffff'), label('OPEN', 110, 146, 24, TEAL)]
    lt.raw(f'<rect x="10" y="10" width="200" height="200" rx="20" fill="none" stroke="#ff9ec2" stroke-width="8"/>')
    lt.glow(110, 110, 170, '#ffb0d0', 0.45)
    lt.raw(label('OPEN', 110, 146, 24, '#bffcf2'))
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), None

def air_pump():
    b = [rect(20, 30, 50, 110, '#7fa7c9', 8), circle(45, 60, 14, PAPER, 3), path('M70 100 Q100 110 96 140', 'none', 5), rect(10, 136, 70, 10, '#8e8a92', 3, 3)]
    return svg(110, 146, ''.join(b), (0.4, 0))

def road_tile(snow=False):
    w, h = TILE, 330
    b = [rect(0, 0, w, h, '#c59a6d' if not snow else '#e9eff6', 0, 0), rect(0, 12, w, 150, '#9aa0a8' if not snow else '#c9d1dc', 0, 0),
         line(0, 12, w, 12, INK, 3), line(0, 162, w, 162, INK, 3)]
    for x in range(20, w, 120):
        b.append(rect(x, 84, 70, 8, '#f3efe2', 3, 0))
    b.append(rect(0, 166, w, 30, GRASS if not snow else SNOW, 0, 0))
    if snow:
        r = random.Random(4)
        for _ in range(12):
            b.append(ellipse(r.uniform(0, w), r.uniform(20, 150), r.uniform(20, 40), 4, '#e6ecf3', 0))
    return svg(w, h, ''.join(b), (0, 1))

def gravestone(kind=0, snow=False):
    if kind == 0:   # a rounded western stone
        b = [path('M14 120 V40 Q14 6 50 6 Q86 6 86 40 V120 Z', '#c9c6cf'), path('M38 40 H62 M50 28 V70', 'none', 4, '#a9a5b0'),
             rect(6, 116, 88, 12, '#b9b5c0', 4, 3)]
        if snow:
            b.append(path('M14 40 Q14 4 50 4 Q86 4 86 40 Q50 26 14 40 Z', SNOW, 2.5))
        return svg(100, 128, ''.join(b), (0.5, 0))
    # a tall family stone on its base
    b = [rect(22, 10, 56, 120, '#b9bfc9', 4), path('M22 10 L50 0 L78 10', 'none', 3), rect(8, 126, 84, 20, '#a9afba', 4, 3),
         rect(0, 142, 100, 14, '#9aa0aa', 4, 3), path('M40 30 V100 M60 30 V100', 'none', 3, '#9aa0aa')]
    if snow:
        b.append(path('M20 10 L50 -2 L80 10 Q50 4 20 10 Z', SNOW, 2) + rect(8, 122, 84, 8, SNOW, 3, 0))
    return svg(100, 156, ''.join(b), (0.5, 0))

def willow(snow=False):
    W, H = 360, 420
    b = [path('M170 420 Q176 300 160 200 H200 Q190 300 196 420 Z', '#8e6241'), circle(180, 170, 130, '#9cc98a')]
    for x in range(60, 310, 26):
        b.append(path(f'M{x} {120 + abs(x - 180) * 0.3} Q{x - 6} 260 {x + 4} 330', 'none', 6, '#7fb36b'))
    if snow:
        b.append(path('M60 140 Q80 40 180 36 Q290 40 304 140 Q240 100 180 110 Q120 100 60 140 Z', SNOW, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def stone_wall(snow=False):
    w, h = TILE, 130
    r = random.Random(6)
    b = [rect(0, 30, w, 100, '#b9b2a8', 0, 0)]
    for row in range(3):
        x = -20 + (row % 2) * 30
        while x < w:
            sw_ = r.uniform(50, 80)
            b.append(rect(x, 34 + row * 32, sw_ - 4, 28, '#cfc8bd', 8, 2.5))
            x += sw_
    b.append(rect(0, 20, w, 16, '#a9a196', 6, 3))
    if snow:
        b.append(band(w, 14, [(3, 3, 0.4)], 30, SNOW))
    return svg(w, h, ''.join(b), (0, 0))

def temple_gate(snow=False):
    W, H = 420, 380
    b = [rect(60, 120, 26, 260, '#8e6241', 4), rect(334, 120, 26, 260, '#8e6241', 4), path('M10 110 Q210 40 410 110 L400 134 Q210 80 20 134 Z', '#6f7a86'),
         rect(70, 150, 280, 20, '#8e6241', 4, 3), rect(180, 140, 60, 40, PAPER, 4, 3)]
    if snow:
        b.append(path('M6 108 Q210 30 414 108 Q210 60 6 108 Z', SNOW, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def herb_garden():
    b = [rect(10, 50, 280, 40, '#c98f62', 6)]
    for i, c in enumerate(['#7cc36b', '#94d08a', '#6fb35c', '#a8d98f', '#7cc36b', '#94d08a']):
        x = 30 + i * 46
        b.append(path(f'M{x} 52 Q{x - 16} 10 {x - 4} 4 Q{x} 26 {x + 2} 52 Q{x + 8} 8 {x + 20} 10 Q{x + 10} 36 {x + 2} 52 Z', c, 2.5))
        if i % 2 == 0:
            b.append(circle(x + 6, 16, 5, LILAC, 2))
    return svg(300, 90, ''.join(b), (0.5, 0))

def porch():
    W, H = 420, 330
    b = [rect(0, 250, 420, 30, '#c98f62', 4), rect(10, 280, 400, 50, '#b07d50', 0, 3),
         rect(20, 60, 18, 190, '#e0b07a', 3, 3), rect(382, 60, 18, 190, '#e0b07a', 3, 3), path('M0 70 L40 20 H380 L420 70 Z', '#7fa7c9'),
         line(20, 200, 400, 200, '#e0b07a', 6)]
    for x in range(40, 400, 28):
        b.append(line(x, 200, x, 250, '#e0b07a', 4))
    b.append(path('M90 250 V180 Q90 160 110 160 H150 Q170 160 170 180 V250', '#f2a65a', 4))
    b.append(path('M260 250 V180 Q260 160 280 160 H320 Q340 160 340 180 V250', '#f2a65a', 4))
    return svg(W, H, ''.join(b), (0.5, 0))

def bicycle():
    b = [circle(40, 70, 32, 'none', 5), circle(150, 70, 32, 'none', 5), path('M40 70 L80 30 H130 L150 70 M80 30 L100 70 L130 30 M96 70 L40 70', 'none', 5, TEAL),
         line(128, 30, 136, 14, INK, 5), line(80, 30, 74, 18, INK, 5), rect(62, 12, 26, 8, INK, 3, 0)]
    return svg(190, 106, ''.join(b), (0.5, 0))

def easel():
    b = [line(30, 160, 60, 10, WOOD_DARK, 6), line(90, 160, 60, 10, WOOD_DARK, 6), line(60, 10, 60, 170, WOOD_DARK, 5),
         rect(20, 30, 80, 70, '#fff8ee', 4), path('M26 92 L50 60 L66 78 L78 64 L96 92 Z', '#a8d98f', 0), circle(80, 44, 8, '#ffe08a', 0),
         rect(14, 98, 92, 8, WOOD, 3, 3)]
    return svg(120, 170, ''.join(b), (0.5, 0))

def flower_bed(seed=3):
    return flowers(('#f7a1c4', '#ffd36b', '#d9779b', '#ffffff', '#a8d8f0'), 300, seed)

def cave_hill(inside=False):
    """The hillside with the cave's mouth: mossy rock rising over the path."""
    W, H = 1000, 620
    b = [path('M0 620 Q40 200 260 120 Q500 20 760 110 Q960 190 1000 620 Z', '#a59bab'),
         path('M40 620 Q80 260 270 170 Q500 80 740 160 Q920 240 960 620', 'none', 8, '#948a9b'),
         path('M340 620 V420 Q500 240 660 420 V620 Z', '#3f3a4a', 4),
         path('M360 620 V430 Q500 280 640 430 V620', 'none', 10, '#2f2b38'),
         path('M160 220 Q260 120 400 130 Q300 170 260 240 Z', '#7fb865', 3), path('M640 140 Q780 130 860 230 Q760 190 700 200 Z', '#7fb865', 3)]
    for x, y in [(200, 400), (820, 420), (120, 520), (900, 540)]:
        b.append(ellipse(x, y, 40, 18, '#8c8294', 0))
    return svg(W, H, ''.join(b), (0.5, 0))

def cave_inside_tile():
    w, h = TILE, 760
    r = random.Random(8)
    b = [rect(0, 0, w, h, '#4a4356', 0, 0)]
    for _ in range(20):
        b.append(ellipse(r.uniform(0, w), r.uniform(80, h - 60), r.uniform(40, 90), r.uniform(20, 40), '#554d62', 0))
    for x in range(20, w, 90):
        l = r.uniform(60, 140)
        b.append(path(f'M{x} 0 L{x + 24} 0 L{x + 12} {f(l)} Z', '#5e566b', 3))
    b.append(band(w, h - 70, [(12, 2, 0.3)], h, '#5e566b'))
    return svg(w, h, ''.join(b), (0, 0))

def glowcaps():
    b = []
    for x, h, c in [(20, 40, '#9ff0e0'), (46, 60, '#b6f5a8'), (74, 34, '#9ff0e0'), (96, 50, '#c8f7ff')]:
        b.append(line(x, 80, x, 80 - h, '#d9e6d0', 5) + ellipse(x, 80 - h, 16, 10, c, 3))
    return svg(120, 84, ''.join(b), (0.5, 0))

def glowcap_light():
    return light_pool(260, 200, '#a8ffe8', 0.55)

# ---- The train's carriage -------------------------------------------------------------------------
def carriage_wall(kind, seat='#7fa7c9', wall='#f4ecdc'):
    """One bay of the carriage: a window with its view, the luggage rack, the bench seat."""
    w, h = 400, 560
    shape = Shape('rect', 60, 150, 280, 170)
    b = [rect(0, 0, w, h, wall, 0, 0), rect(0, 420, w, 140, '#e0d6c2', 0, 0), line(0, 420, w, 420, INK, 3),
         view(kind, shape, 3), rect(60, 150, 280, 170, 'none', 20, 10, '#cfc6b4'), rect(60, 150, 280, 170, 'none', 20, 3),
         rect(40, 100, 320, 12, '#b9c3cc', 4, 3)]
    for x in range(60, 350, 40):
        b.append(line(x, 70, x, 100, '#9aa3ad', 3))
    b.append(rect(36, 60, 328, 12, '#b9c3cc', 4, 3))
    b.append(rect(20, 440, 360, 60, seat, 16, 4) + rect(20, 380, 360, 70, seat, 16, 4) + line(200, 384, 200, 496, INK, 3))
    nb = [night_view(kind, shape, 3), rect(60, 150, 280, 170, 'none', 20, 10, '#cfc6b4'), rect(60, 150, 280, 170, 'none', 20, 3)]
    return svg(w, h, ''.join(b), (0, 0)), svg(w, h, ''.join(nb), (0, 0))

def carriage_door():
    w, h = 200, 560
    b = [rect(0, 0, w, h, '#f4ecdc', 0, 0), rect(20, 60, 160, 500, '#d6dde4', 8), line(100, 60, 100, 560, INK, 3),
         rect(36, 120, 48, 160, GLASS, 8, 3), rect(116, 120, 48, 160, GLASS, 8, 3), rect(40, 20, 120, 26, '#2f3a46', 6, 3),
         label('EXIT', 100, 26, 14, '#9ff0a8')]
    return svg(w, h, ''.join(b), (0, 0))

def carriage_ceiling():
    w, h = TILE, 160
    b = [rect(0, 0, w, h, '#e9e4da', 0, 0), path(f'M0 160 Q{w / 2} 120 {w} 160 Z', '#ddd6c8', 0), line(0, 150, w, 150, INK, 3)]
    for x in range(60, w, 200):
        b.append(rect(x, 118, 80, 16, '#fff8ee', 6, 3))
    return svg(w, h, ''.join(b), (0, 0))

def carriage_floor():
    w, h = TILE, 330
    b = [rect(0, 0, w, h, '#a9b3a0', 0, 0), rect(0, 0, w, 14, '#8e9886', 0, 0), line(0, 14, w, 14, INK, 3)]
    for x in range(0, w, 40):
        b.append(line(x, 30, x - 30, h, '#9aa48f', 2))
    return svg(w, h, ''.join(b), (0, 1))

def strap():
    b = [line(20, 0, 20, 60, '#9aa3ad', 3), path('M8 60 Q20 40 32 60 Q34 80 20 84 Q6 80 8 60 Z', 'none', 5, '#e9e4da')]
    return svg(40, 90, ''.join(b), (0.5, 1))

def carriage(a, lo, hi, kind, name, seat='#7fa7c9', door_every=3):
    """A carriage along a whole strip: bays with windows, doors, straps, lights."""
    base = f'{AV}carriage_{name}'
    x = lo - VIEW
    i = 0
    while x < hi + VIEW:
        if i % door_every == door_every - 1:
            a.add('CarriageDoor', AV + 'carriage_door.svg', (x, -2.3, 0), 'Background', 1)
            x += 2
        else:
            a.add('CarriageBay', base + '.svg', (x, -2.3, 0), 'Background', 1)
            a.lit('CarriageBayNight', base + '_night.svg', (x, -2.3, 0), 'Background', 2)
            a.add('Strap', AV + 'strap.svg', (x + 1.2, 2.3, 0), 'Props', 3)
            a.add('Strap', AV + 'strap.svg', (x + 2.8, 2.3, 0), 'Props', 3)
            x += 4
        i += 1
    a.tiles('CarriageCeiling', AV + 'carriage_ceiling.svg', lo - VIEW, hi + VIEW, 3.3, 'Background', 3)
    a.tiles('CarriageFloor', AV + 'carriage_floor.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 4)
    for k, x in enumerate(range(int(lo - VIEW), int(hi + VIEW), 2)):
        a.lit('CeilingLight', C + 'lamp_glow.svg', (x + 0.5, 3.0, 0), 'Props', 20, scale=0.9)

# ---- Scenes -----------------------------------------------------------------------------------------
def station(a):
    lo, hi = 642, 670
    outdoor(a, lo, hi, ground=None)
    village_backdrop(a, lo, hi, -1.75, 0.36, seed=5)
    for g, snow in (('green', ''), ('snow', '_snow')):
        a.tiles('Track', f'{AV}track{snow}.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 4, group=g)
        a.tiles('Platform', f'{AV}platform{snow}.svg', lo - VIEW, hi + VIEW, -2.25, 'Background', 6, group=g)
    building(a, 'StationHouse', AV + 'station_house', (645.0, -1.95, 2), 'Background', 3, 0.8)
    a.add('Train', AV + 'train.svg', (662.0, -1.95, 1), 'Background', 5, 1.0)
    a.lit('TrainLights', AV + 'train_lights.svg', (662.0, -1.95, 1), 'Background', 5)
    both(a, 'Canopy', AV + 'canopy', (657.5, -2.35, 0), 'Props', -2, 1.0)
    building(a, 'TicketOffice', AV + 'ticket_office', (650.5, -2.4, 0), 'Default', 0, 0.9, snow=True)
    a.add('StationSign', AV + 'station_sign.svg', (653.6, -2.45, 0), 'Default', 1, 0.8)
    both(a, 'Bench', AV + 'bench', (656.4, -2.5, 0), 'Default', 1, 0.9)
    both(a, 'Bench', AV + 'bench', (664.6, -2.5, 0), 'Default', 1, 0.9)
    for x in (647.2, 659.8, 668.4):
        lamp(a, x, -2.45)

def kyudo(a):
    lo, hi = 1014, 1040
    outdoor(a, lo, hi)
    building(a, 'KyudoHall', AV + 'kyudo_hall', (1021.0, -2.45, 2), 'Default', 0, 1.0)
    a.add('Azuchi', AV + 'azuchi.svg', (1034.0, -2.35, 3), 'Default', 0, 0.95)
    for x, kind in ((1029.5, 'maple'), (1038.6, 'maple'), (1011.6, 'tree')):
        a.add('Maple', AV + kind + '.svg', (x, -2.4, 4), 'Background', 7, 0.9, group='green')
        a.add('Maple', C + 'tree_snow.svg', (x, -2.4, 4), 'Background', 7, 0.9, group='snow')
    a.add('Signpost', AV + 'sign_kyudo.svg', (1015.5, -2.5, 0), 'Props', 2, 0.8)
    lamp(a, 1027.6, -2.5, kind='stone', glow_y=-1.25, scale=0.9)
    lamp(a, 1012.6, -2.5, kind='stone', glow_y=-1.25, scale=0.9)

def gas_station(a):
    lo, hi = 1160, 1190
    outdoor(a, lo, hi, ground=None)
    village_backdrop(a, lo, hi, -1.8, 0.36, seed=7)
    for g, snow in (('green', ''), ('snow', '_snow')):
        a.tiles('Road', f'{AV}road{snow}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)
    building(a, 'Kiosk', AV + 'kiosk', (1168.2, -2.3, 2), 'Default', 0, 0.95)
    building(a, 'Canopy', AV + 'gas_canopy', (1177.0, -2.4, 1), 'Default', 3, 0.95)
    a.add('Pump', AV + 'gas_pump.svg', (1175.2, -2.5, 0), 'Default', 5, 1.0)
    a.add('Pump', AV + 'gas_pump_teal.svg', (1178.8, -2.5, 0), 'Default', 5, 1.0)
    a.add('AirPump', AV + 'air_pump.svg', (1172.4, -2.45, 0), 'Default', 2, 1.0)
    a.add('GasSign', AV + 'gas_sign.svg', (1186.2, -2.4, 2), 'Default', 0, 0.9)
    a.lit('GasSignLight', AV + 'gas_sign_lights.svg', (1186.2, -2.4, 2), 'Default', 1, 0.9)
    tree(a, 1163.0, scale=0.9)
    tree(a, 1189.0, scale=0.8)
    lamp(a, 1182.2, -2.45)

def graveyard(a):
    lo, hi = 1310, 1336
    outdoor(a, lo, hi)
    for g, snow in (('green', ''), ('snow', '_snow')):
        a.tiles('Wall', f'{AV}stone_wall{snow}.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 6, group=g)
    both(a, 'Willow', AV + 'willow', (1327.0, -2.4, 3), 'Background', 7, 0.95)
    both(a, 'Gate', AV + 'temple_gate', (1312.6, -2.45, 1), 'Default', 0, 0.9)
    stones = [(1316.0, 0), (1317.4, 1), (1319.75, 1), (1321.5, 0), (1323.0, 1), (1325.0, 0), (1329.8, 1), (1331.4, 0), (1333.2, 1), (1334.8, 0)]
    for x, k in stones:
        both(a, 'Gravestone', AV + f'gravestone_{k}', (x, -2.45, 0), 'Default', 1, 0.9 if x != 1319.75 else 1.1)
    for x in (1318.2, 1328.4):
        lamp(a, x, -2.45, kind='stone', glow_y=-1.35, scale=0.8)
    tree(a, 1337.5, kind='pine', scale=0.9)

def chi_house(a):
    lo, hi = 1456, 1478
    outdoor(a, lo, hi)
    building(a, 'ChiHouse', AV + 'chi_house', (1469.4, -2.45, 2), 'Default', 0, 1.0)
    a.add('Porch', AV + 'porch.svg', (1475.3, -2.5, 1), 'Default', 1, 0.9)
    a.add('HerbGarden', AV + 'herb_garden.svg', (1463.4, -2.55, 0), 'Props', 1, 1.0, group='green')
    a.add('Bicycle', AV + 'bicycle.svg', (1459.6, -2.55, 0), 'Props', 1, 0.9)
    both(a, 'Fence', AV + 'fence', (1458.0, -2.5, 1), 'Default', 2, 0.8)
    tree(a, 1481.0)
    tree(a, 1455.0, scale=0.9, kind='pine')
    lamp(a, 1472.6, -2.5)

def moca_house(a):
    lo, hi = 1598, 1620
    outdoor(a, lo, hi)
    building(a, 'MocaHouse', AV + 'moca_house', (1606.6, -2.45, 2), 'Default', 0, 1.0)
    a.add('Easel', AV + 'easel.svg', (1603.0, -2.55, 0), 'Props', 1, 0.9)
    a.add('FlowerBed', AV + 'flower_bed.svg', (1613.2, -2.6, 0), 'Props', 1, 1.0, group='green')
    a.add('FlowerBed', AV + 'flower_bed.svg', (1616.4, -2.6, 0), 'Props', 1, 0.9, group='green')
    tree(a, 1600.0, kind='cherry', scale=0.95)
    tree(a, 1619.2)
    both(a, 'Bench', AV + 'bench', (1611.2, -2.5, 0), 'Default', 1, 0.8)
    lamp(a, 1609.4, -2.5)

def village_cave(a):
    lo, hi = 1740, 1768
    outdoor(a, lo, hi)
    a.add('CaveHill', AV + 'cave_hill.svg', (1757.0, -2.45, 5), 'Background', 6, 1.1)
    a.tiles('CaveInside', AV + 'cave_inside.svg', 1760.2, hi + VIEW, -2.3, 'Background', 8)
    a.tiles('CaveFloor', S + 'rock_floor.svg', 1759.4, hi + VIEW, -2.15, 'Background', 9)
    a.add('CaveMouth', AV + 'cave_mouth_edge.svg', (1760.2, -2.45, 0), 'Background', 10, 1.0)
    for x in (1749.8, 1751.2, 1764.2):
        a.add('Glowcaps', AV + 'glowcaps.svg', (x, -2.55, 0), 'Props', 2, 0.9)
    a.add('Signpost', AV + 'sign_cave.svg', (1743.6, -2.5, 0), 'Props', 2, 0.8)
    for x, s in ((1746.2, 1), (1754.0, 0.8), (1766.4, 1.1)):
        both(a, 'Rock', AV + 'rock', (x, -2.55, 0), 'Props', 1, s)
    tree(a, 1741.0, kind='pine')

def cave_mouth_edge():
    """The rock lip where the cave's inside begins."""
    W, H = 260, 760
    b = [path('M0 760 V0 H180 Q120 120 150 260 Q100 380 140 520 Q110 640 160 760 Z', '#8c8294', 4),
         path('M40 0 Q20 200 60 380 Q30 560 70 760', 'none', 8, '#7a7183')]
    return svg(W, H, ''.join(b), (0.6, 0))

def train_in(a):
    carriage(a, 790, 812, 'village', 'village', '#e98f7d')

def train_out(a):
    carriage(a, 872, 894, 'countryside', 'countryside', '#7fa7c9')

def draw():
    save_set(V + 'cottage_red', cottage(RED, seed=1))
    save_set(V + 'cottage_orange', cottage(ORANGE, seed=2))
    save_set(V + 'cottage_pink', cottage(PINK, seed=3))
    save_set(V + 'cottage_teal', cottage(TEAL, seed=4))
    save_set(V + 'station_house', station_house())
    save_set(V + 'ticket_office', ticket_office())
    save_set(V + 'train', train_side())
    write(V + 'platform.svg', platform_tile())
    write(V + 'platform_snow.svg', platform_tile(snow=True))
    write(V + 'track.svg', track_tile())
    write(V + 'track_snow.svg', track_tile(True))
    write(V + 'canopy.svg', canopy(1500, '#e25b4e', 6))
    write(V + 'canopy_snow.svg', canopy(1500, '#e25b4e', 6, snow=True))
    write(V + 'station_sign.svg', station_sign('MUSHROOM VILLAGE'))
    write(V + 'bench.svg', bench())
    write(V + 'bench_snow.svg', bench(snow=True))
    save_set(V + 'kyudo_hall', kyudo_hall())
    write(V + 'azuchi.svg', azuchi())
    write(V + 'maple.svg', maple())
    write(V + 'tree.svg', tree_round())
    write(V + 'sign_kyudo.svg', signpost('KYUDO HALL'))
    write('places/common/stone.svg', lamp_post('stone'))
    write('places/common/stone_snow.svg', lamp_post('stone', snow=True))
    save_set(V + 'gas_canopy', gas_canopy())
    write(V + 'gas_pump.svg', gas_pump())
    write(V + 'gas_pump_teal.svg', gas_pump(TEAL))
    save_set(V + 'kiosk', kiosk_shop())
    save_set(V + 'gas_sign', gas_sign())
    write(V + 'air_pump.svg', air_pump())
    write(V + 'road.svg', road_tile())
    write(V + 'road_snow.svg', road_tile(True))
    for k in (0, 1):
        write(V + f'gravestone_{k}.svg', gravestone(k))
        write(V + f'gravestone_{k}_snow.svg', gravestone(k, True))
    write(V + 'willow.svg', willow())
    write(V + 'willow_snow.svg', willow(True))
    write(V + 'stone_wall.svg', stone_wall())
    write(V + 'stone_wall_snow.svg', stone_wall(True))
    write(V + 'temple_gate.svg', temple_gate())
    write(V + 'temple_gate_snow.svg', temple_gate(True))
    save_set(V + 'chi_house', gable_house('#e8f1f6', '#5f8fc0', 440, 340, 1, windows=2, door_colour='#e25b4e'))
    save_set(V + 'moca_house', cottage(PINK, '#fff4e6', 460, seed=8))
    write(V + 'porch.svg', porch())
    write(V + 'herb_garden.svg', herb_garden())
    write(V + 'bicycle.svg', bicycle())
    write(V + 'fence.svg', fence(300))
    write(V + 'fence_snow.svg', fence(300, snow=True))
    write(V + 'easel.svg', easel())
    write(V + 'flower_bed.svg', flower_bed())
    write('places/common/cherry.svg', tree_round(leaf='#f7c6d4', leaf2='#f2b1c5', blossom='#ffffff'))
    write('places/common/cherry_snow.svg', tree_round(bare=True, snow=True))
    write('places/common/pine.svg', pine())
    write('places/common/pine_snow.svg', pine(snow=True))
    write(V + 'cave_hill.svg', cave_hill())
    write(V + 'cave_inside.svg', cave_inside_tile())
    write(V + 'cave_mouth_edge.svg', cave_mouth_edge())
    write(V + 'glowcaps.svg', glowcaps())
    write(V + 'glowcap_light.svg', glowcap_light())
    write(V + 'sign_cave.svg', signpost('CAVE'))
    write(V + 'rock.svg', rock())
    write(V + 'rock_snow.svg', rock(snow=True))
    for kind in ('village', 'countryside'):
        write_pair(V + f'carriage_{kind}', carriage_wall(kind, '#e98f7d' if kind == 'village' else '#7fa7c9'), '_night')
    write(V + 'carriage_door.svg', carriage_door())
    write(V + 'carriage_ceiling.svg', carriage_ceiling())
    write(V + 'carriage_floor.svg', carriage_floor())
    write(V + 'strap.svg', strap())

def scenes():
    write_scenes([('MushroomVillage_TrainStation', station), ('MushroomVillage_Kyudo', kyudo),
                      ('MushroomVillage_GasStation', gas_station), ('MushroomVillage_Graveyard', graveyard),
                      ('MushroomVillage_ChiHouse', chi_house), ('MushroomVillage_MocaHouse', moca_house),
                      ('MushroomVillage_Cave', village_cave)])
    a = Art()
    train_in(a)
    train_out(a)
    write_art('MushroomVillage_Train', a)

if __name__ == '__main__':
    strips.draw()
    draw()
    scenes()
