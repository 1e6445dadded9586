#!/usr/bin/env python3
"""The deep forest's walk: its four environments as subscenes (each with its own glow among the
trees and the activities that happen there), the forest scene's manager with the environments and
the two ways Pilco can go at each stop. Run from the repository root after make_places.py (which
lays out the forest's own art): python3 docs/art_source/make_deep_forest.py"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
SCENE = os.path.join(ROOT, 'scenes', 'Forest_Deep.scene.json')
FOREST = 'art/places/forest/'

# name: (activities, [(picture, x, y, layer, order, material)], conditions)
ENVIRONMENTS = {
    'Forest_Deep_GlowcapHollow': ([257, 261, 266, 268], [
        (FOREST + 'big_glowcaps.svg', 5506.9, -2.6, 'Props', 3, 'night'),
        ('art/places/village/glowcap_light.svg', 5506.9, -2.2, 'Effects', 1, 'lamplight'),
        (FOREST + 'big_glowcaps.svg', 5512.9, -2.65, 'Props', 3, 'night'),
        ('art/places/village/glowcap_light.svg', 5512.9, -2.25, 'Effects', 1, 'lamplight'),
        (FOREST + 'mossy_stump.svg', 5514.6, -2.55, 'Props', 2, 'night'),
    ], []),
    'Forest_Deep_RuneCircle': ([258, 264, 277, 278], [
        (FOREST + 'rune_stones.svg', 5507.6, -2.5, 'Props', 2, 'night'),
        (FOREST + 'rune_stones_lights.svg', 5507.6, -2.5, 'Effects', 1, 'lamplight'),
        (FOREST + 'rune_stones.svg', 5522.1, -2.5, 'Props', 2, 'night'),
        (FOREST + 'rune_stones_lights.svg', 5522.1, -2.5, 'Effects', 1, 'lamplight'),
    ], []),
    'Forest_Deep_MoonPond': ([269, 270, 271, 274, 275], [
        (FOREST + 'moon_pond_glow.svg', 5516.4, -2.9, 'Effects', 1, 'lamplight'),
        (FOREST + 'mist_1.svg', 5518.0, -1.9, 'Foreground', 1, 'night'),
        (FOREST + 'big_glowcaps.svg', 5519.8, -2.6, 'Props', 3, 'night'),
        ('art/places/village/glowcap_light.svg', 5519.8, -2.2, 'Effects', 1, 'lamplight'),
    ], []),
    'Forest_Deep_ElderGrove': ([262, 263, 265, 267, 272, 273, 276], [
        (FOREST + 'elder_tree_lights.svg', 5521.0, -2.5, 'Effects', 2, 'lamplight'),
        (FOREST + 'fern.svg', 5509.2, -2.6, 'Foreground', 2, 'night'),
        (FOREST + 'fern.svg', 5513.4, -2.6, 'Foreground', 2, 'night'),
        (FOREST + 'fern.svg', 5517.8, -2.6, 'Foreground', 2, 'night'),
    ], []),
}
FAINT_ACTIVITY = 244  # the long way home, worn out


def subscene(name, pictures):
    return {'name': name, 'objects': [
        {'name': 'SceneData', 'components': [{'type': 'SubsceneData', 'sceneName': name}]},
        {'name': 'Art', 'children': [
            {'name': f'Glow{i}', 'position': [x, y, 0], 'components': [
                {'type': 'SpriteRenderer', 'sprite': pic, 'sortingLayer': layer, 'order': order, 'material': mat}]}
            for i, (pic, x, y, layer, order, mat) in enumerate(pictures)]},
    ]}


def environment_object(name, activities):
    # Loaded by the roll pass while one of its activities runs; gone with the next stop.
    return {'name': name, 'components': [
        {'type': 'CubicleSleepScene', 'sceneName': name, 'rollInterval': 4},
        {'type': 'ActivitySleepModifier', 'checkType': 0, 'activityNums': activities},
    ]}


def arrow(name, picture, dx, right):
    return {'name': name, 'tag': 'InteractItem', 'position': [dx, -1.2, 0], 'components': [
        {'type': 'BoxCollider2D', 'size': [1.1, 1.1]},
        {'type': 'InteractItem', 'cooldownTime': 1.5, 'onTap': [
            {'target': {'ref': 'SceneData'}, 'type': 'DeepForestManager', 'method': 'Explore', 'arg': right}]},
        {'type': 'SpriteRenderer', 'sprite': picture, 'sortingLayer': 'Effects', 'order': 4},
    ]}


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    root = scene['objects'][0]
    envs = [environment_object(n, acts) for n, (acts, _, _) in ENVIRONMENTS.items()]
    manager = {
        'type': 'DeepForestManager', 'sceneName': 'Forest_Deep',
        'DFcolor': [0.08, 0.16, 0.12, 1],
        'faintActivityNum': FAINT_ACTIVITY,
        'dfEnvironments': [{'conditions': conds, 'activities': acts,
                            'deepForestEnvironment': {'ref': f'SceneData/Environments/{n}', 'type': 'CubicleSleepScene'}}
                           for n, (acts, _, conds) in ENVIRONMENTS.items()],
        'directions': {'ref': 'SceneData/Directions'},
    }
    root['components'] = [manager]
    kids = [c for c in root.get('children', []) if c.get('name') not in ('Environments', 'Directions')]
    kids.append({'name': 'Environments', 'children': envs})
    kids.append({'name': 'Directions', 'position': [5505.43, 0, 0], 'active': False, 'children': [
        arrow('Left', 'art/ui/arrow_left.svg', -1.6, False), arrow('Right', 'art/ui/arrow_right.svg', 1.6, True)]})
    root['children'] = kids
    with open(SCENE, 'w') as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')
    for name, (_, pictures, _) in ENVIRONMENTS.items():
        with open(os.path.join(ROOT, 'scenes', name + '.scene.json'), 'w') as f:
            f.write(json.dumps(subscene(name, pictures), indent=1) + '\n')
    print(f'{len(ENVIRONMENTS)} deep-forest environments')


if __name__ == '__main__':
    main()
