#!/usr/bin/env python3
"""Buildings that several places share: mushroom cottages, houses with pitched roofs, the
train, platforms. Each returns its day picture with two overlays on the same canvas: its
windows lit (for the lamplight tint) and the snow on its roof (for the winter group)."""
import math, random
from make_art import svg, write, INK
from art_kit import *

def save_set(base, pics):
    """Writes base.svg, base_lights.svg and base_snow.svg from a (body, lights, snow) triple."""
    body, lights, snow = pics
    write(base + '.svg', body)
    if lights:
        write(base + '_lights.svg', lights)
    if snow:
        write(base + '_snow.svg', snow)

def cottage(cap=RED, wall=CREAM, w=300, spots=True, door_colour='#b5835a', seed=1, chimney=True):
    """A small mushroom cottage of the village; pivot at the foot."""
    W, H = w, int(w * 1.05)
    cx = W / 2
    lt = Lights()
    stem_w = W * 0.6
    b = [ellipse(cx, H - 6, W * 0.42, 8, '#000000', 0, extra=' opacity="0.1"'),
         path(f'M{f(cx - stem_w / 2)} {f(H * 0.5)} Q{f(cx - stem_w / 2 - 8)} {f(H * 0.8)} {f(cx - stem_w / 2 + 6)} {f(H - 4)} H{f(cx + stem_w / 2 - 6)} '
              f'Q{f(cx + stem_w / 2 + 8)} {f(H * 0.8)} {f(cx + stem_w / 2)} {f(H * 0.5)} Z', wall)]
    dw, dh = W * 0.2, H * 0.28
    b.append(door(cx - dw / 2 + W * 0.08, H - 4 - dh, dw, dh, door_colour))
    b.append(round_window(cx - W * 0.16, H * 0.66, W * 0.07, lt))
    if chimney:
        b.append(path(f'M{f(cx + W * 0.22)} {f(H * 0.2)} V{f(H * 0.06)} h{f(W * 0.08)} V{f(H * 0.24)}', '#c7a27c', 3))
    b.append(path(f'M6 {f(H * 0.52)} Q{f(W * 0.08)} {f(H * 0.08)} {f(cx)} {f(H * 0.05)} Q{f(W * 0.92)} {f(H * 0.08)} {f(W - 6)} {f(H * 0.52)} '
                  f'Q{f(cx)} {f(H * 0.6)} 6 {f(H * 0.52)} Z', cap))
    r = random.Random(seed)
    if spots:
        for sx, sy, sr in [(0.28, 0.25, 0.07), (0.55, 0.15, 0.08), (0.75, 0.3, 0.06), (0.4, 0.4, 0.05)]:
            b.append(ellipse(W * sx, H * sy, W * sr, W * sr * 0.6, '#fff4e6', 0))
    snow = path(f'M10 {f(H * 0.46)} Q{f(W * 0.1)} {f(H * 0.04)} {f(cx)} {f(H * 0.02)} Q{f(W * 0.9)} {f(H * 0.04)} {f(W - 10)} {f(H * 0.46)} '
                f'Q{f(W * 0.8)} {f(H * 0.36)} {f(W * 0.7)} {f(H * 0.4)} Q{f(W * 0.5)} {f(H * 0.3)} {f(W * 0.3)} {f(H * 0.4)} Q{f(W * 0.2)} {f(H * 0.36)} 10 {f(H * 0.46)} Z', SNOW, 3)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def gable_house(wall=CREAM, roof='#8c6a5a', w=360, h=330, floors=1, door_colour='#a9744f', windows=2, eaves=28,
                heavy_snow=False, sign=None, shopfront=None, timber=False, lattice=False):
    """A house with a pitched roof, seen from the front: village shops, mountain houses."""
    W, H = w + 2 * eaves, h
    lt = Lights()
    x0, x1 = eaves, eaves + w
    roof_h = h * 0.32
    wall_top = roof_h * 0.82
    b = [ellipse(W / 2, H - 5, w * 0.52, 7, '#000000', 0, extra=' opacity="0.1"'), rect(x0, wall_top, w, H - wall_top - 2, wall, 0)]
    if timber:
        for x in range(int(x0 + 30), int(x1 - 10), 80):
            b.append(line(x, wall_top + 4, x, H - 6, '#8e6241', 6))
        b.append(line(x0 + 4, wall_top + (H - wall_top) * 0.45, x1 - 4, wall_top + (H - wall_top) * 0.45, '#8e6241', 6))
    dw, dh = min(64, w * 0.2), min(110, (H - wall_top) * 0.55)
    dx = W / 2 - dw / 2 if shopfront is None else x1 - dw - 24
    rows = floors
    fh = (H - wall_top) / rows
    for fl in range(rows):
        wy = wall_top + fl * fh + fh * 0.2
        ww, wh = min(70, w / (windows * 2.2)), fh * 0.38
        for i in range(windows):
            wx = x0 + (i + 0.5) * w / windows - ww / 2
            if fl == rows - 1 and abs(wx + ww / 2 - (dx + dw / 2)) < ww:
                continue
            if fl == rows - 1 and shopfront is not None:
                continue
            b.append(window(wx, wy, ww, wh, lt, panes=not lattice))
            if lattice:
                for k in range(1, 4):
                    b.append(line(wx + ww * k / 4, wy, wx + ww * k / 4, wy + wh, '#8e6241', 2.5))
                b.append(line(wx, wy + wh / 2, wx + ww, wy + wh / 2, '#8e6241', 2.5))
    if shopfront is not None:
        sw_ = w - dw - 70
        b.append(window(x0 + 24, H - 2 - dh * 1.02, sw_, dh * 0.8, lt, panes=False, rx=6))
        awn = ''.join(path(f'M{f(x)} {f(H - dh * 1.18)} h24 v26 q-12 10 -24 0 z', shopfront if i % 2 == 0 else PAPER, 2.5)
                      for i, x in enumerate(range(int(x0 + 16), int(x0 + sw_ + 36), 24)))
        b.append(awn)
    b.append(door(dx, H - 2 - dh, dw, dh, door_colour, round_top=False, window_=True, lights=lt))
    b.append(path(f'M4 {f(roof_h)} L{f(W / 2)} 6 L{f(W - 4)} {f(roof_h)} Z', roof))
    b.append(path(f'M4 {f(roof_h)} L{f(W - 4)} {f(roof_h)}', 'none', 8, roof))
    b.append(line(4, roof_h, W - 4, roof_h, INK, 4))
    if sign:
        b.append(signboard(sign, W / 2, wall_top + 6, 22, PAPER))
    sn = f'M2 {f(roof_h + 4)} L{f(W / 2)} 0 L{f(W - 2)} {f(roof_h + 4)}'
    depth = 34 if heavy_snow else 16
    snow = path(sn + f' L{f(W - 10)} {f(roof_h + depth)} Q{f(W * 0.75)} {f(roof_h * 0.5 + depth)} {f(W / 2)} {f(depth)} Q{f(W * 0.25)} '
                f'{f(roof_h * 0.5 + depth)} 10 {f(roof_h + depth)} Z', SNOW, 3)
    if heavy_snow:
        for x in range(int(x0 + 10), int(x1), 40):
            snow += path(f'M{x} {f(roof_h + 6)} v18 l4 8 l4 -8 v-18 z', '#e6f2fa', 1.5)
    return svg(W, H, ''.join(b), (0.5, 0)), lt.svg(W, H, (0.5, 0)), svg(W, H, snow, (0.5, 0))

def train_side(body='#f2a65a', stripe=PAPER, w=760, h=240, cars=1, modern=False, lit_windows=True):
    """A train car from the side, standing on its rails; pivot at the rails."""
    W, H = w, h + 40
    lt = Lights()
    b = [rect(0, h + 18, W, 10, '#8e8a92', 0, 0), line(0, h + 18, W, h + 18, INK, 3)]
    for x in range(10, W, 40):
        b.append(rect(x, h + 28, 24, 8, '#a9744f', 2, 0))
    body_top = 30
    if modern:
        d = f'M40 {h} Q0 {h} 10 {h - 60} L60 {body_top + 20} Q80 {body_top} 140 {body_top} H{W - 20} V{h} Z'
    else:
        d = f'M14 {h} V{body_top + 24} Q14 {body_top} 40 {body_top} H{W - 40} Q{W - 14} {body_top} {W - 14} {body_top + 24} V{h} Z'
    b.append(path(d, body))
    b.append(rect(14, h - 62, W - 28, 16, stripe, 0, 0))
    b.append(path(f'M14 {body_top + 10} Q20 {body_top - 14} 60 {body_top - 14} H{W - 60} Q{W - 20} {body_top - 14} {W - 14} {body_top + 10}', '#8e8a92', 4) if not modern else '')
    wx = 70 if not modern else 160
    while wx < W - 90:
        b.append(window(wx, body_top + 34, 62, 70, lt if lit_windows else None, panes=False, rx=10))
        wx += 96
    b.append(rect(W - 80 if not modern else 90, body_top + 30, 44, h - body_top - 40, '#e8e0d2', 6, 3))
    for x in ([80, 200, W - 200, W - 80] if W > 400 else [70, W - 70]):
        b.append(circle(x, h + 8, 24, '#5e5a63', 4) + circle(x, h + 8, 8, '#9aa3ad', 0))
    return svg(W, H, ''.join(b), (0.5, 40 / H * 0.6)), lt.svg(W, H, (0.5, 40 / H * 0.6)), None

def platform_tile(kind='village', snow=False):
    """The platform Pilco stands on, its edge at the top, with the yellow safety line."""
    w, h = TILE, 330
    top = '#d8d2c8' if kind != 'city' else '#d3d8de'
    b = [rect(0, 0, w, h, top, 0, 0), rect(0, 0, w, 20, '#b9b2a8', 0, 0), line(0, 20, w, 20, INK, 3),
         rect(0, 36, w, 12, '#ffd36b', 0, 0)]
    for x in range(0, w, 60):
        b.append(line(x, 60, x - 20, h, '#c9c2b8', 2.5))
    for y in (120, 200, 280):
        b.append(line(0, y, w, y, '#c9c2b8', 2.5))
    if snow:
        b.append(rect(0, 48, w, 40, SNOW, 0, 0))
        r = random.Random(2)
        for _ in range(30):
            b.append(ellipse(r.uniform(0, w), r.uniform(90, h), r.uniform(18, 40), r.uniform(4, 8), '#f1f5fa', 0))
    return svg(w, h, ''.join(b), (0, 1))

def track_tile(snow=False):
    """Rails on their sleepers, seen a little from above, behind the platform."""
    w, h = TILE, 90
    b = [rect(0, 0, w, h, '#b7a994' if not snow else '#eef3f8', 0, 0)]
    for x in range(0, w, 40):
        b.append(rect(x + 6, 20, 26, 58, '#a9744f' if not snow else '#c7b9a8', 3, 2))
    b.append(rect(0, 30, w, 8, '#8e8a92', 0, 0) + rect(0, 62, w, 8, '#8e8a92', 0, 0))
    b.append(line(0, 30, w, 30, '#6e6a72', 2) + line(0, 62, w, 62, '#6e6a72', 2))
    return svg(w, h, ''.join(b), (0, 1))

def canopy(w=900, colour=BLUE, posts=5, snow=False, h=440):
    """A platform roof on posts, its posts along the back edge of the platform."""
    W, H = w, h
    b = []
    for i in range(posts):
        x = 40 + i * (W - 80) / max(posts - 1, 1)
        b.append(rect(x - 8, 60, 16, H - 60, '#8e8a92', 4, 3))
    b.append(path(f'M0 70 L30 20 H{W - 30} L{W} 70 Z', colour))
    b.append(rect(0, 64, W, 14, '#6f8fb0' if colour == BLUE else '#8e6241', 4, 3))
    if snow:
        b.append(path(f'M-2 70 L30 14 H{W - 30} L{W + 2} 70 Q{W / 2} 46 -2 70 Z', SNOW, 3))
    return svg(W, H, ''.join(b), (0.5, 0))

def station_sign(text, colour=PAPER):
    tw = text_width(text, 30)
    W = int(tw + 60)
    b = [rect(W / 2 - 50, 70, 10, 120, '#8e8a92', 3), rect(W / 2 + 40, 70, 10, 120, '#8e8a92', 3),
         rect(6, 10, W - 12, 70, colour, 10), line(6, 62, W - 6, 62, BLUE, 6), label(text, W / 2, 22, 30)]
    return svg(W, 190, ''.join(b), (0.5, 0))
