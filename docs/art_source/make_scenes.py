#!/usr/bin/env python3
"""Puts the art into the scenes: the world scene's camera, sky and interface, the pictures of
every location scene along its camera strips, the activity contents with Pilco, and the small
clips. Keeps everything else of the scene files as it is. Run from the repository root."""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
GROUND_Y = -2.4
PILCO_Y = -2.75

def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)

def save(path, doc):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write('\n')

def sprite(name, path, pos, layer='Background', order=0, scale=None, night=True, extra=None, tag=None, size=None):
    sr = {'type': 'SpriteRenderer', 'sprite': path, 'sortingLayer': layer, 'order': order}
    if night:
        sr['material'] = 'night'
    if size:
        sr['size'] = size
    o = {'name': name, 'position': pos, 'components': [sr] + (extra or [])}
    if scale is not None:
        o['scale'] = scale
    if tag:
        o['tag'] = tag
    return o

def clip(path, doc):
    save('anims/' + path + '.json', doc)

def make_clips():
    # Clips set the local position outright, so the hop rises from where the templates stand Pilco.
    clip('pilco/breathe', {'length': 1.6, 'loop': True, 'curves': [
        {'path': '', 'property': 'scale.y', 'keys': [[0, 1], [0.8, 1.035], [1.6, 1]]}]})
    clip('pilco/sleep', {'length': 3, 'loop': True, 'curves': [
        {'path': '', 'property': 'scale.y', 'keys': [[0, 1], [1.5, 1.05], [3, 1]]}]})
    clip('pilco/hop', {'length': 0.9, 'loop': True, 'curves': [
        {'path': '', 'property': 'position.y', 'keys': [[0, PILCO_Y, 0, 0], [0.3, PILCO_Y + 0.28, 0, 0], [0.6, PILCO_Y, 0, 0], [0.9, PILCO_Y]]}]})
    clip('ui/prompt_open', {'length': 0.25, 'loop': False, 'curves': [
        {'path': '', 'property': 'scale.x', 'keys': [[0, 0], [0.18, 1.1], [0.25, 1]]},
        {'path': '', 'property': 'scale.y', 'keys': [[0, 0], [0.18, 1.1], [0.25, 1]]},
        {'path': '', 'property': 'scale.z', 'keys': [[0, 0], [0.25, 1]]}]})
    clip('ui/prompt_close', {'length': 0.15, 'loop': False, 'curves': [
        {'path': '', 'property': 'scale.x', 'keys': [[0, 1], [0.15, 0]]},
        {'path': '', 'property': 'scale.y', 'keys': [[0, 1], [0.15, 0]]},
        {'path': '', 'property': 'scale.z', 'keys': [[0, 1], [0.15, 0]]}]})
    save('anims/ui/prompt.controller.json', {
        'parameters': [{'name': 'Open', 'type': 'Trigger'}, {'name': 'Close', 'type': 'Trigger'}],
        'states': [{'name': 'Closed', 'clip': ''}, {'name': 'Opening', 'clip': 'anims/ui/prompt_open.json'},
                   {'name': 'Closing', 'clip': 'anims/ui/prompt_close.json'}],
        'defaultState': 'Closed',
        'transitions': [{'from': 'Any', 'to': 'Opening', 'conditions': [{'parameter': 'Open', 'mode': 'If'}]},
                        {'from': 'Any', 'to': 'Closing', 'conditions': [{'parameter': 'Close', 'mode': 'If'}]}]})

def rect(anchor_min, anchor_max, pivot, pos, size):
    return {'type': 'RectTransform', 'anchorMin': anchor_min, 'anchorMax': anchor_max, 'pivot': pivot,
            'anchoredPosition': pos, 'sizeDelta': size}

def world_scene():
    doc = load('scenes/Pilcorama.scene.json')
    objs = [o for o in doc['objects'] if o['name'] not in ('Main Camera', 'Canvas', 'Blackout')]
    gm = next(o for o in objs if o['name'] == 'GameManager')
    comp = next(c for c in gm['components'] if c['type'] == 'GameManager')
    comp['blackout'] = {'ref': 'Blackout/Cover', 'type': 'Blackout'}
    comp['useItem'] = {'ref': 'Canvas/UseItemPrompt', 'type': 'UIWorldItem'}
    comp['tapLayers'] = -1
    camera = {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10],
              'components': [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': [0.55, 0.78, 0.93, 1]},
                             {'type': 'CameraManager', 'borders': {'include': 'data/camera_borders.json'},
                              'thisCam': {'ref': 'Main Camera', 'type': 'Camera'}},
                             {'type': 'CycleSwitch', 'day': {'ref': 'Main Camera/Sky/Day'}, 'night': {'ref': 'Main Camera/Sky/Night'}}],
              'children': [{'name': 'Sky', 'position': [0, 0, 40], 'children': [
                  {'name': 'Day', 'children': [
                      sprite('Gradient', 'art/sky/sky_day.svg', [0, 0, 0], 'Sky', 0, night=False, size=[8, 10.4]),
                      sprite('Sun', 'art/sky/sun.svg', [1.6, 3.6, 0], 'Sky', 1, night=False),
                      sprite('Cloud1', 'art/sky/cloud_1.svg', [-1.5, 3.1, 0], 'Sky', 2, night=False),
                      sprite('Cloud2', 'art/sky/cloud_2.svg', [1.9, 1.9, 0], 'Sky', 2, scale=0.8, night=False)]},
                  {'name': 'Night', 'active': False, 'children': [
                      sprite('Gradient', 'art/sky/sky_night.svg', [0, 0, 0], 'Sky', 0, night=False, size=[8, 10.4]),
                      {'name': 'Moon', 'position': [1.5, 3.5, 0], 'components': [
                          {'type': 'SpriteRenderer', 'sprite': 'art/sky/moon_15.svg', 'sortingLayer': 'Sky', 'order': 2},
                          {'type': 'MoonPhase', 'moonSprites': [f'art/sky/moon_{p:02d}.svg' for p in range(31)],
                           'glow': {'ref': 'Main Camera/Sky/Night/Moon/Glow'}}],
                       'children': [sprite('Glow', 'art/sky/moon_glow.svg', [0, 0, 0], 'Sky', 1, night=False)]},
                      sprite('Cloud1', 'art/sky/cloud_2.svg', [-1.6, 2.4, 0], 'Sky', 3, scale=0.7, night=False,
                             extra=[]) ]}]}]}
    # The night clouds are dimmed like the world.
    camera['children'][0]['children'][1]['children'][2]['components'][0]['color'] = [0.45, 0.5, 0.7, 0.8]
    canvas = {'name': 'Canvas', 'components': [{'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 0.5, 'sortingOrder': 0}],
              'children': [
                  {'name': 'CarrotCounter', 'components': [rect([0, 1], [0, 1], [0, 1], [36, -40], [360, 110]),
                                                           {'type': 'Image', 'sprite': 'art/ui/carrot_counter.svg'}],
                   'children': [
                       {'name': 'Icon', 'components': [rect([0, 0.5], [0, 0.5], [0.5, 0.5], [62, 0], [60, 80]),
                                                       {'type': 'Image', 'sprite': 'art/items/carrot.svg', 'raycastTarget': False}]},
                       {'name': 'Count', 'components': [rect([0, 0], [1, 1], [0.5, 0.5], [40, 0], [-110, 0]),
                                                        {'type': 'TextBox', 'text': '0', 'fontSize': 54, 'alignment': 3,
                                                         'color': [0.36, 0.27, 0.21, 1]},
                                                        {'type': 'CarrotCounterText'}]}]},
                  {'name': 'UseItemPrompt', 'scale': [0, 0, 0],
                   'components': [rect([0, 0], [0, 0], [0.5, 0], [0, 0], [180, 110]),
                                  {'type': 'Image', 'sprite': 'art/ui/use_item_prompt.svg'},
                                  {'type': 'Button', 'onClick': [{'target': {'ref': 'GameManager'}, 'method': 'StartUseItem'}]},
                                  {'type': 'UIWorldItem'},
                                  {'type': 'Animator', 'controller': 'anims/ui/prompt.controller.json'}]}]}
    blackout = {'name': 'Blackout', 'components': [{'type': 'Canvas', 'sortingOrder': 100}],
                'children': [{'name': 'Cover', 'components': [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                                              {'type': 'Image', 'color': [0, 0, 0, 1]},
                                                              {'type': 'CircleWipe'},
                                                              {'type': 'Blackout', 'image': {'ref': 'Blackout/Cover', 'type': 'Image'},
                                                               'circle': {'ref': 'Blackout/Cover', 'type': 'CircleWipe'},
                                                               'circleCurve': [[0, 0, 0, 0], [1, 1, 0, 0]]}]}]}
    doc['objects'] = objs[:1] + [camera, canvas, blackout] + objs[1:]
    save('scenes/Pilcorama.scene.json', doc)

def strips():
    b = load('data/camera_borders.json')
    b = b['borders'] if isinstance(b, dict) else b
    out = {}
    for e in b:
        out.setdefault(e['sceneName'], []).append(e)
    return out

def kind_of(scene):
    table = [('Lake', 'lake'), ('TrainStation', 'station'), ('Train', 'station'), ('ChiHouse', 'interior'),
             ('MocaHouse', 'interior'), ('Cave', 'cave'), ('Hotel', 'interior'), ('Mall', 'interior'),
             ('Lodge', 'interior'), ('Onsen', 'mountain'), ('ClubMoon_Blimp', 'blimp'), ('ClubMoon', 'interior'),
             ('Blimp', 'blimp'), ('GreatCity', 'city'), ('Yukiyama', 'mountain'), ('Forest', 'forest'),
             ('Hareshima', 'island'), ('HS', 'island'), ('MushroomVillage', 'village')]
    for key, kind in table:
        if key in scene:
            return kind
    return 'village'

def landscape(e, kind, n):
    """Hills, ground and the place's backdrop along one camera strip."""
    lo, hi = e['minX'] - 4, e['maxX'] + 4
    parts = []
    x = lo
    i = 0
    snowy = kind == 'mountain'
    while x < hi + 8:
        parts.append(sprite(f'Hills{n}_{i}', 'art/home/hills.svg', [x, GROUND_Y - 0.6, 5], 'Background', 0,
                            extra=[]))
        if snowy:
            parts[-1]['components'][0]['color'] = [0.93, 0.96, 1, 1]
        parts.append(sprite(f'Ground{n}_{i}', 'art/home/ground.svg', [x, GROUND_Y + 0.25, 0], 'Background', 5))
        if snowy:
            parts[-1]['components'][0]['color'] = [0.97, 0.98, 1, 1]
        x += 15.5
        i += 1
    return parts

def home_art(e):
    sub = e['subLocation']
    if sub == 1:  # Pilco's home: the mushroom house, a tree, flowers, the lamp
        x0 = e['minX']
        return [sprite('House', 'art/home/mushroom_house.svg', [x0 + 6, GROUND_Y - 0.15, 2], 'Props', 0),
                sprite('Tree', 'art/home/tree.svg', [x0 + 11.5, GROUND_Y - 0.1, 3], 'Props', -1),
                sprite('Bush', 'art/home/bush.svg', [x0 + 2.4, GROUND_Y - 0.1, 1], 'Props', 1),
                sprite('Lamp', 'art/home/lamp.svg', [x0 + 14.5, GROUND_Y - 0.1, 1], 'Props', 1),
                sprite('Fence', 'art/home/fence.svg', [x0 + 19, GROUND_Y - 0.1, 1], 'Props', 1),
                sprite('Signpost', 'art/props/signpost.svg', [x0 + 23, GROUND_Y - 0.1, 1], 'Props', 2)]
    # The garden: the house's garden side, the carrot farm, fences, Ruzi's bush
    x0 = e['minX']
    return [sprite('House', 'art/home/mushroom_house.svg', [96.2, GROUND_Y - 0.15, 2], 'Props', 0, scale=0.8),
            sprite('Farm', 'art/home/carrot_5.svg', [101.7, GROUND_Y - 0.55, 0], 'Props', 4, tag='carrot'),
            sprite('Tree', 'art/home/tree.svg', [x0 + 4, GROUND_Y - 0.1, 3], 'Props', -1),
            sprite('Bush', 'art/home/bush.svg', [103.6, GROUND_Y - 0.1, 1], 'Props', 1),
            sprite('Fence', 'art/home/fence.svg', [108, GROUND_Y - 0.1, 1], 'Props', 1),
            sprite('Fertiliser', 'art/items/fertiliser.svg', [92.6, GROUND_Y - 0.35, 0], 'Props', 3, scale=0.7, tag='fertiliser'),
            sprite('Lamp', 'art/home/lamp.svg', [x0 + 28, GROUND_Y - 0.1, 1], 'Props', 1)]

def place_art(e, kind, n):
    mid = (e['minX'] + e['maxX']) / 2
    items = []
    span = e['maxX'] - e['minX']
    k = 0
    x = e['minX'] + 2
    while x < e['maxX'] + 2:
        items.append(sprite(f'Backdrop{n}_{k}', f'art/places/{kind}.svg', [x, GROUND_Y - 0.1, 4], 'Background', 2, scale=0.75))
        x += 7.5
        k += 1
    items.append(sprite(f'Signpost{n}', 'art/props/signpost.svg', [mid + span / 3, GROUND_Y - 0.1, 1], 'Props', 2))
    return items

def location_scenes():
    for scene, entries in strips().items():
        path = f'scenes/{scene}.scene.json'
        if not os.path.exists(os.path.join(ROOT, path)):
            continue
        doc = load(path)
        root = doc['objects'][0]
        root['children'] = [c for c in root.get('children', []) if c.get('name') != 'Art']
        art = []
        kind = kind_of(scene)
        for n, e in enumerate(entries):
            art += landscape(e, kind, n)
            if scene == 'MushroomVillage_Home':
                art += home_art(e)
            elif kind == 'lake' and scene == 'MushroomVillage_Lake':
                art += place_art(e, 'lake', n) + [sprite('Tree', 'art/home/tree.svg', [e['minX'] + 3, GROUND_Y - 0.1, 3], 'Props', -1)]
            else:
                art += place_art(e, kind, n)
        root['children'] = [{'name': 'Art', 'children': art}] + root['children']
        save(path, doc)

POSE_WORDS = [('sleep', 'sleep'), ('nap', 'sleep'), ('bed', 'sleep'), ('respawn', 'sleep'), ('fish', 'fish'),
              ('eat', 'eat'), ('dinner', 'eat'), ('breakfast', 'eat'), ('snack', 'eat'), ('mochi', 'eat'),
              ('taiyaki', 'eat'), ('picnic', 'eat'), ('coffee', 'eat'), ('tea', 'eat'), ('lunch', 'eat'),
              ('ride', 'ride'), ('train', 'ride'), ('bus', 'ride'), ('boat', 'ride'), ('blimp', 'ride'),
              ('ski', 'ride'), ('snowboard', 'ride'), ('surf', 'ride'), ('sled', 'ride'), ('skating', 'ride'),
              ('read', 'read'), ('diary', 'read'), ('letter', 'read'), ('book', 'read'),
              ('sitting', 'sit'), ('watching', 'sit'), ('stargazing', 'sit'), ('listening', 'sit'),
              ('meeting', 'wave'), ('talking', 'wave'), ('visiting', 'wave'), ('with', 'wave'),
              ('walk', 'walk'), ('stroll', 'walk'), ('run', 'walk'), ('chasing', 'walk'), ('hike', 'walk'),
              ('shopping', 'walk'), ('browsing', 'walk'), ('exploring', 'walk')]

def pose_for(name):
    low = name.lower()
    for word, pose in POSE_WORDS:
        if word in low:
            return pose
    return 'idle'

def activity_templates():
    acts = load('data/activities.json')['activities']
    for a in acts:
        name = a['activityName']
        pose = pose_for(name)
        pilco = {'name': 'Pilco', 'tag': 'Pilco', 'position': [0, PILCO_Y, -0.5], 'components': [
            {'type': 'SpriteRenderer', 'sprite': f'art/pilco/pilco_{"walk1" if pose == "walk" else pose}.svg',
             'sortingLayer': 'Characters', 'order': 0, 'material': 'night'}]}
        if pose == 'walk':
            pilco['components'].append({'type': 'SimpleAnim', 'sprites': ['art/pilco/pilco_walk1.svg', 'art/pilco/pilco_walk2.svg'], 'fps': 4})
            pilco['components'].append({'type': 'Animator', 'states': [{'name': 'Hop', 'clip': 'anims/pilco/hop.json'}]})
        else:
            clipname = 'sleep' if pose == 'sleep' else 'breathe'
            pilco['components'].append({'type': 'Animator', 'states': [{'name': 'Idle', 'clip': f'anims/pilco/{clipname}.json'}]})
        children = [pilco]
        if 'Ruzi' in name:
            children.append(sprite('Ruzi', 'art/characters/ruzi.svg', [1.05, PILCO_Y, -0.4], 'Characters', 1,
                                   extra=[{'type': 'Animator', 'states': [{'name': 'Idle', 'clip': 'anims/pilco/breathe.json'}]}]))
            children[-1]['components'][0]['flipX'] = True
        save(f'templates/PilcoActivities/{name}.json', {'name': name, 'children': children})

if __name__ == '__main__':
    make_clips()
    world_scene()
    location_scenes()
    activity_templates()
