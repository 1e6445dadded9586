#!/usr/bin/env python3
"""Pilco's fishing spots: what bites where and when (content/data/fish/<spot>.json), and the rod
of every fishing activity (a "FishingSpot" object with its FishingScript, its hook, the line that
sways where it meets the water and the bite bubble's template), and the glow over Pilco's rod that
blinks for a newcomer who has caught nothing yet (art/ui/rod_glow*.svg, drawn over each pose's own
rod). Run from the repository root after make_activities.py (which rewrites the activity
templates): python3 docs/art_source/make_fishing.py"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
ALL_DAY = [{'StartHour': 0, 'EndHour': 24}]
DAWN = [{'StartHour': 5, 'EndHour': 9}]
EVENING = [{'StartHour': 16, 'EndHour': 24}]
DAYTIME = [{'StartHour': 9, 'EndHour': 17}]
LUCK = [{'conditionType': 21, 'reverseCheck': False, 'exact': False, 'value': 0}]
RUBBISH = [96, 97, 98, 99, 100, 101, 102, 105, 106, 107, 108, 109, 110, 111]
SEA_RUBBISH = [97, 98, 100, 102, 103, 104, 107, 109]


def fish(item, timings=ALL_DAY, conditions=()):
    return {'itemNum': item, 'timings': timings, 'conditions': list(conditions)}


SPOTS = {
    'lake': {
        'name': 'The village lake', 'location': 0, 'percentage': 35, 'garbagePercentage': 9, 'activities': [47, 48, 335],
        'fishes': [fish(72), fish(73), fish(74), fish(75), fish(79, EVENING), fish(80, DAYTIME), fish(81),
                   fish(83, DAWN), fish(84), fish(85, DAWN + EVENING, LUCK)] + [fish(i) for i in RUBBISH],
    },
    'mountain_stream': {
        'name': 'The mountain stream', 'location': 2, 'percentage': 30, 'garbagePercentage': 4, 'activities': [195],
        'fishes': [fish(72), fish(74), fish(76), fish(77, DAYTIME), fish(78), fish(82, DAWN)] + [fish(i) for i in (96, 100, 106, 107)],
    },
    'ice_hole': {
        'name': 'The fishing hole', 'location': 2, 'percentage': 25, 'garbagePercentage': 2, 'activities': [194],
        'fishes': [fish(95), fish(72), fish(76), fish(82), fish(85, DAWN, LUCK)] + [fish(i) for i in (96, 106)],
    },
    'pier': {
        'name': 'The Hareshima pier', 'location': 5, 'percentage': 40, 'garbagePercentage': 9, 'activities': [286],
        'fishes': [fish(87), fish(86), fish(88), fish(89), fish(90, DAWN + EVENING), fish(91, DAYTIME), fish(92, EVENING),
                   fish(93), fish(94, [{'StartHour': 18, 'EndHour': 24}])] + [fish(i) for i in SEA_RUBBISH],
    },
}


# Each pose that holds a rod: its picture's size and pivot, where the rod leaves the paw and where
# its tip is (picture pixels, y down; the tip takes in the few places it bobs to), and where the
# line meets the water, from the spot's own position.
ROD_POSES = {
    'art/pilco/pilco_fishing_1.svg': ('rod_glow.svg', (210, 170), (0.333, 0), (88, 120), (156, 22), (-0.45, -0.21)),
    'art/pilco/act/seated_hold-rod-beanie-scarf.svg': ('rod_glow_ice.svg', (140, 170), (0.5, 0), (70, 136), (101, 100), (-0.25, -0.55)),
}
# One wave a second and a half, a few picture pixels high.
WAVE = [[0, 0.0], [0.4, 0.035], [0.75, 0.0], [1.1, -0.035], [1.5, 0.0]]


def rod_glow(size, pivot, paw, tip):
    w, h = size
    (x0, y0), (x1, y1) = paw, tip
    stroke = f'M{x0} {y0} L{x1} {y1}'
    sparkles = ''.join(f'<path d="M{x} {y - r} L{x + r * 0.3:.1f} {y - r * 0.3:.1f} L{x + r} {y} L{x + r * 0.3:.1f} {y + r * 0.3:.1f} '
                       f'L{x} {y + r} L{x - r * 0.3:.1f} {y + r * 0.3:.1f} L{x - r} {y} L{x - r * 0.3:.1f} {y - r * 0.3:.1f} Z" fill="#fffbe6"/>'
                       for x, y, r in ((x1 + 8, y1 - 4, 7), ((x0 + x1) // 2 - 12, (y0 + y1) // 2, 5)))
    body = (f'<path d="{stroke}" stroke="#ffd447" stroke-width="24" stroke-linecap="round" opacity="0.5"/>'
            f'<path d="{stroke}" stroke="#ffec8a" stroke-width="12" stroke-linecap="round" opacity="0.85"/>'
            f'<path d="{stroke}" stroke="#fffdf2" stroke-width="3" stroke-linecap="round"/>' + sparkles)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'data-pivot="{pivot[0]} {pivot[1]}">\n{body}\n</svg>\n')


def rod(spot, line_at):
    return {
        'name': 'FishingSpot', 'position': [1.55, -2.35, 0],
        'components': [{'type': 'FishingScript', 'spotData': f'data/fish/{spot}.json', 'castEvery': 3.0,
                        'rod': {'ref': 'Pilco/RodGlow', 'type': 'FishingRod'}}],
        'children': [{'name': 'Hook', 'position': [-0.25, -0.55, 0], 'components': []},
                     {'name': 'Line', 'position': [line_at[0], line_at[1], 0], 'components': [
                         {'type': 'LineRenderer', 'width': 0.025, 'color': [0.48, 0.48, 0.48, 1], 'sortingLayer': 'Characters', 'order': 2},
                         {'type': 'FishFlair', 'curve': WAVE}]}],
    }


def glow(sprite):
    return {'name': 'RodGlow', 'components': [
        {'type': 'SpriteRenderer', 'sprite': f'art/ui/{sprite}', 'sortingLayer': 'Characters', 'order': 1, 'color': [1, 1, 1, 0]},
        {'type': 'FishingRod'}]}


def bubble():
    # Over the hook, where the float bobs: a tap anywhere while it shows reels the catch in.
    return {'name': 'FishBubble', 'children': [
        {'name': 'Bubble', 'position': [0, 0.9, 0],
         'components': [{'type': 'SpriteRenderer', 'sprite': 'art/ui/fish_bubble.svg', 'sortingLayer': 'Effects', 'order': 5}]}]}


def main():
    os.makedirs(os.path.join(ROOT, 'data', 'fish'), exist_ok=True)
    acts = json.load(open(os.path.join(ROOT, 'data', 'activities.json')))['activities']
    for spot, data in SPOTS.items():
        with open(os.path.join(ROOT, 'data', 'fish', spot + '.json'), 'w') as f:
            f.write(json.dumps(data, indent=1) + '\n')
        for a in data['activities']:
            path = os.path.join(ROOT, 'templates', 'PilcoActivities', acts[a]['activityName'] + '.json')
            doc = json.load(open(path))
            kids = [c for c in doc.get('children', []) if c.get('name') != 'FishingSpot']
            pilco = next(c for c in kids if c.get('name') == 'Pilco')
            pose = next(c['sprite'] for c in pilco['components'] if c.get('type') == 'SpriteRenderer')
            sprite, size, pivot, paw, tip, line_at = ROD_POSES[pose]
            pilco['children'] = [c for c in pilco.get('children', []) if c.get('name') != 'RodGlow'] + [glow(sprite)]
            kids.append(rod(spot, line_at))
            doc['children'] = kids
            with open(path, 'w') as f:
                f.write(json.dumps(doc, indent=1, ensure_ascii=False) + '\n')
    for sprite, size, pivot, paw, tip, _ in ROD_POSES.values():
        with open(os.path.join(ROOT, 'art', 'ui', sprite), 'w') as f:
            f.write(rod_glow(size, pivot, paw, tip))
    with open(os.path.join(ROOT, 'templates', 'UI', 'FishBubble.json'), 'w') as f:
        f.write(json.dumps(bubble(), indent=1) + '\n')
    print(f'{len(SPOTS)} fishing spots')


if __name__ == '__main__':
    main()
