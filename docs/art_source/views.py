#!/usr/bin/env python3
"""What is seen through a window: the garden, the village, the city, mountains, the sea,
clouds below the blimp. Each view is cut to its window (a circle or a rectangle) by drawing
only what lies inside, since the engine's SVG reader does not clip. Night views are drawn on
their own, to be laid over the day view by the lamplight tint."""
import math, random
from art_kit import *

class Shape:
    def __init__(self, kind, *a):
        self.kind, self.a = kind, a

    def span(self):
        if self.kind == 'circle':
            cx, cy, r = self.a
            return cx - r, cx + r
        x, y, w, h = self.a
        return x, x + w

    def limits(self, x):
        """Top and bottom of the window at x (None outside)."""
        if self.kind == 'circle':
            cx, cy, r = self.a
            dx = x - cx
            if abs(dx) >= r:
                return None
            k = math.sqrt(r * r - dx * dx)
            return cy - k, cy + k
        x0, y0, w, h = self.a
        if x < x0 or x > x0 + w:
            return None
        return y0, y0 + h

    def bounds(self):
        if self.kind == 'circle':
            cx, cy, r = self.a
            return cx - r, cy - r, 2 * r, 2 * r
        return self.a

    def fill(self, paint):
        if self.kind == 'circle':
            cx, cy, r = self.a
            return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{paint}"/>'
        x, y, w, h = self.a
        return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="{paint}"/>'

    def outline(self, sw=4, colour=INK, rx=8):
        if self.kind == 'circle':
            cx, cy, r = self.a
            return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="none" stroke="{colour}" stroke-width="{sw}"/>'
        x, y, w, h = self.a
        return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{rx}" fill="none" stroke="{colour}" stroke-width="{sw}"/>'

    def band(self, top, colour, steps=40):
        """Everything of the window below the curve y = top(x)."""
        x0, x1 = self.span()
        upper, lower = [], []
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            lim = self.limits(min(max(x, x0 + 0.01), x1 - 0.01))
            if lim is None:
                continue
            t, btm = lim
            y = max(top(x), t)
            if y < btm:
                upper.append((x, y))
                lower.append((x, btm))
        if len(upper) < 2:
            return ''
        pts = upper + lower[::-1]
        return f'<path d="{poly(pts)}" fill="{colour}"/>'

    def inside(self, x, y, margin=0):
        lim = self.limits(x)
        return lim is not None and lim[0] + margin <= y <= lim[1] - margin

def sky(shape, top='#8ec9ee', bottom='#e7f5fb'):
    x, y, w, h = shape.bounds()
    # Named by where it is and what it shows, so a picture comes out the same on every run.
    g = f'sky{int(x)}_{int(y)}_{int(w)}_{int(h)}_{top[1:]}'
    return (f'<defs><linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>' + shape.fill(f'url(#{g})'))

def hill_fn(shape, level, amp, k, ph):
    x, y, w, h = shape.bounds()
    return lambda X: y + h * level + amp * h * math.sin(2 * math.pi * k * (X - x) / max(w, 1) + ph)

def towers(shape, r, colours, window_colour, windows):
    """The city's towers across the window, with a share of their windows showing."""
    x, y, w, h = shape.bounds()
    b = []
    bx = x
    while bx < x + w:
        bw = r.uniform(w * 0.08, w * 0.16)
        top = y + h * r.uniform(0.25, 0.6)
        col = r.choice(colours) if len(colours) > 1 else colours[0]
        b.append(shape.band(lambda X, bx=bx, bw=bw, top=top: top if bx <= X <= bx + bw else 1e9, col))
        for wy in range(int(top + 8), int(y + h - 6), 14):
            for wx in range(int(bx + 5), int(bx + bw - 8), 10):
                if shape.inside(wx + 3, wy + 4, 2) and r.random() < windows:
                    b.append(f'<rect x="{wx}" y="{wy}" width="5" height="7" fill="{window_colour}"/>')
        bx += bw + r.uniform(0, w * 0.03)
    return ''.join(b)

def ridge_fn(shape):
    """The top of three peaks across the window, as a function of x."""
    x, y, w, h = shape.bounds()
    peaks = [(0.2, 0.3), (0.5, 0.15), (0.8, 0.32)]
    def ridge(X):
        best = y + h * 0.7
        for px, py in peaks:
            best = min(best, y + h * py + abs(X - (x + w * px)) / (w * 0.3) * h * 0.45)
        return best
    return ridge

def view(kind, shape, seed=1):
    """The day view; `kind` names the place outside."""
    r = random.Random(seed)
    x, y, w, h = shape.bounds()
    b = []
    if kind in ('garden', 'village', 'countryside'):
        b.append(sky(shape))
        b.append(shape.band(hill_fn(shape, 0.5, 0.06, 1, 0.5), HILL_FAR))
        b.append(shape.band(hill_fn(shape, 0.66, 0.05, 1.5, 2.0), HILL_NEAR))
        if kind == 'garden':
            # The fence and a carrot top or two, as the garden really has them.
            fy = y + h * 0.74
            for i in range(int(w / 22) + 1):
                px = x + 8 + i * 22
                if shape.inside(px, fy, 4) and shape.inside(px, fy + 18, 2):
                    b.append(rect(px - 4, fy, 8, 22, '#f4e3c3', 2, 2))
            b.append(shape.band(lambda X: y + h * 0.86, GRASS))
            for px in (x + w * 0.35, x + w * 0.62):
                if shape.inside(px, y + h * 0.84, 3):
                    b.append(f'<path d="M{f(px)} {f(y + h * 0.86)} q-6 -16 -2 -22 M{f(px)} {f(y + h * 0.86)} q6 -16 2 -22" fill="none" stroke="#66b856" stroke-width="4" stroke-linecap="round"/>')
        elif kind == 'village':
            for i, c in enumerate([RED, ORANGE, PINK, RED]):
                px = x + w * (0.15 + 0.24 * i)
                py = y + h * 0.64
                if shape.inside(px, py, 6) and shape.inside(px, py + h * 0.1, 2):
                    s = h * 0.09
                    b.append(rect(px - s * 0.6, py, s * 1.2, s * 1.2, CREAM, 2, 2))
                    b.append(path(f'M{f(px - s * 1.2)} {f(py + 2)} Q{f(px)} {f(py - s * 1.4)} {f(px + s * 1.2)} {f(py + 2)} Z', c, 2))
            b.append(shape.band(lambda X: y + h * 0.82, GRASS))
        else:
            b.append(shape.band(hill_fn(shape, 0.78, 0.02, 2, 0.2), '#c9e0a0'))
            for i in range(3):
                px = x + w * (0.2 + 0.3 * i) + r.uniform(-10, 10)
                if shape.inside(px, y + h * 0.68, 8):
                    b.append(circle(px, y + h * 0.68, h * 0.06, '#86c66f', 2) + rect(px - 2, y + h * 0.7, 4, h * 0.06, WOOD_DARK, 0, 0))
        b.append(circle(x + w * 0.78, y + h * 0.2, min(w, h) * 0.08, '#ffe08a', 0) if shape.inside(x + w * 0.78, y + h * 0.2, min(w, h) * 0.1) else '')
    elif kind == 'city':
        b.append(sky(shape, '#9dc9ea', '#e9f4fb'))
        b.append(towers(shape, r, ['#c9d6e8', '#b7c7de', '#d7e1ee'], GLASS_DARK, 0.7))
    elif kind in ('mountains', 'snowfields'):
        b.append(sky(shape, '#9fcbea', '#eef7fc'))
        ridge = ridge_fn(shape)
        b.append(shape.band(ridge, '#b9c6d8'))
        b.append(shape.band(lambda X: ridge(X) + 0.001 if ridge(X) < y + h * 0.42 else 1e9, '#ffffff'))
        b.append(shape.band(hill_fn(shape, 0.72, 0.04, 1.2, 1.0), '#eef3f8' if kind == 'snowfields' else HILL_NEAR))
        for i in range(5):
            px = x + w * (0.1 + 0.2 * i)
            py = y + h * 0.74
            if shape.inside(px, py, 4) and shape.inside(px, py - h * 0.1, 2):
                b.append(path(f'M{f(px - h * 0.05)} {f(py)} L{f(px)} {f(py - h * 0.13)} L{f(px + h * 0.05)} {f(py)} Z',
                              '#5fa36a' if kind == 'mountains' else '#7aa89a', 2))
    elif kind == 'sea':
        b.append(sky(shape, '#8fd0ee', '#eaf7fb'))
        b.append(shape.band(lambda X: y + h * 0.58, SEA))
        b.append(shape.band(lambda X: y + h * 0.78, SEA_DEEP))
        if shape.inside(x + w * 0.72, y + h * 0.55, 4):
            b.append(shape.band(lambda X: y + h * 0.58 - max(0, h * 0.1 - abs(X - (x + w * 0.72)) * 0.9 * h / max(w, 1)), '#9fc7a0'))
        for i in range(4):
            px = x + w * (0.15 + 0.22 * i)
            py = y + h * (0.66 + 0.06 * (i % 2))
            if shape.inside(px, py, 3) and shape.inside(px + 14, py, 3):
                b.append(f'<path d="M{f(px)} {f(py)} q7 -4 14 0" fill="none" stroke="{SEA_LIGHT}" stroke-width="3" stroke-linecap="round"/>')
    elif kind == 'clouds':
        b.append(sky(shape, '#8ec9ee', '#f3fbff'))
        b.append(shape.band(hill_fn(shape, 0.7, 0.05, 2, 0.4), '#ffffff'))
        b.append(shape.band(hill_fn(shape, 0.82, 0.04, 3, 1.3), '#eaf3fa'))
    elif kind == 'forest':
        b.append(sky(shape, '#9fd0e6', '#eef8f2'))
        for i in range(7):
            px = x + w * (0.05 + 0.15 * i)
            top = y + h * r.uniform(0.2, 0.45)
            b.append(shape.band(lambda X, px=px, top=top: top + abs(X - px) * 2.2, '#5fa36a' if i % 2 else '#6fb37a'))
        b.append(shape.band(lambda X: y + h * 0.85, '#7fb865'))
    return ''.join(b)

def night_view(kind, shape, seed=2):
    """The same window at night: a dark sky with stars, the land dark below."""
    r = random.Random(seed)
    x, y, w, h = shape.bounds()
    b = [sky(shape, '#1b2347', '#3f4780')]
    for _ in range(int(w * h / 900) + 3):
        px, py = r.uniform(x, x + w), r.uniform(y, y + h * 0.6)
        if shape.inside(px, py, 2):
            b.append(f'<circle cx="{f(px)}" cy="{f(py)}" r="{r.uniform(0.8, 2):.1f}" fill="#fff8d8"/>')
    if kind == 'city':
        b.append(towers(shape, r, ['#2c3358'], LIT, 0.5))
    elif kind == 'sea':
        b.append(shape.band(lambda X: y + h * 0.58, '#27305a'))
        px = x + w * 0.7
        if shape.inside(px, y + h * 0.25, 6):
            b.append(f'<circle cx="{f(px)}" cy="{f(y + h * 0.25)}" r="{f(min(w, h) * 0.07)}" fill="#fff3c4"/>')
            for i in range(4):
                yy = y + h * (0.64 + 0.07 * i)
                if shape.inside(px, yy, 2):
                    b.append(f'<path d="M{f(px - 10 + i * 2)} {f(yy)} h{20 - i * 4}" stroke="#fff3c4" stroke-width="3" stroke-linecap="round" opacity="0.7"/>')
    elif kind == 'clouds':
        b.append(shape.band(hill_fn(shape, 0.72, 0.05, 2, 0.4), '#4d5690'))
    else:
        if kind in ('mountains', 'snowfields'):
            b.append(shape.band(ridge_fn(shape), '#4a5280'))
        b.append(shape.band(hill_fn(shape, 0.62, 0.05, 1.5, 2.0), '#2f4a4a' if kind != 'snowfields' else '#5b6a8e'))
        if kind in ('village', 'garden'):
            for i in range(3):
                px, py = x + w * (0.25 + 0.25 * i), y + h * 0.7
                if shape.inside(px, py, 4):
                    b.append(f'<circle cx="{f(px)}" cy="{f(py)}" r="3" fill="{LIT}"/>')
    return ''.join(b)
