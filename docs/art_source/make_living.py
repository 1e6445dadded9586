#!/usr/bin/env python3
"""Gives every object that a sleep time switches in the location scenes its picture: the
visitors, the decorations of the festivals, the things to take, the room variants, the wallpapers
and the garden party. Draws what only these objects use into content/art/living and puts the
pictures under the objects, at the place the scene gives them, with their motion (visitors walk or
bob, ducks paddle, lights twinkle). Only the pictures this script made are replaced on a re-run;
the sleep times, their rules and everything else of the scene files stay as they are.
Run from the repository root after make_art.py, make_characters.py and make_props.py."""
import json, math, os, random, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK
from make_scenes import load, save
import living_kit as K
from living_kit import g, line, glow, WOOD, WOOD_DARK, METAL, METAL_DARK, CREAM, PAPER, RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE
import make_characters as C
import make_props as P

FEET = -2.72        # where feet stand: the line Pilco stands on
BACK = -2.55        # a little further back
# Inside the house, where its furniture stands: the floor line, the top of the coffee table by
# the sofa and of the sink's counter.
HOME_FLOOR, COFFEE_TABLE_TOP, COUNTER_TOP = -2.42, -1.97, -1.37
MINE = ('Picture', 'Walker', 'Route', 'Captain Zeppo')   # children this script owns
# A visitor of the cast can be talked to: the character's template carries the tap tag and the
# conversations. The captain, who has no friendship, is remembered by his object's name.
TALKERS = {'ruzi': 'Ruzi', 'dodu': 'Dodu', 'chi': 'Chi', 'moca': 'Moca', 'pakku': 'Pakku', 'kuma': 'Kuma', 'nami': 'Nami',
           'luna': 'Luna', 'inu': 'Inu', 'ed': 'Ed', 'zeppo': 'CaptainZeppo'}
ART = {}             # pictures drawn here, written at the end


def art(path, text):
    ART[path] = text
    return 'art/' + path


def cast(name, pose='stand', held=None, tag=''):
    return art(f'living/cast/{name.lower()}_{pose}{tag}.svg', C.cast_svg(name, pose, held))


def folk(name, pose='stand', held=None, tag='', scale=1.0):
    return art(f'living/folk/{name}_{pose}{tag}.svg', C.folk_svg(name, pose, held, scale))


def thing(name, w, h, body, pivot=(0.5, 0)):
    return art(f'living/{name}.svg', svg(w, h, body, pivot))


# ---- Parts and motion ----------------------------------------------------------------------
def part(sprite, x=0.0, y=FEET, s=1.0, layer='Props', order=0, night=True, flip=False, anim=None, z=0.0):
    return dict(sprite=sprite, x=x, y=y, s=s, layer=layer, order=order, night=night, flip=flip, anim=anim, z=z)


def who(sprite, x=0.0, y=FEET, s=1.0, order=-2, flip=False, anim=None):
    """A visitor: on the characters' layer, behind Pilco (who is at order 0)."""
    return part(sprite, x, y, s, 'Characters', order, True, flip, anim, z=0.3)


def nothing(reason):
    """An object a sleep time switches that is meant to draw nothing, and why."""
    return ('invisible', reason)


def bob(amp=0.06, speed=0.8):
    return ('bob', amp, speed)


def blink(lo=0.35, hi=1.0, speed=0.6):
    return ('blink', lo, hi, speed)


def flip(frames, fps=2):
    return ('flip', frames, fps)


def walk(reach, seconds, frames=None, hops=4):
    return ('walk', reach, seconds, frames, hops)


CLIPS = {}


def clip_for(frames, fps):
    key = '_'.join(os.path.splitext(os.path.basename(f))[0] for f in frames) + f'_{fps}'
    path = f'anims/living/{key}.json'
    n = len(frames)
    CLIPS[path] = {'length': n / fps, 'loop': True,
                   'sprites': [{'path': '', 'keys': [[i / fps, f] for i, f in enumerate(frames)]}]}
    return path


def renderer(p):
    sr = {'type': 'SpriteRenderer', 'sprite': p['sprite'], 'sortingLayer': p['layer'], 'order': p['order']}
    if p['night']:
        sr['material'] = 'night'
    if p['flip']:
        sr['flipX'] = True
    return sr


def build(obj_path, parts):
    """The children that draw one switched object, with their motion."""
    kids = []
    for i, p in enumerate(parts):
        name = 'Picture' if i == 0 else f'Picture{i + 1}'
        comps = [renderer(p)]
        a = p['anim']
        o = {'name': name, 'position': [p['x'], p['y'], p['z']], 'components': comps}
        if p['s'] != 1.0:
            o['scale'] = [p['s'], p['s'], 1]
        if a and a[0] == 'bob':
            comps.append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 1, 'minValue': 0, 'maxValue': a[1], 'interval': a[2]}]})
        elif a and a[0] == 'blink':
            comps.append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 0, 'minValue': a[1], 'maxValue': a[2], 'interval': a[3]}]})
        elif a and a[0] == 'flip':
            comps.append({'type': 'Animator', 'states': [{'name': 'Loop', 'clip': clip_for(a[1], a[2])}]})
        elif a and a[0] == 'walk':
            # Back and forth between two spots: the helper turns the walker at each end, and a
            # small hop on the same timer makes the steps.
            _, reach, seconds, frames, hops = a
            wname = 'Walker' if i == 0 else f'Walker{i + 1}'
            rname = 'Route' if i == 0 else f'Route{i + 1}'
            o['name'] = wname
            o['position'] = [p['x'] - reach, p['y'], p['z']]
            comps.append({'type': 'AnimHelper', 'isActivity': True,
                          'animationOptions': [{'animOption': 3, 'doHermite': False},
                                               {'animOption': 1, 'minValue': 0, 'maxValue': 0.06, 'interval': 2 * hops}],
                          '_Waypoints': [{'wp': {'ref': f'{obj_path}/{rname}/West'}, 'timeBetween': seconds},
                                         {'wp': {'ref': f'{obj_path}/{rname}/East'}, 'timeBetween': seconds}]})
            if frames:
                comps.append({'type': 'Animator', 'states': [{'name': 'Walk', 'clip': clip_for(frames, 4)}]})
            kids.append({'name': rname, 'children': [{'name': 'West', 'position': [p['x'] - reach, p['y'], 0]},
                                                      {'name': 'East', 'position': [p['x'] + reach, p['y'], 0]}]})
        talker = TALKERS.get(p['sprite'].split('/')[-1].split('_')[0]) if p['sprite'].startswith('art/living/cast/') else None
        if talker:
            o = {'template': 'Characters/' + talker, **o}
            if talker == 'CaptainZeppo':
                o['name'] = 'Captain Zeppo'
        kids.append(o)
    return kids


# ---- What each object shows ------------------------------------------------------------------
def walker(name, kind='cast', reach=1.6, seconds=5, x=0.0, held=None):
    f = cast if kind == 'cast' else folk
    frames = [f(name, 'walk1', held, '_w' if held else ''), f(name, 'walk2', held, '_w' if held else '')]
    return who(frames[0], x, anim=walk(reach, seconds, frames))


def fire(frame, embers=False):
    flames = '' if embers else (f'<path d="M{60+frame*2} 70 q-30 -30 0 -66 q6 26 20 22 q10 24 -20 44 z" {st("#f59a3a", 3)}/>'
                                f'<path d="M{62-frame*3} 70 q-14 -16 0 -36 q4 14 10 12 q4 14 -10 24 z" fill="#ffe08a"/>')
    logs = (f'<rect x="20" y="66" width="86" height="14" rx="7" transform="rotate(-8 60 73)" {st("#a9744f", 3)}/>'
            f'<rect x="20" y="66" width="86" height="14" rx="7" transform="rotate(8 60 73)" {st("#8a5a3b", 3)}/>')
    glow_ = g(glow(60, '#ffb347', 0.45 if not embers else 0.25, 'fg' if not embers else 'fe'), 62, 60)
    embers_ = ''.join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ff7a3d"/>' for x, y in [(40, 70), (60, 66), (82, 72), (70, 74)])
    return glow_ + logs + embers_ + flames


def fireplace(frame=0, embers=False):
    return (f'<rect x="10" y="10" width="200" height="196" rx="14" {st("#d9c2a0")}/><rect x="0" y="0" width="220" height="26" rx="8" {st("#b5835a")}/>'
            f'<path d="M40 206 V90 q70 -60 140 0 V206 Z" fill="#3f3a4a" stroke="{INK}" stroke-width="4"/>' + g(fire(0 if embers else frame, embers), 50, 126)
            + ''.join(f'<rect x="{x}" y="{y}" width="34" height="18" rx="3" fill="#c9b08c"/>' for x, y in [(14, 40), (172, 60), (16, 120), (176, 150)]))


def capsule(inside='', lit=False):
    glowing = f'<rect x="20" y="30" width="260" height="100" rx="40" fill="#bfe3f2" opacity="0.5"/>' if lit else ''
    return (f'<rect x="6" y="6" width="288" height="148" rx="56" {st("#e6e2dc")}/><rect x="20" y="20" width="260" height="120" rx="46" fill="#5a5f73"/>'
            + glowing + inside + f'<rect x="20" y="104" width="260" height="36" rx="14" {st("#f4f0e6", 3)}/>' + line('M30 14 h240', '#ffffff', 3))


def sleeper_in_capsule():
    head = g(C.head_of('dog', '#d7c0a0', '#f4e8d6', '#9c8466', 'closed', 'none'), 40, 10, 0.55)
    return head + f'<path d="M100 100 q80 -30 170 -6 v24 h-170 z" {st("#86c9e3", 3)}/>' + K.zz(110, 46, 0.8)


def gamer_in_capsule():
    head = g(C.head_of('cat', '#9db4c9', '#e4edf4', '#6f88a0'), 110, 8, 0.55)
    return (g(glow(60, '#bfe3f2', 0.6, 'gm'), 200, 80) + head + f'<rect x="176" y="52" width="54" height="40" rx="6" {st("#3f3a4a", 3)}/><rect x="182" y="58" width="42" height="28" rx="3" fill="#8fe3ff"/>'
            + f'<rect x="150" y="86" width="40" height="14" rx="6" {st("#6f6a73", 2.5)}/>')


def neon_sign(on=True):
    c = '#ff6fa8' if on else '#7a5a6a'
    gl = g(glow(120, '#ff9fc6', 0.45, 'ns'), 140, 60) if on else ''
    letters = line('M40 90 V30 L70 90 V30 M96 90 V30 H120 M96 60 H116 M96 90 H120 M140 30 q-14 0 -14 14 v32 q0 14 14 14 q14 0 14 -14 v-32 q0 -14 -14 -14 M176 90 V30 L206 90 V30', c, 7)
    return gl + f'<rect x="10" y="10" width="260" height="100" rx="16" fill="#3f3a4a" stroke="{INK}" stroke-width="4"/>' + letters + g(K.carrot(0.9, 20), 240, 62)


def chalkboard(food):
    f = {'cake': g(K.plate('cake'), 60, 80, 1.2), 'soup': g(K.bowl('#f39a3d', True, False), 60, 82, 1.2), 'latte': g(K.mug('#8cc972'), 60, 84, 1.3)}[food]
    return (line('M16 170 L34 20 M104 170 L86 20', WOOD_DARK, 7) + f'<rect x="14" y="14" width="92" height="110" rx="8" fill="#3f4a46" stroke="{WOOD}" stroke-width="8"/>'
            + f + line('M30 110 h60', '#ffffff', 3) + line('M34 30 h52', '#ffe08a', 3))


def stall(awning, goods):
    stripes = ''.join(f'<path d="M{x} 20 h26 v30 q-13 12 -26 0 z" fill="{awning if i % 2 == 0 else "#fff8ee"}" stroke="{INK}" stroke-width="3"/>' for i, x in enumerate(range(10, 250, 26)))
    return (line('M24 50 V190 M236 50 V190', WOOD_DARK, 8) + f'<rect x="4" y="10" width="252" height="16" rx="6" {st(awning, 3)}/>' + stripes
            + f'<rect x="14" y="130" width="232" height="60" rx="6" {st(WOOD)}/>' + line('M14 150 h232', WOOD_DARK, 3) + goods)


def string_lights(w=700, sag=60, colours=(RED, YELLOW, BLUE, GREEN, PINK), lit=True, kind='bulb'):
    b = [line(f'M0 10 Q{w/2} {10+2*sag} {w} 10', INK, 3)]
    n = int(w / 40)
    for i in range(1, n):
        t = i / n
        x, y = w * t, 10 + 4 * sag * t * (1 - t)
        c = colours[i % len(colours)]
        if kind == 'bulb':
            b.append((g(glow(16, c, 0.7, f'sl{c[1:]}'), x, y + 10) if lit else '') + f'<ellipse cx="{x:.0f}" cy="{y+10:.0f}" rx="6" ry="9" {st(c, 2)}/>')
        elif kind == 'lantern':
            b.append(g(K.lantern(c, lit), x, y + 30, 0.8))
    return b


def tanabata_bamboo():
    b = [line('M100 330 Q96 180 110 10', '#6aa84f', 12), line('M100 330 Q96 180 110 10', '#8cc972', 6)]
    b += [line(f'M{104 - (i % 2) * 4} {300 - i * 36} q{(-1) ** i * 50} -20 {(-1) ** i * 80} -10', '#6aa84f', 5) for i in range(8)]
    r = random.Random(7)
    for i in range(16):
        x, y = 104 + r.uniform(-70, 70), r.uniform(40, 290)
        c = r.choice([PINK, YELLOW, BLUE, GREEN, PURPLE, '#ffffff'])
        b.append(line(f'M{x:.0f} {y-8:.0f} v8', INK, 1.5) + f'<rect x="{x-7:.0f}" y="{y:.0f}" width="14" height="34" rx="2" {st(c, 2)}/>')
    b.append(f'<path d="M60 330 h90 l-6 20 h-78 z" {st(WOOD, 3)}/>')
    return svg(210, 352, ''.join(b), (0.5, 0))


def koinobori(frame=0):
    wave = 6 if frame else -6
    fishes = ''
    for i, (c, y) in enumerate([(RED, 40), (BLUE, 90), (PINK, 140)]):
        w = 150 - i * 20
        fishes += (f'<path d="M20 {y} q{w/2} {-24+wave} {w} {wave} l14 -14 v44 l-14 -14 q{-w/2} {24+wave} {-w} {-wave} z" {st(c, 3)}/>'
                   f'<circle cx="38" cy="{y}" r="8" {st("#ffffff", 2)}/><circle cx="38" cy="{y}" r="3.5" fill="{INK}"/>'
                   + line(f'M60 {y-6} q8 8 0 14 M84 {y-8} q8 8 0 16 M108 {y-6} q8 8 0 14', '#ffffff', 3))
    return svg(200, 340, line('M18 340 V10', WOOD_DARK, 8) + f'<circle cx="18" cy="10" r="8" {st(YELLOW, 2.5)}/>' + fishes, (0.1, 0))


def torii_queue():
    b = [line('M30 230 V60 M190 230 V60', RED, 16), f'<path d="M6 44 q104 -20 208 0 l-6 18 q-98 -12 -196 0 z" {st(RED, 3)}/>',
         f'<rect x="20" y="76" width="180" height="14" rx="4" {st(RED, 3)}/>', f'<rect x="92" y="90" width="36" height="30" rx="4" {st("#fff4e6", 2.5)}/>']
    return svg(220, 236, ''.join(b), (0.5, 0))


def rainbow():
    cols = ['#f28b9b', '#f2a65a', '#ffe08a', '#8cc972', '#86c9e3', '#b9a3e3']
    return svg(400, 210, ''.join(f'<path d="M{20+i*12} 200 A{180-i*12} {180-i*12} 0 0 1 {380-i*12} 200" fill="none" stroke="{c}" stroke-width="12" opacity="0.75"/>' for i, c in enumerate(cols)), (0.5, 0))


def leaves(n=9, seed=3, w=260, h=60, colours=('#f2a65a', '#e25b4e', '#ffd36b')):
    r = random.Random(seed)
    return ''.join(g(f'<path d="M0 -10 q10 4 0 20 q-10 -16 0 -20 z" {st(r.choice(colours), 2)}/>', r.uniform(12, w - 12), r.uniform(12, h - 8), 1.1, r.uniform(0, 360)) for _ in range(n))


def petals(n=16, seed=5, w=500, h=260):
    r = random.Random(seed)
    return ''.join(g(f'<path d="M0 -7 q7 3 0 14 q-7 -11 0 -14 z" fill="#f9c3cf" stroke="#e58ea4" stroke-width="1.2"/>', r.uniform(10, w - 10), r.uniform(10, h - 10), 1.2, r.uniform(0, 360)) for _ in range(n))


def steam(n=3, frame=0):
    return ''.join(f'<path d="M{30+i*40} 120 q{-16 + frame*8} -30 0 -60 q{16 - frame*8} -30 0 -60" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.7"/>' for i in range(n))


def cairn():
    return ''.join(f'<ellipse cx="{60+dx}" cy="{y}" rx="{rx}" ry="{ry}" {st(c, 3)}/>' for dx, y, rx, ry, c in
                   [(0, 108, 50, 14, '#b9b3ab'), (4, 86, 40, 12, '#a8a29a'), (-4, 66, 32, 11, '#c4bfb7'), (2, 48, 24, 9, '#b1aba3'), (0, 33, 16, 7, '#c9c3bb')]) + f'<path d="M60 26 l2 -12 l10 4 z" fill="{RED}" stroke="{INK}" stroke-width="2"/>'


def ledge():
    return f'<path d="M0 60 q40 -30 120 -22 q60 -4 100 16 l-10 30 h-200 z" {st("#b9b3ab")}/>' + line('M30 64 q40 -10 80 0 M120 70 q30 -8 60 2', '#8f8a83', 3) + f'<path d="M20 36 q60 -16 120 -8 q40 0 70 16 q-60 -8 -190 -8 z" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'


def ski_row():
    out = ''
    for i, x in enumerate((40, 110, 180, 250)):
        s = 0.5 if i else 0.62
        person = C.folk_svg('skier' if i else 'sensei', 'stand')
        body = person.split('>', 1)[1].rsplit('</svg>', 1)[0]
        out += g(f'<g transform="translate(-70,-170)">{body}</g>', x, 150, s) + line(f'M{x-30} 152 h60', RED, 5)
    return out


def kicker():
    return f'<path d="M10 120 Q120 116 190 40 L200 120 Z" {st("#ffffff")}/>' + line('M30 118 Q120 110 186 50', '#cfe5f5', 5)


def ice_sheet():
    return (f'<path d="M10 40 q120 -30 300 -24 q160 6 250 26 q-120 22 -280 20 q-180 -2 -270 -22 z" fill="#e6f6fb" stroke="#b7dcec" stroke-width="4" opacity="0.92"/>'
            + line('M120 30 l30 10 l40 -6 M340 28 l20 14 l30 -4', '#b7dcec', 3) + line('M60 34 q20 -6 40 -2 M420 40 q30 -6 50 0', '#ffffff', 4))


def net_pile():
    return (f'<path d="M10 60 q40 -50 90 -40 q50 -14 90 30 q-90 26 -180 10 z" fill="#d8c3a0" stroke="{INK}" stroke-width="3"/>'
            + ''.join(line(f'M{x} 30 l20 34', '#b59a74', 2) + line(f'M{x+20} 30 l-20 34', '#b59a74', 2) for x in range(30, 170, 20))
            + ''.join(f'<circle cx="{x}" cy="58" r="6" {st(ORANGE, 2)}/>' for x in (40, 100, 160)))


def posts_gulls(frame=0):
    b = [line(f'M{x} 160 V60', WOOD_DARK, 16) + f'<ellipse cx="{x}" cy="60" rx="9" ry="4" {st(WOOD, 2.5)}/>' for x in (40, 150, 260)]
    gull = C.bird('seagull', 0 if frame == 0 else 1)
    body = gull.split('>', 1)[1].rsplit('</svg>', 1)[0]
    b += [g(f'<g transform="translate(-45,-76)">{body}</g>', x, 58, 0.8, 0, x == 150) for x in (40, 150, 260)]
    return ''.join(b)


def taiko(frame=0):
    return (line('M30 180 L60 110 M170 180 L140 110', WOOD_DARK, 8) + f'<ellipse cx="100" cy="96" rx="70" ry="54" {st("#c8925f")}/>'
            f'<ellipse cx="100" cy="96" rx="54" ry="44" {st("#f4e3c3")}/>' + ''.join(f'<circle cx="{100+62*math.cos(a):.0f}" cy="{96+48*math.sin(a):.0f}" r="3" fill="{INK}"/>' for a in [i * math.pi / 6 for i in range(12)])
            + f'<path d="M70 96 q30 -34 60 0 q-30 30 -60 0" fill="{RED}" opacity="0.7"/>')


def float_cart():
    return (f'<rect x="20" y="120" width="260" height="50" rx="10" {st(WOOD)}/>' + ''.join(f'<circle cx="{x}" cy="176" r="20" {st("#8a5a3b", 3)}/>' for x in (60, 240))
            + f'<path d="M40 120 q110 -150 220 0 z" {st("#fff4e6")}/>' + ''.join(g(K.lantern(c), x, y, 0.8) for x, y, c in [(80, 90, RED), (150, 40, YELLOW), (220, 90, RED)])
            + g(C.bird('seagull', 0).split('>', 1)[1].rsplit('</svg>', 1)[0], 120, 30, 0) + f'<path d="M150 60 q-20 20 0 50 q20 -30 0 -50 z" {st(BLUE, 3)}/>'
            + line('M20 130 h260', RED, 6) + ''.join(f'<path d="M{x} 130 l10 16 l10 -16" fill="{YELLOW}" stroke="{INK}" stroke-width="2"/>' for x in range(30, 270, 24)))


def fish_stall():
    goods = ''.join(g(K.crate('fish'), x, 136, 0.9) for x in (60, 130, 200)) + g(K.sign_board(CREAM, line('M-20 -12 h40 M-16 -2 h30', INK, 3)), 130, 110, 0.6)
    return stall(BLUE, goods)


def market_stall():
    goods = g(K.crate('apples'), 60, 138) + g(K.crate('carrots'), 130, 138) + g(K.crate('bottles'), 200, 138)
    return stall('#8cc972', goods)


def hotdog_cart():
    return (f'<rect x="20" y="70" width="200" height="80" rx="10" {st("#f4f0e6")}/>' + line('M20 96 h200', RED, 8) + ''.join(f'<circle cx="{x}" cy="160" r="16" {st("#6f6a73", 3)}/>' for x in (60, 180))
            + line('M40 70 V20 M200 70 V20', METAL_DARK, 5) + f'<path d="M20 24 q100 -30 200 0 v10 h-200 z" {st(RED, 3)}/>' + g(K.hot_dog(), 120, 60, 1.4))


def taxi():
    return (f'<path d="M10 110 q0 -30 30 -34 l30 -34 h110 l34 34 q36 4 36 34 v20 h-240 z" {st("#ffd36b")}/>' + f'<path d="M78 48 h46 v30 h-70 z M132 48 h42 l26 30 h-68 z" fill="#bfe3f2" stroke="{INK}" stroke-width="3"/>'
            + ''.join(f'<circle cx="{x}" cy="132" r="20" {st("#3f3a4a", 3)}/><circle cx="{x}" cy="132" r="8" fill="#c9ccd3"/>' for x in (60, 200))
            + f'<rect x="106" y="26" width="36" height="14" rx="4" {st("#fff8ee", 2.5)}/>' + line('M10 100 h240', '#3f3a4a', 4) + ''.join(f'<rect x="{x}" y="98" width="12" height="6" fill="#3f3a4a"/>' for x in range(20, 250, 24)))


def luggage_trolley():
    return (line('M20 160 H150 M30 160 V20 M140 160 V20 M30 20 q55 -30 110 0', '#f4c542', 6) + g(K.suitcase('#e98f7d'), 84, 140, 1.4) + g(K.suitcase('#86c9e3'), 70, 100, 1.1)
            + g(K.suitcase('#b9a3e3'), 100, 70, 0.9) + ''.join(f'<circle cx="{x}" cy="168" r="9" {st("#6f6a73", 2.5)}/>' for x in (34, 136)))


def velvet_rope():
    return (''.join(line(f'M{x} 110 V30', '#f4c542', 8) + f'<circle cx="{x}" cy="28" r="9" {st("#f4c542", 3)}/><ellipse cx="{x}" cy="112" rx="18" ry="6" {st("#f4c542", 3)}/>' for x in (30, 170))
            + f'<path d="M30 40 q70 40 140 0" fill="none" stroke="#c0394b" stroke-width="9" stroke-linecap="round"/>')


def gold_sign():
    return (g(glow(90, '#fff1a8', 0.4, 'gsg'), 100, 50) + f'<rect x="10" y="10" width="180" height="80" rx="12" {st("#f4c542")}/>' +
            f'<path d="M40 62 l12 -26 l12 18 l12 -24 l12 24 l12 -18 l12 26 z" {st("#fff8d8", 2.5)}/>' + line('M130 40 h40 M130 54 h30', '#a87d1a', 4))


def sale_banner():
    """The sale, told without words: big per-cent signs and price tags on a red banner."""
    percent = lambda x: (line(f'M{x+30} 28 L{x} 72', '#ffffff', 7) + f'<circle cx="{x+4}" cy="34" r="7" fill="none" stroke="#ffffff" stroke-width="5"/>'
                         f'<circle cx="{x+26}" cy="66" r="7" fill="none" stroke="#ffffff" stroke-width="5"/>')
    tag = lambda x: g(f'<path d="M-18 -12 h26 l12 12 l-12 12 h-26 z" {st(YELLOW, 3)}/><circle cx="-10" cy="0" r="3" fill="{INK}"/>', x, 50, 1)
    return f'<path d="M10 20 h380 l-20 30 l20 30 h-380 l20 -30 z" {st(RED)}/>' + percent(70) + tag(160) + percent(230) + tag(320)


def heart_stand(cookies=False):
    goods = ''.join(g(K.plate('cookies') if cookies else K.plate('chocolate'), x, 84, 1) for x in (50, 110, 170))
    hearts = ''.join(f'<path d="M{x} 30 q10 -16 20 0 q-10 16 -20 0 z" fill="{PINK if not cookies else "#ffffff"}" stroke="{INK}" stroke-width="2"/>' for x in (30, 80, 130, 180))
    return (f'<rect x="10" y="84" width="200" height="70" rx="8" {st("#fbd3dc" if not cookies else "#e6f6fb")}/>' + line('M20 10 V84 M200 10 V84', WOOD_DARK, 5)
            + line('M20 20 Q110 50 200 20', INK, 2.5) + hearts + goods)


def bench_snow():
    return (line('M36 110 V60 M184 110 V60', INK, 8) + f'<rect x="14" y="50" width="192" height="18" rx="8" {st(WOOD)}/>' +
            f'<rect x="20" y="10" width="180" height="16" rx="8" {st(WOOD)}/><rect x="20" y="30" width="180" height="14" rx="7" {st(WOOD)}/>'
            + f'<path d="M10 52 q20 -26 50 -14 q30 -20 60 -6 q40 -18 80 4 q10 4 6 14 z" {st("#ffffff", 3)}/><path d="M16 12 q40 -20 90 -4 q50 -14 90 2 v6 h-180 z" {st("#ffffff", 3)}/>')


def stove_cat():
    cat = C.cat_animal('#b7b0a8', 'sleep')
    body = cat.split('>', 1)[1].rsplit('</svg>', 1)[0]
    return (f'<rect x="30" y="80" width="140" height="110" rx="16" {st("#6f6a73")}/><rect x="60" y="120" width="80" height="50" rx="10" fill="#3f3a4a"/>'
            + g(glow(40, '#ffb347', 0.5, 'sc'), 100, 150) + f'<rect x="70" y="132" width="60" height="30" rx="6" fill="#f59a3a"/>' + line('M150 80 V10', '#6f6a73', 14)
            + g(f'<g transform="translate(-55,-48)">{body}</g>', 100, 78, 1.1))


def gloves_line():
    return (line('M10 20 Q150 50 290 20', INK, 3) + ''.join(g(f'<path d="M-14 0 v26 q0 12 14 12 q14 0 14 -12 v-26 z" {st(c, 3)}/><path d="M-14 14 q-10 -4 -8 -14 q6 0 8 6" {st(c, 2.5)}/>', x, 34 + 4 * math.sin(x), 1)
                                                 for x, c in [(60, RED), (110, BLUE), (180, YELLOW), (230, GREEN)]) + line('M50 30 V24 M100 36 V30 M170 38 V32 M220 34 V28', INK, 2))


def fog_panel():
    return (f'<rect x="6" y="6" width="388" height="188" rx="30" fill="#eef5f8" opacity="0.75"/>' + line('M80 90 q20 -40 40 0 q20 40 40 0 M220 80 q0 -30 30 -30 q30 0 30 30 q0 30 -30 30', '#ffffff', 8)
            + line('M300 140 l20 -40 l20 40', '#ffffff', 7))


def furin(frame=0):
    a = -10 if frame == 0 else 10
    bells = ''
    for x, c in [(40, BLUE), (100, PINK), (160, GREEN)]:
        bells += (line(f'M{x} 0 V20', INK, 2) + f'<g transform="rotate({a} {x} 20)"><path d="M{x-16} 54 q0 -34 16 -34 q16 0 16 34 z" {st("#e6f6fb", 2.5)}/>'
                  f'<path d="M{x-10} 40 q10 -8 20 0" stroke="{c}" stroke-width="4" fill="none"/>' + line(f'M{x} 54 V78', INK, 1.5) + f'<rect x="{x-7}" y="78" width="14" height="22" rx="2" {st(c, 2)}/></g>')
    return line('M0 2 H200', WOOD_DARK, 5) + bells


def drum_row():
    return ''


def glowcap_cluster(frame=0):
    return ''.join(g(K.glowcap(True, s), x, y) for x, y, s in [(40, 90, 1.4), (80, 100, 1.0), (110, 88, 1.6), (150, 100, 1.1)]) + f'<path d="M4 110 q90 -26 180 0 z" fill="#6f9a5c" stroke="{INK}" stroke-width="3"/>'


def moss_patch(item):
    return f'<path d="M6 50 q20 -30 60 -26 q50 -14 80 22 z" fill="#7fb865" stroke="{INK}" stroke-width="3"/>' + item


def nest_owl(frame):
    o = C.owl(frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    return (line('M0 110 H200', WOOD_DARK, 12) + g(f'<g transform="translate(-52,-110)">{o}</g>', 100, 96, 0.9)
            + f'<path d="M50 96 q50 30 100 0 q-4 20 -50 22 q-46 -2 -50 -22 z" {st("#c8925f", 3)}/>' + line('M56 102 l20 10 M90 108 l24 -6 M120 106 l24 -4', '#a9744f', 3))


def elder_acorn():
    return (f'<path d="M0 150 q40 -30 60 -90 q10 60 40 60 q10 -50 40 -80 q-10 80 60 110 z" {st("#8a5a3b")}/>' + g(K.acorn(), 104, 110, 3.2)
            + g(glow(60, '#ffe9a8', 0.4, 'ea'), 104, 110))


def grave_flowers():
    return (f'<path d="M30 150 V40 q50 -40 100 0 V150 z" {st("#c9c3bb")}/>' + line('M56 60 h48 M56 76 h40', '#a8a29a', 4) + f'<rect x="10" y="146" width="140" height="16" rx="4" {st("#b1aba3", 3)}/>'
            + g(f'<path d="M-12 0 h24 l-4 24 h-16 z" {st("#86c9e3", 2.5)}/>' + K.flowers((PINK, YELLOW, '#ffffff')), 40, 140, 1.2) + g(f'<path d="M-12 0 h24 l-4 24 h-16 z" {st("#86c9e3", 2.5)}/>' + K.flowers((PURPLE, '#ffffff', PINK)), 120, 140, 1.2))


def candles_pumpkin():
    return ''.join(g(K.candle(True), x, 76, s) for x, s in [(20, 1.0), (44, 1.3), (140, 1.1), (164, 0.9)]) + g(K.pumpkin(True, True, 1.6), 92, 54)


def jerrycan_full():
    return g(K.jerrycan(), 40, 60, 1.4) + g(glow(30, '#fff1a8', 0.4, 'jc'), 50, 30) + f'<path d="M64 14 l3 6 l6 1 l-5 4 l2 6 l-6 -3 l-6 3 l2 -6 l-5 -4 l6 -1 z" fill="#fff8b0" stroke="#f4c542" stroke-width="1.5"/>'


def police_tape():
    return (''.join(line(f'M{x} 110 V20', '#6f6a73', 6) + f'<ellipse cx="{x}" cy="112" rx="12" ry="4" fill="#6f6a73"/>' for x in (20, 200, 380))
            + f'<path d="M20 34 Q110 50 200 34 Q290 50 380 34 l0 14 Q290 64 200 48 Q110 64 20 48 z" fill="#ffd36b" stroke="{INK}" stroke-width="3"/>'
            + ''.join(line(f'M{x} 40 l14 12', INK, 4) for x in range(34, 370, 26)))


def target(arrow=False):
    b = ''.join(f'<circle cx="70" cy="70" r="{r}" fill="{c}" stroke="{INK}" stroke-width="3"/>' for r, c in [(62, '#ffffff'), (48, INK), (36, '#ffffff'), (22, RED), (10, '#ffffff')])
    if arrow:
        b += line('M108 40 L150 10', WOOD_DARK, 5) + f'<path d="M150 10 l10 -2 l-4 10 z M146 12 l10 -4" fill="#ffffff" stroke="{INK}" stroke-width="2"/>' + f'<circle cx="108" cy="40" r="3" fill="{INK}"/>'
    return line('M70 130 V190 M40 190 L70 130 L100 190', WOOD_DARK, 6) + b


def bow_rack():
    return (f'<rect x="10" y="10" width="20" height="220" rx="6" {st(WOOD)}/><rect x="150" y="10" width="20" height="220" rx="6" {st(WOOD)}/>' + line('M20 60 H160 M20 180 H160', WOOD_DARK, 8)
            + ''.join(f'<path d="M{x} 20 q-22 100 0 200" fill="none" stroke="{WOOD_DARK}" stroke-width="5"/>' + line(f'M{x} 20 V220', '#efe4d6', 1.5) for x in (60, 100, 140)))


def driftwood():
    return f'<path d="M10 40 q40 -24 100 -14 q40 -10 80 6 l-6 18 q-50 -8 -80 4 q-50 8 -90 0 z" {st("#d9c2a0")}/>' + line('M40 30 q20 -4 40 4 M120 26 q20 -2 40 6', '#b59a74', 3) + line('M70 22 l10 -18', '#b59a74', 5)


def umbrella_closed():
    return line('M30 150 L110 20', '#6f6a73', 5) + f'<path d="M40 134 L96 40 L112 46 Z" {st(BLUE, 3)}/>' + line('M30 150 q-10 10 -18 2', INK, 5) + f'<ellipse cx="80" cy="152" rx="50" ry="5" fill="#000" opacity="0.1"/>'


def paint_set():
    return (f'<rect x="10" y="30" width="130" height="40" rx="6" {st("#fff8ee")}/><path d="M10 30 l10 -26 h110 l10 26" {st("#e8d6bd", 3)}/>'
            + ''.join(f'<rect x="{x}" y="40" width="18" height="18" rx="3" fill="{c}" stroke="{INK}" stroke-width="1.5"/>' for x, c in zip(range(20, 130, 22), [RED, ORANGE, YELLOW, GREEN, BLUE]))
            + g(K.paintbrush(BLUE), 150, 50, 1, 60) + f'<path d="M60 4 q10 -10 20 0 q-10 10 -20 0 z" fill="#f28b9b"/>')


def mitten():
    return f'<path d="M20 40 v-22 q0 -14 16 -14 q16 0 16 14 v22 z" {st("#e25b4e", 3)}/><path d="M20 24 q-12 0 -10 -12 q8 -2 10 6" {st("#e25b4e", 2.5)}/>' + line('M20 36 h32', '#ffffff', 4)


def easel(painting=True):
    canvas = (f'<rect x="30" y="20" width="100" height="80" rx="4" {st("#ffffff", 3)}/>' + f'<path d="M34 96 q30 -40 60 -10 q20 -20 32 0 v10 h-92 z" fill="#8cc972"/>'
              + f'<circle cx="104" cy="42" r="10" fill="{YELLOW}"/>' + f'<path d="M34 60 q40 -10 92 4" fill="none" stroke="{BLUE}" stroke-width="5"/>') if painting else f'<rect x="30" y="20" width="100" height="80" rx="4" {st("#ffffff", 3)}/>'
    return line('M40 200 L80 10 L120 200 M80 10 V200', WOOD_DARK, 6) + f'<rect x="24" y="98" width="112" height="10" rx="4" {st(WOOD, 2.5)}/>' + canvas


def herb_pots():
    return ''.join(f'<path d="M{x-18} 40 h36 l-6 30 h-24 z" {st("#c98f66", 3)}/>' + ''.join(line(f'M{x} 40 q{d} -20 {d*1.6} -30', '#6aa84f', 4) for d in (-8, 0, 8))
                   + f'<circle cx="{x}" cy="8" r="5" fill="{c}"/>' for x, c in [(30, PURPLE), (90, '#ffffff'), (150, PINK)])


def postcard():
    return (f'<g transform="rotate(4 60 40)"><rect x="10" y="10" width="100" height="64" rx="4" {st(PAPER, 3)}/><rect x="18" y="18" width="46" height="46" rx="3" fill="#86c9e3"/>'
            f'<path d="M18 64 q14 -24 46 -18 v18 z" fill="#f2dca6"/><circle cx="52" cy="30" r="6" fill="{YELLOW}"/>' + line('M72 30 h28 M72 40 h28 M72 50 h20', '#c8b89f', 2.5)
            + f'<rect x="88" y="14" width="16" height="12" fill="{RED}"/><circle cx="60" cy="12" r="5" fill="{RED}" stroke="{INK}" stroke-width="1.5"/></g>')


def knitting_basket():
    return (f'<path d="M14 40 h112 l-10 40 h-92 z" {st("#d9a441")}/>' + line('M20 56 h100 M24 70 h92', '#b9862a', 3) + f'<circle cx="50" cy="36" r="18" {st(PINK, 3)}/><circle cx="88" cy="34" r="16" {st(BLUE, 3)}/>'
            + line('M60 6 L94 48 M80 4 L60 50', '#c9ccd3', 3))


def tea_for_two():
    t = P.table('cloth', 160)
    return ''.join(t) + g(P.tea_set(), -20, 4, 1)


def suitcase_open():
    return (f'<rect x="10" y="50" width="160" height="50" rx="6" {st("#e98f7d")}/><path d="M10 50 l12 -44 h136 l12 44" {st("#d87a68", 3)}/>'
            + g(K.towel(YELLOW), 60, 56, 1) + g(K.book('#8fb8de'), 120, 52, 0.8, 10) + f'<path d="M20 50 q30 -20 60 -6" fill="none" stroke="{PINK}" stroke-width="6"/>')


def sandy_towels():
    return line('M10 20 H210', WOOD_DARK, 4) + ''.join(f'<path d="M{x} 20 h50 v70 h-50 z" {st(c, 3)}/>' + line(f'M{x} 70 h50', '#ffffff', 4) + f'<circle cx="{x+20}" cy="84" r="3" fill="#e8c99a"/><circle cx="{x+34}" cy="60" r="2" fill="#e8c99a"/>'
                                                       for x, c in [(30, BLUE), (90, PINK), (150, YELLOW)])


def shells_sill():
    return (f'<rect x="6" y="50" width="220" height="16" rx="5" {st(WOOD)}/>' + ''.join(g(f'<path d="M-14 0 q14 -28 28 0 z" {st(c, 2.5)}/>' + line('M-6 0 l4 -16 M6 0 l-4 -16 M0 0 v-18', INK, 1.5), x, 50, 1)
                                                                            for x, c in [(40, '#fbd3dc'), (90, '#fff4e0'), (140, '#ffe08a')])
            + g(C.starfish('#f2a65a').split('>', 1)[1].rsplit('</svg>', 1)[0], 170, 20, 0.7))


def welcome_card():
    return (f'<g transform="rotate(-6 50 40)"><rect x="10" y="10" width="80" height="56" rx="4" {st("#fff4e6", 3)}/><circle cx="50" cy="30" r="10" {st("#f7a1c4", 2)}/><circle cx="50" cy="30" r="4" fill="{YELLOW}"/>'
            + line('M26 52 h48', '#c8b89f', 2.5) + '</g>')


def mint_pillow():
    return f'<ellipse cx="70" cy="40" rx="62" ry="24" {st("#ffffff")}/>' + line('M30 34 q40 -10 80 0', '#eeeeee', 3) + f'<rect x="56" y="22" width="28" height="14" rx="3" {st("#9fe3c8", 2)}/><path d="M56 29 l-8 -5 v10 z M84 29 l8 -5 v10 z" fill="#9fe3c8" stroke="{INK}" stroke-width="1.5"/>'


def coins_glint():
    return ''.join(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="5" {st("#f4c542", 2)}/>' for x, y in [(20, 30), (44, 36), (70, 28)]) + g(glow(16, '#fff8b0', 0.9, 'cg'), 44, 24)


def peanuts():
    return (f'<path d="M20 60 h80 l-6 14 h-68 z" {st("#ffffff", 3)}/><path d="M24 60 q36 -30 72 0 z" fill="#e8c99a" stroke="{INK}" stroke-width="2.5"/>'
            + ''.join(f'<ellipse cx="{x}" cy="{y}" rx="8" ry="5" transform="rotate({a} {x} {y})" {st("#e8c99a", 2)}/>' for x, y, a in [(44, 50, 20), (62, 44, -10), (80, 52, 30)]))


def ship_wheel():
    spokes = ''.join(line(f'M{80+70*math.cos(a):.0f} {80+70*math.sin(a):.0f} L{80+90*math.cos(a):.0f} {80+90*math.sin(a):.0f}', WOOD_DARK, 9) for a in [i * math.pi / 4 for i in range(8)])
    return spokes + f'<circle cx="80" cy="80" r="62" fill="none" stroke="{WOOD}" stroke-width="14"/><circle cx="80" cy="80" r="62" fill="none" stroke="{INK}" stroke-width="2"/>' + line('M80 20 V140 M20 80 H140', WOOD, 8) + f'<circle cx="80" cy="80" r="14" {st(WOOD_DARK, 3)}/>' + line('M80 170 V230', '#8f949e', 12)


def dj_deck():
    return (f'<rect x="10" y="40" width="220" height="70" rx="10" {st("#3f3a4a")}/>' + ''.join(f'<ellipse cx="{x}" cy="44" rx="40" ry="12" {st("#2a2733", 3)}/><ellipse cx="{x}" cy="44" rx="10" ry="4" fill="#e25b4e"/>' for x in (60, 180))
            + ''.join(f'<circle cx="{x}" cy="80" r="5" fill="{c}"/>' for x, c in [(110, RED), (124, YELLOW), (138, GREEN)]) + line('M10 70 h220', '#6d5a9f', 4))


def mirror_ball(frame=0):
    tiles = ''.join(f'<rect x="{x}" y="{y}" width="12" height="12" fill="{"#ffffff" if (x + y + frame * 12) % 24 else "#bfe3f2"}" stroke="#8f949e" stroke-width="1"/>' for x in range(52, 108, 12) for y in range(62, 118, 12) if (x - 74) ** 2 + (y - 84) ** 2 < 900)
    rays = ''.join(line(f'M80 90 L{80+150*math.cos(a):.0f} {90+150*math.sin(a):.0f}', c, 4) for a, c in [(0.6 + frame * 0.3, PINK), (1.6 + frame * 0.3, BLUE), (2.5 + frame * 0.3, YELLOW)])
    return line('M80 0 V58', INK, 3) + f'<g opacity="0.6">{rays}</g>' + f'<circle cx="80" cy="90" r="32" fill="#dde3ec" stroke="{INK}" stroke-width="3"/>' + tiles


def laser_fans(frame=0):
    cols = [PINK, '#8ff0a0', BLUE]
    out = ''
    for i, x in enumerate((60, 200, 340)):
        for k in range(5):
            a = math.radians(-140 + k * 25 + (frame * 10 if i % 2 == 0 else -frame * 10))
            out += line(f'M{x} 200 L{x+240*math.cos(a):.0f} {200+240*math.sin(a):.0f}', cols[(i + k) % 3], 4)
    return f'<g opacity="0.7">{out}</g>' + ''.join(f'<rect x="{x-14}" y="196" width="28" height="14" rx="3" {st("#3f3a4a", 2.5)}/>' for x in (60, 200, 340))


def countdown_balloons():
    return (''.join(g(K.balloon(c, 60 + (i % 3) * 12), 40 + i * 22, 200, 1.2) for i, c in enumerate(['#f4c542', '#dde3ec', '#f4c542', PURPLE, '#dde3ec', '#f4c542', '#dde3ec']))
            + f'<circle cx="110" cy="220" r="30" {st("#fff8ee", 3)}/>' + line('M110 220 V198 M110 220 L124 226', INK, 4) + f'<circle cx="110" cy="220" r="3" fill="{INK}"/>')


def bar_stool():
    return line('M40 60 V150 M20 150 h40 M30 110 h20', METAL_DARK, 6) + f'<ellipse cx="40" cy="58" rx="28" ry="9" {st(RED, 3)}/>'


def camp_stove():
    return (f'<rect x="20" y="50" width="80" height="34" rx="6" {st("#6fa37c")}/>' + line('M30 84 l-8 18 M90 84 l8 18', METAL_DARK, 4) + line('M30 50 h60', METAL_DARK, 5)
            + g(glow(20, '#8fd3ff', 0.6, 'cs'), 60, 46) + f'<path d="M46 32 q0 -14 14 -14 q14 0 14 14 v16 h-28 z" {st("#c9ccd3", 3)}/>' + line('M74 30 q14 -4 12 -16', INK, 3)
            + line('M52 12 q-4 -6 0 -12 M66 12 q-4 -6 0 -12', '#ffffff', 3))


def marshmallow_in_ground():
    return g(K.marshmallow_stick(), 30, 70, 1.3, 20) + f'<path d="M6 110 q20 -12 44 0 z" fill="#8a5a3b"/>'


def acorn_pile():
    return ''.join(g(K.acorn(), x, y, 1.2) for x, y in [(24, 40), (48, 44), (72, 40), (36, 26), (60, 28), (48, 14)])


def shovel_snow():
    return f'<path d="M0 80 q40 -70 90 -60 q50 -8 80 60 z" {st("#ffffff")}/>' + line('M30 70 q30 -20 60 -14', '#cfe5f5', 4)


def icicle_board():
    nb = P.DRAWN.get('__nb__')
    icicles = ''.join(f'<path d="M{x} 40 l6 {20 + (x % 3) * 12} l6 -{20 + (x % 3) * 12} z" fill="#e6f6fb" stroke="#9fd0e6" stroke-width="2"/>' for x in range(20, 210, 16))
    return (line('M40 260 V150 M200 260 V150', WOOD_DARK, 14) + f'<rect x="14" y="30" width="212" height="160" rx="14" {st(WOOD)}/>'
            f'<rect x="28" y="44" width="184" height="132" rx="8" fill="#e8c79b" stroke="{INK}" stroke-width="3"/>' + f'<path d="M6 36 Q120 -10 234 36 q-110 -20 -228 0 z" {st("#ffffff", 3)}/>'
            + icicles + ''.join(f'<rect x="{x}" y="{y}" width="50" height="44" rx="3" {st(c, 2.5)}/>' for x, y, c in [(44, 70, '#fff4b8'), (110, 60, '#fbd3dc'), (150, 110, '#d5ecf7')]))


def snow_lanterns():
    out = ''
    for x in (40, 120, 200, 280):
        out += (g(glow(34, '#ffd9a0', 0.55, 'snl'), x, 60) + f'<path d="M{x-26} 100 q0 -40 26 -44 q26 4 26 44 z" {st("#ffffff", 3)}/>'
                f'<rect x="{x-10}" y="66" width="20" height="20" rx="4" fill="#ffd08a" stroke="{INK}" stroke-width="2"/>' + f'<path d="M{x-20} 58 q20 -24 40 0 z" {st("#ffffff", 3)}/>')
    return out


def sunrise_sun():
    return g(glow(110, '#ffcf8a', 0.55, 'sr'), 110, 110) + f'<circle cx="110" cy="110" r="52" fill="#ffb36b" stroke="#f08a3d" stroke-width="4"/>'


def sunset_big():
    return g(glow(150, '#ff9a6b', 0.6, 'ss'), 160, 140) + f'<circle cx="160" cy="140" r="70" fill="#ff8a5b" stroke="#e8704a" stroke-width="4"/>' + line('M40 150 h240 M70 170 h180', '#ffcfb0', 6)


def vending_machine():
    return ''


def milk_crate():
    return f'<rect x="10" y="40" width="90" height="50" rx="6" {st("#86c9e3")}/>' + line('M10 58 h90', '#6fb3d1', 3) + ''.join(g(K.milk_bottle(), x, 40, 0.9) for x in (32, 56, 80)) + g(glow(40, '#e6f6fb', 0.5, 'mk'), 56, 30)


def surfboard_upright():
    return f'<path d="M40 200 q-30 -90 0 -190 q30 100 0 190 z" {st("#ffe08a")}/>' + line('M40 20 V190', '#f2a65a', 4) + f'<path d="M0 200 q40 -18 80 0 z" fill="#f2dca6" stroke="{INK}" stroke-width="3"/>'


def surfers_waiting(frame=0):
    out = ''
    for i, x in enumerate((60, 220)):
        d = (frame * 4) * (-1) ** i
        person = C.folk_svg('surfer', 'sit').split('>', 1)[1].rsplit('</svg>', 1)[0]
        out += (f'<path d="M{x-70} {112+d} q70 -12 140 0 q-70 12 -140 0 z" {st("#ffe08a" if i else PINK, 3)}/>'
                + g(f'<g transform="translate(-70,-170)">{person}</g>', x, 108 + d, 0.75))
    return out + f'<path d="M0 120 q40 -10 80 0 t80 0 t80 0 t80 0 V150 H0 Z" fill="{K.WATER}" opacity="0.92"/>' + line('M20 124 q20 -6 40 0 M180 124 q20 -6 40 0', '#ffffff', 3)


def monkeys_in_water(frame=0):
    m1 = C.snow_monkey(frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    m2 = C.snow_monkey(1 - frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    return (g(m1, 10, 20, 1) + g(m2, 120, 30, 0.9) + f'<path d="M0 86 q55 -12 110 0 t110 0 V110 H0 Z" fill="{K.WATER}" opacity="0.95"/>'
            + g(steam(3, frame), 20, -40, 0.8))


def dolphins(frame=0):
    d = C.dolphin(frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    d2 = C.dolphin(1 - frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    return g(d, 0, 10) + g(d2, 170, 30, 0.8) + line('M10 100 q30 -10 60 0 M200 110 q30 -10 60 0', '#ffffff', 4)


def flying_gulls(frame=0):
    return ''.join(g(C.bird('seagull', 2 + (frame + i) % 2).split('>', 1)[1].rsplit('</svg>', 1)[0], x, y, s) for i, (x, y, s) in enumerate([(0, 40, 1), (130, 0, 0.8), (220, 60, 0.7)]))


def pigeons_roof(frame=0):
    return ''.join(g(C.bird('pigeon', (frame + i) % 2).split('>', 1)[1].rsplit('</svg>', 1)[0], x, 0, 0.9, 0, i % 2 == 1) for i, x in enumerate((0, 90, 170))) + line('M0 70 H260', '#8f7a66', 6)


def wisps_trio(frame=0):
    return ''.join(g(C.wisp((frame + i) % 2).split('>', 1)[1].rsplit('</svg>', 1)[0], x, y, s) for i, (x, y, s) in enumerate([(0, 30, 1.4), (110, 0, 1.1), (200, 40, 1.3)]))


def squirrels(frame=0):
    out = ''
    for i, (x, s) in enumerate([(0, 1.0), (90, 0.7), (150, 0.6)]):
        sq = C.squirrel((frame + i) % 2).split('>', 1)[1].rsplit('</svg>', 1)[0]
        out += g(sq, x + (100 * s if i == 0 else 0), 100 - 100 * s, s, 0, i == 0)
    return out


def bats_mouth(frame=0):
    hang = C.bat_hanging().split('>', 1)[1].rsplit('</svg>', 1)[0]
    fly = C.bat_animal(frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    return ''.join(g(hang, x, 0) for x in (20, 60, 110)) + g(fly, 150, 70 + frame * 8, 0.9) + g(fly, 20, 110 - frame * 8, 0.6) + line('M0 2 H240', '#6f6779', 6)


def ducks_row(frame=0):
    d = C.duck(frame).split('>', 1)[1].rsplit('</svg>', 1)[0]
    k = C.duckling().split('>', 1)[1].rsplit('</svg>', 1)[0]
    return g(d, 90, 0) + g(k, 40, 26 + frame * 2) + g(k, 0, 30 - frame * 2)


def wire_scene():
    """What each switched object shows. Keys are paths from the scene root."""
    W = {}
    # ---- Home, inside
    W['MushroomVillage_Home'] = {
        'LivingParts/BedroomLook/FreshlyMadeBed': [part('art/living/home/bed_made.svg', 0, HOME_FLOOR, order=1)],
        'LivingParts/BedroomLook/RumpledDuvet': [part('art/living/home/bed_rumpled.svg', 0, HOME_FLOOR, order=1)],
        'LivingParts/BedroomLook/BooksEverywhere': [part('art/living/home/bed_books.svg', 0, HOME_FLOOR, order=1)],
        'LivingParts/ChiDropsByForTea': [who(cast('Chi', 'sit_hold', K.teacup(), '_tea'), 0, FEET + 0.1, flip=False, anim=bob(0.03, 0.5))],
        'LivingParts/TeaSetOnTheTable': [part('art/living/home/kitchen_table_tea.svg', 0, HOME_FLOOR, order=2)],
        'LivingParts/BareKitchenTable': [part('art/living/home/kitchen_table.svg', 0, HOME_FLOOR, order=2)],
        'LivingParts/RuziAtTheWindow': [part('art/living/home/window_ruzi.svg', 0.1, -0.62, layer='Background', order=10)],
        'LivingParts/UkuleleOnTheWall': [part('art/living/home/ukulele_on_hook.svg', 0, 0.4, layer='Background', order=8)],
        'LivingParts/EmptyHookByTheDoor': [part('art/living/home/empty_hook.svg', 0, 0.4, layer='Background', order=8)],
        'LivingParts/CarrotPileOnTheTable': [part('art/living/home/carrot_pile.svg', 0, COFFEE_TABLE_TOP - 0.1, order=2, s=0.8)],
        'LivingParts/FriendshipPhotosOnTheShelf': [part('art/living/home/friendship_photos.svg', 0.15, 0.84, layer='Background', order=9)],
        'LivingParts/WelcomeNoteFromRuzi': [part('art/living/home/welcome_note.svg', 0, -0.4, layer='Background', order=9)],
        'LivingParts/BirthdayBunting': [part('art/living/home/birthday_bunting.svg', -2.4, 2.6, layer='Background', order=9)],
        'LivingParts/ChristmasTreeInTheCorner': [part('art/living/home/christmas_tree.svg', 0, HOME_FLOOR, order=1, night=False)],
        'LivingParts/KadomatsuByTheDoor': [part('art/living/home/kadomatsu.svg', 0, HOME_FLOOR, order=2)],
        'LivingParts/ThankYouLetterFromMoca': [part('art/living/home/thank_you_letter.svg', 0, COUNTER_TOP, order=3, s=0.8)],
        'LivingParts/WarmCarrotMuffins': [part('art/living/home/muffins.svg', 0, COFFEE_TABLE_TOP - 0.05, order=3, s=0.75)],
        # the garden
        'LivingParts/RuziWateringHerFlowers': [part('art/living/garden/flower_bed.svg', 0.9, BACK, order=1),
                                               who(cast('Ruzi', 'hold_side', K.watering_can(), '_can'), 0, anim=bob(0.04, 0.6))],
        'LivingParts/CrowsOnTheScarecrow': [part('art/living/garden/scarecrow_crows.svg', 0, BACK, order=1,
                                                 anim=flip(['art/living/garden/scarecrow_crows.svg', 'art/living/garden/scarecrow_crows_2.svg'], 1))],
        'LivingParts/FallenChestnuts': [part('art/living/garden/chestnuts.svg', 0, FEET, order=2)],
        'LivingParts/PumpkinsByTheShed': [part('art/living/garden/pumpkins.svg', 0, BACK, order=2)],
        'LivingParts/SnowRabbitInTheGarden': [part('art/living/garden/snow_rabbit.svg', 0, FEET, order=2)],
        'LivingParts/GoldenHoeOnTheShedWall': [part('art/living/garden/golden_hoe.svg', 0, -1.6, layer='Background', order=8, anim=blink(0.75, 1.0, 0.5))],
    }
    # ---- The garden party (its own subscene)
    W['MushroomVillage_GardenParty'] = {
        'GardenPartyGuests/PartyTableWithCarrotCake': [part('art/living/garden/party_table.svg', 0, BACK, order=2)],
        'GardenPartyGuests/RuziPouringLemonade': [who(cast('Ruzi', 'hold', jug(), '_jug'), 0, anim=bob(0.04, 0.7))],
        'GardenPartyGuests/ChiBringsHerHerbTea': [who(cast('Chi', 'hold', teapot(), '_teapot'), 0, flip=True, anim=bob(0.03, 0.6))],
        'GardenPartyGuests/MocaSketchingTheParty': [who(cast('Moca', 'sit_hold', K.sketchbook(), '_sketch'), 0, anim=bob(0.02, 0.4))],
        'GardenPartyGuests/DoduWithAParcelOfSweets': [who(cast('Dodu', 'lift', K.parcel('#f7a1c4'), '_parcel'), 0, flip=True, anim=bob(0.04, 0.8))],
        'PartyBunting': [part('art/living/garden/party_bunting.svg', 4.5, 0.4, layer='Props', order=6)],
    }
    # ---- The lake
    W['MushroomVillage_Lake'] = {
        'LivingParts/KumaFishingAtDawn': [who(cast('Kuma', 'hold_side', K.fishing_rod_short(), '_rod'), 0, anim=bob(0.02, 0.3))],
        'LivingParts/WeekendAnglers': [who(folk('fisher', 'hold_side', K.fishing_rod_short(), '_rod'), -0.6), who(folk('villager_bear', 'hold_side', K.fishing_rod_short(), '_rod'), 0.8, flip=True)],
        'LivingParts/DriftwoodOnTheShore': [part(thing('lake/driftwood', 200, 60, driftwood()), 0, FEET + 0.05, order=2)],
        'LivingParts/KiteOverTheWater': [part(thing('lake/kite', 80, 120, g(K.kite(), 40, 36)), 0, 2.2, order=3, anim=bob(0.3, 0.35))],
        'LivingParts/FirefliesOverTheReeds': [part('art/animals/fireflies.svg', 0, -1.2, layer='Effects', night=False, anim=blink(0.2, 1.0, 0.9)),
                                              part('art/animals/fireflies_2.svg', 1.4, -0.6, layer='Effects', night=False, anim=blink(0.3, 1.0, 0.7))],
        'LivingParts/IceOnTheLake': [part(thing('lake/ice', 560, 70, ice_sheet(), (0.5, 0.5)), 0, -1.6, layer='Background', order=3)],
        'LivingParts/DucksPaddlingBy': [part(thing('lake/ducks_1', 210, 90, ducks_row(0), (0.5, 0.2)), 0, -1.55, layer='Background', order=4,
                                             anim=walk(2.4, 9, [thing('lake/ducks_1', 210, 90, ducks_row(0), (0.5, 0.2)), thing('lake/ducks_2', 210, 90, ducks_row(1), (0.5, 0.2))], 3))],
    }
    # ---- The town
    W['MushroomVillage_TownHub'] = {
        'LivingParts/ChiStrollingPastTheShops': [walker('Chi', reach=1.8, seconds=5)],
        'LivingParts/MocaSketchingTheFountain': [who(cast('Moca', 'sit_hold', K.sketchbook(), '_sketch'), 0, anim=bob(0.02, 0.4))],
        'LivingParts/KumaCarryingFirewood': [walker('Kuma', reach=1.6, seconds=7, held=K.firewood())],
        'LivingParts/NamiWalkingHerDog': [walker('Nami', reach=1.8, seconds=6),
                                          who('art/animals/dog_1.svg', 0.8, anim=walk(1.8, 6, ['art/animals/dog_1.svg', 'art/animals/dog_2.svg'], 8))],
        'LivingParts/SaturdayMarketStalls': [part(thing('town/market_stall', 260, 200, market_stall()), 0, BACK, order=1), who(folk('villager_bear', 'stand'), 0.2, FEET + 0.05, order=-3)],
        'LivingParts/BuskerByTheFountain': [who(folk('busker', 'hold', K.guitar(), '_guitar'), 0, anim=bob(0.05, 1.4))],
        'LivingParts/CafeSpecialsBoard/CarrotCakeToday': [part(thing('town/board_cake', 120, 180, chalkboard('cake')), 0, BACK, order=3)],
        'LivingParts/CafeSpecialsBoard/PumpkinSoupToday': [part(thing('town/board_soup', 120, 180, chalkboard('soup')), 0, BACK, order=3)],
        'LivingParts/CafeSpecialsBoard/MatchaLatteToday': [part(thing('town/board_latte', 120, 180, chalkboard('latte')), 0, BACK, order=3)],
        'LivingParts/LostMittenOnTheBench': [part(thing('town/mitten', 70, 50, mitten()), 0, -2.1, order=4)],
        'LivingParts/CherryBlossomPetals': [part(thing('town/petals', 500, 260, petals(), (0.5, 0.5)), 0, -0.4, layer='Foreground', anim=bob(0.25, 0.2))],
        'LivingParts/ChristmasLightsOverTheSquare': [part(thing('town/christmas_lights', 700, 260, ''.join(string_lights(700, 50))), 0, 1.2, layer='Props', order=6, night=False, anim=blink(0.7, 1.0, 1.2))],
        'LivingParts/TanabataBambooWishes': [part(art('living/town/tanabata_bamboo.svg', tanabata_bamboo()), 0, BACK, order=3)],
        'LivingParts/BonLanternsAlongTheSquare': [part(thing('town/bon_lanterns', 700, 260, ''.join(string_lights(700, 50, (RED, '#ffffff', RED, YELLOW), True, 'lantern'))), 0, 0.9, order=6, night=False)],
        'LivingParts/NewYearShrineQueue': [part(art('living/town/torii.svg', torii_queue()), 0, BACK, order=1),
                                           who(folk('villager_rabbit'), -1.2, BACK, order=-3), who(folk('villager_cat'), -0.4, BACK, order=-3), who(folk('villager_dog'), 0.5, BACK, order=-3)],
    }
    # ---- Train, station, kyudo, gas station, graveyard, Chi's and Moca's, the cave
    W['MushroomVillage_Train'] = {
        'LivingParts/CommutersReadingNewspapers': [who(folk('commuter', 'sit_hold', K.newspaper(), '_paper'), -0.5), who(folk('salaryman', 'sit_hold', K.newspaper(), '_paper'), 0.7)],
        'LivingParts/SleepyPassengerByTheWindow': [who(folk('villager_cat', 'sleep'), 0, anim=bob(0.02, 0.3)), part(thing('zz', 60, 60, K.zz(10, 50, 1.2), (0.5, 0)), 0.35, -1.0, layer='Effects', anim=bob(0.1, 0.3))],
        'LivingParts/SnowOnTheWindowsills': [part(thing('train/sill_snow', 600, 40, f'<path d="M0 36 q30 -30 80 -20 q60 -16 120 -2 q80 -14 150 0 q70 -12 120 -2 q60 -8 130 10 z" {st("#ffffff", 3)}/>', (0.5, 0)), 0, 0.3, layer='Props', order=7)],
    }
    W['MushroomVillage_TrainStation'] = {
        'LivingParts/StationmasterWithHisWhistle': [who(folk('stationmaster', 'hold_side', whistle(), '_whistle'), 0, anim=bob(0.03, 0.6))],
        'LivingParts/ForgottenUmbrellaOnThePlatform': [part(thing('station/umbrella', 160, 160, umbrella_closed()), 0, FEET, order=3)],
        'LivingParts/SummerWindChimes': [part(thing('station/chimes_1', 200, 110, furin(0), (0.5, 1)), 0, 1.5, order=6,
                                              anim=flip([thing('station/chimes_1', 200, 110, furin(0), (0.5, 1)), thing('station/chimes_2', 200, 110, furin(1), (0.5, 1))], 2))],
        'LivingParts/PigeonsOnTheRoof': [part(thing('station/pigeons_1', 260, 80, pigeons_roof(0)), 0, 1.6, order=6,
                                              anim=flip([thing('station/pigeons_1', 260, 80, pigeons_roof(0)), thing('station/pigeons_2', 260, 80, pigeons_roof(1))], 1))],
    }
    W['MushroomVillage_Kyudo'] = {
        'LivingParts/SenseiInspectingTheTargets': [part(thing('kyudo/target', 150, 200, target()), 0.9, BACK, order=1), who(folk('sensei', 'stand'), -0.4, anim=walk(0.5, 4, None, 2))],
        'LivingParts/SpareBowRack': [part(thing('kyudo/bow_rack', 180, 240, bow_rack()), 0, BACK, order=1)],
        'LivingParts/ArrowInTheOuterRing': [part(thing('kyudo/target_arrow', 170, 200, target(True)), 0, BACK, order=1)],
    }
    W['MushroomVillage_GasStation'] = {
        'LivingParts/DoduUnloadingDeliveries': [part(thing('gas/crates', 130, 80, g(K.crate('bottles'), 40, 70) + g(K.crate('apples'), 96, 70, 0.9)), 0.9, BACK, order=1),
                                                who(cast('Dodu', 'lift', K.crate('carrots'), '_crate'), 0, anim=bob(0.05, 0.9))],
        'LivingParts/PoliceTapeAroundThePumps': [part(thing('gas/police_tape', 400, 120, police_tape()), 0, BACK, order=5)],
        'LivingParts/FullJerrycanByThePump': [part(thing('gas/jerrycan', 100, 110, jerrycan_full()), 0, FEET, order=4)],
        'LivingParts/NeonSignFlickering': [part(thing('gas/neon_on', 280, 120, neon_sign(True), (0.5, 0.5)), 0, 1.6, order=6, night=False,
                                                anim=flip([thing('gas/neon_on', 280, 120, neon_sign(True), (0.5, 0.5))] * 3 + [thing('gas/neon_off', 280, 120, neon_sign(False), (0.5, 0.5))], 4))],
    }
    W['MushroomVillage_Graveyard'] = {
        'LivingParts/FlowersOnGrandpasGrave': [part(thing('graveyard/grave_flowers', 160, 170, grave_flowers()), 0, BACK, order=2)],
        'LivingParts/GhostlyWisps': [part(thing('graveyard/wisps_1', 300, 160, wisps_trio(0), (0.5, 0.5)), 0, -0.6, layer='Effects', night=False, anim=bob(0.3, 0.3)),
                                     part(thing('graveyard/wisps_blink', 300, 160, wisps_trio(1), (0.5, 0.5)), 0.4, -0.3, layer='Effects', night=False, anim=blink(0.1, 0.9, 0.5))],
        'LivingParts/HalloweenCandles': [part(thing('graveyard/candles', 190, 100, candles_pumpkin()), 0, FEET, order=3, night=False, anim=blink(0.8, 1.0, 2.0))],
        'LivingParts/FlowerRules/BroughtFlowersForGrandpa': nothing('it only lets the brought-flowers flag expire after three days; '
                                                                     'the flowers are drawn by FlowersOnGrandpasGrave'),
    }
    W['MushroomVillage_ChiHouse'] = {
        'LivingParts/ChiTendingHerHerbs': [part(thing('chi/herb_pots', 180, 72, herb_pots()), 0.9, BACK, order=1), who(cast('Chi', 'hold_side', K.watering_can(), '_can'), 0, anim=bob(0.03, 0.6))],
        'LivingParts/ChisPostcardOnTheDoor': [part(thing('chi/postcard', 120, 90, postcard(), (0.5, 0.5)), 0, -1.0, layer='Props', order=5)],
        'LivingParts/ChisPorchLook/TeaForTwo': [part(thing('chi/tea_for_two', 160, 130, tea_for_two()), 0, BACK, order=2)],
        'LivingParts/ChisPorchLook/KnittingBasket': [part(thing('chi/knitting_basket', 140, 84, knitting_basket()), 0, FEET, order=2)],
        'LivingParts/ChisPorchLook/SleepingCat': [part('art/animals/cat_asleep.svg', 0, FEET, order=2, anim=bob(0.02, 0.25))],
    }
    W['MushroomVillage_MocaHouse'] = {
        'LivingParts/MocaPaintingOnTheStep': [part(thing('moca/easel', 160, 200, easel()), 0.9, BACK, order=1), who(cast('Moca', 'hold_side', K.paintbrush(BLUE), '_brush'), 0, anim=bob(0.03, 0.5))],
        'LivingParts/MocasGiftedPaintSet': [part(thing('moca/paint_set', 170, 80, paint_set()), 0, FEET, order=3)],
        'LivingParts/MocasPaperCarpStreamer': [part(art('living/moca/koinobori_1.svg', koinobori(0)), 0, BACK, order=2,
                                                    anim=flip([art('living/moca/koinobori_1.svg', koinobori(0)), art('living/moca/koinobori_2.svg', koinobori(1))], 2))],
    }
    W['MushroomVillage_Cave'] = {
        'LivingParts/GlowcapCluster': [part(thing('cave/glowcaps', 190, 120, glowcap_cluster()), 0, FEET, order=3, night=False, anim=blink(0.7, 1.0, 0.6))],
        'LivingParts/BatsAtTheCaveMouth': [part(thing('cave/bats_1', 240, 150, bats_mouth(0), (0.5, 1)), 0, 2.4, order=5,
                                                anim=flip([thing('cave/bats_1', 240, 150, bats_mouth(0), (0.5, 1)), thing('cave/bats_2', 240, 150, bats_mouth(1), (0.5, 1))], 3))],
        'LivingParts/MinersOldLantern': [part(thing('cave/miners_lantern', 100, 110, g(K.hand_lantern(True), 50, 40, 1.6)), 0, FEET, order=3, night=False)],
    }
    # ---- Club Moon and the blimp
    W['ClubMoon'] = {
        'LivingParts/LunaSpinningRecords': [who(cast('Luna', 'cheer'), 0, BACK, order=-3, anim=bob(0.08, 1.6)), part(thing('club/dj_deck', 240, 120, dj_deck()), 0, BACK - 0.05, layer='Characters', order=-1)],
        'LivingParts/DanceFloorLights/MirrorBall': [part(thing('club/mirror_ball_1', 160, 250, mirror_ball(0), (0.5, 1)), 0, 4.9, order=6, night=False,
                                                         anim=flip([thing('club/mirror_ball_1', 160, 250, mirror_ball(0), (0.5, 1)), thing('club/mirror_ball_2', 160, 250, mirror_ball(1), (0.5, 1))], 3))],
        'LivingParts/DanceFloorLights/LaserFans': [part(thing('club/lasers_1', 400, 220, laser_fans(0)), 0, BACK, layer='Effects', night=False,
                                                        anim=flip([thing('club/lasers_1', 400, 220, laser_fans(0)), thing('club/lasers_2', 400, 220, laser_fans(1))], 3))],
        'LivingParts/DanceFloorLights/PaperLanterns': [part(thing('club/paper_lanterns', 700, 260, ''.join(string_lights(700, 40, (PINK, YELLOW, PURPLE), True, 'lantern'))), 0, 1.4, order=6, night=False)],
        'LivingParts/PakkuAtTheBar': [part(thing('club/bar_stool', 80, 150, bar_stool()), 0, FEET, layer='Characters', order=-3), who(cast('Pakku', 'sit_hold', K.juice_glass(), '_juice'), 0, FEET + 0.65, order=-2, anim=bob(0.03, 0.8))],
        'LivingParts/NewYearCountdownBalloons': [part(thing('club/countdown', 220, 260, countdown_balloons()), 0, BACK, order=4, anim=bob(0.08, 0.4))],
    }
    W['ClubMoon_Blimp'] = {
        'LivingParts/CaptainAtTheWheel': [part(thing('blimp/wheel', 160, 240, ship_wheel()), 0.55, BACK, layer='Characters', order=-1), who(cast('Zeppo', 'stand'), 0, order=-3, anim=bob(0.03, 0.5))],
        'LivingParts/SeagullsAlongside': [part(thing('blimp/gulls_1', 320, 150, flying_gulls(0), (0.5, 0.5)), 0, 1.5, order=6,
                                               anim=flip([thing('blimp/gulls_1', 320, 150, flying_gulls(0), (0.5, 0.5)), thing('blimp/gulls_2', 320, 150, flying_gulls(1), (0.5, 0.5))], 3))],
        'LivingParts/ComplimentaryPeanuts': [part(thing('blimp/peanuts_table', 120, 170, line('M60 80 V168 M30 168 h60', METAL_DARK, 6) + f'<ellipse cx="60" cy="80" rx="50" ry="10" {st("#fff8ee", 3)}/>' + g(peanuts(), 0, 0)), 0, FEET, order=3)],
    }
    # ---- The forest
    W['Forest_Camp'] = {
        'LivingParts/CampfireSmoke': [part(thing('camp/campfire', 130, 130, g(fire(0), 0, 44)), 0, FEET, order=3, night=False,
                                           anim=flip([thing('camp/campfire', 130, 130, g(fire(0), 0, 44)), thing('camp/campfire_2', 130, 130, g(fire(1), 0, 44))], 4)),
                                      part(thing('camp/smoke', 180, 260, steam(3, 0)), 0.1, -1.4, layer='Effects', anim=bob(0.25, 0.25))],
        'LivingParts/PilcosCampStoveSetUp': [part(thing('camp/camp_stove', 120, 104, camp_stove()), 0, FEET, order=3)],
        'LivingParts/MarshmallowOnAStick': [part(thing('camp/marshmallow', 80, 112, marshmallow_in_ground()), 0, FEET, order=3)],
        'LivingParts/DeerAtTheTreeline': [part('art/animals/deer.svg', 0, BACK + 0.1, layer='Characters', order=-4, anim=bob(0.04, 0.35))],
    }
    W['Forest_Cave'] = {
        'LivingParts/RunePebbleInTheMoss': [part(thing('forest/rune_moss', 150, 60, moss_patch(g(K.rune_pebble(), 76, 30, 1.3))), 0, FEET, order=3, night=False, anim=blink(0.6, 1.0, 0.7))],
        'LivingParts/OwlNestAboveTheEntrance': [part(thing('forest/owl_nest_1', 200, 130, nest_owl(0), (0.5, 0)), 0, 1.6, order=5,
                                                     anim=flip([thing('forest/owl_nest_1', 200, 130, nest_owl(0), (0.5, 0))] * 5 + [thing('forest/owl_nest_2', 200, 130, nest_owl(1), (0.5, 0))], 2))],
    }
    W['Forest_Deep'] = {
        'LivingParts/WillOTheWispsBetweenTrees': [part(thing('forest/wisps_1', 300, 160, wisps_trio(0), (0.5, 0.5)), 0, -0.8, layer='Effects', night=False, anim=bob(0.35, 0.25)),
                                                  part(thing('forest/wisps_2', 300, 160, wisps_trio(1), (0.5, 0.5)), 1.2, -0.2, layer='Effects', night=False, anim=blink(0.2, 1.0, 0.4))],
        'LivingParts/ElderAcornUnderTheRoots': [part(thing('forest/elder_acorn', 200, 160, elder_acorn()), 0, FEET, order=3)],
    }
    W['Forest_Log'] = {
        'LivingParts/AcornsOnTheLog': [part(thing('forest/acorns', 100, 60, acorn_pile()), 0, -2.2, order=4)],
        'LivingParts/SquirrelFamily': [part(thing('forest/squirrels_1', 220, 100, squirrels(0)), 0, FEET, order=3,
                                            anim=flip([thing('forest/squirrels_1', 220, 100, squirrels(0)), thing('forest/squirrels_2', 220, 100, squirrels(1))], 2))],
    }
    W['Forest_Waterfall'] = {
        'LivingParts/RainbowInTheSpray': [part(thing('forest/rainbow', 400, 210, rainbow().split('>', 1)[1].rsplit('</svg>', 1)[0]), 0, -1.6, layer='Props', order=6, night=False, anim=blink(0.5, 0.9, 0.3))],
        'LivingParts/AutumnLeavesInThePool': [part(thing('forest/pool_leaves', 260, 60, leaves(), (0.5, 0.5)), 0, -2.3, order=5, anim=bob(0.04, 0.3))],
    }
    # ---- The city
    W['GreatCity_CityHub'] = {
        'LivingParts/RushHourCrowds': [walker('commuter', 'folk', 1.4, 4, -1.0), walker('salaryman', 'folk', 1.2, 3.5, 0.6), walker('villager_dog', 'folk', 1.6, 4.5, 0.0)],
        'LivingParts/HotDogCart': [part(thing('city/hotdog_cart', 240, 180, hotdog_cart()), 0, BACK, order=1), who(folk('chef', 'stand'), 0.9, BACK, order=-3)],
        'LivingParts/StreetDancersOnSunday': [who(folk('gamer', 'dance'), -0.6, anim=flip([folk('gamer', 'dance'), folk('gamer', 'cheer')], 2)),
                                              who(folk('surfer', 'cheer'), 0.7, flip=True, anim=flip([folk('surfer', 'cheer'), folk('surfer', 'dance')], 2))],
        'LivingParts/GiantCityChristmasTree': [part(art('living/city/giant_tree.svg', P.christmas_tree(150)), 0, BACK, s=2.2, order=0, night=False)],
        'LivingParts/TaxiQueue': [part(thing('city/taxi', 260, 160, taxi()), 0.6, BACK, order=1), who(folk('tourist', 'stand', K.suitcase(), '_case'), -1.2, order=-3), who(folk('rich_guest'), -1.8, order=-3)],
    }
    W['GreatCity_CubicleHotel'] = {
        'LivingParts/CubicleNextDoor/SnoringSalaryman': [part(thing('hotel/capsule_snore', 300, 160, capsule(sleeper_in_capsule())), 0, -0.6, layer='Background', order=8)],
        'LivingParts/CubicleNextDoor/NightOwlGamer': [part(thing('hotel/capsule_gamer', 300, 160, capsule(gamer_in_capsule(), True)), 0, -0.6, layer='Background', order=8)],
        'LivingParts/CubicleNextDoor/EmptyCubicle': [part(thing('hotel/capsule_empty', 300, 160, capsule(f'<path d="M140 104 q60 -16 130 0 v4 h-130 z" {st("#86c9e3", 3)}/>' + f'<ellipse cx="60" cy="100" rx="30" ry="10" {st("#ffffff", 3)}/>')), 0, -0.6, layer='Background', order=8)],
        'LivingParts/VendingMachineChange': [part(thing('hotel/coins', 90, 50, coins_glint()), 0, FEET, order=3, night=False, anim=blink(0.6, 1.0, 1.2))],
    }
    W['GreatCity_GrandHotel'] = {
        'LivingParts/BellhopWithLuggage': [part(thing('hotel/trolley', 170, 180, luggage_trolley()), 0.9, BACK, order=1), who(folk('bellhop'), 0, anim=walk(0.6, 4, None, 3))],
        'LivingParts/RichGuestsInTheLobby': [who(folk('rich_guest', 'hold', K.teacup(), '_tea'), -0.5), who(folk('salaryman', 'stand'), 0.6, flip=True)],
        'LivingParts/MintOnThePillow': [part(thing('hotel/mint_pillow', 140, 70, mint_pillow()), 0, -2.0, order=4)],
    }
    W['GreatCity_Mall'] = {
        'LivingParts/SaleBannerCrowds': [part(thing('mall/sale_banner', 400, 100, sale_banner(), (0.5, 0.5)), 0, 1.2, order=6), walker('tourist', 'folk', 1.2, 4, -0.5), walker('villager_cat', 'folk', 1.0, 3.5, 0.7)],
        'LivingParts/ValentineChocolateDisplay': [part(thing('mall/valentine_stand', 220, 160, heart_stand()), 0, BACK, order=2)],
        'LivingParts/WhiteDayCookieStand': [part(thing('mall/white_day_stand', 220, 160, heart_stand(True)), 0, BACK, order=2)],
        'LivingParts/ArcadeGoldPassLounge': [part(thing('mall/gold_sign', 200, 100, gold_sign(), (0.5, 0.5)), 0, 0.6, order=6, night=False), part(thing('mall/velvet_rope', 200, 124, velvet_rope()), 0, FEET, order=3)],
    }
    W['GreatCity_Train'] = {
        'LivingParts/CityCommuters': [who(folk('commuter', 'reach', strap(), '_strap'), -0.7, anim=bob(0.03, 0.9)), who(folk('salaryman', 'reach', strap(), '_strap'), 0.6, anim=bob(0.03, 0.8)),
                                      who(folk('villager_rabbit', 'hold', K.phone(), '_phone'), 1.6, order=-3)],
        'LivingParts/DroppedTicketStub': [part(thing('city/ticket_stub', 60, 40, g(K.ticket(), 30, 20, 1.2, 14)), 0, FEET, order=3)],
    }
    W['GreatCity_TrainStation'] = {
        'LivingParts/PlatformAnnouncer': [who(folk('stationmaster', 'hold_side', megaphone(), '_megaphone'), 0, anim=bob(0.03, 0.7))],
        'LivingParts/TouristsWithMaps': [who(folk('tourist', 'hold', K.map_sheet(), '_map'), -0.5), who(folk('villager_dog', 'hold', K.camera(), '_camera'), 0.7, flip=True)],
    }
    # ---- Yukiyama
    W['Yukiyama_Village'] = {
        'LivingParts/NamiShovellingSnow': [part(thing('yukiyama/snow_pile', 180, 90, shovel_snow()), 0.9, FEET, order=2), who(cast('Nami', 'hold_side', K.shovel(True), '_shovel'), 0, anim=bob(0.05, 0.9))],
        'LivingParts/SnowLanternFestival': [part(thing('yukiyama/snow_lanterns', 320, 110, snow_lanterns()), 0, FEET, order=3, night=False)],
        'LivingParts/SteamFromTheBathhouse': [part(thing('yukiyama/steam', 150, 130, steam(3, 0)), 0, -0.4, layer='Effects', anim=bob(0.2, 0.25)),
                                              part(thing('yukiyama/steam_2', 150, 130, steam(3, 1)), 0.3, 0.2, layer='Effects', anim=blink(0.3, 0.9, 0.3))],
        'LivingParts/IcicleOnTheNoticeBoard': [part(thing('yukiyama/icicle_board', 240, 260, icicle_board()), 0, BACK, order=2)],
    }
    W['Yukiyama_Lodge'] = {
        'LivingParts/FireplaceLook/CracklingFire': [part(thing('lodge/fireplace_1', 220, 206, fireplace(0)), 0, BACK, order=1, night=False,
                                                         anim=flip([thing('lodge/fireplace_1', 220, 206, fireplace(0)), thing('lodge/fireplace_2', 220, 206, fireplace(1))], 4))],
        'LivingParts/FireplaceLook/EmbersOnly': [part(thing('lodge/fireplace_embers', 220, 206, fireplace(0, True)), 0, BACK, order=1)],
        'LivingParts/SkiersDryingTheirGloves': [part(thing('lodge/gloves_line', 300, 80, gloves_line(), (0.5, 1)), 0, 0.8, order=5), who(folk('skier', 'sit'), 0.6)],
    }
    W['Yukiyama_FishingHole'] = {
        'LivingParts/KumaIceFishing': [part(thing('yukiyama/ice_hole', 120, 40, f'<ellipse cx="60" cy="20" rx="50" ry="14" fill="#5f9fc0" stroke="#e6f6fb" stroke-width="6"/>', (0.5, 0.5)), 0.9, FEET + 0.05, order=3),
                                       who(cast('Kuma', 'sit_hold', K.fishing_rod_short(), '_rod'), 0, anim=bob(0.02, 0.3))],
        'LivingParts/PilcosIceDrillByTheHole': [part(thing('yukiyama/ice_drill', 60, 110, g(K.ice_drill(), 30, 66, 1.4, 12)), 0, FEET, order=3)],
    }
    W['Yukiyama_Mountain'] = {
        'LivingParts/MountainGoatsOnTheLedge': [part(thing('mountain/ledge', 220, 100, ledge()), 0, 1.0, order=4), part('art/animals/goat.svg', -0.2, 1.55, order=5, s=0.7, anim=bob(0.03, 0.4)),
                                                part('art/animals/goat.svg', 0.5, 1.5, order=5, s=0.55, flip=True)],
        'LivingParts/FirstSunriseWatchers': [part(thing('mountain/sunrise', 220, 220, sunrise_sun(), (0.5, 0.5)), 0.4, 1.6, layer='Background', order=1, night=False),
                                             who(folk('villager_rabbit'), -0.8), who(folk('villager_bear'), 0.2), who(folk('villager_cat'), 1.1)],
        'LivingParts/SummitCairn': [part(thing('mountain/cairn', 120, 124, cairn()), 0, FEET, order=3)],
    }
    W['Yukiyama_Onsen'] = {
        'LivingParts/SnowMonkeysInTheSpring': [part(thing('onsen/monkeys_1', 230, 110, monkeys_in_water(0)), 0, -2.2, order=4,
                                                    anim=flip([thing('onsen/monkeys_1', 230, 110, monkeys_in_water(0)), thing('onsen/monkeys_2', 230, 110, monkeys_in_water(1))], 1))],
        'LivingParts/ChilledMilkBottle': [part(thing('onsen/milk_crate', 110, 92, milk_crate()), 0, FEET, order=3)],
    }
    W['Yukiyama_SkiSlope'] = {
        'LivingParts/SkiSchoolInARow': [part(thing('slope/ski_school', 300, 160, ski_row()), 0, BACK, layer='Characters', order=-3, anim=walk(1.2, 8, None, 4))],
        'LivingParts/SnowboardersOnTheKicker': [part(thing('slope/kicker', 210, 124, kicker()), 0, FEET, order=2),
                                                who(folk('snowboarder', 'cheer'), 0.6, FEET + 0.9, anim=bob(0.6, 0.5))],
        'LivingParts/LostSkiPole': [part(thing('slope/ski_pole', 150, 60, line('M10 40 L140 20', '#6f6a73', 5) + f'<circle cx="26" cy="38" r="10" fill="none" stroke="{INK}" stroke-width="3"/>' + line('M134 20 h14', RED, 8)), 0, FEET, order=3)],
    }
    W['Yukiyama_TrainStation'] = {
        'LivingParts/StationCatOnTheStove': [part(thing('yukiyama/stove_cat', 200, 190, stove_cat()), 0, BACK, order=2)],
        'LivingParts/SnowPiledOnTheBenches': [part(thing('yukiyama/bench_snow', 220, 112, bench_snow()), 0, BACK, order=2)],
    }
    W['Yukiyama_Bus'] = {
        'LivingParts/BusDriverWithCocoa': [who(folk('driver', 'sit_hold', K.mug('#c8925f'), '_cocoa'), 0, anim=bob(0.02, 0.6))],
        'LivingParts/FoggedUpWindows': [part(thing('bus/fog', 400, 200, fog_panel(), (0.5, 0.5)), 0, -0.2, layer='Props', order=7)],
    }
    # ---- Hareshima
    W['Hareshima_TownHub'] = {
        'LivingParts/FishMarketMorning': [part(thing('hareshima/fish_stall', 260, 200, fish_stall()), 0, BACK, order=1), who(folk('fisher'), 0.3, FEET + 0.05, order=-3)],
        'LivingParts/IslandFestivalDrums': [part(thing('hareshima/taiko', 200, 184, taiko()), 0.8, BACK, order=2), who(folk('surfer', 'cheer'), -0.3, anim=flip([folk('surfer', 'cheer'), folk('surfer', 'stand')], 3))],
        'LivingParts/SummerFestivalFloats': [part(thing('hareshima/festival_float', 300, 200, float_cart()), 0, BACK, order=2, anim=walk(0.6, 6, None, 2))],
    }
    W['Hareshima_Pier'] = {
        'LivingParts/FishermenMendingNets': [part(thing('pier/net', 200, 80, net_pile()), 0.2, FEET, order=3), who(folk('fisher', 'sit'), -0.7), who(cast('Nami', 'sit'), 1.1, flip=True)],
        'LivingParts/StarfishOnThePlanks': [part('art/animals/starfish.svg', 0, FEET, order=3), part('art/animals/starfish_pink.svg', 0.5, FEET + 0.04, order=3, s=0.8)],
        'LivingParts/SeagullsOnThePosts': [part(thing('pier/posts_gulls_1', 300, 170, posts_gulls(0)), 0, BACK, order=4,
                                                anim=flip([thing('pier/posts_gulls_1', 300, 170, posts_gulls(0)), thing('pier/posts_gulls_2', 300, 170, posts_gulls(1))], 1))],
    }
    W['Hareshima_Boat'] = {
        'LivingParts/DolphinsAlongsideTheFerry': [part(thing('boat/dolphins_1', 320, 140, dolphins(0), (0.5, 0.5)), 0, -1.5, layer='Background', order=4, anim=bob(0.4, 0.5))],
        'LivingParts/HomewardSunset': [part(thing('boat/sunset', 320, 240, sunset_big(), (0.5, 0.5)), 0, 1.2, layer='Background', order=1, night=False)],
    }
    W['Hareshima_Accomodations'] = {
        'LivingParts/GuesthouseRoomLook/SeashellsOnTheSill': [part(thing('guesthouse/shells', 230, 70, shells_sill()), 0, -0.9, layer='Background', order=8)],
        'LivingParts/GuesthouseRoomLook/SandyTowels': [part(thing('guesthouse/towels', 220, 100, sandy_towels(), (0.5, 1)), 0, 0.6, layer='Background', order=8)],
        'LivingParts/GuesthouseRoomLook/OpenSuitcase': [part(thing('guesthouse/suitcase', 180, 104, suitcase_open()), 0, FEET, order=3)],
        'LivingParts/WelcomeCardFromTheInnkeeper': [part(thing('guesthouse/welcome_card', 100, 76, welcome_card()), 0, -2.2, order=4)],
    }
    W['HSSurfing'] = {
        'LivingParts/SurfersWaitingForASet': [part(thing('surf/surfers_1', 300, 150, surfers_waiting(0), (0.5, 0.2)), 0, -1.6, layer='Background', order=4,
                                                   anim=flip([thing('surf/surfers_1', 300, 150, surfers_waiting(0), (0.5, 0.2)), thing('surf/surfers_2', 300, 150, surfers_waiting(1), (0.5, 0.2))], 1))],
        'LivingParts/PilcosSurfboardInTheSand': [part(thing('surf/board_upright', 80, 204, surfboard_upright()), 0, FEET, order=3)],
    }
    return W


def jug():
    return f'<path d="M-14 -20 h24 l4 6 q8 2 6 14 q-2 10 -8 10 l-2 12 h-24 z" {st("#e6f6fb", 3)}/><path d="M-12 -6 h20 l-2 18 h-18 z" fill="#ffe08a"/>' + line('M12 -8 q10 0 8 10', INK, 3)


def teapot():
    return f'<path d="M-18 0 q-2 -24 18 -26 q20 2 18 26 z" {st("#a8d8f0", 3)}/>' + line('M18 -14 q14 -2 16 -14', INK, 4) + line('M-18 -14 q-10 0 -8 10', INK, 3) + f'<circle cx="0" cy="-28" r="4" {st(PINK, 2)}/>'


def whistle():
    return f'<path d="M-10 -6 h18 q8 0 8 8 q0 8 -8 8 h-8 l-10 -6 z" {st("#f4c542", 2.5)}/>' + line('M-10 -4 q-8 -6 -4 -16', INK, 1.5)


def megaphone():
    return f'<path d="M-8 -6 L18 -16 V16 L-8 6 Z" {st(RED, 3)}/><rect x="-14" y="-6" width="8" height="12" rx="2" {st("#6f6a73", 2)}/>' + line('M24 -10 q6 10 0 20 M30 -16 q10 16 0 32', INK, 2)


def strap():
    return line('M0 -40 V-8', '#8f949e', 3) + f'<circle cx="0" cy="0" r="8" fill="none" stroke="#e8e4dc" stroke-width="5"/>'




def wallpapers(doc):
    """The home's three wall bands and the five papers the player can choose."""
    lp = next(c for c in doc['objects'] if c['name'] == 'LivingParts')
    wall = next(c for c in lp['children'] if c['name'] == 'Wallpaper')
    comp = next(c for c in wall['components'] if c['type'] == 'WallpaperSleepTime')
    def setting(theme):
        return {f'level{i}': f'art/living/home/wall_{theme}_{i}.svg' for i in (1, 2, 3)}
    for w in comp['wallpapers']:
        w.update(setting(w['wallpaperName'].replace('wallpaper', '')))
    comp['defaultWallpaper'].update(setting(comp['defaultWallpaper']['wallpaperName'].replace('wallpaper', '')))
    # The paper runs along the living quarters (x -1.6 to 21.9) in three bands, one above the
    # other from the floor (y -2.3) to the ceiling: over the house's plain wall, under all that
    # hangs on it.
    x0 = -1.6 - wall['position'][0]
    bottom = -2.3
    for child, level in zip(wall['children'], (1, 2, 3)):
        child['position'] = [x0, bottom, -0.1]
        child['components'] = [{'type': 'SpriteRenderer', 'sprite': f'art/living/home/wall_mushroom_{level}.svg',
                                 'sortingLayer': 'Background', 'order': 1, 'material': 'night'}]
        bottom += P.BAND_H[level] / 100


def find(doc, path):
    parts = path.split('/')
    nodes = doc['objects']
    o = None
    for p in parts:
        o = next((c for c in nodes if c.get('name') == p), None)
        if o is None:
            raise KeyError(path)
        nodes = o.setdefault('children', [])
    return o


def apply():
    table = wire_scene()
    for scene, objects in table.items():
        path = f'scenes/{scene}.scene.json'
        doc = load(path)
        for obj_path, parts in objects.items():
            o = find(doc, obj_path)
            if isinstance(parts, tuple) and parts[0] == 'invisible':
                o['components'] = [c for c in o.get('components', []) if c['type'] != 'InvisibleOnPurpose'] + [
                    {'type': 'InvisibleOnPurpose', 'reason': parts[1]}]
                continue
            o['children'] = [c for c in o.get('children', []) if not c.get('name', '').startswith(MINE)] + build(obj_path, parts)
            if not o['children']:
                del o['children']
        if scene == 'MushroomVillage_Home':
            wallpapers(doc)
        save(path, doc)
    for path, text in ART.items():
        write(path, text)
    for path, doc in CLIPS.items():
        save(path, doc)
    # What make_props.py draws for the home and the garden stays; the rest of living/ is ours.
    for folder in os.listdir(os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art', 'living')):
        if folder not in ('home', 'garden'):
            K.prune(f'art/living/{folder}', ['art/' + p for p in ART])
    K.prune('anims/living', CLIPS)


if __name__ == '__main__':
    apply()
