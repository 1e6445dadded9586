#!/usr/bin/env python3
"""Pilco's fishing spots: what bites where and when (content/data/fish/<spot>.json), and the rod
of every fishing activity (a "FishingSpot" object with its FishingScript, its hook and the bite
bubble's template). Run from the repository root after make_activities.py (which rewrites the
activity templates): python3 docs/art_source/make_fishing.py"""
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


def rod(spot):
    return {
        'name': 'FishingSpot', 'position': [1.55, -2.35, 0],
        'components': [{'type': 'FishingScript', 'spotData': f'data/fish/{spot}.json', 'castEvery': 3.0}],
        'children': [{'name': 'Hook', 'position': [-0.25, -0.55, 0], 'components': []}],
    }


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
            kids.append(rod(spot))
            doc['children'] = kids
            with open(path, 'w') as f:
                f.write(json.dumps(doc, indent=1, ensure_ascii=False) + '\n')
    with open(os.path.join(ROOT, 'templates', 'UI', 'FishBubble.json'), 'w') as f:
        f.write(json.dumps(bubble(), indent=1) + '\n')
    print(f'{len(SPOTS)} fishing spots')


if __name__ == '__main__':
    main()
