#!/usr/bin/env python3
"""Draws the lake and the town hub of Mushroom Village in the soft style of make_art.py and lays
them out in their scenes, and gives a few of their activities a moving Pilco. Only the scenes'
Art group and those templates are rewritten; anchors, scene data and living parts stay as they
are. Run from the repository root after make_art.py and make_scenes.py."""
import math, random
from make_art import svg, write, st, INK, pilco
from make_scenes import load, save, sprite, GROUND_Y, PILCO_Y

WATER, WATER_DEEP, WATER_LIGHT = '#9fd6ea', '#86c4dd', '#e6f6fb'
WOOD, WOOD_DARK = '#c8925f', '#a9744f'
REED, REED_DARK, CATTAIL = '#7fb865', '#6fa35a', '#a0693f'

# ---- The lake ---------------------------------------------------------------------------------
def far_hills(w=1600, h=300):
    # Blue-green and hazy: these sit on the far shore, behind the water.
    return svg(w, h, f'<path d="M0 {h*0.55} Q{w*0.12} {h*0.18} {w*0.3} {h*0.42} T{w*0.62} {h*0.3} T{w} {h*0.55} V{h} H0 Z" fill="#bcdcd6"/>'
               f'<path d="M0 {h*0.75} Q{w*0.22} {h*0.5} {w*0.45} {h*0.7} T{w*0.85} {h*0.62} T{w} {h*0.75} V{h} H0 Z" fill="#a6cfae"/>'
               + ''.join(f'<path d="M{x} {h*0.78} q14 -40 28 0 z" fill="#8fbf98"/>' for x in range(40, w, 95)), (0.5, 0))

def water(w=1600, h=220):
    r = random.Random(11)
    ripples = ''.join(f'<path d="M{r.uniform(20, w - 60):.0f} {y} q{s} -{s/3:.0f} {2*s} 0" fill="none" stroke="{WATER_LIGHT}" '
                      f'stroke-width="{3 + y / 70:.1f}" stroke-linecap="round" opacity="0.9"/>'
                      for y in range(40, h - 10, 26) for s in [r.uniform(14, 30)] for _ in range(5))
    # The far shore line: a soft band where the hills meet the water.
    shore = f'<path d="M0 6 Q{w/4} 0 {w/2} 6 T{w} 6 V22 H0 Z" fill="#cfe9d0"/>'
    return svg(w, h, f'<rect y="10" width="{w}" height="{h-10}" fill="{WATER}"/>'
               f'<rect y="{h*0.55:.0f}" width="{w}" height="{h*0.45:.0f}" fill="{WATER_DEEP}" opacity="0.5"/>'
               + shore + ripples, (0.5, 0))

def shore(w=1600, h=420):
    # Sand at the water's edge, then grass: the lake's ground strip.
    r = random.Random(5)
    pebbles = ''.join(f'<ellipse cx="{r.uniform(0, w):.0f}" cy="{r.uniform(120, h - 20):.0f}" rx="{r.uniform(6, 13):.0f}" '
                      f'ry="{r.uniform(4, 7):.0f}" fill="#b48a60" opacity="0.55"/>' for _ in range(36))
    grass = ''.join(f'<path d="M{x} 52 q4 -12 8 0 M{x+10} 54 q3 -9 6 0" fill="none" stroke="#6fb35c" stroke-width="3" stroke-linecap="round"/>'
                    for x in range(30, w, 80))
    return svg(w, h, f'<rect y="0" width="{w}" height="{h}" fill="#c59a6d"/>'
               f'<path d="M0 0 H{w} V26 Q{w*3/4} 34 {w/2} 24 T0 26 Z" fill="#ecd7a8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M0 30 Q{w/8} 18 {w/4} 32 T{w/2} 30 T{w*3/4} 32 T{w} 30 V76 Q{w/2} 90 0 76 Z" fill="#9fd68a"/>'
               f'<path d="M0 130 Q{w/4} 114 {w/2} 128 T{w} 124 V176 Q{w/2} 190 0 174 Z" fill="#d9b98f" opacity="0.8"/>'
               + pebbles + grass, (0.5, 1))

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
def cobbles(w=1600, h=420):
    r = random.Random(8)
    stones = ''.join(f'<ellipse cx="{x + (row % 2) * 30 + r.uniform(-4, 4):.0f}" cy="{44 + row * 30}" rx="{r.uniform(20, 26):.0f}" ry="11" '
                     f'fill="#d8c7ae" stroke="#b9a488" stroke-width="2"/>' for row in range(4) for x in range(10, w, 62))
    return svg(w, h, f'<rect width="{w}" height="{h}" fill="#c59a6d"/>'
               f'<rect y="20" width="{w}" height="140" fill="#e7d9c2"/>' + stones +
               f'<path d="M0 24 H{w}" stroke="{INK}" stroke-width="4"/>'
               f'<path d="M0 170 Q{w/4} 160 {w/2} 170 T{w} 168 V200 H0 Z" fill="#9fd68a"/>', (0.5, 1))

def shop_front(name, cap, wall, awning, sign_text, kind):
    W, H = 460, 520
    b = [f'<ellipse cx="230" cy="514" rx="200" ry="10" fill="#000" opacity="0.10"/>',
         f'<path d="M70 230 Q60 380 74 512 H386 Q400 380 390 230 Z" {st(wall)}/>',
         f'<path d="M96 250 Q90 380 100 505" fill="none" stroke="#00000012" stroke-width="14" stroke-linecap="round"/>',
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
    b.append(f'<text x="230" y="308" text-anchor="middle" font-family="sans-serif" font-weight="bold" font-size="26" fill="{INK}">{sign_text}</text>')
    if kind == 'shop':  # crates of carrots and apples in the window and by the door
        b.append(f'<rect x="112" y="430" width="56" height="34" rx="6" {st("#e0b07a", 3)}/>'
                 f'<path d="M122 432 l8 -16 l8 16 M142 432 l8 -16 l8 16" {st("#f39a4a", 2.5)}/>')
        b.append(f'<rect x="184" y="430" width="56" height="34" rx="6" {st("#e0b07a", 3)}/>'
                 + ''.join(f'<circle cx="{x}" cy="424" r="9" {st("#e25b4e", 2.5)}/>' for x in (198, 212, 226)))
    elif kind == 'cafe':  # a steaming cup in the window and a little table
        b.append(f'<path d="M150 440 h40 v14 q-20 14 -40 0 z" {st("#fff8ee", 3)}/><path d="M190 444 q10 0 6 8" fill="none" stroke="{INK}" stroke-width="3"/>'
                 f'<path d="M162 430 q-6 -10 0 -20 M176 430 q-6 -10 0 -20" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>')
    return svg(W, H, '\n'.join(b), (0.5, 0))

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

def draw():
    write('lake/far_hills.svg', far_hills())
    write('lake/water.svg', water())
    write('lake/shore.svg', shore())
    for i in range(3):
        write(f'lake/reeds_{i + 1}.svg', reeds(20 + i, n=5 + 2 * i, w=120 + 50 * i))
    write('lake/jetty.svg', jetty())
    write('lake/lily_pads.svg', lily_pads())
    write('lake/boat.svg', boat())
    write('lake/ripples.svg', ripple_rings())
    for f in range(4):
        write(f'pilco/pilco_fishing_{f + 1}.svg', pilco_fishing(f))
    write('town/cobbles.svg', cobbles())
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

def lake_art():
    lo, hi = 228, 284
    a = tiles('FarHills', 'art/lake/far_hills.svg', lo, hi, -0.75, 'Background', 0)
    a += tiles('Water', 'art/lake/water.svg', lo, hi, -2.6, 'Background', 1)
    a += tiles('Shore', 'art/lake/shore.svg', lo, hi, -2.15, 'Background', 5)
    a += [sprite('Jetty', 'art/lake/jetty.svg', [243.4, -2.3, 2], 'Background', 4, scale=0.9),
          sprite('LilyPads0', 'art/lake/lily_pads.svg', [249.5, -1.75, 3], 'Background', 3),
          sprite('LilyPads1', 'art/lake/lily_pads.svg', [263.5, -1.2, 3], 'Background', 3, scale=0.7),
          sprite('LilyPads2', 'art/lake/lily_pads.svg', [237.4, -1.9, 3], 'Background', 3, scale=0.85),
          sprite('Boat', 'art/lake/boat.svg', [257.0, -1.25, 3], 'Background', 4, scale=0.8, extra=[bobbing(0, 0.07, 0.6)]),
          sprite('BoatRipples', 'art/lake/ripples.svg', [257.0, -1.22, 3], 'Background', 3, scale=1.1),
          sprite('Ripples0', 'art/lake/ripples.svg', [245.6, -2.0, 3], 'Background', 3, scale=0.8),
          sprite('Ripples1', 'art/lake/ripples.svg', [268.5, -1.6, 3], 'Background', 3, scale=0.6)]
    for i, (x, n, layer, y, s) in enumerate([(234.3, 3, 'Props', -2.5, 1), (240.5, 1, 'Props', -2.45, 1), (247.0, 2, 'Props', -2.45, 0.9),
                                             (252.6, 1, 'Props', -2.45, 1), (260.0, 3, 'Props', -2.45, 1), (266.2, 2, 'Props', -2.45, 1),
                                             (273.0, 3, 'Props', -2.5, 1), (245.3, 2, 'Foreground', -3.6, 1.3), (262.8, 1, 'Foreground', -3.5, 1.3)]):
        a.append(sprite(f'Reeds{i}', f'art/lake/reeds_{n}.svg', [x, y, 1], layer, 3, scale=s))
    a += [sprite('Tree', 'art/home/tree.svg', [239.0, -2.5, 3], 'Props', -1),
          sprite('Tree1', 'art/home/tree.svg', [270.5, -2.5, 3], 'Props', -1, scale=0.85),
          sprite('Bush0', 'art/home/bush.svg', [254.6, -2.55, 1], 'Props', 1, scale=0.8),
          sprite('Signpost0', 'art/props/signpost.svg', [266.0, -2.5, 1], 'Props', 2)]
    return a

def town_art():
    a = []
    for n, (lo, hi) in enumerate([(386, 438), (486, 528)]):
        a += tiles(f'Hills{n}_', 'art/home/hills.svg', lo, hi, -3.0, 'Background', 0, step=15.5, z=5)
        a += tiles(f'Cobbles{n}_', 'art/town/cobbles.svg', lo, hi, -2.15, 'Background', 5)
        for k, x in enumerate(range(lo + 4, hi, 11)):
            a.append(sprite(f'Village{n}_{k}', 'art/places/village.svg', [x + 2, -2.45, 4], 'Background', 2, scale=0.55))
    # The high street: Dodu's shop, the café, the post office, the bench, the fountain, the notice board.
    a += [sprite('DodusShop', 'art/town/dodus_shop.svg', [399.6, -2.5, 2], 'Default', 0),
          sprite('Cafe', 'art/town/cafe.svg', [404.5, -2.5, 2], 'Default', 0),
          sprite('PostOffice', 'art/town/post_office.svg', [409.4, -2.5, 2], 'Default', 0, scale=0.92),
          sprite('Bench', 'art/town/bench.svg', [412.6, -2.55, 1], 'Props', 1),
          sprite('Fountain', 'art/town/fountain_1.svg', [415.8, -2.6, 1], 'Props', 1,
                 extra=[flipbook(['art/town/fountain_1.svg', 'art/town/fountain_2.svg'], 3)]),
          sprite('NoticeBoard', 'art/town/notice_board.svg', [420.3, -2.55, 1], 'Props', 2),
          sprite('FlowerTub0', 'art/town/flower_tub.svg', [397.1, -2.6, 1], 'Props', 3),
          sprite('FlowerTub1', 'art/town/flower_tub.svg', [418.0, -2.6, 1], 'Props', 3),
          sprite('Tree0', 'art/home/tree.svg', [425.5, -2.5, 3], 'Props', -1),
          sprite('Bench1', 'art/town/bench.svg', [429.0, -2.55, 1], 'Props', 1),
          sprite('Signpost0', 'art/props/signpost.svg', [433.0, -2.5, 1], 'Props', 2),
          # The event square
          sprite('SquareFountain', 'art/town/fountain_1.svg', [507.0, -2.6, 1], 'Props', 1, scale=1.2,
                 extra=[flipbook(['art/town/fountain_1.svg', 'art/town/fountain_2.svg'], 3)]),
          sprite('SquareBoard', 'art/town/notice_board.svg', [499.0, -2.55, 1], 'Props', 2),
          sprite('SquareBench', 'art/town/bench.svg', [514.0, -2.55, 1], 'Props', 1),
          sprite('SquareTub0', 'art/town/flower_tub.svg', [503.0, -2.6, 1], 'Props', 3),
          sprite('SquareTub1', 'art/town/flower_tub.svg', [511.0, -2.6, 1], 'Props', 3),
          sprite('SquareTree', 'art/home/tree.svg', [520.5, -2.5, 3], 'Props', -1)]
    lamps = list(range(394, 436, 5)) + list(range(492, 526, 5))
    for i, x in enumerate(lamps):
        a.append(sprite(f'Lamp{i}', 'art/town/street_lamp.svg', [x + 0.5, -2.55, 1], 'Props', 4))
        if i + 1 < len(lamps) and lamps[i + 1] - x == 5:
            a.append(sprite(f'Bunting{i}', 'art/town/bunting.svg', [x + 3.0, 0.05, 1], 'Props', 5, scale=0.83))
    return a

def replace_art(scene, art):
    path = f'scenes/{scene}.scene.json'
    doc = load(path)
    root = doc['objects'][0]
    root['children'] = [{'name': 'Art', 'children': art}] + [c for c in root.get('children', []) if c.get('name') != 'Art']
    save(path, doc)

def scenes():
    replace_art('MushroomVillage_Lake', lake_art())
    replace_art('MushroomVillage_TownHub', town_art())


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
    draw()
    scenes()
    templates()
