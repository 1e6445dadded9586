#!/usr/bin/env python3
"""Draws the game's vector art into content/art/. One soft style: round shapes, warm brown
outlines, pastel fills. Run from the repository root: python3 docs/art_source/make_art.py"""
import math, os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art')
INK = '#5b4636'
SW = 4

def svg(w, h, body, pivot=None):
    p = f' data-pivot="{pivot[0]} {pivot[1]}"' if pivot else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{p}>\n'
            f'{body}\n</svg>\n')

def write(path, text):
    full = os.path.join(OUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(text)

def st(fill, sw=SW, stroke=INK):
    return f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'

# ---- Pilco -----------------------------------------------------------------------------------
FUR, FUR_SHADE, PINK, BLUSH = '#fffaf2', '#efe4d6', '#f6b8c0', '#f9a9b4'

def ear(x, y, angle, length=62):
    return (f'<g transform="translate({x},{y}) rotate({angle})">'
            f'<ellipse cx="0" cy="{-length/2}" rx="13" ry="{length/2}" {st(FUR)}/>'
            f'<ellipse cx="0" cy="{-length/2+4}" rx="6" ry="{length/2-10}" fill="{PINK}"/></g>')

def face(cx, cy, eyes='open', mouth='smile'):
    parts = []
    if eyes == 'open':
        parts += [f'<circle cx="{cx-13}" cy="{cy-2}" r="4.6" fill="{INK}"/>', f'<circle cx="{cx+13}" cy="{cy-2}" r="4.6" fill="{INK}"/>',
                  f'<circle cx="{cx-11.5}" cy="{cy-3.5}" r="1.5" fill="#fff"/>', f'<circle cx="{cx+14.5}" cy="{cy-3.5}" r="1.5" fill="#fff"/>']
    else:
        parts += [f'<path d="M{cx-19} {cy-2} q6 5 12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>',
                  f'<path d="M{cx+7} {cy-2} q6 5 12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>']
    parts += [f'<ellipse cx="{cx-22}" cy="{cy+8}" rx="7" ry="4" fill="{BLUSH}" opacity="0.7"/>',
              f'<ellipse cx="{cx+22}" cy="{cy+8}" rx="7" ry="4" fill="{BLUSH}" opacity="0.7"/>',
              f'<path d="M{cx-3} {cy+4} h6 l-3 3 z" fill="{PINK}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>']
    if mouth == 'smile':
        parts.append(f'<path d="M{cx-6} {cy+10} q3 4 6 0 q3 4 6 0" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>')
    elif mouth == 'open':
        parts.append(f'<ellipse cx="{cx}" cy="{cy+12}" rx="4.5" ry="4" fill="#c9606e" stroke="{INK}" stroke-width="2"/>')
    return ''.join(parts)

def pilco(pose):
    W, H = 140, 170
    b = []
    if pose == 'sleep':
        # Curled up with the ears laid along the back; the picture is wide enough for all of him.
        # The sleep letters are strokes: the game's SVG reader draws no text.
        W, H = 170, 150
        z = lambda x, y, k: (f'<path d="M{x} {y} h{10*k} l{-10*k} {10*k} h{10*k}" fill="none" stroke="{INK}" '
                             f'stroke-width="{2.6*k}" stroke-linecap="round" stroke-linejoin="round"/>')
        b.append(f'<ellipse cx="84" cy="140" rx="64" ry="8" fill="#000" opacity="0.12"/>')
        b.append(ear(110, 92, 62, 58) + ear(104, 102, 84, 54))
        b.append(f'<ellipse cx="76" cy="114" rx="56" ry="28" {st(FUR)}/>')
        b.append(f'<ellipse cx="106" cy="106" rx="30" ry="26" {st(FUR)}/>')
        b.append(f'<circle cx="26" cy="112" r="10" {st(FUR)}/>')
        b.append(face(106, 106, 'closed', 'none'))
        b.append(f'<ellipse cx="76" cy="130" rx="16" ry="8" {st(FUR)}/>')
        b.append(z(128, 44, 1.2) + z(144, 26, 0.9) + z(156, 12, 0.7))
        return svg(W, H, '\n'.join(b), (0.5, 0))
    shadow = f'<ellipse cx="70" cy="163" rx="40" ry="6" fill="#000" opacity="0.12"/>'
    b.append(shadow)
    lean = {'walk1': -4, 'walk2': 4, 'ride': 0}.get(pose, 0)
    b.append(f'<g transform="rotate({lean} 70 150)">')
    ears = {'idle': (-8, 10), 'walk1': (-14, 6), 'walk2': (-4, 16), 'wave': (-10, 12), 'fish': (-6, 18),
            'eat': (-10, 8), 'ride': (-30, -20), 'sit': (-12, 14), 'read': (-8, 22)}.get(pose, (-8, 10))
    b.append(ear(54, 58, ears[0]) + ear(86, 58, ears[1]))
    # Feet
    if pose in ('walk1', 'walk2'):
        off = 8 if pose == 'walk1' else -8
        b.append(f'<ellipse cx="{52+off}" cy="157" rx="15" ry="8" {st(FUR)}/><ellipse cx="{88-off}" cy="157" rx="15" ry="8" {st(FUR)}/>')
    elif pose == 'sit' or pose == 'read' or pose == 'fish':
        b.append(f'<ellipse cx="44" cy="156" rx="17" ry="9" {st(FUR)}/><ellipse cx="96" cy="156" rx="17" ry="9" {st(FUR)}/>')
    else:
        b.append(f'<ellipse cx="54" cy="157" rx="15" ry="8" {st(FUR)}/><ellipse cx="86" cy="157" rx="15" ry="8" {st(FUR)}/>')
    # Body and tail
    b.append(f'<circle cx="112" cy="134" r="9" {st(FUR)}/>')
    b.append(f'<ellipse cx="70" cy="128" rx="36" ry="32" {st(FUR)}/>')
    b.append(f'<ellipse cx="70" cy="136" rx="20" ry="17" fill="{FUR_SHADE}"/>')
    # Head
    b.append(f'<ellipse cx="70" cy="82" rx="40" ry="34" {st(FUR)}/>')
    b.append(face(70, 84, 'open', 'open' if pose in ('wave', 'eat') else 'smile'))
    # Arms and props
    if pose == 'wave':
        b.append(f'<ellipse cx="108" cy="100" rx="9" ry="15" transform="rotate(35 108 100)" {st(FUR)}/>')
        b.append(f'<ellipse cx="40" cy="128" rx="8" ry="12" {st(FUR)}/>')
    elif pose == 'eat':
        b.append(f'<g transform="translate(70 112) rotate(-35)"><path d="M0 -20 L8 14 L-8 14 Z" {st("#f39a3d", 3)}/>'
                 f'<path d="M-4 -24 q4 -10 8 0 M0 -22 q-6 -12 -10 -4" fill="none" stroke="#6aa84f" stroke-width="4" stroke-linecap="round"/></g>')
        b.append(f'<ellipse cx="56" cy="118" rx="8" ry="10" {st(FUR)}/><ellipse cx="84" cy="118" rx="8" ry="10" {st(FUR)}/>')
    elif pose == 'fish':
        b.append(f'<path d="M88 120 L134 20" stroke="#8a5a3b" stroke-width="5" stroke-linecap="round"/>'
                 f'<path d="M134 20 Q138 80 132 150" fill="none" stroke="#7a7a7a" stroke-width="1.5"/>')
        b.append(f'<ellipse cx="88" cy="120" rx="9" ry="11" {st(FUR)}/>')
    elif pose == 'ride':
        b.append(f'<ellipse cx="44" cy="118" rx="8" ry="12" transform="rotate(-40 44 118)" {st(FUR)}/><ellipse cx="96" cy="118" rx="8" ry="12" transform="rotate(40 96 118)" {st(FUR)}/>')
        b.append(f'<path d="M20 66 q20 -14 40 -6" fill="none" stroke="#9ed0e6" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    elif pose == 'read':
        b.append(f'<path d="M46 106 L70 114 L94 106 L94 138 L70 146 L46 138 Z" {st("#8fb8de", 3)}/><path d="M70 114 V146" stroke="{INK}" stroke-width="2"/>')
    else:
        b.append(f'<ellipse cx="42" cy="124" rx="8" ry="12" {st(FUR)}/><ellipse cx="98" cy="124" rx="8" ry="12" {st(FUR)}/>')
    b.append('</g>')
    return svg(W, H, '\n'.join(b), (0.5, 0))

POSES = ['idle', 'walk1', 'walk2', 'sleep', 'fish', 'eat', 'ride', 'sit', 'wave', 'read']

# ---- Sky, clouds, moon -----------------------------------------------------------------------
def sky(day):
    top, bottom = ('#8ec9ee', '#e7f5fb') if day else ('#1b2347', '#4a4f86')
    stars = ''
    if not day:
        import random
        r = random.Random(7)
        for _ in range(70):
            x, y, s = r.uniform(0, 400), r.uniform(0, 520), r.uniform(0.8, 2.4)
            stars += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{s:.1f}" fill="#fff8d8" opacity="{r.uniform(0.5, 1):.2f}"/>'
    return svg(400, 800, f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
               f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs><rect width="400" height="800" fill="url(#g)"/>{stars}')

def cloud(i):
    if i == 1:
        body = '<path d="M30 90 q-26 0 -24 -24 q2 -22 28 -20 q8 -30 42 -28 q30 2 38 28 q30 -6 38 18 q6 26 -22 26 z"/>'
    else:
        body = '<path d="M24 70 q-20 0 -18 -18 q2 -18 24 -16 q10 -24 38 -20 q24 4 26 24 q22 2 22 18 q0 12 -20 12 z"/>'
    return svg(180, 100, f'<g fill="#ffffff" stroke="#dbe8f1" stroke-width="3" opacity="0.95">{body}</g>')

def moon(p):
    # p = days since new moon (1..30): lit fraction by the phase angle.
    R = 40
    phase = (p - 1) / 29.53 * 2 * math.pi
    k = math.cos(phase)  # 1 new, -1 full
    lit = '#fff3c4'
    dark = '#3d4370'
    # The lit part is drawn for a waxing moon on the right; MoonPhase mirrors it before the full moon.
    rx = abs(k) * R
    if p <= 1 or p >= 30:
        body = f'<circle cx="50" cy="50" r="{R}" fill="{dark}" stroke="#8a8fb8" stroke-width="2"/>'
    else:
        waxing_half = f'<path d="M50 {50-R} A{R} {R} 0 0 0 50 {50+R} Z" fill="{lit}"/>'
        sweep = 0 if k > 0 else 1
        term = f'<path d="M50 {50-R} A{rx:.2f} {R} 0 0 {sweep} 50 {50+R} Z" fill="{dark if k > 0 else lit}"/>'
        body = (f'<circle cx="50" cy="50" r="{R}" fill="{dark}"/>' + waxing_half + term +
                f'<circle cx="50" cy="50" r="{R}" fill="none" stroke="#e9dca6" stroke-width="2" opacity="0.7"/>'
                f'<circle cx="40" cy="40" r="5" fill="#e9dca6" opacity="0.35"/><circle cx="60" cy="62" r="7" fill="#e9dca6" opacity="0.3"/>')
    return svg(100, 100, body)

def moon_glow():
    return svg(200, 200, '<defs><radialGradient id="g"><stop offset="0.3" stop-color="#fff6cf" stop-opacity="0.55"/>'
               '<stop offset="1" stop-color="#fff6cf" stop-opacity="0"/></radialGradient></defs><circle cx="100" cy="100" r="100" fill="url(#g)"/>')

def sun():
    rays = ''.join(f'<line x1="{60+40*math.cos(a):.1f}" y1="{60+40*math.sin(a):.1f}" x2="{60+54*math.cos(a):.1f}" y2="{60+54*math.sin(a):.1f}" '
                   f'stroke="#ffd36b" stroke-width="6" stroke-linecap="round"/>' for a in [i * math.pi / 6 for i in range(12)])
    return svg(120, 120, rays + f'<circle cx="60" cy="60" r="30" fill="#ffe08a" stroke="#f4b942" stroke-width="4"/>')

# ---- The home and garden ---------------------------------------------------------------------
def hills(color, back, w=1600, h=420):
    return svg(w, h, f'<path d="M0 {h*0.45} Q{w*0.15} {h*0.2} {w*0.3} {h*0.4} T{w*0.6} {h*0.35} T{w} {h*0.3} V{h} H0 Z" fill="{back}"/>'
               f'<path d="M0 {h*0.62} Q{w*0.2} {h*0.45} {w*0.4} {h*0.58} T{w*0.8} {h*0.55} T{w} {h*0.5} V{h} H0 Z" fill="{color}"/>', (0.5, 0))

def ground(top, soil, w=1600, h=420):
    import random
    r = random.Random(3)
    pebbles = ''.join(f'<ellipse cx="{r.uniform(0, w):.0f}" cy="{r.uniform(110, h - 20):.0f}" rx="{r.uniform(6, 14):.0f}" ry="{r.uniform(4, 8):.0f}" '
                      f'fill="#b48a60" opacity="0.6"/>' for _ in range(40))
    path = f'<path d="M0 120 Q{w/4} 104 {w/2} 118 T{w} 114 V170 Q{w/2} 184 0 168 Z" fill="#d9b98f" opacity="0.8"/>'
    grass = ''.join(f'<path d="M{x} 44 q4 -12 8 0 M{x+10} 46 q3 -9 6 0" fill="none" stroke="#6fb35c" stroke-width="3" stroke-linecap="round"/>' for x in range(30, w, 70))
    return svg(w, h, f'<rect y="24" width="{w}" height="{h-24}" fill="{soil}"/>'
               f'<path d="M0 30 Q{w/8} 14 {w/4} 28 T{w/2} 26 T{w*3/4} 28 T{w} 26 V70 Q{w/2} 84 0 70 Z" fill="{top}"/>'
               + path + pebbles + grass, (0.5, 1))

def mushroom_house():
    b = [f'<ellipse cx="260" cy="512" rx="200" ry="14" fill="#000" opacity="0.10"/>',
         # stem: the house itself
         f'<path d="M120 300 Q110 420 130 510 H390 Q410 420 400 300 Z" {st("#fbf1dc")}/>',
         f'<path d="M150 320 Q146 420 160 505" fill="none" stroke="#eadcc0" stroke-width="14" stroke-linecap="round"/>',
         # door
         f'<path d="M222 510 V420 q38 -46 76 0 V510 Z" {st("#b5835a")}/><circle cx="286" cy="466" r="5" fill="{INK}"/>',
         f'<path d="M236 430 q24 -26 48 0" fill="none" stroke="#8e6241" stroke-width="3"/>',
         # windows: sky-blue glass by day; their light is the house's lit overlay at night
         f'<circle cx="172" cy="380" r="28" {st("#bfe3f2")}/><path d="M172 352 V408 M144 380 H200" stroke="{INK}" stroke-width="3"/>',
         f'<circle cx="350" cy="380" r="24" {st("#bfe3f2")}/><path d="M350 356 V404 M326 380 H374" stroke="{INK}" stroke-width="3"/>',
         # cap
         f'<path d="M30 310 Q40 110 260 90 Q480 110 490 310 Q260 350 30 310 Z" {st("#e25b4e")}/>',
         f'<path d="M50 300 Q260 336 470 300" fill="none" stroke="#c2463b" stroke-width="10" stroke-linecap="round"/>',
         f'<ellipse cx="150" cy="190" rx="34" ry="24" fill="#fff4e6"/><ellipse cx="270" cy="140" rx="40" ry="24" fill="#fff4e6"/>',
         f'<ellipse cx="380" cy="200" rx="30" ry="22" fill="#fff4e6"/><ellipse cx="220" cy="250" rx="24" ry="16" fill="#fff4e6"/>',
         f'<ellipse cx="430" cy="270" rx="16" ry="11" fill="#fff4e6"/><ellipse cx="80" cy="270" rx="16" ry="11" fill="#fff4e6"/>',
         # chimney
         f'<path d="M360 120 V70 h32 v62" {st("#c7a27c")}/>',
         # step and flowers
         f'<rect x="210" y="505" width="100" height="12" rx="6" {st("#d9c2a0", 3)}/>',
         ''.join(f'<circle cx="{x}" cy="500" r="8" fill="{c}" stroke="{INK}" stroke-width="2"/>' for x, c in [(150, '#f7a1c4'), (176, '#ffd36b'), (344, '#a8d8f0'), (370, '#f7a1c4')])]
    return svg(520, 530, '\n'.join(b), (0.5, 0.02))

def fence(w=600):
    posts = ''.join(f'<path d="M{x} 80 V22 l10 -12 l10 12 V80 Z" {st("#f4e3c3", 3)}/>' for x in range(10, w - 20, 48))
    return svg(w, 90, f'<rect x="4" y="36" width="{w-8}" height="10" rx="5" {st("#e8d1a8", 3)}/>'
               f'<rect x="4" y="58" width="{w-8}" height="10" rx="5" {st("#e8d1a8", 3)}/>' + posts, (0.5, 0))

def tree():
    return svg(220, 300, f'<path d="M100 300 Q104 220 96 170 H124 Q116 220 120 300 Z" {st("#a9744f")}/>'
               f'<circle cx="110" cy="120" r="80" {st("#8fcf7a")}/><circle cx="60" cy="150" r="48" {st("#86c66f")}/>'
               f'<circle cx="160" cy="150" r="50" {st("#86c66f")}/><circle cx="90" cy="90" r="16" fill="#a9dc92"/>', (0.5, 0))

def bush():
    return svg(160, 90, f'<path d="M10 86 Q0 40 40 40 Q50 6 86 14 Q118 4 130 36 Q160 40 150 86 Z" {st("#92cf7e")}/>'
               f'<circle cx="50" cy="56" r="5" fill="#f7a1c4"/><circle cx="104" cy="44" r="5" fill="#ffd36b"/>', (0.5, 0))

def farm(stage):
    # The carrot patch: soil bed, and the crop at growth stage 1..5 (5: the big ripe carrot).
    b = [f'<ellipse cx="110" cy="150" rx="104" ry="26" {st("#9b6a45")}/>',
         f'<ellipse cx="110" cy="146" rx="88" ry="16" fill="#86583a"/>']
    if stage == 1:
        b += [f'<path d="M{x} 146 q-4 -12 0 -18 q4 6 0 18" {st("#7cc36b", 2.5)}/>' for x in (70, 110, 150)]
    elif stage == 2:
        b += [f'<path d="M{x} 146 q-10 -26 -2 -34 M{x} 146 q10 -26 2 -34" {st("#7cc36b", 3)}/>' for x in (70, 110, 150)]
    elif stage == 3:
        for x in (70, 110, 150):
            b.append(f'<path d="M{x-6} 146 q-14 -40 -4 -52 q8 20 8 52 M{x+4} 146 q14 -40 4 -52 q-8 20 -8 52" {st("#6fbf5d", 3)}/>')
            b.append(f'<ellipse cx="{x}" cy="146" rx="8" ry="5" fill="#f39a3d" stroke="{INK}" stroke-width="2"/>')
    elif stage == 4:
        for x in (66, 110, 154):
            b.append(f'<path d="M{x-8} 140 q-20 -50 -6 -66 q12 24 12 66 M{x+6} 140 q20 -50 6 -66 q-12 24 -12 66 M{x} 140 q0 -50 0 -70" {st("#66b856", 3)}/>')
            b.append(f'<path d="M{x-12} 146 q12 -16 24 0 q-12 10 -24 0" {st("#f39a3d", 2.5)}/>')
    else:
        b.append(f'<path d="M88 70 q-30 -50 -10 -66 q18 28 20 66 M112 66 q0 -54 6 -64 q14 24 -2 64 M126 72 q30 -46 18 -64 q-26 22 -26 64" {st("#66b856", 3.5)}/>')
        b.append(f'<path d="M66 80 Q110 52 154 80 Q136 150 110 168 Q84 150 66 80 Z" {st("#f59a3a")}/>')
        b.append(f'<path d="M84 96 q10 4 18 0 M92 120 q10 4 18 0 M100 142 q6 3 12 0" fill="none" stroke="#d9782a" stroke-width="3" stroke-linecap="round"/>')
        b.append(f'<ellipse cx="92" cy="90" rx="8" ry="12" fill="#ffc27a" opacity="0.7"/>')
    return svg(220, 180, '\n'.join(b), (0.5, 0.05))

def star_sparkle():
    return svg(60, 60, f'<path d="M30 4 Q34 26 56 30 Q34 34 30 56 Q26 34 4 30 Q26 26 30 4 Z" fill="#fff1a8" stroke="#f4c542" stroke-width="2.5" stroke-linejoin="round"/>')

def carrot_pickup():
    return svg(60, 80, f'<path d="M24 22 q-12 -16 -4 -20 q8 6 8 20 M32 22 q6 -18 14 -18 q2 12 -10 18" {st("#6fbf5d", 3)}/>'
               f'<path d="M14 26 Q30 14 46 26 Q40 60 30 76 Q20 60 14 26 Z" {st("#f59a3a", 3)}/>'
               f'<path d="M22 36 q6 3 12 0 M25 50 q5 2 10 0" fill="none" stroke="#d9782a" stroke-width="2.5" stroke-linecap="round"/>')

def counter_panel():
    return svg(360, 110, f'<rect x="6" y="6" width="348" height="98" rx="49" fill="#fff8ee" stroke="{INK}" stroke-width="5" opacity="0.95"/>')

def fertiliser():
    return svg(120, 130, f'<path d="M20 40 Q16 120 30 124 H90 Q104 120 100 40 Q60 26 20 40 Z" {st("#d8c3a0")}/>'
               f'<path d="M20 40 q40 -14 80 0 l-10 -22 q-30 -10 -60 0 z" {st("#c7ad84", 3)}/>'
               f'<path d="M44 70 q16 -22 32 0 q-16 22 -32 0" {st("#8fcf7a", 3)}/><path d="M60 70 v24" stroke="#6aa84f" stroke-width="4" stroke-linecap="round"/>', (0.5, 0))

def letter():
    return svg(140, 100, f'<rect x="6" y="10" width="128" height="84" rx="10" {st("#fff6e4")}/>'
               f'<path d="M10 16 L70 60 L130 16" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
               f'<path d="M62 64 q8 -12 16 0 q-8 12 -16 0" fill="#f28b9b" stroke="{INK}" stroke-width="2"/>')

def arrow():
    return svg(110, 110, f'<circle cx="55" cy="55" r="48" fill="#fff8ee" stroke="{INK}" stroke-width="5" opacity="0.95"/>'
               f'<path d="M38 55 H72 M58 38 L75 55 L58 72" fill="none" stroke="#e25b4e" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')

def use_item_prompt():
    return svg(180, 110, f'<path d="M14 10 H166 Q176 10 176 20 V74 Q176 84 166 84 H104 L90 102 L76 84 H14 Q4 84 4 74 V20 Q4 10 14 10 Z" {st("#fff8ee")}/>'
               f'<path d="M70 48 l14 14 l28 -28" fill="none" stroke="#6aa84f" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>', (0.5, 0))

def panel(color='#fff8ee'):
    return svg(200, 200, f'<rect x="6" y="6" width="188" height="188" rx="28" fill="{color}" stroke="{INK}" stroke-width="5"/>')

def lamp():
    return svg(60, 200, f'<path d="M26 200 V60 H34 V200 Z" {st("#6f6a73", 3)}/>'
               f'<path d="M14 60 Q30 30 46 60 Z" {st("#ffe59a", 3)}/><circle cx="30" cy="70" r="8" fill="#fff1b8"/>', (0.5, 0))

def light_glow():
    return svg(200, 200, '<defs><radialGradient id="g"><stop offset="0" stop-color="#ffe9a8" stop-opacity="0.7"/>'
               '<stop offset="1" stop-color="#ffe9a8" stop-opacity="0"/></radialGradient></defs><circle cx="100" cy="100" r="100" fill="url(#g)"/>')

def sign():
    return svg(160, 170, f'<path d="M76 170 V80 H84 V170 Z" {st("#a9744f", 3)}/>'
               f'<rect x="10" y="20" width="140" height="70" rx="14" {st("#f4e3c3")}/>'
               f'<path d="M50 55 H110 M92 40 L110 55 L92 70" fill="none" stroke="#e25b4e" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>', (0.5, 0))

def prop_box(color):
    return svg(100, 100, f'<rect x="8" y="14" width="84" height="80" rx="16" {st(color)}/>'
               f'<path d="M8 40 H92" stroke="{INK}" stroke-width="3"/>', (0.5, 0))

def main():
    for p in POSES:
        write(f'pilco/pilco_{p}.svg', pilco(p))
    write('sky/sky_day.svg', sky(True))
    write('sky/sky_night.svg', sky(False))
    write('sky/cloud_1.svg', cloud(1))
    write('sky/cloud_2.svg', cloud(2))
    write('sky/sun.svg', sun())
    write('sky/moon_glow.svg', moon_glow())
    for p in range(0, 31):
        write(f'sky/moon_{p:02d}.svg', moon(max(p, 1)))
    write('home/hills.svg', hills('#a8d98f', '#c7e8b3'))
    write('home/hills_night.svg', hills('#a8d98f', '#c7e8b3'))
    write('home/ground.svg', ground('#9fd68a', '#c59a6d'))
    write('home/mushroom_house.svg', mushroom_house())
    write('home/fence.svg', fence())
    write('home/tree.svg', tree())
    write('home/bush.svg', bush())
    for s in range(1, 6):
        write(f'home/carrot_{s}.svg', farm(s))
    write('home/star.svg', star_sparkle())
    write('home/lamp.svg', lamp())
    write('home/light_glow.svg', light_glow())
    write('items/carrot.svg', carrot_pickup())
    write('items/fertiliser.svg', fertiliser())
    write('items/letter.svg', letter())
    write('ui/carrot_counter.svg', counter_panel())
    write('ui/travel_arrow.svg', arrow())
    write('ui/use_item_prompt.svg', use_item_prompt())
    write('ui/panel.svg', panel())
    # The places themselves are drawn by make_places.py.
    write('props/signpost.svg', sign())
    write('props/crate.svg', prop_box('#e8c99a'))

if __name__ == '__main__':
    main()
