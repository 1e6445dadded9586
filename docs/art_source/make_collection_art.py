#!/usr/bin/env python3
"""Draws the pictures of Pilco's collections in the house style (round shapes, warm brown
outlines, pastel fills): every fish and every piece of rubbish the fishing spots pull up, as item
icons under content/art/Items/ (named by the item's slug, as the catalogue finds them), and the
diary's interface pieces under content/art/ui/.
Run from the repository root: python3 docs/art_source/make_collection_art.py"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
ITEMS = os.path.join(ROOT, 'art', 'Items')
UI = os.path.join(ROOT, 'art', 'ui')
INK = '#5b4636'
S = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def slug(name):
    return ''.join(ch for ch in name.lower() if ch not in ' \n\r.')


def svg(w, h, body, pivot=None):
    p = f' data-pivot="{pivot[0]} {pivot[1]}"' if pivot else ''
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{p}>\n{body}\n</svg>\n'


# ---- fish ---------------------------------------------------------------------------------------
# (body colour, belly colour, fin colour, length 0..1, depth 0..1, pattern)
FISH = {
    'Lake Minnow': ('#c9d6dc', '#f1f5f2', '#a9bcc4', 0.62, 0.42, 'line'),
    'Bluegill': ('#8fb6a0', '#f3d9a2', '#6f9ea7', 0.72, 0.78, 'gill'),
    'Pond Loach': ('#b59b74', '#e9dcc0', '#9c8462', 0.95, 0.34, 'whiskers'),
    'Crucian Carp': ('#d9b45c', '#f4e2a8', '#c49a45', 0.8, 0.66, 'scales'),
    'Mountain Trout': ('#9fae8a', '#efe7cf', '#8b9b76', 0.88, 0.5, 'spots'),
    'Rainbow Trout': ('#a7c0b1', '#f5e7e0', '#93aa9c', 0.9, 0.5, 'rainbow'),
    'Sweetfish': ('#b9c7b0', '#f6f0dc', '#e8c35a', 0.9, 0.42, 'line'),
    'Catfish': ('#8d8276', '#cfc4b2', '#766b60', 0.95, 0.5, 'whiskers'),
    'Largemouth Bass': ('#92a86a', '#eaeac4', '#7a9056', 0.88, 0.6, 'stripe'),
    'Koi': ('#fbf4ea', '#fbf4ea', '#f2a08a', 0.85, 0.58, 'koi'),
    'Char': ('#7f8fa3', '#f0c9a8', '#6d7c90', 0.88, 0.5, 'spots_pale'),
    'Giant Snakehead': ('#7b7f5e', '#c9c7a2', '#666a4c', 1.0, 0.38, 'blotch'),
    'Golden Carp': ('#f2c94c', '#fbe7a0', '#e2ad2f', 0.82, 0.66, 'shine'),
    'Lake Guardian': ('#6f8a8c', '#c7d3c8', '#5a7375', 1.0, 0.62, 'ancient'),
    'Clownfish': ('#f39a4e', '#f7b777', '#f39a4e', 0.66, 0.62, 'clown'),
    'Horse Mackerel': ('#a9b8c7', '#eef1f2', '#f0d37a', 0.86, 0.46, 'line'),
    'Pufferfish': ('#e8d08e', '#fbf1d1', '#c9b06a', 0.66, 0.86, 'puffer'),
    'Sea Bream': ('#f2a3a6', '#fbe3df', '#e18c90', 0.82, 0.72, 'spots_blue'),
    'Octopus': ('#e48a8a', '#f4b8b0', '#cf7474', 0.7, 0.8, 'octopus'),
    'Yellowtail': ('#9fb3cf', '#f1f3f4', '#f0c744', 0.95, 0.46, 'stripe_yellow'),
    'Moray Eel': ('#8ea05e', '#c7d08e', '#7a8a4c', 1.0, 0.3, 'eel'),
    'Bluefin Tuna': ('#4f6d9a', '#dfe6ee', '#3f5b85', 1.0, 0.58, 'tuna'),
    'Moonfish': ('#dfe3f1', '#f8f8ff', '#c4cae4', 0.7, 0.9, 'moon'),
    'Ice Smelt': ('#cfe4ee', '#f4fbff', '#b2cfdc', 0.7, 0.36, 'line'),
}


def fish_icon(name, look):
    body, belly, fin, length, depth, pattern = look
    W = H = 200
    L = 70 + 80 * length       # body length
    D = 40 + 70 * depth        # body depth
    cx, cy = 100 + 12, 104
    x0, x1 = cx - L / 2, cx + L / 2
    parts = [f'<ellipse cx="{cx}" cy="{cy + 8}" rx="{L / 2 + 10}" ry="10" fill="#000" opacity="0.08"/>']
    if pattern == 'octopus':
        legs = ''.join(f'<path d="M{70 + i * 16} 120 q{-6 + (i % 2) * 12} 40 {8 - (i % 3) * 8} 58" fill="none" {S} stroke-width="14"/>'
                       f'<path d="M{70 + i * 16} 120 q{-6 + (i % 2) * 12} 40 {8 - (i % 3) * 8} 58" fill="none" stroke="{body}" stroke-width="7" stroke-linecap="round"/>'
                       for i in range(5))
        head = f'<ellipse cx="100" cy="88" rx="52" ry="50" fill="{body}" {S}/>'
        spots = ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="{belly}"/>' for x, y in ((80, 70), (112, 62), (122, 92), (92, 100)))
        eyes = f'<circle cx="86" cy="100" r="7" fill="{INK}"/><circle cx="114" cy="100" r="7" fill="{INK}"/>'
        return svg(W, H, legs + head + spots + eyes, (0.5, 0.5))
    # tail, fins, body
    tail = (f'<path d="M{x0 + 8} {cy} L{x0 - 34} {cy - D * 0.42} Q{x0 - 24} {cy} {x0 - 34} {cy + D * 0.42} Z" '
            f'fill="{fin}" {S}/>')
    if pattern == 'eel':
        tail = f'<path d="M{x0 + 10} {cy - 6} Q{x0 - 30} {cy - 30} {x0 - 40} {cy + 10} Q{x0 - 12} {cy + 6} {x0 + 10} {cy + 10} Z" fill="{fin}" {S}/>'
    dorsal = (f'<path d="M{cx - L * 0.18} {cy - D / 2 + 6} Q{cx} {cy - D / 2 - 26} {cx + L * 0.16} {cy - D / 2 + 4} Z" '
              f'fill="{fin}" {S}/>')
    belly_fin = f'<path d="M{cx - 4} {cy + D / 2 - 6} Q{cx + 4} {cy + D / 2 + 18} {cx + 20} {cy + D / 2 - 8} Z" fill="{fin}" {S}/>'
    shape = (f'M{x1} {cy} C{x1} {cy - D * 0.62} {x0 + L * 0.2} {cy - D * 0.56} {x0} {cy} '
             f'C{x0 + L * 0.2} {cy + D * 0.56} {x1} {cy + D * 0.62} {x1} {cy} Z')
    grad = f'{slug(name)}_g'
    defs = (f'<defs><linearGradient id="{grad}" x1="0" y1="0" x2="0" y2="1"><stop offset="0.35" stop-color="{body}"/>'
            f'<stop offset="1" stop-color="{belly}"/></linearGradient></defs>')
    main = f'<path d="{shape}" fill="url(#{grad})" {S}/>'
    deco = []
    if pattern in ('spots', 'spots_pale', 'spots_blue'):
        c = {'spots': '#6b5a44', 'spots_pale': '#f6e7c8', 'spots_blue': '#7fb2e0'}[pattern]
        for i, (dx, dy) in enumerate(((-0.25, -0.18), (-0.05, -0.25), (0.12, -0.12), (-0.18, 0.02), (0.02, 0.0), (0.22, -0.2))):
            deco.append(f'<circle cx="{cx + dx * L:.0f}" cy="{cy + dy * D:.0f}" r="4" fill="{c}"/>')
    if pattern == 'rainbow':
        deco.append(f'<path d="M{x0 + 14} {cy} Q{cx} {cy - 8} {x1 - 26} {cy - 2}" fill="none" stroke="#f09aa8" stroke-width="9" stroke-linecap="round" opacity="0.8"/>')
        for dx in (-0.2, 0.0, 0.18):
            deco.append(f'<circle cx="{cx + dx * L:.0f}" cy="{cy - D * 0.24:.0f}" r="3.5" fill="#6b5a44"/>')
    if pattern in ('line',):
        deco.append(f'<path d="M{x0 + 14} {cy - 2} L{x1 - 24} {cy - 4}" stroke="#8ea4ae" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
    if pattern in ('stripe', 'stripe_yellow'):
        c = '#5f7440' if pattern == 'stripe' else '#f0c744'
        deco.append(f'<path d="M{x0 + 12} {cy} Q{cx} {cy - 10} {x1 - 24} {cy - 6}" fill="none" stroke="{c}" stroke-width="8" stroke-linecap="round" opacity="0.85"/>')
    if pattern == 'koi':
        deco.append(f'<path d="M{cx - 20} {cy - D * 0.42} q24 -6 36 14 q-10 22 -34 10 Z" fill="#ef7f5f"/>')
        deco.append(f'<path d="M{cx + 24} {cy - D * 0.3} q18 4 16 22 q-18 4 -22 -8 Z" fill="#ef7f5f"/>')
    if pattern == 'clown':
        for dx in (-0.22, 0.1, 0.34):
            deco.append(f'<path d="M{cx + dx * L:.0f} {cy - D * 0.46:.0f} q-8 {D * 0.46:.0f} 0 {D * 0.92:.0f}" fill="none" stroke="#fff" stroke-width="11"/>')
    if pattern == 'gill':
        deco.append(f'<circle cx="{x1 - L * 0.3:.0f}" cy="{cy - 2}" r="8" fill="#3f5f8a"/>')
    if pattern == 'scales' or pattern == 'shine' or pattern == 'ancient':
        for i in range(3):
            for j in range(2):
                deco.append(f'<path d="M{cx - 30 + i * 20} {cy - 12 + j * 18} q8 8 0 16" fill="none" stroke="{INK}" stroke-width="2.5" opacity="0.35"/>')
    if pattern == 'shine':
        deco.append(f'<path d="M{cx - 10} {cy - D * 0.32} q16 -6 30 0" fill="none" stroke="#fffbe6" stroke-width="7" stroke-linecap="round"/>')
        deco.append('<path d="M150 40 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 l10 -4 Z" fill="#fff3b0" stroke="#e2ad2f" stroke-width="2"/>')
    if pattern == 'ancient':
        deco.append(f'<path d="M{x1 - 10} {cy + 8} q6 26 -4 40 M{x1 - 18} {cy + 10} q0 22 -12 32" fill="none" stroke="{INK}" stroke-width="3"/>')
    if pattern == 'whiskers':
        deco.append(f'<path d="M{x1 - 6} {cy + 4} q14 10 20 26 M{x1 - 10} {cy + 6} q4 16 0 30 M{x1 - 4} {cy - 2} q18 -4 26 -16" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    if pattern == 'blotch':
        for dx, dy in ((-0.28, -0.1), (-0.05, -0.14), (0.18, -0.08)):
            deco.append(f'<ellipse cx="{cx + dx * L:.0f}" cy="{cy + dy * D:.0f}" rx="11" ry="7" fill="#4f5339" opacity="0.7"/>')
    if pattern == 'puffer':
        for dx, dy in ((-0.3, -0.5), (-0.05, -0.55), (0.2, -0.5), (-0.2, 0.5), (0.1, 0.52)):
            x, y = cx + dx * L, cy + dy * D
            deco.append(f'<path d="M{x - 4:.0f} {y:.0f} l4 {-8 if dy < 0 else 8} l4 {8 if dy < 0 else -8}" fill="{fin}" stroke="{INK}" stroke-width="2.5"/>')
        for dx, dy in ((-0.15, -0.15), (0.05, -0.2), (-0.05, 0.05)):
            deco.append(f'<circle cx="{cx + dx * L:.0f}" cy="{cy + dy * D:.0f}" r="4" fill="#8b7a4a"/>')
    if pattern == 'tuna':
        for i in range(4):
            deco.append(f'<path d="M{x0 + 18 + i * 9} {cy + D * 0.22} l4 6 l4 -6" fill="#f0c744" stroke="{INK}" stroke-width="1.5"/>')
    if pattern == 'moon':
        deco.append(f'<circle cx="{cx - 6}" cy="{cy - 4}" r="16" fill="#fff9d6" opacity="0.9"/><circle cx="{cx + 2}" cy="{cy - 8}" r="14" fill="url(#{grad})"/>')
    if pattern == 'eel':
        deco = [f'<circle cx="{cx + dx * L:.0f}" cy="{cy + dy * D:.0f}" r="3" fill="#5a6a36"/>' for dx, dy in
                ((-0.3, -0.1), (-0.1, 0.1), (0.1, -0.12), (0.26, 0.06))]
    eye = f'<circle cx="{x1 - L * 0.14:.0f}" cy="{cy - D * 0.12:.0f}" r="7" fill="#fff" {S} stroke-width="3"/><circle cx="{x1 - L * 0.13:.0f}" cy="{cy - D * 0.12:.0f}" r="3.4" fill="{INK}"/>'
    mouth = f'<path d="M{x1 - 3} {cy + 5} q-7 4 -12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    return svg(W, H, defs + ''.join(parts) + tail + dorsal + belly_fin + main + ''.join(deco) + eye + mouth, (0.5, 0.5))


# ---- rubbish ------------------------------------------------------------------------------------
def rubbish(name):
    shadow = '<ellipse cx="100" cy="168" rx="66" ry="10" fill="#000" opacity="0.08"/>'
    drip = '<path d="M150 60 q6 10 0 16 q-6 -6 0 -16 Z M56 50 q5 8 0 13 q-5 -5 0 -13 Z" fill="#9fd3e6" stroke="#5b8aa0" stroke-width="2"/>'
    d = {
        'Old Boot': f'<path d="M70 40 h46 v70 q36 6 44 30 v22 h-100 q-6 -60 10 -122 Z" fill="#8a6a4e" {S}/><path d="M60 162 h100" {S}/><path d="M78 60 h28 M78 76 h28 M78 92 h28" {S} stroke-width="3"/>',
        'Tin Can': f'<rect x="64" y="46" width="72" height="112" rx="10" fill="#b8bec4" {S}/><ellipse cx="100" cy="48" rx="36" ry="10" fill="#d7dde2" {S}/><path d="M64 90 h72 M64 118 h72" stroke="#a0734a" stroke-width="8" opacity="0.55"/>',
        'Plastic Bottle': f'<path d="M88 30 h24 v18 q24 14 24 40 v66 q0 10 -10 10 h-52 q-10 0 -10 -10 v-66 q0 -26 24 -40 Z" fill="#cfe9f2" opacity="0.9" {S}/><rect x="86" y="22" width="28" height="14" rx="4" fill="#7fb2e0" {S}/><rect x="64" y="96" width="72" height="28" fill="#f0a6a0" opacity="0.7"/>',
        'Soggy Newspaper': f'<path d="M44 60 l104 -14 l10 96 l-104 16 Z" fill="#e9e4d6" {S}/><path d="M62 76 l70 -10 M64 92 l70 -10 M66 108 l40 -6 M68 124 l66 -10" stroke="#9b9386" stroke-width="5" stroke-linecap="round"/>',
        'Tangled Fishing Line': f'<path d="M60 100 q20 -60 50 -20 q30 40 -10 50 q-50 10 -20 -40 q30 -40 60 0 q20 30 -20 40 q-40 6 -30 -30" fill="none" stroke="#7fb2e0" stroke-width="5" stroke-linecap="round"/><path d="M140 120 q10 10 4 22 q-6 4 -10 -2" fill="none" {S}/>',
        'Broken Umbrella': f'<path d="M40 100 q60 -80 120 0 q-14 -10 -30 0 q-14 -12 -30 2 q-16 -16 -30 -2 q-16 -10 -30 0 Z" fill="#8fb6e0" {S}/><path d="M100 100 v50 q0 14 -14 12" fill="none" {S}/><path d="M70 72 l20 28" {S} stroke-width="3"/>',
        'Bottle Cap': f'<circle cx="100" cy="110" r="40" fill="#e06b5f" {S}/><circle cx="100" cy="110" r="26" fill="#f2a59c" {S} stroke-width="3"/><path d="M66 86 l-6 -6 M134 86 l6 -6 M60 120 l-8 2 M140 120 l8 2" {S} stroke-width="4"/>',
        'Seaweed Clump': f'<path d="M70 160 q-20 -50 10 -90 q6 40 10 90 M96 160 q-6 -70 26 -110 q-6 60 -10 110 M120 160 q16 -50 -4 -80 q30 30 20 80" fill="#7fae6a" {S}/>',
        'Driftwood': f'<path d="M30 120 q30 -30 80 -20 q40 -10 64 10 q-10 20 -40 16 q-50 10 -104 -6 Z" fill="#c9a77c" {S}/><path d="M70 112 q20 -6 40 0 M120 110 q16 -4 30 2" fill="none" {S} stroke-width="3"/>',
        'Cracked Flowerpot': f'<path d="M56 60 h88 l-12 100 h-64 Z" fill="#d9805a" {S}/><rect x="50" y="50" width="100" height="20" rx="6" fill="#e39671" {S}/><path d="M104 70 l-10 24 l14 18 l-8 26" fill="none" {S} stroke-width="4"/>',
        'Rusty Key': f'<circle cx="64" cy="100" r="28" fill="none" stroke="{INK}" stroke-width="16"/><circle cx="64" cy="100" r="28" fill="none" stroke="#b8734a" stroke-width="9"/><path d="M92 100 h80 M150 100 v18 M166 100 v14" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/><path d="M92 100 h80 M150 100 v18 M166 100 v14" fill="none" stroke="#b8734a" stroke-width="8" stroke-linecap="round"/>',
        'Lost Sock': f'<path d="M80 30 h44 v80 q0 30 -30 46 q-30 14 -44 -6 q-10 -18 14 -30 q16 -8 16 -20 Z" fill="#f5f0e6" {S}/><path d="M80 50 h44 M80 70 h44 M80 90 h44" stroke="#e0796f" stroke-width="9"/>',
        'Toy Boat Wreck': f'<path d="M40 120 h120 l-20 32 h-80 Z" fill="#e0a35f" {S}/><path d="M100 120 v-80" {S}/><path d="M100 44 l40 40 l-40 10 Z" fill="#f5f0e6" {S}/><path d="M70 130 l10 14 M120 126 l-8 16" {S} stroke-width="3"/>',
        'Candy Wrapper': f'<path d="M70 90 h60 v40 h-60 Z" fill="#f2a6c8" {S}/><path d="M70 90 l-30 -14 v68 l30 -14 Z M130 90 l30 -14 v68 l-30 -14 Z" fill="#f7c7dc" {S}/><path d="M84 100 q16 10 32 0" fill="none" stroke="#fff" stroke-width="5"/>',
        'Flat Tyre': f'<ellipse cx="100" cy="118" rx="66" ry="38" fill="#4d4a48" {S}/><ellipse cx="100" cy="112" rx="36" ry="16" fill="#9fd3e6" {S} stroke-width="4"/><path d="M46 128 q54 30 108 0" fill="none" stroke="#6d6966" stroke-width="5"/>',
        'Empty Jam Jar': f'<rect x="62" y="62" width="76" height="96" rx="14" fill="#e4f1f4" opacity="0.9" {S}/><rect x="58" y="44" width="84" height="24" rx="6" fill="#e06b5f" {S}/><path d="M70 140 q30 10 60 0" fill="none" stroke="#c75a66" stroke-width="6" opacity="0.6"/>',
    }[name]
    return svg(200, 200, shadow + d + drip, (0.5, 0.5))


# ---- the diary's interface pieces ---------------------------------------------------------------
def ui_pieces():
    btn = '<circle cx="80" cy="84" r="70" fill="#000" opacity="0.10"/>'
    out = {
        'btn_diary.svg': svg(160, 160, btn + f'<circle cx="80" cy="78" r="70" fill="#f7d6c2" {S}/>'
                             f'<path d="M48 44 h34 q8 0 8 8 v68 q0 -8 -8 -8 h-34 Z" fill="#fff8ee" {S} stroke-width="4"/>'
                             f'<path d="M112 44 h-22 v76 q0 -8 8 -8 h14 Z" fill="#fdeed9" {S} stroke-width="4"/>'
                             '<path d="M58 62 h20 M58 76 h20 M58 90 h14" stroke="#b79c86" stroke-width="4" stroke-linecap="round"/>'
                             f'<path d="M100 44 v30 l6 -6 l6 6 v-30" fill="#ef7f7f" stroke="{INK}" stroke-width="3"/>'),
        'arrow_up.svg': svg(110, 110, f'<circle cx="55" cy="55" r="46" fill="#fde7a6" {S}/>'
                            f'<path d="M34 64 L55 42 L76 64" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'),
        'arrow_down.svg': svg(110, 110, f'<circle cx="55" cy="55" r="46" fill="#fde7a6" {S}/>'
                              f'<path d="M34 46 L55 68 L76 46" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'),
        'diary_moon.svg': svg(80, 80, f'<path d="M52 10 a30 30 0 1 0 18 50 a24 24 0 1 1 -18 -50 Z" fill="#f5e08a" {S} stroke-width="4"/>'),
        'diary_flair.svg': svg(1060, 1060, ''.join(
            f'<path d="M530 530 L{530 + 520 * __import__("math").cos(a * 3.14159 / 12):.0f} {530 + 520 * __import__("math").sin(a * 3.14159 / 12):.0f} '
            f'L{530 + 520 * __import__("math").cos((a + 0.5) * 3.14159 / 12):.0f} {530 + 520 * __import__("math").sin((a + 0.5) * 3.14159 / 12):.0f} Z" '
            'fill="#fff3c4" opacity="0.35"/>' for a in range(0, 24, 1))),
        'fish_bubble.svg': svg(120, 120, f'<circle cx="60" cy="56" r="44" fill="#ffffff" {S}/><path d="M44 92 l-8 20 l24 -14" fill="#ffffff" {S}/>'
                               f'<path d="M60 28 v34" stroke="#e0605a" stroke-width="12" stroke-linecap="round"/><circle cx="60" cy="80" r="7" fill="#e0605a"/>',
                               (0.5, 0.0)),
    }
    out['interlude_circle.svg'] = svg(768, 768, '<defs><radialGradient id="ic_g" cx="0.5" cy="0.45" r="0.6">'
                                      '<stop offset="0" stop-color="#3f6b4a"/><stop offset="1" stop-color="#17301f"/></radialGradient></defs>'
                                      '<circle cx="384" cy="384" r="380" fill="url(#ic_g)"/>'
                                      '<path d="M29 520 q120 -60 240 -10 q110 40 220 -10 q120 -50 250 20 A380 380 0 0 1 29 520 Z" fill="#24452d"/>'
                                      + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c9f2a6" opacity="0.7"/>' for x, y, r in
                                                ((120, 200, 5), (620, 160, 4), (540, 300, 3), (220, 330, 4), (680, 420, 5), (90, 440, 3))))
    out['interlude_steps.svg'] = svg(80, 80, f'<ellipse cx="30" cy="50" rx="12" ry="18" fill="#f6efe3" {S} stroke-width="4"/>'
                                     f'<ellipse cx="52" cy="28" rx="12" ry="18" fill="#f6efe3" {S} stroke-width="4"/>')
    out['interlude_food.svg'] = svg(80, 80, f'<circle cx="40" cy="44" r="28" fill="#e06b5f" {S} stroke-width="4"/>'
                                    f'<path d="M40 18 q4 -10 14 -12" fill="none" {S} stroke-width="4"/>')
    fish = (f'<path d="M330 650 C330 560 470 540 560 650 C470 760 330 740 330 650 Z" fill="#9fc4ec" {S} stroke-width="8"/>'
            f'<path d="M336 650 L250 590 Q270 650 250 710 Z" fill="#7fa9d6" {S} stroke-width="8"/>'
            f'<circle cx="510" cy="632" r="12" fill="{INK}"/>')
    out['fish_book_cover.svg'] = svg(900, 1300, f'<rect x="20" y="20" width="860" height="1260" rx="40" fill="#3f7c8c" {S} stroke-width="10"/>'
                                     f'<rect x="20" y="20" width="70" height="1260" rx="30" fill="#2f5f6c"/>'
                                     f'<rect x="170" y="300" width="600" height="700" rx="30" fill="#fff8ee" {S} stroke-width="8"/>'
                                     + fish + ''.join(f'<path d="M{240 + i * 90} 900 q20 -24 40 0 q20 24 40 0" fill="none" stroke="#7fa9d6" stroke-width="8"/>' for i in range(5)))
    out['fish_book_page.svg'] = svg(900, 1300, f'<rect x="20" y="20" width="860" height="1260" rx="30" fill="#fff8ee" {S} stroke-width="8"/>'
                                    + ''.join(f'<path d="M80 {y} h740" stroke="#d9e6ee" stroke-width="4"/>' for y in range(160, 1200, 60))
                                    + '<path d="M60 20 v1260" stroke="#f0b8b0" stroke-width="5"/>')
    out['btn_fish_book.svg'] = svg(160, 160, '<circle cx="80" cy="84" r="70" fill="#000" opacity="0.10"/>'
                                   f'<circle cx="80" cy="78" r="70" fill="#bfe0ec" {S}/>'
                                   f'<rect x="44" y="42" width="72" height="76" rx="8" fill="#3f7c8c" {S} stroke-width="4"/>'
                                   f'<path d="M58 80 C58 70 82 66 96 80 C82 94 58 90 58 80 Z" fill="#fff8ee" {S} stroke-width="3"/>')
    for rarity, colour in (('common', '#cfd8dc'), ('uncommon', '#a8d8a0'), ('rare', '#9fc4ec'), ('legendary', '#f5d36a')):
        out[f'rarity_{rarity}.svg'] = svg(90, 90, f'<path d="M45 8 l10 24 l26 2 l-20 17 l7 26 l-23 -14 l-23 14 l7 -26 l-20 -17 l26 -2 Z" fill="{colour}" {S} stroke-width="4"/>')
    return out


def main():
    items = json.load(open(os.path.join(ROOT, 'data', 'items.json')))['items']
    names = [it['name']['EN'] for it in items]
    os.makedirs(ITEMS, exist_ok=True)
    os.makedirs(UI, exist_ok=True)
    drawn = 0
    for name, look in FISH.items():
        assert name in names, name
        with open(os.path.join(ITEMS, slug(name) + '.svg'), 'w') as f:
            f.write(fish_icon(name, look))
        drawn += 1
    for it in items:
        if it['garbage']:
            with open(os.path.join(ITEMS, slug(it['name']['EN']) + '.svg'), 'w') as f:
                f.write(rubbish(it['name']['EN']))
            drawn += 1
    for name, text in ui_pieces().items():
        with open(os.path.join(UI, name), 'w') as f:
            f.write(text)
    print(f'{drawn} item icons')


if __name__ == '__main__':
    main()
