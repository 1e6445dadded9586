#!/usr/bin/env python3
"""The props of Pilco's activities, as (width, height, body, pivot) in picture pixels, drawn in the
soft style of make_art.py. make_activities.py writes the ones the activity table uses into
content/art/props/activities."""
import math, random
from make_art import INK, st, ear, face, FUR, FUR_SHADE, PINK
import living_kit as K
from living_kit import g, line, glow, WOOD, WOOD_DARK, METAL, METAL_DARK, CREAM, PAPER, RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE
import make_props as P
import make_characters as C

GROUND = (0.5, 0)


def body_of(svg_text):
    return svg_text.split('>', 1)[1].rsplit('</svg>', 1)[0]


def pilco_head(cx, cy, s=1.0, eyes='closed', r=0, ears=(-70, -100)):
    """Pilco's head alone (on a pillow, above the water), centred at (cx, cy)."""
    head = (ear(-14, -24, ears[0], 54) + ear(14, -24, ears[1], 54) if ears else '') + f'<ellipse cx="0" cy="0" rx="40" ry="34" {st(FUR)}/>' + C.pilco_face(0, 2, eyes, 'smile' if eyes != 'closed' else 'none')
    return g(head, cx, cy, s, r)


def stove():
    return (220, 190, f'<rect x="10" y="70" width="200" height="116" rx="10" {st("#f4f0e6")}/><rect x="4" y="60" width="212" height="16" rx="6" {st(WOOD)}/>'
            f'<rect x="40" y="100" width="140" height="70" rx="10" fill="#3f3a4a" stroke="{INK}" stroke-width="3"/>' + g(glow(30, '#ffb347', 0.5, 'ov'), 110, 136) +
            ''.join(f'<circle cx="{x}" cy="88" r="6" {st("#c9ccd3", 2)}/>' for x in (40, 70, 150, 180)) + line('M60 30 V60 M160 20 V60', '#e8e4dc', 4) +
            f'<rect x="150" y="6" width="30" height="14" rx="3" {st(METAL, 2)}/>', GROUND)


def oven_with(food):
    w, h, b, p = stove()
    return (w, h, b + g(K.plate(food), 110, 150, 1.2), p)


def sink():
    return (200, 170, f'<rect x="10" y="60" width="180" height="106" rx="10" {st("#a8d8f0")}/><rect x="4" y="52" width="192" height="16" rx="6" {st("#e8e4dc")}/>'
            f'<rect x="40" y="56" width="120" height="18" rx="6" fill="#86b8d0" stroke="{INK}" stroke-width="3"/>' + line('M150 52 V20 q0 -10 -14 -10 h-16', METAL_DARK, 6) +
            ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#bfe3f2" stroke-width="2"/>' for x, y, r in [(60, 52, 10), (80, 46, 8), (100, 50, 12), (126, 44, 7), (86, 34, 5)])
            + g(K.plate(''), 70, 48, 0.9, -30) + line('M40 120 h120', '#86b8d0', 4), GROUND)


def armchair(colour='#e98f7d'):
    return (200, 170, f'<path d="M30 60 q0 -46 70 -46 q70 0 70 46 v50 h-140 z" {st(colour)}/><rect x="10" y="80" width="44" height="80" rx="20" {st(colour)}/>'
            f'<rect x="146" y="80" width="44" height="80" rx="20" {st(colour)}/><rect x="40" y="104" width="120" height="40" rx="14" {st("#f2b3a3")}/>'
            + line('M30 160 v10 M170 160 v10', WOOD_DARK, 7), GROUND)


def sofa(colour='#86c9e3'):
    return (300, 160, f'<path d="M30 60 q0 -44 120 -44 q120 0 120 44 v50 h-240 z" {st(colour)}/><rect x="6" y="76" width="48" height="80" rx="20" {st(colour)}/>'
            f'<rect x="246" y="76" width="48" height="80" rx="20" {st(colour)}/><rect x="40" y="100" width="220" height="40" rx="14" {st("#b5dcee")}/>'
            + line('M150 100 v40', '#86c9e3', 3) + line('M30 156 v6 M270 156 v6', WOOD_DARK, 7), GROUND)


def tv(show='cartoon'):
    scr = {'cartoon': f'<circle cx="80" cy="70" r="18" fill="{YELLOW}"/><circle cx="74" cy="66" r="3" fill="{INK}"/><circle cx="86" cy="66" r="3" fill="{INK}"/>' + line('M72 76 q8 6 16 0', INK, 2.5)
                      + line('M30 100 q50 -14 100 0', '#8cc972', 6),
           'movie': f'<rect x="26" y="40" width="108" height="66" fill="#2a2733"/><path d="M40 100 q30 -50 60 -20 q14 -14 30 0 v20 z" fill="#86c9e3"/><circle cx="110" cy="56" r="8" fill="{YELLOW}"/>'}[show]
    return (160, 190, line('M40 190 L60 140 M120 190 L100 140', WOOD_DARK, 6) + f'<rect x="6" y="10" width="148" height="130" rx="18" {st("#6f6a73")}/>'
            f'<rect x="20" y="24" width="120" height="96" rx="10" fill="#bfe3f2"/>' + scr + g(glow(70, '#bfe3f2', 0.3, 'tv'), 80, 72) + line('M60 10 L40 -10 M100 10 L120 -14', INK, 3), GROUND)


def desk(items=''):
    return (200, 150, f'<rect x="6" y="60" width="188" height="16" rx="6" {st(WOOD)}/>' + line('M24 76 V150 M176 76 V150', WOOD_DARK, 8) + f'<rect x="120" y="80" width="56" height="40" rx="4" {st(WOOD, 2.5)}/>'
            + g(K.candle(True), 30, 60, 1) + items, GROUND)


def window(view='rain', w=200, h=220):
    sky = {'rain': '#9fb7c9', 'day': '#bfe3f2', 'night': '#2f3a66', 'city': '#bfe3f2', 'mountain': '#dfeef8', 'sea': '#bfe3f2', 'clouds': '#cfe9f8', 'sunset': '#ffc7a0'}[view]
    inner = f'<rect x="20" y="20" width="{w-40}" height="{h-60}" fill="{sky}"/>'
    if view == 'rain':
        r = random.Random(2)
        inner += ''.join(line(f'M{r.uniform(26, w-30):.0f} {r.uniform(26, h-80):.0f} l-6 16', '#e6f6fb', 2.5) for _ in range(24)) + f'<path d="M20 {h-60} q40 -30 80 -10 q40 -30 80 0 v10 h-160 z" fill="#7fae86"/>'
    elif view in ('day', 'clouds'):
        inner += f'<path d="M20 {h-60} q40 -40 90 -16 q40 -30 70 0 v16 h-160 z" fill="#a8d98f"/><circle cx="{w-60}" cy="60" r="18" fill="#ffe08a"/>' if view == 'day' else ''.join(f'<ellipse cx="{x}" cy="{y}" rx="34" ry="14" fill="#ffffff"/>' for x, y in [(60, 120), (140, 80), (110, 150)])
    elif view == 'night':
        inner += ''.join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#fff8d8"/>' for x, y in [(40, 40), (90, 70), (150, 50), (120, 110), (60, 130)]) + f'<circle cx="150" cy="90" r="14" fill="#fff3c4"/>'
    elif view == 'city':
        inner += ''.join(f'<rect x="{x}" y="{h-60-hh}" width="26" height="{hh}" fill="#9fb0c8" stroke="#7f90a8" stroke-width="2"/>' for x, hh in [(24, 70), (54, 110), (84, 60), (114, 130), (144, 90)])
    elif view == 'mountain':
        inner += f'<path d="M20 {h-60} L70 60 L110 110 L150 50 L{w-20} {h-80} V{h-60} Z" fill="#b9c6d8"/><path d="M56 84 L70 60 L84 82 Z M136 74 L150 50 L164 72 Z" fill="#ffffff"/><rect x="20" y="{h-70}" width="{w-40}" height="10" fill="#ffffff"/>'
    elif view == 'sea':
        inner += f'<rect x="20" y="{h-120}" width="{w-40}" height="60" fill="#7fc8e0"/>' + line(f'M30 {h-100} q14 -6 28 0 M100 {h-86} q14 -6 28 0', '#ffffff', 3) + f'<circle cx="60" cy="60" r="16" fill="#ffe08a"/>'
    elif view == 'sunset':
        inner += f'<circle cx="{w/2}" cy="{h-80}" r="30" fill="#ff8a5b"/><rect x="20" y="{h-80}" width="{w-40}" height="20" fill="#f4a77c"/>'
    return (w, h, inner + f'<rect x="12" y="12" width="{w-24}" height="{h-44}" rx="10" fill="none" stroke="{WOOD}" stroke-width="14"/><rect x="6" y="6" width="{w-12}" height="{h-32}" rx="14" fill="none" stroke="{INK}" stroke-width="4"/>'
            + line(f'M{w/2} 20 V{h-40} M20 {h/2-20} H{w-20}', WOOD, 7) + f'<rect x="0" y="{h-40}" width="{w}" height="18" rx="6" {st(WOOD_DARK, 3)}/>', (0.5, 0))


def wood_stove():
    return (130, 210, f'<rect x="20" y="80" width="90" height="110" rx="14" {st("#6f6a73")}/><rect x="36" y="110" width="58" height="50" rx="8" fill="#3f3a4a"/>'
            + g(glow(40, '#ffb347', 0.5, 'ws'), 65, 140) + f'<path d="M50 158 q-6 -20 8 -32 q2 12 10 10 q8 14 -6 22 z" fill="#f59a3a"/>' + line('M65 80 V10', '#6f6a73', 16)
            + line('M20 190 v14 M110 190 v14', '#6f6a73', 6) + g(K.pot(True), 60, 78, 0.6), GROUND)


def rocking_chair():
    return (160, 170, f'<path d="M10 166 q70 16 140 -6" fill="none" stroke="{WOOD_DARK}" stroke-width="7"/>' + line('M40 40 V160 M120 100 V160', WOOD_DARK, 7)
            + f'<rect x="30" y="20" width="20" height="96" rx="8" {st(WOOD)}/><rect x="30" y="96" width="110" height="16" rx="6" {st(WOOD)}/>' + f'<path d="M36 30 h80 v60 h-80 z" fill="#f7a1c4" opacity="0.6"/>', GROUND)


def washing_machine(spin=False):
    return (150, 170, f'<rect x="10" y="10" width="130" height="156" rx="14" {st("#f4f0e6")}/><circle cx="75" cy="96" r="46" {st("#c9ccd3")}/><circle cx="75" cy="96" r="34" fill="#bfe3f2"/>'
            + line('M52 96 q12 -20 24 0 q12 20 24 0', '#86c9e3', 5) + ''.join(f'<circle cx="{x}" cy="28" r="5" fill="{c}"/>' for x, c in [(30, RED), (46, GREEN)]) + line('M80 28 h40', INK, 3), GROUND)


def laundry_basket():
    return (130, 80, f'<path d="M10 30 h110 l-10 46 h-90 z" {st("#e9c46a")}/>' + line('M16 46 h98 M20 60 h90', '#c9a042', 3) + f'<path d="M20 30 q20 -26 40 -10 q20 -20 46 4" {st("#86c9e3", 3)}/><path d="M50 28 q20 -20 50 0" {st("#f7a1c4", 3)}/>', GROUND)


def washing_line():
    clothes = ''.join(g(c, x, 40) for x, c in [(50, f'<path d="M-20 0 h40 v10 l-8 -4 v34 h-24 v-34 l-8 4 z" {st(BLUE, 3)}/>'), (120, f'<path d="M-16 0 h32 v44 h-32 z" {st(PINK, 3)}/>' + line('M-16 14 h32', '#ffffff', 3)),
                                                    (190, f'<path d="M-22 0 h44 l-4 30 h-12 l-6 -16 l-6 16 h-12 z" {st(YELLOW, 3)}/>'), (250, f'<path d="M-10 0 h20 v28 q-10 8 -20 0 z" {st(GREEN, 3)}/>')])
    return (300, 230, line('M10 230 V30 M290 230 V30', WOOD_DARK, 8) + line('M10 40 Q150 60 290 40', INK, 3) + clothes + ''.join(f'<rect x="{x-3}" y="34" width="6" height="12" fill="{WOOD}"/>' for x in (50, 120, 190, 250)), GROUND)


def bathtub_with_pilco():
    bubbles = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#bfe3f2" stroke-width="2"/>' for x, y, r in [(40, 80, 14), (70, 70, 18), (190, 74, 16), (216, 84, 12), (150, 60, 10), (110, 56, 8), (230, 40, 7), (30, 40, 6)])
    return (260, 190, pilco_head(130, 70, 0.85, 'closed', 0, (-20, 20)) + g(C.outfit('towel', 0)[1], 130 - 70 * 0.85, 70 - 82 * 0.85, 0.85)
            + f'<path d="M10 90 h240 q0 70 -60 80 h-120 q-60 -10 -60 -80 z" {st("#ffffff")}/>' + line('M20 100 h220', '#bfe3f2', 6) + bubbles
            + line('M60 170 l-8 16 M200 170 l8 16', METAL_DARK, 7) + f'<path d="M232 90 V40 q0 -16 -16 -16" fill="none" stroke="{METAL_DARK}" stroke-width="6"/>', GROUND)


def pilco_in_bed(extra='', eyes='closed'):
    head = pilco_head(70, 86, 0.75, eyes, -70, (20, 40))
    b = P.bed('sleeping', f'<ellipse cx="66" cy="96" rx="34" ry="15" {st("#ffffff")}/>' + head)
    if eyes == 'closed':
        b.append(K.zz(110, 40, 1.1))
    return (250, 184, ''.join(b) + extra, GROUND)


def pilco_reading_in_bed():
    b = P.bed('sleeping', f'<ellipse cx="66" cy="96" rx="34" ry="15" {st("#ffffff")}/>' + pilco_head(76, 66, 0.72, 'open', 0, (-10, 12)))
    b.append(g(K.book('#8fb8de'), 84, 100, 1.2) + g(C.arm((60, 104), 50), 0, 0) + g(C.arm((104, 104), -50), 0, 0))
    return (250, 184, ''.join(b), GROUND)


def breakfast_tray():
    return g(f'<rect x="-50" y="-8" width="100" height="12" rx="4" {st(WOOD)}/>' + line('M-40 4 v12 M40 4 v12', WOOD_DARK, 5) + g(K.plate('pancakes'), -14, -6, 0.9) + g(K.juice_glass(), 28, -8, 0.8)
             + f'<path d="M-44 -10 q4 -24 8 0" fill="{PINK}"/>', 0, 0)


def pilco_in_hammock(eyes='closed'):
    lying = body_of(C.pilco_lying(eyes, z=(eyes == 'closed')))
    return (300, 200, line('M10 200 V20 M290 200 V20', WOOD_DARK, 9) + line('M10 40 Q150 150 290 40', '#e9c46a', 4) + g(lying, 46, 40, 1)
            + f'<path d="M16 50 Q150 170 284 50 Q150 200 16 50 Z" fill="#f7a1c4" stroke="{INK}" stroke-width="3"/>' + line('M40 70 Q150 160 260 70', '#ffffff', 3), GROUND)


def tent(pilco_inside=False, pitched=True):
    inside = ''
    if pilco_inside:
        inside = (f'<path d="M70 170 q60 -40 120 0 z" fill="#8cc972" stroke="{INK}" stroke-width="3"/>' + pilco_head(116, 140, 0.5, 'closed', -20, (-30, -10)) + K.zz(150, 100, 0.8))
    if not pitched:
        return (260, 120, f'<path d="M20 110 q110 -60 220 -4 q-80 30 -220 4 z" {st("#f2a65a")}/>' + line('M40 100 L120 40 L200 100', '#6f6a73', 4) + line('M120 40 V110', '#6f6a73', 4)
                + f'<rect x="180" y="80" width="60" height="26" rx="10" {st("#6fa37c", 3)}/>', GROUND)
    return (260, 180, f'<path d="M10 176 L130 20 L250 176 Z" {st("#f2a65a")}/><path d="M90 176 L130 70 L170 176 Z" fill="#7a5036" stroke="{INK}" stroke-width="3"/>' + inside
            + line('M130 20 V6', INK, 4) + line('M10 176 L-4 180 M250 176 L264 180', INK, 3) + f'<path d="M130 20 L250 176" fill="none" stroke="#d9823a" stroke-width="4"/>', GROUND)


def capsule_with_pilco(awake=False):
    inside = pilco_head(70, 90, 0.55, 'open' if awake else 'closed', -70, (20, 40)) + f'<path d="M96 100 q80 -30 170 -6 v20 h-170 z" {st("#86c9e3", 3)}/>'
    if not awake:
        inside += K.zz(120, 40, 0.8)
    else:
        inside = pilco_head(90, 80, 0.55, 'open', 0, (-10, 10)) + f'<path d="M120 100 q60 -20 150 -4 v14 h-150 z" {st("#86c9e3", 3)}/>' + g(K.carrot(0.7, 20), 150, 80) + g(K.carrot(0.7, -30), 176, 84) + g(K.money_bag(), 220, 80, 0.8)
    return (300, 160, body_of(__import__('make_living').capsule(inside, True)), (0.5, 0))


def futon_with_pilco():
    return (260, 90, f'<rect x="10" y="50" width="240" height="36" rx="10" {st("#fff4e6")}/>' + f'<ellipse cx="50" cy="52" rx="30" ry="12" {st("#ffffff")}/>'
            + pilco_head(54, 40, 0.6, 'closed', -70, (20, 40)) + f'<path d="M76 56 q80 -24 170 -6 v30 h-170 z" {st("#b9a3e3")}/>' + line('M100 62 h130', '#ffffff', 4) + K.zz(90, 10, 0.8), GROUND)


def onsen_pool(steam=True, snow=False, moon=False):
    s = ''.join(f'<path d="M{x} 40 q-10 -20 0 -40 q10 -20 0 -40" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.6"/>' for x in (40, 130, 220)) if steam else ''
    rocks = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {st("#9aa0a8", 3)}/>' for x, y, rx, ry in [(20, 104, 30, 22), (280, 100, 34, 24), (70, 128, 34, 16), (240, 130, 36, 16), (150, 136, 44, 14)])
    snowcaps = ''.join(f'<path d="M{x-rx} {y-ry/2} q{rx} {-ry} {2*rx} 0 z" fill="#ffffff" stroke="{INK}" stroke-width="2"/>' for x, y, rx, ry in [(20, 104, 30, 22), (280, 100, 34, 24)]) if snow else ''
    return (300, 150, s + f'<path d="M10 90 q140 -30 280 0 v30 h-280 z" fill="{K.WATER}" stroke="{K.WATER_LIGHT}" stroke-width="4"/>' + line('M40 96 q14 -6 28 0 M200 96 q14 -6 28 0', '#ffffff', 3) + rocks + snowcaps, (0.5, 0.12))


def pool_front():
    return (320, 90, f'<path d="M0 20 q40 -10 80 0 t80 0 t80 0 t80 0 V90 H0 Z" fill="{K.WATER}" opacity="0.95"/>' + line('M10 26 q14 -6 28 0 M120 30 q14 -6 28 0 M250 26 q14 -6 28 0', '#ffffff', 3)
            + f'<rect x="0" y="74" width="320" height="16" fill="#e6f6fb"/>', (0.5, 0.3))


def water_band(w=320, h=70, colour=None):
    c = colour or K.WATER
    return (w, h, f'<path d="M0 14 q20 -8 40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 t40 0 V{h} H0 Z" fill="{c}" opacity="0.93"/>' + line('M16 18 q12 -5 24 0 M150 22 q12 -5 24 0 M260 18 q12 -5 24 0', '#ffffff', 3), (0.5, 0.8))


def splash():
    return (120, 80, ''.join(f'<path d="M{x} 70 q{d} -40 {d*1.6:.0f} -60" fill="none" stroke="#e6f6fb" stroke-width="6" stroke-linecap="round"/>' for x, d in [(40, -10), (60, 0), (80, 10)])
            + ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="#e6f6fb" stroke="{K.WATER}" stroke-width="2"/>' for x, y in [(20, 30), (100, 24), (60, 8)]), GROUND)


def fireworks(seed=1, n=3, w=400, h=300):
    r = random.Random(seed)
    out = ''
    for _ in range(n):
        cx, cy, rad, c = r.uniform(60, w - 60), r.uniform(60, h - 100), r.uniform(40, 70), r.choice([RED, YELLOW, BLUE, PINK, GREEN, '#ffffff'])
        out += g(glow(rad * 1.3, c, 0.35, f'fw{c[1:]}'), cx, cy) + ''.join(line(f'M{cx + rad*0.3*math.cos(a):.0f} {cy + rad*0.3*math.sin(a):.0f} L{cx + rad*math.cos(a):.0f} {cy + rad*math.sin(a):.0f}', c, 4) for a in [i * math.pi / 7 for i in range(14)])
    return (w, h, out, (0.5, 0.5))


def stars_sky(seed=3, w=420, h=260, moon=False):
    r = random.Random(seed)
    out = ''.join(f'<path d="M{x:.0f} {y-7:.0f} l2 5 l5 2 l-5 2 l-2 5 l-2 -5 l-5 -2 l5 -2 z" fill="#fff8c8"/>' for x, y in [(r.uniform(10, w - 10), r.uniform(10, h - 10)) for _ in range(16)])
    out += line(f'M{w*0.2:.0f} {h*0.3:.0f} L{w*0.45:.0f} {h*0.2:.0f} L{w*0.6:.0f} {h*0.35:.0f} L{w*0.8:.0f} {h*0.25:.0f}', '#fff8c8', 1.5)
    if moon:
        out += g(glow(70, '#fff6cf', 0.5, 'mn'), w * 0.75, h * 0.35) + f'<circle cx="{w*0.75:.0f}" cy="{h*0.35:.0f}" r="40" fill="#fff3c4" stroke="#e9dca6" stroke-width="3"/>'
    return (w, h, out, (0.5, 0.5))


def big_moon():
    return (200, 200, g(glow(100, '#fff6cf', 0.5, 'bm'), 100, 100) + '<circle cx="100" cy="100" r="56" fill="#fff3c4" stroke="#e9dca6" stroke-width="3"/><circle cx="80" cy="86" r="8" fill="#e9dca6" opacity="0.5"/><circle cx="116" cy="118" r="11" fill="#e9dca6" opacity="0.4"/>', (0.5, 0.5))


def sunset_sky():
    return (400, 200, g(glow(160, '#ff9a6b', 0.5, 'sk'), 200, 160) + f'<circle cx="200" cy="160" r="60" fill="#ff8a5b" stroke="#e8704a" stroke-width="4"/>' + line('M80 150 h240 M120 170 h160', '#ffcfb0', 6), (0.5, 0.5))


def sunrise():
    return (300, 200, g(glow(150, '#ffcf8a', 0.5, 'su'), 150, 150) + f'<path d="M70 150 a80 80 0 0 1 160 0 z" fill="#ffb36b" stroke="#f08a3d" stroke-width="4"/>' + ''.join(line(f'M{150+100*math.cos(a):.0f} {150-100*math.sin(a):.0f} L{150+130*math.cos(a):.0f} {150-130*math.sin(a):.0f}', '#ffd36b', 6) for a in [0.3, 0.8, 1.3, 1.8, 2.3, 2.8]), (0.5, 0.25))


def mist():
    return (520, 160, ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="22" fill="#ffffff" opacity="0.55"/>' for x, y, rx in [(80, 60, 90), (240, 90, 120), (420, 70, 100), (160, 120, 80), (360, 130, 110)]), (0.5, 0.5))


def picnic_blanket(food=True, petals=False):
    b = f'<path d="M10 40 L60 6 H250 L290 40 Z" {st("#f28b9b")}/>' + ''.join(line(f'M{x} 6 L{x-20} 40', '#ffffff', 5) for x in range(90, 260, 40)) + line('M36 22 H270', '#ffffff', 4)
    if food:
        b += g(f'<path d="M-30 0 h60 l-6 -30 h-48 z" {st("#e9c46a", 3)}/>' + line('M-22 -30 q22 -26 44 0', WOOD_DARK, 4), 230, 30) + g(K.plate('onigiri'), 110, 26, 0.9) + g(K.juice_glass(), 160, 24, 0.8)
    return (300, 60, b, (0.5, 0.2))


def cherry_tree():
    blossoms = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f9c3cf" stroke="#e58ea4" stroke-width="3"/>' for x, y, r in [(130, 100, 80), (60, 140, 50), (200, 140, 56), (100, 60, 40), (170, 60, 44)])
    return (260, 330, f'<path d="M120 330 Q124 240 110 180 H150 Q136 240 140 330 Z" {st("#8a5a3b")}/>' + blossoms + ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="#ffffff"/>' for x, y in [(90, 100), (150, 80), (180, 140), (60, 140), (120, 150)]), GROUND)


def maple_tree():
    leaves_ = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="3"/>' for x, y, r, c in [(130, 100, 80, '#e2713f'), (60, 140, 50, '#e25b4e'), (200, 140, 56, '#f2a65a'), (100, 60, 40, '#f2a65a'), (170, 60, 44, '#e25b4e')])
    return (260, 330, f'<path d="M120 330 Q124 240 110 180 H150 Q136 240 140 330 Z" {st("#8a5a3b")}/>' + leaves_, GROUND)


def floating_lanterns(n=3):
    return (360, 100, ''.join(g(K.paper_lantern_float(), x, y, s) for x, y, s in [(60, 60, 1), (180, 40, 0.8), (300, 66, 1.1)][:n]) + line('M20 80 q30 -8 60 0 M200 70 q30 -8 60 0', '#ffffff', 3), (0.5, 0.5))


def sky_lanterns():
    return (300, 300, ''.join(g(K.sky_lantern(), x, y, s) for x, y, s in [(60, 200, 1.2), (150, 110, 0.9), (240, 60, 0.7), (200, 230, 1.0)]), (0.5, 0.5))


def tsukimi():
    return (140, 150, f'<path d="M30 150 l10 -40 h60 l10 40 z" {st(WOOD)}/><rect x="20" y="100" width="100" height="14" rx="4" {st(WOOD, 3)}/>' + g(K.plate('dumplings'), 70, 100, 1.3)
            + ''.join(line(f'M{x} 100 q{d} -60 {d*2} -90', '#c9b38a', 3) for x, d in [(116, 6), (124, 10), (130, 14)]) + ''.join(f'<ellipse cx="{x+d*2}" cy="14" rx="5" ry="12" fill="#f4e3c3"/>' for x, d in [(116, 6), (124, 10), (130, 14)]), GROUND)


def tadpole_jar():
    return (80, 90, f'<path d="M14 20 h52 v56 q-26 14 -52 0 z" fill="#d5ecf7" stroke="{INK}" stroke-width="3" opacity="0.9"/><rect x="10" y="12" width="60" height="10" rx="4" {st(WOOD, 2.5)}/>'
            + ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#3f3a4a"/>' + line(f'M{x+3} {y} q6 3 8 -2', '#3f3a4a', 2) for x, y in [(30, 50), (46, 62), (36, 70)]), GROUND)


def skimming(frame=0):
    pts = [(30, 40), (90, 30), (140, 36), (180, 32)]
    return (220, 60, ''.join(f'<ellipse cx="{x}" cy="{y+10}" rx="{14-i*2}" ry="4" fill="none" stroke="#e6f6fb" stroke-width="3"/>' for i, (x, y) in enumerate(pts)) + g(K.stone(), 190, 24, 0.8), (0.5, 0.5))


def cafe_table(item):
    return (130, 110, line('M65 40 V104 M40 104 h50', METAL_DARK, 6) + f'<ellipse cx="65" cy="40" rx="60" ry="12" {st("#fff8ee", 3)}/>' + g(item, 65, 36), GROUND)


def postbox():
    return (90, 170, f'<rect x="10" y="40" width="70" height="110" rx="12" {st(RED)}/><path d="M10 60 q35 -40 70 0" {st(RED, 3)}/><rect x="22" y="66" width="46" height="8" rx="3" fill="{INK}"/>' + line('M45 150 V170', INK, 10), GROUND)


def recycling_bins():
    return (240, 130, ''.join(f'<rect x="{x}" y="30" width="64" height="96" rx="8" {st(c)}/><rect x="{x-4}" y="22" width="72" height="14" rx="5" {st(c, 3)}/>'
                               + line(f'M{x+20} 70 l12 -12 l12 12 M{x+32} 58 v30', '#ffffff', 4) for x, c in [(10, BLUE), (88, GREEN), (166, YELLOW)]), GROUND)


def taiyaki_stall():
    return stall_of(RED, ''.join(g(K.taiyaki(), x, 116, 0.9) for x in (60, 130, 200)))


def scooter(red=True):
    c = RED if red else '#8cc972'
    return (220, 150, f'<circle cx="40" cy="120" r="26" {st("#3f3a4a")}/><circle cx="40" cy="120" r="10" fill="#c9ccd3"/><circle cx="180" cy="120" r="26" {st("#3f3a4a")}/><circle cx="180" cy="120" r="10" fill="#c9ccd3"/>'
            f'<path d="M40 110 q30 -50 90 -40 h40 q20 10 10 40 z" {st(c)}/>' + line('M170 80 L150 20 M140 20 h26', INK, 6) + f'<rect x="70" y="60" width="60" height="14" rx="6" {st("#3f3a4a", 3)}/>' + f'<circle cx="172" cy="30" r="8" {st(YELLOW, 2)}/>', GROUND)


def barber_chair():
    return (180, 170, f'<rect x="40" y="10" width="30" height="110" rx="12" {st(RED)}/><rect x="40" y="90" width="110" height="26" rx="10" {st(RED)}/>' + line('M90 116 V150 M60 160 h70', METAL_DARK, 8)
            + f'<rect x="130" y="20" width="40" height="90" rx="8" fill="#e6f6fb" stroke="{INK}" stroke-width="3"/>' + line('M140 30 l20 20 M140 60 l20 20', '#ffffff', 4), GROUND)


def scissors():
    return line('M-10 -20 L10 10 M10 -20 L-10 10', METAL_DARK, 4) + f'<circle cx="-12" cy="16" r="6" fill="none" stroke="{RED}" stroke-width="3"/><circle cx="12" cy="16" r="6" fill="none" stroke="{RED}" stroke-width="3"/>'


def game_over_board():
    """The last game over, told on a little screen: a fallen board rider and the hearts all gone."""
    hearts = ''.join(f'<path d="M{x} 38 q6 -10 12 0 q6 -10 12 0 q0 10 -12 18 q-12 -8 -12 -18 z" fill="none" stroke="#ff6f8a" stroke-width="3"/>' for x in (34, 70, 106))
    rider = (f'<g transform="rotate(160 90 84)"><ellipse cx="90" cy="84" rx="14" ry="12" fill="#fffaf2"/><ellipse cx="84" cy="70" rx="4" ry="10" fill="#fffaf2"/><ellipse cx="96" cy="70" rx="4" ry="10" fill="#fffaf2"/></g>'
             + line('M60 98 l60 -6', '#b9a3e3', 6) + line('M84 80 l4 4 M88 80 l-4 4 M94 80 l4 4 M98 80 l-4 4', INK, 1.5))
    return (180, 170, line('M40 170 V100 M140 170 V100', WOOD_DARK, 8) + f'<rect x="10" y="10" width="160" height="100" rx="10" fill="#2a2733" stroke="{INK}" stroke-width="4"/>'
            + hearts + rider + ''.join(f'<rect x="{x}" y="92" width="8" height="8" fill="{c}"/>' for x, c in [(40, YELLOW), (56, GREEN), (72, BLUE), (88, PINK), (104, RED)]), GROUND)


def mask_stall():
    goods = g(K.oni_mask(), 60, 110, 0.9) + g(K.fox_mask(), 130, 112, 0.9) + g(K.oni_mask(), 200, 110, 0.9)
    return stall_of(PURPLE, goods)


def stall_of(colour, goods):
    return (260, 200, __import__('make_living').stall(colour, goods), GROUND)


def candy_bag():
    return f'<path d="M-16 -10 h32 l4 30 h-40 z" {st(ORANGE, 3)}/>' + K.pumpkin(True, False, 0.5).replace('translate(0.0,0.0)', 'translate(0,4)') + ''.join(f'<circle cx="{x}" cy="-14" r="5" fill="{c}" stroke="{INK}" stroke-width="1.5"/>' for x, c in [(-8, PINK), (4, GREEN), (12, YELLOW)])


def ticket_machine():
    return (120, 190, f'<rect x="10" y="10" width="100" height="176" rx="10" {st("#86c9e3")}/><rect x="24" y="26" width="72" height="44" rx="4" fill="#e6f6fb" stroke="{INK}" stroke-width="3"/>'
            + ''.join(f'<rect x="{x}" y="{y}" width="18" height="14" rx="3" {st("#fff8ee", 2)}/>' for x in (24, 51, 78) for y in (84, 104)) + f'<rect x="30" y="140" width="60" height="14" rx="4" fill="{INK}"/>' + line('M40 60 h40 M40 48 h30', '#86c9e3', 4), GROUND)


def bench_prop(colour=WOOD):
    return (220, 110, line('M36 110 V60 M184 110 V60', INK, 8) + f'<rect x="14" y="50" width="192" height="18" rx="8" {st(colour)}/><rect x="20" y="10" width="180" height="16" rx="8" {st(colour)}/><rect x="20" y="30" width="180" height="14" rx="7" {st(colour)}/>', GROUND)


def little_train(colour=RED):
    cars = ''
    for i, x in enumerate((10, 170)):
        cars += (f'<rect x="{x}" y="40" width="150" height="90" rx="16" {st(colour if i == 0 else "#f4f0e6")}/>' + ''.join(f'<rect x="{x+14+k*46}" y="56" width="34" height="30" rx="5" fill="#bfe3f2" stroke="{INK}" stroke-width="2.5"/>' for k in range(3))
                 + ''.join(f'<circle cx="{x+c}" cy="134" r="14" {st("#3f3a4a", 3)}/>' for c in (30, 120)))
    return (340, 150, cars + line('M0 148 H340', '#8f7a66', 5), GROUND)


def seat_back(colour='#7fa7c9'):
    return (150, 130, f'<rect x="10" y="10" width="130" height="90" rx="20" {st(colour)}/><rect x="20" y="90" width="110" height="30" rx="10" {st(colour)}/>' + line('M30 30 h90', '#ffffff', 3), GROUND)


def target_prop(arrow=True):
    return (170, 200, __import__('make_living').target(arrow), GROUND)


def banner(colour=RED, art=''):
    return (260, 200, line('M20 200 V20 M240 200 V20', WOOD_DARK, 7) + f'<rect x="20" y="20" width="220" height="80" rx="6" {st(colour)}/>' + art, GROUND)


def bucket():
    return f'<path d="M-16 -12 h32 l-4 28 h-24 z" {st("#86c9e3", 3)}/>' + line('M-16 -12 q16 -18 32 0', INK, 3) + f'<ellipse cx="0" cy="-12" rx="16" ry="4" fill="#bfe3f2"/>'


def shrine_bell():
    return (160, 300, line('M20 300 V30 M140 300 V30', RED, 14) + f'<path d="M0 24 q80 -20 160 0 l-4 14 q-76 -12 -152 0 z" {st(RED, 3)}/>'
            + line('M80 40 V60', INK, 3) + f'<path d="M62 96 q0 -36 18 -36 q18 0 18 36 z" {st("#f4c542", 3)}/>' + f'<path d="M74 96 q6 120 -4 190" fill="none" stroke="#e25b4e" stroke-width="8"/>'
            + f'<path d="M74 96 q6 120 -4 190" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 8"/>' + f'<rect x="40" y="250" width="80" height="40" rx="4" {st(WOOD, 3)}/>', GROUND)


def mochi_mortar():
    return (160, 110, f'<path d="M20 30 h120 q-4 50 -20 70 h-80 q-16 -20 -20 -70 z" {st("#a9744f")}/><ellipse cx="80" cy="30" rx="60" ry="14" {st("#c8925f")}/><ellipse cx="80" cy="28" rx="38" ry="9" fill="#ffffff" stroke="{INK}" stroke-width="2"/>', GROUND)


def bean_boxes():
    return (200, 200, g(K.oni_mask(), 150, 60, 1.6) + line('M150 100 V200', WOOD_DARK, 6) + ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#e8c99a" stroke="{INK}" stroke-width="1.5"/>' for x, y in [(60, 80), (90, 60), (110, 90), (80, 110), (40, 130)]), GROUND)


def birthday_cake():
    return (160, 140, g(K.plate('cake'), 80, 130, 2.6) + ''.join(g(K.candle(True), x, 70, 0.6) for x in (60, 80, 100)), GROUND)


def koinobori_pole():
    import make_living as L
    return (200, 340, body_of(L.koinobori(0)), (0.1, 0))


def bamboo():
    import make_living as L
    return (210, 352, body_of(L.tanabata_bamboo()), GROUND)


def yagura():
    return (300, 330, line('M40 330 L80 120 M260 330 L220 120 M80 120 H220 M60 230 H240', WOOD_DARK, 10) + f'<rect x="70" y="100" width="160" height="30" rx="4" {st(RED, 3)}/>'
            + f'<path d="M60 100 L150 40 L240 100 Z" {st(WOOD)}/>' + ''.join(g(K.lantern(c), x, 150, 0.7) for x, c in [(90, RED), (150, '#ffffff'), (210, RED)]) + ''.join(line(f'M150 40 L{x} 0', INK, 1.5) for x in (0, 300)), GROUND)


def harvest_stand():
    return (260, 200, __import__('make_living').stall(ORANGE, g(K.crate('carrots'), 70, 140) + g(K.crate('carrots'), 140, 140) + g(K.pumpkin(False, False, 1.2), 210, 128)), GROUND)


def giant_carrot():
    return (160, 230, g(K.carrot(5.2, 0), 80, 120), GROUND)


def lit_tree():
    return (150, 250, body_of(P.christmas_tree(150)), GROUND)


def illuminations():
    import make_living as L
    return (700, 260, ''.join(L.string_lights(700, 40, ('#bfe3f2', '#ffffff', YELLOW, '#bfe3f2'), True)) + ''.join(L.string_lights(700, 70, (BLUE, PURPLE, '#ffffff'), True)).replace('M0 10', 'M0 30'), (0.5, 0.5))


def hopscotch():
    squares = ''.join(f'<rect x="{x}" y="{y}" width="40" height="30" fill="none" stroke="#ffffff" stroke-width="4" transform="skewX(-30)"/>' for x, y in [(40, 0), (80, 0), (120, -16), (120, 16), (160, 0), (200, -16), (200, 16), (240, 0)])
    return (320, 60, f'<g transform="translate(20,24)">{squares}</g>', (0.5, 0.5))


def radio():
    return (120, 90, f'<rect x="10" y="20" width="100" height="64" rx="12" {st("#e98f7d")}/><circle cx="40" cy="52" r="18" {st("#fff8ee", 3)}/>' + ''.join(f'<circle cx="40" cy="52" r="{r}" fill="none" stroke="{INK}" stroke-width="1.5"/>' for r in (6, 12))
            + f'<rect x="68" y="38" width="32" height="12" rx="3" fill="#3f3a4a"/>' + line('M90 20 L110 -20', INK, 3) + line('M116 30 q10 10 0 20 M124 24 q16 16 0 32', INK, 2), GROUND)


def goldfish_pool():
    fish = body_of(C.goldfish())
    return (300, 80, f'<path d="M10 20 h280 v50 h-280 z" fill="#86c9e3" stroke="{INK}" stroke-width="4"/>' + ''.join(g(fish, x, y, 0.9, 0, x > 150) for x, y in [(60, 30), (120, 44), (180, 28), (240, 46), (90, 54)]), (0.5, 0.3))


def marathon_runners():
    out = ''
    for x in (0, 110, 220):
        body = body_of(C.folk_svg(['commuter', 'tourist', 'villager_dog'][x // 110], 'walk1'))
        out += g(body, x, 0, 0.8) + f'<rect x="{x+42}" y="106" width="28" height="20" rx="3" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
    return (330, 140, out, GROUND)


def finish_tape():
    return (300, 170, line('M20 170 V20 M280 170 V20', '#6f6a73', 8) + f'<path d="M20 30 H280 V60 H20 Z" fill="{RED}" stroke="{INK}" stroke-width="3"/>' + line('M40 45 h220', '#ffffff', 4), GROUND)


def ramen_stall():
    import make_living as L
    goods = g(K.ramen(), 80, 120, 1.2) + g(K.ramen(), 180, 120, 1.2)
    return (260, 200, L.stall(RED, goods) + ''.join(g(K.lantern(RED), x, 52, 0.6) for x in (40, 220)), GROUND)


def skateboard():
    return f'<rect x="-40" y="-6" width="80" height="10" rx="5" {st("#8cc972", 3)}/>' + ''.join(f'<circle cx="{x}" cy="8" r="5" fill="#3f3a4a"/>' for x in (-26, 26))


def busking_hat():
    return (90, 50, f'<ellipse cx="45" cy="36" rx="40" ry="10" {st("#6f6a73", 3)}/><path d="M20 36 q0 -30 25 -30 q25 0 25 30 z" {st("#6f6a73", 3)}/>' + g(K.carrot(0.6, 60), 40, 30) + g(K.carrot(0.6, 100), 56, 34), GROUND)


def museum():
    return (300, 280, f'<path d="M10 90 L150 20 L290 90 Z" {st("#e8e4dc")}/>' + ''.join(f'<rect x="{x}" y="96" width="26" height="160" {st("#f4f0e6", 3)}/>' for x in (40, 100, 174, 234))
            + f'<rect x="10" y="256" width="280" height="20" {st("#d8d2c8", 3)}/>' + g(K.stone(), 150, 200, 3) + line('M150 170 v20', INK, 3), GROUND)


def dinosaur_bones():
    bone = '#f4ead8'
    spine = line('M40 150 q40 -70 100 -70 q60 0 80 -50', INK, 16) + line('M40 150 q40 -70 100 -70 q60 0 80 -50', bone, 10)
    ribs = ''.join(line(f'M{x} {y} q-6 24 2 40', INK, 10) + line(f'M{x} {y} q-6 24 2 40', bone, 5) for x, y in [(84, 108), (108, 92), (132, 84), (156, 82)])
    legs = ''.join(line(f'M{x} {y} l{d} 56', INK, 12) + line(f'M{x} {y} l{d} 56', bone, 7) for x, y, d in [(90, 104, -10), (160, 84, 10)])
    skull = f'<path d="M196 34 q10 -26 34 -18 q14 8 4 26 l-20 6 q-14 -2 -18 -14 z" fill="{bone}" stroke="{INK}" stroke-width="3"/><circle cx="216" cy="26" r="4" fill="{INK}"/>'
    return (260, 200, f'<rect x="20" y="170" width="220" height="26" rx="6" {st("#c9c3bb")}/>' + spine + ribs + legs + skull, GROUND)


def arcade_machine():
    return (140, 220, f'<path d="M20 220 V30 q0 -20 20 -20 h60 q20 0 20 20 V220 Z" {st(PURPLE)}/><rect x="36" y="40" width="68" height="54" rx="6" fill="#2a2733"/>' + g(glow(50, '#8fe3ff', 0.4, 'am'), 70, 66)
            + f'<path d="M50 80 l10 -16 l10 10 l12 -22 l10 28" fill="none" stroke="{YELLOW}" stroke-width="4"/><rect x="30" y="110" width="80" height="30" rx="4" {st("#3f3a4a", 3)}/>' + f'<circle cx="56" cy="120" r="6" fill="{RED}"/><circle cx="84" cy="124" r="6" fill="{GREEN}"/>', GROUND)


def cinema_seats():
    return (320, 100, ''.join(f'<path d="M{x} 100 V40 q0 -20 30 -20 q30 0 30 20 V100 Z" {st(RED)}/>' for x in (10, 110, 210)) + g(popcorn(), 290, 60), GROUND)


def popcorn():
    return f'<path d="M-14 -10 h28 l-4 30 h-20 z" {st("#ffffff", 3)}/>' + line('M-8 -10 v30 M0 -10 v30 M8 -10 v30', RED, 3) + ''.join(f'<circle cx="{x}" cy="-14" r="6" {st("#fff4b8", 2)}/>' for x in (-8, 0, 8))


def shopping_bags():
    return (120, 90, ''.join(f'<path d="M{x} 30 h44 l-4 56 h-36 z" {st(c)}/>' + line(f'M{x+10} 30 q12 -22 24 0', INK, 3) for x, c in [(10, PINK), (66, '#8cc972')]), GROUND)


def photo_booth():
    return (180, 240, f'<rect x="10" y="10" width="160" height="226" rx="14" {st("#f4c542")}/><rect x="30" y="40" width="90" height="170" rx="6" fill="{RED}" stroke="{INK}" stroke-width="3"/>'
            + ''.join(f'<rect x="136" y="{y}" width="24" height="30" rx="3" fill="#ffffff" stroke="{INK}" stroke-width="2"/>' for y in (70, 104, 138)) + line('M30 40 q45 30 90 0', '#c0394b', 4), GROUND)


def pool_ladder():
    return (80, 130, line('M20 130 V20 q0 -14 16 -14 M60 130 V20 q0 -14 16 -14', METAL, 6) + line('M20 60 H60 M20 90 H60', METAL, 5), GROUND)


def room_service_cart():
    return (180, 140, f'<rect x="10" y="40" width="160" height="14" rx="5" {st("#ffffff")}/>' + line('M24 54 V124 M156 54 V124 M24 100 H156', METAL_DARK, 5) + ''.join(f'<circle cx="{x}" cy="130" r="8" {st("#6f6a73", 2)}/>' for x in (24, 156))
            + f'<path d="M50 40 q40 -50 80 0 z" {st(METAL, 3)}/><circle cx="90" cy="8" r="5" {st(METAL, 2)}/>', GROUND)


def tea_stand():
    return (140, 130, line('M70 40 V120 M40 120 h60', "#f4c542", 6) + f'<ellipse cx="70" cy="40" rx="60" ry="12" {st("#ffffff", 3)}/>' + g(P.tea_set(), -30, 2, 1) + g(K.plate('cake'), 30, 36, 0.7), GROUND)


def spa_bath():
    return (300, 120, f'<path d="M10 60 q140 -30 280 0 v50 h-280 z" fill="#d5ecf7" stroke="{INK}" stroke-width="4"/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#bfe3f2" stroke-width="2"/>' for x, y, r in [(60, 56, 10), (120, 48, 14), (200, 52, 12), (250, 58, 8)])
            + g(K.flowers((PINK, '#ffffff')), 270, 40), (0.5, 0.25))


def reception_desk():
    return (260, 150, f'<rect x="10" y="40" width="240" height="106" rx="10" {st("#8a5a3b")}/><rect x="4" y="30" width="252" height="18" rx="6" {st("#f4c542")}/>' + f'<path d="M200 30 q0 -14 14 -14 q14 0 14 14 z" {st("#f4c542", 3)}/>' + line('M214 14 v-6', INK, 3), GROUND)


def ekiben_stall():
    import make_living as L
    return (260, 200, L.stall(BLUE, ''.join(g(K.bento(), x, 140, 1) for x in (70, 130, 190))), GROUND)


def platform_sign(colour=BLUE):
    return (160, 230, line('M40 230 V80 M120 230 V80', '#6f6a73', 7) + f'<rect x="10" y="20" width="140" height="60" rx="8" {st("#ffffff")}/><rect x="10" y="50" width="140" height="12" fill="{colour}"/>' + line('M40 36 h80', INK, 4), GROUND)


def club_bar():
    return (260, 170, f'<rect x="10" y="60" width="240" height="106" rx="10" {st("#6d5a9f")}/><rect x="4" y="50" width="252" height="18" rx="6" {st("#b9a3e3")}/>' + ''.join(f'<rect x="{x}" y="10" width="14" height="40" rx="4" {st(c, 2)}/>' for x, c in [(40, GREEN), (70, ORANGE), (200, PINK)])
            + g(K.juice_glass(), 130, 48, 1) + line('M30 100 h200', '#b9a3e3', 4), GROUND)


def karaoke_screen():
    return (220, 200, line('M60 200 L80 140 M160 200 L140 140', '#6f6a73', 6) + f'<rect x="6" y="10" width="208" height="130" rx="12" {st("#3f3a4a")}/><rect x="20" y="24" width="180" height="100" rx="6" fill="#6d5a9f"/>'
            + line('M40 60 q20 -16 40 0 t40 0 t40 0', YELLOW, 5) + line('M40 96 h120', '#ffffff', 5) + g(glow(90, '#b9a3e3', 0.3, 'ks'), 110, 74), GROUND)


def dance_floor():
    return (360, 60, ''.join(f'<path d="M{x} 0 h60 l10 60 h-60 z" fill="{c}" opacity="0.85" stroke="{INK}" stroke-width="2"/>' for x, c in zip(range(0, 360, 60), [PINK, BLUE, YELLOW, GREEN, PURPLE, PINK])), (0.5, 0.5))


def boarding_ramp():
    return (260, 120, f'<path d="M10 110 L200 40 h50 v20 h-40 L30 120 z" {st("#c9ccd3")}/>' + ''.join(line(f'M{x} {110 - (x - 10) * 0.37:.0f} v-30', METAL_DARK, 4) for x in range(40, 200, 40)) + line('M30 80 L200 16', METAL_DARK, 4), GROUND)


def blimp_far():
    return (300, 140, f'<ellipse cx="150" cy="56" rx="130" ry="46" {st("#f3c9d2")}/><path d="M270 56 l26 -30 v60 z" {st("#e79aa9", 3)}/><path d="M110 100 h80 v20 q-40 10 -80 0 z" {st("#e2b37a", 3)}/>'
            + f'<path d="M60 50 q30 -20 50 0 q-30 14 -50 0 z" fill="#fff3c4" stroke="{INK}" stroke-width="2"/>' + line('M100 80 h100', '#e79aa9', 5), (0.5, 0.5))


def gas_pump():
    return (110, 200, f'<rect x="20" y="30" width="70" height="166" rx="10" {st(RED)}/><rect x="32" y="44" width="46" height="34" rx="4" fill="#e6f6fb" stroke="{INK}" stroke-width="3"/>' + line('M90 90 q20 0 16 40 v30', INK, 5)
            + f'<rect x="98" y="150" width="14" height="30" rx="4" {st("#3f3a4a", 2)}/>' + line('M40 60 h30', INK, 3), GROUND)


def van(colour='#86c9e3', boxes=True):
    b = (f'<path d="M10 130 V50 q0 -30 30 -30 h170 q40 0 50 40 l20 30 v40 z" {st(colour)}/><path d="M220 30 q30 0 40 30 h-40 z" fill="#bfe3f2" stroke="{INK}" stroke-width="3"/>'
         + ''.join(f'<circle cx="{x}" cy="136" r="22" {st("#3f3a4a", 3)}/><circle cx="{x}" cy="136" r="8" fill="#c9ccd3"/>' for x in (60, 230)) + f'<rect x="30" y="40" width="80" height="60" rx="8" fill="#3f3a4a"/>')
    if boxes:
        b += g(K.parcel(), 60, 88, 0.9) + g(K.suitcase(), 94, 76, 0.7)
    return (300, 160, b, GROUND)


def camper(colour='#f2dca6'):
    w, h, b, p = van(colour, False)
    return (w, h, b + f'<path d="M30 20 q90 -30 180 0 v10 h-180 z" {st("#e98f7d", 3)}/>' + g(K.rucksack(), 70, 80, 0.8) + g(K.firewood(), 90, 96, 0.5), p)


def bicycle():
    return (200, 130, ''.join(f'<circle cx="{x}" cy="90" r="34" fill="none" stroke="{INK}" stroke-width="6"/><circle cx="{x}" cy="90" r="4" fill="{INK}"/>' for x in (40, 160))
            + line('M40 90 L80 40 L140 40 L160 90 M80 40 L100 90 L140 40 M100 90 L40 90 M140 40 L150 20 h14 M72 30 h20', '#e25b4e', 6), GROUND)


def grave_stone(flowers=False, clean=False):
    b = f'<path d="M30 150 V40 q50 -40 100 0 V150 z" {st("#c9c3bb")}/>' + line('M56 60 h48 M56 76 h40', '#a8a29a', 4) + f'<rect x="10" y="146" width="140" height="16" rx="4" {st("#b1aba3", 3)}/>'
    if flowers:
        b += g(f'<path d="M-12 0 h24 l-4 24 h-16 z" {st("#86c9e3", 2.5)}/>' + K.flowers(), 130, 136, 1.2)
    if clean:
        b += ''.join(f'<path d="M{x} {y} l3 6 l6 1 l-5 4 l2 6 l-6 -3 l-6 3 l2 -6 l-5 -4 l6 -1 z" fill="#fff8b0" stroke="#f4c542" stroke-width="1.5"/>' for x, y in [(50, 50), (110, 80)]) + g(bucket(), 150, 150, 1.2)
    return (170, 170, b, GROUND)


def ghost():
    return (110, 130, f'<path d="M14 120 V50 q0 -40 41 -40 q41 0 41 40 V120 l-14 -10 l-14 10 l-13 -10 l-13 10 l-14 -10 z" fill="#ffffff" stroke="#c9d6e8" stroke-width="4" opacity="0.85"/>'
            + f'<circle cx="42" cy="50" r="5" fill="{INK}"/><circle cx="68" cy="50" r="5" fill="{INK}"/><ellipse cx="55" cy="70" rx="7" ry="9" fill="{INK}"/>', (0.5, 0.5))


def board_game():
    return (160, 60, f'<path d="M10 50 L30 10 H130 L150 50 Z" {st("#fff8ee")}/>' + ''.join(f'<path d="M{30+i*20} {50 if i % 2 else 10} l10 0" stroke="{INK}" stroke-width="1"/>' for i in range(6))
            + ''.join(f'<rect x="{x}" y="{y}" width="16" height="10" fill="{c}"/>' for x, y, c in [(40, 20, RED), (72, 30, GREEN), (104, 20, BLUE), (56, 36, YELLOW), (96, 36, PINK)])
            + f'<circle cx="60" cy="22" r="5" {st(RED, 2)}/><circle cx="110" cy="34" r="5" {st(BLUE, 2)}/>', (0.5, 0.3))


def cards_table():
    return (200, 130, ''.join(P.table('bare', 200)) + ''.join(f'<rect x="{x}" y="42" width="20" height="28" rx="3" transform="rotate({a} {x+10} 56)" fill="#ffffff" stroke="{INK}" stroke-width="2"/>' for x, a in [(60, -10), (84, 0), (108, 12)])
            + f'<path d="M92 48 q4 -6 8 0 q-4 6 -8 0" fill="{RED}"/>', GROUND)


def road_map_table():
    return (200, 130, ''.join(P.table('bare', 200)) + g(K.map_sheet(), 100, 46, 1.6) + g(K.mug(), 170, 52, 0.8), GROUND)


def beach_bags():
    return (160, 90, g(f'<path d="M-30 -20 h60 l-6 40 h-48 z" {st("#f7a1c4", 3)}/>' + line('M-18 -20 q18 -24 36 0', INK, 3) + line('M-26 0 h52', '#ffffff', 4), 50, 60) + g(K.towel(YELLOW), 110, 70) + g(K.ball('#ffffff', RED, 14), 130, 44), GROUND)


def sofa_movie():
    w, h, b, p = sofa('#b9a3e3')
    return (w, h, b + g(popcorn(), 150, 92, 1.2), p)


def camping_map():
    return (200, 130, ''.join(P.table('cloth', 200)) + g(K.map_sheet(), 80, 48, 1.4) + f'<path d="M130 52 L150 24 L170 52 Z" {st("#f2a65a", 2.5)}/>', GROUND)


def hareshima_poster():
    return (160, 200, line('M80 200 V120', WOOD_DARK, 6) + f'<rect x="10" y="10" width="140" height="110" rx="6" {st("#bfe3f2")}/>' + f'<path d="M10 90 q70 -30 140 0 v30 h-140 z" fill="#7fc8e0"/><path d="M50 90 q30 -40 60 0 z" fill="#f2dca6"/>'
            + line('M80 80 q-4 -30 10 -50', '#a9744f', 5) + line('M90 30 q-20 -4 -30 6 M90 30 q20 -4 30 6', '#6fbf5d', 5) + f'<circle cx="126" cy="30" r="12" fill="{YELLOW}"/>', GROUND)


def cat_in_bush():
    cat = body_of(C.cat_animal('#b7b0a8', 'sit'))
    return (160, 110, g(cat, 40, 6, 0.8) + f'<path d="M10 106 Q0 60 40 60 Q50 26 86 34 Q118 24 130 56 Q160 60 150 106 Z" {st("#92cf7e")}/>' + f'<circle cx="70" cy="56" r="3" fill="{INK}"/><circle cx="84" cy="56" r="3" fill="{INK}"/>', GROUND)


def cave_entrance(dark=True):
    return (300, 260, f'<path d="M0 260 V120 Q150 -40 300 120 V260 Z" fill="#6f6779" stroke="{INK}" stroke-width="4"/><path d="M60 260 Q150 60 240 260 Z" fill="{"#2a2733" if dark else "#3f3a4a"}"/>'
            + ''.join(f'<path d="M{x} {y} l6 16 l6 -16 z" fill="#8a8394"/>' for x, y in [(100, 120), (150, 96), (190, 120)]), GROUND)


def echo_rings():
    return (220, 120, ''.join(f'<path d="M{110 - r} 60 q{r} {-r*0.6:.0f} {2*r} 0" fill="none" stroke="#d5ecf7" stroke-width="4" opacity="{1 - r / 130:.2f}"/>' for r in (30, 60, 90, 120)) + g(line('M0 0 q10 -10 20 0', '#d5ecf7', 3), 100, 90), (0.5, 0.5))


def rain_curtain():
    r = random.Random(9)
    return (400, 300, ''.join(line(f'M{r.uniform(0, 400):.0f} {r.uniform(0, 280):.0f} l-8 20', '#9fd0e6', 3) for _ in range(60)), (0.5, 0.5))


def street_food_carts():
    return (260, 200, __import__('make_living').stall(ORANGE, g(K.hot_dog(), 70, 130) + g(K.taiyaki(), 140, 134) + g(K.ice_lolly(), 210, 120)), GROUND)


def crossing_stripes():
    return (400, 60, ''.join(f'<rect x="{x}" y="10" width="30" height="40" fill="#ffffff" opacity="0.9"/>' for x in range(10, 400, 50)), (0.5, 0.5))


def neon_signs():
    import make_living as L
    return (280, 120, L.neon_sign(True), (0.5, 0.5))


def svg_wrap(body, w, h):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'


def plaza_ramp():
    return (240, 80, f'<path d="M10 76 Q120 70 200 10 L230 76 Z" {st("#c9ccd3")}/>' + line('M30 72 Q120 64 196 20', '#e8e4dc', 4), GROUND)


def pigeons_ground(frame=0):
    return (300, 90, ''.join(g(body_of(C.bird('pigeon', (i + frame) % 2)), x, 10, 0.9, 0, i % 2 == 1) for i, x in enumerate((0, 90, 190))) + ''.join(f'<circle cx="{x}" cy="84" r="3" fill="#e8c99a"/>' for x in (60, 130, 170, 240)), GROUND)


def city_tree_lights():
    w, h, b, p = lit_tree()
    return (w, h, b, p)


def sakura_river():
    w, h, b, p = cherry_tree()
    return (w, h + 0, b, p)


def coin_stack():
    return ''.join(f'<ellipse cx="0" cy="{-i*6}" rx="12" ry="5" {st("#f4c542", 2)}/>' for i in range(4))


def vending():
    return (140, 240, f'<rect x="10" y="10" width="120" height="226" rx="10" {st(RED)}/><rect x="22" y="24" width="80" height="130" rx="6" fill="#e6f6fb" stroke="{INK}" stroke-width="3"/>'
            + ''.join(f'<rect x="{x}" y="{y}" width="14" height="26" rx="4" fill="{c}" stroke="{INK}" stroke-width="1.5"/>' for x in (30, 52, 74) for y, c in [(34, ORANGE), (74, GREEN), (114, BLUE)])
            + f'<rect x="108" y="40" width="14" height="40" rx="3" fill="{INK}"/><rect x="30" y="180" width="70" height="30" rx="4" fill="#3f3a4a"/>' + g(glow(80, '#e6f6fb', 0.3, 'vm'), 62, 90), GROUND)


def washroom_mirror():
    return (160, 240, f'<rect x="20" y="10" width="120" height="130" rx="20" fill="#e6f6fb" stroke="{INK}" stroke-width="4"/>' + line('M40 40 l30 -20 M40 70 l60 -40', '#ffffff', 5)
            + f'<rect x="10" y="150" width="140" height="86" rx="8" {st("#f4f0e6")}/><ellipse cx="80" cy="156" rx="40" ry="8" fill="#bfe3f2" stroke="{INK}" stroke-width="2"/>' + line('M80 150 V136 h12', METAL_DARK, 5), GROUND)


def toothbrush():
    return line('M0 20 L0 -16', '#86c9e3', 5) + f'<rect x="-5" y="-26" width="10" height="12" rx="3" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'


def lift_chair():
    return (200, 260, line('M100 0 V100', '#6f6a73', 5) + line('M0 4 H200', INK, 3) + f'<path d="M40 100 h120 v16 h-120 z" {st("#e25b4e")}/><path d="M40 116 v60 h120 v-60" fill="none" stroke="#6f6a73" stroke-width="5"/>'
            + f'<rect x="30" y="170" width="140" height="20" rx="8" {st("#e25b4e")}/>' + line('M40 190 h120', '#6f6a73', 4), (0.5, 0.55))


def ski_rental():
    return (260, 220, __import__('make_living').stall(BLUE, ''.join(line(f'M{x} 190 V100', c, 8) for x, c in [(50, RED), (66, RED), (100, YELLOW), (116, YELLOW), (160, GREEN), (176, GREEN)]) + g(K.sign_board(CREAM, line('M-20 -10 l10 20 l10 -20 l10 20 l10 -20', INK, 3)), 220, 120, 0.6)), GROUND)


def queue_poles():
    return (300, 100, ''.join(line(f'M{x} 100 V30', '#6f6a73', 5) for x in (20, 150, 280)) + line('M20 40 Q85 60 150 40 Q215 60 280 40', '#e25b4e', 6), GROUND)


def trail_sign(art_=''):
    return (140, 190, line('M70 190 V40', WOOD_DARK, 8) + f'<path d="M10 30 h100 l20 20 l-20 20 h-100 z" {st(WOOD)}/>' + line('M30 50 h60', INK, 4) + art_, GROUND)


def alpine_flowers():
    return (300, 60, ''.join(g(K.flowers((c, YELLOW, '#ffffff')), x, 40, 0.9) for x, c in [(30, PURPLE), (90, PINK), (150, BLUE), (210, PURPLE), (270, PINK)]), GROUND)


def summit_flag():
    return (120, 240, g(__import__('make_living').cairn(), 0, 116) + line('M30 240 V20', '#6f6a73', 6) + f'<path d="M30 20 h70 l-16 24 l16 24 h-70 z" {st(RED)}/>', GROUND)


def snowman(done=True):
    b = f'<circle cx="80" cy="150" r="50" {st("#ffffff")}/>'
    if done:
        b += (f'<circle cx="80" cy="74" r="36" {st("#ffffff")}/>' + '<circle cx="68" cy="66" r="4" fill="#3f3a4a"/><circle cx="92" cy="66" r="4" fill="#3f3a4a"/>' + f'<path d="M80 76 l22 6 l-22 4 z" fill="{ORANGE}" stroke="{INK}" stroke-width="2"/>'
              + f'<path d="M46 100 q34 14 68 0 l-2 12 q-32 12 -64 0 z" {st(RED, 3)}/>' + f'<rect x="58" y="28" width="44" height="14" rx="4" {st("#3f3a4a", 3)}/><rect x="64" y="6" width="32" height="26" rx="4" {st("#3f3a4a", 3)}/>'
              + line('M40 140 l-30 -30 M120 140 l30 -30', WOOD_DARK, 5))
    return (160, 204, b, GROUND)


def grass_slope():
    return (400, 120, f'<path d="M0 120 L0 60 Q200 0 400 90 V120 Z" fill="#8fcf7a" stroke="{INK}" stroke-width="4"/>' + ''.join(g(K.flowers((c,)), x, y, 0.7) for x, y, c in [(60, 50, PINK), (180, 36, YELLOW), (300, 60, '#ffffff')]), GROUND)


def tray_sled():
    return f'<rect x="-40" y="-8" width="80" height="14" rx="6" {st("#e98f7d", 3)}/>' + line('M-30 -2 h60', '#ffffff', 3)


def snow_spray():
    return (140, 90, ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#d5ecf7" stroke-width="2"/>' for x, y, r in [(20, 70, 14), (46, 54, 10), (70, 70, 16), (96, 60, 8), (120, 74, 12), (60, 40, 6)]), GROUND)


def floodlight():
    return (100, 300, line('M50 300 V40', '#6f6a73', 8) + f'<rect x="10" y="10" width="80" height="40" rx="8" {st("#6f6a73", 3)}/>' + ''.join(f'<circle cx="{x}" cy="30" r="10" fill="#fff8d8"/>' for x in (30, 70)) + g(glow(60, '#fff8d8', 0.6, 'flood'), 50, 40), GROUND)


def selfie_sign():
    return trail_sign(f'<path d="M120 10 l6 12 l12 2 l-9 8 l3 12 l-12 -6 l-12 6 l3 -12 l-9 -8 l12 -2 z" fill="{YELLOW}" stroke="{INK}" stroke-width="2"/>')


def milk_bench():
    w, h, b, p = bench_prop('#c8925f')
    return (w, h, b + g(K.milk_bottle(), 180, 50, 1), p)


def station_stove():
    return wood_stove()


def snow_plough():
    return (320, 170, f'<path d="M60 150 V60 q0 -20 20 -20 h120 q20 0 20 20 v90 z" {st(ORANGE)}/><rect x="90" y="56" width="60" height="40" rx="6" fill="#bfe3f2" stroke="{INK}" stroke-width="3"/>'
            + f'<path d="M220 150 L300 60 L316 150 Z" {st("#c9ccd3")}/>' + ''.join(f'<circle cx="{x}" cy="150" r="18" {st("#3f3a4a", 3)}/>' for x in (90, 190)) + g(snow_spray()[2], 240, 0, 1), GROUND)


def bus_seat():
    return seat_back('#8cc972')


def bus_window(view):
    return window(view, 220, 200)


def axe_block():
    return (120, 90, f'<rect x="20" y="40" width="80" height="46" rx="8" {st("#c8925f")}/><ellipse cx="60" cy="40" rx="40" ry="12" {st("#e8c99a", 3)}/>' + line('M40 40 q20 8 40 0', '#c8925f', 2) + g(K.firewood(), 110, 80, 0.6), GROUND)


def wax_bench():
    return (240, 110, line('M40 110 V50 M200 110 V50', WOOD_DARK, 8) + f'<rect x="10" y="40" width="220" height="16" rx="6" {st(WOOD)}/>' + line('M20 34 H220', RED, 8) + line('M20 24 H220', RED, 8) + f'<rect x="100" y="16" width="30" height="14" rx="4" {st(YELLOW, 2)}/>', GROUND)


def ice_hole():
    return (140, 40, f'<ellipse cx="70" cy="20" rx="60" ry="16" fill="#5f9fc0" stroke="#e6f6fb" stroke-width="6"/>' + line('M70 20 v-10', INK, 1.5), (0.5, 0.5))


def stream():
    return (400, 60, f'<path d="M0 20 q100 -16 200 0 t200 0 V60 H0 Z" fill="{K.WATER}"/>' + line('M30 30 q20 -6 40 0 M200 36 q20 -6 40 0 M320 28 q20 -6 40 0', '#ffffff', 3) + ''.join(f'<ellipse cx="{x}" cy="50" rx="16" ry="8" {st("#b9b3ab", 2)}/>' for x in (80, 260)), (0.5, 0.6))


def old_timers():
    out = ''
    for x, who_ in ((0, 'fisher'), (130, 'sensei')):
        out += g(body_of(C.folk_svg(who_, 'sit_hold', K.fishing_rod_short())), x, 0, 0.9)
    return (260, 160, out, GROUND)


def campfire():
    import make_living as L
    return (130, 130, g(L.fire(0), 0, 44), GROUND)


def campfire_2():
    import make_living as L
    return (130, 130, g(L.fire(1), 0, 44), GROUND)


def log_seat():
    return (200, 60, f'<rect x="10" y="16" width="180" height="40" rx="20" {st("#a9744f")}/><ellipse cx="186" cy="36" rx="12" ry="20" {st("#e8c99a", 3)}/>' + line('M40 30 h60 M80 44 h70', '#8a5a3b', 3), GROUND)


def story_sparkles():
    return (200, 120, g(body_of(C.wisp(0)), 20, 10, 0.7) + g(body_of(C.owl(0)), 110, 10, 0.6) + ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#fff8c8"/>' for x, y in [(10, 30), (90, 10), (190, 40), (160, 100)]), (0.5, 0.5))


def branch_pile():
    return (160, 70, ''.join(line(f'M{10+i*8} {60-i*3} L{150-i*6} {50+i*2}', WOOD_DARK, 6) for i in range(5)), GROUND)


def waterfall_rope():
    return (80, 400, line('M40 0 V400', '#c9a042', 8) + ''.join(f'<circle cx="40" cy="{y}" r="7" {st("#e9c46a", 2)}/>' for y in range(60, 400, 70)), (0.5, 0))


def frozen_falls():
    return (300, 360, f'<path d="M40 0 h220 l-20 340 h-180 z" fill="#e6f6fb" stroke="#9fd0e6" stroke-width="5"/>' + ''.join(line(f'M{x} 0 q10 170 -6 340', '#bfe3f2', 8) for x in (80, 130, 180, 230))
            + ''.join(f'<path d="M{x} 340 l8 20 l8 -20 z" fill="#e6f6fb" stroke="#9fd0e6" stroke-width="2"/>' for x in range(50, 250, 20)), GROUND)


def falling_log():
    return (400, 80, f'<rect x="10" y="20" width="380" height="50" rx="25" {st("#8a5a3b")}/><ellipse cx="380" cy="45" rx="16" ry="25" {st("#c8925f", 3)}/>' + line('M60 36 h120 M200 54 h140', '#6b4530', 3)
            + ''.join(f'<ellipse cx="{x}" cy="22" rx="14" ry="6" fill="#7fb865"/>' for x in (80, 240)), (0.5, 0.35))


def tree_hammock():
    return pilco_in_hammock('closed')


def leaf_pile(colours=('#f2a65a', '#e25b4e', '#ffd36b')):
    return (200, 80, __import__('make_living').leaves(30, 8, 200, 80, colours), GROUND)


def lollipops():
    return (260, 80, ''.join(g(K.lollipop(), x, 40, 0.8, (x % 3 - 1) * 20) for x in (20, 90, 160, 230)), GROUND)


def giant_stump():
    return (240, 120, f'<path d="M20 110 V50 q100 -20 200 0 V110 z" {st("#a9744f")}/><ellipse cx="120" cy="50" rx="100" ry="24" {st("#e8c99a")}/>'
            + ''.join(f'<ellipse cx="120" cy="50" rx="{r}" ry="{r*0.24:.0f}" fill="none" stroke="#c8925f" stroke-width="2"/>' for r in range(12, 100, 12)), GROUND)


def elder_tree():
    return (360, 420, f'<path d="M140 420 Q150 280 120 200 H240 Q210 280 220 420 Z" {st("#7a5036")}/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5f8f50" stroke="{INK}" stroke-width="4"/>' for x, y, r in [(180, 130, 120), (70, 180, 70), (290, 180, 70)])
            + g(glow(100, '#e6ffd8', 0.4, 'et'), 180, 140) + ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#fff8c8"/>' for x, y in [(120, 100), (220, 90), (180, 180), (80, 200), (280, 170)]), GROUND)


def hollow_tree_fork():
    return (300, 300, f'<path d="M60 300 Q70 180 40 60 H120 Q100 180 110 300 Z" {st("#7a5036")}/><ellipse cx="80" cy="200" rx="18" ry="30" fill="#3f2a1e"/>' + trail_sign()[2].replace('<path', '<path transform="translate(150,110)"', 1)
            + line('M150 300 q40 -40 20 -80 M150 300 q60 -20 140 -10', '#c9b38a', 10), GROUND)


def moon_pond():
    return (260, 70, f'<ellipse cx="130" cy="40" rx="120" ry="26" fill="#5f8fb0" stroke="{INK}" stroke-width="3"/><ellipse cx="160" cy="36" rx="20" ry="8" fill="#fff3c4"/>' + g(glow(40, '#fff6cf', 0.5, 'mp'), 160, 36), (0.5, 0.4))


def mossy_stump():
    return (140, 80, f'<path d="M20 76 V30 q50 -14 100 0 V76 z" {st("#a9744f")}/><ellipse cx="70" cy="30" rx="50" ry="14" fill="#7fb865" stroke="{INK}" stroke-width="3"/>', GROUND)


def fern_gully():
    return (400, 160, ''.join(f'<path d="M{x} 160 q{d} -80 {d*2} -150" fill="none" stroke="#5f9a55" stroke-width="8" stroke-linecap="round"/>' + ''.join(line(f'M{x + d*t*2:.0f} {160 - t*150:.0f} l{-14 if k else 14} -8', '#6fb35c', 5) for t in (0.2, 0.4, 0.6, 0.8) for k in (0, 1)) for x, d in [(40, 10), (120, -8), (280, 8), (360, -10)])
            + f'<path d="M120 150 h160 v10 h-160 z" {st(WOOD, 3)}/>', GROUND)


def muddy_bank():
    return (300, 100, f'<path d="M0 100 L0 20 Q150 10 300 90 V100 Z" fill="#8a5a3b" stroke="{INK}" stroke-width="4"/>' + ''.join(f'<ellipse cx="{x}" cy="{y}" rx="14" ry="5" fill="#6b4530"/>' for x, y in [(60, 40), (160, 56), (240, 80)]), GROUND)


def whispering_pines():
    return (300, 300, ''.join(f'<path d="M{x} 300 V{y+120}" stroke="#8a5a3b" stroke-width="12"/><path d="M{x-50} {y+130} L{x} {y} L{x+50} {y+130} Z" {st("#5fa36a")}/>' for x, y in [(60, 60), (240, 40)])
            + ''.join(line(f'M{110+i*30} {100+i*20} q20 -10 40 0', '#ffffff', 3) for i in range(3)), GROUND)


def squirrel_picnic():
    out = picnic_blanket(True)[2]
    for i, x in enumerate((40, 250)):
        out += g(body_of(C.squirrel(i % 2)), x - 30, -60, 0.6)
    return (300, 60, out, (0.5, 0.2))


def shell_stall():
    import make_living as L
    goods = ''.join(line(f'M{x-20} 110 q20 30 40 0', '#ffffff', 3) + ''.join(f'<circle cx="{x - 18 + k * 9}" cy="{112 + abs(k - 2) * -4 + 10}" r="4" fill="{c}" stroke="{INK}" stroke-width="1"/>' for k, c in enumerate([PINK, '#fff4e0', YELLOW, '#fff4e0', PINK])) for x in (70, 130, 190))
    return (260, 200, L.stall('#7fd1c7', goods), GROUND)


def palm_tree():
    return (220, 400, f'<path d="M100 400 Q80 240 120 60 L136 62 Q100 240 120 400 Z" {st("#a9744f")}/>' + ''.join(f'<path d="M126 60 q{dx} {dy} {dx*2} {dy+40}" fill="none" stroke="#6fbf5d" stroke-width="16" stroke-linecap="round"/>' for dx, dy in [(-50, -10), (50, -10), (-36, 30), (44, 30)])
            + ''.join(f'<circle cx="{x}" cy="76" r="10" {st("#8a5a3b", 2.5)}/>' for x in (116, 136)), GROUND)


def night_market():
    import make_living as L
    return (260, 220, L.stall(PURPLE, g(K.lantern(RED), 60, 80, 0.8) + g(K.lantern(YELLOW), 200, 80, 0.8) + g(K.ice_lolly(), 90, 130) + g(K.taiyaki(), 160, 136)), GROUND)


def festival_arch():
    import make_living as L
    return (400, 300, line('M20 300 V40 M380 300 V40', RED, 14) + f'<rect x="10" y="30" width="380" height="30" rx="6" {st(RED, 3)}/>' + ''.join(L.string_lights(400, 40, (RED, YELLOW, '#ffffff'), True, 'lantern')).replace('M0 10', 'M0 60', 1), GROUND)


def pier_bollard():
    return (80, 80, f'<path d="M20 80 V30 q20 -20 40 0 V80 z" {st("#6f6a73")}/>' + line('M10 40 q30 16 60 0', '#c9a042', 6), GROUND)


def rope_coil():
    return (120, 60, ''.join(f'<ellipse cx="60" cy="{44 - i * 7}" rx="{50 - i * 6}" ry="{14 - i}" fill="none" stroke="#c9a042" stroke-width="6"/>' for i in range(4)), GROUND)


def ferry_rail():
    return (400, 120, line('M0 20 H400 M0 60 H400', '#ffffff', 8) + line('M0 20 H400 M0 60 H400', INK, 2) + ''.join(line(f'M{x} 20 V120', '#ffffff', 6) for x in range(20, 400, 60)) + f'<circle cx="340" cy="60" r="24" fill="none" stroke="{RED}" stroke-width="10"/>', (0.5, 0.2))


def life_ring():
    return (70, 70, f'<circle cx="35" cy="35" r="28" fill="none" stroke="{RED}" stroke-width="12"/><circle cx="35" cy="35" r="28" fill="none" stroke="#ffffff" stroke-width="12" stroke-dasharray="14 30"/>', (0.5, 0.5))


def island_far():
    return (300, 120, f'<path d="M10 110 q140 -100 280 0 z" fill="#8fcf7a" stroke="{INK}" stroke-width="3"/>' + line('M140 50 q-4 -30 10 -44', '#a9744f', 6) + line('M150 8 q-20 -4 -30 6 M150 8 q20 -4 30 6', '#6fbf5d', 6), (0.5, 0.3))


def beach_umbrella():
    return (200, 260, line('M100 260 V40', '#6f6a73', 6) + f'<path d="M0 80 q100 -100 200 0 q-25 -16 -50 0 q-25 -16 -50 0 q-25 -16 -50 0 q-25 -16 -50 0 z" {st(RED)}/>' + line('M100 0 V20', INK, 1), GROUND)


def beach_towel():
    return (260, 40, f'<path d="M10 30 L40 4 H230 L250 30 Z" {st("#86c9e3")}/>' + ''.join(line(f'M{x} 4 L{x-14} 30', '#ffffff', 6) for x in range(70, 240, 36)), (0.5, 0.3))


def sandcastle():
    return (200, 150, f'<path d="M20 146 V80 h30 v-20 h20 v20 h60 v-20 h20 v20 h30 V146 Z" {st("#f2dca6")}/><path d="M70 146 v-34 q30 -20 60 0 v34 z" fill="#d9b98f"/>' + line('M120 60 V20', '#6f6a73', 3) + f'<path d="M120 20 l20 8 l-20 8 z" fill="{RED}"/>' + g(bucket(), 180, 136, 1.1), GROUND)


def volleyball_net():
    return (300, 230, line('M20 230 V40 M280 230 V40', '#6f6a73', 6) + ''.join(line(f'M20 {y} H280', '#ffffff', 3) for y in (50, 70, 90)) + ''.join(line(f'M{x} 46 V94', '#ffffff', 2) for x in range(40, 280, 20)), GROUND)


def shells_sand():
    return (200, 40, ''.join(g(f'<path d="M-12 0 q12 -24 24 0 z" {st(c, 2.5)}/>', x, 30, 1) for x, c in [(30, PINK), (100, '#fff4e0'), (170, YELLOW)]) + g(body_of(C.starfish()), 120, 0, 0.6), GROUND)


def gondola_window():
    return window('clouds', 240, 220)


def deck_rail():
    return ferry_rail()


def village_far():
    return (300, 140, ''.join(f'<path d="M{x} 120 v-30 h30 v30 z" fill="#fbf1dc" stroke="{INK}" stroke-width="2"/><path d="M{x-10} 92 q25 -40 50 0 z" fill="{c}" stroke="{INK}" stroke-width="2"/>' for x, c in [(40, RED), (120, ORANGE), (200, PINK)]) + f'<ellipse cx="150" cy="128" rx="140" ry="12" fill="#a8d98f"/>', (0.5, 0.5))


def magazine():
    return f'<rect x="-20" y="-16" width="40" height="32" rx="3" {st("#f7a1c4", 2.5)}/>' + f'<rect x="-14" y="-10" width="28" height="14" rx="2" fill="#bfe3f2"/>' + line('M-14 10 h20', '#ffffff', 2.5)


def compost_bin():
    return (140, 130, f'<rect x="10" y="20" width="120" height="106" rx="10" {st("#6fa37c")}/>' + line('M10 50 h120 M10 80 h120', '#5c8c69', 3) + f'<path d="M20 22 q50 -30 100 0" fill="#8a5a3b" stroke="{INK}" stroke-width="3"/>' + g(K.carrot(0.6, 40), 50, 14), GROUND)


def seedlings():
    return (220, 50, f'<path d="M6 44 q104 -18 208 0 v6 h-208 z" {st("#9b6a45", 3)}/>' + ''.join(line(f'M{x} 40 q-4 -12 0 -18', '#7cc36b', 3) + f'<ellipse cx="{x+4}" cy="22" rx="5" ry="3" fill="#7cc36b"/>' for x in range(30, 210, 30)), GROUND)


def weeds():
    return (120, 60, ''.join(line(f'M{x} 58 q{d} -24 {d*2} -40', '#6aa84f', 4) for x, d in [(20, -6), (30, 6), (60, -4), (70, 8), (100, -6)]) + f'<path d="M0 58 q60 -10 120 0 z" fill="#9b6a45"/>', GROUND)


def ruzi_door():
    return (180, 240, f'<path d="M10 240 V80 Q90 -30 170 80 V240 Z" {st("#c98f66")}/><path d="M50 240 V140 q40 -50 80 0 V240 Z" {st("#8a5a3b")}/><circle cx="116" cy="190" r="6" fill="{YELLOW}" stroke="{INK}" stroke-width="2"/>'
            + ''.join(f'<path d="M{x} {y} l8 -14 l8 14 z" {st("#8a6448", 2)}/>' for x, y in [(30, 90), (60, 52), (100, 40), (136, 60), (150, 96)]) + g(K.flowers(), 30, 230, 0.9), GROUND)


def porch_bench():
    w, h, b, p = bench_prop('#c98f66')
    return (w, h, b + g(P.tea_set(), 20, 4, 0.7), p)


def butterflies_pair(frame=0):
    return (220, 120, g(body_of(C.butterfly(frame)), 20, 20) + g(body_of(C.butterfly(1 - frame, '#ffe08a')), 140, 60, 0.8) + g(body_of(C.butterfly(frame, '#a8d8f0')), 90, 0, 0.6), (0.5, 0.5))


def crows_flying(frame=0):
    return (260, 120, ''.join(g(body_of(C.bird('crow', 2 + (frame + i) % 2)), x, y, s) for i, (x, y, s) in enumerate([(0, 40, 1), (100, 0, 0.8), (170, 50, 0.9)])), (0.5, 0.5))


def fertiliser_stack():
    f = body_of(__import__('make_art').fertiliser())
    return (260, 240, g(f, 0, 110) + g(f, 120, 110) + g(f, 60, 0), GROUND)


def shed_wall():
    return (220, 260, f'<rect x="10" y="30" width="200" height="226" {st("#c8925f")}/>' + ''.join(line(f'M{x} 30 V256', '#a9744f', 3) for x in range(40, 210, 30)) + f'<path d="M0 40 L110 0 L220 40 Z" {st("#8a5a3b")}/>', GROUND)


def dizzy_stars():
    return (120, 60, ''.join(f'<path d="M{x} {y-8} l2 6 l6 2 l-6 2 l-2 6 l-2 -6 l-6 -2 l6 -2 z" fill="{YELLOW}" stroke="{INK}" stroke-width="1.5"/>' for x, y in [(20, 40), (60, 16), (100, 40)]) + line('M10 44 q50 -30 100 0', '#ffe08a', 2), (0.5, 0.5))


def presents_pile():
    return (160, 80, g(K.present(RED, YELLOW), 40, 60, 1.1) + g(K.present(BLUE, PINK), 100, 62, 1.2) + g(K.present(GREEN, RED), 70, 30, 0.8) + g(K.present(PURPLE, YELLOW), 140, 70, 0.6), GROUND)


def wrapping_paper():
    return (200, 40, f'<path d="M10 30 L30 6 H180 L190 30 Z" {st("#f7a1c4")}/>' + ''.join(f'<path d="M{x} 14 l4 8 l4 -8 z" fill="#ffffff"/>' for x in range(40, 180, 24)) + f'<circle cx="170" cy="14" r="10" fill="none" stroke="{YELLOW}" stroke-width="6"/>', (0.5, 0.3))


def mochi_soup():
    return bowl_mochi()


def bowl_mochi():
    return K.bowl('#f6e6cf') + f'<rect x="-8" y="-14" width="16" height="10" rx="3" fill="#ffffff" stroke="{INK}" stroke-width="1.5"/>'


def ornament():
    return f'<circle cx="0" cy="0" r="9" {st(RED, 2.5)}/>' + line('M0 -9 v-6', INK, 2)


def jack_o_lantern_table():
    return (200, 130, ''.join(P.table('bare', 200)) + g(K.pumpkin(True, False, 1.6), 100, 36) + ''.join(f'<path d="M{x} 52 q6 -6 12 0" fill="#f39a3d" stroke="{INK}" stroke-width="1.5"/>' for x in (40, 150)), GROUND)


def mirror_stand():
    return (110, 220, line('M55 220 V150 M25 220 h60', WOOD_DARK, 6) + f'<ellipse cx="55" cy="80" rx="44" ry="70" fill="#e6f6fb" stroke="{WOOD}" stroke-width="10"/>' + line('M35 50 l20 -16 M35 80 l36 -30', '#ffffff', 5), GROUND)


def boxes_stack():
    return (140, 120, g(K.parcel(), 40, 100, 1.1) + g(K.parcel('#d9a77a'), 96, 104, 0.9) + g(K.parcel(), 66, 62, 0.9), GROUND)


def jam_jars():
    return ''.join(f'<g transform="translate({x},0)"><path d="M-10 -20 h20 v26 q-10 6 -20 0 z" {st("#f59a3a", 2.5)}/><rect x="-11" y="-26" width="22" height="8" rx="2" fill="#f7a1c4" stroke="{INK}" stroke-width="2"/></g>' for x in (-16, 16))


def abacus():
    return f'<rect x="-26" y="-18" width="52" height="36" rx="4" fill="none" stroke="{WOOD_DARK}" stroke-width="4"/>' + ''.join(line(f'M-24 {y} h48', '#8a5a3b', 1.5) + ''.join(f'<circle cx="{x}" cy="{y}" r="3.5" fill="{RED}"/>' for x in (-16, -8, 10)) for y in (-8, 0, 8))


def duster():
    return line('M0 20 L0 -14', WOOD_DARK, 4) + ''.join(line(f'M0 -14 l{d} -18', c, 4) for d, c in [(-10, PINK), (-4, YELLOW), (4, BLUE), (10, GREEN)])


def fridge_open():
    return (150, 230, f'<rect x="10" y="10" width="110" height="216" rx="10" {st("#f4f0e6")}/><rect x="22" y="24" width="86" height="190" rx="6" fill="#fff8d8"/>' + g(glow(70, '#fff8d8', 0.6, 'fr'), 65, 110)
            + line('M22 90 h86 M22 150 h86', '#e8e4dc', 4) + g(K.milk_bottle(), 44, 86, 0.7) + g(K.plate('cake'), 80, 146, 0.7) + g(K.carrot(0.6, 80), 60, 200) + f'<path d="M120 10 l26 10 v196 l-26 10 z" {st("#e8e4dc", 3)}/>', GROUND)


def roof_ridge():
    return (320, 90, f'<path d="M0 90 L40 10 H280 L320 90 Z" {st("#e25b4e")}/>' + ''.join(f'<path d="M{x} 30 q20 14 40 0" fill="none" stroke="#c2463b" stroke-width="4"/>' for x in range(40, 280, 40)) + ''.join(f'<path d="M{x} 60 q20 14 40 0" fill="none" stroke="#c2463b" stroke-width="4"/>' for x in range(30, 290, 40)), (0.5, 0.8))


def paper_chains():
    return (300, 80, ''.join(f'<ellipse cx="{x}" cy="{30 + 18 * math.sin(x / 30):.0f}" rx="12" ry="8" fill="none" stroke="{c}" stroke-width="5"/>' for x, c in zip(range(10, 300, 18), [PINK, YELLOW, BLUE, GREEN, PURPLE, RED] * 4)), (0.5, 0.5))


def cookie_tray():
    return f'<rect x="-34" y="-6" width="68" height="8" rx="2" {st(METAL, 2.5)}/>' + ''.join(f'<circle cx="{x}" cy="-10" r="7" {st("#e8b777", 2)}/>' for x in (-22, -6, 10, 26))


# ---- Pictures with Pilco in them ----------------------------------------------------------------
def pilco_body(pose='seated', held=None, wear=()):
    return body_of(C.pilco_svg(pose, held, wear))


def barber_scene():
    w, h, b, p = barber_chair()
    return (w, h, b + g(pilco_body('seated', None, ('cape',)), 20, -20, 0.95), p)


def scooter_ride():
    w, h, b, p = scooter()
    return (w, h, g(pilco_body('seated', None, ('helmet',)), 50, -70, 0.9) + b + line('M150 60 L120 80', INK, 1), p)


def tray_slide():
    return (160, 150, g(pilco_body('seated', None, ('beanie', 'scarf')), 10, -24, 1) + g(tray_sled(), 80, 142, 1.6), GROUND)


def tumble():
    ball = (f'<circle cx="70" cy="70" r="52" {st(FUR)}/>' + ear(40, 40, -60, 50) + ear(52, 30, -30, 50) + f'<ellipse cx="76" cy="80" rx="26" ry="20" fill="{FUR_SHADE}"/>'
            + C.pilco_face(80, 66, 'happy', 'open') + f'<circle cx="24" cy="90" r="9" {st(FUR)}/>')
    return (140, 140, f'<g transform="rotate(30 70 70)">{ball}</g>' + line('M10 130 q30 -8 60 0', '#8fcf7a', 5), GROUND)


def lift_ride():
    w, h, b, p = lift_chair()
    return (w, h, b + g(pilco_body('seated', 'ski_poles' and None, ('beanie', 'scarf')), 30, 20, 1.0) + f'<rect x="30" y="170" width="140" height="20" rx="8" {st("#e25b4e")}/>', (0.5, 0.55))


def pilco_lying_sleep():
    return (210, 120, body_of(C.pilco_lying('closed')), (0.5, 0.05))


def pilco_lying_sun():
    return (210, 120, body_of(C.pilco_lying('closed', ('sunglasses',), z=False)), (0.5, 0.05))


def bubbles():
    return (120, 70, ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#bfe3f2" stroke-width="2.5"/>' for x, y, r in [(20, 50, 12), (44, 40, 16), (74, 48, 13), (96, 34, 9), (60, 18, 7), (86, 12, 5)]), GROUND)


def rain_window():
    """Rain running down a window pane, drawn over the bedroom's round window."""
    r = random.Random(12)
    drops = ''.join(line(f'M{r.uniform(20, 160):.0f} {r.uniform(20, 140):.0f} l-4 14', '#9fd0e6', 3) for _ in range(22))
    return (180, 180, drops + ''.join(f'<circle cx="{r.uniform(30, 150):.0f}" cy="{r.uniform(30, 150):.0f}" r="3" fill="#d5ecf7"/>' for _ in range(8)), (0.5, 0.5))
