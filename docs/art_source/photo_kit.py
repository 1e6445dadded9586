#!/usr/bin/env python3
"""Snapshots of the game's own pictures, for the diary's photos and the interlude cards: a place's
backdrop as its scene file lays it out, an activity's content (Pilco, his props and friends) where
the activity table puts it, and anything else placed by hand, flattened into one SVG that the
game's SVG reader draws (every picture is copied in, its gradients renamed so they never clash).

A snapshot is a window of the world in world units (100 picture pixels to the unit, y up, as the
game draws it), with the day's or the night's sky and light. Nothing here draws new shapes except
the sky, the night's shade and the paper of the photo around it."""
import json, os, re

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
INK = '#5b4636'
PAPER = '#fff8ee'
LAYERS = ['Sky', 'Background', 'Default', 'Props', 'Characters', 'Foreground', 'Effects']


def load(rel):
    with open(os.path.join(ROOT, rel)) as f:
        return json.load(f)


_SVG = {}


def picture(path):
    """(width, height, pivot x, pivot y from the bottom, body) of a picture of the content."""
    if path not in _SVG:
        with open(os.path.join(ROOT, path)) as f:
            text = f.read()
        head = re.search(r'<svg[^>]*>', text)
        tag = head.group(0)
        w = float(re.search(r'width="([\d.]+)"', tag).group(1))
        h = float(re.search(r'height="([\d.]+)"', tag).group(1))
        p = re.search(r'data-pivot="([-\d.]+) ([-\d.]+)"', tag)
        px, py = (float(p.group(1)), float(p.group(2))) if p else (0.5, 0.5)
        body = text[head.end():text.rindex('</svg>')]
        _SVG[path] = (w, h, px, py, body)
    return _SVG[path]


def _vec(v, n=3, default=0.0):
    if v is None:
        return [default] * n
    if isinstance(v, (int, float)):
        return [float(v)] * n
    return [float(x) for x in v] + [default] * (n - len(v))


class Sprite:
    def __init__(self, path, x, y, z, sx, sy, layer, order, material, flip, alpha, seq):
        self.path, self.x, self.y, self.z, self.sx, self.sy = path, x, y, z, sx, sy
        self.layer, self.order, self.material, self.flip, self.alpha, self.seq = layer, order, material, flip, alpha, seq

    def bounds(self):
        w, h, px, py, _ = picture(self.path)
        w, h = w / 100 * abs(self.sx), h / 100 * abs(self.sy)
        x0 = self.x - w * (1 - px if self.flip else px)
        y0 = self.y - h * py
        return x0, y0, x0 + w, y0 + h


class Snapshot:
    """Pictures gathered from scenes and templates, and drawn through a window."""

    def __init__(self):
        self.sprites = []
        self._seq = 0

    # ---- gathering ----
    def add(self, path, x, y, z=0.0, scale=1.0, layer='Characters', order=0, material='night', flip=False, alpha=1.0):
        sx, sy = (scale, scale) if isinstance(scale, (int, float)) else scale
        self._seq += 1
        self.sprites.append(Sprite(path, x, y, z, sx, sy, layer, order, material, flip, alpha, self._seq))

    def add_object(self, obj, origin=(0.0, 0.0, 0.0), scale=(1.0, 1.0), when=None, skip=(), forced=False):
        """An object of a scene or template and everything below it. `when` picks the season
        (a SeasonSwitch's side for that day); `skip` names objects left out."""
        if (obj.get('active', True) is False and not forced) or obj.get('name') in skip:
            return
        pos = _vec(obj.get('position'))
        sc = _vec(obj.get('scale'), 3, 1.0)
        x = origin[0] + pos[0] * scale[0]
        y = origin[1] + pos[1] * scale[1]
        z = origin[2] + pos[2]
        s = (scale[0] * sc[0], scale[1] * sc[1])
        hidden, shown_child = set(), set()
        for c in obj.get('components', []):
            if c.get('type') == 'SeasonSwitch':
                on = when is not None and in_season(c.get('dateRanges', []), when)
                shown, gone = ('inSeason', 'outOfSeason') if on else ('outOfSeason', 'inSeason')
                ref = c.get(gone, {}).get('ref', '')
                if ref:
                    hidden.add(ref.split('/')[-1])
                ref = c.get(shown, {}).get('ref', '')
                if ref:
                    hidden.discard(ref.split('/')[-1])
                    shown_child.add(ref.split('/')[-1])
            if c.get('type') == 'SpriteRenderer' and c.get('sprite'):
                colour = c.get('color')
                alpha = colour[3] if isinstance(colour, list) and len(colour) > 3 else 1.0
                self._seq += 1
                self.sprites.append(Sprite(c['sprite'], x, y, z, s[0], s[1], c.get('sortingLayer', 'Default'), c.get('order', 0),
                                           c.get('material', ''), bool(c.get('flipX')), alpha, self._seq))
        for child in obj.get('children', []):
            if child.get('name') in hidden:
                continue
            self.add_object(child, (x, y, z), s, when, skip, child.get('name') in shown_child)

    def add_scene(self, scene, roots=('SceneData',), groups=('Art',), when=None, skip=()):
        """The backdrop of a location scene: the named groups under its scene-data object."""
        doc = load(f'scenes/{scene}.scene.json')
        for top in doc['objects']:
            if top.get('name') not in roots:
                continue
            for child in top.get('children', []):
                if child.get('name') in groups:
                    self.add_object(child, when=when, skip=skip)

    def add_template(self, name, at, when=None, skip=()):
        doc = load(f'templates/{name}.json')
        for child in doc.get('children', []):
            self.add_object(child, (at[0], at[1], at[2] if len(at) > 2 else 0.0), when=when, skip=skip)

    def template_bounds(self, since):
        boxes = [s.bounds() for s in self.sprites[since:]]
        if not boxes:
            return None
        return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))

    # ---- drawing ----
    def draw(self, window, night=False, frame=True, sky=True):
        """An SVG of the world inside window = (x0, y0, x1, y1), as a photo on paper when `frame`."""
        x0, y0, x1, y1 = window
        W, H = round((x1 - x0) * 100), round((y1 - y0) * 100)
        m = 20 if frame else 0
        bottom = 34 if frame else 0
        out = []
        defs = []
        if sky:
            top_c, low_c = ('#33406e', '#6d6a9c') if night else ('#a9dcf2', '#eef7f3')
            defs.append(f'<linearGradient id="photo_sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top_c}"/>'
                        f'<stop offset="1" stop-color="{low_c}"/></linearGradient>')
            out.append(f'<rect x="{m}" y="{m}" width="{W}" height="{H}" fill="url(#photo_sky)"/>')
            if night:
                for i, (sx, sy, r) in enumerate([(0.12, 0.1, 2.2), (0.3, 0.22, 1.6), (0.52, 0.08, 2.0), (0.7, 0.18, 1.4), (0.86, 0.06, 2.4),
                                                 (0.94, 0.28, 1.5), (0.42, 0.3, 1.2), (0.2, 0.36, 1.3)]):
                    out.append(f'<circle cx="{m + sx * W:.1f}" cy="{m + sy * H:.1f}" r="{r}" fill="#fff6d8" opacity="0.9"/>')
        order = sorted(self.sprites, key=lambda s: (LAYERS.index(s.layer) if s.layer in LAYERS else 2, s.order, -s.z, s.seq))
        shade_done = False
        lights = []
        for n, s in enumerate(order):
            b = s.bounds()
            if b[2] < x0 or b[0] > x1 or b[3] < y0 or b[1] > y1:
                continue
            # A picture that waits unseen for its moment (a glow, a hint) is not in the photo.
            if s.alpha <= 0.001:
                continue
            if s.material == 'lamplight' or s.material == 'twilight':
                if night and s.material == 'lamplight':
                    lights.append((n, s))
                continue
            out.append(self._place(s, n, x0, y1, m, window=(m, m, m + W, m + H)))
        if night:
            out.append(f'<rect x="{m}" y="{m}" width="{W}" height="{H}" fill="#16204a" opacity="0.42"/>')
            for n, s in lights:
                out.append(self._place(s, n, x0, y1, m, 0.85, window=(m, m, m + W, m + H)))
        if frame:
            PW, PH = W + 2 * m, H + m + bottom
            # The paper covers whatever reaches past the picture's edge.
            out.append(f'<path d="M0 0 H{PW} V{PH} H0 Z M{m} {m} V{m + H} H{m + W} V{m} Z" fill="{PAPER}" fill-rule="evenodd"/>')
            out.append(f'<rect x="{m}" y="{m}" width="{W}" height="{H}" fill="none" stroke="{INK}" stroke-width="3" opacity="0.5"/>')
            out.append(f'<rect x="2" y="2" width="{PW - 4}" height="{PH - 4}" rx="14" fill="none" stroke="{INK}" stroke-width="4"/>')
        else:
            PW, PH = W, H
        body = (f'<defs>{"".join(defs)}</defs>' if defs else '') + '\n'.join(out)
        return f'<svg xmlns="http://www.w3.org/2000/svg" width="{PW}" height="{PH}" viewBox="0 0 {PW} {PH}">\n{body}\n</svg>\n'

    @staticmethod
    def _place(s, n, x0, y1, m, opacity=1.0, window=None):
        w, h, px, py, body = picture(s.path)
        # Gradient names are the picture's own; each copy gets its own prefix.
        pre = f'p{n}_'
        body = re.sub(r'id="([^"]+)"', lambda k: f'id="{pre}{k.group(1)}"', body)
        body = re.sub(r'url\(#([^)]+)\)', lambda k: f'url(#{pre}{k.group(1)})', body)
        tx = (s.x - x0) * 100 + m
        ty = (y1 - s.y) * 100 + m
        fx = -1 if s.flip else 1
        if window:
            # Shapes wholly outside the photo are left out: a place's backdrop runs far past the
            # few metres a photo shows, and every shape costs the game time to read.
            def to_photo(u, v):
                return tx + fx * s.sx * (u - px * w), ty + s.sy * (v - (1 - py) * h)
            body = cull(body, to_photo, window)
        a = s.alpha * opacity
        op = f' opacity="{a:.2f}"' if a < 0.999 else ''
        return (f'<g transform="translate({tx:.1f} {ty:.1f}) scale({fx * s.sx:.3f} {s.sy:.3f}) '
                f'translate({-px * w:.1f} {-(1 - py) * h:.1f})"{op}>{body}</g>')


_TAG = re.compile(r'<(/?)([A-Za-z]+)\b([^>]*?)(/?)>')
_NUM = re.compile(r'[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
_ARGS = {'M': 2, 'L': 2, 'H': 1, 'V': 1, 'C': 6, 'S': 4, 'Q': 4, 'T': 2, 'A': 7, 'Z': 0}


def _attr(attrs, name):
    k = re.search(r'(?:^|\s)' + name + r'="([^"]*)"', attrs)
    return k.group(1) if k else None


def _path_box(d):
    """The box of a path's points and control points (the curves lie inside it); None when the
    path has an arc or cannot be read, so it is kept."""
    toks = _NUM.findall(d)
    xs, ys = [], []
    cx = cy = sx = sy = 0.0
    i, cmd = 0, None
    try:
        while i < len(toks):
            if toks[i].isalpha():
                cmd = toks[i]
                i += 1
                if cmd in 'Zz':
                    cx, cy = sx, sy
                    continue
            if cmd is None or cmd in 'AaSsTt':
                return None
            n = _ARGS[cmd.upper()]
            vals = [float(t) for t in toks[i:i + n]]
            if len(vals) < n:
                return None
            i += n
            rel = cmd.islower()
            u = cmd.upper()
            if u == 'H':
                cx = cx + vals[0] if rel else vals[0]
                pts = [(cx, cy)]
            elif u == 'V':
                cy = cy + vals[0] if rel else vals[0]
                pts = [(cx, cy)]
            else:
                pts = [((cx + vals[k]) if rel else vals[k], (cy + vals[k + 1]) if rel else vals[k + 1]) for k in range(0, n, 2)]
                cx, cy = pts[-1]
            if u == 'M':
                sx, sy = cx, cy
                cmd = 'l' if rel else 'L'  # further pairs after a move are lines
            for x, y in pts:
                xs.append(x)
                ys.append(y)
    except (ValueError, KeyError):
        return None
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def _box(tag, attrs):
    """A plain shape's box in its picture's pixels, with room for its outline; None: keep it."""
    if _attr(attrs, 'transform') is not None:
        return None
    f = lambda k, default=None: float(_attr(attrs, k)) if _attr(attrs, k) is not None else default
    try:
        if tag == 'rect':
            x, y = f('x', 0.0), f('y', 0.0)
            box = (x, y, x + f('width', 0.0), y + f('height', 0.0))
        elif tag == 'circle':
            r = f('r', 0.0)
            box = (f('cx', 0.0) - r, f('cy', 0.0) - r, f('cx', 0.0) + r, f('cy', 0.0) + r)
        elif tag == 'ellipse':
            rx, ry = f('rx', 0.0), f('ry', 0.0)
            box = (f('cx', 0.0) - rx, f('cy', 0.0) - ry, f('cx', 0.0) + rx, f('cy', 0.0) + ry)
        elif tag == 'line':
            box = (min(f('x1', 0.0), f('x2', 0.0)), min(f('y1', 0.0), f('y2', 0.0)),
                   max(f('x1', 0.0), f('x2', 0.0)), max(f('y1', 0.0), f('y2', 0.0)))
        elif tag in ('polygon', 'polyline'):
            v = [float(t) for t in re.findall(r'[-+]?(?:\d+\.?\d*|\.\d+)', _attr(attrs, 'points') or '')]
            if len(v) < 2:
                return None
            box = (min(v[0::2]), min(v[1::2]), max(v[0::2]), max(v[1::2]))
        elif tag == 'path':
            box = _path_box(_attr(attrs, 'd') or '')
            if box is None:
                return None
        else:
            return None
    except ValueError:
        return None
    pad = (f('stroke-width', 1.0) or 1.0) + 2
    return box[0] - pad, box[1] - pad, box[2] + pad, box[3] + pad


def cull(body, to_photo, window):
    """The picture's body without its top-level plain shapes that fall wholly outside `window`
    (photo pixels); groups, gradients and anything else are kept as they are."""
    wx0, wy0, wx1, wy1 = window
    out, depth, start, last = [], 0, 0, 0
    for k in _TAG.finditer(body):
        closing, tag, attrs, selfclose = k.group(1), k.group(2), k.group(3), k.group(4)
        if depth == 0 and not closing:
            out.append(body[last:k.start()])
            start = k.start()
        if closing:
            depth -= 1
        elif not selfclose:
            depth += 1
        if depth == 0:
            element = body[start:k.end()]
            last = k.end()
            box = _box(tag, attrs) if selfclose and not closing else None
            if box is not None:
                (ax, ay), (bx, by) = to_photo(box[0], box[1]), to_photo(box[2], box[3])
                if max(ax, bx) < wx0 or min(ax, bx) > wx1 or max(ay, by) < wy0 or min(ay, by) > wy1:
                    continue
            out.append(element)
    out.append(body[last:])
    return ''.join(out)


def in_season(ranges, when):
    """A day-and-month range check as the game makes it: `from` included, `to` excluded."""
    month, day = when
    for r in ranges:
        fm, fd, tm, td = r['from']['month'], r['from']['day'], r['to']['month'], r['to']['day']
        if fm == tm:
            if month == fm and fd <= day < td:
                return True
        elif fm <= month <= tm:
            if (month == fm and day >= fd) or (month == tm and day < td) or fm < month < tm:
                return True
    return False
