#!/usr/bin/env python3
"""Draws the lake and the town hub of Mushroom Village in the soft style of make_art.py and lays
them out in their scenes, and gives a few of their activities a moving Pilco. Only the scenes'
Art group and those templates are rewritten; anchors, scene data and living parts stay as they
are. Run from the repository root after make_art.py and make_scenes.py."""
import math, random
from make_art import svg, write, st, INK, pilco
from make_scenes import load, save, sprite, GROUND_Y, PILCO_Y
from art_kit import label, Lights, SNOW, path as kpath, svg as ksvg

WATER, WATER_DEEP, WATER_LIGHT = '#9fd6ea', '#86c4dd', '#e6f6fb'
WOOD, WOOD_DARK = '#c8925f', '#a9744f'
REED, REED_DARK, CATTAIL = '#7fb865', '#6fa35a', '#a0693f'

# ---- The lake ---------------------------------------------------------------------------------
def reeds(seed, n=7, w=180, h=190):
    r = random.Random(seed)
    b = []
    for i in range(n):
        x = 20 + i * (w - 40) / max(n - 1, 1) + r.uniform(-6, 6)
        top = r.uniform(30, 90)
        bend = r.uniform(-18, 18)
        b.append(f'<path d="M{x:.0f} {h} Q{x + bend / 2:.0f} {(h + top) / 2:.0f} {x + bend:.0f} {top:.0f}" fill="none" stroke="{REED_DARK}" stroke-width="5" stroke-linecap="round"/>')
        if i % 2 == 0:
            b.append(f'<ellipse cx="{x + bend:.0f}" cy="{top + 14:.0f}" rx="7" ry="18" {st(CATTAIL, 3)}/>')
        else:
            b.append(f'<path d="M{x:.0f} {h} q{-bend:.0f} -50 {-bend * 1.6:.0f} -80" fill="none" stroke="{REED}" stroke-width="6" stroke-linecap="round"/>')
    return svg(w, h, ''.join(b), (0.5, 0))

def jetty():
    # Seen from the shore: planks running out over the water, narrowing into the distance.
    W, H = 420, 230
    b = [f'<path d="M{70 + i * 70} {H - 12} V{H - 70 - i * 4}" stroke="{WOOD_DARK}" stroke-width="14" stroke-linecap="round"/>' for i in range(5)]
    b.append(f'<path d="M30 {H - 40} L150 40 H270 L390 {H - 40} Z" {st(WOOD)}/>')
    for i in range(1, 9):
        t = i / 9
        y = 40 + (H - 80) * t
        xl, xr = 150 - 120 * t, 270 + 120 * t
        b.append(f'<path d="M{xl:.0f} {y:.0f} H{xr:.0f}" stroke="{WOOD_DARK}" stroke-width="{1.5 + 2 * t:.1f}" stroke-linecap="round"/>')
    b.append(f'<path d="M30 {H - 40} V{H - 22} H390 V{H - 40}" {st(WOOD_DARK)}/>')
    b += [f'<path d="M{x} 40 V6" stroke="{INK}" stroke-width="8" stroke-linecap="round"/><circle cx="{x}" cy="6" r="6" fill="{WOOD}" stroke="{INK}" stroke-width="3"/>' for x in (152, 268)]
    b.append(f'<path d="M10 {H - 10} q30 -10 60 0 M350 {H - 10} q30 -10 60 0" fill="none" stroke="{WATER_LIGHT}" stroke-width="5" stroke-linecap="round"/>')
    return svg(W, H, ''.join(b), (0.5, 0.1))

def lily_pads():
    W, H = 360, 80
    b = []
    for cx, cy, rx, flower in [(60, 48, 46, False), (150, 30, 34, True), (250, 52, 50, False), (320, 26, 26, False)]:
        ry = rx * 0.42
        b.append(f'<path d="M{cx} {cy} L{cx + rx * 0.9:.0f} {cy - ry * 0.5:.0f} A{rx} {ry:.0f} 0 1 0 {cx + rx * 0.95:.0f} {cy + ry * 0.2:.0f} Z" {st("#8cc972", 3)}/>')
        b.append(f'<path d="M{cx - rx * 0.5:.0f} {cy} Q{cx} {cy + ry * 0.4:.0f} {cx + rx * 0.4:.0f} {cy}" fill="none" stroke="#6fa35a" stroke-width="2.5" stroke-linecap="round"/>')
        if flower:
            for a in (-40, -15, 15, 40):
                b.append(f'<ellipse cx="{cx}" cy="{cy - 14}" rx="7" ry="16" transform="rotate({a} {cx} {cy - 2})" {st("#f9c3cf", 2.5)}/>')
            b.append(f'<circle cx="{cx}" cy="{cy - 8}" r="6" fill="#ffe08a" stroke="{INK}" stroke-width="2"/>')
    return svg(W, H, ''.join(b), (0.5, 0))

def boat():
    W, H = 300, 150
    b = [f'<path d="M150 92 V14" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>',
         f'<path d="M156 18 Q214 50 156 84 Z" {st("#fff4e0", 3)}/>',
         f'<path d="M20 86 H280 Q262 138 200 140 H100 Q38 138 20 86 Z" {st("#e98f7d")}/>',
         f'<path d="M30 100 H270" stroke="#fff4e0" stroke-width="8" stroke-linecap="round"/>',
         f'<path d="M60 86 L24 60 M240 86 L276 112" stroke="{WOOD_DARK}" stroke-width="7" stroke-linecap="round"/>',
         f'<path d="M0 144 q30 -10 60 0 q30 10 60 0 M180 144 q30 -10 60 0 q30 10 60 0" fill="none" stroke="{WATER_LIGHT}" stroke-width="5" stroke-linecap="round"/>']
    return svg(W, H, ''.join(b), (0.5, 0.08))

def ripple_rings():
    return svg(200, 60, f'<ellipse cx="100" cy="30" rx="90" ry="22" fill="none" stroke="{WATER_LIGHT}" stroke-width="4" opacity="0.7"/>'
               f'<ellipse cx="100" cy="30" rx="56" ry="13" fill="none" stroke="{WATER_LIGHT}" stroke-width="4"/>'
               f'<ellipse cx="100" cy="30" rx="24" ry="6" fill="none" stroke="#ffffff" stroke-width="3"/>', (0.5, 0.5))

def pilco_fishing(frame):
    """Pilco with the rod; the frames lift and dip its tip so the line bobs."""
    base = pilco('fish')
    tip = [(-8, 0), (0, -10), (-8, 0), (8, 8)][frame]
    bob_y = 150 + [0, -6, 0, 5][frame]
    rod = (f'<path d="M88 120 L{156 + tip[0]} {24 + tip[1]}" stroke="#8a5a3b" stroke-width="5" stroke-linecap="round"/>'
           f'<path d="M{156 + tip[0]} {24 + tip[1]} Q{176 + tip[0]} 90 180 {bob_y}" fill="none" stroke="#7a7a7a" stroke-width="1.6"/>'
           f'<circle cx="180" cy="{bob_y}" r="6" fill="#e25b4e" stroke="{INK}" stroke-width="2"/>'
           f'<path d="M174 {bob_y} h12" stroke="#fff" stroke-width="2"/>')
    # The plain pose's rod is replaced by one that moves; the picture is wider to hold the line.
    body = base.split('>', 1)[1].rsplit('</svg>', 1)[0]
    plain = body[body.index('<path d="M88 120 L134 20"'):body.index('<ellipse cx="88" cy="120"')]
    body = body.replace(plain, rod)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="210" height="170" viewBox="0 0 210 170" data-pivot="0.333 0">'
            f'{body}\n</svg>\n')

# ---- The town hub -------------------------------------------------------------------------------
def shop_front(name, cap, wall, awning, sign_text, kind):
    W, H = 460, 520
    b = [f'<ellipse cx="230" cy="514" rx="200" ry="10" fill="#000" opacity="0.10"/>',
         f'<path d="M70 230 Q60 380 74 512 H386 Q400 380 390 230 Z" {st(wall)}/>',
         f'<path d="M96 250 Q90 380 100 505" fill="none" stroke="#000000" stroke-opacity="0.07" stroke-width="14" stroke-linecap="round"/>',
         f'<path d="M10 250 Q40 40 230 28 Q420 40 450 250 Q230 290 10 250 Z" {st(cap)}/>']
    r = random.Random(len(name))
    b += [f'<ellipse cx="{x}" cy="{y}" rx="{r.uniform(18, 30):.0f}" ry="{r.uniform(12, 20):.0f}" fill="#fff8ee" opacity="0.9"/>'
          for x, y in [(110, 150), (220, 90), (330, 160), (380, 226), (60, 226)]]
    # Striped awning over the window
    stripes = ''.join(f'<path d="M{x} 330 h22 v34 q-11 12 -22 0 z" fill="{awning if i % 2 == 0 else "#fff8ee"}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                      for i, x in enumerate(range(96, 364, 22)))
    b.append(f'<rect x="100" y="360" width="150" height="110" rx="12" {st("#bfe3f2")}/>')
    b.append(f'<path d="M175 362 V468 M102 415 H248" stroke="{INK}" stroke-width="3"/>')
    b.append(stripes)
    b.append(f'<path d="M274 512 V398 Q310 360 346 398 V512 Z" {st("#b5835a")}/><circle cx="334" cy="456" r="5" fill="{INK}"/>')
    b.append(f'<rect x="120" y="276" width="220" height="46" rx="14" {st("#fff8ee", 3)}/>')
    b.append(label(sign_text, 230, 288, 22))
    if kind == 'shop':  # crates of carrots and apples in the window and by the door
        b.append(f'<rect x="112" y="430" width="56" height="34" rx="6" {st("#e0b07a", 3)}/>'
                 f'<path d="M122 432 l8 -16 l8 16 M142 432 l8 -16 l8 16" {st("#f39a4a", 2.5)}/>')
        b.append(f'<rect x="184" y="430" width="56" height="34" rx="6" {st("#e0b07a", 3)}/>'
                 + ''.join(f'<circle cx="{x}" cy="424" r="9" {st("#e25b4e", 2.5)}/>' for x in (198, 212, 226)))
    elif kind == 'cafe':  # a steaming cup in the window and a little table
        b.append(f'<path d="M150 440 h40 v14 q-20 14 -40 0 z" {st("#fff8ee", 3)}/><path d="M190 444 q10 0 6 8" fill="none" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M162 430 q-6 -10 0 -20 M176 430 q-6 -10 0 -20" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    return svg(W, H, '\n'.join(b), (0.5, 0))

def shop_lights():
    lt = Lights()
    lt.window(100, 360, 150, 110, 12)
    lt.glow(310, 420, 80)
    return lt.svg(460, 520, (0.5, 0))

def shop_snow():
    d = ('M14 246 Q40 34 230 22 Q420 34 446 246 Q420 200 380 214 Q350 170 300 186 Q260 150 210 170 Q160 150 120 190 '
         'Q80 180 60 214 Q30 206 14 246 Z')
    return ksvg(460, 520, kpath(d, SNOW, 3) + kpath('M268 512 h84 v-8 q-42 -10 -84 0 z', SNOW, 0), (0.5, 0))

def notice_board():
    W, H = 240, 260
    notes = [(40, 56, '#fff4b8', -4), (112, 48, '#fbd3dc', 5), (62, 120, '#d5ecf7', 3), (140, 118, '#fff8ee', -6)]
    b = [f'<path d="M40 260 V150 M200 260 V150" stroke="{WOOD_DARK}" stroke-width="14" stroke-linecap="round"/>',
         f'<rect x="14" y="30" width="212" height="160" rx="14" {st(WOOD)}/>',
         f'<rect x="28" y="44" width="184" height="132" rx="8" fill="#e8c79b" stroke="{INK}" stroke-width="3"/>',
         f'<path d="M6 36 Q120 -10 234 36" {st("#d9779b")}/>']
    for x, y, c, a in notes:
        b.append(f'<g transform="rotate({a} {x + 30} {y + 25})"><rect x="{x}" y="{y}" width="60" height="52" rx="4" {st(c, 2.5)}/>'
                 f'<path d="M{x + 10} {y + 20} h40 M{x + 10} {y + 32} h30" stroke="{INK}" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>'
                 f'<circle cx="{x + 30}" cy="{y + 6}" r="4" fill="#e25b4e"/></g>')
    return svg(W, H, ''.join(b), (0.5, 0))

def street_lamp():
    return svg(90, 300, f'<path d="M36 300 V90 H54 V300 Z" {st("#6f6a73", 3)}/>'
               f'<path d="M26 300 h38 v-18 h-38 z" {st("#6f6a73", 3)}/>'
               f'<path d="M45 92 m-30 0 q30 -34 60 0 z" {st("#e25b4e", 3)}/>'
               f'<rect x="24" y="92" width="42" height="42" rx="10" {st("#ffe59a", 3)}/><circle cx="45" cy="113" r="9" fill="#fff1b8"/>'
               f'<circle cx="45" cy="56" r="6" {st("#e25b4e", 3)}/>', (0.5, 0))

def bunting(w=600, h=110):
    colours = ['#e25b4e', '#f2a65a', '#ffe08a', '#8cc972', '#86c9e3', '#d9779b']
    b = [f'<path d="M0 12 Q{w/2} 62 {w} 12" fill="none" stroke="{INK}" stroke-width="3"/>']
    for i in range(1, 14):
        t = i / 14
        x = w * t
        y = 12 + 200 * t * (1 - t)  # follows the sagging string
        b.append(f'<path d="M{x - 15:.0f} {y - 2:.0f} L{x + 15:.0f} {y + 2:.0f} L{x:.0f} {y + 34:.0f} Z" {st(colours[i % 6], 2.5)}/>')
    return svg(w, h, ''.join(b), (0.5, 1))

def fountain(frame=0):
    W, H = 340, 300
    drops = ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="{WATER_LIGHT}" stroke="{INK}" stroke-width="1.5"/>'
                    for x, y in ([(120, 120), (220, 120), (100, 160), (240, 160)] if frame == 0 else [(128, 104), (212, 104), (108, 150), (232, 150)]))
    b = [f'<ellipse cx="170" cy="292" rx="160" ry="10" fill="#000" opacity="0.10"/>',
         f'<path d="M20 220 H320 V268 Q170 300 20 268 Z" {st("#d8d2c8")}/>',
         f'<ellipse cx="170" cy="220" rx="150" ry="24" {st("#e9e4dc")}/>',
         f'<ellipse cx="170" cy="222" rx="128" ry="16" fill="{WATER}"/>',
         f'<path d="M150 222 V130 H190 V222" {st("#d8d2c8")}/>',
         f'<ellipse cx="170" cy="130" rx="62" ry="14" {st("#e9e4dc")}/>',
         f'<path d="M170 126 Q170 40 170 34" stroke="{WATER_LIGHT}" stroke-width="10" stroke-linecap="round"/>',
         f'<path d="M170 40 Q120 50 112 124 M170 40 Q220 50 228 124" fill="none" stroke="{WATER_LIGHT}" stroke-width="7" stroke-linecap="round"/>',
         f'<path d="M170 40 Q120 50 112 124 M170 40 Q220 50 228 124" fill="none" stroke="{INK}" stroke-width="1.5" opacity="0.35"/>',
         f'<circle cx="170" cy="30" r="12" {st("#f4c1cc", 3)}/>', drops,
         f'<path d="M60 220 q20 -8 40 0 M240 220 q20 -8 40 0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>']
    return svg(W, H, ''.join(b), (0.5, 0))

def bench():
    return svg(220, 110, f'<path d="M36 110 V60 M184 110 V60" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
               f'<rect x="14" y="50" width="192" height="18" rx="8" {st(WOOD)}/>'
               f'<rect x="20" y="10" width="180" height="16" rx="8" {st(WOOD)}/><rect x="20" y="30" width="180" height="14" rx="7" {st(WOOD)}/>', (0.5, 0))

def flower_tub(colour):
    return svg(120, 110, f'<path d="M20 56 H100 L92 108 H28 Z" {st("#c98f66")}/>'
               + ''.join(f'<circle cx="{x}" cy="{y}" r="11" {st(colour, 3)}/><circle cx="{x}" cy="{y}" r="4" fill="#ffe08a"/>'
                         for x, y in [(36, 44), (60, 30), (84, 44), (48, 52), (72, 52)]), (0.5, 0))

def stall(colour, sign):
    W, H = 300, 300
    b = [f'<rect x="30" y="170" width="240" height="120" rx="8" {st("#e0b07a")}/>',
         f'<path d="M40 170 V70 M260 170 V70" stroke="{WOOD_DARK}" stroke-width="10" stroke-linecap="round"/>',
         ''.join(f'<path d="M{x} 60 h30 v40 q-15 14 -30 0 z" fill="{colour if i % 2 == 0 else "#fff8ee"}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                 for i, x in enumerate(range(20, 280, 30))),
         f'<rect x="70" y="196" width="160" height="44" rx="10" {st("#fff8ee", 3)}/>', label(sign, 150, 208, 18),
         ''.join(f'<path d="M{x} 164 q14 -20 34 -4 l6 -6 v18 l-6 -6 q-20 14 -34 -2 z" {st("#e9b45a", 2.5)}/>' for x in (80, 140, 200))]
    return svg(W, H, ''.join(b), (0.5, 0))

def recycling():
    b = []
    for i, (c, x) in enumerate([('#7fb865', 10), ('#86c9e3', 90), ('#f2a65a', 170)]):
        b.append(f'<rect x="{x}" y="40" width="70" height="90" rx="10" {st(c)}/><rect x="{x - 4}" y="30" width="78" height="16" rx="6" {st(c, 3)}/>'
                 f'<path d="M{x + 24} 90 l11 -18 l11 18 z" fill="none" stroke="#fff8ee" stroke-width="4" stroke-linejoin="round"/>')
    return svg(250, 130, ''.join(b), (0.5, 0))

def shrine(snow=False):
    """The village shrine on the square: its torii, the hall with its bell rope, a lantern."""
    W, H = 620, 460
    b = [f'<rect x="300" y="200" width="300" height="250" {st("#f4e3c3")}/>', f'<path d="M270 210 Q450 120 630 210 Z" {st("#6f7a86")}/>',
         f'<rect x="380" y="280" width="140" height="170" {st("#c98f62")}/>',
         f'<path d="M450 210 V330" stroke="#e9c46a" stroke-width="8"/><circle cx="450" cy="216" r="16" {st("#e9c46a", 3)}/>',
         f'<rect x="330" y="400" width="240" height="30" rx="4" {st("#d8d2c8", 3)}/>',
         f'<path d="M40 450 V110 M240 450 V110" stroke="{INK}" stroke-width="34" stroke-linecap="round"/>',
         f'<path d="M40 450 V110 M240 450 V110" stroke="#e25b4e" stroke-width="26"/>',
         f'<path d="M0 100 Q140 70 280 100 L270 124 Q140 96 10 124 Z" {st("#e25b4e")}/>',
         f'<rect x="20" y="150" width="240" height="22" {st("#e25b4e", 3)}/>', f'<rect x="124" y="124" width="32" height="50" {st("#fff8ee", 3)}/>']
    if snow:
        b.append(kpath('M266 208 Q450 110 634 208 Q450 170 266 208 Z', SNOW, 3) + kpath('M-4 98 Q140 62 284 98 Q140 84 -4 98 Z', SNOW, 2.5))
    return svg(W, H, ''.join(b), (0.5, 0))

def stage(snow=False):
    """The square's wooden stage, for the dances, the carols and the mochi pounding."""
    W, H = 560, 330
    b = [f'<rect x="20" y="200" width="520" height="80" rx="6" {st("#c98f62")}/>',
         ''.join(f'<path d="M{x} 280 V320" stroke="{WOOD_DARK}" stroke-width="14"/>' for x in (50, 180, 380, 510)),
         f'<path d="M40 200 V40 M520 200 V40" stroke="{WOOD_DARK}" stroke-width="14" stroke-linecap="round"/>',
         f'<path d="M10 50 L280 0 L550 50 Z" {st("#e25b4e")}/>',
         ''.join(f'<path d="M{x} 50 q30 30 60 0" fill="none" stroke="#fff8ee" stroke-width="6"/>' for x in range(40, 520, 60)),
         f'<path d="M60 230 H500" stroke="{WOOD_DARK}" stroke-width="4"/>']
    if snow:
        b.append(kpath('M6 50 L280 -4 L554 50 Q280 30 6 50 Z', SNOW, 3) + kpath('M20 200 H540 V194 Q280 186 20 194 Z', SNOW, 0))
    return svg(W, H, ''.join(b), (0.5, 0))

def fountain_frozen():
    base = fountain(0)
    body = base.split('>', 1)[1].rsplit('</svg>', 1)[0]
    body = body.replace(f'fill="{WATER}"', 'fill="#dcebf5"')
    ice = (f'<path d="M170 126 V46" stroke="#e6f3fa" stroke-width="12" stroke-linecap="round"/>'
           + kpath('M110 222 Q170 206 230 222 Q170 238 110 222 Z', '#f4fafd', 2) + kpath('M112 128 Q170 112 228 128 Q170 118 112 128 Z', SNOW, 2)
           + kpath('M24 218 Q170 188 316 218 Q170 206 24 218 Z', SNOW, 3))
    return svg(340, 300, body + ice, (0.5, 0))

def signpost_(text):
    from art_kit import signpost
    return signpost(text)

def festival_pole():
    return svg(40, 520, f'<path d="M20 520 V20" stroke="{WOOD_DARK}" stroke-width="12" stroke-linecap="round"/>'
               f'<circle cx="20" cy="16" r="12" {st("#e25b4e", 3)}/>', (0.5, 0))

def draw():
    for i in range(3):
        write(f'lake/reeds_{i + 1}.svg', reeds(20 + i, n=5 + 2 * i, w=120 + 50 * i))
    write('lake/jetty.svg', jetty())
    write('lake/lily_pads.svg', lily_pads())
    write('lake/boat.svg', boat())
    from art_kit import shifted
    write('lake/boat_low.svg', shifted(boat(), 6))
    write('lake/ripples.svg', ripple_rings())
    for f in range(4):
        write(f'pilco/pilco_fishing_{f + 1}.svg', pilco_fishing(f))
    write('town/dodus_shop.svg', shop_front('dodu', '#f2a65a', '#fbf1dc', '#e25b4e', "DODU'S", 'shop'))
    write('town/cafe.svg', shop_front('cafe', '#d9779b', '#fff4e6', '#8cc972', 'CAFÉ', 'cafe'))
    write('town/post_office.svg', shop_front('post', '#e25b4e', '#fbf1dc', '#86c9e3', 'POST', 'post'))
    write('town/notice_board.svg', notice_board())
    write('town/street_lamp.svg', street_lamp())
    write('town/bunting.svg', bunting())
    write('town/fountain_1.svg', fountain(0))
    write('town/fountain_2.svg', fountain(1))
    write('town/bench.svg', bench())
    write('town/flower_tub.svg', flower_tub('#f9c3cf'))
    write('town/shop_lights.svg', shop_lights())
    write('town/shop_snow.svg', shop_snow())
    write('town/barber.svg', shop_front('barber', '#86c9e3', '#fbf1dc', '#e25b4e', 'BARBER', 'barber'))
    write('town/taiyaki_stall.svg', stall('#f2a65a', 'TAIYAKI'))
    write('town/recycling.svg', recycling())
    write('town/shrine.svg', shrine())
    write('town/shrine_snow.svg', shrine(True))
    write('town/stage.svg', stage())
    write('town/stage_snow.svg', stage(True))
    write('town/festival_pole.svg', festival_pole())
    write('town/fountain_frozen.svg', fountain_frozen())
    write('town/sign.svg', signpost_('TOWN SQUARE'))
    write('lake/sign.svg', signpost_('LAKE'))
    write('lake/far.svg', lake_far())
    write('lake/far_snow.svg', lake_far(True))
    write('lake/water_1.svg', lake_water(0))
    write('lake/water_2.svg', lake_water(1))
    write('lake/shore_strip.svg', lake_shore())
    write('lake/shore_strip_snow.svg', lake_shore(True))


# ---- Scenes -------------------------------------------------------------------------------------
def tiles(prefix, path, lo, hi, y, layer, order, step=16, z=0):
    out, i, x = [], 0, lo
    while x <= hi:
        out.append(sprite(f'{prefix}{i}', path, [x, y, z], layer, order))
        x += step
        i += 1
    return out

def bobbing(lo, hi, speed):
    return {'type': 'AnimHelper', 'isActivity': True,
            'animationOptions': [{'animOption': 1, 'minValue': lo, 'maxValue': hi, 'interval': speed}]}

def flipbook(paths, fps):
    return {'type': 'SimpleAnim', 'sprites': paths, 'fps': fps}

# The lake and the town as the places script lays out every place: periodic strips, the winter
# look in its own group, lamps and windows lit at night.
from art_kit import TILE, band, edge, wave, smooth, circle as kcircle, ellipse as kellipse, rect as krect
from place_scenes import Art, write_art, VILLAGE_WINTER, VIEW

def lake_far(snow=False):
    w, h = TILE, 300
    b = [band(w, h * 0.5, [(14, 1, 0.6), (8, 3, 1.5)], h, '#e1eaf3' if snow else '#bcdcd6'),
         band(w, h * 0.72, [(10, 2, 0.2), (6, 5, 1.1)], h, '#eef3f8' if snow else '#a6cfae')]
    for x in range(40, w, 80):
        b.append(f'<path d="M{x} {h * 0.8:.0f} q14 -40 28 0 z" fill="{"#c9d8d2" if snow else "#8fbf98"}"/>')
    return svg(w, h, ''.join(b), (0, 0))

def lake_water(frame=0):
    w, h = TILE, 230
    r = random.Random(11)
    b = [f'<rect y="0" width="{w}" height="{h}" fill="{WATER}"/>', f'<rect y="{h * 0.55:.0f}" width="{w}" height="{h * 0.45:.0f}" fill="{WATER_DEEP}" opacity="0.5"/>',
         band(w, 4, [(3, 2, 0.5)], 18, '#cfe9d0')]
    for row in range(7):
        y = 34 + row * 28
        for k in range(4):
            x = (k * w / 4 + r.uniform(0, 120) + frame * (10 + row * 3)) % (w - 70) + 10
            sz = 14 + row * 2.5
            b.append(f'<path d="M{x:.0f} {y} q{sz:.0f} -{sz / 3:.0f} {2 * sz:.0f} 0" fill="none" stroke="{WATER_LIGHT}" stroke-width="{3 + row * 0.5:.1f}" stroke-linecap="round" opacity="0.9"/>')
    return svg(w, h, ''.join(b), (0, 0))

def lake_shore(snow=False):
    w, h = TILE, 330
    r = random.Random(5)
    sand, grass, soil = ('#eef3f8', '#f7fafd', '#e9eff6') if snow else ('#ecd7a8', '#9fd68a', '#c59a6d')
    b = [f'<rect width="{w}" height="{h}" fill="{soil}"/>', band(w, 26, [(4, 2, 0.3), (3, 4, 1.0)], 0, sand).replace(f'L{w} 0 L0 0 Z', f'L{w} 0 L0 0 Z'),
         f'<rect width="{w}" height="30" fill="{sand}"/>', edge(w, 28, [(4, 2, 0.3), (3, 4, 1.0)], INK, 3),
         band(w, 40, [(5, 2, 1.3), (3, 5, 0.2)], 90, grass)]
    if not snow:
        b.append(band(w, 140, [(6, 1, 0.4), (4, 4, 0.9)], 190, '#d9b98f'))
        for _ in range(28):
            b.append(kellipse(r.uniform(0, w), r.uniform(130, h - 20), r.uniform(6, 13), r.uniform(4, 7), '#b48a60', 0, extra=' opacity="0.55"'))
        for x in range(30, w, 80):
            b.append(f'<path d="M{x} 62 q4 -12 8 0 M{x + 10} 64 q3 -9 6 0" fill="none" stroke="#6fb35c" stroke-width="3" stroke-linecap="round"/>')
    else:
        b.append(band(w, 140, [(6, 1, 0.4)], 190, '#dde7f1'))
    return svg(w, h, ''.join(b), (0, 1))

def lake_art(a):
    lo, hi = 236, 272
    a.season = VILLAGE_WINTER
    for g, sn in (('green', ''), ('snow', '_snow')):
        a.tiles('FarHills', f'art/lake/far{sn}.svg', lo - VIEW, hi + VIEW, -0.55, 'Background', 0, group=g)
        a.tiles('Shore', f'art/lake/shore_strip{sn}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)
    x = lo - VIEW
    while x < hi + VIEW:
        a.add('Water', 'art/lake/water_1.svg', (x, -2.45, 0), 'Background', 1,
              extra=[flipbook(['art/lake/water_1.svg', 'art/lake/water_2.svg'], 1)])
        x += 7.98
    a.add('Jetty', 'art/lake/jetty.svg', (243.4, -2.3, 2), 'Background', 4, scale=0.9)
    for name, pos, sc in [('LilyPads', (249.5, -1.75, 3), 1), ('LilyPads', (263.5, -1.2, 3), 0.7), ('LilyPads', (237.4, -1.9, 3), 0.85)]:
        a.add(name, 'art/lake/lily_pads.svg', pos, 'Background', 3, scale=sc, group='green')
    a.add('Boat', 'art/lake/boat.svg', (257.0, -1.25, 3), 'Background', 4, scale=0.8, group='green',
          extra=[flipbook(['art/lake/boat.svg', 'art/lake/boat_low.svg'], 1)])
    a.add('BoatRipples', 'art/lake/ripples.svg', (257.0, -1.22, 3), 'Background', 3, scale=1.1, group='green')
    a.add('Ripples', 'art/lake/ripples.svg', (245.6, -2.0, 3), 'Background', 3, scale=0.8, group='green')
    a.add('Ripples', 'art/lake/ripples.svg', (268.5, -1.6, 3), 'Background', 3, scale=0.6, group='green')
    for x, n, layer, y, sc in [(234.3, 3, 'Props', -2.5, 1), (240.5, 1, 'Props', -2.45, 1), (247.0, 2, 'Props', -2.45, 0.9),
                                (252.6, 1, 'Props', -2.45, 1), (260.0, 3, 'Props', -2.45, 1), (266.2, 2, 'Props', -2.45, 1),
                                (273.0, 3, 'Props', -2.5, 1), (245.3, 2, 'Foreground', -3.6, 1.3), (262.8, 1, 'Foreground', -3.5, 1.3)]:
        a.add('Reeds', f'art/lake/reeds_{n}.svg', (x, y, 1), layer, 3, scale=sc)
    for x, sc in ((239.0, 1), (270.5, 0.85), (229.5, 0.9), (277.8, 1)):
        a.add('Tree', 'art/places/common/tree.svg', (x, -2.45, 3), 'Props', -1, scale=sc, group='green')
        a.add('Tree', 'art/places/common/tree_snow.svg', (x, -2.45, 3), 'Props', -1, scale=sc, group='snow')
    a.add('Bush', 'art/home/bush.svg', (254.6, -2.55, 1), 'Props', 1, scale=0.8, group='green')
    a.add('Bush', 'art/places/common/bush_snow.svg', (254.6, -2.55, 1), 'Props', 1, scale=0.8, group='snow')
    a.add('Signpost', 'art/lake/sign.svg', (266.0, -2.5, 1), 'Props', 2, scale=0.8)
    for x in (250.8, 258.6):
        a.add('Lamp', 'art/places/common/lamp.svg', (x, -2.5, 1), 'Props', 1, group='green')
        a.add('Lamp', 'art/places/common/lamp_snow.svg', (x, -2.5, 1), 'Props', 1, group='snow')
        a.lit('LampLight', 'art/places/common/lamp_glow.svg', (x, -0.05, 1), 'Props', 20, scale=0.8)

def town_strip(a, lo, hi, seed):
    for g, sn in (('green', ''), ('snow', '_snow')):
        a.tiles('FarTrees', f'art/places/strips/far_trees{sn}.svg', lo - VIEW, hi + VIEW, -0.9, 'Background', 0, group=g)
        a.tiles('Hills', f'art/places/strips/hills{sn}.svg', lo - VIEW, hi + VIEW, -2.3, 'Background', 1, group=g)
        a.tiles('Cobbles', f'art/places/strips/cobbles{sn}.svg', lo - VIEW, hi + VIEW, -2.15, 'Background', 5, group=g)
    r = random.Random(seed)
    x = lo - VIEW + r.uniform(0, 2)
    while x < hi + VIEW:
        c = r.choice(['red', 'orange', 'pink', 'teal'])
        sc = 0.42 * r.uniform(0.85, 1.1)
        a.add('FarCottage', f'art/places/village/cottage_{c}.svg', (x, -2.05, 4), 'Background', 2, scale=sc)
        a.lit('FarCottageLights', f'art/places/village/cottage_{c}_lights.svg', (x, -2.05, 4), 'Background', 3, scale=sc)
        a.add('FarCottageSnow', f'art/places/village/cottage_{c}_snow.svg', (x, -2.05, 4), 'Background', 4, scale=sc, group='snow')
        x += r.uniform(2.6, 4.2)

def shop(a, name, path, x, sc=1.0):
    a.add(name, path, (x, -2.5, 2), 'Default', 0, scale=sc)
    a.lit(name + 'Lights', 'art/town/shop_lights.svg', (x, -2.5, 2), 'Default', 1, scale=sc)
    a.add(name + 'Snow', 'art/town/shop_snow.svg', (x, -2.5, 2), 'Default', 2, scale=sc, group='snow')

def put_lamp(a, x):
    a.add('Lamp', 'art/town/street_lamp.svg', (x, -2.55, 1), 'Props', 4)
    a.lit('LampLight', 'art/places/common/lamp_glow.svg', (x, 0.4, 1), 'Props', 20, scale=0.9)

def town_art(a):
    a.season = VILLAGE_WINTER
    town_strip(a, 392, 432, 3)
    town_strip(a, 492, 522, 9)
    F = ['art/town/fountain_1.svg', 'art/town/fountain_2.svg']
    # The high street: Dodu's shop, the café, the post office with the recycling bins, the taiyaki
    # stall, the fountain, the notice board, the barber.
    shop(a, 'DodusShop', 'art/town/dodus_shop.svg', 399.6)
    shop(a, 'Cafe', 'art/town/cafe.svg', 404.3)
    shop(a, 'PostOffice', 'art/town/post_office.svg', 408.7, 0.92)
    a.add('Recycling', 'art/town/recycling.svg', (410.9, -2.55, 1), 'Props', 1, scale=0.8)
    a.add('Bench', 'art/town/bench.svg', (412.0, -2.55, 1), 'Props', 1, group='green')
    a.add('Bench', 'art/places/village/bench_snow.svg', (412.0, -2.55, 1), 'Props', 1, group='snow')
    a.add('TaiyakiStall', 'art/town/taiyaki_stall.svg', (413.6, -2.55, 1), 'Default', 1, scale=0.85)
    a.add('Fountain', F[0], (416.3, -2.6, 1), 'Props', 1, extra=[flipbook(F, 3)], group='green')
    a.add('Fountain', 'art/town/fountain_frozen.svg', (416.3, -2.6, 1), 'Props', 1, group='snow')
    a.add('NoticeBoard', 'art/town/notice_board.svg', (419.8, -2.55, 1), 'Props', 2)
    shop(a, 'Barber', 'art/town/barber.svg', 422.6, 0.9)
    a.add('FlowerTub', 'art/town/flower_tub.svg', (396.9, -2.6, 1), 'Props', 3, group='green')
    a.add('FlowerTub', 'art/town/flower_tub.svg', (418.2, -2.6, 1), 'Props', 3, group='green')
    for x, sc in ((426.4, 1), (393.6, 0.9)):
        a.add('Tree', 'art/places/common/tree.svg', (x, -2.5, 3), 'Props', -1, scale=sc, group='green')
        a.add('Tree', 'art/places/common/tree_snow.svg', (x, -2.5, 3), 'Props', -1, scale=sc, group='snow')
    a.add('Bench', 'art/town/bench.svg', (429.0, -2.55, 1), 'Props', 1, group='green')
    a.add('Bench', 'art/places/village/bench_snow.svg', (429.0, -2.55, 1), 'Props', 1, group='snow')
    a.add('Signpost', 'art/town/sign.svg', (432.8, -2.5, 1), 'Props', 2, scale=0.8)
    for x in (397.8, 406.5, 415.0, 421.1, 427.9, 434.8):
        put_lamp(a, x)
    # The event square: the stage, the shrine, the fountain, the board, poles for the festivals.
    a.add('SquareBoard', 'art/town/notice_board.svg', (495.4, -2.55, 1), 'Props', 2)
    a.add('SquareFountain', F[0], (502.2, -2.6, 1), 'Props', 1, scale=1.1, extra=[flipbook(F, 3)], group='green')
    a.add('SquareFountain', 'art/town/fountain_frozen.svg', (502.2, -2.6, 1), 'Props', 1, scale=1.1, group='snow')
    a.add('Stage', 'art/town/stage.svg', (509.6, -2.45, 2), 'Default', 0, group='green')
    a.add('Stage', 'art/town/stage_snow.svg', (509.6, -2.45, 2), 'Default', 0, group='snow')
    a.add('Shrine', 'art/town/shrine.svg', (519.4, -2.45, 3), 'Default', -1, group='green')
    a.add('Shrine', 'art/town/shrine_snow.svg', (519.4, -2.45, 3), 'Default', -1, group='snow')
    a.add('SquareBench', 'art/town/bench.svg', (505.4, -2.55, 1), 'Props', 1, group='green')
    a.add('SquareBench', 'art/places/village/bench_snow.svg', (505.4, -2.55, 1), 'Props', 1, group='snow')
    a.add('SquareTub', 'art/town/flower_tub.svg', (499.4, -2.6, 1), 'Props', 3, group='green')
    a.add('SquareTub', 'art/town/flower_tub.svg', (513.8, -2.6, 1), 'Props', 3, group='green')
    a.add('SquareTree', 'art/places/common/tree.svg', (524.8, -2.5, 3), 'Props', -1, group='green')
    a.add('SquareTree', 'art/places/common/tree_snow.svg', (524.8, -2.5, 3), 'Props', -1, group='snow')
    for x in (493.6, 498.0, 514.6):
        a.add('FestivalPole', 'art/town/festival_pole.svg', (x, -2.55, 1), 'Props', 3)
    a.add('Bunting', 'art/town/bunting.svg', (495.8, 2.6, 1), 'Props', 5, scale=0.75)
    for x in (500.4, 507.4, 512.4, 516.6):
        put_lamp(a, x)

def scenes():
    a = Art()
    lake_art(a)
    write_art('MushroomVillage_Lake', a)
    a = Art()
    town_art(a)
    write_art('MushroomVillage_TownHub', a)

# ---- Activity contents that move ------------------------------------------------------------------
def pilco_obj(sprite_path, comps):
    return {'name': 'Pilco', 'tag': 'Pilco', 'position': [0, PILCO_Y, -0.5], 'components': [
        {'type': 'SpriteRenderer', 'sprite': sprite_path, 'sortingLayer': 'Characters', 'order': 0, 'material': 'night'}] + comps}

def fishing(name):
    doc = load(f'templates/PilcoActivities/{name}.json')
    frames = [f'art/pilco/pilco_fishing_{i}.svg' for i in (1, 2, 3, 4)]
    doc['children'][0] = pilco_obj(frames[0], [flipbook(frames, 2),
                                               {'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]}])
    save(f'templates/PilcoActivities/{name}.json', doc)

def stroll(name, reach, seconds):
    # Back and forth between two spots of the route; the helper turns Pilco round at each end.
    route = {'name': 'Route', 'children': [{'name': 'East', 'position': [reach, PILCO_Y, -0.5]},
                                           {'name': 'West', 'position': [-reach, PILCO_Y, -0.5]}]}
    walk = ['art/pilco/pilco_walk1.svg', 'art/pilco/pilco_walk2.svg']
    helper = {'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 3, 'doHermite': True}],
              '_Waypoints': [{'wp': {'ref': 'Route/West'}, 'timeBetween': seconds}, {'wp': {'ref': 'Route/East'}, 'timeBetween': seconds}]}
    pilco_walking = pilco_obj(walk[0], [flipbook(walk, 4), helper])
    pilco_walking['position'] = [reach, PILCO_Y, -0.5]
    doc = load(f'templates/PilcoActivities/{name}.json')
    doc['children'] = [pilco_walking, route] + doc['children'][1:]
    save(f'templates/PilcoActivities/{name}.json', doc)

def templates():
    for name in ('FishingAtTheLake', 'LuckyFishingAtTheLake', 'SundayFishingWithRuzi'):
        fishing(name)
    stroll('StrollingThroughTown', 1.6, 4)
    stroll('MorningJogAroundTheLake', 2.2, 2.5)

if __name__ == '__main__':
    import sys
    draw()
    scenes()
    # The activity contents are the activity artist's now; these first ones are made again only
    # when asked for.
    if '--templates' in sys.argv:
        templates()
