#!/usr/bin/env python3
"""Club Moon, the flying club: its lounge wherever it has docked (the village, the city,
Yukiyama, the forest, Hareshima; each has its own view through the portholes and its own
colour), and the blimp itself on the way: the gondola's cabin and the open deck above the
clouds."""
import math, random
from make_art import svg, write, INK
from art_kit import *
from views import Shape, view, night_view
from place_scenes import Art, write_art, VIEW
import rooms

P = 'places/club/'
AP = 'art/places/club/'
R = 'art/places/rooms/'
C = 'art/places/common/'

DOCKS = {  # sub-location: (first x, view outside, accent colour)
    29: (1888, 'village', '#f7a1c4'), 28: (1978, 'city', '#86c9e3'), 27: (2068, 'snowfields', '#bfe3ff'),
    30: (2158, 'forest', '#9fe39a'), 47: (2248, 'sea', '#ffb38a'),
}

def porthole(kind):
    w = h = 200
    shape = Shape('circle', 100, 100, 70)
    ring = circle(100, 100, 80, 'none', 18, '#c9b27a') + circle(100, 100, 90, 'none', 4) + circle(100, 100, 71, 'none', 4)
    bolts = ''.join(circle(100 + 80 * math.cos(a), 100 + 80 * math.sin(a), 4, '#8e7a4a', 0) for a in [i * math.pi / 4 for i in range(8)])
    return svg(w, h, view(kind, shape, 7) + ring + bolts, (0.5, 0.5)), svg(w, h, night_view(kind, shape, 7) + ring + bolts, (0.5, 0.5))

def bar(accent):
    W, H = 460, 330
    lt = Lights()
    b = [rect(0, 0, W, 190, '#2c2348', 6), rect(14, 20, W - 28, 12, '#8e6241', 4, 3), rect(14, 90, W - 28, 12, '#8e6241', 4, 3)]
    r = random.Random(3)
    for shelf in (20, 90):
        for x in range(30, W - 40, 34):
            c = r.choice(['#f39a4a', '#f7a1c4', '#9fe39a', '#86c9e3', '#ffd36b'])
            b.append(rect(x, shelf - 50, 18, 50, c, 6, 2.5) + rect(x + 5, shelf - 62, 8, 14, c, 2, 2))
    b.append(rect(0, 210, W, 120, '#8e6241', 10) + rect(-4, 196, W + 8, 22, '#c9a27a', 8) + line(20, 270, W - 20, 270, '#a9744f', 4))
    for x in (60, 170, 280, 390):
        b.append(line(x, 330, x, 290, '#9aa3ad', 6))
    lt.raw(rect(-4, 218, W + 8, 6, accent, 2, 0))
    lt.glow(W / 2, 120, 220, accent, 0.3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def stool():
    b = [ellipse(40, 14, 34, 10, '#c2465c', 4), line(40, 20, 40, 110, '#9aa3ad', 6), ellipse(40, 110, 26, 6, '#9aa3ad', 3)]
    return svg(80, 116, ''.join(b), (0.5, 0))

def dj_booth(accent):
    W, H = 320, 260
    lt = Lights()
    b = [rect(10, 120, 300, 140, '#2f2b45', 10), rect(0, 100, 320, 30, '#3f3a5a', 8),
         ellipse(90, 100, 56, 14, '#1f1b33', 3) + ellipse(90, 98, 16, 5, accent, 0), ellipse(230, 100, 56, 14, '#1f1b33', 3) + ellipse(230, 98, 16, 5, accent, 0),
         rect(140, 84, 40, 18, '#5a4a88', 4, 3), label('DJ', 160, 160, 40, accent)]
    for x in (0, 264):
        b.append(rect(x - 70 if x == 0 else x + 70, 40, 60, 220, '#1f1b33', 10) + circle((x - 40 if x == 0 else x + 100), 110, 20, '#3f3a5a', 3) +
                 circle((x - 40 if x == 0 else x + 100), 190, 26, '#3f3a5a', 3))
    lt.raw(label('DJ', 160, 160, 40, '#ffffff'))
    lt.glow(160, 180, 160, accent, 0.45)
    return svg(W, H, f'<g transform="translate(0 0)">{"".join(b)}</g>', (0.5, 0)), lt.svg(W, H, (0.5, 0))

def dance_floor(frame=0):
    w, h = 700, 200
    colours = ['#f7a1c4', '#86c9e3', '#ffd36b', '#9fe39a', '#b9a3d6']
    b = []
    for row in range(3):
        for col in range(10):
            c = colours[(row + col + frame * 2) % 5]
            x0 = col * 70 + row * 0
            y0 = 20 + row * 60
            b.append(path(f'M{x0 + 6 - row * 8} {y0} H{x0 + 66 - row * 8} L{x0 + 62 - (row + 1) * 8} {y0 + 56} H{x0 + 2 - (row + 1) * 8} Z', c, 2, '#2c2348'))
    return svg(w, h, ''.join(b), (0.5, 1))

def mirror_ball():
    b = [line(60, 0, 60, 70, '#9aa3ad', 3), circle(60, 110, 42, '#dfe5ea', 4)]
    for i in range(-3, 4):
        b.append(path(f'M{60 - 40} {110 + i * 11} Q60 {110 + i * 11 + 6} {60 + 40} {110 + i * 11}', 'none', 2, '#aeb8c2'))
    for i in range(-3, 4):
        b.append(path(f'M{60 + i * 11} 70 Q{60 + i * 14} 110 {60 + i * 11} 150', 'none', 2, '#aeb8c2'))
    b.append(circle(46, 96, 8, '#ffffff', 0))
    return svg(120, 156, ''.join(b), (0.5, 1))

def spotlights(accent):
    w, h = 700, 560
    b = [f'<defs>{vgrad("a", accent, accent, 0.55, 0)}{vgrad("b", "#ffffff", "#ffffff", 0.45, 0)}</defs>']
    for x0, x1, g in [(120, 40, 'a'), (350, 320, 'b'), (580, 660, 'a'), (240, 160, 'b'), (470, 560, 'b')]:
        b.append(f'<path d="M{x0 - 14} 0 L{x0 + 14} 0 L{x1 + 90} {h} L{x1 - 90} {h} Z" fill="url(#{g})"/>')
    return svg(w, h, ''.join(b), (0.5, 0))

def karaoke():
    W, H = 380, 400
    lt = Lights()
    b = [rect(10, 300, 360, 100, '#5a4a88', 8), rect(40, 20, 300, 180, '#1f1b33', 12), rect(56, 36, 268, 148, '#3f4a7a', 6, 3),
         path('M120 150 H260 M140 120 H240', 'none', 8, '#b9a3d6'), line(190, 300, 190, 210, '#9aa3ad', 5), ellipse(190, 206, 12, 16, '#3f3a5a', 3),
         label('KARAOKE', 190, 236, 16, '#ffd36b')]
    lt.raw(rect(56, 36, 268, 148, '#a8d8ff', 6, 0) + path('M120 150 H260 M140 120 H240', 'none', 8, '#ffffff'))
    lt.glow(190, 110, 200, '#a8d8ff', 0.45)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0))

def hatch():
    W, H = 220, 420
    b = [rect(20, 40, 180, 380, '#3f3a5a', 30), rect(40, 60, 140, 340, '#5a4a88', 24, 3), circle(110, 150, 40, '#2c2348', 4),
         circle(110, 150, 30, GLASS, 3), rect(70, 14, 80, 30, '#2f3a46', 6, 3), label('EXIT', 110, 20, 14, '#9ff0a8'),
         circle(160, 280, 8, '#d9b45a', 3)]
    return svg(W, H, ''.join(b), (0.5, 0))

def club_sign(accent):
    W, H = 560, 120
    lt = Lights()
    b = [rect(10, 10, 540, 100, '#1f1b33', 20), f'<path d="M52 32 a28 28 0 1 0 24 44 a22 22 0 1 1 -24 -44 z" fill="#ffe9a0"/>',
         label('CLUB MOON', 300, 38, 40, accent)]
    lt.raw(label('CLUB MOON', 300, 38, 40, '#ffffff') + f'<path d="M52 32 a28 28 0 1 0 24 44 a22 22 0 1 1 -24 -44 z" fill="#fff8d8"/>')
    lt.glow(280, 60, 300, accent, 0.45)
    return svg(W, H, ''.join(b), (0.5, 0.5)), lt.svg(W, H, (0.5, 0.5))

def club(a, sub):
    x0, kind, accent = DOCKS[sub]
    lo, hi = x0, x0 + 30
    tag = f'_{sub}'
    rooms.room(a, lo, hi, 'club', 'club', 'club', R)
    x = lo - VIEW
    while x < hi + VIEW:
        a.add('Porthole', AP + f'porthole_{kind}.svg', (x, 1.0, 0), 'Background', 6)
        a.lit('PortholeNight', AP + f'porthole_{kind}_night.svg', (x, 1.0, 0), 'Background', 7)
        x += 4
    a.add('Sign', AP + f'club_sign{tag}.svg', (lo + 8.0, 2.6, 0), 'Background', 8, 0.8)
    a.add('SignLight', AP + f'club_sign{tag}_lights.svg', (lo + 8.0, 2.6, 0), 'Background', 9, 0.8, material=None)
    a.add('Bar', AP + f'bar{tag}.svg', (lo + 8.0, -2.45, 0), 'Default', 0)
    a.add('BarLight', AP + f'bar{tag}_lights.svg', (lo + 8.0, -2.45, 0), 'Default', 1, material=None)
    for sx in (lo + 6.6, lo + 8.0, lo + 9.4):
        a.add('Stool', AP + 'stool.svg', (sx, -2.55, 0), 'Default', 2)
    a.add('DjBooth', AP + f'dj{tag}.svg', (lo + 12.6, -2.45, 0), 'Default', 0)
    a.add('DjLight', AP + f'dj{tag}_lights.svg', (lo + 12.6, -2.45, 0), 'Default', 1, material=None)
    a.add('DanceFloor', AP + 'dance_floor_1.svg', (lo + 17.5, -2.3, 0), 'Background', 5, material=None,
          extra=[{'type': 'SimpleAnim', 'sprites': [AP + 'dance_floor_1.svg', AP + 'dance_floor_2.svg'], 'fps': 2}])
    a.add('Spotlights', AP + f'spotlights{tag}.svg', (lo + 17.5, -2.6, 0), 'Props', 18, material=None)
    a.add('MirrorBall', AP + 'mirror_ball.svg', (lo + 17.5, 3.55, 0), 'Props', 3)
    a.add('Karaoke', AP + 'karaoke.svg', (lo + 23.6, -2.45, 0), 'Default', 0)
    a.add('KaraokeLight', AP + 'karaoke_lights.svg', (lo + 23.6, -2.45, 0), 'Default', 1, material=None)
    a.add('Hatch', AP + 'hatch.svg', (lo + 28.2, -2.35, 0), 'Background', 8)
    for lx in range(int(lo - VIEW), int(hi + VIEW), 5):
        a.lit('Glow', C + 'lamp_glow.svg', (lx, 3.0, 0), 'Props', 20, scale=0.8)

# ---- The blimp ----------------------------------------------------------------------------------------
def envelope():
    """The underside of the blimp's balloon, overhead, with the ropes down to the gondola."""
    w, h = TILE, 260
    b = [rect(0, 0, w, 190, '#f3c9d2', 0, 0), band(w, 180, [(10, 1, 0.2)], 0, '#f3c9d2', 0),
         line(0, 190, w, 190, INK, 4)]
    for x in range(0, w, 100):
        b.append(line(x, 0, x, 190, '#e9b3c0', 4))
    for x in range(50, w, 200):
        b.append(line(x, 190, x + 60, 260, '#8e6241', 3))
    return svg(w, h, ''.join(b), (0, 0))

def cloud_sea(frame=0):
    w, h = TILE, 300
    r = random.Random(12)
    b = [band(w, 80, [(20, 2, 0.4 + frame * 0.3), (12, 5, 1.2)], h, '#ffffff'),
         band(w, 150, [(14, 3, 1.0), (10, 1, 2.2 + frame * 0.2)], h, '#eaf3fa')]
    return svg(w, h, ''.join(b), (0, 0))

def village_below():
    """The village far below, seen through a gap in the clouds."""
    W, H = 700, 200
    b = [ellipse(350, 110, 330, 80, '#a8d98f', 0), ellipse(350, 110, 330, 80, 'none', 3, '#ffffff')]
    r = random.Random(5)
    for _ in range(14):
        x, y = r.uniform(80, 620), r.uniform(70, 150)
        b.append(circle(x, y, 7, r.choice([RED, ORANGE, PINK]), 1.5) + rect(x - 3, y + 4, 6, 6, CREAM, 1, 0))
    b.append(ellipse(200, 100, 60, 20, '#9fd6ea', 2) + path('M80 150 Q350 90 620 140', 'none', 5, PATH))
    return svg(W, H, ''.join(b), (0.5, 0.5))

def gondola_wall():
    w, h = 400, 560
    shape = Shape('rect', 50, 120, 300, 220)
    b = [rect(0, 0, w, h, '#f7efe4', 0, 0), view('clouds', shape, 9), rect(50, 120, 300, 220, 'none', 30, 14, '#e2c9a8'),
         rect(50, 120, 300, 220, 'none', 30, 4), rect(0, 420, w, 140, '#d9b98f', 0, 0), line(0, 420, w, 420, INK, 3),
         rect(20, 350, 360, 14, '#e2c9a8', 5, 3)]
    nb = [night_view('clouds', shape, 9), rect(50, 120, 300, 220, 'none', 30, 14, '#e2c9a8'), rect(50, 120, 300, 220, 'none', 30, 4)]
    return svg(w, h, ''.join(b), (0, 0)), svg(w, h, ''.join(nb), (0, 0))

def captain_wheel():
    b = [rect(60, 150, 120, 110, '#8e6241', 10), rect(50, 140, 140, 20, '#c98f62', 6)]
    b += [circle(120, 90, 56, 'none', 10, '#c98f62'), circle(120, 90, 56, 'none', 3), circle(120, 90, 14, '#c98f62', 3)]
    for i in range(8):
        a_ = i * math.pi / 4
        b.append(line(120 + 14 * math.cos(a_), 90 + 14 * math.sin(a_), 120 + 72 * math.cos(a_), 90 + 72 * math.sin(a_), '#a9744f', 8))
    b.append(rect(70, 170, 40, 30, '#e6f2fa', 4, 3) + circle(150, 186, 12, '#ffd36b', 3))
    return svg(240, 260, ''.join(b), (0.5, 0))

def gondola_seat():
    b = [path('M20 110 V30 Q20 10 40 10 H120 Q140 10 140 30 V110 Z', '#e98f7d', 4), rect(14, 70, 132, 30, '#f3b2a2', 10, 3), line(30, 110, 30, 126, '#8e6241', 5), line(130, 110, 130, 126, '#8e6241', 5)]
    return svg(160, 126, ''.join(b), (0.5, 0))

def bunk():
    b = [rect(10, 60, 260, 70, '#c98f62', 10), rect(20, 40, 240, 30, '#fff8ee', 12), path('M90 44 Q170 28 258 46 V66 H90 Z', '#a8c8e8', 3),
         ellipse(56, 44, 30, 14, '#ffffff', 3), path('M0 130 V0 M280 130 V0', 'none', 10, '#8e6241'), line(0, 0, 280, 0, '#8e6241', 8),
         path('M20 0 Q60 30 100 0 Q140 30 180 0 Q220 30 260 0', 'none', 4, '#f3c9d2')]
    return svg(280, 130, ''.join(b), (0.5, 0))

def magazine_rack():
    b = [rect(10, 30, 100, 90, '#c98f62', 6)]
    for i, c in enumerate(['#f7a1c4', '#86c9e3', '#ffd36b']):
        b.append(rect(18 + i * 30, 6 + i * 4, 24, 44, c, 3, 2.5))
    return svg(120, 120, ''.join(b), (0.5, 0))

def deck_railing(lit=False):
    w, h = TILE, 160
    lt = Lights()
    b = [rect(0, 40, w, 14, '#c98f62', 6, 3), rect(0, 110, w, 10, '#c98f62', 4, 3)]
    for x in range(20, w, 50):
        b.append(line(x, 50, x, 160, '#a9744f', 6))
    for x in range(100, w, 200):
        b.append(circle(x, 80, 24, '#ffffff', 4) + circle(x, 80, 12, 'none', 3) + path(f'M{x - 24} 80 h10 M{x + 14} 80 h10 M{x} 56 v10 M{x} 94 v10', 'none', 6, '#e25b4e'))
    for x in range(0, w, 80):
        lt.raw(circle(x + 40, 36, 6, '#ffe08a', 0))
        lt.glow(x + 40, 36, 30, '#ffe7a0', 0.5)
    b.append(path(f'M0 36 ' + ' '.join(f'Q{x + 20} 50 {x + 40} 36 Q{x + 60} 50 {x + 80} 36' for x in range(0, w, 80)), 'none', 2.5))
    return svg(w, h, ''.join(b), (0, 0)), lt.svg(w, h, (0, 0))

def telescope():
    b = [line(40, 160, 60, 90, '#8e6241', 6), line(80, 160, 60, 90, '#8e6241', 6), line(60, 160, 60, 90, '#8e6241', 6),
         path('M20 60 L110 30 L116 48 L26 78 Z', '#d9b45a', 4), circle(60, 88, 8, '#8e6241', 0)]
    return svg(130, 160, ''.join(b), (0.5, 0))

def deck_table():
    b = [ellipse(70, 20, 66, 14, '#fff8ee', 4), line(70, 30, 70, 100, '#8e6241', 6), ellipse(70, 100, 30, 6, '#8e6241', 3)]
    return svg(140, 106, ''.join(b), (0.5, 0))

def blimp(a):
    lo, hi = 2398, 2432
    cabin_end = 2414.5
    # The open air around the deck; the cabin's wall covers it on the cabin's side.
    a.tiles('CloudSea', AP + 'cloud_sea_1.svg', lo - VIEW, hi + VIEW, -3.0, 'Background', 0)
    a.add('VillageBelow', AP + 'village_below.svg', (2428.0, -2.0, 0), 'Background', 1, 0.9)
    a.tiles('CloudsFront', AP + 'cloud_sea_2.svg', lo - VIEW, hi + VIEW, -3.3, 'Background', 2)
    a.tiles('Deck', R + 'floor_deck.svg', cabin_end - 1, hi + VIEW, -2.3, 'Background', 4)
    rail, rail_l = AP + 'deck_railing.svg', AP + 'deck_railing_lights.svg'
    x = cabin_end
    while x < hi + VIEW:
        a.add('Railing', rail, (x, -2.45, 0), 'Background', 6)
        a.lit('RailingLights', rail_l, (x, -2.45, 0), 'Background', 7)
        x += 7.98
    # The cabin
    x = lo - VIEW
    while x < cabin_end:
        a.add('CabinWall', AP + 'gondola_wall.svg', (x, -2.3, 0), 'Background', 8)
        a.lit('CabinWallNight', AP + 'gondola_wall_night.svg', (x, -2.3, 0), 'Background', 9)
        x += 4
    a.tiles('CabinFloor', R + 'floor_carpet.svg', lo - VIEW, cabin_end, -2.3, 'Background', 10, fit=3.3)
    a.tiles('CabinCeiling', R + 'ceiling_blimp.svg', lo - VIEW, cabin_end, 3.5, 'Background', 10, fit=1.7)
    a.add('CabinEnd', AP + 'cabin_end.svg', (cabin_end, -2.45, 0), 'Background', 11)
    a.tiles('Envelope', AP + 'envelope.svg', cabin_end - 1, hi + VIEW, 2.9, 'Background', 3)
    a.add('Seat', AP + 'gondola_seat.svg', (2401.6, -2.45, 0), 'Default', 0)
    a.add('Seat', AP + 'gondola_seat.svg', (2403.0, -2.45, 0), 'Default', 0)
    a.add('Bunk', AP + 'bunk.svg', (2404.9, -2.45, 0), 'Default', 0, 0.9)
    a.add('Wheel', AP + 'captain_wheel.svg', (2406.6, -2.45, 0), 'Default', 0)
    a.add('BreakfastTable', AP + 'deck_table.svg', (2408.4, -2.45, 0), 'Default', 1)
    a.add('Seat', AP + 'gondola_seat.svg', (2409.8, -2.45, 0), 'Default', 0, flip=True)
    a.add('MagazineRack', AP + 'magazine_rack.svg', (2412.6, -2.45, 0), 'Default', 0)
    for lx in range(int(lo - VIEW), int(cabin_end), 3):
        a.lit('CabinLight', C + 'lamp_glow.svg', (lx + 1, 3.0, 0), 'Props', 20, scale=0.8)
    # The deck
    a.add('DjBooth', AP + 'dj_31.svg', (2422.6, -2.45, 0), 'Default', 0, 0.9)
    a.add('DjLight', AP + 'dj_31_lights.svg', (2422.6, -2.45, 0), 'Default', 1, 0.9, material=None)
    a.add('Telescope', AP + 'telescope.svg', (2427.0, -2.45, 0), 'Default', 0)
    a.add('DeckTable', AP + 'deck_table.svg', (2428.6, -2.45, 0), 'Default', 0)
    a.add('Mic', AP + 'mic_stand.svg', (2420.2, -2.45, 0), 'Default', 0)
    a.add('Flags', AP + 'flags.svg', (2425.0, 1.9, 0), 'Background', 5)

def cabin_end():
    W, H = 160, 760
    b = [path('M0 760 V0 H60 Q140 200 120 380 Q140 560 60 760 Z', '#e2c9a8', 4), rect(20, 260, 40, 240, '#c98f62', 8, 3), circle(50, 380, 6, INK, 0)]
    return svg(W, H, ''.join(b), (0.2, 0))

def mic_stand():
    b = [line(30, 170, 30, 40, '#9aa3ad', 5), ellipse(30, 170, 22, 6, '#9aa3ad', 3), ellipse(30, 34, 10, 14, '#3f3a5a', 3)]
    return svg(60, 176, ''.join(b), (0.5, 0))

def flags():
    w = 900
    b = [path(f'M0 10 Q{w / 2} 60 {w} 10', 'none', 3)]
    for i in range(1, 18):
        t = i / 18
        x = w * t
        y = 10 + 200 * t * (1 - t) * 0.9
        b.append(path(f'M{f(x - 14)} {f(y)} h28 v30 h-28 z', [RED, '#ffd36b', BLUE, '#ffffff', TEAL][i % 5], 2.5))
    return svg(w, 110, ''.join(b), (0.5, 1))

def draw():
    for kind in sorted(set(k for _, k, _ in DOCKS.values())):
        write_pair(P + f'porthole_{kind}', porthole(kind), '_night')
    for sub, (_, kind, accent) in list(DOCKS.items()) + [(31, (0, 'clouds', '#f7a1c4'))]:
        for name, fn in (('bar', bar), ('dj', dj_booth), ('club_sign', club_sign), ('spotlights', None)):
            if name == 'spotlights':
                write(P + f'spotlights_{sub}.svg', spotlights(accent))
                continue
            write_pair(P + f'{name}_{sub}', fn(accent))
    write(P + 'stool.svg', stool())
    write(P + 'dance_floor_1.svg', dance_floor(0))
    write(P + 'dance_floor_2.svg', dance_floor(1))
    write(P + 'mirror_ball.svg', mirror_ball())
    write_pair(P + 'karaoke', karaoke())
    write(P + 'hatch.svg', hatch())
    write(P + 'envelope.svg', envelope())
    write(P + 'cloud_sea_1.svg', cloud_sea(0))
    write(P + 'cloud_sea_2.svg', cloud_sea(1))
    write(P + 'village_below.svg', village_below())
    write_pair(P + 'gondola_wall', gondola_wall(), '_night')
    write(P + 'captain_wheel.svg', captain_wheel())
    write(P + 'gondola_seat.svg', gondola_seat())
    write(P + 'bunk.svg', bunk())
    write(P + 'magazine_rack.svg', magazine_rack())
    write_pair(P + 'deck_railing', deck_railing())
    write(P + 'telescope.svg', telescope())
    write(P + 'deck_table.svg', deck_table())
    write(P + 'cabin_end.svg', cabin_end())
    write(P + 'mic_stand.svg', mic_stand())
    write(P + 'flags.svg', flags())

def scenes():
    a = Art()
    for sub in DOCKS:
        club(a, sub)
    write_art('ClubMoon', a)
    a = Art()
    blimp(a)
    write_art('ClubMoon_Blimp', a)

if __name__ == '__main__':
    draw()
    scenes()
