#!/usr/bin/env python3
"""Draws the pictures of the screens before the world, in the soft style of make_art.py (round
shapes, the warm brown outline #5b4636, pastel fills): the logo and the splash's pieces
(content/art/startup/), the loading screen's pictures, one per season and per place Pilco may be
(content/art/loading/), and what the opening story needs beyond the places' own art: the letter,
the pigeon who brings it, Pilco's dream of a garden, Pilco at the train's window
(content/art/cinematic/). The loading pictures are built from the characters and props the other
scripts drew, so run this after them. Run from the repository root:
python3 docs/art_source/make_startup_art.py"""
import math, os, re, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_art import svg, write, st, INK, FUR, FUR_SHADE, PINK, BLUSH, ear, face
import art_kit as A
from living_kit import g, line, prune

CONTENT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
CREAM, PAPER, PEACH, MINT, SKY, BUTTER, LILAC = '#fff8ee', '#fdf1e1', '#fbc99c', '#bfe3c0', '#bcdcf2', '#fde7a6', '#d9ccef'
CARROT, LEAF = '#f59a4a', '#8cc77f'
made = []


def out(path, text):
    write(path, text)
    made.append('art/' + path)


_serial = [0]


def placed(path, x, y, s=1.0, flip=False):
    """A picture the other scripts drew, with its pivot (its feet) at (x, y), scaled by s."""
    return placed_svg(open(os.path.join(CONTENT, 'art', path)).read(), x, y, s, flip)


def placed_svg(text, x, y, s=1.0, flip=False):
    """The same for a picture's text."""
    m = re.search(r'<svg[^>]*?width="([\d.]+)"[^>]*?height="([\d.]+)"[^>]*>(.*)</svg>', text, re.S)
    w, h, inner = float(m.group(1)), float(m.group(2)), m.group(3)
    p = re.search(r'data-pivot="([\d.]+) ([\d.]+)"', text)
    px, py = (float(p.group(1)), float(p.group(2))) if p else (0.5, 0.5)
    # Gradient names stay apart when two pictures share one canvas.
    _serial[0] += 1
    tag = f'p{_serial[0]}_'
    inner = re.sub(r'id="([^"]+)"', lambda q: f'id="{tag}{q.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda q: f'url(#{tag}{q.group(1)})', inner)
    ox, oy = px * w, (1 - py) * h
    sx = -s if flip else s
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({sx},{s}) translate({-ox:.1f},{-oy:.1f})">{inner}</g>'


def carrot(x, y, s=1.0, r=0):
    return g(f'<path d="M-14 -8 Q0 60 4 64 Q10 58 14 -8 Q0 -16 -14 -8 Z" {st(CARROT, 4)}/>'
             + line('M-8 10 h8 M-4 28 h7 M-2 44 h5', '#d9782a', 3)
             + f'<path d="M-2 -10 q-14 -22 -4 -30 q6 12 6 30 z M2 -10 q12 -24 24 -18 q-10 8 -22 18 z" {st(LEAF, 3.5)}/>', x, y, s, r)


# ---- The splash ---------------------------------------------------------------------------------
def logo(plain=False):
    """PILCO in round strokes, with Pilco peeking over the letters and a carrot for the dot. The
    plain one is all white, for the loading screen to tint with its palette's accent."""
    W, H = 900, 420
    b = []
    letters = 'PILCO'
    if plain:
        white = lambda t: re.sub(r'(fill|stroke)="#[0-9a-fA-F]{3,6}"', lambda m: f'{m.group(1)}="#ffffff"', t)
        head = white(ear(54, 58, -12, 70) + ear(86, 58, 14, 70) + f'<ellipse cx="70" cy="82" rx="40" ry="34" {st(FUR)}/>')
        return svg(W, H, g(head, 385, 10, 1.9) + A.label(letters, 450, 200, 150, '#ffffff', 46) + white(carrot(795, 178, 1.1, 18)))
    b.append(f'<ellipse cx="450" cy="392" rx="330" ry="14" fill="#000" opacity="0.08"/>')
    # Pilco's head and ears behind the word
    b.append(g(ear(54, 58, -12, 70) + ear(86, 58, 14, 70) + f'<ellipse cx="70" cy="82" rx="40" ry="34" {st(FUR)}/>' + face(70, 84),
               385, 10, 1.9))
    # Letters: a fat outline, then the fill, then a highlight
    word = A.label(letters, 450, 200, 150, INK, 46)
    fill = A.label(letters, 450, 200, 150, '#fbc99c', 30)
    shine = A.label(letters, 450, 196, 150, '#fff1dc', 8)
    b += [word, fill, shine]
    b.append(carrot(795, 178, 1.1, 18))
    return svg(W, H, '\n'.join(b))


def splash_pieces():
    out('startup/logo.svg', logo())
    out('startup/logo_plain.svg', logo(True))
    # The loading bar's drifting stripes: one tile of sixteen diagonal stripes, seamless end to end.
    stripes = ''.join(f'<path d="M{x} 0 h24 l-24 48 h-24 z" fill="#ffffff" opacity="0.35"/>' for x in range(0, 1040, 64))
    out('startup/stripes.svg', svg(1024, 48, stripes))
    out('startup/picture_frame.svg', svg(940, 940,
        # The mat only covers the picture's square corners; little of it shows outside the ink line.
        f'<path d="M24 14 H916 Q926 14 926 24 V916 Q926 926 916 926 H24 Q14 926 14 916 V24 Q14 14 24 14 Z '
        f'M60 20 Q20 20 20 60 V880 Q20 920 60 920 H880 Q920 920 920 880 V60 Q920 20 880 20 Z" '
        f'fill="{CREAM}" fill-rule="evenodd"/>'
        f'<rect x="20" y="20" width="900" height="900" rx="40" fill="none" stroke="{INK}" stroke-width="8"/>'))
    out('startup/tip_card.svg', svg(940, 300, f'<rect x="6" y="14" width="928" height="280" rx="60" fill="#000" opacity="0.08"/>'
                                    f'<rect x="6" y="6" width="928" height="280" rx="60" {st(CREAM, 6)}/>'))
    out('startup/bar_track.svg', svg(800, 70, f'<rect x="4" y="4" width="792" height="62" rx="31" {st("#ffffff", 6)}/>'))
    out('startup/bar_fill.svg', svg(800, 70, f'<rect x="4" y="4" width="792" height="62" rx="31" fill="#ffffff"/>'))
    out('startup/age_badge.svg', svg(360, 300, f'<ellipse cx="180" cy="160" rx="170" ry="136" fill="#000" opacity="0.08"/>'
                                     f'<ellipse cx="180" cy="150" rx="170" ry="136" {st(BUTTER, 6)}/>'
                                     + carrot(300, 40, 0.7, 30)))
    out('startup/shield.svg', svg(220, 240, f'<path d="M110 10 Q170 36 206 30 Q214 150 110 230 Q6 150 14 30 Q50 36 110 10 Z" {st(MINT, 6)}/>'
                                  + line('M70 120 l30 30 l52 -60', INK, 10)))
    out('startup/folder.svg', svg(260, 200, f'<path d="M16 40 Q16 24 32 24 H100 L120 44 H228 Q244 44 244 60 V170 Q244 186 228 186 H32 Q16 186 16 170 Z" {st(PEACH, 6)}/>'
                                  + carrot(130, 100, 0.8, -30)))
    out('startup/broken.svg', svg(240, 240, f'<circle cx="120" cy="120" r="104" {st("#f6b8c0", 6)}/>'
                                  + line('M120 64 v74', INK, 16) + f'<circle cx="120" cy="176" r="10" fill="{INK}"/>'))


# ---- The loading pictures -----------------------------------------------------------------------
S = 900


def scene(body, sky=('#cfeaf7', '#f2f9fc'), ground='#a8d98f'):
    defs = '<defs>' + A.vgrad('sky', sky[0], sky[1]) + '</defs>'
    return svg(S, S, defs + f'<rect width="{S}" height="{S}" fill="url(#sky)"/>' + body)


def hills(base, colour, amp=26, seed=0):
    return A.band(S, base, [(amp, 1, seed), (amp * 0.4, 3, seed + 1)], S, colour, 4)


def clouds():
    return placed('sky/cloud_1.svg', 190, 190, 0.9) + placed('sky/cloud_2.svg', 700, 130, 0.8)


def petals(colour, n=16, seed=3):
    import random
    r = random.Random(seed)
    return ''.join(f'<ellipse cx="{r.randint(40, 860)}" cy="{r.randint(60, 700)}" rx="9" ry="6" fill="{colour}" '
                   f'transform="rotate({r.randint(0, 180)} 0 0)" opacity="0.9"/>' for _ in range(0))  + ''.join(
        g(f'<ellipse cx="0" cy="0" rx="10" ry="6" {st(colour, 2)}/>', r.randint(40, 860), r.randint(60, 640), 1, r.randint(0, 180))
        for _ in range(n))


def home_base(ground, house='home/mushroom_house.svg'):
    return (hills(560, '#c7e8b3', 22, 1) + hills(640, ground, 18, 2)
            + placed(house, 320, 690, 1.1))


def loading_pictures():
    pics = {}
    pics['home_spring'] = scene(
        placed('sky/sun.svg', 740, 150, 0.8) + clouds() + home_base('#a8d98f')
        + placed('places/common/cherry.svg', 720, 720, 1.3) + placed('places/common/flowers.svg', 170, 800, 1.2)
        + placed('pilco/pilco_wave.svg', 560, 820, 1.6) + placed('characters/act/ruzi_wave.svg', 170, 840, 1.45, flip=True)
        + petals('#f7c6d6', 18, 4))
    pics['home_summer'] = scene(
        placed('sky/sun.svg', 160, 150, 1.0) + clouds() + home_base('#9fd68a')
        + placed('places/village/flower_bed.svg', 690, 800, 1.2)
        + placed('pilco/act/eat-ice_lolly.svg', 600, 830, 1.6), sky=('#a9dcf3', '#eaf7fc'))
    pics['home_autumn'] = scene(
        clouds() + home_base('#d9c27a') + placed('places/village/maple.svg', 740, 730, 1.2)
        + placed('pilco/act/sweep-rake.svg', 560, 830, 1.6) + petals('#f2a65a', 14, 7) + petals('#e25b4e', 8, 8),
        sky=('#f7dfc0', '#fdf4e6'))
    pics['home_winter'] = scene(
        placed('sky/cloud_2.svg', 680, 140, 0.9)
        + A.band(S, 560, [(22, 1, 1), (8, 3, 2)], S, '#e9f1f7', 4) + A.band(S, 640, [(18, 1, 2), (6, 3, 3)], S, '#f7fafd', 4)
        + placed('home/mushroom_house.svg', 320, 690, 1.1) + placed('places/home/house_snow.svg', 320, 690, 1.1)
        + placed('places/common/pine_snow.svg', 760, 720, 1.1)
        + placed('pilco/act/throw-snowball-beanie-scarf.svg', 580, 830, 1.6)
        + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" stroke="#dde7f1" stroke-width="2"/>'
                  for x, y, r in [(80, 120, 8), (230, 300, 6), (420, 90, 7), (560, 260, 9), (820, 330, 6), (120, 470, 7), (700, 480, 8)]),
        sky=('#c9dceb', '#f1f6fa'))
    pics['night'] = scene(
        placed('sky/moon_15.svg', 700, 180, 1.2)
        + ''.join(placed('home/star.svg', x, y, s) for x, y, s in [(120, 120, 0.7), (300, 220, 0.5), (470, 110, 0.6), (240, 420, 0.4), (820, 380, 0.5)])
        + hills(600, '#5f7f8f', 20, 1) + hills(680, '#4f6f7f', 16, 2)
        + placed('places/village/glowcaps.svg', 200, 800, 1.4) + placed('places/village/glowcaps.svg', 740, 820, 1.2)
        + placed('pilco/pilco_sleep.svg', 470, 820, 1.8), sky=('#2c3e5c', '#5b6f8f'))
    pics['yukiyama'] = scene(
        f'<path d="M-20 520 L250 200 L420 420 L600 160 L920 560 V920 H-20 Z" {st("#f7fafd", 5)}/>'
        + f'<path d="M250 200 L300 260 L270 250 L240 280 L210 246 Z M600 160 L650 220 L615 212 L585 240 L555 210 Z" fill="#dde7f1"/>'
        + A.band(S, 640, [(14, 1, 1)], S, '#eef4fa', 4)
        + placed('places/common/pine_snow.svg', 120, 720, 1.0) + placed('places/common/pine_snow.svg', 800, 700, 0.9)
        + placed('pilco/act/ski-ski_poles-beanie-goggles.svg', 470, 820, 1.8), sky=('#a9d3ef', '#eef7fc'))
    pics['city'] = scene(
        placed('places/city/skyline_far.svg', 450, 640, 1.0) + placed('places/city/skyline.svg', 450, 700, 1.1)
        + f'<rect x="0" y="690" width="900" height="210" fill="#d8d2c8"/>' + line('M0 700 H900', INK, 5)
        + placed('places/city/traffic_light.svg', 140, 800, 1.1) + placed('places/city/planter.svg', 760, 820, 1.2)
        + placed('pilco/act/selfie-phone.svg', 470, 840, 1.8), sky=('#bfe0f4', '#f4f9fc'))
    pics['island'] = scene(
        placed('sky/sun.svg', 700, 150, 1.0)
        + f'<rect x="0" y="520" width="900" height="200" fill="#86cde3"/>' + A.edge(S, 520, [(6, 4, 0)], '#e6f6fb', 6)
        + A.band(S, 640, [(18, 1, 1), (6, 3, 2)], S, '#f2dca6', 4)
        + placed_svg(A.palm(1.3), 150, 760) + placed('pilco/act/surf.svg', 560, 620, 1.5)
        + placed('pilco/act/seated-sunglasses.svg', 300, 840, 1.6), sky=('#9fd8f2', '#eaf8fd'))
    pics['forest'] = scene(
        placed('places/forest/far_woods.svg', 450, 620, 1.2)
        + A.band(S, 640, [(12, 1, 1)], S, '#b9d98f', 4)
        + placed('places/forest/tent.svg', 650, 740, 1.2) + placed('places/forest/campfire_1.svg', 420, 800, 1.2)
        + placed('places/common/pine.svg', 90, 740, 1.2)
        + placed('pilco/act/seated_hold-marshmallow.svg', 250, 840, 1.6), sky=('#cde8d6', '#f3faf5'))
    pics['teatime'] = scene(
        clouds() + home_base('#a8d98f')
        + placed('places/city/tea_table.svg', 450, 820, 1.3)
        + placed('pilco/act/seated_hold-teacup.svg', 600, 840, 1.6) + placed('characters/act/ruzi_sit_hold_teacup.svg', 300, 840, 1.5, flip=True))
    for name, text in pics.items():
        out(f'loading/{name}.svg', text)


# ---- The opening story ----------------------------------------------------------------------------
def envelope():
    return svg(420, 300, f'<rect x="14" y="30" width="392" height="256" rx="26" fill="#000" opacity="0.10"/>'
               f'<rect x="14" y="20" width="392" height="256" rx="26" {st("#fff6e4", 6)}/>'
               f'<path d="M22 34 L210 168 L398 34" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
               f'<path d="M22 262 L160 132 M398 262 L260 132" fill="none" stroke="#e8d7bd" stroke-width="5" stroke-linecap="round"/>'
               f'<circle cx="210" cy="168" r="34" {st("#e25b4e", 5)}/>' + carrot(210, 154, 0.42, 0))


def letter_paper():
    rules = ''.join(line(f'M90 {y} H730', '#eadcc4', 3) for y in range(290, 900, 64))
    return svg(820, 1040, f'<rect x="16" y="26" width="788" height="1004" rx="30" fill="#000" opacity="0.10"/>'
               f'<path d="M16 40 Q16 16 40 16 H780 Q804 16 804 40 V996 Q804 1020 780 1020 H40 Q16 1020 16 996 Z" {st("#fff8ee", 6)}/>'
               + rules + carrot(720, 920, 0.8, 24) + placed('characters/ruzi.svg', 110, 1000, 0.5))


def pigeon(frame):
    """The pigeon in flight, wings up or down, the letter in its beak."""
    col, shade, beak = '#b9bccf', '#8f93a8', '#f2a65a'
    wings = (f'<path d="M70 58 q-34 -50 -64 -26 q30 6 48 34 z M70 58 q34 -50 64 -26 q-30 6 -48 34 z" {st(shade, 3.5)}/>' if frame == 1 else
             f'<path d="M70 62 q-34 30 -62 16 q26 -6 44 -24 z M70 62 q34 30 62 16 q-26 -6 -44 -24 z" {st(shade, 3.5)}/>')
    env = (f'<rect x="104" y="48" width="44" height="30" rx="5" {st("#fff6e4", 3)}/>'
           + line('M106 50 L126 64 L146 50', INK, 2.5) + f'<circle cx="126" cy="64" r="5" fill="#e25b4e"/>')
    body = (wings + f'<ellipse cx="70" cy="62" rx="28" ry="15" {st(col, 3.5)}/>'
            f'<path d="M42 58 l-22 -6 l8 14 z" {st(shade, 3)}/>'
            f'<circle cx="96" cy="52" r="13" {st(col, 3.5)}/><path d="M106 50 l10 4 l-10 4 z" {st(beak, 2.5)}/>'
            f'<circle cx="99" cy="48" r="2.6" fill="{INK}"/><ellipse cx="92" cy="58" rx="4" ry="2.5" fill="{BLUSH}" opacity="0.7"/>' + env)
    return svg(160, 100, body, (0.45, 0.4))


def dream():
    """A thought bubble: a mushroom house and a row of carrots."""
    b = [f'<circle cx="40" cy="330" r="14" {st("#ffffff", 4)}/>', f'<circle cx="80" cy="290" r="22" {st("#ffffff", 4)}/>',
         f'<path d="M120 250 Q90 150 170 120 Q200 40 290 70 Q360 20 420 90 Q500 100 490 180 Q530 260 440 280 Q400 330 320 300 Q250 330 200 290 Q120 300 120 250 Z" {st("#ffffff", 5)}/>',
         f'<path d="M170 250 Q330 230 470 250" fill="none" stroke="#b48a60" stroke-width="14" stroke-linecap="round"/>',
         placed('home/mushroom_house.svg', 240, 246, 0.42)]
    b += [carrot(x, 226, 0.45, 0) for x in (340, 380, 420)]
    return svg(530, 350, ''.join(b))


def window_face():
    """Pilco at the train's window, looking out at the hills."""
    return svg(140, 110, ear(54, 58, -20, 56).replace('translate(54,58)', 'translate(54,62)')
               + ear(86, 58, 24, 56).replace('translate(86,58)', 'translate(86,62)')
               + f'<ellipse cx="70" cy="84" rx="40" ry="30" {st(FUR)}/>' + face(74, 86), (0.5, 0.0))


def cinematic_pieces():
    out('cinematic/envelope.svg', envelope())
    out('cinematic/letter_paper.svg', letter_paper())
    out('cinematic/pigeon_1.svg', pigeon(1))
    out('cinematic/pigeon_2.svg', pigeon(2))
    out('cinematic/dream.svg', dream())
    out('cinematic/window_face.svg', window_face())
    out('cinematic/skip.svg', svg(180, 180, f'<circle cx="90" cy="96" r="78" fill="#000" opacity="0.12"/>'
                                  f'<circle cx="90" cy="90" r="78" {st(CREAM, 6)}/>'
                                  f'<path d="M58 62 L90 90 L58 118 Z M92 62 L124 90 L92 118 Z" {st(PEACH, 5)}/>'))
    out('cinematic/skip_fill.svg', svg(300, 40, f'<rect x="3" y="3" width="294" height="34" rx="17" fill="{PEACH}"/>'))
    out('cinematic/skip_track.svg', svg(300, 40, f'<rect x="3" y="3" width="294" height="34" rx="17" {st(CREAM, 5)}/>'))
    out('cinematic/subtitle_band.svg', svg(1000, 240, f'<rect x="6" y="6" width="988" height="228" rx="60" fill="#fff8ee" opacity="0.92" '
                                           f'stroke="{INK}" stroke-width="5"/>'))


def main():
    splash_pieces()
    loading_pictures()
    cinematic_pieces()
    for folder in ('art/startup', 'art/loading', 'art/cinematic'):
        prune(folder, [m for m in made if m.startswith(folder)])
    print(f'{len(made)} pictures')


if __name__ == '__main__':
    main()
