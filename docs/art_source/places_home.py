#!/usr/bin/env python3
"""Pilco's home inside: the mushroom house cut open along its length, bedroom, front door,
kitchen, sitting room with the stairs and the stove, and the bath nook, under the red cap. The
garden outside, with the house's garden side, the farm, Ruzi's burrow, the shed."""
import math, random
from make_art import svg, write, INK, mushroom_house
from art_kit import *
from views import Shape, view, night_view
from place_scenes import Art, write_art, move_activities, VILLAGE_WINTER, VIEW
import strips

FLOOR_Y = -2.3      # where the back wall meets the floor
FOOT = -2.42        # furniture stands here, just in front of the wall
WALL = '#f6e7d0'
P = 'places/home/'

# Where everything is, in world x. Activities are placed at the furniture they use.
LAYOUT = {
    'left_wall': -1.6, 'wardrobe': 0.9, 'bedroom_window': 2.7, 'rug': 4.2, 'bed': 6.0, 'front_door': 8.3,
    'table': 9.6, 'range': 11.0, 'sink': 12.1, 'lamp': 13.05, 'armchair': 13.9, 'stairs': 15.95, 'stove': 17.55,
    'sofa': 18.55, 'tv': 20.05, 'dresser': 21.15, 'partition': 21.9, 'washer': 22.5, 'bath': 23.8, 'right_wall': 25.3,
}

ACTIVITY_SPOTS = {
    'EveningAtHome': 18.6, 'PotteringAroundTheHouse': 14.9, 'SleepingInBed': 6.0, 'GoingToBedEarly': 5.4,
    'MakingCarrotPancakes': 11.0, 'WashingUpTheDishes': 12.1, 'ReadingInTheArmchair': 13.9, 'TidyingTheBedroom': 3.5,
    'CookingCarrotStew': 10.9, 'DinnerAtHome': 9.6, 'TakingABubbleBath': 23.8, 'StrummingTheUkulele': 15.1,
    'MidnightSnack': 11.7, 'WritingLettersToFriends': 9.4, 'ListeningToTheRainySeason': 2.7, 'PowerNapOnTheSofa': 18.8,
    'ReadingOldDiaryEntries': 13.7, 'OpeningChristmasPresents': 4.2, 'YearEndCleaning': 15.0, 'EatingNewYearMochi': 9.8,
    'KnittingByTheStove': 17.0, 'WatchingCartoons': 19.5, 'PackingForTheForest': 1.6, 'UnpackingAfterATrip': 1.2,
    'RespawningInBed': 6.2, 'BakingCarrotBread': 11.2, 'RearrangingTheFurniture': 19.9, 'DoingTheLaundry': 22.5,
    'MakingCarrotJam': 10.8, 'CountingCarrotsAtHome': 18.2, 'DaydreamingAtTheWindow': 12.3, 'CarvingAJackOLantern': 9.7,
    'DecoratingTheChristmasTree': 4.4, 'BirthdayBreakfastInBed': 5.8, 'BakingWhiteDayCookies': 11.1,
    'FoldingTanabataPaperChains': 9.5, 'FireworksFromTheRoof': 8.3, 'MoonDumplingsForTheHarvestMoon': 2.9,
    'DressingUpForHalloween': 0.9, 'WrappingChristmasPresents': 4.0, 'CreepingIntoBedAfterMidnight': 6.3,
    'SeeingTheOldYearOut': 17.3,
}

def ppx(units):
    return units * 100

# ---- The room's shell -------------------------------------------------------------------------------
def wall_tile(colour=WALL, bath=False):
    w, h = TILE, 620
    b = [rect(0, 0, w, h, colour, 0, 0)]
    r = random.Random(3)
    if bath:
        for row in range(0, 560, 40):
            for col in range(0, w, 40):
                b.append(f'<rect x="{col + 2}" y="{row + 2}" width="36" height="36" rx="5" fill="#cfe8ee" stroke="#b5d6de" stroke-width="2"/>')
    else:
        # A soft pattern of little mushrooms and dots on the wallpaper.
        for row in range(6):
            for col in range(10):
                px = col * 80 + (40 if row % 2 else 0) + 20
                py = 40 + row * 80
                if row % 2 == col % 3 % 2:
                    b.append(f'<circle cx="{px}" cy="{py}" r="4" fill="#efd3b8"/>')
                else:
                    b.append(f'<path d="M{px - 9} {py} q9 -14 18 0 z" fill="#f0c9b8"/><rect x="{px - 3}" y="{py}" width="6" height="8" rx="2" fill="#f3dcc6"/>')
    # Wood panelling along the bottom and a picture rail.
    b.append(rect(0, h - 92, w, 92, '#e0b88a', 0, 0))
    for x in range(0, w, 80):
        b.append(f'<rect x="{x + 8}" y="{h - 80}" width="64" height="62" rx="6" fill="none" stroke="#c99a6c" stroke-width="3"/>')
    b.append(rect(0, h - 96, w, 10, '#c99a6c', 0, 0))
    b.append(rect(0, 150, w, 10, '#d9b48a', 0, 0))
    return svg(w, h, ''.join(b), (0, 0))

def ceiling_tile():
    """The beam, the underside of the cap with its gills, the red cap above."""
    w, h = TILE, 200
    b = [rect(0, 0, w, h, '#f1d4c2', 0, 0)]
    for x in range(0, w, 26):
        b.append(f'<path d="M{x} 150 Q{x + 8} 100 {x + 2} 60" fill="none" stroke="#e2b9a4" stroke-width="4" stroke-linecap="round"/>')
    b.append(rect(0, 0, w, 62, RED, 0, 0))
    for x, y, rx in [(60, 26, 30), (250, 18, 22), (430, 30, 34), (610, 20, 26), (760, 28, 20)]:
        b.append(ellipse(x, y, rx, rx * 0.55, '#fff4e6', 0))
    b.append(line(0, 62, w, 62, INK, 4))
    b.append(rect(0, 150, w, 36, WOOD, 0, 0))
    b.append(line(0, 150, w, 150, INK, 3) + line(0, 186, w, 186, INK, 3))
    for x in range(40, w, 200):
        b.append(circle(x, 168, 5, WOOD_DARK, 0))
    return svg(w, h, ''.join(b), (0, 0))

def floor_tile():
    w, h = TILE, 320
    b = [rect(0, 0, w, h, '#d9a877', 0, 0)]
    y, step = 14, 22
    while y < h:
        b.append(line(0, y, w, y, '#c08f61', 3))
        off = (y * 7) % 160
        for x in range(off, w, 160 + (y % 3) * 30):
            b.append(line(x, y, x, y + step, '#c08f61', 2.5))
        y += step
        step += 6
    b.append(rect(0, 0, w, 14, '#b07d50', 0, 0))
    b.append(line(0, 14, w, 14, INK, 3))
    return svg(w, h, ''.join(b), (0, 1))

def house_end():
    """The house's left end cut open: the thick stem wall and the cap hanging over it."""
    w, h = 340, 820
    b = [path('M250 820 L246 230 Q250 180 290 170 H340 V820 Z', CREAM, 4),
         path('M262 800 Q258 500 262 250', 'none', 10, '#eadcc0'),
         path('M340 130 H0 V96 Q100 60 230 40 Q300 30 340 30 Z', RED, 4),
         path('M0 96 Q60 150 40 210 Q80 200 120 150 Q190 138 340 130', RED, 4),
         path('M0 96 Q60 150 40 210 Q80 200 120 150 Q190 138 340 130 V120 H0 Z', RED, 0),
         ellipse(120, 70, 30, 16, '#fff4e6', 0), ellipse(250, 56, 22, 12, '#fff4e6', 0),
         path('M40 210 Q80 200 120 150 Q190 138 340 130 V150 Q190 158 126 168 Q88 214 40 210 Z', '#f1d4c2', 3)]
    return svg(w, h, ''.join(b), (1, 0))

# ---- Furniture ----------------------------------------------------------------------------------------
def wardrobe():
    w, h = 150, 270
    b = [rect(8, 14, 134, 250, '#c98f62', 12), rect(18, 30, 54, 214, '#d9a277', 8, 3), rect(78, 30, 54, 214, '#d9a277', 8, 3),
         circle(66, 140, 5, INK, 0), circle(84, 140, 5, INK, 0), rect(0, 0, 150, 20, '#b07d50', 8),
         rect(14, 260, 16, 10, '#8e6241', 3, 2), rect(120, 260, 16, 10, '#8e6241', 3, 2)]
    return svg(w, h, ''.join(b), (0.5, 0))

def bed():
    w, h = 250, 150
    b = [rect(6, 10, 30, 140, '#c98f62', 10), circle(21, 12, 14, '#c98f62', 4),
         rect(214, 50, 30, 100, '#c98f62', 10), circle(229, 52, 14, '#c98f62', 4),
         rect(20, 84, 210, 40, '#e8c39a', 10), rect(28, 62, 196, 30, '#fff8ee', 12),
         path('M70 64 Q150 40 226 70 L226 100 Q150 110 70 100 Z', '#a8c8e8', 4),
         path('M90 70 q20 10 40 0 q20 10 40 0 q20 10 40 0', 'none', 3, '#8fb3d6'),
         ellipse(56, 62, 30, 18, '#ffffff', 4), rect(20, 120, 210, 12, '#b07d50', 5, 3)]
    return svg(w, h, ''.join(b), (0.5, 0))

def rug(colour='#f2a6a0', colour2='#f7c9a8', w=220):
    b = [ellipse(w / 2, 30, w / 2 - 4, 26, colour, 3), ellipse(w / 2, 30, w / 2 - 26, 16, colour2, 0),
         ellipse(w / 2, 30, w / 2 - 50, 8, colour, 0)]
    return svg(w, 60, ''.join(b), (0.5, 0.5))

def window_piece(kind, shape, w, h, frame=WOOD_LIGHT, curtain=None, sill=True):
    """A window with its view; returns (day picture, night overlay)."""
    b = [view(kind, shape)]
    nb = [night_view(kind, shape)]
    x, y, ww, hh = shape.bounds()
    if shape.kind == 'circle':
        cx, cy, r = shape.a
        ring = circle(cx, cy, r + 7, 'none', 12, frame) + circle(cx, cy, r + 13, 'none', 3) + circle(cx, cy, r + 1, 'none', 3)
        cross = line(cx, cy - r, cx, cy + r, frame, 6) + line(cx - r, cy, cx + r, cy, frame, 6)
        b += [cross, ring]
        nb += [cross, ring]
    else:
        ring = rect(x - 8, y - 8, ww + 16, hh + 16, 'none', 6, 12, frame) + rect(x - 14, y - 14, ww + 28, hh + 28, 'none', 8, 3) + rect(x, y, ww, hh, 'none', 3, 3)
        cross = line(x + ww / 2, y, x + ww / 2, y + hh, frame, 6) + line(x, y + hh * 0.45, x + ww, y + hh * 0.45, frame, 6)
        b += [cross, ring]
        nb += [cross, ring]
        if sill:
            s = rect(x - 22, y + hh + 8, ww + 44, 14, frame, 5, 3)
            b.append(s)
            nb.append(s)
    if curtain:
        for side in (-1, 1):
            cx0 = x - 18 if side < 0 else x + ww + 18
            d = f'M{f(cx0)} {f(y - 20)} Q{f(cx0 + side * -40)} {f(y + hh * 0.4)} {f(cx0 + side * -6)} {f(y + hh + 6)} L{f(cx0 + side * 14)} {f(y + hh + 6)} L{f(cx0 + side * 14)} {f(y - 20)} Z'
            b.append(path(d, curtain, 3))
            nb.append(path(d, curtain, 3))
        rod = line(x - 40, y - 20, x + ww + 40, y - 20, WOOD_DARK, 6)
        b.append(rod)
        nb.append(rod)
    return svg(w, h, ''.join(b), (0.5, 0.5)), svg(w, h, ''.join(nb), (0.5, 0.5))

def dutch_door():
    """The front door: its top half open onto the garden, the bottom half shut."""
    w, h = 150, 250
    shape = Shape('rect', 22, 22, 106, 100)
    b = [rect(8, 8, 134, 242, '#b07d50', 14), view('garden', shape, 5), rect(22, 22, 106, 100, 'none', 8, 3)]
    nb = [rect(8, 8, 134, 242, '#b07d50', 14), night_view('garden', shape, 5), rect(22, 22, 106, 100, 'none', 8, 3)]
    lower = [rect(22, 126, 106, 118, '#c98f62', 6), rect(34, 140, 82, 40, '#d9a277', 6, 3), rect(34, 188, 82, 40, '#d9a277', 6, 3),
             circle(112, 150, 5, INK, 0), rect(14, 118, 122, 12, '#e0b07a', 4, 3),
             path('M20 22 L-6 30 L-6 118 L20 122 Z', '#c98f62', 3)]
    b += lower
    nb += lower
    return svg(w, h, ''.join(b), (0.5, 0)), svg(w, h, ''.join(nb), (0.5, 0))

def kitchen_table():
    w, h = 190, 110
    b = [rect(20, 30, 10, 80, '#a9744f', 3), rect(160, 30, 10, 80, '#a9744f', 3), rect(86, 30, 18, 74, '#a9744f', 3),
         path('M6 20 H184 L176 52 H14 Z', '#fff8ee', 4)]
    for i in range(8):
        b.append(f'<rect x="{14 + i * 21}" y="22" width="10" height="28" fill="#f4a6a0" opacity="0.75"/>')
    b.append(rect(2, 12, 186, 14, '#c98f62', 6))
    return svg(w, h, ''.join(b), (0.5, 0))

def stool(colour='#c98f62'):
    b = [rect(10, 20, 8, 56, '#a9744f', 3), rect(62, 20, 8, 56, '#a9744f', 3), rect(0, 10, 80, 16, colour, 8),
         line(14, 54, 66, 54, '#a9744f', 5)]
    return svg(80, 76, ''.join(b), (0.5, 0))

def cooking_range():
    w, h = 130, 120
    b = [rect(6, 20, 118, 100, '#f6efe2', 10), rect(20, 46, 90, 54, '#e3d8c6', 8, 3), rect(34, 58, 62, 22, '#2f2b33', 5, 3),
         line(30, 40, 100, 40, INK, 3), rect(2, 10, 126, 16, '#7b7a82', 6),
         circle(24, 34, 4, '#e25b4e', 0), circle(38, 34, 4, '#e25b4e', 0),
         # A pot and a kettle on the hob.
         rect(20, -34 + 34, 40, 0, 'none', 0, 0)]
    pot = [path('M18 10 V-22 H62 V10 Z', '#e25b4e', 3), rect(12, -28, 56, 8, '#c2463b', 4, 3), line(34, -34, 46, -34, INK, 5)]
    kettle = [path('M78 10 Q76 -24 96 -26 Q116 -24 114 10 Z', '#7fc8c0', 3), path('M114 -8 Q128 -14 126 -26', 'none', 4),
              path('M84 -26 Q96 -44 108 -26', 'none', 4)]
    body = ''.join(b) + ''.join(pot) + ''.join(kettle)
    return svg(w, 160, f'<g transform="translate(0 40)">{body}</g>', (0.5, 0))

def sink_counter():
    w, h = 140, 110
    b = [rect(6, 24, 128, 86, '#c4dcc4', 8), rect(16, 40, 50, 60, '#d6e8d6', 6, 3), rect(74, 40, 50, 60, '#d6e8d6', 6, 3),
         circle(58, 70, 4, INK, 0), circle(82, 70, 4, INK, 0), rect(0, 14, 140, 14, '#e8dcc6', 5),
         path('M44 14 V0 Q44 -14 60 -14 H66 V-6', 'none', 5, '#9aa3ad'), rect(30, 10, 80, 6, '#b9c3cc', 2, 0)]
    plates = ''.join(ellipse(104 + i * 0, 4 - i * 6, 14, 4, '#fff8ee', 2.5) for i in range(3))
    return svg(w, 130, f'<g transform="translate(0 20)">{"".join(b)}{plates}</g>', (0.5, 0))

def jar_shelf():
    w, h = 150, 90
    b = [rect(0, 70, 150, 12, '#c98f62', 4), path('M16 82 L26 90 M134 82 L124 90', 'none', 4)]
    for i, (c, lid) in enumerate([('#f39a4a', RED), ('#f7d36b', TEAL), ('#e98fa4', '#f2a65a'), ('#b7d98a', PINK)]):
        x = 10 + i * 34
        b.append(rect(x, 28, 28, 42, '#eef6fa', 6, 3) + rect(x + 4, 42, 20, 24, c, 4, 0) + rect(x - 2, 22, 32, 10, lid, 3, 3))
    return svg(w, h, ''.join(b), (0.5, 0))

def floor_lamp():
    w, h = 90, 240
    b = [path('M45 236 V70', 'none', 6, '#7b6a5a'), ellipse(45, 236, 26, 6, '#7b6a5a', 3),
         path('M14 70 L26 20 H64 L76 70 Z', '#f7d9a0', 4), line(20, 56, 70, 56, '#e8b86a', 3)]
    return svg(w, h, ''.join(b), (0.5, 0))

def armchair(colour='#e98f7d', colour2='#f3b2a2'):
    w, h = 150, 140
    b = [rect(20, 124, 10, 16, '#8e6241', 3, 3), rect(120, 124, 10, 16, '#8e6241', 3, 3),
         path('M20 126 V40 Q20 10 50 10 H104 Q132 10 132 40 V126 Z', colour, 4),
         rect(30, 72, 96, 40, colour2, 14, 3), path('M6 128 V62 Q6 46 22 46 Q38 46 38 62 V128 Z', colour, 4),
         path('M114 128 V62 Q114 46 130 46 Q146 46 146 62 V128 Z', colour, 4),
         rect(60, 40, 30, 26, '#fff8ee', 8, 3)]
    return svg(w, h, ''.join(b), (0.5, 0))

def stairs():
    """The stairs up to the bedroom landing along the back wall, with a cupboard under them."""
    w, h = 250, 590
    steps = 12
    rise, run = 570 / steps, 220 / steps
    # The side of the stairs: a sawtooth top from the floor on the right up to the beam on the left.
    pts = [(245, 590)]
    for i in range(steps):
        x = 245 - i * run
        y = 590 - (i + 1) * rise
        pts += [(x, y), (x - run, y)]
    pts += [(20, 20), (20, 590)]
    b = [path(poly(pts), '#c98f62', 4)]
    b.append(path('M245 590 L25 20', 'none', 14, '#b07d50'))
    for i in range(steps):
        x = 245 - i * run
        y = 590 - (i + 1) * rise
        b.append(rect(x - run - 6, y - 3, run + 10, 11, '#e0b07a', 3, 2.5))
    b.append(path('M150 590 V470 Q120 430 90 470 V590 Z', '#b07d50', 4) + circle(140, 532, 4, INK, 0))
    # The handrail and its posts.
    b.append(path('M248 480 L26 -10', 'none', 7, '#8e6241'))
    for i in range(1, steps, 2):
        x = 245 - i * run - run / 2
        y = 590 - (i + 1) * rise
        b.append(line(x, y, x, y - 96, '#8e6241', 4))
    return svg(w, h, ''.join(b), (0.5, 0))

def wood_stove(frame=0):
    w, h = 110, 600
    b = [rect(44, 0, 22, 470, '#5e5a63', 3), rect(40, 300, 30, 14, '#4c4851', 4, 3),
         path('M14 480 Q10 600 30 600 H80 Q100 600 96 480 Z', '#5e5a63', 4), rect(8, 466, 94, 20, '#4c4851', 6),
         rect(28, 512, 54, 44, '#2f2b33', 8, 3), rect(20, 592, 16, 8, '#4c4851', 2, 2), rect(74, 592, 16, 8, '#4c4851', 2, 2)]
    fl = [(40, 552, 55, 520, 66, 552), (46, 552, 56, 530 if frame else 526, 62, 552)]
    b.append(path('M34 554 Q44 520 55 514 Q70 528 76 554 Z' if frame == 0 else 'M34 554 Q40 526 52 520 Q70 520 76 554 Z', '#f39a3d', 0))
    b.append(path('M44 554 Q52 532 56 528 Q64 538 66 554 Z' if frame == 0 else 'M44 554 Q48 536 58 530 Q64 542 66 554 Z', '#ffd36b', 0))
    return svg(w, h, ''.join(b), (0.5, 0))

def sofa(colour='#8fb8de', colour2='#b5d2ec'):
    w, h = 230, 130
    b = [rect(24, 114, 10, 16, '#8e6241', 3, 3), rect(196, 114, 10, 16, '#8e6241', 3, 3),
         path('M20 116 V40 Q20 16 44 16 H186 Q210 16 210 40 V116 Z', colour, 4),
         rect(30, 70, 170, 40, colour2, 14, 3), line(115, 72, 115, 108, INK, 3),
         path('M4 118 V58 Q4 42 20 42 Q36 42 36 58 V118 Z', colour, 4), path('M194 118 V58 Q194 42 210 42 Q226 42 226 58 V118 Z', colour, 4),
         rect(44, 36, 40, 34, '#ffd36b', 10, 3), rect(150, 40, 36, 30, '#f7a1c4', 10, 3)]
    return svg(w, h, ''.join(b), (0.5, 0))

def coffee_table():
    w, h = 140, 56
    b = [rect(14, 14, 8, 42, '#8e6241', 3), rect(118, 14, 8, 42, '#8e6241', 3), rect(0, 4, 140, 16, '#c98f62', 7), line(20, 40, 120, 40, '#8e6241', 4)]
    return svg(w, h, ''.join(b), (0.5, 0))

def tv_cabinet():
    w, h = 120, 200
    b = [rect(10, 110, 100, 86, '#c98f62', 8), rect(20, 124, 36, 60, '#d9a277', 6, 3), rect(64, 124, 36, 60, '#d9a277', 6, 3),
         rect(14, 30, 92, 76, '#f2a65a', 16), rect(24, 40, 58, 56, '#8a9aa8', 12, 3), circle(94, 56, 5, INK, 0), circle(94, 76, 5, INK, 0),
         line(40, 30, 24, 4, INK, 3), line(70, 30, 88, 6, INK, 3)]
    return svg(w, h, ''.join(b), (0.5, 0))

def tv_light():
    """The picture on the screen, in the lamplight overlay: cartoons glow in the evening."""
    w, h = 120, 200
    g = radial_glow('g', '#bfe3ff', 0.6)
    b = [f'<defs>{g}</defs><ellipse cx="53" cy="68" rx="70" ry="60" fill="url(#g)"/>', rect(24, 40, 58, 56, '#a8dcf0', 12, 0),
         circle(44, 62, 8, '#ffd36b', 0), path('M56 84 q8 -16 16 0 z', '#f7a1c4', 0)]
    return svg(w, h, ''.join(b), (0.5, 0))

def dresser():
    w, h = 130, 150
    b = [rect(8, 10, 114, 136, '#e3b88a', 10)]
    for i in range(3):
        b.append(rect(18, 22 + i * 40, 94, 32, '#eccba2', 6, 3) + circle(65, 38 + i * 40, 5, INK, 0))
    b.append(rect(0, 0, 130, 14, '#c98f62', 6))
    b.append(path('M30 0 Q40 -28 52 0 Z', '#8fcf7a', 3) + rect(34, -6, 14, 8, '#e98f7d', 2, 2))
    return svg(w, 180, f'<g transform="translate(0 30)">{"".join(b)}</g>', (0.5, 0))

def wall_shelf(w=150):
    b = [rect(0, 30, w, 12, '#c98f62', 4), path(f'M14 42 L24 54 M{w - 14} 42 L{w - 24} 54', 'none', 4)]
    return svg(w, 56, ''.join(b), (0.5, 0))

def partition():
    w, h = 60, 600
    b = [rect(10, 0, 40, 600, CREAM, 0, 4), line(20, 20, 20, 590, '#eadcc0', 6)]
    return svg(w, h, ''.join(b), (0.5, 0))

def washer():
    w, h = 100, 110
    b = [rect(6, 10, 88, 98, '#f4f7fa', 12), line(6, 32, 94, 32, INK, 3), circle(50, 68, 28, '#cfe6f2', 4), circle(50, 68, 18, '#e6f3fa', 3),
         circle(20, 21, 4, TEAL, 0), circle(34, 21, 4, PINK, 0), rect(60, 16, 26, 10, '#cfd8e0', 3, 2)]
    return svg(w, h, ''.join(b), (0.5, 0))

def basket():
    b = [path('M8 14 L16 66 H64 L72 14 Z', '#e0b07a', 4), path('M12 30 H68 M14 46 H66', 'none', 3, '#c4925e'),
         path('M10 14 Q24 -4 36 10 Q48 -6 70 14', '#a8c8e8', 3)]
    return svg(80, 66, ''.join(b), (0.5, 0))

def bathtub():
    w, h = 190, 140
    b = [path('M10 50 H180 Q182 110 140 118 H50 Q8 110 10 50 Z', '#ffffff', 4), rect(4, 42, 182, 14, '#f4f7fa', 7),
         path('M36 118 q-8 14 -14 18 M154 118 q8 14 14 18', 'none', 6, '#e0b07a'),
         path('M160 42 V6 Q160 -4 150 -4 H140', 'none', 5, '#9aa3ad')]
    for cx, cy, r in [(40, 40, 16), (64, 32, 20), (92, 38, 17), (118, 30, 19), (144, 38, 14), (80, 22, 12), (106, 18, 10)]:
        b.append(circle(cx, cy, r, '#f4fbff', 2.5, '#a8cfe0') + circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, '#ffffff', 0))
    return svg(w, 150, f'<g transform="translate(0 10)">{"".join(b)}</g>', (0.5, 0))

def towel_rack():
    b = [line(6, 10, 94, 10, '#9aa3ad', 5), path('M20 10 V60 Q20 70 30 70 H46 V10 Z', '#f7a1c4', 3), path('M54 10 V50 H80 V10 Z', '#a8d8f0', 3)]
    return svg(100, 76, ''.join(b), (0.5, 1))

def pendant():
    b = [line(40, 0, 40, 60, INK, 3), path('M10 90 Q12 58 40 56 Q68 58 70 90 Z', '#f2a65a', 4), ellipse(40, 92, 14, 6, '#fff3c4', 2)]
    return svg(80, 100, ''.join(b), (0.5, 1))

def picture_frame(kind='carrot'):
    w, h = 100, 84
    b = [rect(4, 4, 92, 76, '#c98f62', 6), rect(14, 14, 72, 56, '#fff8ee', 3, 3)]
    if kind == 'carrot':
        b.append(path('M40 28 Q50 22 60 28 Q56 52 50 62 Q44 52 40 28 Z', '#f59a3a', 2.5) + path('M46 26 q-4 -8 0 -10 M54 26 q4 -8 0 -10', 'none', 3, '#66b856'))
    else:
        b.append(path('M14 70 L40 38 L56 56 L68 44 L86 70 Z', '#a8d98f', 2.5) + circle(70, 28, 7, '#ffe08a', 2))
    return svg(w, h, ''.join(b), (0.5, 0.5))

def wall_clock():
    b = [circle(40, 40, 34, '#fff8ee', 4), circle(40, 40, 3, INK, 0), line(40, 40, 40, 18, INK, 4), line(40, 40, 56, 46, INK, 4)]
    for i in range(12):
        a = i * math.pi / 6
        b.append(circle(40 + 26 * math.cos(a), 40 + 26 * math.sin(a), 2, INK, 0))
    return svg(80, 80, ''.join(b), (0.5, 0.5))

def potted_plant():
    b = [path('M22 60 H78 L70 110 H30 Z', '#e98f7d', 4), path('M50 60 Q30 20 14 24 Q26 46 50 60 Q60 14 80 8 Q76 40 50 60 Q74 34 92 40 Q76 58 50 60', '#7cc36b', 3)]
    return svg(100, 110, ''.join(b), (0.5, 0))

def draw_interior():
    write(P + 'wall.svg', wall_tile())
    write(P + 'wall_bath.svg', wall_tile('#e6f3f5', bath=True))
    write(P + 'ceiling.svg', ceiling_tile())
    write(P + 'floor.svg', floor_tile())
    write(P + 'house_end.svg', house_end())
    write(P + 'wardrobe.svg', wardrobe())
    write(P + 'bed.svg', bed())
    write(P + 'rug.svg', rug())
    write(P + 'rug_blue.svg', rug('#a8c8e8', '#cfe3f2', 260))
    write_pair(P + 'round_window', window_piece('garden', Shape('circle', 90, 90, 62), 180, 180, curtain=None), '_night')
    write_pair(P + 'kitchen_window', window_piece('garden', Shape('rect', 46, 40, 108, 100), 200, 200, curtain='#f7c9a8'), '_night')
    write_pair(P + 'bath_window', window_piece('garden', Shape('circle', 60, 60, 36), 120, 120), '_night')
    write_pair(P + 'front_door', dutch_door(), '_night')
    write(P + 'kitchen_table.svg', kitchen_table())
    write(P + 'stool.svg', stool())
    write(P + 'cooking_range.svg', cooking_range())
    write(P + 'sink_counter.svg', sink_counter())
    write(P + 'jar_shelf.svg', jar_shelf())
    write(P + 'floor_lamp.svg', floor_lamp())
    write(P + 'armchair.svg', armchair())
    write(P + 'stairs.svg', stairs())
    write(P + 'wood_stove_1.svg', wood_stove(0))
    write(P + 'wood_stove_2.svg', wood_stove(1))
    write(P + 'sofa.svg', sofa())
    write(P + 'coffee_table.svg', coffee_table())
    write(P + 'tv_cabinet.svg', tv_cabinet())
    write(P + 'tv_light.svg', tv_light())
    write(P + 'dresser.svg', dresser())
    write(P + 'wall_shelf.svg', wall_shelf())
    write(P + 'partition.svg', partition())
    write(P + 'washer.svg', washer())
    write(P + 'basket.svg', basket())
    write(P + 'bathtub.svg', bathtub())
    write(P + 'towel_rack.svg', towel_rack())
    write(P + 'pendant.svg', pendant())
    write(P + 'picture_carrot.svg', picture_frame('carrot'))
    write(P + 'picture_hills.svg', picture_frame('hills'))
    write(P + 'wall_clock.svg', wall_clock())
    write(P + 'potted_plant.svg', potted_plant())
    write(P + 'lamp_glow.svg', light_pool(300, 300, '#ffe2a0', 0.7))
    write(P + 'fire_glow.svg', light_pool(260, 200, '#ffb870', 0.6))

def interior(a):
    L = LAYOUT
    lo, hi = L['left_wall'], L['right_wall']
    # Outside the house's ends: the garden's hills and grass.
    a.tiles('OutsideHills', 'art/places/strips/hills.svg', -12, lo, -2.3, 'Background', 0, group='green')
    a.tiles('OutsideHills', 'art/places/strips/hills_snow.svg', -12, lo, -2.3, 'Background', 0, group='snow')
    a.tiles('OutsideHills', 'art/places/strips/hills.svg', hi, hi + 12, -2.3, 'Background', 0, group='green')
    a.tiles('OutsideHills', 'art/places/strips/hills_snow.svg', hi, hi + 12, -2.3, 'Background', 0, group='snow')
    for g, snow in (('green', ''), ('snow', '_snow')):
        a.tiles('OutsideGround', f'art/places/strips/grass{snow}.svg', lo - 12, lo, -2.15, 'Background', 0, group=g, fit=3.3)
        a.tiles('OutsideGround', f'art/places/strips/grass{snow}.svg', hi, hi + 12, -2.15, 'Background', 0, group=g, fit=3.3)
    # The room: wall, ceiling, floor.
    a.tiles('Wall', 'art/places/home/wall.svg', lo, L['partition'], FLOOR_Y, 'Background', 1, fit=6.2)
    a.tiles('BathWall', 'art/places/home/wall_bath.svg', L['partition'], hi, FLOOR_Y, 'Background', 1, fit=6.2)
    a.tiles('Ceiling', 'art/places/home/ceiling.svg', lo, hi, 3.3, 'Background', 2, fit=2.0)
    a.tiles('Floor', 'art/places/home/floor.svg', lo, hi, FLOOR_Y, 'Background', 3, fit=3.2)
    a.add('HouseEndLeft', 'art/places/home/house_end.svg', (lo + 0.5, FLOOR_Y - 0.3, 0), 'Background', 6)
    a.add('HouseEndRight', 'art/places/home/house_end.svg', (hi - 0.5, FLOOR_Y - 0.3, 0), 'Background', 6, flip=True)
    H = 'art/places/home/'
    # Bedroom
    a.add('Wardrobe', H + 'wardrobe.svg', (L['wardrobe'], FOOT, 0), 'Default', 0)
    a.add('BedroomWindow', H + 'round_window.svg', (L['bedroom_window'], 0.55, 0), 'Background', 8)
    a.lit('BedroomWindowNight', H + 'round_window_night.svg', (L['bedroom_window'], 0.55, 0), 'Background', 9)
    a.add('PictureHills', H + 'picture_hills.svg', (4.4, 1.15, 0), 'Background', 8)
    a.add('Rug', H + 'rug.svg', (L['rug'], -2.9, 0), 'Background', 5)
    a.add('Bed', H + 'bed.svg', (L['bed'], FOOT, 0), 'Default', 0)
    a.add('BedPicture', H + 'picture_carrot.svg', (L['bed'], 0.55, 0), 'Background', 8)
    # Front door to the garden
    a.add('FrontDoor', H + 'front_door.svg', (L['front_door'], FOOT + 0.02, 0), 'Background', 8)
    a.lit('FrontDoorNight', H + 'front_door_night.svg', (L['front_door'], FOOT + 0.02, 0), 'Background', 9)
    # Kitchen
    a.add('JarShelf', H + 'jar_shelf.svg', (10.75, 0.4, 0), 'Background', 8)
    a.add('WallClock', H + 'wall_clock.svg', (9.6, 1.5, 0), 'Background', 8)
    a.add('KitchenTable', H + 'kitchen_table.svg', (L['table'], FOOT, 0), 'Default', 1)
    a.add('StoolLeft', H + 'stool.svg', (L['table'] - 0.85, FOOT, 0), 'Default', 0)
    a.add('StoolRight', H + 'stool.svg', (L['table'] + 0.85, FOOT, 0), 'Default', 0)
    a.add('CookingRange', H + 'cooking_range.svg', (L['range'], FOOT, 0), 'Default', 0)
    a.add('KitchenWindow', H + 'kitchen_window.svg', (L['sink'], 0.2, 0), 'Background', 8)
    a.lit('KitchenWindowNight', H + 'kitchen_window_night.svg', (L['sink'], 0.2, 0), 'Background', 9)
    a.add('SinkCounter', H + 'sink_counter.svg', (L['sink'], FOOT, 0), 'Default', 0)
    # Sitting room
    a.add('FloorLamp', H + 'floor_lamp.svg', (L['lamp'], FOOT, 0), 'Default', 0)
    a.lit('FloorLampLight', H + 'lamp_glow.svg', (L['lamp'], -0.55, 0), 'Props', 20)
    a.add('RugBlue', H + 'rug_blue.svg', (17.9, -2.95, 0), 'Background', 5)
    a.add('Armchair', H + 'armchair.svg', (L['armchair'], FOOT, 0), 'Default', 0)
    a.add('PottedPlant', H + 'potted_plant.svg', (-0.55, FOOT, 0), 'Default', 1, scale=0.8)
    a.add('Stairs', H + 'stairs.svg', (L['stairs'], FOOT, 0), 'Background', 8)
    a.add('WoodStove', H + 'wood_stove_1.svg', (L['stove'], FOOT - 0.02, 0), 'Default', 0,
          extra=[{'type': 'SimpleAnim', 'sprites': [H + 'wood_stove_1.svg', H + 'wood_stove_2.svg'], 'fps': 2}])
    a.lit('StoveGlow', H + 'fire_glow.svg', (L['stove'], -1.9, 0), 'Props', 20)
    a.add('Sofa', H + 'sofa.svg', (L['sofa'], FOOT, 0), 'Default', 0, scale=0.9)
    a.add('SofaPicture', H + 'picture_hills.svg', (L['sofa'], 0.7, 0), 'Background', 8)
    a.add('CoffeeTable', H + 'coffee_table.svg', (18.35, FOOT - 0.05, 0), 'Default', 2)
    a.add('TvCabinet', H + 'tv_cabinet.svg', (L['tv'], FOOT, 0), 'Default', 0)
    a.lit('TvLight', H + 'tv_light.svg', (L['tv'], FOOT, 0), 'Default', 1)
    a.add('Dresser', H + 'dresser.svg', (L['dresser'], FOOT, 0), 'Default', 0, scale=0.9)
    a.add('PhotoShelf', H + 'wall_shelf.svg', (L['dresser'], 0.35, 0), 'Background', 8)
    # Bath nook
    a.add('Partition', H + 'partition.svg', (L['partition'], FOOT, 0), 'Background', 7)
    a.add('Washer', H + 'washer.svg', (L['washer'], FOOT, 0), 'Default', 0)
    a.add('Basket', H + 'basket.svg', (23.0, FOOT, 0), 'Default', 1)
    a.add('BathWindow', H + 'bath_window.svg', (24.35, 0.9, 0), 'Background', 8)
    a.lit('BathWindowNight', H + 'bath_window_night.svg', (24.35, 0.9, 0), 'Background', 9)
    a.add('TowelRack', H + 'towel_rack.svg', (22.9, 0.6, 0), 'Background', 8)
    a.add('Bathtub', H + 'bathtub.svg', (L['bath'], FOOT, 0), 'Default', 0, scale=0.95)
    # Lamps under the beam, lit in the evening.
    for i, x in enumerate([3.3, 9.6, 14.4, 19.0, 23.6]):
        a.add('Pendant', H + 'pendant.svg', (x, 3.32, 0), 'Background', 9)
        a.lit('PendantLight', H + 'lamp_glow.svg', (x, 2.0, 0), 'Props', 20, scale=1.3)

# ---- The garden ---------------------------------------------------------------------------------------
def ruzi_burrow(snow=False):
    w, h = 300, 220
    b = [path('M10 216 Q20 60 150 50 Q280 60 290 216 Z', '#b58a62'), path('M40 216 Q46 110 150 100 Q254 110 260 216', 'none', 6, '#a27a55'),
         path('M110 216 V160 Q150 116 190 160 V216 Z', '#7a5a3e', 4), circle(178, 186, 5, '#ffd36b', 0),
         rect(212, 120, 40, 30, '#f7a1c4', 6, 3), line(232, 150, 232, 216, WOOD_DARK, 5), path('M60 80 V40 H80 V74', '#9aa3ad', 3),
         circle(70, 36, 8, '#ddd', 0, extra=' opacity="0.7"')]
    if not snow:
        b.append(path('M24 190 q10 -20 20 0 M250 196 q8 -16 16 0', 'none', 4, '#7fb865'))
        b.append(circle(86, 200, 7, '#f7a1c4', 2) + circle(220, 204, 7, '#ffd36b', 2))
    else:
        b.append(path('M14 180 Q20 60 150 50 Q280 60 288 180 Q260 120 150 110 Q46 116 14 180 Z', SNOW, 3))
    return svg(w, h, ''.join(b), (0.5, 0))

def shed(snow=False):
    w, h = 260, 280
    b = [rect(24, 96, 212, 184, '#c98f62', 0), path('M10 106 L130 20 L250 106 Z', '#8fb8a0', 4), rect(24, 100, 212, 180, 'none', 0, 4),
         path('M90 280 V150 H170 V280 Z', '#a9744f', 4), line(130, 150, 130, 280, INK, 3), circle(120, 214, 4, INK, 0),
         rect(190, 140, 34, 34, GLASS, 5, 3)]
    for x in range(36, 230, 26):
        b.append(line(x, 110, x, 276, '#b07d50', 2))
    if snow:
        b.append(path('M6 108 L130 14 L254 108 Q130 70 6 108 Z', SNOW, 3))
    return svg(w, h, ''.join(b), (0.5, 0))

def scarecrow():
    b = [line(60, 230, 60, 60, WOOD_DARK, 8), line(10, 110, 110, 110, WOOD_DARK, 7), path('M30 100 H90 L84 170 H36 Z', '#7fa7c9', 4),
         circle(60, 56, 26, '#f4e3c3', 4), path('M26 44 H94 L80 20 H40 Z', '#e0b07a', 4), rect(20, 40, 80, 8, '#e0b07a', 3, 3),
         circle(50, 56, 3, INK, 0), circle(70, 56, 3, INK, 0), path('M52 68 q8 6 16 0', 'none', 3)]
    return svg(120, 230, ''.join(b), (0.5, 0))

def washing_line():
    b = [line(10, 10, 10, 200, WOOD_DARK, 7), line(290, 10, 290, 200, WOOD_DARK, 7), path('M10 20 Q150 44 290 20', 'none', 3)]
    for x, c in [(60, '#f7a1c4'), (120, '#a8d8f0'), (190, '#ffd36b'), (240, '#ffffff')]:
        y = 20 + 24 * (1 - ((x - 150) / 140) ** 2)
        b.append(path(f'M{x - 20} {y} h40 v44 q-20 8 -40 0 z', c, 3))
    return svg(300, 200, ''.join(b), (0.5, 0))

def compost():
    b = [rect(10, 30, 130, 90, '#b07d50', 6), path('M10 60 H140 M10 90 H140', 'none', 3, '#8e6241'),
         path('M18 30 Q50 6 80 24 Q110 4 132 30 Z', '#8c6a4a', 3), path('M40 20 q6 -12 12 0 M96 16 q6 -12 12 0', 'none', 4, '#7fb865')]
    return svg(150, 120, ''.join(b), (0.5, 0))

def raised_bed():
    b = [rect(6, 40, 228, 50, '#c98f62', 6), rect(14, 34, 212, 16, '#86583a', 5, 3)]
    for x in range(30, 220, 40):
        b.append(path(f'M{x} 36 q-10 -24 -2 -30 q6 10 2 30 M{x + 4} 36 q10 -22 2 -30', '#7cc36b', 2.5))
    return svg(240, 90, ''.join(b), (0.5, 0))

def hammock():
    b = [line(20, 20, 20, 220, '#a9744f', 12), line(280, 20, 280, 220, '#a9744f', 12), path('M20 70 Q150 190 280 70 Q150 150 20 70 Z', '#f2a65a', 3),
         path('M40 86 Q150 168 260 86', 'none', 3, '#fff8ee'), circle(20, 20, 26, '#86c66f', 4), circle(280, 20, 26, '#86c66f', 4)]
    return svg(300, 220, ''.join(b), (0.5, 0))

def draw_garden():
    write(P + 'ruzi_burrow.svg', ruzi_burrow())
    write(P + 'ruzi_burrow_snow.svg', ruzi_burrow(True))
    write(P + 'shed.svg', shed())
    write(P + 'shed_snow.svg', shed(True))
    write(P + 'scarecrow.svg', scarecrow())
    write(P + 'washing_line.svg', washing_line())
    write(P + 'compost.svg', compost())
    write(P + 'raised_bed.svg', raised_bed())
    write(P + 'hammock.svg', hammock())
    write(P + 'house_lights.svg', house_lights())
    write(P + 'house_snow.svg', house_snow())
    write('places/common/tree.svg', tree_round())
    write('places/common/tree_snow.svg', tree_round(bare=True, snow=True))
    write('places/common/bush_snow.svg', bush(snow=True))
    write('places/common/fence_snow.svg', fence(snow=True))
    write('places/common/lamp.svg', lamp_post())
    write('places/common/lamp_snow.svg', lamp_post(snow=True))
    write('places/common/lamp_glow.svg', light_pool(300, 300))

def house_lights():
    """The mushroom house's windows and the lamp by its door, lit, on the house's own canvas."""
    lt = Lights()
    lt.round_window(172, 380, 28)
    lt.round_window(350, 380, 24)
    return lt.svg(520, 530, (0.5, 0.02))

def house_snow():
    b = path('M36 300 Q40 112 260 92 Q480 112 486 300 Q470 240 420 250 Q400 200 340 214 Q300 170 250 186 Q200 160 160 204 '
             'Q110 190 90 240 Q50 236 36 300 Z', SNOW, 3)
    b += path('M200 512 h120 v-8 q-60 -10 -120 0 z', SNOW, 0)
    return svg(520, 530, b, (0.5, 0.02))

def garden(a, keep_positions):
    lo, hi = 84, 116
    a.season = VILLAGE_WINTER
    for g, snow in (('green', ''), ('snow', '_snow')):
        a.tiles('FarTrees', f'art/places/strips/far_trees{snow}.svg', lo - VIEW, hi + VIEW, -1.0, 'Background', 0, group=g)
        a.tiles('Hills', f'art/places/strips/hills{snow}.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 1, group=g)
        a.tiles('Ground', f'art/places/strips/grass{snow}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)
    C = 'art/places/common/'
    H = 'art/places/home/'
    a.add('RuziBurrow', H + 'ruzi_burrow.svg', (85.6, -2.45, 0), 'Default', 0, group='green')
    a.add('RuziBurrow', H + 'ruzi_burrow_snow.svg', (85.6, -2.45, 0), 'Default', 0, group='snow')
    a.add('GardenFence', 'art/home/fence.svg', (90.2, -2.5, 0), 'Props', 1, scale=0.8, group='green')
    a.add('GardenFence', C + 'fence_snow.svg', (90.2, -2.5, 0), 'Props', 1, scale=0.8, group='snow')
    a.add('House', 'art/home/mushroom_house.svg', (96.2, -2.55, 2), 'Props', 0, scale=0.8)
    a.lit('HouseLights', H + 'house_lights.svg', (96.2, -2.55, 2), 'Props', 6, scale=0.8)
    a.add('HouseSnow', H + 'house_snow.svg', (96.2, -2.55, 2), 'Props', 5, scale=0.8, group='snow')
    a.add('Scarecrow', H + 'scarecrow.svg', (100.2, -2.3, 0), 'Default', 0, scale=0.9)
    a.add('ChestnutTree', C + 'tree.svg', (104.6, -2.4, 3), 'Default', -1, group='green')
    a.add('ChestnutTree', C + 'tree_snow.svg', (104.6, -2.4, 3), 'Default', -1, group='snow')
    a.add('Bush', 'art/home/bush.svg', (103.2, -2.5, 1), 'Props', 1, scale=0.8, group='green')
    a.add('Bush', C + 'bush_snow.svg', (103.2, -2.5, 1), 'Props', 1, scale=0.8, group='snow')
    a.add('RaisedBed', H + 'raised_bed.svg', (107.6, -2.55, 0), 'Default', 1, group='green')
    a.add('Compost', H + 'compost.svg', (106.0, -2.45, 0), 'Default', 0)
    a.add('WashingLine', H + 'washing_line.svg', (110.4, -2.45, 0), 'Default', 0, scale=0.9)
    a.add('Shed', H + 'shed.svg', (113.6, -2.45, 0), 'Default', 0, group='green')
    a.add('Shed', H + 'shed_snow.svg', (113.6, -2.45, 0), 'Default', 0, group='snow')
    a.add('Hammock', H + 'hammock.svg', (92.9, -2.45, 0), 'Default', -1, scale=0.85, group='green')
    a.add('Tree', C + 'tree.svg', (88.0, -2.4, 3), 'Default', -2, scale=0.9, group='green')
    a.add('Tree', C + 'tree_snow.svg', (88.0, -2.4, 3), 'Default', -2, scale=0.9, group='snow')
    a.add('Flowers', 'art/places/common/flowers.svg', (99.0, -2.6, 0), 'Props', 2, group='green')
    for i, x in enumerate([82.3, 116.4]):
        a.add('Lamp', C + 'lamp.svg', (x, -2.5, 1), 'Props', 1, group='green')
        a.add('Lamp', C + 'lamp_snow.svg', (x, -2.5, 1), 'Props', 1, group='snow')
        a.lit('LampLight', C + 'lamp_glow.svg', (x, -0.15, 1), 'Props', 20, scale=0.8)

def home_scene():
    a = Art()
    a.season = VILLAGE_WINTER
    interior(a)
    garden(a, None)
    write_art('MushroomVillage_Home', a, keep=('Farm', 'Fertiliser'))
    move_activities(ACTIVITY_SPOTS, 'MushroomVillage_Home', 'MushroomVillage_Home')

def draw():
    draw_interior()
    draw_garden()
    write('places/common/flowers.svg', flowers())

if __name__ == '__main__':
    strips.draw()
    draw()
    home_scene()
