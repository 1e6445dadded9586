#!/usr/bin/env python3
"""Builds the scene content of every activity (content/templates/PilcoActivities/<name>.json) from
the activity table: Pilco in the pose the activity's name calls for, with what he holds and wears,
the props of the activity and the friends it names beside him, and their motion. The table below
says it for each activity (the words of a name rarely tell enough on their own); activities added
to the table later and not listed here get a pose from the words of their name and are reported.
Draws the poses and props it uses into content/art/pilco/act and content/art/props/activities.
Home activities happen inside the house, at its furniture: their places are set here too.
Run from the repository root after make_art.py, make_characters.py, make_props.py, make_living.py."""
import json, os, re, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK
from make_scenes import load, save, PILCO_Y
import living_kit as K
from living_kit import g, line, RED, ORANGE, YELLOW, GREEN, BLUE, PINK, PURPLE
import make_characters as C
import activity_props as AP
import make_living as L

ART = {}
CLIPS = {}

# ---- Things in Pilco's paws ------------------------------------------------------------------
HELD = {
    'book': lambda: K.book(), 'book_pink': lambda: K.book('#f7a1c4'), 'diary': lambda: K.book('#e98f7d'), 'mug': lambda: K.mug(), 'cocoa': lambda: K.mug('#c8925f'),
    'coffee': lambda: K.mug('#8a5a3b'), 'teacup': K.teacup, 'bowl': lambda: K.bowl(), 'mochi_soup': AP.bowl_mochi, 'ramen': K.ramen, 'stew': lambda: K.bowl('#e98f7d'),
    'pan': lambda: K.pan(), 'pot': lambda: K.pot(), 'spoon': K.spoon, 'whisk': K.whisk, 'broom': K.broom, 'rake': K.rake, 'hoe': lambda: K.hoe(), 'gold_hoe': lambda: K.hoe(True),
    'shovel': lambda: K.shovel(), 'snow_shovel': lambda: K.shovel(True), 'axe': K.axe, 'mallet': K.mallet, 'can': K.watering_can, 'trowel': K.trowel, 'seeds': K.seed_packet,
    'flowers': lambda: K.flowers(), 'lantern': lambda: K.lantern(), 'hand_lantern': lambda: K.hand_lantern(), 'float_lantern': lambda: K.paper_lantern_float(),
    'sky_lantern': lambda: K.sky_lantern(), 'kite': K.kite, 'ball': lambda: K.ball(), 'volleyball': lambda: K.ball('#ffffff', '#86c9e3'), 'snowball': lambda: K.snowball(),
    'stone': K.stone, 'beans': K.beans, 'phone': lambda: K.phone(), 'camera': K.camera, 'binoculars': K.binoculars, 'map': K.map_sheet, 'letter': lambda: K.letter_paper(),
    'envelope': lambda: K.envelope(), 'parcel': lambda: K.parcel(), 'crate_carrots': lambda: K.crate('carrots'), 'crate_apples': lambda: K.crate('apples'), 'firewood': K.firewood,
    'suitcase': lambda: K.suitcase(), 'rucksack': K.rucksack, 'ukulele': K.ukulele, 'guitar': K.guitar, 'harmonica': K.harmonica, 'mic': K.microphone, 'sparkler': K.sparkler,
    'brush': lambda: K.paintbrush(), 'palette': K.palette, 'sketchbook': K.sketchbook, 'knitting': K.knitting, 'rod': K.fishing_rod_short, 'bow': K.bow_and_arrow, 'poi': K.poi,
    'ice_drill': K.ice_drill, 'oni_mask': K.oni_mask, 'taiyaki': K.taiyaki, 'ice_lolly': K.ice_lolly, 'shaved_ice': K.shaved_ice, 'milk': K.milk_bottle, 'juice': lambda: K.juice_glass(),
    'bento': K.bento, 'hot_dog': K.hot_dog, 'icecream': K.cone_icecream, 'selfie': K.selfie_stick_phone, 'lollipop': K.lollipop, 'feather': K.feather, 'acorn': K.acorn,
    'glowcap': lambda: K.glowcap(True, 1.3), 'moss_lantern': lambda: K.lantern('#9ff0d0'), 'rune': lambda: K.rune_pebble(), 'towel': lambda: K.towel(), 'ticket': K.ticket, 'newspaper': K.newspaper, 'wrench': K.wrench, 'pump': K.pump,
    'jerrycan': lambda: K.jerrycan(), 'biscuit': K.dog_biscuit, 'marshmallow': K.marshmallow_stick, 'glowstick': lambda: K.glowstick(), 'carrot': lambda: K.carrot(1.2, 0),
    'present': lambda: K.present(), 'pumpkin': lambda: K.pumpkin(False, False, 1.3), 'candle': lambda: K.candle(), 'balloon': lambda: K.balloon(PINK, 40), 'plate_pancakes': lambda: K.plate('pancakes'),
    'plate_cookies': lambda: K.plate('cookies'), 'plate_mochi': lambda: K.plate('mochi'), 'plate_fish': lambda: K.plate('fish'), 'plate_dumplings': lambda: K.plate('dumplings'), 'plate_bread': lambda: K.plate('bread'), 'plate_cake': lambda: K.plate('cake'),
    'chocolate': lambda: K.plate('chocolate'), 'onigiri': lambda: K.plate('onigiri'), 'toast': lambda: K.plate('toast'), 'fish_plate': lambda: K.plate('fish'), 'candy_bag': AP.candy_bag,
    'scissors': AP.scissors, 'bucket': AP.bucket, 'skateboard': AP.skateboard, 'magazine': AP.magazine, 'popcorn': AP.popcorn, 'tray': AP.tray_sled, 'toothbrush': AP.toothbrush,
    'ornament': AP.ornament, 'jam': AP.jam_jars, 'abacus': AP.abacus, 'duster': AP.duster, 'coins': AP.coin_stack, 'cookie_tray': AP.cookie_tray, 'star': lambda: K.star_wand(),
    'tadpole_jar': lambda: g(AP.tadpole_jar()[2], -40, -60, 0.7), 'net': lambda: line('M0 20 L0 -30', K.WOOD_DARK, 4) + f'<ellipse cx="0" cy="-40" rx="16" ry="12" fill="#ffffff" stroke="{INK}" stroke-width="2.5" opacity="0.8"/>',
    'paper_chain': lambda: g(AP.paper_chains()[2], -60, -30, 0.4), 'tanzaku': lambda: f'<rect x="-7" y="-20" width="14" height="36" rx="2" {st(PINK, 2.5)}/>' + line('M0 -20 v-10', INK, 1.5),
    'fan': lambda: f'<path d="M0 14 L-22 -14 Q0 -28 22 -14 Z" {st("#86c9e3", 2.5)}/>' + line('M0 14 L-10 -20 M0 14 L0 -24 M0 14 L10 -20', '#ffffff', 2) + line('M0 14 v10', K.WOOD_DARK, 4),
    'pillow': lambda: f'<ellipse cx="0" cy="0" rx="26" ry="14" {st("#ffffff", 3)}/>', 'clothes': lambda: f'<path d="M-20 -10 h40 v10 l-8 -4 v20 h-24 v-20 l-8 4 z" {st(BLUE, 3)}/>',
    'mop': lambda: line('M0 -60 L0 40', K.WOOD_DARK, 5) + ''.join(line(f'M0 40 l{d} 24', '#e8e4dc', 5) for d in (-12, -6, 0, 6, 12)), 'shell': lambda: f'<path d="M-12 0 q12 -24 24 0 z" {st(PINK, 2.5)}/>',
    'leaves': lambda: g(L.leaves(7, 4, 60, 40), -30, -20), 'butterfly_net': lambda: line('M0 20 L0 -40', K.WOOD_DARK, 4) + f'<ellipse cx="0" cy="-54" rx="18" ry="14" fill="#ffffff" stroke="{INK}" stroke-width="2.5" opacity="0.8"/>',
    'fertiliser': lambda: g(__import__('make_art').fertiliser().split('>', 1)[1].rsplit('</svg>', 1)[0], -60, -70, 0.55),
    'ski_poles': lambda: line('M-30 0 L-60 60 M30 0 L0 60', '#6f6a73', 4), 'snow_block': lambda: f'<circle cx="0" cy="0" r="18" {st("#ffffff", 3)}/>',
    'rope': lambda: line('M0 -60 V60', '#c9a042', 7), 'coconut': lambda: f'<circle cx="0" cy="0" r="14" {st("#8a5a3b", 3)}/>', 'noodles': lambda: K.bowl('#f6d28b'),
    'wax': lambda: f'<rect x="-12" y="-8" width="24" height="16" rx="4" {st(YELLOW, 2.5)}/>', 'gloves': lambda: f'<path d="M-14 0 v26 q0 12 14 12 q14 0 14 -12 v-26 z" {st(RED, 3)}/>',
    'cards': lambda: ''.join(f'<rect x="{x}" y="-14" width="16" height="24" rx="3" transform="rotate({a} {x+8} -2)" fill="#ffffff" stroke="{INK}" stroke-width="2"/>' for x, a in [(-20, -16), (-8, 0), (4, 16)]),
    'game_piece': lambda: f'<circle cx="0" cy="0" r="8" {st(RED, 2.5)}/>', 'shells_necklace': lambda: line('M-20 -10 q20 30 40 0', '#ffffff', 3) + ''.join(f'<circle cx="{x}" cy="{y}" r="4" fill="{c}" stroke="{INK}" stroke-width="1"/>' for x, y, c in [(-12, 2, PINK), (0, 6, YELLOW), (12, 2, PINK)]),
    'shovel_sand': lambda: K.shovel(), 'sandbucket': AP.bucket, 'surfboard_carry': lambda: f'<path d="M-70 0 q70 -30 140 0 q-70 30 -140 0 z" {st(YELLOW, 3)}/>' + line('M-60 0 h120', ORANGE, 3),
    'umbrella': lambda: line('M0 30 V-40', '#6f6a73', 4) + f'<path d="M-44 -30 q44 -50 88 0 z" {st(BLUE, 3)}/>', 'sweets': lambda: K.plate('cookies'),
}


def held_of(key):
    return HELD[key]() if key else None


# ---- One activity's content -----------------------------------------------------------------
STAGING = {}


def T(name, pose, held=None, wear=(), props=(), cast=(), anim=None, x=None, dy=0.0, y=None, px=0.0):
    STAGING[name] = dict(pose=pose, held=held, wear=tuple(wear) if isinstance(wear, (list, tuple)) else (wear,), props=list(props), cast=list(cast), anim=anim, x=x, dy=dy, y=y, px=px)


def pilco_picture(pose, held, wear):
    if pose.startswith('pic:'):
        return prop_picture(pose[4:])
    if pose == 'fish':
        return 'art/pilco/pilco_fishing_1.svg'  # the rod that bobs, drawn with the lake
    if pose in ('walk1', 'walk2') and not held and not wear:
        return f'art/pilco/pilco_{pose}.svg'  # the first walk, drawn with the home
    name = '-'.join([pose] + ([held] if held else []) + list(wear))
    path = f'pilco/act/{name}.svg'
    if path not in ART:
        ART[path] = C.pilco_svg(pose, held_of(held), wear)
    return 'art/' + path


def prop_picture(key):
    """A prop by the name of its drawing in activity_props, with arguments after colons."""
    fn, *args = key.split(':')
    if fn.startswith('art/'):
        return key
    path = f'props/activities/{key.replace(":", "_").replace("#", "")}.svg'
    if path not in ART:
        conv = [True if a == 'yes' else False if a == 'no' else int(a) if re.fullmatch(r'-?\d+', a) else float(a) if re.fullmatch(r'-?\d+\.\d+', a) else a for a in args]
        if fn == 'cafe_table':
            conv = [held_of(conv[0]) if conv and conv[0] else '']
        if fn == 'item':
            # One of the things Pilco can hold, set down on its own (on a table of the scene).
            w, h, body, pivot = 120, 90, g(held_of(args[0]), 60, 72), (0.5, 0)
        else:
            w, h, body, pivot = getattr(AP, fn)(*conv)
        ART[path] = svg(w, h, body, pivot)
    return 'art/' + path


# The characters with conversations, by the name their object has: the template under
# content/templates/Characters that makes them talk.
TALKERS = {'Ruzi': 'Ruzi', 'Dodu': 'Dodu', 'Chi': 'Chi', 'Moca': 'Moca', 'Pakku': 'Pakku', 'Kuma': 'Kuma', 'Nami': 'Nami',
           'Luna': 'Luna', 'Inu': 'Inu', 'Ed': 'Ed', 'Captain Zeppo': 'CaptainZeppo'}


def cast_picture(name, pose, held):
    key = f'{name.lower()}_{pose}' + (f'_{held}' if held else '')
    path = f'characters/act/{key}.svg'
    if path not in ART:
        if name in C.CAST:
            ART[path] = C.cast_svg(name, pose, held_of(held))
        else:
            ART[path] = C.folk_svg(name, pose, held_of(held))
    return 'art/' + path


def clip(frames, fps):
    key = '_'.join(os.path.splitext(os.path.basename(f))[0] for f in frames)[:120] + f'_{fps}'
    path = f'anims/activities/{key}.json'
    CLIPS[path] = {'length': len(frames) / fps, 'loop': True, 'sprites': [{'path': '', 'keys': [[i / fps, f] for i, f in enumerate(frames)]}]}
    return path


def flipbook(frames, fps):
    """SimpleAnim plays whole frames a second: a slower change shows each frame several times."""
    if fps >= 1:
        return {'type': 'SimpleAnim', 'sprites': frames, 'fps': int(round(fps))}
    n = max(1, int(round(1 / fps)))
    return {'type': 'SimpleAnim', 'sprites': [f for f in frames for _ in range(n)], 'fps': 1}


def sr(sprite, layer='Characters', order=0, night=True, flip=False):
    r = {'type': 'SpriteRenderer', 'sprite': sprite, 'sortingLayer': layer, 'order': order}
    if night:
        r['material'] = 'night'
    if flip:
        r['flipX'] = True
    return r


# Activities with more than Pilco, his props and company: the scene's own players.
def sheriff_patrol():
    """The sheriff walks his beat along the road in front of the pumps while Pilco sneaks about;
    the Sheriff component (its limits are world positions on the station's road) catches Pilco at
    the left end, raises the alarm over his head and starts his conversation 0, which turns the
    camera on him and lets it go at the end."""
    walk = [cast_picture('Inu', 'walk1', 'hand_lantern'), cast_picture('Inu', 'walk2', 'hand_lantern')]
    ART['characters/act/inu_alarm.svg'] = svg(
        64, 76, f'<path d="M10 6 h44 q6 0 6 6 v36 q0 6 -6 6 h-14 l-8 14 l-8 -14 h-14 q-6 0 -6 -6 v-36 q0 -6 6 -6 z" {st("#fffaf2", 4)}/>'
        f'<path d="M32 16 v18" fill="none" stroke="{RED}" stroke-width="8" stroke-linecap="round"/>'
        f'<circle cx="32" cy="45" r="4.5" fill="{RED}"/>', (0.5, 0))
    return {'template': 'Characters/Inu', 'name': 'Inu', 'position': [6.0, -4.26, -0.1325],
            'components': [sr(walk[0], 'Characters', 2, True, True), flipbook(walk, 4),
                           {'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]},
                           {'type': 'Sheriff', 'startX': 1184.0, 'endX': 1176.4, 'moveSpeed': 0.6, 'pauseInterval': 6,
                            'notif': {'ref': 'Inu/Alarm'}, 'anim': {'ref': 'Inu', 'type': 'Animator'},
                            'pakkuAnim': {'ref': 'Pakku', 'type': 'Animator'}, 'dialogue': {'ref': 'Inu'}}],
            'children': [{'name': 'Alarm', 'position': [0, 1.75, -0.01], 'components': [sr('art/characters/act/inu_alarm.svg', 'Effects', 0, False)]}]}


EXTRAS = {'SneakingToTheGasStation': [sheriff_patrol]}


GLOWING = ('lantern', 'fireworks', 'stars_sky', 'big_moon', 'sky_lanterns', 'floating_lanterns', 'illuminations', 'lit_tree', 'sunset', 'sunrise', 'floodlight', 'arcade', 'karaoke', 'tv', 'fridge_open', 'neon')


def content(name, staging):
    pilco_y = PILCO_Y + staging['dy']
    sprite = pilco_picture(staging['pose'], staging['held'], staging['wear'])
    comps = [sr(sprite)]
    anim = staging['anim']
    children = []
    pilco = {'name': 'Pilco', 'tag': 'Pilco', 'position': [staging['px'], pilco_y, -0.5], 'components': comps}
    if anim is None:
        anim = 'sleep' if staging['pose'].startswith('pic:') and ('bed' in staging['pose'] or 'capsule' in staging['pose'] or 'futon' in staging['pose'] or 'hammock' in staging['pose'] or 'bath' in staging['pose']) else 'breathe'
    if anim in ('breathe', 'sleep'):
        comps.append({'type': 'Animator', 'states': [{'name': 'Idle', 'clip': f'anims/pilco/{anim}.json'}]})
    elif anim == 'hop':
        comps.append({'type': 'Animator', 'states': [{'name': 'Hop', 'clip': 'anims/pilco/hop.json'}]})
        if staging['dy']:
            comps[-1] = {'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 1, 'minValue': 0, 'maxValue': 0.28, 'interval': 1.2}]}
    elif anim == 'fish':
        frames = [f'art/pilco/pilco_fishing_{i}.svg' for i in (1, 2, 3, 4)]
        comps[0] = sr(frames[0])
        comps.append({'type': 'SimpleAnim', 'sprites': frames, 'fps': 2})
        comps.append({'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]})
    elif anim[0] == 'frames':
        frames = [sprite] + [pilco_picture(p, staging['held'] if h == '=' else h, staging['wear']) for p, h in anim[1]]
        comps.append(flipbook(frames, anim[2]))
        comps.append({'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]})
    elif anim[0] == 'bob':
        comps.append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 1, 'minValue': 0, 'maxValue': anim[1], 'interval': anim[2]}]})
    elif anim[0] == 'stroll':
        _, reach, seconds, *rest = anim
        # The camera starts wherever Pilco is when the place has loaded: a route no wider than
        # half the view keeps both ends on screen from anywhere along it.
        reach = min(reach, 1.2)
        frames = [sprite, pilco_picture(rest[0] if rest else 'walk2', staging['held'], staging['wear'])] if rest or staging['pose'] == 'walk1' else None
        route = {'name': 'Route', 'children': [{'name': 'East', 'position': [reach, pilco_y, -0.5]}, {'name': 'West', 'position': [-reach, pilco_y, -0.5]}]}
        pilco['position'] = [0, pilco_y, -0.5]
        if frames:
            comps.append({'type': 'SimpleAnim', 'sprites': frames, 'fps': 4})
        comps.append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 3, 'doHermite': True}],
                      '_Waypoints': [{'wp': {'ref': 'Route/West'}, 'timeBetween': seconds}, {'wp': {'ref': 'Route/East'}, 'timeBetween': seconds}]})
        children.append(route)
    children.insert(0, pilco)
    for i, pr in enumerate(staging['props']):
        key, dx, dy, where, *more = pr + (None,) * 0
        opts = more[0] if more else {}
        sprite_p = prop_picture(key)
        glowing = any(w in key for w in GLOWING)
        layer, order = {'b': ('Props', 5), 'f': ('Characters', 5), 'sky': ('Background', 20), 'fx': ('Effects', 0), 'bb': ('Props', -2)}[where]
        o = {'name': f'Prop{i + 1}' if not opts.get('name') else opts['name'], 'position': [dx, pilco_y + dy, -0.4 if where == 'f' else 0.2],
             'components': [sr(sprite_p, layer, order, not glowing and not opts.get('bright'), opts.get('flip', False))]}
        if opts.get('s'):
            o['scale'] = [opts['s'], opts['s'], 1]
        if opts.get('frames'):
            frames = [sprite_p] + [prop_picture(k) for k in opts['frames']]
            o['components'].append(flipbook(frames, opts.get('fps', 2)))
        if opts.get('bob'):
            o['components'].append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 1, 'minValue': 0, 'maxValue': opts['bob'][0], 'interval': opts['bob'][1]}]})
        if opts.get('blink'):
            o['components'].append({'type': 'AnimHelper', 'isActivity': True, 'animationOptions': [{'animOption': 0, 'minValue': opts['blink'][0], 'maxValue': 1, 'interval': opts['blink'][1]}]})
        if opts.get('follow'):
            # Travels with Pilco (and turns with him): placed below him, relative to his feet.
            o['position'] = [dx, dy, 0.1 if where == 'f' else -0.1]
            pilco.setdefault('children', []).append(o)
        else:
            children.append(o)
    for j, cs in enumerate(staging['cast']):
        who, pose, held, dx, *more = cs
        opts = more[0] if more else {}
        sprite_c = cast_picture(who, pose, held)
        o = {'name': who if who in C.CAST or who == 'Ruzi' else f'{who}{j + 1}', 'position': [dx, PILCO_Y + opts.get('dy', 0.02), -0.3],
             'components': [sr(sprite_c, 'Characters', -1, True, dx > 0 and not opts.get('noflip'))]}
        if who == 'Zeppo':
            o['name'] = 'Captain Zeppo'
        # A friend drawn in an activity can be talked to: the character's template carries the
        # tap tag and the conversations (Ruzi's house tour belongs to the first morning's visit).
        if o['name'] in TALKERS:
            o = {'template': 'Characters/' + ('RuzisHouse' if name == 'VisitingRuzisHouse' and who == 'Ruzi' else TALKERS[o['name']]), **o}
        if opts.get('frames'):
            o['components'].append(flipbook([sprite_c] + [cast_picture(who, p, h) for p, h in opts['frames']], opts.get('fps', 2)))
        o['components'].append({'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]})
        children.append(o)
    for extra in EXTRAS.get(name, ()):
        children.append(extra())
    return {'name': name, 'children': children}


# ---- Words of a name, for activities the table below does not list -----------------------------
GUESS = [('sleep', 'pic:pilco_in_bed'), ('nap', 'pic:pilco_in_bed'), ('fish', 'fish'), ('eat', 'eat'), ('dinner', 'seated_eat'), ('breakfast', 'seated_eat'),
         ('read', 'read'), ('dance', 'dance1'), ('walk', 'walk1'), ('stroll', 'walk1'), ('hike', 'walk1'), ('ride', 'seated'), ('train', 'seated'), ('waiting', 'look_up'),
         ('watching', 'look_up'), ('shopping', 'walk1'), ('sweep', 'sweep'), ('swim', 'swim'), ('ski', 'ski'), ('board', 'board'), ('cook', 'cook'), ('bak', 'cook')]


def guess(name):
    low = name.lower()
    for word, pose in GUESS:
        if word in low:
            return pose
    return 'wave'


from activity_table import define  # noqa: E402  (the table is long; it lives in its own file)


def main():
    define(T)
    acts = load('data/activities.json')['activities']
    missing = []
    places = {}
    for a in acts:
        name = a['activityName']
        staging = STAGING.get(name)
        if staging is None:
            missing.append(name)
            T(name, guess(name))
            staging = STAGING[name]
        pos = list(a['activityPosition'])
        if staging['x'] is not None:
            pos[0] = staging['x']
        if staging['y'] is not None:
            pos[1] = staging['y']
        if pos != a['activityPosition']:
            places[name] = pos
        save(f'templates/PilcoActivities/{name}.json', content(name, staging))
    if places:
        # One activity a line: only the places change, so the table's other edits merge cleanly.
        path = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'data', 'activities.json')
        lines = open(path).read().split('\n')
        for i, text in enumerate(lines):
            m = re.search(r'"activityName": "([^"]+)"', text)
            if m and m.group(1) in places:
                x, y, z = places[m.group(1)]
                lines[i] = re.sub(r'"activityPosition": \[[^\]]*\]', f'"activityPosition": [{x}, {y}, {z}]', text, count=1)
        with open(path, 'w') as f:
            f.write('\n'.join(lines))
    for path, text in ART.items():
        write(path, text)
    for path, doc in CLIPS.items():
        save(path, doc)
    for folder in ('art/pilco/act', 'art/props/activities', 'art/characters/act'):
        K.prune(folder, ['art/' + p for p in ART])
    K.prune('anims/activities', CLIPS)
    for name in missing:
        print(f'not in the table, pose guessed from its name: {name}')
    unknown = sorted(set(STAGING) - {a['activityName'] for a in acts})
    for name in unknown:
        print(f'in the table but not an activity: {name}')


if __name__ == '__main__':
    main()
