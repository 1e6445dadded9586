#!/usr/bin/env python3
"""The Great City: its hub of streets, plaza, park, ramen shops, museum and river; the cubicle
hotel's capsules; the mall with its arcade, cinema and food court; the grand hotel's room,
pool, lounge, spa and lobby; the city station with its fast train; the train home."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from buildings import gable_house, train_side, platform_tile, track_tile, save_set
from views import Shape, view, night_view
from place_scenes import Art, write_art, write_scenes, VIEW
import rooms
import places_village as pv

P = 'places/city/'
AP = 'art/places/city/'
R = 'art/places/rooms/'
C = 'art/places/common/'

# ---- Pictures -----------------------------------------------------------------------------------------
def pavement():
    w, h = TILE, 330
    b = [rect(0, 0, w, h, '#8d939b', 0, 0), rect(0, 0, w, 120, '#dcdcd6', 0, 0), line(0, 0, w, 0, INK, 3)]
    for x in range(0, w, 80):
        b.append(line(x, 0, x - 24, 120, '#c9c9c2', 3))
    b.append(line(0, 60, w, 60, '#c9c9c2', 3))
    b.append(rect(0, 116, w, 16, '#b9b9b2', 0, 0) + line(0, 132, w, 132, INK, 3))
    for x in range(30, w, 140):
        b.append(rect(x, 220, 80, 10, '#f3efe2', 3, 0))
    return svg(w, h, ''.join(b), (0, 1))

def crossing():
    b = [rect(0, 0, 300, 200, 'none', 0, 0)]
    for i in range(6):
        b.append(f'<path d="M{20 + i * 44} 0 h28 l-14 200 h-28 z" fill="#f3efe2"/>')
    return svg(300, 200, ''.join(b), (0.5, 1))

def traffic_light():
    lt = Lights()
    b = [rect(30, 90, 12, 300, '#5e636b', 4), rect(12, 0, 48, 104, '#3f444c', 10), circle(36, 24, 12, '#7a3a3a', 3),
         circle(36, 52, 12, '#7a6a3a', 3), circle(36, 80, 12, '#3f8a5a', 3), rect(16, 384, 40, 10, '#5e636b', 3, 3)]
    lt.glow(36, 80, 40, '#9fffb8', 0.6)
    lt.raw(circle(36, 80, 10, '#b8ffd0', 0))
    return svg(72, 394, ''.join(b), (0.5, 0)), lt.svg(72, 394, (0.5, 0))

def facade(wall, accent, w=460, h=560, sign=None, shop=None, neon=None, seed=1, floors=4):
    """A city building's front: floors of windows, a shop at street level, its sign."""
    lt = Lights()
    r = random.Random(seed)
    b = [rect(4, 10, w - 8, h - 10, wall, 4), rect(0, 0, w, 20, accent, 4, 3)]
    fh = (h - 200) / floors
    for fl in range(floors):
        y = 40 + fl * fh
        for i in range(4):
            x = 26 + i * (w - 52) / 4
            ww = (w - 52) / 4 - 18
            b.append(window(x + 9, y, ww, fh * 0.6, lt if r.random() < 0.7 else None, panes=False, rx=4))
    y0 = h - 170
    b.append(rect(4, y0 - 10, w - 8, 14, accent, 3, 3))
    if shop == 'ramen':
        b.append(rect(20, y0 + 40, w - 150, 120, '#f6e7c8', 4, 3))
        for i in range(5):
            x = 24 + i * (w - 160) / 5
            b.append(path(f'M{f(x)} {y0 + 10} h{f((w - 170) / 5)} v60 q-{f((w - 170) / 10)} 10 -{f((w - 170) / 5)} 0 z', '#3f4a7a', 3))
        b.append(label('RAMEN', (w - 130) / 2 + 10, y0 + 22, 20, '#fff8ee'))
        lt.window(24, y0 + 76, w - 160, 80, 4)
        for x in (40, w - 170):
            b.append(ellipse(x, y0 + 96, 18, 24, RED, 3) + line(x - 18, y0 + 96, x + 18, y0 + 96, '#c2463b', 3))
            lt.glow(x, y0 + 96, 40, '#ffb870', 0.6)
    elif shop:
        b.append(window(24, y0 + 30, w - 160, 120, lt, panes=False, rx=6))
    b.append(door(w - 110, y0 + 40, 70, 128, '#6f7a86', round_top=False, window_=True, lights=lt))
    if sign:
        b.append(signboard(sign, w / 2, y0 - 60, 24, PAPER))
    if neon:
        nw = text_width(neon, 30) + 40
        nx = w / 2 - nw / 2
        b.append(rect(nx, 30, nw, 56, '#2f2b45', 10))
        b.append(label(neon, w / 2, 44, 30, '#f7a1c4'))
        lt.glow(w / 2, 58, nw * 0.7, '#ff9ec2', 0.5)
        lt.raw(label(neon, w / 2, 44, 30, '#ffd0e6'))
    return svg(w, h, ''.join(b), (0.5, 0)), lt.svg(w, h, (0.5, 0))

def museum():
    W, H = 620, 480
    lt = Lights()
    b = [rect(40, 150, 540, 300, '#eee6d6', 0), path('M20 160 L310 40 L600 160 Z', '#e2d6c0'), rect(20, 150, 580, 24, '#d6c8ae', 4, 3)]
    for x in range(80, 560, 90):
        b.append(rect(x, 176, 30, 240, '#f7f1e6', 4, 3) + rect(x - 6, 170, 42, 12, '#d6c8ae', 3, 2) + rect(x - 6, 410, 42, 12, '#d6c8ae', 3, 2))
    b.append(rect(0, 440, 620, 40, '#d6c8ae', 4) + rect(20, 422, 580, 22, '#e2d6c0', 4, 3))
    b.append(door(270, 300, 80, 122, '#8e6241', round_top=True))
    lt.window(280, 320, 60, 96, 20, round_top=True)
    b.append(signboard('MUSEUM', 310, 92, 20, '#f7f1e6'))
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def river():
    w, h = TILE, 200
    b = [rect(0, 0, w, h, '#c9c9c2', 0, 0), rect(0, 20, w, 140, '#8fc7de', 0, 0), line(0, 20, w, 20, INK, 3)]
    for row in range(4):
        for x in range(20, w, 130):
            xx = x + row * 30
            b.append(f'<path d="M{xx} {50 + row * 28} q14 -6 28 0" fill="none" stroke="#e6f6fb" stroke-width="4" stroke-linecap="round"/>')
    b.append(rect(0, 160, w, 40, '#b9b9b2', 0, 0))
    return svg(w, h, ''.join(b), (0, 0))

def railing():
    w, h = TILE, 120
    b = [rect(0, 20, w, 14, '#9aa3ad', 5, 3)]
    for x in range(20, w, 50):
        b.append(line(x, 30, x, 120, '#9aa3ad', 6))
    return svg(w, h, ''.join(b), (0, 0))

def bridge():
    W, H = 900, 260
    b = [path('M0 260 V120 Q450 -20 900 120 V260 H820 Q450 60 80 260 Z', '#d6c8ae'), path('M0 120 Q450 -20 900 120', 'none', 6, '#b9a487')]
    for x in range(40, 880, 60):
        y = 120 - 140 * (1 - ((x - 450) / 450) ** 2)
        b.append(line(x, y, x, y - 30, '#9aa3ad', 5))
    b.append(path('M0 92 Q450 -48 900 92', 'none', 5, '#9aa3ad'))
    return svg(W, H, ''.join(b), (0.5, 0))

def plaza_clock():
    b = [rect(40, 120, 20, 280, '#5e636b', 4), circle(50, 80, 46, '#fff8ee', 5), circle(50, 80, 4, INK, 0),
         line(50, 80, 50, 50, INK, 4), line(50, 80, 72, 88, INK, 4), rect(26, 392, 48, 14, '#5e636b', 3, 3)]
    return svg(100, 406, ''.join(b), (0.5, 0))

def planter():
    b = [rect(10, 50, 220, 50, '#b9b2a8', 6), path('M20 52 Q60 0 110 20 Q150 -4 220 52 Z', '#86c66f', 3),
         circle(70, 28, 7, '#f7a1c4', 2) + circle(150, 24, 7, '#ffd36b', 2)]
    return svg(240, 100, ''.join(b), (0.5, 0))

def skate_ramp():
    b = [path('M0 110 Q120 110 150 10 H180 V110 Z', '#b9c3cc'), path('M0 110 Q120 110 150 10', 'none', 6, '#8e98a2')]
    return svg(180, 110, ''.join(b), (0.5, 0))

def food_stall(colour, sign):
    W, H = 300, 300
    b = [rect(30, 170, 240, 120, '#e0b07a', 8), line(40, 170, 40, 60, WOOD_DARK, 10), line(260, 170, 260, 60, WOOD_DARK, 10)]
    for i, x in enumerate(range(20, 280, 30)):
        b.append(path(f'M{x} 50 h30 v40 q-15 14 -30 0 z', colour if i % 2 == 0 else PAPER, 3))
    b.append(signboard(sign, 150, 196, 16))
    return svg(W, H, ''.join(b), (0.5, 0))

# -- the cubicle hotel
def capsules():
    """Two rows of capsules along the wall; each opening glows when its light is on."""
    W, H = 400, 420
    lt = Lights()
    b = [rect(0, 0, W, H, '#dfe5ea', 4)]
    for row in range(2):
        for col in range(2):
            x, y = 20 + col * 190, 20 + row * 200
            b.append(rect(x, y, 170, 180, '#f4f7fa', 16) + path(f'M{x + 20} {y + 160} V{y + 60} Q{x + 20} {y + 24} {x + 85} {y + 24} Q{x + 150} {y + 24} {x + 150} {y + 60} V{y + 160} Z', '#3f4652', 3))
            b.append(path(f'M{x + 20} {y + 60} Q{x + 20} {y + 24} {x + 85} {y + 24} Q{x + 110} {y + 24} {x + 120} {y + 30} L{x + 60} {y + 160} H{x + 20} Z', '#8fb8de', 3))
            b.append(rect(x + 10, y + 160, 150, 12, '#c9d2da', 4, 3) + label(str(row * 2 + col + 11), x + 140, y + 8, 10))
            lt.raw(path(f'M{x + 22} {y + 158} V{y + 60} Q{x + 22} {y + 26} {x + 85} {y + 26} Q{x + 148} {y + 26} {x + 148} {y + 60} V{y + 158} Z', '#ffe6a8', 0))
            lt.glow(x + 85, y + 100, 90, '#fff0c0', 0.4)
    b.append(rect(0, 200, W, 10, '#c9d2da', 0, 0))
    return svg(W, H, ''.join(b), (0, 0)), lt.svg(W, H, (0, 0))

def ladder():
    b = [line(10, 0, 10, 220, '#9aa3ad', 6), line(50, 0, 50, 220, '#9aa3ad', 6)]
    for y in range(20, 220, 40):
        b.append(line(10, y, 50, y, '#9aa3ad', 5))
    return svg(60, 220, ''.join(b), (0.5, 0))

def vending_machine(colour=RED, kind='drinks'):
    W, H = 150, 260
    lt = Lights()
    b = [rect(6, 6, 138, 250, colour, 12), rect(18, 20, 84, 150, '#e6f2fa', 6, 3)]
    for row in range(4):
        for col in range(3):
            c = ['#f39a4a', '#7fc8c0', '#f7a1c4', '#ffd36b'][(row + col) % 4]
            b.append(rect(24 + col * 26, 28 + row * 36, 18, 28, c, 5, 2.5))
    b.append(rect(110, 40, 24, 60, '#3f444c', 5, 3) + rect(18, 190, 84, 40, '#3f444c', 6, 3) + circle(122, 120, 6, '#ffd36b', 2))
    lt.raw(rect(18, 20, 84, 150, '#f4fbff', 6, 0) + ''.join(rect(24 + col * 26, 28 + row * 36, 18, 28, ['#f39a4a', '#7fc8c0', '#f7a1c4', '#ffd36b'][(row + col) % 4], 5, 0) for row in range(4) for col in range(3)))
    lt.glow(60, 95, 120, '#e6f6ff', 0.5)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def washroom():
    W, H = 420, 300
    b = [rect(0, 150, 420, 150, '#f4f7fa', 6)]
    for x in (20, 150, 280):
        b.append(rect(x + 10, 10, 100, 120, '#d8eef6', 10) + path(f'M{x + 30} 100 L{x + 70} 30', 'none', 4, '#ffffff') +
                 ellipse(x + 60, 170, 44, 14, '#e6eef2', 3) + path(f'M{x + 60} 150 V140 H{x + 74}', 'none', 4, '#9aa3ad'))
    b.append(rect(0, 150, 420, 14, '#c9d2da', 4, 3))
    return svg(W, H, ''.join(b), (0, 0))

def reception(sign, colour='#c98f62', top='#e8dcc6'):
    W, H = 360, 170
    b = [rect(10, 40, 340, 130, colour, 8), rect(0, 28, 360, 20, top, 6), rect(40, 70, 120, 70, '#fff8ee', 6, 3),
         circle(300, 20, 14, '#d9b45a', 3) + rect(286, 24, 28, 6, '#d9b45a', 2, 2)]
    if sign:
        b.append(label(sign, 100, 92, 16))
    return svg(W, H, ''.join(b), (0.5, 0))

# -- the mall
def mall_shop(kind, colour, sign, w=520, h=420):
    lt = Lights()
    b = [rect(0, 0, w, h, '#ffffff', 4), rect(0, 0, w, 70, colour, 4)]
    b.append(label(sign, w / 2, 20, 30, '#ffffff'))
    if kind in ('fashion', 'chocolate', 'toys', 'books'):
        b.append(window(20, 96, w - 150, h - 110, lt, panes=False, rx=6))
        if kind == 'fashion':
            for x in (70, 170, 270):
                b.append(circle(x, 170, 18, '#f4e3c3', 3) + path(f'M{x - 34} 320 L{x - 24} 196 H{x + 24} L{x + 34} 320 Z', [PINK, TEAL, ORANGE][x // 100 - 0], 3))
        elif kind == 'chocolate':
            for x in (60, 150, 240, 330):
                b.append(path(f'M{x} 260 q30 -30 60 0 q-30 40 -60 0 z', '#d9779b', 3) + rect(x + 6, 270, 48, 30, '#8e6241', 4, 3))
        elif kind == 'toys':
            b.append(circle(120, 250, 40, '#ffd36b', 3) + rect(200, 210, 70, 90, '#7fc8c0', 8, 3) + circle(320, 270, 30, PINK, 3))
        b.append(door(w - 110, h - 200, 80, 196, '#b9c3cc', round_top=False, window_=True, lights=lt))
    elif kind == 'arcade':
        b.append(rect(10, 80, w - 20, h - 86, '#2f2b45', 6, 3))
        for i, x in enumerate(range(30, w - 100, 120)):
            c = [TEAL, PINK, ORANGE, '#86c9e3'][i % 4]
            b.append(path(f'M{x} {h} V160 Q{x} 130 {x + 20} 130 H{x + 80} Q{x + 100} 130 {x + 100} 160 V{h} Z', c, 4) +
                     rect(x + 14, 170, 72, 70, '#1f1b33', 8, 3) + rect(x + 10, 270, 80, 20, '#3f444c', 4, 3) +
                     circle(x + 30, 278, 6, RED, 0) + circle(x + 70, 278, 6, '#ffd36b', 0))
            lt.raw(rect(x + 14, 170, 72, 70, '#a8f0ff', 8, 0) + circle(x + 40, 200, 10, '#ffd36b', 0) + rect(x + 56, 214, 20, 10, PINK, 3, 0))
            lt.glow(x + 50, 205, 80, '#a8e8ff', 0.5)
        b.append(rect(w - 100, 100, 80, 300, '#3f444c', 6, 3) + label('PRIZES', w - 60, 130, 12, '#ffd36b'))
    elif kind == 'cinema':
        b.append(rect(30, 100, 150, 220, '#fff8ee', 6) + path('M50 300 L105 150 L160 300 Z', '#7fa7c9', 3) + circle(105, 190, 24, '#ffd36b', 3))
        b.append(rect(200, 100, 150, 220, '#fff8ee', 6) + circle(275, 200, 46, PINK, 3) + path('M240 290 H310', 'none', 6))
        b.append(rect(370, 180, 130, 230, '#e25b4e', 8) + rect(385, 200, 100, 70, GLASS, 6, 3) + label('TICKETS', 435, 290, 12, '#fff8ee'))
        for x in range(30, 350, 40):
            lt.raw(circle(x + 10, 90, 6, LIT, 0))
        lt.glow(275, 210, 160, '#fff0c0', 0.35)
    elif kind == 'food':
        for i, (c, s) in enumerate([(RED, 'NOODLES'), (ORANGE, 'CURRY'), (TEAL, 'SUSHI')]):
            x = 10 + i * (w - 20) / 3
            ww = (w - 20) / 3 - 10
            b.append(rect(x, 100, ww, 150, '#fff8ee', 6) + rect(x, 100, ww, 34, c, 6) + label(s, x + ww / 2, 110, 14, '#fff8ee') +
                     rect(x, 250, ww, 150, '#e8dcc6', 6) + rect(x + 10, 150, ww - 20, 80, '#f4e3c3', 6, 3))
            lt.window(x + 10, 150, ww - 20, 80, 6, glow=False)
    elif kind == 'photo':
        b.append(rect(60, 90, 260, 320, '#7fc8c0', 12) + rect(90, 120, 200, 230, '#f7a1c4', 8, 3) + path('M90 120 Q190 250 290 120 V350 H90 Z', '#e98fa4', 3) +
                 label('PHOTO', 190, 370, 18, '#fff8ee') + rect(340, 100, 150, 300, '#f4f7fa', 8) + label('GOLD', 415, 130, 16, '#d9b45a') +
                 label('PASS', 415, 160, 16, '#d9b45a') + rect(360, 200, 110, 180, '#f3e6d2', 8, 3))
        lt.glow(190, 240, 160, '#ffd0e6', 0.4)
    return svg(w, h, ''.join(b), (0, 0)), lt.svg(w, h, (0, 0))

def escalator():
    W, H = 520, 620
    b = [path('M0 620 L60 620 L420 120 H520 V60 H400 L40 560 H0 Z', '#c9c1de'), path('M0 560 H40 L400 60 H520', 'none', 10, '#8e86a8'),
         path('M0 520 H30 L380 30 H520', 'none', 6, '#3f3a4a')]
    for i in range(12):
        x = 60 + i * 30
        y = 560 - i * 41
        b.append(line(x, y, x + 26, y - 36, '#a9a1c4', 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def balcony():
    w, h = TILE, 170
    b = [rect(0, 100, w, 70, '#dcd6ea', 0, 0), line(0, 100, w, 100, INK, 3), rect(0, 0, w, 14, '#b5acd0', 0, 0)]
    for x in range(10, w, 40):
        b.append(line(x, 14, x, 100, '#b5acd0', 4))
    return svg(w, h, ''.join(b), (0, 0))

def mall_fountain():
    b = [ellipse(170, 150, 160, 30, '#c9c1de', 4), ellipse(170, 146, 136, 20, '#a8dcf0', 0), rect(154, 60, 32, 86, '#e2dcee', 6),
         path('M170 60 Q170 0 170 0 M170 10 Q130 20 120 120 M170 10 Q210 20 220 120', 'none', 6, '#e6f6fb'),
         path('M40 160 Q10 100 40 60 Q60 110 60 160 M300 160 Q330 100 300 60 Q280 110 280 160', '#7cc36b', 3)]
    return svg(340, 190, ''.join(b), (0.5, 0))

def chandelier():
    b = [line(120, 0, 120, 60, '#d9b45a', 4), path('M30 90 Q120 130 210 90', 'none', 6, '#d9b45a'), path('M60 70 Q120 100 180 70', 'none', 5, '#d9b45a')]
    for x in (30, 75, 120, 165, 210):
        b.append(rect(x - 5, 66, 10, 24, '#fff8ee', 3, 2) + ellipse(x, 62, 6, 10, '#ffd36b', 2))
    for x in (50, 100, 140, 190):
        b.append(circle(x, 118, 6, '#e6f6fb', 2))
    return svg(240, 140, ''.join(b), (0.5, 1))

def hotel_bed():
    W, H = 360, 200
    b = [rect(6, 10, 40, 190, '#8e6241', 10), path('M6 30 Q26 -10 46 30', '#8e6241', 4), rect(40, 110, 310, 60, '#f3e6d2', 10),
         rect(46, 86, 300, 36, '#ffffff', 14), path('M120 90 Q240 70 346 96 L346 140 Q240 150 120 140 Z', '#c9a2d6', 4),
         ellipse(84, 88, 36, 20, '#ffffff', 4), ellipse(84, 80, 26, 14, '#f7f1e6', 3), rect(40, 166, 310, 16, '#8e6241', 5, 3)]
    return svg(W, H, ''.join(b), (0.5, 0))

def big_window(kind, w=300, h=330):
    shape = Shape('rect', 20, 20, w - 40, h - 60)
    frame = rect(20, 20, w - 40, h - 60, 'none', 6, 12, '#d9b45a') + line(w / 2, 20, w / 2, h - 40, '#d9b45a', 8) + rect(0, h - 44, w, 18, '#d9b45a', 5, 3)
    curtains = (path(f'M0 0 Q40 {h * 0.5} 10 {h - 30} H-10 V0 Z', '#a8324a', 3) + path(f'M{w} 0 Q{w - 40} {h * 0.5} {w - 10} {h - 30} H{w + 10} V0 Z', '#a8324a', 3))
    return (svg(w, h, view(kind, shape) + frame + curtains, (0.5, 0)), svg(w, h, night_view(kind, shape) + frame + curtains, (0.5, 0)))

def pool():
    W, H = 640, 200
    b = [rect(0, 40, 640, 160, '#e6f3f5', 0), path('M20 60 H620 L600 180 H40 Z', '#7fd0e6', 4)]
    for row in range(3):
        for x in range(60, 580, 110):
            b.append(f'<path d="M{x + row * 20} {90 + row * 30} q16 -8 32 0" fill="none" stroke="#e6fbff" stroke-width="5" stroke-linecap="round"/>')
    b.append(rect(0, 36, 640, 16, '#f4f7fa', 6, 3))
    b.append(path('M560 40 V-60 M600 40 V-60 M560 -20 H600 M560 10 H600', 'none', 6, '#9aa3ad'))
    return svg(W, H + 60, f'<g transform="translate(0 60)">{"".join(b)}</g>', (0.5, 0.25))

def pool_front():
    """The near part of the pool's water and its tiled rim, in front of a swimmer."""
    W, H = 640, 260
    b = [path('M34 150 H606 L600 180 H40 Z', '#7fd0e6', 0, extra=' opacity="0.85"'), line(34, 150, 606, 150, '#e6fbff', 5),
         path('M40 180 H600 L598 184 H42 Z', '#f4f7fa', 3)]
    return svg(W, H + 60, f'<g transform="translate(0 60)">{"".join(b)}</g>', (0.5, 0.25))

def lounger():
    b = [path('M10 60 H150 L190 20', 'none', 8, '#9aa3ad'), rect(6, 50, 150, 16, '#f7a1c4', 6, 3), path('M150 50 L186 14', 'none', 14, '#f7a1c4'),
         line(20, 66, 20, 90, '#9aa3ad', 5), line(140, 66, 140, 90, '#9aa3ad', 5)]
    return svg(200, 90, ''.join(b), (0.5, 0))

def tea_table():
    b = [ellipse(70, 30, 66, 14, '#fff8ee', 4), line(70, 40, 70, 110, '#d9b45a', 6), ellipse(70, 110, 30, 6, '#d9b45a', 3),
         path('M40 26 h16 v-10 h-16 z', '#f7a1c4', 2) + path('M80 10 l10 -16 l10 16 z', '#ffd36b', 2) + path('M94 0 v-8', 'none', 3)]
    return svg(140, 116, ''.join(b), (0.5, 0))

def velvet_chair(colour='#a8324a'):
    b = [path('M20 140 V40 Q20 10 50 10 H90 Q120 10 120 40 V140 Z', colour, 4), rect(24, 80, 92, 30, '#c2465c', 10, 3),
         line(30, 140, 30, 160, '#d9b45a', 5), line(110, 140, 110, 160, '#d9b45a', 5)]
    return svg(140, 160, ''.join(b), (0.5, 0))

def hot_tub():
    b = [ellipse(170, 80, 160, 40, '#b07d50', 4), ellipse(170, 72, 140, 28, '#a8e0ee', 0), rect(10, 80, 320, 80, '#b07d50', 0, 0),
         path('M10 80 V160 H330 V80', 'none', 4)]
    for x in (80, 150, 220):
        b.append(path(f'M{x} 50 q10 -20 0 -40 q-10 -20 0 -40', 'none', 5, '#ffffff', ' opacity="0.7"'))
    return svg(340, 160, ''.join(b), (0.5, 0))

def revolving_door():
    b = [rect(20, 40, 200, 300, '#d9b45a', 8), rect(34, 60, 172, 280, GLASS, 6, 3), line(120, 60, 120, 340, '#d9b45a', 8),
         path('M40 200 L200 200', 'none', 6, '#d9b45a'), path('M0 40 Q120 -20 240 40 Z', '#d9b45a', 4)]
    return svg(240, 340, ''.join(b), (0.5, 0))

def elevator():
    lt = Lights()
    b = [rect(10, 40, 160, 300, '#d9b45a', 8), rect(24, 60, 132, 280, '#c9c1b0', 4, 3), line(90, 60, 90, 340, INK, 3),
         rect(50, 6, 80, 30, '#3f444c', 6, 3), path('M70 28 l10 -14 l10 14 z', '#ffd36b', 0)]
    lt.raw(path('M70 28 l10 -14 l10 14 z', '#ffe08a', 0))
    return svg(180, 340, ''.join(b), (0.5, 0)), lt.svg(180, 340, (0.5, 0))

def potted_palm():
    b = [path('M30 120 H90 L80 180 H40 Z', '#d9b45a', 4)]
    for a_ in (-70, -40, -10, 20, 50, 80):
        rad = math.radians(a_ - 90)
        ex, ey = 60 + 90 * math.cos(rad), 120 + 90 * math.sin(rad) * 1.2
        b.append(path(f'M60 120 Q{f(60 + 40 * math.cos(rad) - 12)} {f(120 + 40 * math.sin(rad))} {f(ex)} {f(ey)} Q{f(60 + 40 * math.cos(rad) + 12)} {f(120 + 40 * math.sin(rad) + 10)} 60 120 Z', '#6fb35c', 3))
    return svg(120, 180, ''.join(b), (0.5, 0))

# -- the city station
def departure_board():
    lt = Lights()
    b = [line(40, 0, 40, 60, '#9aa3ad', 5), line(280, 0, 280, 60, '#9aa3ad', 5), rect(0, 60, 320, 140, '#2f3a46', 10)]
    for i, t in enumerate(['VILLAGE', 'YUKIYAMA', 'COAST']):
        b.append(label(t, 110, 80 + i * 38, 16, '#ffd36b') + label(['1', '2', '3'][i], 270, 80 + i * 38, 16, '#9ff0a8'))
        lt.raw(label(t, 110, 80 + i * 38, 16, '#ffe9a0'))
    lt.glow(160, 130, 180, '#ffe9a0', 0.3)
    return svg(320, 200, ''.join(b), (0.5, 1)), lt.svg(320, 200, (0.5, 1))

def ekiben_shop():
    lt = Lights()
    b = [rect(10, 60, 380, 260, '#f4e3c3', 6), path('M0 70 L30 20 H370 L400 70 Z', RED), rect(30, 150, 340, 90, '#fff8ee', 6, 3),
         rect(20, 240, 360, 80, '#c98f62', 6), signboard('EKIBEN', 200, 82, 20)]
    for x in (60, 140, 220, 300):
        b.append(rect(x - 28, 180, 56, 40, '#e25b4e', 6, 3) + rect(x - 24, 184, 48, 10, '#ffd36b', 3, 0))
    lt.window(30, 150, 340, 90, 6)
    return svg(400, 320, ''.join(b), (0.5, 0)), lt.svg(400, 320, (0.5, 0))

def station_pillar():
    b = [rect(20, 0, 40, 640, '#c9d2da', 4), rect(10, 620, 60, 20, '#b9c3cc', 4, 3)]
    return svg(80, 640, ''.join(b), (0.5, 0))

def station_clock():
    b = [line(50, 0, 50, 40, '#9aa3ad', 5), circle(50, 90, 48, '#fff8ee', 5), circle(50, 90, 4, INK, 0), line(50, 90, 50, 58, INK, 4), line(50, 90, 76, 96, INK, 4)]
    return svg(100, 140, ''.join(b), (0.5, 1))

# ---- Scenes -----------------------------------------------------------------------------------------
def city_ground(a, lo, hi):
    a.tiles('FarSkyline', AP + 'skyline_far.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 0)
    a.tiles('Skyline', AP + 'skyline.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 1)
    a.tiles('SkylineLights', AP + 'skyline_lights.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 2, material='lamplight')
    a.tiles('Pavement', AP + 'pavement.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5)

def lit_pair(a, name, base, pos, layer='Default', order=0, scale=None):
    a.add(name, base + '.svg', pos, layer, order, scale)
    a.lit(name + 'Lights', base + '_lights.svg', pos, layer, order + 1, scale)

def city_lamp(a, x):
    a.add('Lamp', C + 'lamp_city.svg', (x, -2.4, 1), 'Props', 1)
    a.lit('LampLight', C + 'lamp_glow.svg', (x + 0.6, 1.5, 1), 'Props', 20, scale=0.8)

def city_hub(a):
    lo, hi = 2552, 2592
    city_ground(a, lo, hi)
    lit_pair(a, 'Arcade', AP + 'facade_neon', (2550.0, -2.2, 2), 'Background', 6)
    lit_pair(a, 'Shops', AP + 'facade_shop', (2555.0, -2.2, 2), 'Background', 6)
    a.add('Crossing', AP + 'crossing.svg', (2561.0, -3.48, 0), 'Background', 7)
    lit_pair(a, 'TrafficLight', AP + 'traffic_light', (2559.6, -2.35, 0), 'Props', 1)
    a.add('PlazaClock', AP + 'plaza_clock.svg', (2564.0, -2.3, 0), 'Props', 1)
    a.add('SkateRamp', AP + 'skate_ramp.svg', (2566.6, -2.3, 0), 'Default', 1)
    a.add('Planter', AP + 'planter.svg', (2562.8, -2.35, 0), 'Default', 1, 0.8)
    for x in (2569.4, 2572.6):
        a.add('ParkTree', C + 'tree.svg', (x, -2.25, 2), 'Default', 0, 0.9)
    a.add('ParkBench', 'art/places/village/bench.svg', (2571.0, -2.4, 0), 'Default', 2, 0.9)
    lit_pair(a, 'RamenShop', AP + 'facade_ramen', (2576.6, -2.2, 2), 'Background', 6)
    a.add('FoodStall', AP + 'food_stall.svg', (2579.8, -2.35, 0), 'Default', 2, 0.85)
    lit_pair(a, 'Museum', AP + 'museum', (2583.2, -2.2, 2), 'Background', 6, 0.9)
    a.tiles('River', AP + 'river.svg', 2586.0, hi + VIEW, -2.2, 'Background', 6)
    a.add('Bridge', AP + 'bridge.svg', (2592.0, -1.2, 2), 'Background', 7, 0.9)
    a.tiles('Railing', AP + 'railing.svg', 2586.0, hi + VIEW, -2.3, 'Background', 8)
    for x in (2587.2, 2590.4, 2594.0):
        a.add('Sakura', C + 'cherry.svg', (x, -2.3, 1), 'Default', 0, 0.95)
    for x in (2553.8, 2561.9, 2568.0, 2575.0, 2581.3, 2588.8):
        city_lamp(a, x)

def cubicle_hotel(a):
    lo, hi = 2712, 2732
    rooms.room(a, lo, hi, 'capsule', 'carpet', 'capsule', R)
    a.add('Reception', AP + 'reception_capsule.svg', (2710.4, -2.4, 0), 'Default', 0)
    x = 2712.8
    while x < 2723.5:
        lit_pair(a, 'Capsules', AP + 'capsules', (x, -2.25, 0), 'Background', 6)
        x += 4.0
    a.add('Ladder', AP + 'ladder.svg', (2716.8, -2.3, 0), 'Background', 8)
    a.add('Ladder', AP + 'ladder.svg', (2720.8, -2.3, 0), 'Background', 8)
    lit_pair(a, 'VendingMachine', AP + 'vending_red', (2725.2, -2.4, 0), 'Default', 0)
    lit_pair(a, 'VendingMachine', AP + 'vending_blue', (2726.8, -2.4, 0), 'Default', 0)
    a.add('Washroom', AP + 'washroom.svg', (2728.2, -2.3, 0), 'Background', 6)
    a.add('Signs', AP + 'sign_capsule.svg', (2714.0, 2.4, 0), 'Background', 7)
    for x in range(2706, 2740, 3):
        a.lit('CeilingLight', C + 'lamp_glow.svg', (x, 2.9, 0), 'Props', 20, scale=0.8)

def mall(a):
    lo, hi = 2852, 2890
    rooms.room(a, lo, hi, 'mall', 'tiles', 'mall', R)
    shops = [('fashion', 2846.0), ('toys', 2852.2), ('arcade', 2858.4), ('cinema', 2863.6), ('food', 2867.4), ('books', 2872.6),
             ('chocolate', 2879.4), ('photo', 2883.2), ('fashion2', 2887.6)]
    for kind, x in shops:
        lit_pair(a, 'Shop', AP + f'mall_{kind}', (x, -2.3, 0), 'Background', 6)
    a.add('Escalator', AP + 'escalator.svg', (2877.5, -2.35, 0), 'Background', 8)
    a.tiles('Balcony', AP + 'balcony.svg', lo - VIEW, hi + VIEW, 2.2, 'Background', 5)
    for x in (2869.0, 2871.0):
        a.add('FoodTable', AP + 'tea_table.svg', (x, -2.5, 0), 'Default', 1, 0.9)
    a.add('MallFountain', AP + 'mall_fountain.svg', (2890.6, -2.45, 0), 'Default', 0)
    for x in (2857.0, 2875.2, 2886.0):
        a.add('Palm', AP + 'potted_palm.svg', (x, -2.45, 0), 'Default', 1, 0.9)
    for x in range(2844, 2900, 4):
        a.lit('CeilingLight', C + 'lamp_glow.svg', (x, 3.0, 0), 'Props', 20, scale=0.9)

def grand_hotel(a):
    lo, hi = 3010, 3044
    rooms.room(a, lo, hi, 'hotel', 'marble', 'hotel', R)
    # The room
    a.add('Bed', AP + 'hotel_bed.svg', (3015.2, -2.45, 0), 'Default', 0)
    a.add('Window', AP + 'hotel_window.svg', (3012.0, -1.6, 0), 'Background', 6)
    a.lit('WindowNight', AP + 'hotel_window_night.svg', (3012.0, -1.6, 0), 'Background', 7)
    a.add('Chair', AP + 'velvet_chair.svg', (3017.6, -2.45, 0), 'Default', 1, 0.9)
    lit_pair(a, 'Elevator', AP + 'elevator', (3019.6, -2.35, 0), 'Background', 6)
    # The pool
    a.add('Pool', AP + 'pool.svg', (3023.5, -2.6, 0), 'Background', 7)
    a.add('PoolFront', AP + 'pool_front.svg', (3023.5, -2.6, 0), 'Foreground', 0)
    a.add('Lounger', AP + 'lounger.svg', (3026.4, -2.45, 0), 'Default', 1)
    a.add('Window', AP + 'hotel_window_city.svg', (3023.5, 0.2, 0), 'Background', 6)
    a.lit('WindowNight', AP + 'hotel_window_city_night.svg', (3023.5, 0.2, 0), 'Background', 7)
    # Room service trolley by the lounge, afternoon tea in the lounge
    for x in (3029.8, 3032.2):
        a.add('TeaTable', AP + 'tea_table.svg', (x, -2.45, 0), 'Default', 1)
    for x, flip in ((3028.9, False), (3031.0, True), (3033.1, True)):
        a.add('VelvetChair', AP + 'velvet_chair.svg', (x, -2.45, 0), 'Default', 0, 0.85, flip=flip)
    # The spa
    a.add('HotTub', AP + 'hot_tub.svg', (3035.4, -2.45, 0), 'Default', 0)
    a.add('Palm', AP + 'potted_palm.svg', (3037.4, -2.45, 0), 'Default', 1)
    # The lobby
    a.add('Reception', AP + 'reception_hotel.svg', (3040.2, -2.45, 0), 'Default', 0)
    a.add('RevolvingDoor', AP + 'revolving_door.svg', (3044.2, -2.35, 0), 'Background', 6)
    a.add('Palm', AP + 'potted_palm.svg', (3042.4, -2.45, 0), 'Default', 1, 0.9)
    for x in range(3008, 3048, 4):
        a.add('Chandelier', AP + 'chandelier.svg', (x, 3.6, 0), 'Background', 8, 0.9)
        a.lit('ChandelierLight', C + 'lamp_glow.svg', (x, 2.6, 0), 'Props', 20, scale=1.1)

def city_station(a):
    lo, hi = 3164, 3192
    rooms.room(a, lo, hi, 'station', 'tiles', 'station', R, floor_y=-2.3)
    a.tiles('Platform', AP + 'platform_city.svg', lo - VIEW, hi + VIEW, -2.25, 'Background', 5)
    a.tiles('Track', 'art/places/village/track.svg', lo - VIEW, hi + VIEW, -2.0, 'Background', 4)
    a.add('FastTrain', AP + 'fast_train.svg', (3174.0, -1.95, 0), 'Background', 4, 1.0)
    a.lit('FastTrainLights', AP + 'fast_train_lights.svg', (3174.0, -1.95, 0), 'Background', 4)
    a.add('FastTrain', AP + 'fast_train.svg', (3181.5, -1.95, 0), 'Background', 4, 1.0, flip=True)
    a.lit('FastTrainLights', AP + 'fast_train_lights.svg', (3181.5, -1.95, 0), 'Background', 4, flip=True)
    for x in range(int(lo - VIEW), int(hi + VIEW), 6):
        a.add('Pillar', AP + 'station_pillar.svg', (x, -2.4, 0), 'Default', -1)
    lit_pair(a, 'DepartureBoard', AP + 'departure_board', (3170.0, 3.4, 0), 'Props', 2)
    a.add('Clock', AP + 'station_clock.svg', (3178.6, 3.4, 0), 'Props', 2)
    lit_pair(a, 'Ekiben', AP + 'ekiben_shop', (3186.0, -2.4, 0), 'Default', 0)
    a.add('StationSign', AP + 'station_sign.svg', (3166.4, -2.45, 0), 'Default', 1, 0.8)
    for x in (3176.4, 3181.6):
        a.add('Bench', 'art/places/village/bench.svg', (x, -2.5, 0), 'Default', 1, 0.9)
    for x in range(int(lo - VIEW), int(hi + VIEW), 4):
        a.lit('CeilingLight', C + 'lamp_glow.svg', (x + 2, 3.0, 0), 'Props', 20, scale=0.9)

def city_train(a):
    pv.carriage(a, 3312, 3334, 'city', 'city', '#8fb8de')

def draw():
    rooms.draw()
    import strips as sm
    sm.skyline(P + 'skyline.svg', lights=P + 'skyline_lights.svg', seed=5)
    sm.skyline(P + 'skyline_far.svg', colours=('#dfe7f1', '#d5dfec', '#e7eef6'), seed=8, far=True)
    write(P + 'pavement.svg', pavement())
    write(P + 'crossing.svg', crossing())
    write_pair(P + 'traffic_light', traffic_light())
    for name, args in [('facade_neon', dict(wall='#c9d6e8', accent='#7fa7c9', neon='ARCADE', shop=True, seed=2)),
                       ('facade_shop', dict(wall='#e8d6c9', accent='#c98f62', sign='BOOKS', shop=True, seed=3)),
                       ('facade_ramen', dict(wall='#d7e1ee', accent='#3f4a7a', shop='ramen', neon='OPEN', seed=4))]:
        write_pair(P + name + '', facade(**args))
    write_pair(P + 'museum', museum())
    write(P + 'river.svg', river())
    write(P + 'railing.svg', railing())
    write(P + 'bridge.svg', bridge())
    write(P + 'plaza_clock.svg', plaza_clock())
    write(P + 'planter.svg', planter())
    write(P + 'skate_ramp.svg', skate_ramp())
    write(P + 'food_stall.svg', food_stall('#e25b4e', 'HOT DOGS'))
    write('places/common/lamp_city.svg', lamp_post('city'))
    write_pair(P + 'capsules', capsules())
    write(P + 'ladder.svg', ladder())
    for name, c in (('vending_red', RED), ('vending_blue', BLUE)):
        write_pair(P + name + '', vending_machine(c))
    write(P + 'washroom.svg', washroom())
    write(P + 'reception_capsule.svg', reception('CHECK IN', '#b9c3cc', '#e7ecf0'))
    write(P + 'sign_capsule.svg', svg(320, 80, signboard('CAPSULES', 160, 10, 26, '#2f3a46', '#ffd36b'), (0.5, 0.5)))
    for kind, colour, sign in [('fashion', PINK, 'STYLE'), ('toys', ORANGE, 'TOYS'), ('arcade', '#5a4a88', 'ARCADE'),
                               ('cinema', RED, 'CINEMA'), ('food', TEAL, 'FOOD COURT'), ('books', '#7fa7c9', 'BOOKS'),
                               ('chocolate', '#8e6241', 'CHOCOLATE'), ('photo', '#7fc8c0', 'PHOTO BOOTH'), ('fashion2', LILAC, 'SHOES')]:
        write_pair(P + f'mall_{kind}', mall_shop(kind.rstrip('2'), colour, sign, w=500 if kind != 'photo' else 520))
    write(P + 'escalator.svg', escalator())
    write(P + 'balcony.svg', balcony())
    write(P + 'mall_fountain.svg', mall_fountain())
    write(P + 'chandelier.svg', chandelier())
    write(P + 'hotel_bed.svg', hotel_bed())
    write_pair(P + 'hotel_window', big_window('city'), '_night')
    write_pair(P + 'hotel_window_city', big_window('city', 420, 300), '_night')
    write(P + 'pool.svg', pool())
    write(P + 'pool_front.svg', pool_front())
    write(P + 'lounger.svg', lounger())
    write(P + 'tea_table.svg', tea_table())
    write(P + 'velvet_chair.svg', velvet_chair())
    write(P + 'hot_tub.svg', hot_tub())
    write(P + 'revolving_door.svg', revolving_door())
    write_pair(P + 'elevator', elevator())
    write(P + 'potted_palm.svg', potted_palm())
    write(P + 'reception_hotel.svg', reception('RECEPTION', '#8e6241', '#d9b45a'))
    from buildings import platform_tile
    write(P + 'platform_city.svg', platform_tile('city'))
    body, lights, _ = train_side('#f4f7fa', '#7fa7c9', 760, 230, modern=True)
    write(P + 'fast_train.svg', body)
    write(P + 'fast_train_lights.svg', lights)
    write_pair(P + 'departure_board', departure_board())
    write_pair(P + 'ekiben_shop', ekiben_shop())
    write(P + 'station_pillar.svg', station_pillar())
    write(P + 'station_clock.svg', station_clock())
    from buildings import station_sign
    write(P + 'station_sign.svg', station_sign('GREAT CITY'))
    write_pair('places/village/carriage_city', pv.carriage_wall('city', '#8fb8de', '#eef2f5'), '_night')

def scenes():
    write_scenes([('GreatCity_CityHub', city_hub), ('GreatCity_CubicleHotel', cubicle_hotel), ('GreatCity_Mall', mall),
                      ('GreatCity_GrandHotel', grand_hotel), ('GreatCity_TrainStation', city_station), ('GreatCity_Train', city_train)])

if __name__ == '__main__':
    draw()
    scenes()
