#!/usr/bin/env python3
"""Walls, floors and ceilings of the indoor places: hotels, the mall, the lodge, the club, the
guesthouse. Plain tiles that repeat along a strip and are opaque, so they draw fast."""
import random
from make_art import svg, write, INK
from art_kit import *

def wall(kind, h=660):
    w = TILE
    r = random.Random(len(kind))
    b = []
    if kind == 'hotel':        # cream silk with gold-framed panels
        b.append(rect(0, 0, w, h, '#f3e6d2', 0, 0))
        for x in range(20, w, 200):
            b.append(rect(x, 160, 160, 300, 'none', 4, 4, '#d9b45a'))
            b.append(rect(x + 12, 172, 136, 276, 'none', 3, 2, '#e8cf8e'))
        b.append(rect(0, h - 110, w, 110, '#c9a27a', 0, 0) + line(0, h - 110, w, h - 110, '#d9b45a', 6))
        b.append(rect(0, 110, w, 12, '#d9b45a', 0, 0))
    elif kind == 'capsule':    # pale panels
        b.append(rect(0, 0, w, h, '#e7ecf0', 0, 0))
        for x in range(0, w, 100):
            b.append(line(x, 0, x, h, '#d5dde3', 3))
        b.append(rect(0, h - 80, w, 80, '#c9d2da', 0, 0))
    elif kind == 'mall':
        b.append(rect(0, 0, w, h, '#f1eef7', 0, 0) + rect(0, 0, w, 130, '#dcd6ea', 0, 0) + line(0, 130, w, 130, INK, 3))
        for x in range(0, w, 200):
            b.append(rect(x + 90, 130, 20, h - 130, '#e2dcee', 0, 0))
        b.append(rect(0, 108, w, 22, '#c9c1de', 0, 0))
        for x in range(0, w, 40):
            b.append(line(x, 80, x, 108, '#b5acd0', 4))
        b.append(line(0, 80, w, 80, '#b5acd0', 5))
    elif kind == 'log':        # the lodge's log walls
        b.append(rect(0, 0, w, h, '#c98f62', 0, 0))
        for y in range(0, h, 54):
            b.append(rect(-10, y, w + 20, 50, '#d49a6a', 25, 3, '#a9744f'))
            for x in range(40, w, 220):
                b.append(circle(x + (y * 3) % 100, y + 25, 6, '#b07d50', 0))
    elif kind == 'club':       # deep purple padding with moons
        b.append(rect(0, 0, w, h, '#3b2f5c', 0, 0))
        for x in range(0, w, 100):
            for y in range(40, h - 100, 100):
                xx = x + (50 if (y // 100) % 2 else 0)
                b.append(f'<path d="M{xx + 10} {y} a12 12 0 1 0 10 18 a9 9 0 1 1 -10 -18 z" fill="#5a4a88"/>')
        b.append(rect(0, h - 90, w, 90, '#2c2348', 0, 0) + line(0, h - 90, w, h - 90, '#b89cf0', 4))
    elif kind == 'tatami':     # the guesthouse: plaster and dark wooden posts
        b.append(rect(0, 0, w, h, '#f4ead6', 0, 0))
        for x in range(0, w, 200):
            b.append(rect(x, 0, 18, h, '#8e6241', 0, 0))
        b.append(rect(0, 120, w, 16, '#8e6241', 0, 0) + rect(0, h - 60, w, 60, '#b07d50', 0, 0))
    elif kind == 'blimp':      # the gondola's curved ribs
        b.append(rect(0, 0, w, h, '#f7efe4', 0, 0))
        for x in range(0, w, 160):
            b.append(rect(x, 0, 14, h, '#e2c9a8', 0, 0))
        b.append(rect(0, h - 90, w, 90, '#d9b98f', 0, 0))
    elif kind == 'bus':
        b.append(rect(0, 0, w, h, '#eef2f5', 0, 0) + rect(0, h - 140, w, 140, '#d6dde4', 0, 0))
    elif kind == 'station':    # a city station's hall: tiles and big arches
        b.append(rect(0, 0, w, h, '#e9ebe4', 0, 0))
        for y in range(h - 240, h, 40):
            for x in range(0, w, 80):
                b.append(f'<rect x="{x + 2 + (y // 40 % 2) * 40}" y="{y + 2}" width="76" height="36" fill="#dfe2d8" stroke="#d0d4c8" stroke-width="2"/>')
    return svg(w, h, ''.join(b), (0, 0))

def floor(kind, h=330):
    w = TILE
    b = []
    if kind == 'marble':
        b.append(rect(0, 0, w, h, '#efe9df', 0, 0))
        for x in range(-200, w, 100):
            b.append(line(x, 0, x + 160, h, '#ddd3c4', 3))
        for y in (60, 140, 240):
            b.append(line(0, y, w, y, '#ddd3c4', 3))
        b.append(rect(0, 0, w, 14, '#c9a27a', 0, 0))
    elif kind == 'tiles':
        b.append(rect(0, 0, w, h, '#e6e2ea', 0, 0))
        for x in range(0, w, 80):
            b.append(line(x, 0, x - 40, h, '#d2cddb', 3))
        for y in (50, 120, 210, 300):
            b.append(line(0, y, w, y, '#d2cddb', 3))
        b.append(rect(0, 0, w, 12, '#c9c1de', 0, 0))
    elif kind == 'carpet':
        b.append(rect(0, 0, w, h, '#8fa3c7', 0, 0) + rect(0, 0, w, 14, '#6f84aa', 0, 0))
        for x in range(0, w, 60):
            for y in range(40, h, 60):
                b.append(circle(x + (y // 60 % 2) * 30, y, 4, '#a9bbdb', 0))
    elif kind == 'planks':
        b.append(rect(0, 0, w, h, '#c98f62', 0, 0) + rect(0, 0, w, 14, '#a9744f', 0, 0))
        y, step = 14, 24
        while y < h:
            b.append(line(0, y, w, y, '#b07d50', 3))
            y += step
            step += 6
    elif kind == 'tatami':
        b.append(rect(0, 0, w, h, '#d9d39a', 0, 0) + rect(0, 0, w, 14, '#8e6241', 0, 0))
        for x in range(0, w, 200):
            b.append(rect(x + 2, 14, 196, h, 'none', 0, 4, '#6f8f4a'))
        for x in range(0, w, 12):
            b.append(line(x, 20, x - 30, h, '#cfc88c', 2))
    elif kind == 'club':
        b.append(rect(0, 0, w, h, '#2c2348', 0, 0) + rect(0, 0, w, 12, '#1f193a', 0, 0))
    elif kind == 'deck':
        b.append(rect(0, 0, w, h, '#d9b98f', 0, 0) + rect(0, 0, w, 14, '#b48a60', 0, 0))
        for y in range(30, h, 30):
            b.append(line(0, y, w, y, '#c4a57c', 3))
    elif kind == 'bus':
        b.append(rect(0, 0, w, h, '#7a8088', 0, 0) + rect(0, 0, w, 14, '#5e636b', 0, 0))
        for x in range(0, w, 30):
            b.append(line(x, 30, x - 20, h, '#6f747c', 2))
    return svg(w, h, ''.join(b), (0, 1))

def ceiling(kind, h=170):
    w = TILE
    b = []
    if kind == 'hotel':
        b += [rect(0, 0, w, h, '#f3e6d2', 0, 0), rect(0, h - 30, w, 30, '#d9b45a', 0, 0), line(0, h - 30, w, h - 30, INK, 3)]
        for x in range(0, w, 40):
            b.append(circle(x + 20, h - 15, 6, '#f3e6d2', 0))
    elif kind == 'mall':
        b += [rect(0, 0, w, h, '#dcd6ea', 0, 0)]
        for x in range(0, w, 200):
            b.append(path(f'M{x + 20} {h} L{x + 60} 20 H{x + 140} L{x + 180} {h} Z', GLASS, 3))
    elif kind in ('capsule', 'bus'):
        b += [rect(0, 0, w, h, '#f4f6f8', 0, 0), line(0, h - 4, w, h - 4, INK, 3)]
        for x in range(60, w, 200):
            b.append(rect(x, h - 28, 90, 16, '#fff8ee', 6, 3))
    elif kind == 'log':
        b += [rect(0, 0, w, h, '#a9744f', 0, 0)]
        for x in range(0, w, 160):
            b.append(rect(x, 0, 40, h, '#8e6241', 6, 3))
        b.append(rect(0, h - 34, w, 34, '#b07d50', 0, 3))
    elif kind == 'club':
        b += [rect(0, 0, w, h, '#241c40', 0, 0)]
        r = random.Random(4)
        for _ in range(30):
            b.append(circle(r.uniform(0, w), r.uniform(10, h - 20), r.uniform(1.5, 3), '#fff3c4', 0))
    elif kind == 'tatami':
        b += [rect(0, 0, w, h, '#c9a27a', 0, 0)]
        for x in range(0, w, 50):
            b.append(line(x, 0, x, h, '#b5906a', 3))
        b.append(rect(0, h - 20, w, 20, '#8e6241', 0, 0))
    elif kind == 'blimp':
        b += [rect(0, 0, w, h, '#f3c9d2', 0, 0), rect(0, h - 40, w, 40, '#e2c9a8', 0, 0), line(0, h - 40, w, h - 40, INK, 3)]
    elif kind == 'station':
        b += [rect(0, 0, w, h, '#cfd8de', 0, 0)]
        for x in range(0, w, 100):
            b.append(path(f'M{x} {h} Q{x + 50} 20 {x + 100} {h}', GLASS, 3))
    return svg(w, h, ''.join(b), (0, 0))

def room(a, lo, hi, kind_wall, kind_floor, kind_ceiling, base, floor_y=-2.3, wall_h=6.6, ceiling_y=3.5, ceiling_h=1.7):
    """A whole indoor strip: wall, floor and ceiling from one end of the view to the other."""
    from place_scenes import VIEW
    a.tiles('Wall', f'{base}wall_{kind_wall}.svg', lo - VIEW, hi + VIEW, floor_y, 'Background', 1, fit=wall_h)
    a.tiles('Floor', f'{base}floor_{kind_floor}.svg', lo - VIEW, hi + VIEW, floor_y, 'Background', 3, fit=3.3)
    if kind_ceiling:
        a.tiles('Ceiling', f'{base}ceiling_{kind_ceiling}.svg', lo - VIEW, hi + VIEW, ceiling_y, 'Background', 2, fit=ceiling_h)

def draw(folder='places/rooms/'):
    for k in ('hotel', 'capsule', 'mall', 'log', 'club', 'tatami', 'blimp', 'bus', 'station'):
        write(f'{folder}wall_{k}.svg', wall(k))
    for k in ('marble', 'tiles', 'carpet', 'planks', 'tatami', 'club', 'deck', 'bus'):
        write(f'{folder}floor_{k}.svg', floor(k))
    for k in ('hotel', 'mall', 'capsule', 'log', 'club', 'tatami', 'blimp', 'bus', 'station'):
        write(f'{folder}ceiling_{k}.svg', ceiling(k))
