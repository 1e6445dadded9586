#!/usr/bin/env python3
"""Putting the places' art into their scene files: each location scene's Art group is rebuilt
from scratch by the place scripts (everything else of the scene file, the living parts of the
sleep times above all, is left exactly as it is), with the season switch, the lamps' lights and
the objects the game plays with (the farm, the fertiliser) carried over untouched."""
import json, math, os, re
from make_scenes import load, save, ROOT

STEP = 7.98       # tiles of eight units overlap a little: no gap where rounding meets rounding
VIEW = 9.5        # how far past a strip's ends the pictures reach: a wide window's half-width

def sr(path, layer='Background', order=0, material='night', color=None, flip=False, size=None):
    c = {'type': 'SpriteRenderer', 'sprite': path, 'sortingLayer': layer, 'order': order}
    if material:
        c['material'] = material
    if color:
        c['color'] = color
    if flip:
        c['flipX'] = True
    if size:
        c['size'] = size
    return c

def obj(name, pos, comps=None, children=None, scale=None, active=None):
    o = {'name': name, 'position': [round(pos[0], 3), round(pos[1], 3), pos[2] if len(pos) > 2 else 0]}
    if scale is not None:
        o['scale'] = scale
    if active is not None:
        o['active'] = active
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o

class Art:
    """The objects of one scene's Art group, named uniquely, with its season groups."""
    def __init__(self):
        self.always, self.green, self.snow = [], [], []
        self.names = set()
        self.season = None

    def _name(self, base):
        n, i = base, 1
        while n in self.names:
            i += 1
            n = f'{base}{i}'
        self.names.add(n)
        return n

    def add(self, name, path, pos, layer='Background', order=0, scale=None, material='night', color=None, flip=False,
            extra=None, group='always', size=None, children=None):
        o = obj(self._name(name), pos, [sr(path, layer, order, material, color, flip, size)] + (extra or []), children, scale)
        getattr(self, group).append(o)
        return o

    def lit(self, name, path, pos, layer='Props', order=20, scale=None, group='always', flip=False):
        """A picture of lights: invisible by day, glowing by night, easing at dusk and dawn."""
        return self.add(name, path, pos, layer, order, scale, 'lamplight', None, flip, None, group)

    def raw(self, o, group='always'):
        o['name'] = self._name(o['name'])
        getattr(self, group).append(o)
        return o

    def tiles(self, name, path, lo, hi, y, layer='Background', order=0, group='always', z=0, step=STEP, material='night', color=None,
              fit=None):
        """Tiles from lo on; with fit (the tile's height in units), exactly from lo to hi, each
        tile stretched a little so that the last one ends at hi."""
        if fit:
            n = max(1, math.ceil((hi - lo) / 8 - 1e-6))
            w = (hi - lo) / n
            for i in range(n):
                self.add(name, path, (lo + i * w, y, z), layer, order, group=group, material=material, color=color,
                         size=[round(w + 0.02, 4), fit])
            return
        x = lo
        while x < hi:
            self.add(name, path, (x, y, z), layer, order, group=group, material=material, color=color)
            x += step

    def group(self):
        children = list(self.always)
        comps = []
        if self.green or self.snow:
            children.append(obj('Green', (0, 0, 0), children=self.green))
            children.append(obj('Snow', (0, 0, 0), children=self.snow, active=False))
            comps.append({'type': 'SeasonSwitch', 'dateRanges': self.season,
                          'inSeason': {'ref': 'SceneData/Art/Snow'}, 'outOfSeason': {'ref': 'SceneData/Art/Green'}})
        return obj('Art', (0, 0, 0), comps, children)

def date_ranges(*pairs):
    """(day, month, day, month) pairs: from included, to left out."""
    return [{'from': {'day': a, 'month': b}, 'to': {'day': c, 'month': d}} for a, b, c, d in pairs]

# The lowland's winter: the snow rabbit's and the frozen lake's season. The mountain's is longer.
VILLAGE_WINTER = date_ranges((15, 12, 32, 12), (1, 1, 1, 3))
MOUNTAIN_WINTER = date_ranges((1, 11, 32, 12), (1, 1, 15, 4))

def write_art(scene, art, keep=()):
    """Replaces the scene's Art group; the named objects of the old group are carried over."""
    path = f'scenes/{scene}.scene.json'
    doc = load(path)
    root = doc['objects'][0]
    old = next((c for c in root.get('children', []) if c.get('name') == 'Art'), None)
    group = art.group()
    if old:
        found = {}
        def walk(o):
            for c in o.get('children', []):
                if c.get('name') in keep:
                    found[c['name']] = c
                walk(c)
        walk(old)
        for name in keep:
            if name in found:
                group['children'].append(found[name])
    root['children'] = [group] + [c for c in root.get('children', []) if c.get('name') != 'Art']
    save(path, doc)

def write_scenes(table):
    """Builds and writes the Art group of each (scene, function) of a place script."""
    for scene, fn in table:
        a = Art()
        fn(a)
        write_art(scene, a)

def move_activities(positions, scene, anchor_root):
    """Places activities of one strip at new x positions: in the table (line by line, so the
    file keeps its one-activity-a-line form) and in the scene's marker objects."""
    table = os.path.join(ROOT, 'data', 'activities.json')
    text = open(table).read()
    for name, x in positions.items():
        pat = re.compile(r'("activityName": "' + re.escape(name) + r'",[^\n]*?"activityPosition": \[)([-0-9.]+)')
        text, n = pat.subn(lambda m: m.group(1) + f'{x:.2f}', text)
        if n != 1:
            raise SystemExit(f'activity {name} not found once in the table')
    open(table, 'w').write(text)
    doc = load(f'scenes/{scene}.scene.json')
    root = doc['objects'][0]
    anchor = next(c for c in root['children'] if c.get('name') == anchor_root)
    base = anchor['position'][0]
    for c in anchor.get('children', []):
        if c['name'] in positions:
            c['position'][0] = round(positions[c['name']] - base, 2)
    save(f'scenes/{scene}.scene.json', doc)
