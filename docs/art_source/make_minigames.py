#!/usr/bin/env python3
"""The activities that play: the snowboard and surf rides, the ski runs, the volleyball rally,
the suntan, the coconut palm, the ski lift on its cable and the hikes before their scrolling
views; and the game-over page of the world scene. Draws their pictures into
content/art/minigames, their clips into content/anims/minigames, and writes their activities'
content (content/templates/PilcoActivities/<name>.json, replacing the still pictures
make_activities.py gave them) and the "GameOver" object of content/scenes/Pilcorama.scene.json.
Nothing else is touched. Run from the repository root after make_activities.py and
make_ui_layout.py: python3 docs/art_source/make_minigames.py

The rides are stages: a scrolling world drawn in front of the place (in the Foreground layer),
so the place's own posts and passers-by do not stand still while the slope runs past."""
import json, math, os, random, sys
sys.path.insert(0, os.path.dirname(__file__))
import make_art
from make_art import svg, write, st, INK
from make_scenes import load, save, PILCO_Y, ROOT
from art_kit import rect, circle, ellipse, path, band, edge, wave, smooth, f, SNOW, SNOW_SHADE, SEA, SEA_DEEP, SEA_LIGHT, SAND, SAND_DARK
import living_kit as K
from living_kit import g, glow, RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE, WOOD, WOOD_DARK
import make_characters as C
import activity_props as AP

ART = {}     # art path below content/art -> svg text
CLIPS = {}   # clip path below content -> clip document
A = 'art/minigames/'
ANIM = 'anims/minigames/'
GROUND = (0.5, 0)


def kline(d, colour=INK, w=4):
    return K.line(d, colour, w)


def pband(W, base, terms, bottom, fill, pad=4):
    """A band periodic over W, drawn a little past W so that a neighbour overlapping it meets the
    same edge (art_kit's band stops at W)."""
    n = max(2, int(W / 20))
    pts = []
    for i in range(n + 1 + max(1, pad // 20 + 1)):
        x = min(W * i / n, W + pad)
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for a, k, ph in terms)
        pts.append((x, y))
        if x >= W + pad:
            break
    return f'<path d="{smooth(pts, bottom)}" fill="{fill}"/>'


def pic(name, w, h, body, pivot=GROUND):
    ART[f'minigames/{name}.svg'] = svg(w, h, body, pivot)
    return A + name + '.svg'


def clip(name, length, loop=True, curves=(), sprites=(), active=(), events=()):
    doc = {'length': length, 'loop': loop}
    if curves:
        doc['curves'] = [{'path': p, 'property': prop, 'keys': keys} for p, prop, keys in curves]
    if sprites:
        doc['sprites'] = [{'path': p, 'keys': keys} for p, keys in sprites]
    if active:
        doc['active'] = [{'path': p, 'keys': keys} for p, keys in active]
    if events:
        doc['events'] = [{'time': t, 'function': fn, 'arg': arg} for t, fn, arg in events]
    CLIPS[f'{ANIM}{name}.json'] = doc
    return f'{ANIM}{name}.json'


def sr(sprite, layer='Characters', order=0, night=True, flip=False, color=None):
    c = {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingLayer': layer, 'order': order}
    if night:
        c['material'] = 'night'
    if flip:
        c['flipX'] = True
    if color:
        c['color'] = color
    return c


def obj(name, pos=(0, 0, 0), components=(), children=(), active=True, tag=None, rotation=None, scale=None):
    o = {'name': name, 'position': [round(pos[0], 3), round(pos[1], 3), pos[2] if len(pos) > 2 else 0]}
    if tag:
        o['tag'] = tag
    if rotation is not None:
        o['rotation'] = rotation
    if scale is not None:
        o['scale'] = [scale, scale, 1] if not isinstance(scale, (list, tuple)) else list(scale)
    if not active:
        o['active'] = False
    o['components'] = list(components)
    if children:
        o['children'] = list(children)
    return o


def ref(path, type_=None):
    r = {'ref': path}
    if type_:
        r['type'] = type_
    return r


def animator(params, states, transitions=(), default=None):
    a = {'type': 'Animator', 'parameters': [{'name': p, 'type': t} if t != 'Trigger' else {'name': p} for p, t in params],
         'states': [{'name': n, 'clip': c} if c else {'name': n} for n, c in states]}
    if transitions:
        # A trigger sent while its state already plays would wait, and take the next state
        # over later: the state itself takes it and starts again.
        own = [dict(tr, **{'from': tr['to']}) for tr in transitions
               if tr.get('from') == 'Any' and tr.get('conditions') and len(tr['conditions']) == 1 and 'mode' not in tr['conditions'][0]]
        a['transitions'] = own + [dict(tr) for tr in transitions]
    if default:
        a['defaultState'] = default
    return a


def on(trigger, to, frm='Any'):
    return {'from': frm, 'to': to, 'conditions': [{'parameter': trigger}]}


def after(frm, to, exit_time=1.0):
    return {'from': frm, 'to': to, 'hasExitTime': True, 'exitTime': exit_time}


def toggle(target):
    """An event that switches an object off and on again: what starts a ride over."""
    return [{'target': ref(target), 'method': 'SetActive', 'arg': False}, {'target': ref(target), 'method': 'SetActive', 'arg': True}]


def pilco_pic(name, pose, held=None, wear=(), behind='', front='', rotate=0):
    body = AP.body_of(C.pilco_svg(pose, held, wear, behind, front))
    if rotate:
        # Drawn turned back by the angle the ride holds him at, so he stands level on the board.
        body = f'<g transform="rotate({rotate} 70 165)">{body}</g>'
    return pic(name, 140, 170, body, GROUND)


def curve_keys(*keys):
    return [list(k) for k in keys]


# ---- The snowboard ride ------------------------------------------------------------------------
SLOPE_TILE = 16.0   # units: a rock's tile is laid again ahead only once it is out of a portrait view
GROUND_LINE = PILCO_Y


def slope_ground():
    """A tile of the run: the packed snow surface at the top edge, board tracks and sparkle below.
    Periodic across its width; two pixels wider than the tile so that neighbours overlap."""
    W, H = int(SLOPE_TILE * 100), 300
    Wd = W + 4
    r = random.Random(7)
    b = [f'<rect x="0" y="0" width="{Wd}" height="{H}" fill="{SNOW}"/>',
         pband(W, 40, [(4, 3, 0.5), (2, 7, 1.1)], H, SNOW_SHADE),
         pband(W, 150, [(6, 2, 1.9), (3, 5, 0.3)], H, '#e8eff6')]
    # board tracks: long shallow curves that repeat across the tile
    for y0, amp, k in [(24, 6, 2), (60, 10, 3), (110, 8, 2)]:
        pts = wave(W, y0, [(amp, k, y0 * 0.1)], 40)
        pts.append((Wd, pts[1][1]))
        b.append(f'<path d="{smooth(pts)}" fill="none" stroke="#d3deea" stroke-width="3" stroke-linecap="round"/>')
    for _ in range(40):
        x, y = r.uniform(10, W - 10), r.uniform(30, H - 10)
        b.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r.uniform(10, 26))}" ry="{f(r.uniform(3, 6))}" fill="#ffffff" opacity="0.8"/>')
    b.append(f'<path d="M0 2 H{Wd}" stroke="{INK}" stroke-width="4" opacity="0.55"/>')
    return pic('slope_ground', Wd, H, ''.join(b), (0, 1))


def slope_trees():
    """The edge of the forest beside the run: pines near and far, snow on their branches."""
    W, H = 800, 330
    Wd = W + 4
    r = random.Random(11)
    b = [pband(W, 250, [(6, 2, 0.2)], H, '#eaf1f7')]
    trees = []
    for i in range(9):
        trees.append((i * W / 9 + r.uniform(-20, 20), r.uniform(120, 200), r.uniform(0.8, 1.2), i % 2))
    for x, hgt, s, far in sorted(trees, key=lambda t: -t[3]):
        for dx in (-W, 0, W):
            xx = x + dx
            if xx < -80 or xx > Wd + 80:
                continue
            base = 270 if far else 300
            col = '#7fa79a' if far else '#5f8f7e'
            w2 = 40 * s
            b.append(path(f'M{f(xx - w2)} {f(base)} L{f(xx)} {f(base - hgt)} L{f(xx + w2)} {f(base)} Z', col, 3))
            b.append(path(f'M{f(xx - w2 * 0.5)} {f(base - hgt * 0.5)} L{f(xx)} {f(base - hgt)} L{f(xx + w2 * 0.5)} {f(base - hgt * 0.5)} Q{f(xx)} {f(base - hgt * 0.4)} {f(xx - w2 * 0.5)} {f(base - hgt * 0.5)} Z', '#ffffff', 0))
            b.append(rect(xx - 5, base - 4, 10, 14, WOOD_DARK, 2, 2))
    b.append(pband(W, 296, [(3, 3, 0.7)], H, SNOW))
    return pic('slope_trees', Wd, H, ''.join(b), (0, 0))


def slope_range():
    """The peaks far behind the run; they do not move."""
    W, H = 800, 560
    Wd = W + 4
    b = [pband(W, 250, [(40, 2, 0.4), (18, 5, 1.3)], H, '#c9d6e6'),
         pband(W, 300, [(30, 3, 2.2), (12, 7, 0.6)], H, '#b5c5da')]
    for x, peak in [(120, 90), (420, 60), (690, 110)]:
        b.append(path(f'M{x - 150} 330 L{x} {peak} L{x + 160} 330 Z', '#a9b8cc', 4))
        b.append(path(f'M{x - 52} {peak + 72} L{x} {peak} L{x + 56} {peak + 76} L{x + 30} {peak + 62} L{x + 10} {peak + 80} L{x - 14} {peak + 60} Z', '#ffffff', 3))
    b.append(pband(W, 330, [(10, 2, 0.9)], H, '#e4ecf4'))
    b.append(pband(W, 420, [(6, 3, 0.2)], H, '#eef3f8'))
    return pic('slope_range', Wd, H, ''.join(b), (0, 0))


def slope_rock(kind):
    if kind == 0:   # a grey boulder under a cap of snow
        b = (path('M10 80 Q0 40 30 26 Q52 6 80 20 Q110 30 104 80 Z', '#b9b2a8') + path('M26 30 Q52 4 82 20 Q70 26 58 22 Q44 30 26 30 Z', '#ffffff', 3)
             + kline('M40 56 q10 -8 22 -2', '#9c958c', 3))
        return pic('rock_snowcap', 114, 84, b)
    if kind == 1:   # an icy blue rock, sharper
        b = (path('M6 80 L24 30 L52 8 L76 26 L100 80 Z', '#a9c6d8') + path('M52 8 L60 44 L76 26 Z', '#d8ecf6', 2) + kline('M30 60 L46 40', '#ffffff', 3))
        return pic('rock_icy', 106, 84, b)
    # a stump with a snow hat
    b = (rect(20, 30, 70, 52, WOOD_DARK, 8) + ellipse(55, 30, 35, 10, WOOD, 4) + path('M18 28 Q55 6 92 28 Q70 20 55 24 Q38 20 18 28 Z', '#ffffff', 3)
         + kline('M36 50 v20 M70 46 v24', '#8a5a3b', 3))
    return pic('rock_stump', 110, 84, b)


def snow_burst(scale=1.0):
    r = random.Random(3)
    dots = ''.join(circle(100 + r.uniform(-80, 80), 80 + r.uniform(-60, 30), r.uniform(8, 22), '#ffffff', 2.5, '#d5ecf7') for _ in range(16))
    return pic('snow_burst', 200, 120, dots, (0.5, 0.2))


def scarf_tail(frame):
    wob = [0, 6, -4][frame]
    b = (f'<path d="M60 10 q-24 {8 + wob} -48 {2 - wob} l-6 10 q26 {6 + wob} 52 {-2 - wob} z" {st(RED, 3)}/>'
         + kline(f'M22 {18 - wob * 0.3:.0f} l-6 10 M32 {17 - wob * 0.3:.0f} l-4 10', '#ffffff', 3))
    return pic(f'scarf_tail_{frame + 1}', 70, 40, b, (0.85, 0.7))


def tumble_pictures():
    """Pilco as he tumbles (curled, ears flying) and as he lies face-down in the snow."""
    tumble = AP.body_of(C.pilco_svg('slip', None, ('beanie', 'goggles')))
    t = pic('pilco_tumble', 140, 170, tumble, (0.5, 0.35))
    lying = AP.body_of(C.pilco_lying('closed', ('beanie',), tilt=0, z=False))
    stars = AP.dizzy_stars()[2]
    lie = pic('pilco_in_snow', 210, 150, g(lying, 0, 30) + g(stars, 120, 10, 0.9) +
              path('M20 140 Q105 118 190 140 Z', '#ffffff', 3, '#d5ecf7'), (0.5, 0.1))
    return t, lie


def snowboard_pictures():
    ride = [pilco_pic(f'board_ride_{i}', 'board', None, ('beanie', 'goggles'), rotate=7.7) for i in (1,)]
    air = pilco_pic('board_air', 'cheer', None, ('beanie', 'goggles'), front=AP.body_of(svg(140, 170,
          '<path d="M-4 161 q0 -12 18 -12 h112 q18 0 18 12 q0 10 -18 10 h-112 q-18 0 -18 -10 z" ' + st('#b9a3e3') + '/>')), rotate=7.7)
    crouch = pilco_pic('board_crouch', 'ski', None, ('beanie', 'goggles'), rotate=7.7)
    return ride[0], air, crouch


def spray_frames():
    out = []
    for i, pts in enumerate([[(20, 60, 12), (44, 46, 8), (64, 62, 14), (90, 52, 6)], [(16, 56, 10), (40, 62, 14), (70, 48, 9), (94, 60, 11)]]):
        out.append(pic(f'board_spray_{i + 1}', 110, 80, ''.join(circle(x, y, r, '#ffffff', 2, '#d5ecf7') for x, y, r in pts), (0.9, 0.1)))
    return out


def snowboard_template():
    ride_pic, air_pic, crouch_pic = snowboard_pictures()
    tumble_pic, lying_pic = tumble_pictures()
    ground = slope_ground()
    trees = slope_trees()
    rng = slope_range()
    rocks = [slope_rock(k) for k in range(3)]
    spray = spray_frames()
    scarf = [scarf_tail(i) for i in range(3)]
    burst = snow_burst()
    L = 'Foreground'
    # The rider's clips: riding (a lean and the scarf), the air, a spin that winds up slowly so a
    # flick right on take-off still clears the snow, a landing squash.
    c_ride = clip('board_ride', 1.2, True, curves=[('Body', 'scale.y', [[0, 1], [0.6, 0.97], [1.2, 1]])],
                  sprites=[('Body', [[0, ride_pic]]), ('Scarf', [[0, scarf[0]], [0.2, scarf[1]], [0.4, scarf[2]], [0.6, scarf[1]], [0.8, scarf[0]], [1.0, scarf[2]]])])
    c_air = clip('board_air', 0.4, False, sprites=[('Body', [[0, crouch_pic], [0.12, air_pic]])])
    c_spin = clip('board_spin', 0.55, False, curves=[('', 'rotation', [[0, 7.7, 0, 60], [0.12, 20, 200, 900], [0.5, 367.7, 300, 0], [0.55, 367.7]])],
                  sprites=[('Body', [[0, air_pic]])])
    c_land = clip('board_land', 0.25, False, curves=[('Body', 'scale.y', [[0, 0.85], [0.25, 1]])], sprites=[('Body', [[0, crouch_pic], [0.15, ride_pic]])])
    rider_anim = animator([('Jump', 'Trigger'), ('Land', 'Trigger'), ('Spin', 'Trigger'), ('Reset', 'Trigger'), ('Boarding', 'Bool')],
                          [('Ride', c_ride), ('Air', c_air), ('Spin', c_spin), ('Land', c_land)],
                          [on('Spin', 'Spin'), on('Jump', 'Air'), on('Land', 'Land'), on('Reset', 'Ride'), after('Land', 'Ride'), after('Spin', 'Air')])
    c_spray_on = clip('board_spray', 0.3, True, sprites=[('', [[0, spray[0]], [0.15, spray[1]]])], curves=[('', 'color.a', [[0, 1], [0.3, 1]])])
    c_spray_off = clip('board_spray_off', 0.2, False, curves=[('', 'color.a', [[0, 1], [0.2, 0]])])
    spray_anim = animator([('StartSnow', 'Trigger'), ('SnowEnd', 'Trigger')], [('Spraying', c_spray_on), ('Off', c_spray_off)],
                          [on('SnowEnd', 'Off'), on('StartSnow', 'Spraying')])
    c_tumble = clip('board_tumble', 0.6, True, sprites=[('', [[0, tumble_pic]])])
    c_lying = clip('board_lying', 3.0, False, sprites=[('', [[0, lying_pic]])], events=[(2.6, 'TriggerEvent', '0')])
    crash_anim = animator([('Reset', 'Trigger'), ('Wipeout', 'Trigger')], [('Tumble', c_tumble), ('Lying', c_lying)],
                          [on('Wipeout', 'Lying'), on('Reset', 'Tumble')])
    c_burst = clip('board_burst', 0.8, False, curves=[('', 'scale.x', [[0, 0.5], [0.3, 1.2], [0.8, 1.3]]), ('', 'scale.y', [[0, 0.5], [0.3, 1.2], [0.8, 1.3]]),
                                                     ('', 'color.a', [[0, 1], [0.4, 1], [0.8, 0]])])
    tiles = []
    for i in range(5):
        kids = []
        if i == 1:
            # The one rock: its tile is the one under Pilco, and it is laid again ahead while out of view.
            kids.append(obj('Rock', (SLOPE_TILE / 2, 0, -0.1), [sr(rocks[0], L, -5), {'type': 'CircleCollider2D', 'radius': 0.3, 'offset': [0, 0.3], 'isTrigger': True},
                                                              {'type': 'SlopeObstacle', 'sprites': rocks}], tag='Rock'))
        tiles.append(obj(f'Tile{i + 1}', (i * SLOPE_TILE, 0, 0), [sr(ground, L, -10)], kids))
    tree_tiles = [obj(f'Trees{i + 1}', (i * 8, 0, 0), [sr(trees, L, -20)]) for i in range(5)]
    range_tiles = [obj(f'Range{i + 1}', (-16 + i * 8, -2.6, 0), [sr(rng, L, -30)]) for i in range(5)]
    children = [
        obj('Peaks', components=[], children=range_tiles),
        obj('Trees', (0, -2.9, 0), [{'type': 'ScrollingBG', 'offset': 8, 'startX': -16}], tree_tiles),
        obj('Slope', (0, GROUND_LINE, 0), [{'type': 'ScrollingBG', 'offset': SLOPE_TILE, 'startX': -SLOPE_TILE}], tiles),
        # The snow itself: what a badly turned landing comes down on, and where the tumble ends.
        obj('Snowbank', (0, GROUND_LINE - 1.6, 0), [{'type': 'BoxCollider2D', 'size': [60, 3], 'isTrigger': True}], tag='Snow'),
        obj('Pilco', (0, GROUND_LINE, -0.5), [
            rider_anim,
            {'type': 'Snowboarding', 'groundY': GROUND_LINE, 'jumpHeight': 1, 'jumpSpeed': 1,
             'jumpArc': curve_keys((0, 0, 8, 8), (0.45, 1.5, 0, 0), (1.0, -0.25, -7, -7)),
             'anim': ref('Pilco', 'Animator'),
             'snowFXAnim': ref('Pilco/Spray', 'Animator'),
             'ground': ref('Slope', 'ScrollingBG'), 'trees': ref('Trees', 'ScrollingBG'),
             'wipeoutEffect': ref('Splash'), 'wipeoutPilco': ref('Tumble'),
             'scarflink': ref('Pilco/Scarf')}],
            [obj('Body', (0, 0, 0), [sr(ride_pic, L, 10)]),
             obj('Scarf', (0.18, 0.6, 0.05), [sr(scarf[0], L, 9)], rotation=-18.34),
             obj('Spray', (-0.55, 0.02, 0.1), [sr(spray[0], L, 8), spray_anim])], tag='Pilco', rotation=7.7),
        obj('Splash', (0, GROUND_LINE, -0.6), [sr(burst, 'Effects', 2), animator([], [('Burst', c_burst)])], active=False),
        obj('Tumble', (0, GROUND_LINE + 0.5, -0.5), [sr(tumble_pic, L, 11), crash_anim,
                                                    {'type': 'Rigidbody2D', 'bodyType': 1, 'fixedRotation': True},
                                                    {'type': 'Wipeout', 'forceMultiplier': 1.6},
                                                    {'type': 'AnimationTrigger', 'animEvents': [toggle('Restart')]}], active=False),
        obj('Restart', components=[{'type': 'SnowboardSwitcher', 'boarding': True}]),
    ]
    return {'name': 'SnowboardingDownTheSlope', 'children': children}


# ---- The surf ride -----------------------------------------------------------------------------
SURF_Y = -2.45   # Pilco's board on the water


def sea_strip(name, period, w_units, base, colour, crest, foam, seed):
    """A strip of sea that repeats every `period` units and is wide enough to slide one period."""
    W = int(w_units * 100)
    P = int(period * 100)
    n = W // P + 1
    b = [f'<rect x="0" y="{base}" width="{W}" height="{500 - base}" fill="{colour}"/>']
    b.append(band(P * n, base, [(6, n, 0.3)], 500, colour))
    r = random.Random(seed)
    marks = [(r.uniform(0, P), r.uniform(base + 20, 460)) for _ in range(4)]
    for k in range(n):
        for x, y in marks:
            xx = x + k * P
            b.append(f'<path d="M{f(xx)} {f(y)} q20 -9 40 0" fill="none" stroke="{crest}" stroke-width="5" stroke-linecap="round"/>')
    if foam:
        b.append(f'<path d="{smooth(wave(P * n, base + 4, [(5, n * 2, 0.1)], 20))}" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>')
    return pic(name, W, 500, ''.join(b), (0, 1 - base / 500))


def surf_wave(frame):
    """The big wave at Pilco's back, curling over; frame 2 and 3 are its crash."""
    b = []
    if frame < 2:
        lip = 20 + frame * 10
        b.append(path(f'M0 420 L0 150 Q60 {60 - frame * 6} 170 {lip + 40} Q250 {lip} 300 80 Q250 90 230 150 Q220 260 320 420 Z', '#86cde3'))
        b.append(path(f'M0 150 Q60 {60 - frame * 6} 170 {lip + 40} Q250 {lip} 300 80 Q250 90 230 150', 'none', 12, '#ffffff'))
        b.append(path('M230 150 Q220 260 320 420', 'none', 8, '#bfe9f4'))
        b += [circle(290 + 8 * frame, 86 + 10 * frame, 6, '#ffffff', 2, '#bfe9f4'), circle(310, 110 - 6 * frame, 4, '#ffffff', 2, '#bfe9f4')]
    else:
        drop = (frame - 1) * 90
        b.append(path(f'M0 420 L0 {150 + drop} Q120 {120 + drop} 240 {200 + drop * 0.6} Q300 {230 + drop * 0.5} 340 420 Z', '#86cde3'))
        r = random.Random(frame)
        b += [circle(r.uniform(60, 320), r.uniform(150 + drop, 330 + drop * 0.3), r.uniform(10, 26), '#ffffff', 3, '#bfe9f4') for _ in range(10)]
    return pic(f'surf_wave_{frame + 1}', 340, 420, ''.join(b), (0.8, 0.1))


def sea_rock(kind):
    foam = path('M0 66 Q20 56 40 64 Q60 54 80 64 Q100 56 118 66 Q100 76 80 70 Q60 78 40 70 Q20 76 0 66 Z', '#ffffff', 2.5, '#bfe9f4')
    if kind == 0:
        b = path('M14 66 Q10 30 40 20 Q64 8 88 26 Q110 40 104 66 Z', '#9aa3ad') + kline('M40 40 q14 -10 30 -2', '#7f8893', 4) + foam
        return pic('sea_rock', 118, 84, b, (0.5, 0.22))
    if kind == 1:
        b = path('M20 66 L30 20 L52 4 L66 30 L80 14 L98 66 Z', '#8f99a4') + path('M52 4 L58 36 L66 30 Z', '#b9c1ca', 2) + foam
        return pic('sea_rocks_twin', 118, 84, b, (0.5, 0.22))
    b = path('M6 58 Q60 42 114 56 Q116 68 108 70 Q60 58 10 72 Q2 68 6 58 Z', WOOD) + kline('M30 56 q10 -4 20 0 M70 54 q10 -3 20 0', WOOD_DARK, 3) + foam
    return pic('driftwood', 118, 84, b, (0.5, 0.22))


def surf_pictures():
    ride = pilco_pic('surf_ride', 'surf')
    hop = pilco_pic('surf_hop', 'hop', None, (), front=AP.body_of(svg(140, 170,
          '<path d="M-10 161 q20 -16 80 -14 q60 2 86 14 q-26 12 -86 12 q-60 0 -80 -12 z" ' + st('#ffe08a') + '/>')))
    tumble = pilco_pic('surf_tumble', 'slip')
    splash = pic('surf_splash', 160, 110, ''.join(circle(x, y, r, '#ffffff', 2.5, '#bfe9f4') for x, y, r in
                                                 [(30, 80, 16), (60, 56, 22), (96, 50, 18), (128, 76, 14), (80, 90, 20), (46, 30, 8), (112, 24, 10)]), (0.5, 0.15))
    return ride, hop, tumble, splash


def surf_template():
    ride, hop, tumble, splash = surf_pictures()
    waves = [surf_wave(i) for i in range(4)]
    rocks = [sea_rock(k) for k in range(3)]
    # Each strip is as wide as the view and one period of slide need, no wider: a picture past
    # the rasteriser's 2048 pixels is scaled on every frame, which was most of the surf's drawing.
    far = sea_strip('sea_far', 4, 16, 60, '#9fd6ea', '#e6f6fb', False, 2)
    near = sea_strip('sea_near', 3, 15, 40, SEA, '#ffffff', True, 5)
    L = 'Foreground'
    name = 'SurfingTheBigWave'
    c_ride = clip('surf_ride', 1.0, True, curves=[('Body', 'position.y', [[0, 0], [0.5, -0.05], [1.0, 0]]), ('Body', 'rotation', [[0, 0], [0.5, 2], [1.0, 0]])],
                  sprites=[('Body', [[0, ride]])])
    c_hop = clip('surf_hop', 0.5, False, sprites=[('Body', [[0, hop]])], curves=[('Body', 'rotation', [[0, 0], [0.5, 0]])])
    c_crash = clip('surf_crash', 2.6, False, sprites=[('Body', [[0, tumble]])],
                   curves=[('Body', 'rotation', [[0, 0], [0.5, -120], [1.0, -160]]), ('Body', 'position.y', [[0, 0], [0.3, 0.5], [1.0, -1.2]])],
                   active=[('Splash', [[0, False], [0.8, True]])], events=[(2.4, 'TriggerEvent', '0')])
    pilco_anim = animator([('surfJump', 'Trigger'), ('crash', 'Trigger'), ('reset', 'Trigger')],
                          [('Ride', c_ride), ('Hop', c_hop), ('Crash', c_crash)],
                          [on('crash', 'Crash'), on('surfJump', 'Hop'), on('reset', 'Ride'), after('Hop', 'Ride')])
    c_roll = clip('wave_roll', 1.6, True, sprites=[('Curl', [[0, waves[0]], [0.8, waves[1]]])], curves=[('Curl', 'position.y', [[0, 0], [0.8, 0.06], [1.6, 0]])])
    c_break = clip('wave_break', 1.2, False, sprites=[('Curl', [[0, waves[1]], [0.3, waves[2]], [0.7, waves[3]]])], curves=[('Curl', 'position.y', [[0, 0], [1.2, 0]])])
    wave_anim = animator([('crash', 'Trigger'), ('reset', 'Trigger')], [('Roll', c_roll), ('Break', c_break)], [on('crash', 'Break'), on('reset', 'Roll')])
    templates = []
    for i, (rk, y) in enumerate(zip(rocks, (SURF_Y, SURF_Y - 0.04, SURF_Y + 0.02))):
        templates.append(obj(['Rock', 'Rocks', 'Driftwood'][i], (0, y, 0), [sr(rk, L, 5), {'type': 'CircleCollider2D', 'radius': 0.3, 'offset': [0, 0.2], 'isTrigger': True},
                                                                         {'type': 'ObstacleScript'}], tag='Rock'))
    children = [
        obj('FarSea', (0, 0.1, 0), [{'type': 'ScrollingBackGround', 'offset': 4, 'speed': 1.2}],
            [obj('Strip', (-6, 0, 0), [sr(far, L, -30)])]),
        obj('Wave', (-1.25, SURF_Y - 0.5, 0), [wave_anim], [obj('Curl', components=[sr(waves[0], L, -20)])], scale=1.05),
        obj('NearSea', (0, SURF_Y - 0.14, 0), [{'type': 'ScrollingBackGround', 'offset': 3, 'speed': 3}],
            [obj('Strip', (-6, 0, 0), [sr(near, L, 20)])]),
        obj('Pilco', (0, SURF_Y, -0.5), [pilco_anim, {'type': 'AnimationTrigger', 'animEvents': [toggle(f'Restart')]}],
            [obj('Body', (0, 0, 0), [sr(ride, L, 10)]), obj('Splash', (0, 0, -0.1), [sr(splash, L, 21)], active=False)], tag='Pilco'),
        obj('Templates', components=[], children=templates, active=False),
        obj('SpawnPoint', (4.4, 0, 0)),
        obj('Deleter', (-5.2, 0, 0), [{'type': 'ColliderDeleter'}]),
        obj('Ride', components=[{'type': 'Surfing', 'jumpCurve': curve_keys((0, 0, 7, 7), (0.36, 1.35, 0, 0), (0.74, -0.12, -6, -6)),
                                  '_Pilco': ref(f'Pilco'), 'pilcoAnim': ref(f'Pilco', 'Animator'), 'waveAnim': ref(f'Wave', 'Animator'),
                                  'obstacles': [ref(f'Templates/{t["name"]}') for t in templates],
                                  'scrollingBG': [ref(f'FarSea', 'ScrollingBackGround'), ref(f'NearSea', 'ScrollingBackGround')],
                                  'spawnPoint': ref(f'SpawnPoint')}]),
        obj('Restart', components=[{'type': 'SurfScript'}], active=False),
    ]
    return {'name': name, 'children': children}


# ---- The ski runs: a strip that recycles what stands on it -----------------------------------
STRIP_TILE = 10.24


def ski_strip_tile(night):
    W, H = int(STRIP_TILE * 100), 300
    Wd = W + 4
    r = random.Random(17)
    b = [f'<rect x="0" y="0" width="{Wd}" height="{H}" fill="{SNOW}"/>', pband(W, 50, [(5, 2, 0.4), (3, 5, 1.2)], H, SNOW_SHADE)]
    for y0, amp, k in [(30, 8, 2), (70, 6, 3), (130, 10, 1)]:
        pts = wave(W, y0, [(amp, k, 0.2)], 40)
        pts.append((Wd, pts[1][1]))
        b.append(f'<path d="{smooth(pts)}" fill="none" stroke="#d3deea" stroke-width="3" stroke-linecap="round"/>')
    for _ in range(26):
        x, y = r.uniform(10, W - 10), r.uniform(40, H - 10)
        b.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r.uniform(10, 22))}" ry="{f(r.uniform(3, 5))}" fill="#ffffff" opacity="0.8"/>')
    b.append(f'<path d="M0 2 H{Wd}" stroke="{INK}" stroke-width="4" opacity="0.55"/>')
    return pic('ski_strip' + ('_night' if night else ''), Wd, H, ''.join(b), (0, 1))


def run_things():
    gate = pic('gate', 140, 190, kline('M30 190 V40', '#6f6a73', 5) + path('M30 40 h54 l-14 20 l14 20 h-54 z', RED, 3)
               + kline('M110 190 V50', '#6f6a73', 5) + path('M110 50 h-50 l12 18 l-12 18 h50 z', BLUE, 3) + ellipse(70, 186, 60, 6, '#dde7f1', 0))
    mogul = pic('mogul', 200, 70, path('M0 66 Q50 10 100 20 Q150 10 200 66 Z', SNOW, 4) + path('M30 50 Q70 26 110 34', 'none', 4, SNOW_SHADE))
    snowman = pic('run_snowman', 140, 200, circle(70, 150, 42, SNOW, 4) + circle(70, 76, 32, SNOW, 4) + circle(58, 70, 4, INK, 0) + circle(82, 70, 4, INK, 0)
                  + path('M70 78 l20 6 l-20 4 z', ORANGE, 2) + rect(44, 30, 52, 16, RED, 6, 3) + kline('M40 120 l-30 -24 M100 120 l30 -24', WOOD_DARK, 5))
    sign = pic('run_sign', 140, 200, kline('M70 200 V60', WOOD_DARK, 8) + path('M14 20 h112 v50 h-112 z', YELLOW, 4)
               + circle(44, 45, 12, 'none', 4) + path('M80 33 l14 24 h-28 z', 'none', 4))
    return gate, mogul, snowman, sign


def ski_template(name, night):
    tile = ski_strip_tile(night)
    gate, mogul, snowman, sign = run_things()
    L = 'Foreground'
    skis = [pilco_pic(f'ski_{i + 1}', 'ski', None, ('beanie', 'goggles', 'scarf')) for i in range(1)]
    lean = pilco_pic('ski_lean', 'ski', None, ('beanie', 'goggles', 'scarf'), rotate=6)
    c_ski = clip('ski_along', 2.0, True, sprites=[('Body', [[0, skis[0]], [1.0, lean]])],
                 curves=[('Body', 'position.y', [[0, 0], [0.5, 0.04], [1.0, 0], [1.5, 0.04], [2.0, 0]])])
    strip_tiles = [obj(f'Snow{i + 1}', (-STRIP_TILE + i * STRIP_TILE, 0, 0), [sr(tile, L, -10)]) for i in range(4)]
    things = [obj(n, (0, 0, 0), [sr(p, L, -5)], active=False) for n, p in (('Gate', gate), ('Mogul', mogul), ('Snowman', snowman), ('Sign', sign))]
    trees = slope_trees()
    rng = slope_range()
    children = [
        obj('Peaks', children=[obj(f'Range{i + 1}', (-16 + i * 8, -2.6, 0), [sr(rng, L, -30)]) for i in range(5)]),
        obj('Trees', (0, -2.9, 0), [{'type': 'ScrollingBG', 'offset': 8, 'startX': -16, 'speed': -1.4}],
            [obj(f'Trees{i + 1}', (i * 8, 0, 0), [sr(trees, L, -20)]) for i in range(5)]),
        obj('Run', (0, PILCO_Y, 0), [{'type': 'ScrollGround', 'scrollSpd': 0.07, 'returnPos': -20.48, 'doesSpawn': True}], strip_tiles),
        obj('Pool', (6.5, PILCO_Y, 0), [{'type': 'ObstacleSpawning', 'ground': ref(f'Run'),
                                          'obstacles': [ref(f'Pool/{t["name"]}') for t in things]}], things),
        obj('Pilco', (0, PILCO_Y, -0.5), [animator([], [('Ski', c_ski)])], [obj('Body', components=[sr(skis[0], L, 10)])], tag='Pilco'),
    ]
    if night:
        children.append(obj('Floodlight', (1.8, PILCO_Y, 0.3), [sr('art/places/mountain/floodlight.svg', L, -15)],
                            [obj('Glow', components=[sr('art/places/mountain/floodlight_lights.svg', L, -14, night=False)])]))
    return {'name': name, 'children': children}


# ---- Volleyball ------------------------------------------------------------------------------
def volleyball_template():
    name = 'BeachVolleyball'
    ball = pic('volleyball', 60, 60, g(K.ball('#ffffff', '#86c9e3', 22), 30, 30), (0.5, 0.5))
    net = pic('volley_net', 300, 240, kline('M20 240 V40 M280 240 V40', '#9aa3ad', 8) + rect(20, 40, 260, 60, 'none', 0, 2.5) +
              ''.join(kline(f'M{x} 40 V100', INK, 1.5) for x in range(40, 280, 20)) + ''.join(kline(f'M20 {y} H280', INK, 1.5) for y in (60, 80)) +
              rect(20, 36, 260, 8, '#ffffff', 3, 2.5))
    ready = pilco_pic('volley_ready', 'hold_up')
    jump = pilco_pic('volley_jump', 'cheer')
    nami_ready = C.cast_svg('Nami', 'reach')
    nami_jump = C.cast_svg('Nami', 'cheer')
    ART['minigames/nami_volley_ready.svg'] = nami_ready
    ART['minigames/nami_volley_jump.svg'] = nami_jump
    surfer_ready = C.folk_svg('tourist', 'reach')
    surfer_jump = C.folk_svg('tourist', 'cheer')
    ART['minigames/surfer_volley_ready.svg'] = surfer_ready
    ART['minigames/surfer_volley_jump.svg'] = surfer_jump
    hit = pic('volley_hit', 90, 70, ''.join(kline(f'M45 35 l{dx} {dy}', YELLOW, 4) for dx, dy in [(-30, -20), (30, -20), (-36, 6), (36, 6), (0, -30)]), (0.5, 0.5))
    dust = pic('sand_puff', 120, 50, ''.join(circle(x, y, r, '#f7ecd0', 2, SAND_DARK) for x, y, r in [(24, 34, 12), (52, 26, 16), (84, 32, 13), (104, 40, 8)]))

    def jumper(pic_ready, pic_jump, key):
        c_wait = clip(f'{key}_wait', 1.0, True, sprites=[('Body', [[0, pic_ready]])], curves=[('Body', 'position.y', [[0, 0], [1.0, 0]])])
        c_jump = clip(f'{key}_jump', 0.5, False, sprites=[('Body', [[0, pic_jump]])], curves=[('Body', 'position.y', [[0, 0, 4, 4], [0.25, 0.55, 0, 0], [0.5, 0, -4, -4]])])
        return animator([('jump', 'Trigger')], [('Wait', c_wait), ('Jump', c_jump)], [on('jump', 'Jump'), after('Jump', 'Wait')])

    c_dust = clip('sand_puff', 0.5, False, curves=[('', 'color.a', [[0, 1], [0.5, 0]]), ('', 'scale.x', [[0, 0.6], [0.5, 1.3]])])
    c_dust_idle = clip('sand_puff_idle', 0.1, False, curves=[('', 'color.a', [[0, 0], [0.1, 0]])])
    c_hit = clip('volley_hit', 0.3, False, curves=[('', 'color.a', [[0, 1], [0.3, 0]]), ('', 'scale.x', [[0, 0.6], [0.3, 1.2]]), ('', 'scale.y', [[0, 0.6], [0.3, 1.2]])])
    Y = PILCO_Y
    children = [
        obj('Net', (0, Y, 0.2), [sr(net, 'Props', 5)]),
        # The camera comes to Pilco's object: it stands at the middle of the court, his body on his side of the net.
        obj('Pilco', (0, Y, -0.5), [jumper(ready, jump, 'pilco_volley')], [obj('Body', (-1.6, 0, 0), [sr(ready, 'Characters', 0)])], tag='Pilco'),
        obj('Nami', (1.35, Y, -0.3), [jumper('art/minigames/nami_volley_ready.svg', 'art/minigames/nami_volley_jump.svg', 'nami_volley'),
                                     {'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 3, 'doHermite': True}],
                                      '_Waypoints': [{'wp': ref(f'Spots/Back'), 'timeBetween': 2.2}, {'wp': ref(f'Spots/Front'), 'timeBetween': 2.2}]}],
            [obj('Body', components=[sr('art/minigames/nami_volley_ready.svg', 'Characters', -1, flip=True)])]),
        obj('Surfer', (2.2, Y, -0.25), [jumper('art/minigames/surfer_volley_ready.svg', 'art/minigames/surfer_volley_jump.svg', 'surfer_volley')],
            [obj('Body', components=[sr('art/minigames/surfer_volley_ready.svg', 'Characters', -2, flip=True)])]),
        obj('Spots', children=[obj('Front', (1.1, Y, -0.3)), obj('Back', (1.6, Y, -0.3))]),
        obj('P1', (-1.45, Y + 1.55, 0)), obj('P2', (1.4, Y + 1.55, 0)), obj('Top', (0, Y + 1.9, 0)),
        obj('Ball', (-1.45, Y + 1.55, -0.6), [sr(ball, 'Characters', 6)]),
        obj('Hit', (0, 0, -0.6), [sr(hit, 'Effects', 0), animator([], [('Pop', c_hit)])]),
        obj('Dust', (0, Y, -0.55), [sr(dust, 'Characters', 7), animator([('jump', 'Trigger')], [('Still', c_dust_idle), ('Puff', c_dust)], [on('jump', 'Puff'), after('Puff', 'Still')])]),
        obj('Rally', components=[{'type': 'VolleyballManager', 'bounce': True, 'mult': 0.85, 'displacementH': 2,
                                  'Ball': ref(f'Ball'), 'p1': ref(f'P1'), 'p2': ref(f'P2'), 'movingObj2': ref(f'Nami'),
                                  'controlPoint': ref(f'Top'),
                                  'anims': [ref(f'Pilco', 'Animator'), ref(f'Nami', 'Animator'), ref(f'Surfer', 'Animator')],
                                  'HitFx': ref(f'Hit'), 'DustFX': ref(f'Dust')}]),
    ]
    return {'name': name, 'children': children}


# ---- Sunbathing ------------------------------------------------------------------------------
TANS = [('pale', '#fffaf2', '#efe4d6'), ('sunkissed', '#f8e6cc', '#ecd6b6'), ('golden', '#efcd9f', '#e0b987'), ('toasted', '#dcab76', '#c99560')]


def lying_tones():
    """Pilco on his towel in every tone of his tan, each in two breaths (the same frames, so the
    tan laid over him breathes with him)."""
    out = {}
    for key, fur, shade in TANS:
        old = (make_art.FUR, C.FUR, C.FUR_SHADE)
        make_art.FUR, C.FUR, C.FUR_SHADE = fur, fur, shade
        try:
            frames = []
            for i, tilt in enumerate((0, -1.5)):
                body = AP.body_of(C.pilco_lying('closed', (), tilt=tilt, z=False))
                frames.append(pic(f'tan_{key}_{i + 1}', 210, 120, body, (0.5, 0.05)))
            out[key] = frames
        finally:
            make_art.FUR, C.FUR, C.FUR_SHADE = old
    return out


def tanning_template():
    name = 'SunbathingUnderAnUmbrella'
    tones = lying_tones()
    towel = pic('sun_towel', 280, 44, f'<path d="M10 32 L40 6 H250 L270 32 Z" {st(BLUE)}/>' + ''.join(kline(f'M{x} 6 L{x - 14} 32', '#ffffff', 6) for x in range(76, 250, 36)), (0.5, 0.3))
    shades = pic('sun_shades', 60, 24, rect(4, 4, 22, 14, '#3f3a4a', 6, 2) + rect(34, 4, 22, 14, '#3f3a4a', 6, 2) + kline('M26 10 h8', '#3f3a4a', 3), (0.5, 0.5))
    drink = pic('sun_drink', 60, 90, path('M14 30 L46 30 L40 84 L20 84 Z', '#f59a3a', 3) + ellipse(30, 30, 16, 5, '#ffd36b', 2.5)
                + kline('M36 30 L48 4', PINK, 4) + path('M22 28 q-10 -20 6 -22 q4 10 -6 22 z', GREEN, 2))
    sizzle = pic('sun_sizzle', 80, 70, ''.join(kline(f'M{x} 64 q-10 -12 0 -24 q10 -12 0 -24', '#ffffff', 4) for x in (20, 40, 60)), (0.5, 0))
    L = 'Characters'
    phases = [
        {'name': 'Sun-kissed', 'timeTillTan': 15, 'sprites': tones['sunkissed'],
         'onEnterPhase': [{'target': ref(f'Shades'), 'method': 'SetActive', 'arg': True}]},
        {'name': 'Golden', 'timeTillTan': 20, 'sprites': tones['golden'],
         'onEnterPhase': [{'target': ref(f'Drink'), 'method': 'SetActive', 'arg': True}]},
        {'name': 'Toasted', 'timeTillTan': 20, 'sprites': tones['toasted'],
         'onEnterPhase': [{'target': ref(f'Sizzle'), 'method': 'SetActive', 'arg': True}]},
    ]
    Y = PILCO_Y
    c_sizzle = clip('sun_sizzle', 2.0, True, curves=[('Wisps', 'color.a', [[0, 0], [1.0, 0.8], [2.0, 0]]), ('Wisps', 'position.y', [[0, 0], [2.0, 0.3]])])
    children = [
        obj('Towel', (0, Y, 0.1), [sr(towel, 'Props', 6)]),
        obj('Pilco', (0.05, Y + 0.02, -0.5), [sr(tones['pale'][0], L, 0), {'type': 'SimpleAnim', 'sprites': tones['pale'], 'fps': 1}], tag='Pilco'),
        obj('Tan', (0.05, Y + 0.02, -0.51), [sr(tones['sunkissed'][0], L, 1, color={'r': 1, 'g': 1, 'b': 1, 'a': 0}),
                                             {'type': 'SimpleAnim', 'sprites': tones['sunkissed'], 'fps': 1}]),
        obj('Shades', (0.45, Y + 0.76, -0.52), [sr(shades, L, 2)], active=False),
        obj('Drink', (1.15, Y, -0.4), [sr(drink, L, 3)], active=False),
        obj('Sizzle', (0.1, Y + 0.75, -0.6), [animator([], [('Rise', c_sizzle)])], [obj('Wisps', components=[sr(sizzle, 'Effects', 0)])], active=False),
        obj('Sun', components=[{'type': 'PilcoTanning', 'baseAnim': ref(f'Pilco', 'SimpleAnim'), 'tanAnim': ref(f'Tan', 'SimpleAnim'),
                                'baseSr': ref(f'Pilco', 'SpriteRenderer'), 'tanSr': ref(f'Tan', 'SpriteRenderer'), 'tanPhases': phases}]),
    ]
    return {'name': name, 'children': children}


# ---- The coconut palm ------------------------------------------------------------------------
def coconut_template():
    name = 'ClimbingACoconutPalm'
    Y = PILCO_Y
    TOP = Y + 5.4      # where the coconuts hang, in the crown
    HEAD = 1.7         # Pilco's object is the top of his head; his body hangs below it
    CLIMB = 1.6        # how far up the trunk he gets before the coconut comes down
    trunk = pic('palm_trunk', 120, 560, path('M44 560 Q30 300 56 40 L76 40 Q64 300 80 560 Z', '#a9744f', 4)
                + ''.join(kline(f'M{46 - i * 0.5:.0f} {520 - i * 48} q16 -8 30 0', '#8a5a3b', 3) for i in range(10)))
    crown = pic('palm_crown', 360, 200, ''.join(
        path(f'M180 90 Q{180 + dx * 0.5} {90 + dy * 0.5 - 30} {180 + dx} {90 + dy} Q{180 + dx * 0.5} {90 + dy * 0.5 + 10} 180 90 Z', '#7cc36b', 3)
        for dx, dy in [(-170, 40), (-130, -40), (-60, -80), (60, -80), (130, -40), (170, 40), (-100, 90), (100, 90)])
        + circle(160, 104, 14, '#8a5a3b', 3) + circle(196, 106, 13, '#8a5a3b', 3), (0.5, 0.45))
    coconut = pic('coconut', 50, 50, circle(25, 25, 20, '#8a5a3b', 3) + circle(18, 18, 3, INK, 0) + circle(30, 16, 3, INK, 0) + circle(24, 28, 3, INK, 0), (0.5, 0.5))
    climb1 = pilco_pic('climb_1', 'climb')
    climb2 = pilco_pic('climb_2', 'reach')
    fall = pilco_pic('fall', 'slip')
    dazed = pic('dazed', 210, 150, g(AP.body_of(C.pilco_lying('closed', (), tilt=0, z=False)), 0, 30) + g(AP.dizzy_stars()[2], 130, 14, 0.9), (0.5, 0.1))
    bonk = pic('bonk', 80, 80, ''.join(kline(f'M40 40 l{dx} {dy}', YELLOW, 5) for dx, dy in [(-30, -16), (30, -16), (0, -34), (-24, 18), (24, 18)])
               + circle(40, 40, 8, '#ffffff', 2), (0.5, 0.5))
    # The climb: up the trunk in small pulls, then holding on below the crown. The whole climb
    # with its fall is one clip; the coconut's hit plays it from 76.7 %, where the fall begins:
    # knocked off, down the trunk, flat on the sand.
    length = 6.0
    knock = round(0.767 * length, 3)
    c_climb = clip('palm_climbing', 4.6, False,
                   curves=[('Body', 'position.y', [[0, -HEAD], [1.2, -HEAD + 0.5], [2.4, -HEAD + 1.0], [3.6, -HEAD + CLIMB], [4.6, -HEAD + CLIMB]])],
                   sprites=[('Body', [[0, climb1], [0.6, climb2], [1.2, climb1], [1.8, climb2], [2.4, climb1], [3.0, climb2], [3.6, climb1]])])
    c_knocked = clip('palm_climb_coconut', length, False,
                     curves=[('Body', 'position.y', [[0, -HEAD], [knock, -HEAD + CLIMB], [knock + 0.25, -HEAD + CLIMB + 0.15], [length - 0.3, -HEAD - 0.1], [length, -HEAD]]),
                             ('Body', 'rotation', [[0, 0], [knock, 0], [length - 0.3, -80], [length, -90]])],
                     sprites=[('Body', [[0, climb1], [knock, fall]])],
                     active=[('Bonk', [[0, False], [knock, True], [knock + 0.5, False]])])
    c_dazed = clip('palm_dazed', 4.0, False, sprites=[('Body', [[0, dazed]])],
                   curves=[('Body', 'position.y', [[0, -HEAD + 0.02], [4.0, -HEAD + 0.02]]), ('Body', 'rotation', [[0, 0], [4.0, 0]])],
                   events=[(2.5, 'GameOver', '')])
    pilco_anim = animator([], [('Climbing', c_climb), ('Pilco_ClimbCoconut', c_knocked), ('Dazed', c_dazed)], [after('Pilco_ClimbCoconut', 'Dazed')])
    c_hang = clip('coconut_hang', 5.0, False, curves=[('', 'rotation', [[0, -8], [1, 8], [2, -8], [3, 8], [4, -8], [5, 0]])])
    c_fall = clip('coconut_fall', 1.1, False, curves=[('', 'position.y', [[0, TOP, 0, 0], [1.1, Y + 0.2, -12, -12]])])
    hit_at = Y + HEAD + CLIMB
    c_bounce = clip('coconut_bounce', 1.2, False,
                    curves=[('', 'position.y', [[0, hit_at, 6, 6], [0.3, hit_at + 0.6, 0, 0], [1.0, Y + 0.2, -9, -9], [1.2, Y + 0.2]]),
                            ('', 'position.x', [[0, 0.1], [1.2, 1.3]]), ('', 'rotation', [[0, 0], [1.2, -540]])])
    coconut_anim = animator([('Hit', 'Trigger')], [('Hang', c_hang), ('Fall', c_fall), ('Bounce', c_bounce)], [on('Hit', 'Bounce'), after('Hang', 'Fall')])
    children = [
        obj('Trunk', (0.1, Y, 0.3), [sr(trunk, 'Props', 3)]),
        obj('Crown', (0.2, TOP + 0.05, 0.2), [sr(crown, 'Props', 8)]),
        obj('Pilco', (-0.05, Y + HEAD, -0.5), [pilco_anim, {'type': 'AnimationTrigger'}], [
            obj('Body', (0, -HEAD, 0), [sr(climb1, 'Characters', 0)]),
            obj('Head', (0, CLIMB, 0)),
            obj('Bonk', (0.1, CLIMB + 0.15, -0.1), [sr(bonk, 'Effects', 0)], active=False)], tag='Pilco'),
        obj('Coconut', (0.1, TOP, -0.55), [sr(coconut, 'Characters', 4), coconut_anim, {'type': 'CoconutHit', 'pilco': ref(f'Pilco/Head')}]),
    ]
    return {'name': name, 'children': children}


# ---- The ski lift ----------------------------------------------------------------------------
def chair(rider=''):
    """A chair hanging from its grip on the cable: the picture's pivot is the grip."""
    b = (kline('M100 0 V96', '#5e636b', 5) + circle(100, 6, 9, '#5e636b', 3) + rider
         + f'<path d="M40 96 h120 v16 h-120 z" {st(RED)}/><path d="M40 112 v60 h120 v-60" fill="none" stroke="#5e636b" stroke-width="5"/>'
         + f'<rect x="30" y="166" width="140" height="20" rx="8" {st(RED)}/>' + kline('M40 186 h120', '#5e636b', 4))
    return 200, 200, b, (0.5, 1)


def lift_pictures():
    riders = [pic('lift_chair_empty', *chair())]
    for who in ('skier', 'snowboarder', 'villager_rabbit', 'villager_bear'):
        riders.append(pic(f'lift_chair_{who}', *chair(g(AP.body_of(C.folk_svg(who, 'sit')), 30, 12, 1.0))))
    for who in ('Kuma', 'Inu'):
        riders.append(pic(f'lift_chair_{who.lower()}', *chair(g(AP.body_of(C.cast_svg(who, 'sit')), 36, 26, 0.9))))
    pilco = pic('lift_chair_pilco', *chair(g(AP.pilco_body('seated', None, ('beanie', 'scarf')), 30, 12, 1.0)))
    pic('lift_tower', 130, 640, path('M44 640 L58 40 H72 L86 640 Z', '#9aa3ad') + rect(6, 28, 118, 14, '#7a838d', 4, 3) + circle(16, 28, 10, '#5e636b', 3)
        + circle(114, 28, 10, '#5e636b', 3) + rect(6, 22, 118, 8, SNOW, 3, 0))
    pic('lift_clamp', 40, 40, circle(20, 20, 10, '#5e636b', 3) + kline('M20 10 V2', '#5e636b', 3), (0.5, 0.5))
    return riders, pilco


def cable(name, y, span, sag, order, chairs=0, riders=(), hung=(), scale=1.0, depth=0.4):
    """A cable from x = -span/2 to span/2 at height y, sagging between its towers, with chairs
    riding it from the far end, or things hung along it (the clamps, Pilco's own chair)."""
    half = span / 2
    rope = f'{name}/Cable'
    kids = [obj(f'Chair{i + 1}', (0, 0, -0.1 * i), [sr(riders[i % len(riders)], 'Props', order + 1),
                                                      {'type': 'Skilift', 'rope': ref(rope, 'Rope'), 'moveTimer': round(1 - i / chairs, 4), 'characters': list(riders)}],
                scale=scale) for i in range(chairs)]
    for i, h in enumerate(hung):
        # Where the rope will hang it, already: the camera looks for Pilco before the rope moves him.
        t = (i + 1) / (len(hung) + 1)
        h['position'][0], h['position'][1] = round(t * span, 4), round(-4 * sag * t * (1 - t), 4)
        kids.append(h)
    cable_obj = obj('Cable', (-half, 0, 0), [
        {'type': 'LineRenderer', 'width': 0.045 * scale, 'color': {'r': 0.36, 'g': 0.27, 'b': 0.21, 'a': 1}, 'sortingLayer': 'Props', 'order': order},
        {'type': 'Rope', 'ropeFidelity': 24, 'endPointX': span, 'curve': curve_keys((0, 0, -4 * sag, -4 * sag), (0.5, -sag, 0, 0), (1, 0, 4 * sag, 4 * sag)),
         'ropeObjects': [ref(f'{rope}/{h["name"]}') for h in hung]}], kids)
    return obj(name, (0, y, depth), [], [
        obj('TowerNear', (-half, -6.4 * scale, 0.1), [sr('art/minigames/lift_tower.svg', 'Props', order - 1)], scale=scale),
        obj('TowerFar', (half, -6.4 * scale, 0.1), [sr('art/minigames/lift_tower.svg', 'Props', order - 1)], scale=scale),
        cable_obj])


def lift_templates():
    riders, pilco_chair = lift_pictures()
    out = []
    # Riding: Pilco's chair hangs at the middle of his cable (the view goes up with him), and the
    # chairs coming down pass on the other cable behind.
    name = 'RidingTheSkiLift'
    c_sway = clip('lift_sway', 3.0, True, curves=[('', 'rotation', [[0, -3], [1.5, 3], [3.0, -3]])])
    pilco = obj('Pilco', (0, 0, -0.5), [sr(pilco_chair, 'Characters', 0), animator([], [('Sway', c_sway)])], tag='Pilco')
    out.append({'name': name, 'children': [
        cable('Down', 3.4, 12, 0.7, -8, 4, riders[1:], scale=0.8, depth=0.6),
        cable('Up', 2.4, 14, 0.9, -4, hung=[pilco]),
    ]})
    # Queueing at the foot: the chairs swing round overhead while the queue shuffles on.
    name = 'QueueingForTheSkiLift'
    queue = pic('lift_queue_poles', *AP.queue_poles())
    ART['minigames/queue_skier.svg'] = C.folk_svg('skier', 'stand')
    stand = pilco_pic('queue_stand', 'stand', 'ski_poles', ('beanie', 'goggles'))
    look = pilco_pic('queue_look', 'look_up', 'ski_poles', ('beanie', 'goggles'))
    out.append({'name': name, 'children': [
        cable('Lift', 3.2, 12, 0.7, -5, 4, riders),
        obj('Queue', (0.2, PILCO_Y, 0.2), [sr(queue, 'Props', 5)], scale=0.8),
        obj('Pilco', (0, PILCO_Y, -0.5), [sr(stand, 'Characters', 0), {'type': 'SimpleAnim', 'sprites': [stand, stand, look, look], 'fps': 1}], tag='Pilco'),
        obj('Skier', (1.3, PILCO_Y + 0.02, -0.3), [sr('art/minigames/queue_skier.svg', 'Characters', -1, flip=True)]),
    ]})
    return out


# ---- Hikes before a scrolling view -----------------------------------------------------------
def hike_view(kind):
    """A long view that repeats every eight units: meadows and peaks, or the forest's edge, with
    the trail Pilco walks along 2.2 units above its bottom edge."""
    W, H = 800, 560
    Wd = W + 4
    WALK = 340
    r = random.Random(31 if kind == 'mountain' else 37)
    b = []

    def repeat(x, pad, draw):
        for dx in (-W, 0, W):
            if -pad < x + dx < Wd + pad:
                b.append(draw(x + dx))

    if kind == 'mountain':
        b += [pband(W, 110, [(40, 2, 0.3), (16, 5, 1.1)], H, '#c9d6e6'), pband(W, 160, [(26, 3, 2.0), (12, 6, 0.5)], H, '#b1c3d8')]
        for x, peak in [(160, 30), (520, 10)]:
            repeat(x, 220, lambda xx, peak=peak: path(f'M{f(xx - 190)} 250 L{f(xx)} {peak} L{f(xx + 200)} 250 Z', '#a9b8cc', 4)
                   + path(f'M{f(xx - 60)} {peak + 70} L{f(xx)} {peak} L{f(xx + 64)} {peak + 74} L{f(xx + 24)} {peak + 58} L{f(xx - 10)} {peak + 78} Z', '#ffffff', 3))
        b.append(pband(W, 240, [(12, 2, 0.9), (6, 5, 0.2)], H, '#bfe6a8'))
        b.append(pband(W, 290, [(8, 3, 1.6)], H, '#a8d98f'))
        for _ in range(14):
            x, hh = r.uniform(0, W), r.uniform(50, 90)
            repeat(x, 40, lambda xx, hh=hh: path(f'M{f(xx - 18)} 320 L{f(xx)} {f(320 - hh)} L{f(xx + 18)} 320 Z', '#5f9a70', 3))
        b.append(pband(W, 318, [(4, 4, 0.4)], H, '#9fd68a'))
        b.append(pband(W, WALK + 6, [(3, 2, 0.7)], WALK + 40, '#e0c79a'))
        for _ in range(30):
            x, y = r.uniform(0, W), r.uniform(WALK + 50, H - 10)
            b.append(circle(x, y, 4, r.choice([PINK, YELLOW, '#ffffff', PURPLE]), 0))
    else:
        b.append(pband(W, 60, [(16, 2, 0.3)], H, '#cfe6c4'))
        for base, col, n, size in [(250, '#8fbf8a', 12, 0.9), (322, '#6fa36a', 9, 1.2)]:
            for i in range(n):
                x, sc = i * W / n + r.uniform(-20, 20), size * r.uniform(0.8, 1.2)
                repeat(x, 120, lambda xx, sc=sc, base=base, col=col: rect(xx - 8 * sc, base - 20, 16 * sc, 60, WOOD_DARK, 3, 3)
                       + circle(xx, base - 70 * sc, 60 * sc, col, 4) + circle(xx - 34 * sc, base - 40 * sc, 38 * sc, col, 4)
                       + circle(xx + 36 * sc, base - 44 * sc, 40 * sc, col, 4))
        b.append(pband(W, 330, [(6, 3, 0.9)], H, '#9fd68a'))
        b.append(pband(W, WALK + 6, [(3, 2, 0.4)], WALK + 44, '#d9b98f'))
        for _ in range(20):
            x, y = r.uniform(0, W), r.uniform(WALK + 60, H - 10)
            b.append(path(f'M{f(x)} {f(y)} l6 -12 l6 12', 'none', 3, '#7fb86a'))
    return pic(f'hike_view_{kind}', Wd, H, ''.join(b), (0, 0))


def hike_template(name, kind, wear, held=None):
    view = hike_view(kind)
    key = '_'.join([kind] + list(wear) + ([held] if held else []))
    walk1 = pilco_pic(f'hike_{key}_walk1', 'walk1', held, wear)
    walk2 = pilco_pic(f'hike_{key}_walk2', 'walk2', held, wear)
    look = pilco_pic(f'hike_{key}_look', 'look_up', held, wear)
    c_walk = clip(f'hike_{key}_walk', 0.6, True, sprites=[('Body', [[0, walk1], [0.3, walk2]])], curves=[('Body', 'position.y', [[0, 0], [0.15, 0.06], [0.3, 0], [0.45, 0.06], [0.6, 0]])])
    c_look = clip(f'hike_{key}_look', 1.0, False, sprites=[('Body', [[0, look]])], curves=[('Body', 'position.y', [[0, 0], [1, 0]])])
    # "Right": which way he turns to look when he stops.
    anim = animator([('Walk', 'Trigger'), ('Right', 'Bool')], [('Walking', c_walk), ('LookAhead', c_look), ('LookBack', c_look)],
                    [on('Walk', 'Walking'), dict(after('Walking', 'LookAhead', 9.0), conditions=[{'parameter': 'Right', 'mode': 'If'}]),
                     dict(after('Walking', 'LookBack', 9.0), conditions=[{'parameter': 'Right', 'mode': 'IfNot'}])])
    L = 'Foreground'
    # The view's start is fixed by the walk (-498.4 across, -4.6 up, in its holder's space): the
    # holder puts that start past the window's right edge and its feet under Pilco's. The view
    # moves right (Pilco walks left) and its tiles are laid from the start leftwards; the pause
    # keeps the speed a hair above nothing so they stay on that side.
    holder = (498.4 + 16, 4.6 + PILCO_Y - 2.2)
    tiles = [obj(f'View{i + 1}', (i * 8, 0, 0), [sr(view, L, -30)]) for i in range(6)]
    children = [
        obj('ViewHolder', (holder[0], holder[1], 0), [], [obj('Landscape', (0, 0, 0), [{'type': 'ScrollingBG', 'offset': 8}], tiles)]),
        obj('Pilco', (0, PILCO_Y, -0.5), [anim, {'type': 'PilcoHiking', 'walkLength': 9, 'walkSpeed': 0.9, 'pauseLength': 4, 'walkDir': True,
                                               'anim': ref(f'Pilco', 'Animator'), 'scrollingBG': ref(f'ViewHolder/Landscape', 'ScrollingBG')}],
            [obj('Body', components=[sr(walk1, L, 10, flip=True)])], tag='Pilco'),
    ]
    return {'name': name, 'children': children}


# ---- Writing it all --------------------------------------------------------------------------
def templates():
    out = [snowboard_template(), surf_template(), ski_template('SkiingDownTheSlope', False), ski_template('NightSkiingUnderTheLights', True),
           volleyball_template(), tanning_template(), coconut_template()]
    out += lift_templates()
    out += [hike_template('HikingUpTheMountain', 'mountain', ('rucksack', 'bandana')),
            hike_template('HikingTheMiddleTrail', 'mountain', ('rucksack',)),
            hike_template('HikingTheForestTrail', 'forest', ('rucksack',)),
            hike_template('HikingIntoTheForest', 'forest', ('rucksack', 'bandana'), 'map'),
            hike_template('HikingHomeFromTheForest', 'forest', ('rucksack',), 'hand_lantern')]
    return out


# The rides stand where nothing of the place rises above their horizon in a portrait window
# (activity_table.py says the same, so make_activities.py keeps them there).
SPOTS = {'SnowboardingDownTheSlope': 3919.5, 'SurfingTheBigWave': 6339.5}


def place_activities():
    import re
    full = os.path.join(ROOT, 'data', 'activities.json')
    lines = open(full).read().split('\n')
    for i, text in enumerate(lines):
        m = re.search(r'"activityName": "([^"]+)"', text)
        if m and m.group(1) in SPOTS:
            lines[i] = re.sub(r'"activityPosition": \[([^,\]]*),', f'"activityPosition": [{SPOTS[m.group(1)]},', text, count=1)
    with open(full, 'w') as f:
        f.write('\n'.join(lines))


def main():
    acts = {a['activityName'] for a in load('data/activities.json')['activities']}
    place_activities()
    docs = templates()
    for doc in docs:
        if doc['name'] not in acts:
            raise SystemExit(f'make_minigames: no activity named {doc["name"]} in the table')
        save(f'templates/PilcoActivities/{doc["name"]}.json', doc)
    import game_over_layout
    game_over_layout.write_page(ART, CLIPS)
    for path, text in ART.items():
        write(path, text)
    for path, doc in CLIPS.items():
        save(path, doc)
    K.prune('art/minigames', ['art/' + p for p in ART])
    K.prune('anims/minigames', CLIPS)
    print(f'make_minigames: {len(docs)} activities, {len(ART)} pictures, {len(CLIPS)} clips')


if __name__ == '__main__':
    main()
