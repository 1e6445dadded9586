#!/usr/bin/env python3
"""Hareshima, the sunny island: its harbour town with the market and palms, the pier, the
ferry's deck out and home, the guesthouse room with its veranda over the sea, and the surf
beach. Always summer here; lanterns and windows lit at night."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from buildings import gable_house, save_set
from views import Shape, view, night_view
from place_scenes import Art, write_art, write_scenes, VIEW
import rooms
import strips as sm

P = 'places/island/'
AP = 'art/places/island/'
S = 'art/places/strips/'
C = 'art/places/common/'
R = 'art/places/rooms/'

def seaside(a, lo, hi, ground='sand', sea_y=-2.0, islands=False):
    a.tiles('Sea', AP + ('sea_islands_1.svg' if islands else 'sea_1.svg'), lo - VIEW, hi + VIEW, sea_y, 'Background', 0)
    if ground:
        a.tiles('Ground', f'{S}{ground}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5)

def lit(a, name, base, pos, layer='Default', order=0, scale=None, flip=False):
    a.add(name, base + '.svg', pos, layer, order, scale, flip=flip)
    a.lit(name + 'Lights', base + '_lights.svg', pos, layer, order + 1, scale, flip=flip)

# ---- Pictures -----------------------------------------------------------------------------------------
def island_house(roof, w=360, h=320, sign=None, shop=None, seed=0):
    """A whitewashed island house with a flat roof terrace or a tiled roof."""
    W, H = w, h
    lt = Lights()
    b = [rect(10, 80, w - 20, h - 80, '#fbfaf5', 6)]
    if roof == 'dome':
        b.append(path(f'M{w / 2 - 80} 84 Q{w / 2} -20 {w / 2 + 80} 84 Z', '#5f8fc0'))
    else:
        b.append(path(f'M0 90 L{w * 0.15} 40 H{w * 0.85} L{w} 90 Z', roof))
    for i in range(2):
        x = 40 + i * (w - 150)
        b.append(window(x, 120, 60, 60, lt, frame='#5f8fc0', panes=True, rx=30, round_top=True))
    if shop:
        b.append(path(''.join(f'M{x} {h - 140} h30 v34 q-15 12 -30 0 z ' for x in range(20, w - 110, 30)), shop, 3))
    b.append(door(w - 100, h - 130, 64, 128, '#5f8fc0', round_top=True))
    lt.window(w - 92, h - 120, 48, 60, 20, round_top=True)
    if sign:
        b.append(signboard(sign, (w - 100) / 2 + 10, h - 190, 18))
    b.append(path(f'M20 {h - 2} q20 -40 40 0 M{w - 130} {h - 2} q14 -30 28 0', '#f7a1c4', 2.5))
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def market_stall(colour, sign, goods):
    W, H = 320, 300
    b = [rect(30, 170, 260, 120, '#e0b07a', 8), line(40, 170, 40, 50, WOOD_DARK, 10), line(280, 170, 280, 50, WOOD_DARK, 10)]
    for i, x in enumerate(range(20, 300, 28)):
        b.append(path(f'M{x} 40 h28 v40 q-14 12 -28 0 z', colour if i % 2 == 0 else PAPER, 3))
    b.append(signboard(sign, 160, 196, 16))
    if goods == 'ice':
        for x, c in ((80, '#f7a1c4'), (160, '#86c9e3'), (240, '#ffd36b')):
            b.append(path(f'M{x - 20} 150 L{x} 170 L{x + 20} 150 Z', '#f4e3c3', 2.5) + circle(x, 142, 18, c, 2.5))
    elif goods == 'shells':
        for x in range(70, 260, 40):
            b.append(path(f'M{x - 12} 166 Q{x} 140 {x + 12} 166 Z', '#f6b8c0', 2.5) + circle(x, 128, 5, '#ffffff', 2))
        b.append(path('M60 110 Q160 150 260 110', 'none', 3, '#f6b8c0'))
    return svg(W, H, ''.join(b), (0.5, 0))

def lantern_string(w=800):
    lt = Lights()
    b = [path(f'M0 10 Q{w / 2} 70 {w} 10', 'none', 3)]
    for i in range(1, 10):
        t = i / 10
        x = w * t
        y = 10 + 240 * t * (1 - t)
        c = [RED, '#f2a65a', '#ffd36b'][i % 3]
        b.append(line(x, y, x, y + 10, INK, 2) + ellipse(x, y + 26, 14, 18, c, 3))
        lt.raw(ellipse(x, y + 26, 12, 16, '#ffe7a0', 0))
        lt.glow(x, y + 26, 40, '#ffd9a0', 0.6)
    return svg(w, 120, ''.join(b), (0.5, 1)), lt.svg(w, 120, (0.5, 1))

def pier_deck():
    w, h = TILE, 330
    b = [rect(0, 0, w, h, SEA_DEEP, 0, 0), rect(0, 0, w, 250, '#d9b98f', 0, 0), line(0, 0, w, 0, INK, 3)]
    for y in range(20, 250, 26):
        b.append(line(0, y, w, y, '#c4a57c', 3))
    for x in range(0, w, 200):
        b.append(line(x, 250, x, h, '#8e6241', 20))
    b.append(line(0, 250, w, 250, INK, 3))
    for x in range(40, w, 160):
        b.append(f'<path d="M{x} 290 q16 -6 32 0" fill="none" stroke="#e6f6fb" stroke-width="4" stroke-linecap="round"/>')
    return svg(w, h, ''.join(b), (0, 1))

def pier_posts():
    w, h = TILE, 160
    b = []
    for x in range(20, w, 100):
        b.append(rect(x, 20, 22, 140, '#a9744f', 6) + ellipse(x + 11, 20, 11, 5, '#c98f62', 2.5))
    b.append(path(f'M0 60 ' + ' '.join(f'Q{x + 50} 90 {x + 100} 60' for x in range(-80, w, 100)), 'none', 4, '#d9b98f'))
    return svg(w, h, ''.join(b), (0, 0))

def fishing_boat(colour='#e98f7d'):
    return svg(320, 170, ''.join([path('M20 90 H300 Q280 150 220 156 H100 Q40 150 20 90 Z', colour),
                                   rect(30, 96, 260, 10, '#fff8ee', 0, 0), rect(120, 30, 90, 60, '#fff8ee', 6),
                                   rect(134, 44, 26, 22, GLASS, 4, 3), rect(170, 44, 26, 22, GLASS, 4, 3), line(240, 90, 250, 10, INK, 5),
                                   path('M250 14 L300 40 L250 60', '#ffd36b', 3)]), (0.5, 0.1))

def ferry_hut():
    W, H = 360, 320
    lt = Lights()
    b = [rect(20, 90, 320, 230, '#fbfaf5', 6), path('M0 100 L180 20 L360 100 Z', '#5f8fc0'), line(0, 100, 360, 100, INK, 4),
         window(50, 140, 110, 70, lt, panes=False), rect(44, 210, 122, 12, '#5f8fc0', 4, 3), signboard('FERRY', 105, 116, 16),
         door(230, 170, 80, 150, '#5f8fc0', round_top=False, window_=True, lights=lt), line(330, 90, 330, -60, INK, 4),
         path('M330 -56 L380 -40 L330 -24 Z', RED, 3)]
    return svg(W, H + 80, f'<g transform="translate(0 80)">{"".join(b)}</g>', (0.5, 0)), lt.svg(W, H + 80, (0.5, 0))

def lighthouse():
    lt = Lights()
    b = [path('M10 300 Q90 250 170 300 Z', '#a9b3c2'), path('M60 270 L70 60 H110 L120 270 Z', '#ffffff'),
         path('M64 200 H116 L118 230 H62 Z M67 120 H113 L114 150 H66 Z', RED, 0), rect(62, 30, 56, 34, '#ffd36b', 4, 3), path('M56 30 L90 6 L124 30 Z', RED, 3)]
    lt.glow(90, 47, 120, '#fff3c4', 0.7)
    lt.raw(rect(62, 30, 56, 34, '#fff3c4', 4, 0))
    return svg(180, 300, ''.join(b), (0.5, 0)), lt.svg(180, 300, (0.5, 0))

def rope_coil():
    b = [ellipse(60, 50, 54, 20, '#d9b98f', 4), ellipse(60, 46, 40, 14, 'none', 4, '#c4a57c'), ellipse(60, 42, 24, 8, 'none', 4, '#c4a57c'),
         rect(110, 20, 30, 50, '#5e636b', 8) + ellipse(125, 20, 15, 6, '#7a838d', 3)]
    return svg(150, 80, ''.join(b), (0.5, 0))

def ferry_deck_railing():
    w, h = TILE, 170
    b = [rect(0, 30, w, 14, '#ffffff', 6, 3), rect(0, 100, w, 10, '#ffffff', 4, 3)]
    for x in range(20, w, 40):
        b.append(line(x, 40, x, 170, '#e6eef2', 5))
    for x in range(100, w, 300):
        b.append(circle(x, 72, 26, RED, 4) + circle(x, 72, 13, '#ffffff', 3) + path(f'M{x - 26} 72 h8 M{x + 18} 72 h8', 'none', 6, '#ffffff'))
    return svg(w, h, ''.join(b), (0, 0))

def ferry_cabin():
    W, H = 900, 560
    lt = Lights()
    b = [rect(40, 160, 820, 400, '#ffffff', 16), rect(40, 130, 820, 40, '#5f8fc0', 10), rect(360, 20, 120, 120, RED, 14), rect(360, 40, 120, 16, '#ffffff', 0, 0)]
    for x in range(90, 820, 130):
        b.append(window(x, 220, 90, 80, lt, panes=False, rx=30))
    b.append(door(760, 340, 80, 220, '#d6dde4', round_top=False, window_=True, lights=lt))
    b.append(rect(40, 420, 680, 16, '#5f8fc0', 0, 0) + signboard('HARESHIMA FERRY', 380, 360, 20))
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def deck_bench():
    b = [rect(10, 40, 220, 16, '#c98f62', 6), rect(10, 10, 220, 14, '#c98f62', 6), line(30, 56, 30, 90, '#9aa3ad', 6), line(210, 56, 210, 90, '#9aa3ad', 6)]
    return svg(240, 90, ''.join(b), (0.5, 0))

def mainland():
    b = [path('M0 120 Q200 40 400 80 Q600 20 800 90 L800 120 Z', '#8fb7a0'), path('M0 120 Q200 70 400 96 Q600 60 800 104 L800 120 Z', '#7aa88c')]
    for x in (150, 420, 640):
        b.append(rect(x, 70, 16, 20, '#fbfaf5', 2, 2))
    return svg(800, 120, ''.join(b), (0.5, 0))

def island_ahead():
    b = [path('M40 140 Q200 -20 420 60 Q560 10 700 140 Z', '#9fc7a0'), path('M300 40 Q310 -10 330 -20', 'none', 6, '#a9744f'),
         path('M330 -20 q-30 0 -40 14 M330 -20 q30 -4 40 10', 'none', 6, '#6fbf5d'), rect(480, 80, 30, 30, '#fbfaf5', 3, 2)]
    return svg(740, 160, f'<g transform="translate(0 20)">{"".join(b)}</g>', (0.5, 0.12))

def futon():
    b = [rect(10, 40, 300, 40, '#fff8ee', 14), path('M90 40 Q200 10 306 42 V74 H90 Z', '#f2a6a0', 4), path('M110 50 q20 10 40 0 q20 10 40 0 q20 10 40 0', 'none', 3, '#e98f7d'),
         ellipse(50, 40, 36, 16, '#ffffff', 4)]
    return svg(320, 84, ''.join(b), (0.5, 0))

def low_table(tray=False):
    b = [rect(10, 30, 220, 24, '#8e6241', 8), line(30, 54, 30, 80, '#6b4a32', 8), line(210, 54, 210, 80, '#6b4a32', 8)]
    if tray:
        b.append(rect(50, 16, 140, 16, '#a8324a', 4, 3) + ellipse(80, 10, 18, 8, '#fff8ee', 2.5) + ellipse(120, 10, 16, 8, '#f4e3c3', 2.5) + path('M150 14 q10 -20 20 0', '#e25b4e', 2.5))
    return svg(240, 80, ''.join(b), (0.5, 0))

def cushion(colour='#7fa7c9'):
    b = [rect(6, 20, 88, 24, colour, 10), rect(12, 14, 76, 12, colour, 6, 3)]
    return svg(100, 44, ''.join(b), (0.5, 0))

def veranda_opening():
    """The sliding doors thrown open on the veranda and the sea."""
    W, H = 560, 620
    shape = Shape('rect', 40, 60, 480, 470)
    frame = (rect(40, 60, 480, 470, 'none', 0, 16, '#8e6241') + rect(40, 60, 480, 470, 'none', 0, 4) + rect(0, 520, 560, 30, '#c98f62', 4) +
             ''.join(line(x, 540, x, 620, '#8e6241', 4) for x in range(20, 560, 40)) +
             rect(20, 40, 40, 500, '#f4ead6', 0, 3) + rect(500, 40, 40, 500, '#f4ead6', 0, 3))
    wind_chime = line(280, 60, 280, 120, INK, 2) + path('M268 120 Q280 100 292 120 Z', '#86c9e3', 2.5) + rect(276, 122, 8, 30, PAPER, 2, 2)
    return (svg(W, H, view('sea', shape, 21) + frame + wind_chime, (0.5, 0)), svg(W, H, night_view('sea', shape, 21) + frame + wind_chime, (0.5, 0)))

def tokonoma():
    b = [rect(10, 0, 260, 520, '#efe4cc', 0, 4), rect(40, 40, 80, 300, '#fff8ee', 4, 3), path('M60 80 q20 40 0 80 q-10 30 20 60', 'none', 4),
         rect(30, 34, 100, 10, '#8e6241', 3, 2), rect(150, 400, 100, 20, '#8e6241', 4, 3), path('M170 400 Q200 320 230 400 Z', '#7cc36b', 3),
         rect(0, 500, 280, 20, '#8e6241', 4, 3)]
    return svg(280, 520, ''.join(b), (0.5, 0))

def andon():
    lt = Lights()
    b = [rect(20, 30, 60, 90, '#fff8ee', 6), path('M20 60 H80 M20 90 H80 M50 30 V120', 'none', 3, '#8e6241'), rect(14, 120, 72, 12, '#8e6241', 4, 3), line(30, 132, 30, 150, '#8e6241', 5), line(70, 132, 70, 150, '#8e6241', 5)]
    lt.raw(rect(22, 32, 56, 86, '#ffe7a0', 5, 0))
    lt.glow(50, 75, 120, '#ffd9a0', 0.6)
    return svg(100, 150, ''.join(b), (0.5, 0)), lt.svg(100, 150, (0.5, 0))

def suitcase():
    b = [rect(10, 30, 140, 90, '#e25b4e', 14), rect(60, 14, 40, 20, 'none', 8, 5), line(10, 70, 150, 70, '#c2463b', 4), circle(40, 120, 8, INK, 0), circle(120, 120, 8, INK, 0)]
    return svg(160, 128, ''.join(b), (0.5, 0))

def wave(frame=0):
    """The surf: rolling waves onto the beach, in two frames."""
    w, h = TILE, 260
    b = [rect(0, 0, w, 150, SEA, 0, 0), rect(0, 80, w, 70, SEA_DEEP, 0, 0, extra=' opacity="0.5"')]
    off = frame * 40
    b.append(band(w, 130, [(12, 4, 0.5 + frame * 0.8), (6, 9, 1.3)], 200, '#bfe9f4'))
    b.append(band(w, 160, [(10, 4, 1.5 + frame * 0.8), (5, 10, 0.4)], 200, '#ffffff'))
    b.append(band(w, 196, [(6, 5, 0.9 + frame), (3, 11, 0.2)], 230, '#f7edd0'))
    for x in range(60, w, 200):
        b.append(f'<path d="M{x + off} 60 q30 -14 60 0" fill="none" stroke="#e6f6fb" stroke-width="5" stroke-linecap="round"/>')
    b.append(rect(0, 226, w, 34, SAND, 0, 0))
    return svg(w, h, ''.join(b), (0, 0))

def big_wave():
    b = [path('M0 300 Q120 300 200 200 Q280 60 420 40 Q520 30 560 90 Q500 70 460 110 Q420 170 480 300 Z', '#86cde3'),
         path('M200 200 Q280 60 420 40 Q520 30 560 90 Q500 70 460 110', 'none', 10, '#ffffff'),
         path('M470 300 Q420 170 460 110', 'none', 6, '#bfe9f4')]
    return svg(580, 300, ''.join(b), (0.5, 0))

def surf_rack():
    b = [rect(10, 150, 240, 14, WOOD, 4, 3), line(30, 164, 30, 200, WOOD_DARK, 6), line(230, 164, 230, 200, WOOD_DARK, 6)]
    for i, c in enumerate([RED, '#ffd36b', TEAL, PINK]):
        x = 40 + i * 55
        b.append(ellipse(x, 80, 22, 80, c, 4) + line(x, 10, x, 150, '#ffffff', 4))
    return svg(260, 200, ''.join(b), (0.5, 0))

def volleyball_net():
    b = [line(20, 220, 20, 20, '#9aa3ad', 8), line(380, 220, 380, 20, '#9aa3ad', 8), rect(20, 30, 360, 70, 'none', 0, 3)]
    for x in range(20, 380, 20):
        b.append(line(x, 30, x, 100, INK, 1.5))
    for y in range(30, 100, 17):
        b.append(line(20, y, 380, y, INK, 1.5))
    b.append(rect(20, 26, 360, 8, '#ffffff', 3, 2.5) + circle(300, 190, 20, '#ffd36b', 3) + path('M282 186 Q300 200 318 186', 'none', 3, RED))
    return svg(400, 220, ''.join(b), (0.5, 0))

def lifeguard_tower():
    b = [line(40, 400, 70, 180, '#d9b98f', 10), line(220, 400, 190, 180, '#d9b98f', 10), line(60, 300, 200, 300, '#d9b98f', 8),
         rect(40, 120, 180, 70, '#ffffff', 6), path('M30 126 L130 60 L230 126 Z', RED), rect(60, 140, 140, 40, GLASS, 4, 3),
         rect(100, 200, 60, 20, RED, 4, 3), line(230, 120, 230, 20, INK, 4), path('M230 24 L270 38 L230 52 Z', '#ffd36b', 3)]
    return svg(280, 400, ''.join(b), (0.5, 0))

def beach_hut():
    W, H = 320, 300
    lt = Lights()
    b = [rect(30, 100, 260, 200, '#86c9e3', 4)]
    for x in range(40, 290, 30):
        b.append(line(x, 104, x, 296, '#6fb8d4', 3))
    b += [path('M10 110 L160 30 L310 110 Z', '#fbfaf5'), door(130, 170, 70, 128, '#fbfaf5', round_top=False), window(220, 150, 50, 50, lt, panes=False)]
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

# ---- Scenes -----------------------------------------------------------------------------------------
def palm(a, x, y=-2.4, scale=1.0, lean='', order=-1, layer='Default'):
    a.add('Palm', AP + f'palm{lean}.svg', (x, y, 2), layer, order, scale)

def hub(a):
    lo, hi = 5646, 5682
    seaside(a, lo, hi, ground='cobbles', sea_y=-0.9, islands=True)
    x = lo - VIEW
    houses = ['house_red', 'house_dome', 'house_teal', 'house_sand']
    i = 0
    while x < hi + VIEW:
        lit(a, 'FarHouse', AP + houses[i % 4], (x, -1.75, 3), 'Background', 2, 0.45)
        x += 4.3 + (i % 3) * 0.7
        i += 1
    lit(a, 'Cafe', AP + 'house_cafe', (5650.8, -2.35, 2), 'Default', 0, 0.9)
    a.add('ShavedIce', AP + 'stall_ice.svg', (5656.5, -2.5, 0), 'Default', 1, 0.9)
    a.add('FishStall', AP + 'stall_fish.svg', (5660.4, -2.5, 0), 'Default', 1, 0.9)
    palm(a, 5666.8, scale=1.1)
    palm(a, 5663.8, scale=0.8, lean='_left', order=-2)
    a.add('ShellStall', AP + 'stall_shells.svg', (5671.5, -2.5, 0), 'Default', 1, 0.9)
    lit(a, 'Inn', AP + 'house_inn', (5677.4, -2.35, 2), 'Default', 0, 0.9)
    palm(a, 5681.6, scale=1.0)
    for x in (5654.0, 5669.2, 5675.0):
        d, l = AP + 'lanterns.svg', AP + 'lanterns_lights.svg'
        a.add('Lanterns', d, (x, 2.0, 1), 'Props', 4, 0.7)
        a.lit('LanternsLights', l, (x, 2.0, 1), 'Props', 5, 0.7)
    for x in (5648.2, 5662.8, 5679.6):
        a.add('Lamp', C + 'lamp.svg', (x, -2.5, 1), 'Props', 1)
        a.lit('LampLight', C + 'lamp_glow.svg', (x, -0.05, 1), 'Props', 20, scale=0.8)

def pier(a):
    lo, hi = 5802, 5832
    a.tiles('Sea', AP + 'sea_1.svg', lo - VIEW, hi + VIEW, -2.1, 'Background', 0,)
    lit(a, 'Lighthouse', AP + 'lighthouse', (5826.0, -1.2, 4), 'Background', 1, 0.8)
    for name, x, y, sc in (('fishing_boat', 5814.0, -1.85, 0.8), ('fishing_boat_blue', 5820.6, -1.75, 0.7)):
        a.add('Boat', AP + name + '.svg', (x, y, 3), 'Background', 2, sc,
              extra=[{'type': 'SimpleAnim', 'sprites': [AP + name + '.svg', AP + name + '_low.svg'], 'fps': 1}])
    a.tiles('Posts', AP + 'pier_posts.svg', lo - VIEW, hi + VIEW, -2.35, 'Background', 4)
    a.tiles('Deck', AP + 'pier_deck.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5)
    lit(a, 'FerryHut', AP + 'ferry_hut', (5806.6, -2.4, 1), 'Default', 0, 0.9)
    a.add('RopeCoil', AP + 'rope_coil.svg', (5821.6, -2.55, 0), 'Default', 1)
    a.add('RopeCoil', AP + 'rope_coil.svg', (5828.4, -2.55, 0), 'Default', 1, 0.8)
    a.add('Bench', AP + 'deck_bench.svg', (5817.0, -2.5, 0), 'Default', 1, 0.9)
    for x in (5810.8, 5824.2, 5831.0):
        a.add('Lamp', C + 'lamp.svg', (x, -2.5, 1), 'Props', 1)
        a.lit('LampLight', C + 'lamp_glow.svg', (x, -0.05, 1), 'Props', 20, scale=0.8)

def boat(a):
    for lo, hi, ahead in ((5952, 5976, 'island'), (6036, 6060, 'mainland')):
        a.tiles('Sea', AP + 'sea_1.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 0)
        if ahead == 'island':
            a.add('IslandAhead', AP + 'island_ahead.svg', (lo + 13.0, -0.2, 4), 'Background', 1, 0.8)
        else:
            a.add('Mainland', AP + 'mainland.svg', (lo + 8.0, -0.25, 4), 'Background', 1, 1.0)
        a.tiles('Railing', AP + 'ferry_railing.svg', lo - VIEW, hi + VIEW, -2.45, 'Background', 4)
        a.tiles('Deck', R + 'floor_deck.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 5)
        cabin_x = lo + 2.0 if ahead == 'island' else hi - 2.0
        lit(a, 'Cabin', AP + 'ferry_cabin', (cabin_x, -2.4, 1), 'Background', 6, 1.0, flip=ahead != 'island')
        for x in (lo + 9.0, lo + 15.0):
            a.add('DeckBench', AP + 'deck_bench.svg', (x if ahead == 'island' else lo + hi - x, -2.5, 0), 'Default', 1, 0.9)
        for x in range(int(lo - VIEW), int(hi + VIEW), 5):
            a.lit('DeckLight', C + 'lamp_glow.svg', (x + 2, -0.6, 0), 'Props', 20, scale=0.7)

def lodging(a):
    lo, hi = 6180, 6206
    rooms.room(a, lo, hi, 'tatami', 'tatami', 'tatami', R)
    a.add('Futon', AP + 'futon.svg', (6185.0, -2.6, 0), 'Default', 0)
    a.add('BreakfastTable', AP + 'low_table_tray.svg', (6189.2, -2.55, 0), 'Default', 0, 0.9)
    a.add('Cushion', AP + 'cushion.svg', (6188.0, -2.6, 0), 'Default', 1, 0.8)
    a.add('Veranda', AP + 'veranda.svg', (6193.4, -2.5, 0), 'Background', 6)
    a.lit('VerandaNight', AP + 'veranda_night.svg', (6193.4, -2.5, 0), 'Background', 7)
    a.add('CardTable', AP + 'low_table.svg', (6197.2, -2.55, 0), 'Default', 0, 0.9)
    for x, c in ((6196.0, ''), (6198.4, '_pink')):
        a.add('Cushion', AP + f'cushion{c}.svg', (x, -2.6, 0), 'Default', 1, 0.8)
    a.add('Suitcase', AP + 'suitcase.svg', (6201.4, -2.5, 0), 'Default', 0)
    a.add('Tokonoma', AP + 'tokonoma.svg', (6204.0, -2.4, 0), 'Background', 6)
    lit(a, 'Andon', AP + 'andon', (6182.6, -2.5, 0), 'Default', 0)
    lit(a, 'Andon', AP + 'andon', (6199.8, -2.5, 0), 'Default', 0)

def surf(a):
    lo, hi = 6326, 6356
    a.tiles('Sea', AP + 'sea_1.svg', lo - VIEW, hi + VIEW, -0.7, 'Background', 0)
    a.add('BigWave', AP + 'big_wave.svg', (6333.0, -1.05, 3), 'Background', 1, 0.9)
    x = lo - VIEW
    while x < hi + VIEW:
        a.add('Surf', AP + 'wave_1.svg', (x, -2.6, 0), 'Background', 2,
              extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'wave_1.svg', AP + 'wave_2.svg'], 'fps': 1}])
        x += 7.98
    a.tiles('Sand', S + 'sand.svg', lo - VIEW, hi + VIEW, -2.5, 'Background', 5)
    a.add('SurfRack', AP + 'surf_rack.svg', (6330.2, -2.65, 0), 'Default', 0)
    a.add('Net', AP + 'volleyball_net.svg', (6335.8, -2.65, 0), 'Default', 0)
    a.add('Umbrella', AP + 'umbrella.svg', (6338.4, -2.65, 0), 'Default', 1)
    a.add('Tower', AP + 'lifeguard_tower.svg', (6344.6, -2.65, 0), 'Default', 0, 0.9)
    lit(a, 'BeachHut', AP + 'beach_hut', (6352.6, -2.6, 1), 'Default', 0, 0.9)
    palm(a, 6349.2, -2.6, 1.0)
    palm(a, 6327.0, -2.6, 0.9, '_left')
    palm(a, 6356.8, -2.6, 1.1)

def draw():
    sm.sea(P + 'sea_1.svg', 260)
    sm.sea(P + 'sea_islands_1.svg', 260, islands=True)
    write(P + 'palm.svg', palm_pic(1))
    write(P + 'palm_left.svg', palm_pic(-1))
    for name, roof, sign, shop in [('house_red', '#e98f7d', None, None), ('house_dome', 'dome', None, None), ('house_teal', TEAL, None, None),
                                   ('house_sand', '#e3c68a', None, None), ('house_cafe', '#e98f7d', 'CAFE', RED), ('house_inn', TEAL, 'INN', None)]:
        write_pair(P + name + '', island_house(roof, sign=sign, shop=shop))
    write(P + 'stall_ice.svg', market_stall('#86c9e3', 'SHAVED ICE', 'ice'))
    write(P + 'stall_fish.svg', market_stall('#5f8fc0', 'FISH', 'fish'))
    write(P + 'stall_shells.svg', market_stall('#f7a1c4', 'SHELLS', 'shells'))
    write_pair(P + 'lanterns', lantern_string())
    write(P + 'pier_deck.svg', pier_deck())
    write(P + 'pier_posts.svg', pier_posts())
    from art_kit import shifted
    for name, colour in (('fishing_boat', '#e98f7d'), ('fishing_boat_blue', '#86c9e3')):
        write(P + name + '.svg', fishing_boat(colour))
        write(P + name + '_low.svg', shifted(fishing_boat(colour), 6))
    write_pair(P + 'ferry_hut', ferry_hut())
    write_pair(P + 'lighthouse', lighthouse())
    write(P + 'rope_coil.svg', rope_coil())
    write(P + 'ferry_railing.svg', ferry_deck_railing())
    write_pair(P + 'ferry_cabin', ferry_cabin())
    write(P + 'deck_bench.svg', deck_bench())
    write(P + 'mainland.svg', mainland())
    write(P + 'island_ahead.svg', island_ahead())
    write(P + 'futon.svg', futon())
    write(P + 'low_table.svg', low_table())
    write(P + 'low_table_tray.svg', low_table(True))
    write(P + 'cushion.svg', cushion())
    write(P + 'cushion_pink.svg', cushion('#f7a1c4'))
    write_pair(P + 'veranda', veranda_opening(), '_night')
    write(P + 'tokonoma.svg', tokonoma())
    write_pair(P + 'andon', andon())
    write(P + 'suitcase.svg', suitcase())
    write(P + 'wave_1.svg', wave(0))
    write(P + 'wave_2.svg', wave(1))
    write(P + 'big_wave.svg', big_wave())
    write(P + 'surf_rack.svg', surf_rack())
    write(P + 'volleyball_net.svg', volleyball_net())
    write(P + 'umbrella.svg', umbrella())
    write(P + 'lifeguard_tower.svg', lifeguard_tower())
    write_pair(P + 'beach_hut', beach_hut())

def palm_pic(lean):
    from art_kit import palm as kit_palm
    return kit_palm(1.0, lean)

def scenes():
    write_scenes([('Hareshima_TownHub', hub), ('Hareshima_Pier', pier), ('Hareshima_Boat', boat),
                      ('Hareshima_Accomodations', lodging), ('HSSurfing', surf)])

if __name__ == '__main__':
    draw()
    scenes()
