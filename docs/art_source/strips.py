#!/usr/bin/env python3
"""Strips that tile along a place: far hills, mountains, skylines, the sea, and the grounds.
Every one is periodic across its eight-unit tile, so tiles meet without a seam."""
import math, random
from make_art import svg, write, INK
from art_kit import *

def hills(name, near=HILL_NEAR, far=HILL_FAR, snow=False, h=340):
    """Two rows of rolling hills; pivot at the bottom-left, set on the horizon."""
    w = TILE
    if snow:
        near, far = '#eef3f8', '#e1eaf3'
    b = [band(w, h * 0.35, [(18, 1, 0.3), (10, 2, 1.1)], h, far),
         band(w, h * 0.58, [(16, 1, 2.1), (8, 3, 0.4)], h, near)]
    if snow:
        b.append(edge(w, h * 0.58, [(16, 1, 2.1), (8, 3, 0.4)], '#cfdbe8', 3))
    write(name, svg(w, h, ''.join(b), (0, 0)))

def far_trees(name, colour='#8fbf98', snow=False, h=200, seed=3):
    """A hazy line of round treetops along the horizon."""
    w = TILE
    r = random.Random(seed)
    b = [band(w, h * 0.55, [(10, 2, 0.5), (6, 5, 1.0)], h, colour)]
    for i in range(14):
        x = i * w / 14 + 20
        rr = r.uniform(26, 40)
        # A top that crosses the tile's end is drawn on both ends, so the next tile carries it on.
        for dx in (-w, 0, w):
            b.append(circle(x + dx, h * 0.5 - rr * 0.3, rr, colour, 0))
            if snow:
                b.append(ellipse(x + dx, h * 0.5 - rr * 0.75, rr * 0.7, rr * 0.35, '#f4f7fb', 0))
    write(name, svg(w, h, ''.join(b), (0, 0)))

def mountains(name, rock='#b9c6d8', rock2='#a9b8cc', snowline=0.32, h=520, summer=False, seed=0, peaks=None):
    """A range of peaks with snow caps; the cap reaches down far in winter, only the tops in summer."""
    w = TILE
    peaks = peaks or [(0.12, 0.18), (0.38, 0.05), (0.66, 0.22), (0.9, 0.1)]
    def ridge(points, y0):
        pts = [(0, y0)]
        for px, py in points:
            pts.append((px * w, py * h))
        pts.append((w, y0))
        return pts
    back = ridge([(0.0, 0.5), (0.25, 0.3), (0.52, 0.42), (0.8, 0.28), (1.0, 0.5)], h * 0.5)
    front = [(0, h * 0.55)]
    for px, py in peaks:
        front.append((px * w - 90, py * h + 180))
        front.append((px * w, py * h))
        front.append((px * w + 90, py * h + 170))
    front.append((w, h * 0.55))
    b = [path(poly(back + [(w, h), (0, h)]), rock2, 0),
         path(poly(front + [(w, h), (0, h)]), rock, 3)]
    cap = snowline if not summer else 0.08
    for px, py in peaks:
        x0, y0 = px * w, py * h
        depth = cap * h
        b.append(path(poly([(x0, y0), (x0 + 90 * depth / 175, y0 + depth), (x0 + 30, y0 + depth * 0.75), (x0, y0 + depth * 0.95),
                            (x0 - 34, y0 + depth * 0.7), (x0 - 90 * depth / 180, y0 + depth)]), '#ffffff', 3))
    if not summer:
        b.append(band(w, h * 0.72, [(12, 2, 0.2), (6, 5, 1.3)], h, '#eef3f8', 0))
    else:
        b.append(band(w, h * 0.74, [(12, 2, 0.2), (6, 5, 1.3)], h, '#a6cfae', 0))
    write(name, svg(w, h, ''.join(b), (0, 0)))

def skyline(name, colours=('#c9d6e8', '#b7c7de', '#d7e1ee', '#c3d1e6'), h=560, seed=5, lights=None, far=False):
    """Towers of the city, with windows; lights=name writes the windows lit for the night."""
    w = TILE
    r = random.Random(seed)
    b, lt = [], Lights()
    x = 0
    while x < w:
        bw = r.choice([90, 110, 130, 150])
        bw = min(bw, w - x)
        if bw < 40:
            break
        bh = r.uniform(0.45, 0.95) * h if not far else r.uniform(0.35, 0.7) * h
        c = r.choice(colours)
        top = h - bh
        b.append(rect(x, top, bw, bh + 10, c, 0, 3))
        if r.random() < 0.3:
            b.append(rect(x + bw * 0.35, top - 30, bw * 0.3, 32, c, 0, 3))
        for wy in range(int(top + 24), h - 30, 40 if not far else 34):
            for wx in range(int(x + 14), int(x + bw - 24), 28):
                if r.random() < 0.85:
                    b.append(f'<rect x="{wx}" y="{wy}" width="14" height="20" rx="3" fill="{GLASS_DARK}" opacity="0.8"/>')
                    if r.random() < 0.6:
                        lt.raw(f'<rect x="{wx}" y="{wy}" width="14" height="20" rx="3" fill="{LIT}"/>')
        x += bw
    write(name, svg(w, h, ''.join(b), (0, 0)))
    if lights:
        write(lights, lt.svg(w, h, (0, 0)))

def sea(name, h=260, colour=SEA, deep=SEA_DEEP, frame=0, islands=False):
    """Open water to the horizon; frame 0 and 1 move the glints for a gentle shimmer."""
    w = TILE
    r = random.Random(9)
    b = [rect(0, 0, w, h, colour, 0, 0), f'<rect y="{h * 0.5}" width="{w}" height="{h * 0.5}" fill="{deep}" opacity="0.45"/>',
         line(0, 2, w, 2, '#d9f1f7', 4)]
    if islands:
        b.append(path(f'M520 6 Q600 -46 690 6 Z', '#9fc7a0', 3))
        b.append(path(f'M90 6 Q130 -20 170 6 Z', '#b4d3b4', 2.5))
    for row in range(6):
        y = 24 + row * (h - 30) / 6
        for k in range(5):
            x = (k * w / 5 + r.uniform(0, 80) + frame * 22 * (1 + row % 2)) % (w - 60)
            s = 12 + row * 4
            b.append(f'<path d="M{f(x)} {f(y)} q{s} -{s / 3:.0f} {2 * s} 0" fill="none" stroke="{SEA_LIGHT}" stroke-width="{3 + row * 0.6:.1f}" stroke-linecap="round" opacity="0.9"/>')
    write(name, svg(w, h, ''.join(b), (0, 1)))

def ground(name, kind='grass', h=330, snow=False):
    """The ground Pilco stands on, from the back edge (top) down past the bottom of the view."""
    w = TILE
    r = random.Random(len(name))
    b = []
    if kind == 'grass':
        top, body = (SNOW, '#e9eff6') if snow else (GRASS, SOIL)
        b.append(rect(0, 20, w, h, body, 0, 0))
        b.append(band(w, 28, [(5, 2, 0.3), (3, 5, 1.2)], 78, top))
        if snow:
            b.append(band(w, 120, [(6, 1, 0.4), (4, 4, 0.9)], 176, '#dde7f1'))
            for _ in range(30):
                b.append(ellipse(r.uniform(0, w), r.uniform(100, h - 10), r.uniform(14, 30), r.uniform(3, 6), '#ffffff', 0, extra=' opacity="0.7"'))
        else:
            b.append(band(w, 120, [(6, 1, 0.4), (4, 4, 0.9)], 176, PATH, 0))
            for _ in range(34):
                b.append(ellipse(r.uniform(10, w - 10), r.uniform(120, h - 20), r.uniform(6, 13), r.uniform(4, 7), SOIL_DARK, 0, extra=' opacity="0.55"'))
            for x in range(30, w, 74):
                b.append(f'<path d="M{x} 48 q4 -12 8 0 M{x + 10} 50 q3 -9 6 0" fill="none" stroke="#6fb35c" stroke-width="3" stroke-linecap="round"/>')
    elif kind == 'cobbles':
        b.append(rect(0, 0, w, h, SOIL, 0, 0))
        b.append(rect(0, 20, w, 150, '#ece3d2' if not snow else '#f3f6fa', 0, 0))
        for row in range(4):
            for x in range(0, w, 50):
                xx = x + (row % 2) * 25
                b.append(ellipse(xx, 44 + row * 32, 21, 11, '#d8c7ae' if not snow else '#e4eaf1', 2, '#b9a488' if not snow else '#c9d5e2'))
        b.append(line(0, 22, w, 22, INK, 4))
        b.append(rect(0, 176, w, h, GRASS if not snow else SNOW, 0, 0))
        b.append(rect(0, 210, w, h, SOIL if not snow else '#e9eff6', 0, 0))
        if snow:
            b.append(band(w, 18, [(4, 2, 0.3)], 40, SNOW))
    elif kind == 'snow':
        b.append(rect(0, 20, w, h, '#eef3f8', 0, 0))
        b.append(band(w, 26, [(6, 2, 0.3), (3, 5, 1.2)], 86, SNOW))
        b.append(edge(w, 26, [(6, 2, 0.3), (3, 5, 1.2)], '#cfdbe8', 3))
        b.append(band(w, 130, [(8, 1, 0.4), (5, 3, 0.9)], 190, '#dfe8f1'))
        for _ in range(40):
            b.append(ellipse(r.uniform(0, w), r.uniform(60, h - 10), r.uniform(16, 34), r.uniform(3, 6), '#ffffff', 0, extra=' opacity="0.8"'))
    elif kind == 'sand':
        b.append(rect(0, 16, w, h, SAND, 0, 0))
        b.append(edge(w, 18, [(4, 2, 0.3)], '#e3c68a', 4))
        for _ in range(50):
            b.append(circle(r.uniform(0, w), r.uniform(40, h - 6), r.uniform(1.5, 3.5), SAND_DARK, 0))
        for _ in range(6):
            x = r.uniform(40, w - 40)
            y = r.uniform(90, h - 40)
            b.append(path(f'M{f(x)} {f(y)} q8 -12 16 0 q-8 6 -16 0', '#f6b8c0', 2))
    elif kind == 'forest':
        top, body = ('#7fb865', '#9a7452') if not snow else (SNOW, '#e6edf5')
        b.append(rect(0, 20, w, h, body, 0, 0))
        b.append(band(w, 26, [(6, 2, 0.3), (4, 5, 1.2)], 84, top))
        if not snow:
            b.append(band(w, 124, [(6, 1, 0.4), (4, 4, 0.9)], 176, '#b48a60', 0))
            for _ in range(20):
                x, y = r.uniform(10, w - 10), r.uniform(100, h - 30)
                b.append(ellipse(x, y, 10, 5, r.choice(['#e9a04a', '#d9783a', '#c9a04a']), 0, extra=f' transform="rotate({r.uniform(-40, 40):.0f} {f(x)} {f(y)})"'))
            for x in range(26, w, 60):
                b.append(f'<path d="M{x} 52 q4 -14 8 0 M{x + 10} 54 q3 -10 6 0" fill="none" stroke="#5f9e52" stroke-width="3" stroke-linecap="round"/>')
        else:
            b.append(band(w, 124, [(6, 1, 0.4)], 176, '#dde7f1'))
    elif kind == 'rock':
        b.append(rect(0, 18, w, h, '#8c8294', 0, 0))
        b.append(band(w, 22, [(5, 2, 0.3), (3, 5, 1.1)], 70, '#a59bab'))
        for _ in range(26):
            b.append(ellipse(r.uniform(0, w), r.uniform(70, h - 10), r.uniform(12, 30), r.uniform(5, 10), '#7a7183', 0))
    write(name, svg(w, h, ''.join(b), (0, 1)))

def draw():
    hills('places/strips/hills.svg')
    hills('places/strips/hills_snow.svg', snow=True)
    far_trees('places/strips/far_trees.svg')
    far_trees('places/strips/far_trees_snow.svg', '#b9cfc6', snow=True)
    ground('places/strips/grass.svg')
    ground('places/strips/grass_snow.svg', snow=True)
    ground('places/strips/cobbles.svg', 'cobbles')
    ground('places/strips/cobbles_snow.svg', 'cobbles', snow=True)
    ground('places/strips/snow.svg', 'snow')
    ground('places/strips/sand.svg', 'sand')
    ground('places/strips/forest_floor.svg', 'forest')
    ground('places/strips/forest_floor_snow.svg', 'forest', snow=True)
    ground('places/strips/rock_floor.svg', 'rock')
