#!/usr/bin/env python3
"""Writes Pilco's diary into the content: the catalogue content/data/diary.json from the pages of
diary_entries.py, and one photo per page under content/art/DiaryEntries/, each a snapshot of the
place where the page's activity happens, with Pilco doing it (photo_kit.py).
Run from the repository root after make_activities.py: python3 docs/art_source/make_diary.py"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from diary_entries import ENTRIES, CLUB_MOON, EVENTS  # noqa: E402
import photo_kit  # noqa: E402

ROOT = photo_kit.ROOT
PHOTOS = os.path.join(ROOT, 'art', 'DiaryEntries')
SUBLOCATIONS = ['None', 'MushroomVillage_Home', 'MushroomVillage_Garden', 'MushroomVillage_Lake', 'MushroomVillage_TownHub',
                'MushroomVillage_TrainStation', 'MushroomVillage_Kyudo', 'MushroomVillage_TrainIn', 'MushroomVillage_TrainOut',
                'GreatCity_CityHub', 'GreatCity_CubicleHotel', 'GreatCity_Mall', 'GreatCity_GrandHotel', 'GreatCity_TrainStation',
                'GreatCity_TrainOut', 'Yukiyama_Village', 'Yukiyama_Lodge', 'Yukiyama_FishingHole', 'Yukiyama_SkiSlope',
                'Yukiyama_TrainStation', 'Yukiyama_BusOut', 'Yukiyama_BusIn', 'Yukiyama_Onsen', 'Yukiyama_MountainBottom',
                'Yukiyama_MountainMiddle', 'Yukiyama_MountainTop', 'MushroomVillage_EventSquare', 'Yukiyama_ClubMoon',
                'GreatCity_ClubMoon', 'MushroomVillage_ClubMoon', 'Forest_ClubMoon', 'ClubMoon_Blimp', 'Forest_Camp',
                'Forest_Waterfall', 'Forest_Log', 'Forest_Cave', 'Forest_Deep', 'MushroomVillage_GasStation',
                'MushroomVillage_Graveyard', 'MushroomVillage_ChiHouse', 'MushroomVillage_MocaHouse', 'MushroomVillage_Cave',
                'Hareshima_TownHub', 'Hareshima_Pier', 'Hareshima_BoatHareshima', 'Hareshima_BoatHome',
                'Hareshima_Accomodations', 'Hareshima_ClubMoon', 'Hareshima_Surf']
# The pages a scene event grants show the place of the event, posed by hand.
EVENT_PHOTOS = {51: ('MushroomVillage_Garden', 'WateringTheCarrotPatch'), 144: ('MushroomVillage_Garden', 'TillingWithTheGoldenHoe'),
                165: ('MushroomVillage_Garden', 'WeedingTheGarden')}
# What an event's photo shows besides the place and Pilco: (picture, x, y), as the scene has it.
EVENT_EXTRAS = {165: [('art/animals/cat_asleep.svg', 108.4, -2.78)]}
# A day in spring: the seasons' looks follow the page's own time of year where it has one.
SPRING = (5, 10)
WINTER = (1, 20)


def place_scenes():
    """Which scene file holds each place: the scene whose scene data has a child of its name."""
    out = {}
    for f in sorted(os.listdir(os.path.join(ROOT, 'scenes'))):
        if not f.endswith('.scene.json'):
            continue
        doc = photo_kit.load('scenes/' + f)
        for top in doc['objects']:
            if top.get('name') != 'SceneData':
                continue
            for child in top.get('children', []):
                out.setdefault(child.get('name'), f[:-len('.scene.json')])
    return out


def activity_by_name(acts, name):
    for i, a in enumerate(acts):
        if a['activityName'] == name:
            return i
    return None


def photo_id(n, title):
    slug = ''.join(ch if ch.isalnum() else '_' for ch in title.lower()).strip('_')
    while '__' in slug:
        slug = slug.replace('__', '_')
    return f'diary_{n:03d}_{slug}'


def when_of(activity):
    dates = activity.get('dates') or []
    if dates:
        d = dates[0]['from']
        return d['month'], min(d['day'] + 1, 28)
    return SPRING


def compose(n, activity, criteria, scenes, extras=()):
    place = SUBLOCATIONS[activity['location']] if 0 <= activity['location'] < len(SUBLOCATIONS) else 'None'
    snap = photo_kit.Snapshot()
    x = activity['activityPosition'][0]
    when = when_of(activity)
    scene = scenes.get(place)
    if scene:
        snap.add_scene(scene, when=when)
    template = os.path.join(ROOT, 'templates', 'PilcoActivities', activity['activityName'] + '.json')
    if os.path.exists(template):
        snap.add_template('PilcoActivities/' + activity['activityName'], (x, 0.0, 0.0), when=when)
    for path, ex, ey in extras:
        snap.add(path, ex, ey, layer='Default', order=3)
        x = (x + ex) / 2  # the frame takes in both
    night = criteria == 'N'
    return snap.draw((x - 4.2, -4.4, x + 4.2, 1.4), night=night)


def main():
    acts = json.load(open(os.path.join(ROOT, 'data', 'activities.json')))['activities']
    scenes = place_scenes()
    os.makedirs(PHOTOS, exist_ok=True)
    entries = []
    wanted = set()
    for n, (act, criteria, title, body) in enumerate(ENTRIES):
        pid = photo_id(n, title)
        wanted.add(pid + '.svg')
        if act is None:
            place, name = EVENT_PHOTOS[n]
            act_index = activity_by_name(acts, name)
            source = acts[act_index] if act_index is not None else {'location': SUBLOCATIONS.index(place),
                                                                    'activityPosition': [84.0, 0, 0],
                                                                    'activityName': name, 'dates': []}
        else:
            source = acts[act]
        svg = compose(n, source, criteria, scenes, EVENT_EXTRAS.get(n, ()))
        with open(os.path.join(PHOTOS, pid + '.svg'), 'w') as f:
            f.write(svg)
        entries.append({
            'name': {'ID': f'DIARY_TITLE_{n}', 'EN': title},
            'diaryDescription': {'ID': f'DIARY_BODY_{n}', 'EN': body},
            'activityNumber': -1 if act is None else act,
            '_criteria': {'D': 0, 'N': 1, 'B': 2}[criteria],
            'photoID': pid,
            'clubMoon': n in CLUB_MOON,
            'eventDiary': n in EVENTS,
        })
    for f in os.listdir(PHOTOS):
        if f.endswith('.svg') and f not in wanted:
            os.remove(os.path.join(PHOTOS, f))
    with open(os.path.join(ROOT, 'data', 'diary.json'), 'w') as f:
        f.write(json.dumps({'list': entries}, indent=1, ensure_ascii=False) + '\n')
    print(f'{len(entries)} diary pages, {len(wanted)} photos')


if __name__ == '__main__':
    main()
