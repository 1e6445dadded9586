#!/usr/bin/env python3
"""Draws Pilco's poses, what he wears and holds, Ruzi and the other villagers, the townsfolk and
the animals, in the soft style of make_art.py. Pictures go to content/art/pilco, characters and
animals. Run from the repository root after make_art.py: python3 docs/art_source/make_characters.py

Every figure stands with its feet on the picture's pivot (bottom centre), 100 picture pixels to a
world unit, so a scene or an activity only says where the feet go."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK, ear, face, FUR, FUR_SHADE, PINK, BLUSH
import living_kit as K
from living_kit import g, line

# ---- Pilco -----------------------------------------------------------------------------------
# Pilco's own frame is the one of make_art.py: 140 x 170, feet at (70, 165), head at (70, 82).
SHOULDER_L, SHOULDER_R = (42, 116), (98, 116)


def arm_length(a):
    # Stubby when hanging, long enough to clear the big head when raised.
    return 22 + 12 * max(0.0, min(1.0, (abs(a) - 70) / 80))


def arm(shoulder, a, length=None, fill=FUR):
    """An arm from the shoulder at angle a (0 down, 90 to the right, 180 up, -90 to the left)."""
    length = length or arm_length(a)
    sx, sy = shoulder
    dx, dy = math.sin(math.radians(a)), math.cos(math.radians(a))
    cx, cy = sx + dx * length * 0.5, sy + dy * length * 0.5
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="8.5" ry="{length*0.5+4:.1f}" transform="rotate({-a} {cx:.1f} {cy:.1f})" {st(fill)}/>'


def hand(shoulder, a, length=None):
    length = length or arm_length(a)
    sx, sy = shoulder
    return sx + math.sin(math.radians(a)) * length, sy + math.cos(math.radians(a)) * length


def pilco_face(cx, cy, eyes, mouth):
    if eyes in ('open', 'closed'):
        base = face(cx, cy, eyes, mouth if mouth in ('smile', 'open') else 'none')
    else:
        base = face(cx, cy, 'closed', 'none').split('<ellipse', 1)
        base = '<ellipse' + base[1] if len(base) > 1 else ''
        if eyes == 'up':
            base = (f'<circle cx="{cx-13}" cy="{cy-5}" r="4.6" fill="{INK}"/><circle cx="{cx+13}" cy="{cy-5}" r="4.6" fill="{INK}"/>'
                    f'<circle cx="{cx-12}" cy="{cy-7}" r="1.5" fill="#fff"/><circle cx="{cx+14}" cy="{cy-7}" r="1.5" fill="#fff"/>') + base
        elif eyes == 'happy':
            base = (line(f'M{cx-19} {cy} q6 -7 12 0', INK, 3) + line(f'M{cx+7} {cy} q6 -7 12 0', INK, 3)) + base
        elif eyes == 'wide':
            base = (f'<circle cx="{cx-13}" cy="{cy-2}" r="6" fill="#fff" stroke="{INK}" stroke-width="2"/><circle cx="{cx+13}" cy="{cy-2}" r="6" fill="#fff" stroke="{INK}" stroke-width="2"/>'
                    f'<circle cx="{cx-13}" cy="{cy-2}" r="3" fill="{INK}"/><circle cx="{cx+13}" cy="{cy-2}" r="3" fill="{INK}"/>') + base
        if mouth == 'smile':
            base += line(f'M{cx-6} {cy+10} q3 4 6 0 q3 4 6 0', INK, 2.2)
        elif mouth == 'open':
            base += f'<ellipse cx="{cx}" cy="{cy+12}" rx="4.5" ry="4" fill="#c9606e" stroke="{INK}" stroke-width="2"/>'
    if mouth == 'o' and eyes in ('open', 'closed'):
        base += f'<ellipse cx="{cx}" cy="{cy+12}" rx="3.5" ry="4.5" fill="#c9606e" stroke="{INK}" stroke-width="2"/>'
    if mouth == 'o' and eyes not in ('open', 'closed'):
        base += f'<ellipse cx="{cx}" cy="{cy+12}" rx="3.5" ry="4.5" fill="#c9606e" stroke="{INK}" stroke-width="2"/>'
    if mouth == 'grin':
        base += f'<path d="M{cx-8} {cy+8} q8 10 16 0 z" fill="#c9606e" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    return base


# What Pilco wears, drawn over the body (b) or the head (h) in his own frame.
def outfit(name, dy):
    y = lambda v: v + dy
    if name == 'scarf':
        return ('b', f'<path d="M40 {y(108)} q30 12 60 0 l-2 10 q-28 10 -56 0 z" {st("#e25b4e", 3)}/>'
                     f'<path d="M84 {y(114)} l8 26 l-12 2 l-4 -24 z" {st("#e25b4e", 3)}/>' + line(f'M80 {y(132)} h12', '#ffffff', 3))
    if name == 'beanie':
        return ('h', f'<path d="M38 {y(66)} q32 -44 64 0 z" {st("#86c9e3", 3)}/><rect x="36" y="{y(60)}" width="68" height="12" rx="6" {st("#6fb3d1", 3)}/>'
                     f'<circle cx="70" cy="{y(30)}" r="8" {st("#ffffff", 3)}/>')
    if name == 'winter':
        return ('b', outfit('scarf', dy)[1])
    if name == 'yukata':
        return ('b', f'<path d="M38 {y(112)} q32 -10 64 0 q8 26 -2 50 h-60 q-10 -24 -2 -50 z" {st("#7fa7c9", 3)}/>'
                     f'<path d="M56 {y(108)} L70 {y(134)} L84 {y(108)}" fill="none" stroke="#ffffff" stroke-width="4"/>'
                     f'<rect x="36" y="{y(132)}" width="68" height="12" rx="5" {st("#f7a1c4", 2.5)}/>'
                     + ''.join(f'<circle cx="{x}" cy="{y(yy)}" r="4" fill="#ffffff" opacity="0.8"/>' for x, yy in [(48, 122), (92, 120), (52, 152), (88, 154)]))
    if name == 'apron':
        return ('b', f'<path d="M50 {y(108)} h40 v16 q8 4 6 30 h-52 q-2 -26 6 -30 z" {st("#fff8ee", 3)}/>' + line(f'M48 {y(124)} h44', '#e25b4e', 3)
                     + f'<rect x="62" y="{y(130)}" width="16" height="10" rx="3" {st("#fbd3dc", 2)}/>')
    if name == 'towel':
        return ('h', f'<path d="M40 {y(58)} q30 -16 60 0 l-4 10 q-26 -10 -52 0 z" {st("#ffffff", 3)}/>' + line(f'M46 {y(60)} q24 -8 48 0', '#86c9e3', 3))
    if name == 'santa':
        return ('h', f'<path d="M36 {y(62)} q30 -54 70 -30 q-16 4 -20 30 z" {st("#e25b4e", 3)}/><rect x="34" y="{y(56)}" width="70" height="14" rx="7" {st("#ffffff", 3)}/>'
                     f'<circle cx="108" cy="{y(34)}" r="8" {st("#ffffff", 3)}/>')
    if name == 'party':
        return ('h', f'<path d="M56 {y(56)} L72 {y(8)} L88 {y(56)} Z" {st("#b9a3e3", 3)}/>' + line(f'M62 {y(40)} l20 -6 M66 {y(26)} l12 -4', '#ffe08a', 3)
                     + f'<circle cx="72" cy="{y(8)}" r="6" {st("#f7a1c4", 2.5)}/>')
    if name == 'witch':
        return ('h', f'<path d="M30 {y(60)} h80 q-10 -8 -20 -8 l-16 -42 l-22 34 q-16 4 -22 16 z" {st("#6d5a8f", 3)}/>'
                     f'<rect x="48" y="{y(44)}" width="42" height="8" rx="3" fill="#f2a65a"/>')
    if name == 'ghost':
        return ('b', f'<path d="M32 {y(104)} q38 -20 76 0 q6 30 2 60 l-12 -8 l-12 8 l-12 -8 l-12 8 l-12 -8 l-12 8 q-6 -30 -6 -60 z" {st("#ffffff", 3)}/>'
                     + f'<circle cx="58" cy="{y(128)}" r="4" fill="{INK}"/><circle cx="82" cy="{y(128)}" r="4" fill="{INK}"/>')
    if name == 'oni':
        return ('h', g(K.oni_mask(), 100, y(52), 0.6, 20))
    if name == 'fox':
        return ('h', g(K.fox_mask(), 102, y(54), 0.6, 24))
    if name == 'headphones':
        return ('h', line(f'M34 {y(80)} q36 -64 72 0', '#6f6a73', 6) + f'<rect x="26" y="{y(72)}" width="14" height="24" rx="6" {st("#b9a3e3", 3)}/>'
                     f'<rect x="100" y="{y(72)}" width="14" height="24" rx="6" {st("#b9a3e3", 3)}/>')
    if name == 'helmet':
        return ('h', f'<path d="M32 {y(74)} q38 -56 76 0 z" {st("#e25b4e", 3)}/>' + line(f'M40 {y(70)} h60', '#ffffff', 4))
    if name == 'sunglasses':
        return ('h', f'<rect x="48" y="{y(76)}" width="18" height="12" rx="5" fill="#3f3a4a"/><rect x="74" y="{y(76)}" width="18" height="12" rx="5" fill="#3f3a4a"/>'
                     + line(f'M66 {y(80)} h8', '#3f3a4a', 3))
    if name == 'goggles':
        return ('h', line(f'M30 {y(70)} q40 -8 80 0', '#e25b4e', 5) + f'<rect x="46" y="{y(62)}" width="48" height="18" rx="9" {st("#ffd36b", 3)}/>'
                     f'<rect x="50" y="{y(65)}" width="40" height="12" rx="6" fill="#bfe3f2"/>')
    if name == 'snorkel':
        return ('h', f'<rect x="44" y="{y(70)}" width="52" height="22" rx="10" {st("#bfe3f2", 3)}/>' + line(f'M98 {y(80)} h8 v-44', '#f2a65a', 6))
    if name == 'swimring':
        return ('b', f'<ellipse cx="70" cy="{y(138)}" rx="48" ry="14" {st("#f7a1c4", 3)}/>' + ''.join(
            f'<path d="M{x} {y(128)} q6 10 0 22" stroke="#ffffff" stroke-width="6" fill="none"/>' for x in (40, 70, 100)))
    if name == 'rucksack':
        return ('back', g(K.rucksack(), 108, y(122), 1.1))
    if name == 'cape':
        return ('b', f'<path d="M30 {y(112)} q40 -16 80 0 l6 52 h-92 z" {st("#e6f6fb", 3)}/>' + line(f'M40 {y(116)} q30 8 60 0', '#86c9e3', 2))
    if name == 'nightcap':
        return ('h', f'<path d="M38 {y(62)} q30 -50 70 -34 q10 20 14 44 q-16 -30 -30 -16 z" {st("#b9a3e3", 3)}/>'
                     f'<circle cx="122" cy="{y(74)}" r="7" {st("#ffffff", 3)}/><rect x="36" y="{y(56)}" width="60" height="12" rx="6" {st("#ffffff", 2.5)}/>')
    if name == 'costume':  # a pumpkin suit for the parade
        return ('b', f'<ellipse cx="70" cy="{y(132)}" rx="46" ry="34" {st("#f39a3d", 3)}/>' + line(f'M50 {y(102)} q-6 30 0 60 M90 {y(102)} q6 30 0 60 M70 {y(98)} v68', '#d9782a', 3)
                     + f'<path d="M58 {y(124)} l6 -8 l6 8 z M72 {y(124)} l6 -8 l6 8 z" fill="{INK}"/>')
    if name == 'bandana':
        return ('h', f'<path d="M34 {y(66)} q36 -30 72 0 l-4 8 q-32 -16 -64 0 z" {st("#e25b4e", 3)}/><circle cx="50" cy="{y(60)}" r="2" fill="#fff"/><circle cx="86" cy="{y(60)}" r="2" fill="#fff"/>')
    if name == 'crown':
        return ('h', f'<path d="M48 {y(54)} l4 -22 l10 12 l8 -16 l8 16 l10 -12 l4 22 z" {st("#ffd36b", 3)}/>')
    if name == 'flowercrown':
        return ('h', ''.join(f'<circle cx="{x}" cy="{y(52 + abs(x - 70) * 0.15)}" r="6" {st(c, 2)}/>' for x, c in [(44, '#f7a1c4'), (58, '#ffe08a'), (72, '#a8d8f0'), (86, '#f7a1c4'), (98, '#ffe08a')]))
    raise KeyError(name)


# Poses: body drop, lean, ears, eyes, mouth, feet, arms (angles), where the paw holds things.
POSE = {
    'idle':    dict(arms=(-20, 20)),
    'stand':   dict(arms=(-20, 20)),
    'hold':    dict(arms=(62, -62)),
    'hold_up': dict(arms=(-20, 160), grip='R', ears=(-10, 14)),
    'cheer':   dict(arms=(-140, 140), eyes='happy', mouth='open', ears=(-16, 16)),
    'wave':    dict(arms=(-20, 140), mouth='open', grip='R'),
    'point':   dict(arms=(-20, 120), mouth='open', eyes='up', grip='R'),
    'cook':    dict(arms=(-20, 75), grip='R'),
    'stir':    dict(arms=(40, -40)),
    'sweep':   dict(arms=(55, 100), grip=(92, 118), lean=-4),
    'dig':     dict(arms=(40, 84), grip=(92, 124), lean=6, drop=6),
    'throw':   dict(arms=(-50, 165), grip='R', lean=-6, mouth='open'),
    'dance1':  dict(arms=(-140, 40), lean=-7, eyes='happy', mouth='open', feet='walk1', ears=(-20, 2)),
    'dance2':  dict(arms=(-40, 140), lean=7, eyes='happy', mouth='open', feet='walk2', ears=(-2, 20)),
    'dab':     dict(arms=(140, 115), lean=8, eyes='closed', mouth='none', head=12),
    'push':    dict(arms=(84, 98), grip='R', lean=12, feet='walk1'),
    'carry':   dict(arms=(125, -125)),
    'run':     dict(arms=(-120, -100), lean=16, feet='walk1', mouth='grin', ears=(-40, -30)),
    'walk1':   dict(arms=(-32, 24), lean=-4, feet='walk1', ears=(-14, 6)),
    'walk2':   dict(arms=(-24, 32), lean=4, feet='walk2', ears=(-4, 16)),
    'jog1':    dict(arms=(-50, 60), lean=6, feet='walk1', ears=(-16, 4)),
    'jog2':    dict(arms=(50, -50), lean=6, feet='walk2', ears=(-6, 14)),
    'look_up': dict(arms=(-20, 20), eyes='up', head=-6),
    'seated':  dict(arms=(-24, 24), drop=10, feet='sit'),
    'seated_hold': dict(arms=(62, -62), drop=10, feet='sit'),
    'seated_up': dict(arms=(-24, 24), drop=10, feet='sit', eyes='up', head=-6),
    'seated_eat': dict(arms=(62, -150), grip='L', drop=10, feet='sit', eyes='happy', mouth='open'),
    'seated_play': dict(arms=(42, -40), drop=10, feet='sit', eyes='happy'),
    'kneel':   dict(arms=(25, -25), drop=24, feet='kneel'),
    'meditate': dict(arms=(-40, 40), drop=12, feet='cross', eyes='closed', mouth='smile'),
    'drink':   dict(arms=(-20, -155), grip=(84, 106), eyes='closed'),
    'eat':     dict(arms=(62, -155), grip='L', eyes='happy', mouth='open'),
    'selfie':  dict(arms=(-30, 150), grip='R', eyes='happy', mouth='grin', head=6),
    'sing':    dict(arms=(-30, -155), grip=(84, 108), mouth='open', eyes='happy'),
    'play':    dict(arms=(42, -40)),
    'paint':   dict(arms=(-60, 85), grip='R', lean=4),
    'balance': dict(arms=(-95, 95), feet='walk1', mouth='o', ears=(-30, 30)),
    'ski':     dict(arms=(-60, 60), lean=10, drop=8, feet='ski', ears=(-40, -26)),
    'board':   dict(arms=(-100, 80), lean=-4, drop=6, feet='board', ears=(-34, -14)),
    'surf':    dict(arms=(-100, 80), lean=-4, drop=6, feet='surf', ears=(-34, -14)),
    'skate':   dict(arms=(-100, 100), lean=12, feet='skate', ears=(-36, -20)),
    'swim':    dict(arms=(-60, 150), feet='none', water=True, mouth='open'),
    'soak':    dict(arms=(-20, 20), feet='none', eyes='closed', mouth='smile'),
    'climb':   dict(arms=(-165, 165), feet='walk1', eyes='up'),
    'hammer':  dict(arms=(-160, 160), mouth='open', eyes='happy'),
    'binoc':   dict(arms=(155, -155), grip=(70, 84), eyes='none'),
    'bowdraw': dict(arms=(-88, 92), grip='R', lean=-2),
    'slip':    dict(arms=(-145, 145), lean=-24, feet='walk2', mouth='o', eyes='wide'),
    'hop':     dict(arms=(-75, 75), drop=-14, feet='walk1', eyes='happy', mouth='open'),
    'stretch1': dict(arms=(-90, 90), eyes='closed'),
    'stretch2': dict(arms=(-165, 165), eyes='closed', mouth='open'),
    'sneak':   dict(arms=(60, 100), lean=10, drop=10, feet='walk2', eyes='up'),
    'shiver':  dict(arms=(50, -50), eyes='wide', mouth='o', ears=(-2, 2)),
    'scoop':   dict(arms=(30, 60), grip='R', drop=24, feet='kneel'),
    'reach':   dict(arms=(-20, 170), grip='R', eyes='up'),
    'tired':   dict(arms=(-8, 8), eyes='closed', mouth='o', ears=(-40, 40), drop=4),
}


def feet_svg(kind, dy):
    y = 157 + dy
    if kind in ('walk1', 'walk2'):
        off = 8 if kind == 'walk1' else -8
        return f'<ellipse cx="{52+off}" cy="{y}" rx="15" ry="8" {st(FUR)}/><ellipse cx="{88-off}" cy="{y}" rx="15" ry="8" {st(FUR)}/>'
    if kind == 'sit':
        return f'<ellipse cx="48" cy="{y-2}" rx="16" ry="11" {st(FUR)}/><ellipse cx="92" cy="{y-2}" rx="16" ry="11" {st(FUR)}/>'
    if kind == 'kneel':
        return f'<ellipse cx="40" cy="{y-12}" rx="16" ry="9" {st(FUR)}/><ellipse cx="100" cy="{y-12}" rx="16" ry="9" {st(FUR)}/>'
    if kind == 'cross':
        return f'<ellipse cx="70" cy="{y-4}" rx="44" ry="12" {st(FUR)}/>' + line(f'M44 {y-6} q26 10 52 0', FUR_SHADE, 4)
    if kind == 'ski':
        return (f'<path d="M6 {y+2} h104 q14 0 18 -10" fill="none" stroke="#e25b4e" stroke-width="7" stroke-linecap="round"/>'
                f'<path d="M16 {y+9} h104 q14 0 18 -10" fill="none" stroke="#e25b4e" stroke-width="7" stroke-linecap="round"/>'
                f'<ellipse cx="58" cy="{y-2}" rx="15" ry="8" {st("#86c9e3")}/><ellipse cx="82" cy="{y+4}" rx="15" ry="8" {st("#86c9e3")}/>')
    if kind in ('board', 'surf'):
        c = '#b9a3e3' if kind == 'board' else '#ffe08a'
        board = (f'<path d="M-4 {y+4} q0 -12 18 -12 h112 q18 0 18 12 q0 10 -18 10 h-112 q-18 0 -18 -10 z" {st(c)}/>' if kind == 'board' else
                 f'<path d="M-10 {y+4} q20 -16 80 -14 q60 2 86 14 q-26 12 -86 12 q-60 0 -80 -12 z" {st(c)}/>' + line(f'M4 {y+4} h128', '#f2a65a', 4))
        return board + f'<ellipse cx="44" cy="{y-4}" rx="15" ry="8" {st(FUR)}/><ellipse cx="96" cy="{y-4}" rx="15" ry="8" {st(FUR)}/>'
    if kind == 'skate':
        return (f'<ellipse cx="60" cy="{y}" rx="15" ry="8" {st("#ffffff")}/>' + line(f'M44 {y+10} h32', '#8f949e', 3) +
                f'<ellipse cx="100" cy="{y-22}" rx="14" ry="8" transform="rotate(-30 100 {y-22})" {st("#ffffff")}/>')
    if kind == 'none':
        return ''
    return f'<ellipse cx="54" cy="{y}" rx="15" ry="8" {st(FUR)}/><ellipse cx="86" cy="{y}" rx="15" ry="8" {st(FUR)}/>'


def grip_point(p, sl, sr):
    """Where a held thing goes: a named paw, between both paws, or a point of the pose."""
    al, ar = p['arms']
    grip = p.get('grip', 'mid')
    if grip == 'R':
        return hand(sr, ar)
    if grip == 'L':
        return hand(sl, al)
    if grip == 'mid':
        (x1, y1), (x2, y2) = hand(sl, al), hand(sr, ar)
        return (x1 + x2) / 2, (y1 + y2) / 2
    return grip[0], grip[1] + p['drop']


def pilco_svg(pose='idle', held=None, wear=(), behind='', front='', canvas=None, name_flip=False):
    """Pilco in a pose, with what he holds (a fragment drawn at his grip) and wears.
    canvas: (W, H, ox, oy), Pilco's frame placed at (ox, oy) inside a bigger picture."""
    p = dict(drop=0, lean=0, ears=(-8, 10), eyes='open', mouth='smile', feet='stand', head=0, grip='mid', water=False)
    p.update(POSE[pose])
    d = p['drop']
    W, H, ox, oy = canvas or (140, 170, 0, 0)
    b = []
    if p['feet'] not in ('none',) and not p['water']:
        b.append(f'<ellipse cx="70" cy="{163}" rx="{50 if p["feet"] in ("ski", "board", "surf") else 40}" ry="6" fill="#000" opacity="0.12"/>')
    b.append(behind)
    b.append(f'<g transform="rotate({p["lean"]} 70 150)">')
    worn = [outfit(w, d) for w in wear]
    b += [w[1] for w in worn if w[0] == 'back']
    head = f'<g transform="rotate({p["head"]} 70 110)">'
    b.append(head + ear(54, 58 + d, p['ears'][0]) + ear(86, 58 + d, p['ears'][1]) + '</g>')
    if not p['water']:
        b.append(feet_svg(p['feet'], d if p['feet'] not in ('ski', 'board', 'surf', 'skate') else 0))
        b.append(f'<circle cx="112" cy="{134+d}" r="9" {st(FUR)}/>')
        b.append(f'<ellipse cx="70" cy="{128+d}" rx="36" ry="{32 - (4 if p["feet"] in ("sit", "kneel", "cross") else 0)}" {st(FUR)}/>')
        b.append(f'<ellipse cx="70" cy="{136+d}" rx="20" ry="17" fill="{FUR_SHADE}"/>')
    b += [w[1] for w in worn if w[0] == 'b']
    b.append(head + f'<ellipse cx="70" cy="{82+d}" rx="40" ry="34" {st(FUR)}/>')
    if p['eyes'] != 'none':
        b.append(pilco_face(70, 84 + d, p['eyes'], p['mouth']))
    else:
        b.append(pilco_face(70, 84 + d, 'closed', p['mouth'])[-400:].split('<ellipse', 1)[0] if False else
                 f'<ellipse cx="48" cy="{92+d}" rx="7" ry="4" fill="{BLUSH}" opacity="0.7"/><ellipse cx="92" cy="{92+d}" rx="7" ry="4" fill="{BLUSH}" opacity="0.7"/>'
                 f'<path d="M67 {88+d} h6 l-3 3 z" fill="{PINK}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>' + line(f'M64 {94+d} q3 4 6 0 q3 4 6 0', INK, 2.2))
    b += [w[1] for w in worn if w[0] == 'h']
    b.append('</g>')
    al, ar = p['arms']
    sl, sr = (SHOULDER_L[0], SHOULDER_L[1] + d), (SHOULDER_R[0], SHOULDER_R[1] + d)
    if held:
        # Things in his paws a little larger than life, so they read at the size he is drawn.
        gx, gy = grip_point(p, sl, sr)
        b.append(g(held, gx, gy, 1.2))
    if not p['water']:
        b.append(arm(sl, al) + arm(sr, ar))
    if p['water']:
        b.append(f'<ellipse cx="70" cy="118" rx="62" ry="14" fill="{K.WATER}" stroke="{K.WATER_LIGHT}" stroke-width="4"/>'
                 + line('M26 116 q10 -5 20 0 M94 116 q10 -5 20 0', '#ffffff', 3) + arm(sr, ar))
    b.append('</g>')
    b.append(front)
    body = '\n'.join(b)
    if canvas:
        body = f'<g transform="translate({ox},{oy})">{body}</g>'
    if p['water'] and not canvas:
        # Only the head shows: the picture ends below the ripples and its pivot is the water line.
        return svg(W, 136, body, (0.5, round((136 - 118) / 136, 4)))
    pivot = ((ox + 70) / W, (H - (oy + 170)) / H)
    return svg(W, H, body, (round(pivot[0], 4), round(pivot[1], 4)))


def pilco_lying(eyes='closed', wear=(), tilt=0, z=True):
    """Pilco on his back, head to the right: a bed, a hammock, a towel on the sand."""
    W, H = 210, 120
    b = [f'<g transform="rotate({tilt} 105 80)">',
         ear(150, 70, 60, 56), ear(156, 80, 84, 54),
         f'<ellipse cx="92" cy="84" rx="58" ry="28" {st(FUR)}/>',
         f'<ellipse cx="86" cy="78" rx="30" ry="14" fill="{FUR_SHADE}"/>',
         f'<ellipse cx="34" cy="92" rx="15" ry="9" {st(FUR)}/><ellipse cx="44" cy="102" rx="15" ry="9" {st(FUR)}/>',
         f'<ellipse cx="146" cy="72" rx="34" ry="30" {st(FUR)}/>',
         pilco_face(148, 74, eyes, 'smile' if eyes != 'closed' else 'none'),
         f'<ellipse cx="96" cy="66" rx="9" ry="14" transform="rotate(70 96 66)" {st(FUR)}/>']
    for w in wear:
        kind, frag = outfit(w, 0)
        if kind == 'h':
            b.append(g(frag, 146 - 70 * 0.8, 72 - 82 * 0.8, 0.8))
    b.append('</g>')
    if z and eyes == 'closed':
        b.append(K.zz(170, 34, 0.9))
    return svg(W, H, '\n'.join(b), (0.5, 0.05))


# ---- The villagers ---------------------------------------------------------------------------
# Each friend is drawn in the same frame as Pilco (about his height, feet at the pivot) from a
# body, a head of its kind and what it wears; poses share Pilco's arms.
CAST = {
    # name: (kind, fur, belly, extra colour)
    'Ruzi': ('hedgehog', '#c9a27e', '#f6e6cf', '#8a6448'),
    'Dodu': ('dodo', '#a7b4c9', '#e8edf3', '#f2c27a'),
    'Chi': ('cat', '#f2a65a', '#fff1de', '#d9823a'),
    'Moca': ('sheep', '#fbf4ea', '#c9a48e', '#8a6a58'),
    'Pakku': ('raccoon', '#a19a94', '#ece6dd', '#5f5853'),
    'Kuma': ('bear', '#a9744f', '#e8c9a4', '#7d5336'),
    'Nami': ('otter', '#b98a62', '#f1dcc2', '#8e6444'),
    'Luna': ('bat', '#9b8cc4', '#e6ddf6', '#6d5a9f'),
    'Inu': ('dog', '#e8b777', '#fff4e0', '#c28a4c'),
    'Zeppo': ('walrus', '#b8a89a', '#e8ddd2', '#8a7a6c'),
    'Ed': ('giant', '#8db07a', '#c7dcb4', '#5f7f50'),
}


def head_of(kind, fur, belly, extra, eyes='open', mouth='smile'):
    """A head centred at (70, 80) in the figure frame."""
    b = []
    eyes_svg = (f'<circle cx="57" cy="80" r="4.4" fill="{INK}"/><circle cx="83" cy="80" r="4.4" fill="{INK}"/>'
                f'<circle cx="58.4" cy="78.6" r="1.4" fill="#fff"/><circle cx="84.4" cy="78.6" r="1.4" fill="#fff"/>') if eyes == 'open' else (
                line('M51 80 q6 5 12 0', INK, 3) + line('M77 80 q6 5 12 0', INK, 3))
    cheeks = f'<ellipse cx="49" cy="90" rx="6" ry="3.5" fill="{BLUSH}" opacity="0.6"/><ellipse cx="91" cy="90" rx="6" ry="3.5" fill="{BLUSH}" opacity="0.6"/>'
    smile = line('M64 94 q3 4 6 0 q3 4 6 0', INK, 2.2) if mouth == 'smile' else (
        f'<ellipse cx="70" cy="96" rx="4.5" ry="4" fill="#c9606e" stroke="{INK}" stroke-width="2"/>' if mouth == 'open' else '')
    if kind == 'hedgehog':
        spikes = ''.join(f'<path d="M{70+44*math.cos(a):.0f} {84+40*math.sin(a):.0f} L{70+64*math.cos(a+0.14):.0f} {84+58*math.sin(a+0.14):.0f} L{70+44*math.cos(a+0.3):.0f} {84+40*math.sin(a+0.3):.0f}" {st(extra, 3)}/>'
                         for a in [math.pi + i * 0.3 for i in range(11)])
        b.append(spikes)
        b.append(f'<ellipse cx="70" cy="82" rx="42" ry="36" {st(extra)}/>')
        b.append(f'<path d="M34 92 q6 -34 36 -34 q30 0 36 34 q-6 24 -36 24 q-30 0 -36 -24 z" {st(belly)}/>')
        b.append(eyes_svg.replace('cy="80"', 'cy="84"').replace('cy="78.6"', 'cy="82.6"').replace('M51 80', 'M51 84').replace('M77 80', 'M77 84'))
        b.append(f'<ellipse cx="70" cy="96" rx="6" ry="4.5" fill="{INK}"/>' + cheeks.replace('cy="90"', 'cy="94"'))
        b.append(line('M64 104 q6 4 12 0', INK, 2.2) if mouth != 'open' else f'<ellipse cx="70" cy="106" rx="4" ry="3.5" fill="#c9606e" stroke="{INK}" stroke-width="2"/>')
        b.append(f'<circle cx="42" cy="62" r="8" {st(belly, 3)}/><circle cx="98" cy="62" r="8" {st(belly, 3)}/>')
        return ''.join(b)
    if kind == 'cat':
        b.append(f'<path d="M36 70 L38 34 L62 54 Z M104 70 L102 34 L78 54 Z" {st(fur)}/><path d="M42 62 L43 44 L55 54 Z M98 62 L97 44 L85 54 Z" fill="{PINK}"/>')
        b.append(f'<ellipse cx="70" cy="80" rx="40" ry="33" {st(fur)}/>')
        b.append(f'<path d="M54 58 q4 8 0 14 M70 54 v14 M86 58 q-4 8 0 14" stroke="{extra}" stroke-width="4" fill="none" stroke-linecap="round"/>')
        b.append(f'<ellipse cx="70" cy="94" rx="16" ry="10" fill="{belly}"/>')
        b.append(eyes_svg + cheeks + f'<path d="M67 88 h6 l-3 3 z" fill="{PINK}" stroke="{INK}" stroke-width="1.5"/>' + smile)
        b.append(line('M44 90 h-14 M44 95 l-13 4 M96 90 h14 M96 95 l13 4', INK, 1.6))
        return ''.join(b)
    if kind == 'bear':
        b.append(f'<circle cx="38" cy="52" r="14" {st(fur)}/><circle cx="102" cy="52" r="14" {st(fur)}/><circle cx="38" cy="52" r="7" fill="{belly}"/><circle cx="102" cy="52" r="7" fill="{belly}"/>')
        b.append(f'<ellipse cx="70" cy="80" rx="42" ry="35" {st(fur)}/>')
        b.append(f'<ellipse cx="70" cy="94" rx="17" ry="12" {st(belly, 2.5)}/><ellipse cx="70" cy="88" rx="6" ry="4.5" fill="{INK}"/>')
        b.append(eyes_svg + cheeks + (line('M64 96 q3 4 6 0 q3 4 6 0', INK, 2.2) if mouth == 'smile' else smile))
        return ''.join(b)
    if kind == 'dog':
        b.append(f'<ellipse cx="70" cy="80" rx="40" ry="34" {st(fur)}/>')
        b.append(f'<path d="M34 60 q-14 14 -8 40 q10 6 16 -6 q0 -20 2 -30 z M106 60 q14 14 8 40 q-10 6 -16 -6 q0 -20 -2 -30 z" {st(extra)}/>')
        b.append(f'<ellipse cx="70" cy="96" rx="18" ry="12" {st(belly, 2.5)}/><ellipse cx="70" cy="90" rx="6" ry="4.5" fill="{INK}"/>')
        b.append(eyes_svg + cheeks + (line('M64 98 q3 4 6 0 q3 4 6 0', INK, 2.2) if mouth == 'smile' else smile))
        return ''.join(b)
    if kind == 'sheep':
        wool = ''.join(f'<circle cx="{70+40*math.cos(a):.0f}" cy="{74+34*math.sin(a):.0f}" r="15" {st(fur, 3)}/>' for a in [i * math.pi / 5 for i in range(10)])
        b.append(wool + f'<ellipse cx="70" cy="74" rx="40" ry="34" fill="{fur}"/>')
        b.append(f'<ellipse cx="34" cy="80" rx="14" ry="7" transform="rotate(-25 34 80)" {st(belly)}/><ellipse cx="106" cy="80" rx="14" ry="7" transform="rotate(25 106 80)" {st(belly)}/>')
        b.append(f'<ellipse cx="70" cy="86" rx="26" ry="24" {st(belly)}/>')
        b.append(''.join(f'<circle cx="{x}" cy="{y}" r="9" {st(fur, 2.5)}/>' for x, y in [(56, 58), (70, 54), (84, 58)]))
        b.append(eyes_svg.replace('cy="80"', 'cy="84"').replace('cy="78.6"', 'cy="82.6"').replace('M51 80', 'M58 84').replace('M77 80', 'M72 84').replace('cx="57"', 'cx="61"').replace('cx="83"', 'cx="79"').replace('cx="58.4"', 'cx="62.4"').replace('cx="84.4"', 'cx="80.4"'))
        b.append(f'<ellipse cx="70" cy="96" rx="5" ry="3.5" fill="{INK}"/>' + (line('M65 102 q5 4 10 0', INK, 2.2) if mouth != 'open' else f'<ellipse cx="70" cy="103" rx="4" ry="3.5" fill="#c9606e" stroke="{INK}" stroke-width="2"/>'))
        return ''.join(b)
    if kind == 'raccoon':
        b.append(f'<path d="M34 62 L40 36 L60 52 Z M106 62 L100 36 L80 52 Z" {st(fur)}/><path d="M40 56 L43 44 L52 52 Z M100 56 L97 44 L88 52 Z" fill="{extra}"/>')
        b.append(f'<ellipse cx="70" cy="80" rx="41" ry="33" {st(fur)}/>')
        b.append(f'<path d="M34 80 q18 -16 32 -2 q4 4 8 0 q14 -14 32 2 q-8 16 -32 6 q-4 -2 -8 0 q-24 10 -32 -6 z" fill="{extra}"/>')
        b.append(f'<ellipse cx="70" cy="96" rx="15" ry="10" fill="{belly}"/><ellipse cx="70" cy="91" rx="5" ry="4" fill="{INK}"/>')
        b.append(eyes_svg.replace(f'fill="{INK}"', 'fill="#fff"', 2).replace('r="4.4" fill="#fff"', 'r="5" fill="#fff"') +
                 f'<circle cx="57" cy="80" r="2.8" fill="{INK}"/><circle cx="83" cy="80" r="2.8" fill="{INK}"/>' if eyes == 'open' else eyes_svg.replace(INK, '#fff'))
        b.append(line('M64 100 q3 4 6 0 q3 4 6 0', INK, 2.2) if mouth == 'smile' else smile)
        return ''.join(b)
    if kind == 'otter':
        b.append(f'<circle cx="36" cy="62" r="8" {st(fur, 3)}/><circle cx="104" cy="62" r="8" {st(fur, 3)}/>')
        b.append(f'<ellipse cx="70" cy="80" rx="38" ry="34" {st(fur)}/>')
        b.append(f'<ellipse cx="70" cy="94" rx="24" ry="16" {st(belly, 2.5)}/><ellipse cx="70" cy="88" rx="6" ry="4" fill="{INK}"/>')
        b.append(eyes_svg + (line('M64 96 q3 4 6 0 q3 4 6 0', INK, 2.2) if mouth == 'smile' else smile))
        b.append(line('M50 92 h-16 M50 97 l-14 4 M90 92 h16 M90 97 l14 4', INK, 1.6))
        return ''.join(b)
    if kind == 'bat':
        b.append(f'<path d="M38 66 L24 22 L60 52 Z M102 66 L116 22 L80 52 Z" {st(fur)}/><path d="M38 56 L30 32 L52 50 Z M102 56 L110 32 L88 50 Z" fill="{PINK}"/>')
        b.append(f'<ellipse cx="70" cy="80" rx="38" ry="33" {st(fur)}/>')
        b.append(f'<path d="M48 58 q22 16 44 0 q-4 -6 -22 -6 q-18 0 -22 6 z" fill="{extra}"/>')
        b.append(f'<ellipse cx="70" cy="94" rx="14" ry="9" fill="{belly}"/><path d="M66 90 h8 l-4 4 z" fill="{PINK}" stroke="{INK}" stroke-width="1.5"/>')
        b.append(eyes_svg + cheeks + smile + '<path d="M64 99 l2 4 l2 -4 z M72 99 l2 4 l2 -4 z" fill="#fff"/>')
        return ''.join(b)
    if kind == 'dodo':
        b.append(f'<ellipse cx="70" cy="78" rx="38" ry="34" {st(fur)}/>')
        b.append(f'<path d="M58 40 q4 -16 10 -4 q4 -14 10 2" fill="none" stroke="{extra}" stroke-width="4" stroke-linecap="round"/>')
        b.append(f'<path d="M58 88 q12 -12 30 -4 q14 8 10 22 q-8 -8 -18 -6 q-16 2 -22 -12 z" {st(extra)}/>')
        b.append(f'<path d="M84 96 q12 4 14 10" fill="none" stroke="{INK}" stroke-width="2"/>')
        b.append(eyes_svg.replace('cy="80"', 'cy="74"').replace('cy="78.6"', 'cy="72.6"').replace('M51 80', 'M51 74').replace('M77 80', 'M77 74'))
        b.append(cheeks.replace('cy="90"', 'cy="86"'))
        return ''.join(b)
    if kind == 'walrus':
        b.append(f'<ellipse cx="70" cy="80" rx="42" ry="34" {st(fur)}/>')
        b.append(f'<path d="M60 98 q-4 18 -2 26 l6 -2 q0 -10 2 -22 z M80 98 q4 18 2 26 l-6 -2 q0 -10 -2 -22 z" {st("#fffaf0", 2.5)}/>')
        b.append(f'<path d="M40 96 q14 -18 30 -6 q16 -12 30 6 q-10 12 -30 4 q-20 8 -30 -4 z" {st("#8a7a6c", 3)}/>')
        b.append(f'<ellipse cx="70" cy="86" rx="7" ry="5" fill="{INK}"/>')
        b.append(eyes_svg.replace('cy="80"', 'cy="72"').replace('cy="78.6"', 'cy="70.6"').replace('M51 80', 'M51 72').replace('M77 80', 'M77 72'))
        return ''.join(b)
    if kind == 'giant':
        shag = ''.join(f'<path d="M{x} 40 q6 -14 12 0" {st(fur, 3)}/>' for x in range(30, 110, 12))
        b.append(shag + f'<ellipse cx="70" cy="78" rx="44" ry="40" {st(fur)}/>')
        b.append(f'<path d="M34 70 q36 -20 72 0 q-4 10 -36 10 q-32 0 -36 -10 z" fill="{extra}" opacity="0.7"/>')
        b.append(f'<circle cx="58" cy="84" r="3.6" fill="{INK}"/><circle cx="82" cy="84" r="3.6" fill="{INK}"/>')
        b.append(f'<ellipse cx="70" cy="98" rx="12" ry="8" fill="{belly}"/>' + line('M62 100 q8 6 16 0', INK, 2.4) + cheeks.replace('cy="90"', 'cy="94"'))
        b.append(''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="{c}" stroke="{INK}" stroke-width="1.5"/>' for x, y, c in [(46, 48, '#f7a1c4'), (96, 52, '#ffe08a')]))
        return ''.join(b)
    # otherwise a rabbit like Pilco, in another colour
    b.append(ear(54, 58, -8, 56).replace(FUR, fur) + ear(86, 58, 10, 56).replace(FUR, fur))
    b.append(f'<ellipse cx="70" cy="80" rx="40" ry="34" {st(fur)}/>')
    b.append(eyes_svg + cheeks + f'<path d="M67 88 h6 l-3 3 z" fill="{PINK}" stroke="{INK}" stroke-width="1.5"/>' + smile)
    return ''.join(b)


def wear_of(name, item, fur):
    """Clothes and gear of the villagers, over the body (b) or the head (h)."""
    W = {
        'straw_hat': ('h', f'<ellipse cx="70" cy="52" rx="46" ry="10" {st("#e9c46a", 3)}/><path d="M46 52 q0 -24 24 -24 q24 0 24 24 z" {st("#e9c46a", 3)}/>' + line('M47 46 h46', '#e25b4e', 4)),
        'green_scarf': ('b', f'<path d="M40 108 q30 12 60 0 l-2 10 q-28 10 -56 0 z" {st("#8cc972", 3)}/>'),
        'apron': ('b', f'<path d="M48 108 h44 v18 q8 4 6 32 h-56 q-2 -28 6 -32 z" {st("#ffe8c2", 3)}/>' + line('M52 130 h36', '#e25b4e', 4) + line('M52 138 h36', '#ffffff', 3)),
        'overalls': ('b', f'<path d="M44 118 h52 q10 20 2 44 h-56 q-8 -24 2 -44 z" {st("#7fa7c9", 3)}/>' + line('M52 118 L50 104 M88 118 L90 104', '#7fa7c9', 6)
                     + f'<rect x="60" y="126" width="20" height="14" rx="3" {st("#6f97b9", 2)}/>'),
        'beret': ('h', f'<ellipse cx="74" cy="50" rx="34" ry="12" transform="rotate(-8 74 50)" {st("#e25b4e", 3)}/>' + line('M74 38 v-8', INK, 3)),
        'pink_scarf': ('b', f'<path d="M40 108 q30 12 60 0 l-2 10 q-28 10 -56 0 z" {st("#f7a1c4", 3)}/><path d="M86 114 l6 22 l-10 2 l-4 -20 z" {st("#f7a1c4", 3)}/>'),
        'scooter_helmet': ('h', f'<path d="M30 70 q40 -60 80 0 z" {st("#8cc972", 3)}/><rect x="44" y="48" width="52" height="14" rx="7" {st("#ffd36b", 3)}/><rect x="48" y="51" width="44" height="8" rx="4" fill="#bfe3f2"/>'),
        'red_check': ('b', f'<path d="M38 112 q32 -12 64 0 q8 24 0 48 h-64 q-8 -24 0 -48 z" {st("#e25b4e", 3)}/>' + line('M40 124 h60 M40 140 h60 M56 110 v50 M84 110 v50', '#b8443a', 3)),
        'flower': ('h', f'<circle cx="100" cy="56" r="9" {st("#f7a1c4", 2.5)}/><circle cx="100" cy="56" r="3.5" fill="#ffe08a"/>'),
        'tank_top': ('b', f'<path d="M44 112 h52 q6 24 0 46 h-52 q-6 -22 0 -46 z" {st("#7fd1c7", 3)}/>' + line('M50 126 q20 8 40 0', '#ffffff', 3)),
        'headphones': ('h', line('M30 76 q40 -70 80 0', '#3f3a4a', 6) + f'<rect x="22" y="68" width="14" height="26" rx="6" {st("#ffd36b", 3)}/><rect x="104" y="68" width="14" height="26" rx="6" {st("#ffd36b", 3)}/>'),
        'star_dress': ('b', f'<path d="M40 110 q30 -10 60 0 l10 52 h-80 z" {st("#6d5a9f", 3)}/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#ffe08a"/>' for x, y in [(52, 124), (74, 118), (88, 136), (60, 148), (80, 152)])),
        'sheriff_hat': ('h', f'<ellipse cx="70" cy="52" rx="50" ry="10" {st("#8a5a3b", 3)}/><path d="M44 52 q2 -26 26 -26 q24 0 26 26 z" {st("#8a5a3b", 3)}/>' + line('M46 46 h48', '#5b4636', 4)),
        'badge': ('b', f'<path d="M84 120 l4 8 l9 1 l-7 6 l2 9 l-8 -5 l-8 5 l2 -9 l-7 -6 l9 -1 z" {st("#ffd36b", 2)}/>'),
        'captain_hat': ('h', f'<path d="M36 58 q34 -30 68 0 z" {st("#ffffff", 3)}/><rect x="34" y="54" width="72" height="10" rx="4" {st("#3f4a6b", 3)}/>'
                        + f'<circle cx="70" cy="46" r="5" fill="#ffd36b" stroke="{INK}" stroke-width="2"/>'),
        'navy_coat': ('b', f'<path d="M38 112 q32 -12 64 0 q8 24 0 48 h-64 q-8 -24 0 -48 z" {st("#3f4a6b", 3)}/>' + ''.join(f'<circle cx="70" cy="{y}" r="3" fill="#ffd36b"/>' for y in (124, 138, 152))),
        'moss': ('h', ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#6f9a5c"/>' for x, y in [(40, 64), (52, 52), (88, 52), (100, 64)])),
        'bow_tie': ('b', f'<path d="M62 108 l-12 -7 v14 z M78 108 l12 -7 v14 z" {st("#e25b4e", 2.5)}/><circle cx="70" cy="108" r="4" fill="#e25b4e" stroke="{INK}" stroke-width="2"/>'),
    }
    return W[item]


LOOKS = {
    'Ruzi': ['straw_hat', 'green_scarf'],
    'Dodu': ['apron', 'bow_tie'],
    'Chi': ['overalls'],
    'Moca': ['beret', 'pink_scarf'],
    'Pakku': ['scooter_helmet'],
    'Kuma': ['red_check'],
    'Nami': ['tank_top', 'flower'],
    'Luna': ['star_dress', 'headphones'],
    'Inu': ['sheriff_hat', 'badge'],
    'Zeppo': ['navy_coat', 'captain_hat'],
    'Ed': ['moss'],
}

FIGURE_POSES = {
    'stand': dict(arms=(-20, 20)), 'wave': dict(arms=(-20, 140), mouth='open'), 'hold': dict(arms=(62, -62)),
    'walk1': dict(arms=(-40, 30), feet='walk1'), 'walk2': dict(arms=(-10, 40), feet='walk2'),
    'sit': dict(arms=(-24, 24), drop=10, feet='sit'), 'sit_hold': dict(arms=(62, -62), drop=10, feet='sit'),
    'cheer': dict(arms=(-140, 140), mouth='open'), 'lift': dict(arms=(125, -125)),
    'sleep': dict(arms=(-20, 20), eyes='closed', mouth='none', drop=10, feet='sit'),
    'hold_side': dict(arms=(-20, 75), grip='R'),
    'dance': dict(arms=(-140, 40), feet='walk1', mouth='open', lean=-6),
    'reach': dict(arms=(-20, 170), grip='R'),
}


def figure_svg(kind, fur, belly, extra, looks=(), pose='stand', held=None, scale=1.0, eyes=None, tail=None):
    """A villager in the figure frame (140 x 170, feet at the bottom centre), optionally scaled."""
    p = dict(drop=0, lean=0, eyes='open', mouth='smile', feet='stand', grip='mid')
    p.update(FIGURE_POSES[pose])
    if eyes:
        p['eyes'] = eyes
    d = p['drop']
    body_fill = belly if kind in ('sheep',) else fur
    b = [f'<ellipse cx="70" cy="163" rx="42" ry="6" fill="#000" opacity="0.12"/>', f'<g transform="rotate({p["lean"]} 70 150)">']
    worn = [wear_of(None, w, fur) for w in looks]
    # tails and wings behind the body
    if kind == 'cat':
        b.append(line('M100 146 q34 -4 26 -40', fur, 12) + line('M100 146 q34 -4 26 -40', INK, 2))
    elif kind == 'raccoon':
        b.append(f'<path d="M98 148 q40 0 34 -40 q-4 -10 -12 -4 q4 30 -24 34 z" {st(fur, 3)}/>' + line('M124 112 l8 4 M126 126 l8 2', extra, 6))
    elif kind == 'dog':
        b.append(f'<path d="M102 140 q24 -8 18 -32" fill="none" stroke="{INK}" stroke-width="13" stroke-linecap="round"/><path d="M102 140 q24 -8 18 -32" fill="none" stroke="{fur}" stroke-width="8" stroke-linecap="round"/>')
    elif kind == 'otter':
        b.append(f'<path d="M98 150 q36 6 40 -12 q-14 2 -40 -4 z" {st(extra, 3)}/>')
    elif kind == 'bat':
        b.append(f'<path d="M40 112 q-40 -10 -34 30 q8 -8 14 0 q6 -10 14 0 z M100 112 q40 -10 34 30 q-8 -8 -14 0 q-6 -10 -14 0 z" {st(extra, 3)}/>')
    elif kind == 'hedgehog':
        b.append(''.join(f'<path d="M{90+i*6} {106+i*12} l24 -4 l-18 16" {st(extra, 3)}/>' for i in range(4)))
    elif kind == 'dodo':
        b.append(f'<path d="M100 128 q22 -10 24 6 q-10 -2 -8 10 q-8 -6 -14 0 z" {st("#ffffff", 3)}/>')
    elif kind == 'bear' or kind == 'giant':
        b.append(f'<circle cx="108" cy="{140+d}" r="9" {st(fur)}/>')
    elif kind == 'walrus':
        pass
    else:
        b.append(f'<circle cx="112" cy="{134+d}" r="9" {st(fur)}/>')
    if kind == 'dodo':
        b.append(f'<path d="M54 {150+d} v10 M86 {150+d} v10" stroke="#f2c27a" stroke-width="6" stroke-linecap="round"/>' +
                 f'<path d="M44 {162+d} h18 M76 {162+d} h18" stroke="#f2c27a" stroke-width="5" stroke-linecap="round"/>')
    elif kind == 'walrus':
        b.append(f'<path d="M30 {158+d} q10 -12 24 -2 z M110 {158+d} q-10 -12 -24 -2 z" {st(fur, 3)}/>')
    else:
        b.append(feet_svg(p['feet'], d).replace(FUR, fur if kind not in ('sheep',) else '#8a6a58'))
    body_rx = 40 if kind in ('bear', 'walrus', 'dodo', 'giant') else 35
    b.append(f'<ellipse cx="70" cy="{128+d}" rx="{body_rx}" ry="{33 if kind != "walrus" else 36}" {st(body_fill if kind != "sheep" else fur)}/>')
    if kind == 'sheep':
        b.append(''.join(f'<circle cx="{70+30*math.cos(a):.0f}" cy="{128+d+26*math.sin(a):.0f}" r="11" fill="{fur}" stroke="{INK}" stroke-width="3"/>' for a in [i * math.pi / 4 for i in range(8)]))
        b.append(f'<ellipse cx="70" cy="{128+d}" rx="32" ry="27" fill="{fur}"/>')
    else:
        b.append(f'<ellipse cx="70" cy="{136+d}" rx="21" ry="18" fill="{belly}"/>')
    b += [w[1] for w in worn if w[0] == 'b']
    b.append(f'<g transform="translate(0,{d - 2})">' + head_of(kind, fur, belly, extra, 'closed' if p['eyes'] == 'closed' else 'open', p['mouth']))
    b += [w[1] for w in worn if w[0] == 'h']
    b.append('</g>')
    al, ar = p['arms']
    sl, sr = (SHOULDER_L[0] - 2, SHOULDER_L[1] + d), (SHOULDER_R[0] + 2, SHOULDER_R[1] + d)
    if held:
        gx, gy = grip_point(p, sl, sr)
        b.append(g(held, gx, gy))
    arm_fill = fur if kind not in ('sheep', 'dodo') else ('#8a6a58' if kind == 'sheep' else fur)
    if kind == 'dodo':
        b.append(f'<path d="M38 {112+d} q-14 16 -4 30 q10 -6 12 -20 z M102 {112+d} q14 16 4 30 q-10 -6 -12 -20 z" {st(extra, 3)}/>'
                 if pose in ('stand', 'walk1', 'walk2', 'sit', 'sleep') else arm((36, 112 + d), al, fill=extra) + arm((104, 112 + d), ar, fill=extra))
    else:
        b.append(arm(sl, al, fill=arm_fill) + arm(sr, ar, fill=arm_fill))
    b.append('</g>')
    W, H = 140, 170
    body = '\n'.join(b)
    if scale != 1.0:
        W, H = int(140 * scale), int(170 * scale)
        body = f'<g transform="scale({scale})">{body}</g>'
    return svg(W, H, body, (0.5, 0))


def cast_svg(name, pose='stand', held=None):
    kind, fur, belly, extra = CAST[name]
    scale = {'Kuma': 1.3, 'Ed': 1.9, 'Zeppo': 1.2, 'Dodu': 1.05}.get(name, 1.0)
    return figure_svg(kind, fur, belly, extra, LOOKS.get(name, ()), pose, held, scale)


# Townsfolk: the same bodies in other colours and clothes.
FOLK = {
    'villager_rabbit': ('rabbit', '#e8d3c0', '#fff4e8', '#c9a48e', ['green_scarf']),
    'villager_cat': ('cat', '#b7b0a8', '#f2ede6', '#8e8780', ['pink_scarf']),
    'villager_dog': ('dog', '#fff4e0', '#ffffff', '#c9a48e', ['straw_hat']),
    'villager_bear': ('bear', '#d9b48a', '#f4e3c3', '#a9744f', ['apron']),
    'commuter': ('rabbit', '#c9c3d6', '#eeeaf4', '#8f889f', ['navy_coat']),
    'salaryman': ('dog', '#d7c0a0', '#f4e8d6', '#9c8466', ['navy_coat', 'bow_tie']),
    'tourist': ('cat', '#f4d9a8', '#fff4de', '#d9a85a', ['straw_hat', 'tank_top']),
    'stationmaster': ('bear', '#8f7a66', '#d9c9b4', '#6b5a4a', ['navy_coat', 'captain_hat']),
    'sensei': ('dog', '#f4f0e6', '#ffffff', '#b8ada0', ['red_check']),
    'fisher': ('otter', '#a88a6a', '#eedcc4', '#7a6048', ['straw_hat', 'overalls']),
    'skier': ('rabbit', '#f0e6dc', '#ffffff', '#c9b9a6', ['pink_scarf']),
    'snowboarder': ('cat', '#4a4a58', '#d8d8e2', '#2f2f3a', ['scooter_helmet']),
    'surfer': ('otter', '#8e6444', '#e8cfae', '#6a4a30', ['tank_top']),
    'chef': ('bear', '#e8c9a4', '#fff4e6', '#b99870', ['apron']),
    'bellhop': ('cat', '#3f3a4a', '#d8d2e0', '#26232d', ['navy_coat', 'captain_hat']),
    'rich_guest': ('dog', '#f4f0e6', '#ffffff', '#c9bfb0', ['bow_tie']),
    'busker': ('raccoon', '#b7a89a', '#efe6da', '#6a5d52', ['straw_hat']),
    'driver': ('bear', '#a9744f', '#e8c9a4', '#7d5336', ['navy_coat', 'captain_hat']),
    'gamer': ('cat', '#9db4c9', '#e4edf4', '#6f88a0', ['headphones']),
    'mushroom_folk': ('mushroom', '#e25b4e', '#fff4e6', '#fbf1dc', []),
}


def folk_svg(name, pose='stand', held=None, scale=1.0):
    kind, fur, belly, extra, looks = FOLK[name]
    if kind == 'mushroom':
        return mushroom_folk(scale)
    return figure_svg(kind, fur, belly, extra, looks, pose, held, scale)


def mushroom_folk(scale=0.6):
    b = [f'<ellipse cx="70" cy="163" rx="30" ry="5" fill="#000" opacity="0.12"/>',
         f'<path d="M46 160 q-4 -40 6 -60 h36 q10 20 6 60 z" {st("#fff4e6")}/>',
         f'<circle cx="60" cy="124" r="3.5" fill="{INK}"/><circle cx="80" cy="124" r="3.5" fill="{INK}"/>',
         f'<ellipse cx="52" cy="132" rx="5" ry="3" fill="{BLUSH}" opacity="0.7"/><ellipse cx="88" cy="132" rx="5" ry="3" fill="{BLUSH}" opacity="0.7"/>',
         line('M64 134 q6 5 12 0', INK, 2.4),
         f'<path d="M14 104 Q20 40 70 38 Q120 40 126 104 Q70 118 14 104 Z" {st("#e25b4e")}/>',
         ''.join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="7" fill="#fff4e6"/>' for x, y in [(44, 70), (72, 56), (100, 74), (70, 90)])]
    return svg(int(140 * scale), int(170 * scale), f'<g transform="scale({scale})">' + ''.join(b) + '</g>', (0.5, 0))


# ---- Animals -----------------------------------------------------------------------------------
def duck(frame=0):
    paddle = 4 if frame else -4
    return svg(120, 90, f'<path d="M4 70 q20 -8 40 0 t40 0 t36 0" fill="none" stroke="{K.WATER_LIGHT}" stroke-width="4" stroke-linecap="round"/>'
               f'<path d="M20 62 q-6 -26 30 -28 q10 -24 30 -18 q16 6 10 24 q20 2 18 22 q-40 14 -88 0 z" {st("#fff8ee")}/>'
               f'<path d="M88 38 l20 {2+paddle/4} l-18 8 z" {st("#f2a65a", 2.5)}/><circle cx="80" cy="30" r="3" fill="{INK}"/>'
               + line('M38 52 q16 8 32 0', '#e9dcc4', 4), (0.5, 0.2))


def duckling():
    return svg(70, 60, f'<path d="M10 44 q-2 -16 18 -16 q4 -16 18 -14 q12 4 6 16 q10 2 8 14 q-24 8 -50 0 z" {st("#ffe08a", 3)}/>'
               f'<path d="M52 22 l12 2 l-10 6 z" {st("#f2a65a", 2)}/><circle cx="46" cy="20" r="2.4" fill="{INK}"/>', (0.5, 0.2))


def bird(kind='pigeon', frame=0):
    col = {'pigeon': ('#b9bccf', '#8f93a8'), 'seagull': ('#ffffff', '#c9ccd3'), 'crow': ('#4a4a58', '#2f2f3a'), 'sparrow': ('#d9b48a', '#a9744f')}[kind]
    beak = {'pigeon': '#f2a65a', 'seagull': '#ffd36b', 'crow': '#6f6a73', 'sparrow': '#f2a65a'}[kind]
    if frame == 2:  # flying, wings up
        return svg(120, 80, f'<path d="M60 44 q-30 -40 -54 -20 q24 4 40 28 z M60 44 q30 -40 54 -20 q-24 4 -40 28 z" {st(col[1], 3)}/>'
                   f'<ellipse cx="60" cy="48" rx="22" ry="12" {st(col[0], 3)}/><path d="M80 44 l12 4 l-12 4 z" {st(beak, 2)}/><circle cx="74" cy="44" r="2.4" fill="{INK}"/>', (0.5, 0.5))
    if frame == 3:  # flying, wings down
        return svg(120, 80, f'<path d="M60 48 q-30 26 -52 14 q22 -4 36 -20 z M60 48 q30 26 52 14 q-22 -4 -36 -20 z" {st(col[1], 3)}/>'
                   f'<ellipse cx="60" cy="46" rx="22" ry="12" {st(col[0], 3)}/><path d="M80 42 l12 4 l-12 4 z" {st(beak, 2)}/><circle cx="74" cy="42" r="2.4" fill="{INK}"/>', (0.5, 0.5))
    head = 34 if frame == 0 else 44
    return svg(90, 80, f'<path d="M20 56 q-10 -20 10 -28 q20 -8 36 8 q8 10 0 22 z" {st(col[0], 3)}/>'
               f'<path d="M22 48 q14 -6 30 6" fill="none" stroke="{col[1]}" stroke-width="5" stroke-linecap="round"/>'
               f'<circle cx="62" cy="{head}" r="12" {st(col[0], 3)}/><path d="M72 {head-2} l10 3 l-10 4 z" {st(beak, 2)}/><circle cx="65" cy="{head-3}" r="2.2" fill="{INK}"/>'
               f'<path d="M8 44 l14 6 l-12 8 z" {st(col[1], 2.5)}/>' + line('M38 60 v12 M48 60 v12', beak, 3), (0.5, 0.05))


def deer():
    return svg(170, 190, f'<ellipse cx="86" cy="184" rx="50" ry="6" fill="#000" opacity="0.12"/>'
               + ''.join(line(f'M{x} 120 v62', '#a9744f', 9) for x in (48, 66, 104, 120)) +
               f'<ellipse cx="86" cy="112" rx="52" ry="26" {st("#c8925f")}/>' +
               ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="#fff4e0"/>' for x, y in [(64, 104), (82, 98), (100, 104), (74, 114), (92, 112)]) +
               f'<path d="M124 98 q6 -36 10 -40 l14 2 q-4 24 -12 42 z" {st("#c8925f")}/>' +
               f'<ellipse cx="146" cy="58" rx="18" ry="14" {st("#c8925f")}/><ellipse cx="160" cy="62" rx="6" ry="4" fill="{INK}"/><circle cx="146" cy="54" r="3" fill="{INK}"/>'
               f'<ellipse cx="130" cy="46" rx="10" ry="5" transform="rotate(-30 130 46)" {st("#c8925f", 3)}/>' +
               line('M140 44 q-6 -20 6 -32 M144 26 q-10 -4 -12 -14 M146 44 q8 -18 22 -22 M158 24 q6 -8 4 -16', '#8a5a3b', 4) +
               f'<circle cx="36" cy="104" r="7" {st("#fff4e0", 2.5)}/>', (0.5, 0.02))


def squirrel(frame=0, s=1.0):
    tail = 'M30 80 q-30 -10 -20 -50 q10 -20 26 -6 q-16 20 6 44 z' if frame == 0 else 'M30 80 q-36 -4 -30 -44 q8 -24 26 -10 q-12 22 10 42 z'
    return svg(int(100 * s), int(100 * s), f'<g transform="scale({s})"><path d="{tail}" {st("#d9823a", 3)}/>'
               f'<ellipse cx="52" cy="72" rx="20" ry="22" {st("#e8a35a")}/><ellipse cx="54" cy="78" rx="11" ry="12" fill="#fff1de"/>'
               f'<circle cx="62" cy="44" r="15" {st("#e8a35a")}/><path d="M54 32 l2 -12 l8 10 z" {st("#e8a35a", 2.5)}/>'
               f'<circle cx="68" cy="42" r="2.6" fill="{INK}"/><circle cx="76" cy="46" r="2" fill="{INK}"/>'
               f'<ellipse cx="48" cy="94" rx="9" ry="5" {st("#e8a35a", 2.5)}/><ellipse cx="64" cy="94" rx="9" ry="5" {st("#e8a35a", 2.5)}/>'
               f'{g(K.acorn(), 66, 66, 0.6)}</g>', (0.5, 0.02))


def bat_animal(frame=0):
    up = frame == 0
    wing = ('M40 30 q-20 -26 -38 -14 q6 10 2 20 q10 -4 16 4 q6 -8 20 -10 z M60 30 q20 -26 38 -14 q-6 10 -2 20 q-10 -4 -16 4 q-6 -8 -20 -10 z' if up else
            'M40 30 q-24 10 -36 30 q12 -4 16 2 q4 -10 20 -14 z M60 30 q24 10 36 30 q-12 -4 -16 2 q-4 -10 -20 -14 z')
    return svg(100, 70, f'<path d="{wing}" {st("#6d5a8f", 3)}/><ellipse cx="50" cy="32" rx="14" ry="12" {st("#8a78ad", 3)}/>'
               f'<path d="M40 24 l2 -12 l6 8 z M60 24 l-2 -12 l-6 8 z" {st("#8a78ad", 2)}/><circle cx="45" cy="31" r="2" fill="#fff"/><circle cx="55" cy="31" r="2" fill="#fff"/>', (0.5, 0.5))


def bat_hanging():
    return svg(40, 60, line('M20 0 V8', INK, 2) + f'<path d="M10 10 q10 -6 20 0 q4 26 -10 40 q-14 -14 -10 -40 z" {st("#6d5a8f", 2.5)}/>'
               f'<circle cx="16" cy="40" r="1.8" fill="#fff"/><circle cx="24" cy="40" r="1.8" fill="#fff"/>', (0.5, 1))


def owl(frame=0):
    eyes = (f'<circle cx="40" cy="40" r="10" {st("#fff8d8", 2.5)}/><circle cx="64" cy="40" r="10" {st("#fff8d8", 2.5)}/>'
            f'<circle cx="40" cy="40" r="5" fill="{INK}"/><circle cx="64" cy="40" r="5" fill="{INK}"/>') if frame == 0 else (
            line('M32 42 q8 -6 16 0 M56 42 q8 -6 16 0', INK, 3))
    return svg(104, 110, f'<path d="M22 28 l4 -18 l12 12 M82 28 l-4 -18 l-12 12" {st("#a9865f", 3)}/>'
               f'<ellipse cx="52" cy="58" rx="34" ry="42" {st("#a9865f")}/><ellipse cx="52" cy="70" rx="20" ry="24" fill="#e8d3b0"/>'
               + eyes + f'<path d="M48 50 l4 8 l4 -8 z" {st("#f2a65a", 2)}/>' + line('M42 74 l4 4 l4 -4 M54 82 l4 4 l4 -4', '#b5835a', 2)
               + f'<path d="M40 100 v8 M64 100 v8" stroke="#f2a65a" stroke-width="5" stroke-linecap="round"/>', (0.5, 0))


def goat():
    return svg(150, 150, f'<ellipse cx="76" cy="144" rx="44" ry="5" fill="#000" opacity="0.12"/>' + ''.join(line(f'M{x} 100 v40', '#8a7a6c', 8) for x in (44, 60, 96, 110)) +
               f'<ellipse cx="78" cy="94" rx="44" ry="22" {st("#f4f0e6")}/><path d="M112 82 q4 -24 12 -30 l12 6 q-6 16 -14 30 z" {st("#f4f0e6")}/>'
               f'<ellipse cx="128" cy="50" rx="15" ry="12" {st("#f4f0e6")}/><circle cx="130" cy="46" r="2.6" fill="{INK}"/>'
               + line('M122 40 q-10 -14 -2 -26 M132 38 q0 -14 10 -20', '#8a7a6c', 5) + line('M136 60 q2 10 -4 14', '#d8d2c8', 5), (0.5, 0.02))


def snow_monkey(frame=0):
    eyes = f'<circle cx="42" cy="44" r="2.6" fill="{INK}"/><circle cx="58" cy="44" r="2.6" fill="{INK}"/>' if frame == 0 else line('M38 44 q4 3 8 0 M54 44 q4 3 8 0', INK, 2.4)
    return svg(100, 80, f'<ellipse cx="50" cy="44" rx="34" ry="30" {st("#b7a89a")}/>'
               f'<path d="M34 40 q16 -12 32 0 q2 18 -16 20 q-18 -2 -16 -20 z" {st("#f2a7a0", 2.5)}/>' + eyes +
               line('M46 54 q4 3 8 0', INK, 2) + f'<ellipse cx="50" cy="18" rx="16" ry="6" {st("#ffffff", 2.5)}/>'
               f'<path d="M0 62 q25 -10 50 0 t50 0 V80 H0 Z" fill="{K.WATER}" opacity="0.9"/>', (0.5, 0.15))


def dolphin(frame=0):
    r = -20 if frame == 0 else 10
    return svg(170, 110, f'<g transform="rotate({r} 85 55)"><path d="M14 62 q40 -46 110 -26 q20 6 34 2 q-10 10 -28 12 q-30 26 -80 22 q-20 -2 -36 -10 z" {st("#8fb8de")}/>'
               f'<path d="M70 32 q10 -20 24 -18 q-6 10 -4 22 z" {st("#7aa6cf", 3)}/><path d="M14 62 q-10 -12 -12 -26 q10 8 20 14 z" {st("#7aa6cf", 3)}/>'
               f'<path d="M40 66 q40 14 90 -16" fill="none" stroke="#e6f6fb" stroke-width="6" stroke-linecap="round"/>'
               f'<circle cx="130" cy="42" r="3" fill="{INK}"/></g>', (0.5, 0.3))


def cat_animal(colour='#f2a65a', pose='sit', frame=0):
    stripe = '#d9823a' if colour == '#f2a65a' else '#8e8780'
    if pose == 'sleep':
        return svg(110, 60, f'<ellipse cx="56" cy="40" rx="40" ry="18" {st(colour)}/><path d="M86 30 l2 -16 l8 12 M74 26 l0 -14 l10 8" {st(colour, 3)}/>'
                   f'<circle cx="82" cy="36" r="16" {st(colour)}/>' + line('M74 36 q4 3 8 0 M86 36 q4 3 8 0', INK, 2) +
                   line('M20 46 q-14 -6 -8 -20', colour, 8) + K.zz(92, 10, 0.5) + line('M40 30 q6 -6 12 0', stripe, 3), (0.5, 0.05))
    tail = 'M74 78 q26 -2 20 -30' if frame == 0 else 'M74 78 q30 4 28 -24'
    return svg(100, 100, f'<path d="{tail}" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/><path d="{tail}" fill="none" stroke="{colour}" stroke-width="7" stroke-linecap="round"/>'
               f'<ellipse cx="50" cy="72" rx="24" ry="24" {st(colour)}/><circle cx="50" cy="40" r="20" {st(colour)}/>'
               f'<path d="M34 30 l2 -18 l12 12 z M66 30 l-2 -18 l-12 12 z" {st(colour, 3)}/>'
               f'<circle cx="43" cy="40" r="2.6" fill="{INK}"/><circle cx="57" cy="40" r="2.6" fill="{INK}"/><path d="M48 46 h4 l-2 2 z" fill="{PINK}"/>'
               + line('M40 50 h-12 M60 50 h12', INK, 1.4) + line('M42 70 q8 6 16 0', stripe, 3) +
               f'<ellipse cx="42" cy="94" rx="8" ry="5" {st(colour, 2.5)}/><ellipse cx="58" cy="94" rx="8" ry="5" {st(colour, 2.5)}/>', (0.5, 0.02))


def small_dog(frame=0):
    leg = 4 if frame else -4
    return svg(100, 80, f'<ellipse cx="50" cy="76" rx="30" ry="4" fill="#000" opacity="0.12"/>'
               + line(f'M30 56 l{leg} 18 M44 58 l{-leg} 16 M62 58 l{leg} 16 M74 56 l{-leg} 18', '#c28a4c', 7) +
               f'<ellipse cx="52" cy="50" rx="28" ry="14" {st("#e8b777")}/>' + line('M24 44 q-12 -4 -10 -18', '#e8b777', 7) +
               f'<circle cx="80" cy="34" r="14" {st("#e8b777")}/><path d="M72 24 q-8 8 -4 20 q6 -2 8 -12 z" {st("#c28a4c", 2.5)}/>'
               f'<ellipse cx="92" cy="38" rx="4" ry="3" fill="{INK}"/><circle cx="82" cy="30" r="2.2" fill="{INK}"/>' + line('M70 44 h-8', '#e25b4e', 4), (0.5, 0.02))


def starfish(colour='#f2a65a'):
    pts = ' '.join(f'{30 + (24 if i % 2 == 0 else 10) * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},{30 + (24 if i % 2 == 0 else 10) * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}' for i in range(10))
    return svg(60, 60, f'<polygon points="{pts}" {st(colour, 3)}/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#fff4e0"/>' for x, y in [(30, 22), (36, 30), (24, 31), (30, 38)]), (0.5, 0.3))


def firefly_cloud(seed=0, n=9, w=240, h=140):
    import random
    r = random.Random(seed)
    dots = ''.join(g(K.glow(9, '#fff7a0', 0.9, 'ff'), r.uniform(10, w - 10), r.uniform(10, h - 10)) + f'<circle cx="0" cy="0" r="2.6" fill="#fffbd0"/>'.replace('cx="0" cy="0"', f'cx="{0}" cy="{0}"') for _ in range(n))
    # the dots themselves
    r = random.Random(seed)
    pts = [(r.uniform(10, w - 10), r.uniform(10, h - 10)) for _ in range(n)]
    return svg(w, h, ''.join(g(K.glow(10, '#fff7a0', 0.9, 'ff') + '<circle cx="0" cy="0" r="2.8" fill="#fffbd0"/>', x, y) for x, y in pts), (0.5, 0.5))


def goldfish():
    return svg(50, 30, f'<path d="M6 16 q10 -12 26 -6 l12 -8 v24 l-12 -8 q-16 6 -26 -2 z" {st("#f59a3a", 2.5)}/><circle cx="14" cy="14" r="2" fill="{INK}"/>', (0.5, 0.5))


def butterfly(frame=0, colour='#f7a1c4'):
    w = 1 if frame == 0 else 0.45
    return svg(60, 50, f'<g transform="translate(30 25) scale({w} 1)"><path d="M0 0 q-24 -26 -26 -4 q0 14 26 4 z M0 0 q24 -26 26 -4 q0 14 -26 4 z" {st(colour, 2.5)}/>'
               f'<path d="M0 2 q-16 18 -4 20 q6 -6 4 -20 z M0 2 q16 18 4 20 q-6 -6 -4 -20 z" {st("#ffe08a", 2.5)}/></g>' + line('M30 14 v22', INK, 3), (0.5, 0.5))


def dragonfly(frame=0):
    a = 0.7 if frame else 1
    return svg(80, 50, line('M10 26 H60', '#5fa3c9', 5) + f'<circle cx="64" cy="26" r="6" {st("#5fa3c9", 2)}/>'
               f'<g opacity="0.8"><ellipse cx="40" cy="{26-12*a:.0f}" rx="8" ry="{14*a:.0f}" transform="rotate(-20 40 26)" fill="#e6f6fb" stroke="{INK}" stroke-width="1.5"/>'
               f'<ellipse cx="40" cy="{26+12*a:.0f}" rx="8" ry="{14*a:.0f}" transform="rotate(20 40 26)" fill="#e6f6fb" stroke="{INK}" stroke-width="1.5"/></g>', (0.5, 0.5))


def wisp(frame=0):
    h = 0 if frame == 0 else 4
    return svg(70, 90, g(K.glow(34, '#c8f4ff', 0.6, 'wp'), 35, 46) +
               f'<path d="M35 {22+h} q16 14 10 34 q-4 16 -10 20 q-6 -8 -10 -20 q-6 -20 10 -34 z" fill="#e6fbff" stroke="#9fd9ef" stroke-width="2.5"/>'
               f'<circle cx="31" cy="{54+h/2}" r="2.2" fill="#5b8fa8"/><circle cx="39" cy="{54+h/2}" r="2.2" fill="#5b8fa8"/>', (0.5, 0.5))


# The pictures that scenes and activities name directly; everything else of the cast is drawn
# on demand by make_living.py and make_activities.py, in the pose and with the things it needs.
ANIMALS = {
    'butterfly_1': lambda: butterfly(0), 'butterfly_2': lambda: butterfly(1), 'dragonfly_1': lambda: dragonfly(0), 'dragonfly_2': lambda: dragonfly(1),
    'dog_1': lambda: small_dog(0), 'dog_2': lambda: small_dog(1), 'cat_1': lambda: cat_animal('#f2a65a', 'sit', 0), 'cat_2': lambda: cat_animal('#f2a65a', 'sit', 1),
    'grey_cat': lambda: cat_animal('#b7b0a8', 'sit'), 'cat_asleep': lambda: cat_animal('#f2a65a', 'sleep'), 'owl_1': lambda: owl(0),
    'sparrow_3': lambda: bird('sparrow', 2), 'sparrow_4': lambda: bird('sparrow', 3), 'deer': deer, 'goat': goat, 'starfish': starfish,
    'starfish_pink': lambda: starfish('#f7a1c4'), 'fireflies': lambda: firefly_cloud(1), 'fireflies_2': lambda: firefly_cloud(2), 'goldfish': goldfish,
}


def main():
    for name, draw in ANIMALS.items():
        write(f'animals/{name}.svg', draw())
    # Ruzi as the first art drew her, for the scripts that place her by that name.
    write('characters/ruzi.svg', cast_svg('Ruzi', 'stand'))
    K.prune('art/animals', [f'art/animals/{n}.svg' for n in ANIMALS])


if __name__ == '__main__':
    main()
