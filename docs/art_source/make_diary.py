#!/usr/bin/env python3
"""Writes Pilco's diary into the content: the catalogue content/data/diary.json from the pages of
diary_entries.py, and one photo per page under content/art/DiaryEntries/, each a snapshot of the
place where the page's activity happens, with Pilco doing it (photo_kit.py).
Run from the repository root after make_activities.py: python3 docs/art_source/make_diary.py"""
import json, os, re, sys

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


# A page that speaks of snow and ice is a winter page, whatever the time of year its activity
# can run in (ice cream and shaved ice are summer's).
WINTRY = re.compile(r"\b(snow\w*|ski|skis|skiing|skier|sledge\w*|sled|icy|icicles?|frost\w*|winter\w*|skates?|skating|mittens?|"
                    r"ice(?! cream)(?<!shaved ice))\b", re.IGNORECASE)
# Every place looks wintry in these weeks (the village's snow is the shortest, the mountain's longer).
SNOW_SEASON = [{'from': {'month': 12, 'day': 15}, 'to': {'month': 12, 'day': 32}},
               {'from': {'month': 1, 'day': 1}, 'to': {'month': 3, 'day': 1}}]


def days_of(ranges):
    """Every (month, day) of the ranges, in their order: `from` included, `to` excluded."""
    for r in ranges:
        m, d = r['from']['month'], r['from']['day']
        for _ in range(400):
            if (m, d) == (r['to']['month'], r['to']['day']):
                break
            yield m, d
            d += 1
            if d > 31:
                m, d = m % 12 + 1, 1


def when_of(activity, words=''):
    """The day a page's photo is taken: the page's own time of year. A winter page is taken on a
    snowy day its activity can run on; any other page the day after its activity's season opens,
    or in spring when it runs all year."""
    dates = activity.get('dates') or []
    wintry = bool(WINTRY.search(words))
    if dates:
        d = dates[0]['from']
        opening = d['month'], min(d['day'] + 1, 28)
        if wintry and not photo_kit.in_season(SNOW_SEASON, opening):
            for m, d in days_of(dates):
                if d <= 28 and photo_kit.in_season(SNOW_SEASON, (m, d)):
                    return m, d
        return opening
    return WINTER if wintry else SPRING


# Pages that speak of another winter than the day they are written (a story told at the station).
TOLD_OF_WINTER = {75}


def compose(n, activity, criteria, scenes, words='', extras=()):
    place = SUBLOCATIONS[activity['location']] if 0 <= activity['location'] < len(SUBLOCATIONS) else 'None'
    snap = photo_kit.Snapshot()
    x = activity['activityPosition'][0]
    when = when_of(activity, '' if n in TOLD_OF_WINTER else words)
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
    # The catalogue's texts carry their translations (and the translators' categories): the pages
    # written here set the English and keep the rest as they are.
    catalogue = os.path.join(ROOT, 'data', 'diary.json')
    before = json.load(open(catalogue))['list'] if os.path.exists(catalogue) else []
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
        svg = compose(n, source, criteria, scenes, title + ' ' + body, EVENT_EXTRAS.get(n, ()))
        with open(os.path.join(PHOTOS, pid + '.svg'), 'w') as f:
            f.write(svg)
        kept = before[n] if n < len(before) else {}
        entries.append({
            'name': {**kept.get('name', {}), 'ID': f'DIARY_TITLE_{n}', 'EN': title},
            'diaryDescription': {**kept.get('diaryDescription', {}), 'ID': f'DIARY_BODY_{n}', 'EN': body},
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
