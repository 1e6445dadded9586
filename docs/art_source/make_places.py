#!/usr/bin/env python3
"""Draws every place of the game and lays each out in its location scene, in the order the
scripts build on each other. Re-running it gives the same files; only the scenes' Art groups,
the home's activity positions and the sky's extra pieces are written, so living parts and the
activity contents made by others stay as they are. Run from the repository root:
    python3 docs/art_source/make_places.py
(make_art.py draws the first art, Pilco and the home, which the places reuse.)"""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_art import svg, write
from make_scenes import load, save
import strips, places_home, places_village, make_lake_town, places_city, places_club, places_mountain, places_forest, places_island

def twilight_sky():
    """The warm sky of dawn and dusk, laid over either sky by the twilight tint."""
    g = ('<linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7a58a" stop-opacity="0"/>'
         '<stop offset="0.45" stop-color="#f4a6a8" stop-opacity="0.35"/><stop offset="0.75" stop-color="#ffb870" stop-opacity="0.7"/>'
         '<stop offset="1" stop-color="#ffd08a" stop-opacity="0.8"/></linearGradient>')
    return svg(400, 800, f'<defs>{g}</defs><rect width="400" height="800" fill="url(#t)"/>')

def sky_pieces():
    """The sky wide enough for a landscape window, and the dusk glow over it."""
    doc = load('scenes/Pilcorama.scene.json')
    cam = next(o for o in doc['objects'] if o['name'] == 'Main Camera')
    sky = next(c for c in cam['children'] if c['name'] == 'Sky')
    for part in sky['children']:
        if part['name'] not in ('Day', 'Night'):
            continue
        grad = next(c for c in part['children'] if c['name'] == 'Gradient')
        part['children'] = [c for c in part['children'] if not c['name'].startswith('GradientSide')]
        for i, dx in enumerate((-8, 8)):
            side = {k: v for k, v in grad.items()}
            side['name'] = f'GradientSide{i}'
            side['position'] = [dx, grad['position'][1], grad['position'][2]]
            part['children'].append(side)
    sky['children'] = [c for c in sky['children'] if not c['name'].startswith('Twilight')]
    for i, dx in enumerate((-8, 0, 8)):
        sky['children'].append({'name': f'Twilight{i}', 'position': [dx, 0, 0], 'components': [
            {'type': 'SpriteRenderer', 'sprite': 'art/sky/twilight.svg', 'sortingLayer': 'Sky', 'order': 1, 'material': 'twilight',
             'size': [8.02, 10.4]}]})
    save('scenes/Pilcorama.scene.json', doc)

# The bedtimes away from home happen in the bed each place has: the hotel's bed, the capsule,
# the lodge's bunks, the tent, the guesthouse futon. (Scene, marker root, activity, x.)
BEDTIMES = [('GreatCity_GrandHotel', 'TurningInAtTheGrandHotel', 3015.2),
            ('GreatCity_CubicleHotel', 'TurningInAtTheCubicleHotel', 2718.4),
            ('Yukiyama_Lodge', 'TurningInAtTheLodge', 3613.6),
            ('Forest_Camp', 'CrawlingIntoTheTent', 4911.0),
            ('Hareshima_Accomodations', 'TurningInAtTheGuesthouse', 6185.2)]

def main():
    strips.draw()
    write('sky/twilight.svg', twilight_sky())
    for module in (places_home, places_village, make_lake_town, places_city, places_club, places_mountain, places_forest, places_island):
        module.draw()
    places_home.home_scene()
    places_village.scenes()
    make_lake_town.scenes()
    places_city.scenes()
    places_club.scenes()
    places_mountain.scenes()
    places_forest.scenes()
    places_island.scenes()
    sky_pieces()
    from place_scenes import move_activities
    for scene, name, x in BEDTIMES:
        move_activities({name: x}, scene, scene)

if __name__ == '__main__':
    main()
