#!/usr/bin/env python3
"""Yukiyama, the snow mountain: its village of heavy-roofed houses, the lodge, the fishing hole,
the ski slope, the mountain from its foot to its summit, the onsen with its steaming water, the
little station with the snowplough, and the bus up and down. Snow in its long snow season;
green meadows under white peaks the rest of the year."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from buildings import gable_house, train_side, platform_tile, track_tile, canopy, station_sign, save_set
from views import Shape, view, night_view
from place_scenes import Art, write_art, write_scenes, MOUNTAIN_WINTER, VIEW
import rooms
import strips as sm
import places_village as pv

P = 'places/mountain/'
AP = 'art/places/mountain/'
S = 'art/places/strips/'
C = 'art/places/common/'
R = 'art/places/rooms/'

def country(a, lo, hi, ground=True, peaks='mountains', far_pines=True):
    """The mountain around a strip: the range, pines on the slopes, snow or meadow underfoot."""
    a.season = MOUNTAIN_WINTER
    for g, sn in (('green', '_summer'), ('snow', '')):
        a.tiles('Range', f'{AP}{peaks}{sn}.svg', lo - VIEW, hi + VIEW, -1.2, 'Background', 0, group=g)
        if far_pines:
            a.tiles('Pines', f'{AP}far_pines{sn}.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 1, group=g)
        if ground:
            a.tiles('Ground', f'{S}snow.svg' if g == 'snow' else f'{S}grass.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)

def pine(a, x, y=-2.4, scale=1.0, order=-1, layer='Default'):
    a.add('Pine', C + 'pine.svg', (x, y, 3), layer, order, scale, group='green')
    a.add('Pine', C + 'pine_snow.svg', (x, y, 3), layer, order, scale, group='snow')

def house(a, name, base, x, y=-2.4, scale=1.0, order=0, layer='Default'):
    a.add(name, base + '.svg', (x, y, 2), layer, order, scale)
    a.lit(name + 'Lights', base + '_lights.svg', (x, y, 2), layer, order + 1, scale)
    a.add(name + 'Snow', base + '_snow.svg', (x, y, 2), layer, order + 2, scale, group='snow')

def lamp(a, x, y=-2.5, kind='lamp'):
    a.add('Lamp', C + kind + '.svg', (x, y, 1), 'Props', 1, group='green')
    a.add('Lamp', C + kind + '_snow.svg', (x, y, 1), 'Props', 1, group='snow')
    a.lit('LampLight', C + 'lamp_glow.svg', (x, y + (2.45 if kind == 'lamp' else 1.2), 1), 'Props', 20, scale=0.8)

# ---- Pictures -----------------------------------------------------------------------------------------
def far_pines(snow=True):
    w, h = TILE, 220
    r = random.Random(21)
    b = [band(w, 150, [(8, 2, 0.3)], h, '#eef3f8' if snow else '#a6cfae')]
    for i in range(18):
        x = i * w / 18 + 20
        hh = r.uniform(70, 120)
        for dx in (-w, 0, w):
            xx = x + dx
            b.append(path(f'M{f(xx - 24)} 170 L{f(xx)} {f(170 - hh)} L{f(xx + 24)} 170 Z', '#6f9a8a' if snow else '#5f9a70', 0))
            if snow:
                b.append(path(f'M{f(xx - 10)} {f(170 - hh * 0.6)} L{f(xx)} {f(170 - hh)} L{f(xx + 10)} {f(170 - hh * 0.6)} Z', '#ffffff', 0))
    b.append(band(w, 168, [(4, 3, 0.3)], h, '#eef3f8' if snow else '#a6cfae'))
    return svg(w, h, ''.join(b), (0, 0))

def big_slope(snow=True):
    """The ski slope rising behind the foot of the run, with its pistes and pines."""
    W, H = 1600, 560
    top, side = (SNOW, '#dfe8f1') if snow else ('#a8d98f', '#93c97d')
    b = [path('M0 560 L0 470 Q600 420 1000 200 Q1300 40 1600 20 V560 Z', top), path('M0 470 Q600 420 1000 200 Q1300 40 1600 20', 'none', 4)]
    b.append(path('M300 520 Q700 420 1040 230 Q1300 90 1600 60', 'none', 16, side))
    r = random.Random(4)
    for i in range(16):
        x = r.uniform(100, 1550)
        y = 560 - (x / 1600) * 420 - r.uniform(40, 110)
        b.append(path(f'M{f(x - 14)} {f(y)} L{f(x)} {f(y - 40)} L{f(x + 14)} {f(y)} Z', '#6f9a8a' if snow else '#5fa36a', 2))
    if snow:
        for x, y in [(500, 420), (820, 300), (1150, 150), (1350, 90)]:
            b.append(circle(x, y, 6, RED, 2) + line(x - 10, y + 8, x + 12, y + 4, INK, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def pylon(snow=True):
    b = [path('M40 600 L56 40 H68 L84 600 Z', '#9aa3ad'), rect(10, 30, 104, 14, '#7a838d', 4, 3), circle(20, 30, 10, '#5e636b', 3), circle(104, 30, 10, '#5e636b', 3)]
    if snow:
        b.append(rect(10, 24, 104, 8, SNOW, 3, 0))
    return svg(124, 600, ''.join(b), (0.5, 0))

def lift_cable(chairs=True, w=TILE):
    b = [path(f'M0 20 Q{w / 2} 40 {w} 20', 'none', 4)]
    if chairs:
        for x in (160, 480):
            y = 20 + 20 * (1 - ((x - w / 2) / (w / 2)) ** 2)
            b.append(line(x, y, x, y + 80, '#5e636b', 4) + path(f'M{x - 40} {y + 80} H{x + 40} V{y + 110} H{x - 40} Z', '#e25b4e', 3) +
                     path(f'M{x - 40} {y + 80} V{y + 50} H{x - 30}', 'none', 4, '#5e636b'))
    return svg(w, 200, ''.join(b), (0, 1))

def floodlight():
    lt = Lights()
    b = [rect(40, 80, 14, 520, '#8e8a92', 3), rect(10, 20, 74, 60, '#5e636b', 8), rect(20, 30, 54, 40, '#e6f2fa', 4, 3)]
    lt.raw(rect(20, 30, 54, 40, '#fff8d8', 4, 0))
    lt.glow(47, 60, 140, '#fff8d8', 0.55)
    return svg(94, 600, ''.join(b), (0.5, 0)), lt.svg(94, 600, (0.5, 0))

def slalom_flag(colour):
    b = [line(10, 110, 10, 10, INK, 4), path('M10 12 L50 24 L10 40 Z', colour, 3)]
    return svg(60, 110, ''.join(b), (0.2, 0))

def lift_station(snow=True):
    pics = gable_house('#c98f62', '#5e636b', 420, 320, 1, windows=2, sign='SKI LIFT', heavy_snow=True, timber=True)
    return pics

def ice_ground(summer=False):
    """The fishing hole's frozen pond (a pond among stones in summer) in front of the shore."""
    w, h = TILE, 330
    r = random.Random(31)
    if summer:
        b = [rect(0, 0, w, h, SOIL, 0, 0), band(w, 26, [(5, 2, 0.3)], 80, GRASS), rect(0, 90, w, 160, '#8fcbe0', 0, 0),
             band(w, 90, [(6, 2, 0.5)], 110, '#9fd6ea'), rect(0, 250, w, 80, GRASS, 0, 0)]
        for _ in range(10):
            x = r.uniform(0, w)
            b.append(ellipse(x, r.uniform(100, 240), r.uniform(20, 34), 8, '#e6f6fb', 0, extra=' opacity="0.8"'))
        for x in range(30, w, 130):
            b.append(ellipse(x, 252, 30, 14, STONE, 3))
    else:
        b = [rect(0, 0, w, h, '#eef3f8', 0, 0), band(w, 24, [(5, 2, 0.3)], 80, SNOW), rect(0, 90, w, 180, ICE, 0, 0),
             edge(w, 90, [(4, 2, 0.3)], '#b9d3e2', 3)]
        for _ in range(12):
            x = r.uniform(0, w)
            b.append(line(x, r.uniform(110, 250), x + r.uniform(20, 60), r.uniform(110, 250), '#ffffff', 3))
        b.append(rect(0, 270, w, 60, SNOW, 0, 0))
    return svg(w, h, ''.join(b), (0, 1))

def ice_hole():
    b = [ellipse(90, 30, 84, 26, '#ffffff', 4), ellipse(90, 32, 56, 16, '#3f6f8a', 3), ellipse(80, 28, 20, 5, '#6f9ab4', 0)]
    return svg(180, 60, ''.join(b), (0.5, 0.5))

def fishing_hut():
    pics = gable_house('#d49a6a', '#e25b4e', 300, 260, 1, windows=1, heavy_snow=True, timber=True)
    return pics

def stream_rocks():
    b = [ellipse(60, 60, 56, 26, STONE, 4), ellipse(170, 70, 44, 20, STONE_DARK, 4), ellipse(120, 40, 30, 16, STONE_LIGHT, 3)]
    return svg(230, 100, ''.join(b), (0.5, 0))

def rental_shop():
    return gable_house('#e8d6c9', '#7fa7c9', 460, 360, 1, windows=2, sign='RENTAL', shopfront='#7fa7c9', heavy_snow=True, timber=True)

def ski_rack(snow=True):
    b = [rect(10, 100, 220, 14, WOOD, 4, 3), line(20, 114, 20, 160, WOOD_DARK, 6), line(220, 114, 220, 160, WOOD_DARK, 6)]
    for i, c in enumerate([RED, BLUE, '#ffd36b', TEAL, PINK]):
        x = 30 + i * 40
        b.append(rect(x, 0, 12, 150, c, 6, 3) + rect(x + 16, 8, 12, 142, c, 6, 3))
    if snow:
        b.append(rect(8, 94, 224, 8, SNOW, 3, 0))
    return svg(240, 160, ''.join(b), (0.5, 0))

def van():
    lt = Lights()
    b = [path('M20 160 V60 Q20 30 50 30 H300 Q340 30 360 80 L380 120 V160 Z', '#7fc8c0'), rect(20, 110, 360, 20, '#fff8ee', 0, 0),
         window(60, 50, 80, 50, lt, panes=False), window(160, 50, 80, 50, lt, panes=False), path('M262 50 H310 Q330 50 344 84 H262 Z', GLASS, 3),
         circle(90, 164, 28, '#5e636b', 4) + circle(90, 164, 10, '#9aa3ad', 0), circle(310, 164, 28, '#5e636b', 4) + circle(310, 164, 10, '#9aa3ad', 0),
         rect(50, 10, 240, 24, '#c98f62', 6, 3)]
    return svg(400, 200, ''.join(b), (0.5, 0.05)), lt.svg(400, 200, (0.5, 0.05))

def queue_rope():
    b = []
    for x in (20, 160, 300):
        b.append(line(x, 20, x, 110, '#9aa3ad', 6) + ellipse(x, 110, 16, 5, '#9aa3ad', 3) + circle(x, 18, 6, '#d9b45a', 2))
    b.append(path('M20 30 Q90 60 160 30 Q230 60 300 30', 'none', 6, RED))
    return svg(320, 116, ''.join(b), (0.5, 0))

def trail_sign(text):
    return signpost(text, '#f4e3c3')

def mountain_hut():
    return gable_house('#c98f62', '#6f7a86', 380, 300, 1, windows=2, heavy_snow=True, timber=True)

def meadow_flowers():
    return flowers(('#ffffff', '#ffd36b', LILAC, '#f7a1c4'), 320, 9)

def summit_rocks(snow=True):
    W, H = 900, 380
    b = [path('M0 380 L120 180 L240 220 L380 40 L520 160 L640 120 L780 240 L900 380 Z', '#a9b3c2'),
         path('M380 40 L440 110 L400 100 L360 130 L320 100 Z', '#ffffff', 3) if snow else '',
         path('M120 180 L170 220 L140 214 L110 232 Z', '#ffffff', 2.5) if snow else ''] 
    b.append(line(380, 40, 380, -40, WOOD_DARK, 8) + path('M380 -40 L440 -24 L380 -8 Z', RED, 3))
    if snow:
        b.append(band(W, 300, [(10, 2, 0.3)], H, SNOW))
    else:
        b.append(band(W, 310, [(10, 2, 0.3)], H, '#a6cfae'))
    return svg(W, H + 40, f'<g transform="translate(0 40)">{"".join(b)}</g>', (0.5, 0))

def clouds_below():
    w, h = TILE, 260
    b = [band(w, 120, [(16, 2, 0.4), (10, 5, 1.2)], h, '#ffffff'), band(w, 180, [(12, 3, 1.0)], h, '#eaf3fa')]
    return svg(w, h, ''.join(b), (0, 0))

def view_frame():
    b = [rect(10, 10, 220, 160, 'none', 10, 16, '#c98f62'), rect(10, 10, 220, 160, 'none', 10, 4), line(60, 170, 60, 280, WOOD_DARK, 8),
         line(180, 170, 180, 280, WOOD_DARK, 8), signboard('YUKIYAMA', 120, -26, 18)]
    return svg(240, 290, f'<g transform="translate(0 30)">{"".join(b)}</g>', (0.5, 0))

def onsen_pool(frame=0):
    """The hot spring: rocks around steaming milky-green water."""
    W, H = 1500, 300
    r = random.Random(7)
    b = [ellipse(750, 150, 730, 120, '#8c8294', 4), ellipse(750, 140, 680, 90, '#9fd9cf', 0), ellipse(750, 130, 620, 60, '#b9e6dc', 0)]
    for i in range(34):
        a_ = i / 34 * 2 * math.pi
        x, y = 750 + 700 * math.cos(a_), 150 + 112 * math.sin(a_)
        if y > 120:
            b.append(ellipse(x, y, r.uniform(40, 60), r.uniform(22, 30), r.choice([STONE, STONE_DARK, '#b1a9b8']), 3))
    for k in range(7):
        x = 220 + k * 180 + frame * 30
        b.append(f'<path d="M{x} 130 q{20 - frame * 10} -40 0 -80 q-20 -40 0 -80" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.55"/>')
    return svg(W, H + 200, f'<g transform="translate(0 200)">{"".join(b)}</g>', (0.5, 0.25))

def bamboo_fence(snow=False):
    w, h = TILE, 300
    b = []
    for x in range(0, w, 26):
        b.append(rect(x + 2, 20 + (x * 7) % 20, 22, 300, '#b5c77a', 10, 2.5, '#7f8f4a'))
        b.append(line(x + 3, 120, x + 23, 120, '#7f8f4a', 3) + line(x + 3, 220, x + 23, 220, '#7f8f4a', 3))
    b.append(rect(0, 100, w, 14, '#8e6241', 4, 3) + rect(0, 200, w, 14, '#8e6241', 4, 3))
    if snow:
        b.append(band(w, 24, [(4, 4, 0.3)], 44, SNOW))
    return svg(w, h, ''.join(b), (0, 0))

def bathhouse():
    W, H = 520, 420
    lt = Lights()
    b = [rect(40, 140, 440, 280, '#c98f62', 0), path('M10 150 Q260 40 510 150 Z', '#5e636b'), line(10, 150, 510, 150, INK, 4)]
    for i, c in enumerate(['#3f4a7a', '#a8324a']):
        x = 90 + i * 200
        b.append(rect(x, 250, 140, 170, '#6b4a32', 6, 3))
        for k in range(3):
            b.append(path(f'M{x + k * 47} 240 h46 v80 q-23 10 -46 0 z', c, 3))
        b.append(label('YU', x + 70, 264, 22, '#fff8ee'))
        lt.window(x + 10, 330, 120, 86, 4)
    b.append(signboard('ONSEN', 260, 170, 24))
    snow = path('M6 150 Q260 30 514 150 Q260 110 6 150 Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def milk_stand():
    lt = Lights()
    b = [rect(20, 30, 130, 220, '#86c9e3', 12), rect(34, 50, 102, 110, '#e6f2fa', 6, 3)]
    for row in range(2):
        for col in range(4):
            b.append(rect(42 + col * 24, 60 + row * 50, 16, 36, '#ffffff', 5, 2.5) + rect(42 + col * 24, 58 + row * 50, 16, 8, '#e25b4e', 2, 0))
    b.append(label('MILK', 85, 180, 20, '#fff8ee'))
    lt.raw(rect(34, 50, 102, 110, '#f4fbff', 6, 0))
    lt.glow(85, 105, 90, '#e6f6ff', 0.5)
    return svg(170, 250, ''.join(b), (0.5, 0)), lt.svg(170, 250, (0.5, 0))

def steam(frame=0):
    b = []
    for k, x in enumerate((30, 80, 130)):
        dx = (frame * 2 - 1) * (8 if k % 2 else -8)
        b.append(f'<path d="M{x} 200 q{20 + dx} -50 0 -100 q{-20 - dx} -50 0 -100" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" opacity="0.5"/>')
    return svg(160, 200, ''.join(b), (0.5, 0))

def waiting_room():
    """The little station's waiting room, open to the platform, its stove glowing."""
    W, H = 520, 380
    lt = Lights()
    b = [rect(20, 100, 480, 280, '#d49a6a', 0), rect(60, 150, 400, 230, '#f4e3c3', 0, 3), path('M0 110 L260 20 L520 110 Z', '#6f7a86'),
         line(0, 110, 520, 110, INK, 4), rect(90, 300, 150, 30, WOOD, 6, 3), line(110, 330, 110, 380, WOOD_DARK, 6), line(220, 330, 220, 380, WOOD_DARK, 6),
         path('M330 380 Q320 300 350 290 H400 Q430 300 420 380 Z', '#5e636b', 4), rect(366, 150, 18, 140, '#5e636b', 3, 3),
         rect(355, 320, 40, 30, '#2f2b33', 6, 3), signboard('WAITING ROOM', 260, 120, 16)]
    lt.raw(rect(355, 320, 40, 30, '#ffb870', 6, 0))
    lt.glow(375, 335, 120, '#ffb870', 0.5)
    lt.glow(260, 240, 220, '#ffe7a0', 0.35)
    snow = path('M-4 112 L260 12 L524 112 Q260 76 -4 112 Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def snowplough():
    lt = Lights()
    b = [rect(100, 60, 420, 160, '#ffd36b', 14), rect(120, 80, 100, 70, GLASS, 8, 3), rect(380, 20, 120, 60, '#ffd36b', 10),
         path('M20 230 L100 100 V230 Z', '#e25b4e'), rect(100, 200, 420, 26, '#5e636b', 4, 3)]
    for x in (160, 260, 380, 480):
        b.append(circle(x, 236, 24, '#5e636b', 4) + circle(x, 236, 8, '#9aa3ad', 0))
    b.append(circle(500, 110, 12, '#fff8d8', 3))
    lt.glow(500, 110, 90, '#fff8d8', 0.6)
    lt.window(120, 80, 100, 70, 8)
    return svg(540, 270, ''.join(b), (0.5, 0.12)), lt.svg(540, 270, (0.5, 0.12))

def bus_bay(kind):
    w, h = 400, 560
    shape = Shape('rect', 40, 140, 320, 190)
    b = [rect(0, 0, w, h, '#eef2f5', 0, 0), rect(0, 400, w, 160, '#d6dde4', 0, 0), view(kind, shape, 11),
         rect(40, 140, 320, 190, 'none', 16, 10, '#c9d1da'), rect(40, 140, 320, 190, 'none', 16, 3), line(200, 140, 200, 330, '#c9d1da', 8)]
    for x in (60, 230):
        b.append(path(f'M{x} 520 V380 Q{x} 350 {x + 30} 350 H{x + 80} Q{x + 110} 350 {x + 110} 380 V520 Z', '#e25b4e', 4) + rect(x - 6, 440, 122, 30, '#c2463b', 8, 3))
    nb = [night_view(kind, shape, 11), rect(40, 140, 320, 190, 'none', 16, 10, '#c9d1da'), rect(40, 140, 320, 190, 'none', 16, 3), line(200, 140, 200, 330, '#c9d1da', 8)]
    return svg(w, h, ''.join(b), (0, 0)), svg(w, h, ''.join(nb), (0, 0))

def bus_front(kind):
    w, h = 500, 560
    shape = Shape('rect', 140, 80, 340, 260)
    b = [rect(0, 0, w, h, '#eef2f5', 0, 0), view(kind, shape, 13), rect(140, 80, 340, 260, 'none', 20, 12, '#c9d1da'),
         rect(140, 80, 340, 260, 'none', 20, 3), rect(100, 360, 400, 200, '#9aa3ad', 10), rect(120, 380, 160, 40, '#3f444c', 6, 3),
         circle(200, 330, 56, 'none', 12, '#3f444c'), line(200, 330, 200, 400, '#3f444c', 10), rect(20, 300, 90, 260, '#d6dde4', 6, 3),
         rect(10, 60, 60, 40, '#2f3a46', 6, 3), label('100', 40, 70, 14, '#ffd36b')]
    nb = [night_view(kind, shape, 13), rect(140, 80, 340, 260, 'none', 20, 12, '#c9d1da'), rect(140, 80, 340, 260, 'none', 20, 3)]
    return svg(w, h, ''.join(b), (0, 0)), svg(w, h, ''.join(nb), (0, 0))

def lodge_fireplace():
    W, H = 360, 620
    b = [rect(90, 0, 180, 360, '#b9b2a8', 0, 4), rect(20, 360, 320, 260, '#cfc8bd', 6)]
    r = random.Random(2)
    for row in range(8):
        for col in range(5):
            b.append(rect(26 + col * 62 + (row % 2) * 20, 370 + row * 30, 54, 24, '#d8d2c8', 6, 2))
    for row in range(10):
        b.append(rect(100 + (row % 2) * 30, 10 + row * 34, 70, 26, '#c9c2b8', 6, 2))
    b.append(path('M90 620 V480 Q180 400 270 480 V620 Z', '#2f2b33', 4))
    b.append(rect(0, 350, 360, 26, '#a9744f', 6))
    b.append(rect(40, 318, 40, 32, '#e25b4e', 4, 3) + path('M280 350 V300 H300 V350', '#d9b45a', 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def bunk_bed():
    b = [rect(10, 0, 20, 300, '#8e6241', 4), rect(250, 0, 20, 300, '#8e6241', 4)]
    for y in (60, 200):
        b.append(rect(20, y + 30, 240, 40, '#c98f62', 8) + rect(26, y + 10, 228, 28, '#fff8ee', 12) +
                 path(f'M90 {y + 12} Q170 {y} 254 {y + 14} V{y + 36} H90 Z', '#e25b4e' if y == 60 else '#7fa7c9', 3) + ellipse(56, y + 14, 26, 12, '#ffffff', 3))
    b.append(line(240, 100, 240, 290, '#a9744f', 5))
    return svg(280, 300, ''.join(b), (0.5, 0))

def lodge_table():
    b = [rect(10, 20, 240, 20, '#a9744f', 8), line(40, 40, 40, 110, '#8e6241', 10), line(220, 40, 220, 110, '#8e6241', 10),
         path('M60 20 h30 v-20 h-30 z', '#fff8ee', 2.5) + ellipse(140, 16, 24, 6, '#fff8ee', 2.5) + path('M190 20 q10 -30 20 0', '#e25b4e', 2.5)]
    return svg(260, 110, ''.join(b), (0.5, 0))

def antlers_sign():
    b = [rect(20, 60, 240, 60, '#c98f62', 8), label('LODGE', 140, 76, 26), path('M60 60 Q40 20 60 0 M60 40 Q80 20 90 10 M220 60 Q240 20 220 0 M220 40 Q200 20 190 10', 'none', 6, '#e8d9b8')]
    return svg(280, 120, ''.join(b), (0.5, 0.5))

def woodpile(snow=True):
    b = [rect(10, 90, 240, 20, '#8e6241', 4)]
    for row in range(3):
        for col in range(6 - row):
            x = 30 + col * 36 + row * 18
            y = 70 - row * 30
            b.append(circle(x, y, 16, '#d49a6a', 3) + circle(x, y, 6, '#b07d50', 0))
    b.append(rect(190, 70, 60, 40, '#a9744f', 6) + line(220, 70, 246, 20, INK, 5) + path('M236 18 l22 -8 l4 14 z', '#9aa3ad', 3))
    if snow:
        b.append(path('M20 40 Q110 -20 200 40 Q110 20 20 40 Z', SNOW, 2.5))
    return svg(260, 110, ''.join(b), (0.5, 0))

def lodge_wall_end():
    W, H = 220, 760
    b = [rect(60, 0, 120, 760, '#a9744f', 0, 4), rect(90, 420, 70, 180, '#8e6241', 6, 3), circle(150, 510, 5, INK, 0)]
    for y in range(0, 760, 54):
        b.append(line(60, y, 180, y, '#8e6241', 3))
    return svg(W, H, ''.join(b), (0.5, 0))

# ---- Scenes -----------------------------------------------------------------------------------------
def village(a):
    lo, hi = 3454, 3490
    country(a, lo, hi)
    for x in (3451.0, 3458.4, 3481.0, 3492.6):
        pine(a, x, scale=0.9)
    house(a, 'House', AP + 'house_a', 3455.4, scale=0.9)
    house(a, 'House', AP + 'house_b', 3463.0, scale=0.85)
    house(a, 'Souvenirs', AP + 'souvenirs', 3471.4, scale=0.95)
    house(a, 'Kiosk', AP + 'kiosk', 3476.6, scale=0.8)
    house(a, 'Bathhouse', AP + 'bathhouse', 3486.6, scale=0.85)
    a.add('Steam', AP + 'steam_1.svg', (3487.4, 1.0, 1), 'Props', 2, 0.8, extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'steam_1.svg', AP + 'steam_2.svg'], 'fps': 2}])
    a.add('BusStop', AP + 'bus_stop.svg', (3483.4, -2.5, 0), 'Props', 2, 0.8)
    a.add('NoticeBoard', 'art/town/notice_board.svg', (3490.2, -2.55, 1), 'Props', 2, 0.9)
    for x in (3460.6, 3468.8, 3479.2):
        lamp(a, x)

def lodge(a):
    lo, hi = 3610, 3636
    inside_end = 3625.0
    country(a, lo, hi, ground=False)
    rooms.room(a, lo - 10, inside_end, 'log', 'planks', 'log', R)
    a.add('WallEnd', AP + 'lodge_wall_end.svg', (inside_end, -2.4, 0), 'Background', 9)
    a.add('Sign', AP + 'antlers_sign.svg', (3616.0, 2.4, 0), 'Background', 8, 0.9)
    a.add('Bunks', AP + 'bunk_bed.svg', (3613.6, -2.45, 0), 'Default', 0)
    a.add('Table', AP + 'lodge_table.svg', (3617.4, -2.45, 0), 'Default', 0)
    a.add('Fireplace', AP + 'lodge_fireplace.svg', (3622.4, -2.45, 0), 'Background', 8)
    a.lit('FireGlow', 'art/places/home/fire_glow.svg', (3622.4, -1.7, 0), 'Props', 20, scale=1.4)
    a.add('Rug', 'art/places/home/rug_blue.svg', (3622.6, -2.95, 0), 'Background', 9)
    a.add('Window', AP + 'lodge_window.svg', (3619.6, 0.6, 0), 'Background', 8)
    a.lit('WindowNight', AP + 'lodge_window_night.svg', (3619.6, 0.6, 0), 'Background', 9)
    for x in (3612.0, 3618.0, 3623.5):
        a.lit('LodgeLight', C + 'lamp_glow.svg', (x, 2.3, 0), 'Props', 20, scale=1.0)
    # The porch outside
    a.tiles('Porch', R + 'floor_planks.svg', inside_end, hi + VIEW, -2.3, 'Background', 6)
    a.add('Woodpile', AP + 'woodpile_summer.svg', (3626.8, -2.45, 0), 'Default', 0, group='green')
    a.add('Woodpile', AP + 'woodpile.svg', (3626.8, -2.45, 0), 'Default', 0, group='snow')
    a.add('SkiRack', AP + 'ski_rack_summer.svg', (3629.4, -2.45, 0), 'Default', 0, group='green')
    a.add('SkiRack', AP + 'ski_rack.svg', (3629.4, -2.45, 0), 'Default', 0, group='snow')
    pine(a, 3633.0)
    pine(a, 3638.5, scale=0.9)
    lamp(a, 3631.4)

def fishing_hole(a):
    lo, hi = 3756, 3780
    country(a, lo, hi, ground=False)
    a.tiles('Pond', AP + 'pond_summer.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group='green')
    a.tiles('Ice', AP + 'ice.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group='snow')
    a.add('IceHole', AP + 'ice_hole.svg', (3762.0, -3.05, 0), 'Background', 6, group='snow')
    a.add('IceHole', AP + 'ice_hole.svg', (3769.0, -3.2, 0), 'Background', 6, 0.8, group='snow')
    a.add('Rocks', AP + 'stream_rocks.svg', (3768.0, -3.4, 0), 'Background', 6, group='green')
    house(a, 'FishingHut', AP + 'fishing_hut', 3774.8, scale=0.8)
    for x in (3757.0, 3765.4, 3779.5):
        pine(a, x, scale=0.85)
    a.add('Sign', AP + 'sign_fishing.svg', (3759.2, -2.5, 0), 'Props', 2, 0.8)

def ski_slope(a):
    lo, hi = 3900, 3940
    country(a, lo, hi, far_pines=False)
    x = lo - VIEW
    while x < hi + VIEW:
        a.add('Slope', AP + 'big_slope_summer.svg', (x + 8, -2.3, 2), 'Background', 2, group='green')
        a.add('Slope', AP + 'big_slope.svg', (x + 8, -2.3, 2), 'Background', 2, group='snow')
        x += 15.98
    for x in (3908.0, 3924.0, 3940.0):
        a.add('Pylon', AP + 'pylon_summer.svg', (x, -2.3, 1), 'Background', 3, group='green')
        a.add('Pylon', AP + 'pylon.svg', (x, -2.3, 1), 'Background', 3, group='snow')
    a.tiles('LiftCable', AP + 'lift_cable.svg', lo - VIEW, hi + VIEW, 3.7, 'Background', 4)
    house(a, 'LiftStation', AP + 'lift_station', 3905.4, scale=0.8)
    for i, x in enumerate((3913.0, 3918.2, 3923.4, 3930.6, 3936.0)):
        a.add('Flag', AP + f'flag_{"red" if i % 2 == 0 else "blue"}.svg', (x, -2.4, 0), 'Default', 1, 0.9, group='snow')
    for x in (3911.0, 3927.5, 3938.5):
        a.add('Floodlight', AP + 'floodlight.svg', (x, -2.35, 0), 'Background', 6)
        a.lit('FloodlightLight', AP + 'floodlight_lights.svg', (x, -2.35, 0), 'Background', 7)
    a.add('SkiRack', AP + 'ski_rack.svg', (3902.6, -2.45, 0), 'Default', 0, group='snow')

def mountain(a):
    # The foot: the rental shop, the lift's queue, the trail, the car park.
    lo, hi = 4060, 4090
    country(a, lo, hi)
    house(a, 'Rental', AP + 'rental', 4066.0, scale=0.85)
    house(a, 'LiftStation', AP + 'lift_station', 4072.6, scale=0.8)
    a.add('Queue', AP + 'queue_rope.svg', (4071.4, -2.55, 0), 'Props', 2, 0.9)
    a.tiles('LiftCable', AP + 'lift_cable.svg', 4074.0, 4100.0, 3.7, 'Background', 4)
    a.add('TrailSign', AP + 'sign_trail.svg', (4078.2, -2.5, 0), 'Props', 2, 0.8)
    a.add('Van', AP + 'van.svg', (4084.6, -2.55, 0), 'Default', 0, 0.9)
    a.lit('VanLights', AP + 'van_lights.svg', (4084.6, -2.55, 0), 'Default', 1, 0.9)
    for x in (4062.2, 4080.6, 4089.6):
        pine(a, x)
    # The middle: the chairlift overhead, the trail, the alpine meadow and its hut.
    lo, hi = 4150, 4180
    country(a, lo, hi, peaks='peaks_near')
    a.tiles('LiftCable', AP + 'lift_cable.svg', lo - VIEW, 4166.0, 3.4, 'Background', 4)
    for x in (4151.0, 4163.0):
        a.add('Pylon', AP + 'pylon_summer.svg', (x, -2.3, 1), 'Background', 3, group='green')
        a.add('Pylon', AP + 'pylon.svg', (x, -2.3, 1), 'Background', 3, group='snow')
    a.add('TrailSign', AP + 'sign_summit.svg', (4166.2, -2.5, 0), 'Props', 2, 0.8)
    house(a, 'Hut', AP + 'mountain_hut', 4176.4, scale=0.8)
    a.add('Meadow', AP + 'meadow_flowers.svg', (4172.0, -2.6, 0), 'Props', 2, group='green')
    a.add('Meadow', AP + 'meadow_flowers.svg', (4169.2, -2.6, 0), 'Props', 2, 0.8, group='green')
    for x in (4157.6, 4170.4):
        a.add('Rock', 'art/places/village/rock.svg', (x, -2.55, 0), 'Props', 1, 0.9, group='green')
        a.add('Rock', 'art/places/village/rock_snow.svg', (x, -2.55, 0), 'Props', 1, 0.9, group='snow')
    pine(a, 4181.2, scale=0.8)
    # The summit: above the clouds, the peak's marker, the view.
    lo, hi = 4240, 4270
    for g, sn in (('green', '_summer'), ('snow', '')):
        a.tiles('FarPeaks', f'{AP}peaks_far{sn}.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 0, group=g)
    a.tiles('CloudsBelow', AP + 'clouds_below.svg', lo - VIEW, hi + VIEW, -3.2, 'Background', 1)
    a.tiles('Ground', f'{S}snow.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group='snow')
    a.tiles('Ground', f'{AP}summit_ground_summer.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group='green')
    a.add('Summit', AP + 'summit_rocks_summer.svg', (4249.0, -2.4, 1), 'Background', 3, group='green')
    a.add('Summit', AP + 'summit_rocks.svg', (4249.0, -2.4, 1), 'Background', 3, group='snow')
    a.add('ViewFrame', AP + 'view_frame.svg', (4264.2, -2.5, 0), 'Default', 0, 0.9)
    a.add('Sign', AP + 'sign_top.svg', (4257.0, -2.5, 0), 'Props', 2, 0.8)
    a.add('Bench', 'art/places/village/bench.svg', (4260.4, -2.55, 0), 'Default', 1, 0.9, group='green')
    a.add('Bench', 'art/places/village/bench_snow.svg', (4260.4, -2.55, 0), 'Default', 1, 0.9, group='snow')

def onsen(a):
    lo, hi = 4390, 4416
    country(a, lo, hi)
    a.tiles('Fence', AP + 'bamboo_fence_summer.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 6, group='green')
    a.tiles('Fence', AP + 'bamboo_fence.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 6, group='snow')
    house(a, 'Bathhouse', AP + 'onsen_house', 4390.6, scale=0.8)
    a.add('Pool', AP + 'onsen_pool_1.svg', (4400.5, -3.1, 0), 'Background', 7,
          extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'onsen_pool_1.svg', AP + 'onsen_pool_2.svg'], 'fps': 1}])
    a.add('MilkStand', AP + 'milk_stand.svg', (4411.6, -2.45, 0), 'Default', 0, 0.9)
    a.lit('MilkStandLights', AP + 'milk_stand_lights.svg', (4411.6, -2.45, 0), 'Default', 1, 0.9)
    for x in (4392.6, 4408.6):
        lamp(a, x, -2.45, kind='stone')
    for x in (4414.6, 4389.0):
        pine(a, x, scale=0.9, order=-2)

def station(a):
    lo, hi = 4536, 4562
    country(a, lo, hi, ground=False)
    a.tiles('Track', 'art/places/village/track.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 4, group='green')
    a.tiles('Track', 'art/places/village/track_snow.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 4, group='snow')
    a.tiles('Platform', 'art/places/village/platform.svg', lo - VIEW, hi + VIEW, -2.25, 'Background', 6, group='green')
    a.tiles('Platform', 'art/places/village/platform_snow.svg', lo - VIEW, hi + VIEW, -2.25, 'Background', 6, group='snow')
    house(a, 'WaitingRoom', AP + 'waiting_room', 4549.0, -2.4, 1.0)
    a.add('Snowplough', AP + 'snowplough.svg', (4556.4, -1.95, 0), 'Background', 5)
    a.lit('SnowploughLights', AP + 'snowplough_lights.svg', (4556.4, -1.95, 0), 'Background', 5)
    a.add('Train', 'art/places/village/train.svg', (4540.0, -1.95, 0), 'Background', 5)
    a.lit('TrainLights', 'art/places/village/train_lights.svg', (4540.0, -1.95, 0), 'Background', 5)
    a.add('StationSign', AP + 'station_sign.svg', (4544.2, -2.45, 0), 'Default', 1, 0.8)
    a.add('Bench', 'art/places/village/bench.svg', (4553.0, -2.5, 0), 'Default', 1, 0.9, group='green')
    a.add('Bench', 'art/places/village/bench_snow.svg', (4553.0, -2.5, 0), 'Default', 1, 0.9, group='snow')
    for x in (4538.4, 4559.6):
        lamp(a, x, -2.45)
    for x in (4534.0, 4563.5):
        pine(a, x, -2.3, 0.9, order=-3, layer='Background')

def bus(a):
    for lo, hi, kind in ((4682, 4704, 'snowfields'), (4764, 4786, 'mountains')):
        # The road outside, seen past the front of the bus in a wide window.
        country(a, lo, hi)
        front = hi - 0.6
        x = front - 4 * math.ceil((front - (lo - VIEW)) / 4)
        while x < front - 0.01:
            a.add('BusBay', AP + f'bus_bay_{kind}.svg', (x, -2.3, 0), 'Background', 11)
            a.lit('BusBayNight', AP + f'bus_bay_{kind}_night.svg', (x, -2.3, 0), 'Background', 12)
            x += 4
        a.add('BusFront', AP + f'bus_front_{kind}.svg', (x, -2.3, 0), 'Background', 11)
        a.lit('BusFrontNight', AP + f'bus_front_{kind}_night.svg', (x, -2.3, 0), 'Background', 12)
        a.tiles('BusCeiling', R + 'ceiling_bus.svg', lo - VIEW - 1, x + 5, 3.3, 'Background', 13, fit=1.7)
        a.tiles('BusFloor', R + 'floor_bus.svg', lo - VIEW - 1, x + 5, -2.3, 'Background', 14, fit=3.3)
        for lx in range(int(lo - VIEW), int(x), 3):
            a.lit('BusLight', C + 'lamp_glow.svg', (lx + 1, 3.0, 0), 'Props', 20, scale=0.8)

def draw():
    for sn, summer in (('', False), ('_summer', True)):
        sm.mountains(P + f'mountains{sn}.svg', summer=summer)
        sm.mountains(P + f'peaks_near{sn}.svg', summer=summer, peaks=[(0.2, 0.0), (0.55, 0.1), (0.85, 0.04)], seed=3)
        sm.mountains(P + f'peaks_far{sn}.svg', rock='#c9d3e2', rock2='#d9e1ec', summer=summer, h=300,
                     peaks=[(0.15, 0.3), (0.45, 0.2), (0.75, 0.35)], seed=5)
        write(P + f'far_pines{sn}.svg', far_pines(not summer))
        write(P + f'big_slope{sn}.svg', big_slope(not summer))
        write(P + f'pylon{sn}.svg', pylon(not summer))
        write(P + f'bamboo_fence{sn}.svg', bamboo_fence(not summer))
        write(P + f'ski_rack{sn}.svg', ski_rack(not summer))
        write(P + f'woodpile{sn}.svg', woodpile(not summer))
        write(P + f'summit_rocks{sn}.svg', summit_rocks(not summer))
    write(P + 'summit_ground_summer.svg', sm_ground_rocky())
    save_set(P + 'house_a', gable_house('#c98f62', '#5e636b', 380, 320, 1, windows=2, heavy_snow=True, timber=True, lattice=True))
    save_set(P + 'house_b', gable_house('#e8d9b8', '#6f7a86', 360, 340, 2, windows=2, heavy_snow=True, lattice=True))
    save_set(P + 'souvenirs', gable_house('#f4e3c3', '#a8324a', 420, 330, 1, windows=2, sign='SOUVENIRS', shopfront='#a8324a', heavy_snow=True))
    save_set(P + 'kiosk', gable_house('#fff4e6', '#7fa7c9', 260, 260, 1, windows=1, sign='COCOA', shopfront='#8e6241', heavy_snow=True))
    save_set(P + 'bathhouse', gable_house('#d49a6a', '#5e636b', 420, 330, 1, windows=2, sign='BATHS', heavy_snow=True, timber=True))
    write(P + 'steam_1.svg', steam(0))
    write(P + 'steam_2.svg', steam(1))
    write(P + 'bus_stop.svg', signpost('BUS'))
    write(P + 'lift_cable.svg', lift_cable())
    write_pair(P + 'floodlight', floodlight())
    write(P + 'flag_red.svg', slalom_flag(RED))
    write(P + 'flag_blue.svg', slalom_flag(BLUE))
    save_set(P + 'lift_station', lift_station())
    write(P + 'ice.svg', ice_ground())
    write(P + 'pond_summer.svg', ice_ground(True))
    write(P + 'ice_hole.svg', ice_hole())
    save_set(P + 'fishing_hut', fishing_hut())
    write(P + 'stream_rocks.svg', stream_rocks())
    write(P + 'sign_fishing.svg', signpost('FISHING HOLE'))
    save_set(P + 'rental', rental_shop())
    write(P + 'queue_rope.svg', queue_rope())
    write(P + 'sign_trail.svg', trail_sign('TRAIL'))
    write(P + 'sign_summit.svg', trail_sign('SUMMIT'))
    write(P + 'sign_top.svg', trail_sign('TOP 2450'))
    write_pair(P + 'van', van())
    save_set(P + 'mountain_hut', mountain_hut())
    write(P + 'meadow_flowers.svg', meadow_flowers())
    write(P + 'clouds_below.svg', clouds_below())
    write(P + 'view_frame.svg', view_frame())
    write(P + 'onsen_pool_1.svg', onsen_pool(0))
    write(P + 'onsen_pool_2.svg', onsen_pool(1))
    save_set(P + 'onsen_house', bathhouse())
    write_pair(P + 'milk_stand', milk_stand())
    save_set(P + 'waiting_room', waiting_room())
    write_pair(P + 'snowplough', snowplough())
    write(P + 'station_sign.svg', station_sign('YUKIYAMA'))
    for kind in ('snowfields', 'mountains'):
        write_pair(P + f'bus_bay_{kind}', bus_bay(kind), '_night')
        write_pair(P + f'bus_front_{kind}', bus_front(kind), '_night')
    write(P + 'lodge_fireplace.svg', lodge_fireplace())
    write(P + 'bunk_bed.svg', bunk_bed())
    write(P + 'lodge_table.svg', lodge_table())
    write(P + 'antlers_sign.svg', antlers_sign())
    write(P + 'lodge_wall_end.svg', lodge_wall_end())
    from places_home import window_piece
    write_pair(P + 'lodge_window', window_piece('snowfields', Shape('rect', 40, 40, 160, 120), 240, 200, curtain='#e25b4e'), '_night')

def sm_ground_rocky():
    w, h = TILE, 330
    r = random.Random(41)
    b = [rect(0, 20, w, h, '#b9b2a8', 0, 0), band(w, 24, [(5, 2, 0.3), (3, 5, 1.1)], 80, '#a6cfae')]
    for _ in range(30):
        b.append(ellipse(r.uniform(0, w), r.uniform(90, h - 10), r.uniform(14, 30), r.uniform(6, 10), '#a9a196', 0))
    return svg(w, h, ''.join(b), (0, 1))

# The soaks happen in the water (each soak's own content draws the water in front of Pilco), the
# milk at its stand.
ONSEN_SPOTS = {'SoakingInTheOnsen': 4396.0, 'SnowyNightOnsen': 4399.0, 'MoonViewingFromTheOnsen': 4402.5,
               'LastSoakBeforeLeaving': 4405.5, 'DrinkingMilkAfterTheOnsen': 4410.8}

def scenes():
    from place_scenes import move_activities
    move_activities(ONSEN_SPOTS, 'Yukiyama_Onsen', 'Yukiyama_Onsen')
    write_scenes([('Yukiyama_Village', village), ('Yukiyama_Lodge', lodge), ('Yukiyama_FishingHole', fishing_hole),
                      ('Yukiyama_SkiSlope', ski_slope), ('Yukiyama_Mountain', mountain), ('Yukiyama_Onsen', onsen),
                      ('Yukiyama_TrainStation', station), ('Yukiyama_Bus', bus)])

if __name__ == '__main__':
    draw()
    scenes()
