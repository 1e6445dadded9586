#!/usr/bin/env python3
"""The capsule toys: the toy list (content/data/toys.json), one small drawing per toy in the soft
style of the other art (a sheet of the place under content/art/gachapon/<place>/), the capsule
halves and machine, the collection page on the world scene's canvas, its menu button, and a
capsule machine in every main place. Run from the repository root after make_shops.py."""
import json
import os

from make_shops import INK, st, svg, rect, fill, text, image, call, load, save, find, put_child

PLACES = {
    # place number, its hub scene and where the machine stands there
    'MushroomVillage': (0, 'MushroomVillage_TownHub', 428.0),
    'City': (1, 'GreatCity_CityHub', 2586.0),
    'Yukiyama': (2, 'Yukiyama_Village', 3484.0),
    'Blimp': (3, 'ClubMoon_Blimp', 2428.0),
    'Forest': (4, 'Forest_Camp', 4930.0),
    'Hareshima': (5, 'Hareshima_TownHub', 5676.0),
}

# (name, description, shape, main colour, second colour, rare)
TOYS = {
    'MushroomVillage': [
        ('Tiny Pilco', 'Pilco in his straw hat, small enough to sit on a thimble.', 'rabbit', '#f4efe6', '#e8c36a', False),
        ('Ruzi Figure', 'Ruzi with her watering can. Her prickles are soft rubber.', 'hedgehog', '#c99b6d', '#7fb069', False),
        ('Dodu Bobblehead', 'Nod his head and he agrees to any price. Twice.', 'bear', '#b07b52', '#f2d16b', False),
        ('Toadstool House', 'A red-capped cottage with a door that really opens.', 'mushroom', '#e0574f', '#fff4e0', False),
        ('Carrot Rocket', 'Countdown, blast off, crunch.', 'carrot', '#f39a3b', '#6fae4f', False),
        ('Village Well', 'Drop a wish in. Nothing comes back, but it feels nice.', 'well', '#a7a9ac', '#8cc9e8', False),
        ('Garden Gnome Jr.', 'Guards the garden while everyone sleeps.', 'gnome', '#5c8dd6', '#e0574f', False),
        ('Golden Carrot', 'Said to grow only once a hundred harvests.', 'carrot', '#f2c14e', '#e8a33a', True),
        ('Moonlit Pilco', 'Pilco in his nightcap, glowing faintly in the dark.', 'rabbit', '#c9c2f0', '#ffe066', True),
    ],
    'City': [
        ('Cable Car', 'Ding ding! Next stop, the top of the hill.', 'bus', '#e0574f', '#fff4e0', False),
        ('Taxi Cat', 'A cat who drives a taxi and knows every shortcut.', 'cat', '#f2c14e', '#3f3a4a', False),
        ('Skyscraper', 'Forty floors of tiny windows, all lit.', 'tower', '#9fb7d6', '#ffe066', False),
        ('Hot Dog Stand', 'Mustard, ketchup, and a striped umbrella.', 'stand', '#f08a7e', '#f2c14e', False),
        ('Traffic Light', 'Red means stop, green means go, amber means hurry.', 'light', '#3f3a4a', '#7fd08a', False),
        ('Pigeon Pal', 'Bobs its head at anyone holding bread.', 'bird', '#a7a9ac', '#b59ad9', False),
        ('Metro Train', 'Doors closing, please stand clear.', 'train', '#5c8dd6', '#e8e4dc', False),
        ('Neon Sign', 'Spells OPEN in pink and blue.', 'sign', '#ff7ab6', '#6fd0ff', True),
        ('Golden Ticket', 'Rides every line, all day, for ever.', 'ticket', '#f2c14e', '#e8a33a', True),
    ],
    'Yukiyama': [
        ('Snow Bunny', 'A rabbit in a bobble hat, built from snow.', 'rabbit', '#ffffff', '#e0574f', False),
        ('Ski Lift Chair', 'Room for two, swinging gently.', 'chair', '#5c8dd6', '#a7a9ac', False),
        ('Onsen Monkey', 'Soaks in the hot spring with a towel on its head.', 'monkey', '#c99b6d', '#8cc9e8', False),
        ('Snowman', 'Coal eyes, carrot nose, a scarf from a friend.', 'snowman', '#ffffff', '#e0574f', False),
        ('Sledge', 'Fast downhill, slow uphill.', 'sledge', '#b07b52', '#e0574f', False),
        ('Pine Tree', 'Dusted with snow on every branch.', 'tree', '#4f8f5a', '#ffffff', False),
        ('Mountain Fox', 'White in winter, red in summer.', 'fox', '#f4efe6', '#f39a3b', False),
        ('Ice Crystal', 'Never melts, even in a warm pocket.', 'crystal', '#bfe9ff', '#ffffff', True),
        ('Snow Spirit', 'Appears only on the quietest snowy nights.', 'ghost', '#e9f6ff', '#9fb7d6', True),
    ],
    'Blimp': [
        ('Little Blimp', 'Floats on a string above the dance floor.', 'blimp', '#b59ad9', '#ffe066', False),
        ('Disco Ball', 'Scatters tiny stars across the room.', 'ball', '#c9ccd3', '#ff7ab6', False),
        ('DJ Frog', 'Spins records with one webbed finger.', 'frog', '#7fd08a', '#3f3a4a', False),
        ('Cloud Cushion', 'Soft as the clouds outside the window.', 'cloud', '#ffffff', '#bfe9ff', False),
        ('Captain Zeppo', 'The captain saluting from his wheel.', 'bear', '#8c6bb1', '#f2c14e', False),
        ('Star Lamp', 'A little lamp that hums along to the music.', 'star', '#ffe066', '#f39a3b', False),
        ('Propeller', 'Blow on it and it spins.', 'propeller', '#e8e4dc', '#5c8dd6', False),
        ('Aurora Jar', 'A jar with the northern lights inside.', 'jar', '#7fd0c9', '#b59ad9', True),
        ('Moon Dancer', 'Dances only when the moon is full.', 'rabbit', '#3f3a4a', '#ffe066', True),
    ],
    'Forest': [
        ('Owl Sentry', 'Watches the path all night. Hoo.', 'bird', '#b07b52', '#f2c14e', False),
        ('Acorn Buddy', 'Wears its cap at a jaunty angle.', 'acorn', '#c99b6d', '#7a5134', False),
        ('Campfire', 'Crackles quietly, never burns.', 'fire', '#f39a3b', '#b07b52', False),
        ('Deer Fawn', 'Spotted and shy, it hides behind the ferns.', 'deer', '#d9a06b', '#fff4e0', False),
        ('Tent', 'Zip it shut and listen to the rain.', 'tent', '#7fb069', '#f2c14e', False),
        ('Glowcap', 'A mushroom that glows a soft green.', 'mushroom', '#9be3a8', '#e9fff0', False),
        ('Badger Ranger', 'Knows every burrow in the woods.', 'bear', '#6f6a73', '#ffffff', False),
        ('Forest Guardian', 'An old stag made of moss and bark.', 'deer', '#5d8a4f', '#c9e7a8', True),
        ('Firefly Lantern', 'A jar of fireflies blinking in turn.', 'jar', '#ffe066', '#7fb069', True),
    ],
    'Hareshima': [
        ('Surf Turtle', 'Rides the waves on its own shell.', 'turtle', '#7fb069', '#8cc9e8', False),
        ('Beach Crab', 'Walks sideways into every photo.', 'crab', '#e0574f', '#fff4e0', False),
        ('Coconut Drink', 'Comes with a paper umbrella.', 'coconut', '#8b5e3c', '#ff7ab6', False),
        ('Lighthouse', 'Blinks once for hello, twice for goodnight.', 'tower', '#ffffff', '#e0574f', False),
        ('Ferry Boat', 'Toots its horn at every island.', 'boat', '#5c8dd6', '#ffffff', False),
        ('Seagull', 'Will steal your chips if you let it.', 'bird', '#ffffff', '#f2c14e', False),
        ('Shell Radio', 'Hold it to your ear and hear the sea.', 'shell', '#ffd1c1', '#f08a7e', False),
        ('Pearl Oyster', 'Opens just wide enough to show its pearl.', 'shell', '#e8e4dc', '#ffffff', True),
        ('Island Spirit', 'A little figure carved from driftwood, said to bring luck.', 'gnome', '#c99b6d', '#7fd0c9', True),
    ],
}

LANGS = ['SP', 'FR', 'ptBR', 'RU', 'CNSimplified', 'CNTaiwan', 'JPN', 'GER', 'ITA', 'KOR', 'THAI', 'MY']


def eyes(y=0, gap=14):
    return f'<circle cx="{100 - gap}" cy="{y}" r="5" fill="{INK}"/><circle cx="{100 + gap}" cy="{y}" r="5" fill="{INK}"/>'


def smile(y):
    return f'<path d="M92 {y} q8 7 16 0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'


def blush(y):
    return f'<circle cx="78" cy="{y}" r="6" fill="#f7a8a8" opacity="0.7"/><circle cx="122" cy="{y}" r="6" fill="#f7a8a8" opacity="0.7"/>'


def face(y):
    return eyes(y) + smile(y + 14) + blush(y + 10)


def draw(shape, a, b):
    """A toy of one of the shapes, 200 x 200, standing on its base."""
    base = f'<ellipse cx="100" cy="186" rx="70" ry="10" fill="#000000" opacity="0.12"/>'
    if shape == 'rabbit':
        body = (f'<ellipse cx="78" cy="46" rx="14" ry="40" {st(a)}/><ellipse cx="122" cy="46" rx="14" ry="40" {st(a)}/>'
                f'<ellipse cx="78" cy="50" rx="6" ry="26" fill="#f7b8c0"/><ellipse cx="122" cy="50" rx="6" ry="26" fill="#f7b8c0"/>'
                f'<ellipse cx="100" cy="150" rx="50" ry="36" {st(a)}/><circle cx="100" cy="104" r="46" {st(a)}/>' + face(100)
                + f'<path d="M58 78 q42 -30 84 0 z" {st(b, 4)}/>')
    elif shape == 'hedgehog':
        spikes = ''.join(f'<path d="M{40 + i * 15} 96 l8 -30 l8 30 z" {st(b if i % 2 else a, 3)}/>' for i in range(9))
        body = spikes + f'<ellipse cx="100" cy="130" rx="64" ry="52" {st(a)}/><ellipse cx="100" cy="136" rx="40" ry="34" fill="#f4e1c8"/>' + face(128)
    elif shape in ('bear', 'monkey', 'cat', 'fox', 'frog'):
        ears = {'bear': f'<circle cx="62" cy="62" r="18" {st(a)}/><circle cx="138" cy="62" r="18" {st(a)}/>',
                'monkey': f'<circle cx="48" cy="100" r="18" {st(a)}/><circle cx="152" cy="100" r="18" {st(a)}/>',
                'cat': f'<path d="M54 80 l10 -40 l26 26 z" {st(a)}/><path d="M146 80 l-10 -40 l-26 26 z" {st(a)}/>',
                'fox': f'<path d="M50 84 l6 -50 l34 34 z" {st(b)}/><path d="M150 84 l-6 -50 l-34 34 z" {st(b)}/>',
                'frog': f'<circle cx="72" cy="62" r="20" {st(a)}/><circle cx="128" cy="62" r="20" {st(a)}/>'}[shape]
        muzzle = f'<ellipse cx="100" cy="120" rx="26" ry="18" fill="{"#f4e1c8" if shape != "frog" else "#c9f0cf"}"/>'
        extra = {'bear': f'<rect x="70" y="150" width="60" height="16" rx="8" {st(b, 3)}/>', 'monkey': f'<rect x="60" y="54" width="80" height="18" rx="8" {st(b, 3)}/>',
                 'cat': f'<rect x="64" y="66" width="72" height="14" rx="6" {st(b, 3)}/>', 'fox': f'<path d="M150 160 q40 -10 30 -50 q-20 20 -40 30 z" {st(b, 3)}/>',
                 'frog': f'<rect x="60" y="40" width="80" height="14" rx="7" {st(b, 3)}/>'}[shape]
        body = (f'<ellipse cx="100" cy="160" rx="46" ry="26" {st(a)}/>' + ears + f'<circle cx="100" cy="110" r="50" {st(a)}/>' + muzzle
                + eyes(98, 18) + smile(118) + blush(112) + extra)
    elif shape == 'mushroom':
        body = (f'<rect x="74" y="100" width="52" height="76" rx="18" {st("#fff4e0")}/>' + f'<path d="M24 110 q76 -110 152 0 z" {st(a)}/>'
                + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}"/>' for x, y, r in [(70, 80, 10), (110, 62, 12), (142, 92, 8), (96, 96, 6)])
                + f'<rect x="90" y="140" width="20" height="36" rx="8" {st("#b07b52", 3)}/>')
    elif shape == 'carrot':
        body = (f'<path d="M84 40 q-10 -30 4 -36 M100 40 q0 -34 12 -36 M112 40 q16 -26 30 -20" fill="none" stroke="{b}" stroke-width="10" stroke-linecap="round"/>'
                f'<path d="M70 50 q30 -14 60 0 l-24 128 q-6 10 -12 0 z" {st(a)}/>' + face(90)
                + f'<path d="M80 120 h16 M104 142 h14" stroke="{INK}" stroke-width="3" opacity="0.4"/>')
    elif shape == 'well':
        body = (f'<rect x="44" y="110" width="112" height="66" rx="10" {st(a)}/><ellipse cx="100" cy="110" rx="56" ry="14" {st(b)}/>'
                f'<path d="M52 110 V44 M148 110 V44" stroke="#8b5e3c" stroke-width="10"/><path d="M36 52 L100 18 L164 52 z" {st("#c9574f")}/>')
    elif shape == 'gnome':
        body = (f'<path d="M58 100 L100 10 L142 100 z" {st(b)}/><circle cx="100" cy="112" r="34" {st("#f4d7b8")}/>' + eyes(108, 12)
                + f'<path d="M70 124 q30 64 60 0 z" {st("#ffffff")}/><rect x="66" y="150" width="68" height="34" rx="12" {st(a)}/>')
    elif shape in ('bus', 'train', 'boat', 'sledge'):
        if shape == 'boat':
            body = (f'<path d="M30 120 h140 l-22 46 h-96 z" {st(a)}/><rect x="70" y="70" width="60" height="50" rx="8" {st(b)}/>'
                    f'<rect x="112" y="40" width="14" height="34" {st("#e0574f", 3)}/>' + ''.join(f'<circle cx="{x}" cy="94" r="8" {st("#bfe9ff", 3)}/>' for x in (86, 114)))
        elif shape == 'sledge':
            body = (f'<rect x="40" y="100" width="120" height="30" rx="10" {st(a)}/><path d="M30 158 h130 q20 0 20 -20" fill="none" stroke="{b}" stroke-width="10" stroke-linecap="round"/>'
                    f'<path d="M60 130 v28 M140 130 v28" stroke="{b}" stroke-width="8"/>')
        else:
            body = (f'<rect x="26" y="60" width="148" height="96" rx="24" {st(a)}/>' + ''.join(f'<rect x="{x}" y="76" width="30" height="30" rx="6" {st(b, 3)}/>' for x in (42, 86, 130))
                    + f'<circle cx="62" cy="162" r="16" {st("#3f3a4a")}/><circle cx="138" cy="162" r="16" {st("#3f3a4a")}/>'
                    + (f'<path d="M60 60 L100 20 L140 60" fill="none" stroke="{INK}" stroke-width="5"/>' if shape == 'bus' else f'<rect x="26" y="128" width="148" height="10" fill="{b}"/>'))
    elif shape == 'tower':
        body = (f'<path d="M62 176 L72 30 h56 L138 176 z" {st(a)}/>' + ''.join(f'<rect x="84" y="{y}" width="32" height="14" rx="4" fill="{b}"/>' for y in (50, 80, 110, 140))
                + f'<rect x="66" y="18" width="68" height="16" rx="6" {st("#e0574f", 3)}/>')
    elif shape == 'stand':
        body = (f'<rect x="44" y="100" width="112" height="76" rx="10" {st("#fff4e0")}/><path d="M30 100 q70 -90 140 0 z" {st(a)}/>'
                f'<path d="M70 130 h60 q10 0 10 10 q0 10 -10 10 h-60 q-10 0 -10 -10 q0 -10 10 -10 z" {st(b, 3)}/>')
    elif shape == 'light':
        body = (f'<rect x="70" y="20" width="60" height="130" rx="18" {st(a)}/>' + ''.join(f'<circle cx="100" cy="{y}" r="16" fill="{c}"/>' for y, c in [(48, '#e0574f'), (85, '#f2c14e'), (122, b)])
                + f'<rect x="92" y="150" width="16" height="30" {st("#6f6a73", 3)}/>')
    elif shape == 'bird':
        body = (f'<ellipse cx="100" cy="126" rx="56" ry="52" {st(a)}/><path d="M44 120 q-24 10 -10 40 q20 -10 20 -30" {st(a)}/>'
                f'<path d="M92 110 l16 0 l-8 14 z" {st(b, 3)}/>' + eyes(96, 16) + f'<path d="M80 176 v10 M120 176 v10" stroke="{b}" stroke-width="6"/>')
    elif shape in ('sign', 'ticket'):
        body = (f'<rect x="24" y="60" width="152" height="90" rx="18" fill="#3f3a4a" stroke="{INK}" stroke-width="5"/>' if shape == 'sign' else f'<path d="M24 60 h152 v30 a14 14 0 0 0 0 28 v30 h-152 v-30 a14 14 0 0 0 0 -28 z" {st(a)}/>')
        body += (f'<path d="M48 130 v-40 l20 40 v-40 M86 90 v40 h20 M124 90 q20 0 20 20 q0 20 -20 20 z" fill="none" stroke="{a}" stroke-width="7" stroke-linecap="round"/>'
                 f'<rect x="34" y="70" width="132" height="70" rx="12" fill="none" stroke="{b}" stroke-width="4"/>' if shape == 'sign' else
                 f'<path d="M100 84 l8 16 l18 2 l-13 12 l4 18 l-17 -9 l-17 9 l4 -18 l-13 -12 l18 -2 z" {st(b, 3)}/>')
    elif shape == 'snowman':
        body = (f'<circle cx="100" cy="140" r="44" {st(a)}/><circle cx="100" cy="74" r="34" {st(a)}/>' + eyes(68, 12)
                + f'<path d="M100 78 l26 6 l-26 4 z" fill="#f39a3b"/><path d="M66 98 q34 16 68 0 l4 16 q-38 14 -76 0 z" {st(b, 3)}/>')
    elif shape == 'chair':
        body = (f'<path d="M100 10 V70" stroke="#6f6a73" stroke-width="8"/><path d="M50 70 h100 v60 h-100 z" {st(a)}/>'
                f'<rect x="40" y="126" width="120" height="20" rx="8" {st(b)}/><path d="M52 146 v30 M148 146 v30" stroke="#6f6a73" stroke-width="8"/>')
    elif shape == 'tree':
        body = (f'<rect x="88" y="146" width="24" height="34" {st("#8b5e3c", 3)}/>' + ''.join(
            f'<path d="M{100 - w} {y} L100 {y - 50} L{100 + w} {y} z" {st(a)}/><path d="M{100 - w + 14} {y - 14} q{w - 14} -14 {2 * w - 28} 0" fill="none" stroke="{b}" stroke-width="8" stroke-linecap="round"/>'
            for w, y in [(70, 150), (56, 112), (40, 74)]))
    elif shape in ('crystal', 'star'):
        if shape == 'crystal':
            body = f'<path d="M100 14 L150 80 L100 180 L50 80 z" {st(a)}/><path d="M100 14 L116 80 L100 180 L84 80 z" fill="{b}" opacity="0.6"/><path d="M50 80 h100" stroke="{INK}" stroke-width="3"/>'
        else:
            body = f'<path d="M100 16 l24 50 l54 6 l-40 38 l12 54 l-50 -28 l-50 28 l12 -54 l-40 -38 l54 -6 z" {st(a)}/>' + face(96)
    elif shape == 'ghost':
        body = f'<path d="M50 170 V90 a50 50 0 0 1 100 0 V170 l-16 -14 l-17 14 l-17 -14 l-17 14 l-17 -14 z" {st(a)}/>' + face(96) + f'<circle cx="150" cy="40" r="8" fill="{b}"/><circle cx="40" cy="60" r="5" fill="{b}"/>'
    elif shape == 'blimp':
        body = (f'<ellipse cx="100" cy="80" rx="80" ry="44" {st(a)}/><path d="M168 80 l24 -26 v52 z" {st(b)}/><rect x="80" y="124" width="40" height="22" rx="6" {st(b)}/>'
                f'<path d="M100 146 V186" stroke="{INK}" stroke-width="3"/>' + eyes(74, 20) + smile(88))
    elif shape == 'ball':
        tiles = ''.join(f'<rect x="{x}" y="{y}" width="20" height="20" fill="{b if (x + y) % 40 == 0 else "#ffffff"}" opacity="0.6"/>' for x in range(50, 150, 20) for y in range(60, 160, 20))
        body = f'<path d="M100 10 V40" stroke="{INK}" stroke-width="4"/><circle cx="100" cy="110" r="70" {st(a)}/>' + tiles + f'<circle cx="100" cy="110" r="70" fill="none" stroke="{INK}" stroke-width="5"/>'
    elif shape == 'cloud':
        body = f'<path d="M40 150 a30 30 0 0 1 10 -58 a40 40 0 0 1 74 -20 a34 34 0 0 1 48 40 a26 26 0 0 1 -8 38 z" {st(a)}/>' + face(116) + f'<path d="M40 150 h132" stroke="{b}" stroke-width="6"/>'
    elif shape == 'propeller':
        body = (f'<path d="M100 100 q-80 -20 -70 -60 q40 -10 70 60 z" {st(a)}/><path d="M100 100 q80 20 70 60 q-40 10 -70 -60 z" {st(a)}/>'
                f'<circle cx="100" cy="100" r="16" {st(b)}/><path d="M100 116 V182" stroke="#8b5e3c" stroke-width="8"/>')
    elif shape == 'jar':
        body = (f'<rect x="56" y="40" width="88" height="20" rx="6" {st("#b07b52", 3)}/><rect x="46" y="58" width="108" height="120" rx="26" fill="{a}" opacity="0.85" stroke="{INK}" stroke-width="5"/>'
                + ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{b}"/>' for x, y, r in [(76, 100, 7), (118, 90, 5), (100, 130, 8), (130, 150, 5), (70, 150, 4)]))
    elif shape == 'acorn':
        body = (f'<ellipse cx="100" cy="122" rx="48" ry="58" {st(a)}/><path d="M46 92 q54 -60 108 0 q-54 16 -108 0 z" {st(b)}/><path d="M100 40 v-22" stroke="{b}" stroke-width="8" stroke-linecap="round"/>'
                + face(124))
    elif shape == 'fire':
        body = (f'<path d="M40 170 L160 150 M40 150 L160 170" stroke="#8b5e3c" stroke-width="14" stroke-linecap="round"/>'
                f'<path d="M100 150 q-50 -20 -20 -80 q10 30 24 20 q-10 -40 22 -70 q0 50 28 70 q16 40 -54 60 z" {st(a)}/><path d="M100 146 q-20 -20 0 -50 q20 30 0 50 z" fill="#ffe066"/>')
    elif shape == 'deer':
        body = (f'<path d="M70 60 q-20 -30 -10 -50 M70 40 q-16 -4 -22 -16 M130 60 q20 -30 10 -50 M130 40 q16 -4 22 -16" fill="none" stroke="{b}" stroke-width="7" stroke-linecap="round"/>'
                f'<ellipse cx="100" cy="160" rx="44" ry="24" {st(a)}/><ellipse cx="100" cy="100" rx="40" ry="46" {st(a)}/>' + face(96)
                + ''.join(f'<circle cx="{x}" cy="{y}" r="5" fill="{b}"/>' for x, y in [(80, 150), (104, 162), (122, 148)]))
    elif shape == 'tent':
        body = f'<path d="M20 176 L100 30 L180 176 z" {st(a)}/><path d="M100 30 L100 176 M80 176 L100 110 L120 176" fill="{b}" stroke="{INK}" stroke-width="4"/>'
    elif shape == 'turtle':
        body = (f'<ellipse cx="100" cy="130" rx="70" ry="44" {st(a)}/><path d="M50 120 q50 -70 100 0" fill="none" stroke="{INK}" stroke-width="3"/>'
                f'<circle cx="164" cy="112" r="24" {st("#a6d08a")}/><circle cx="170" cy="106" r="4" fill="{INK}"/><path d="M20 176 q80 -20 160 0" stroke="{b}" stroke-width="10" fill="none"/>')
    elif shape == 'crab':
        body = (f'<ellipse cx="100" cy="130" rx="60" ry="38" {st(a)}/><path d="M30 90 q-10 -30 16 -36 q-4 16 8 20 z M170 90 q10 -30 -16 -36 q4 16 -8 20 z" {st(a)}/>'
                + eyes(116, 18) + smile(132) + ''.join(f'<path d="M{x} 160 l{d} 20" stroke="{a}" stroke-width="8" stroke-linecap="round"/>' for x, d in [(60, -14), (76, -8), (124, 8), (140, 14)]))
    elif shape == 'coconut':
        body = (f'<circle cx="100" cy="120" r="60" {st(a)}/><ellipse cx="100" cy="74" rx="40" ry="12" fill="#fff4e0" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M110 74 L140 20" stroke="#6fd0ff" stroke-width="6"/><path d="M120 30 q20 -30 50 -6 z" {st(b, 3)}/>')
    elif shape == 'shell':
        body = (f'<path d="M100 176 L30 90 q70 -90 140 0 z" {st(a)}/>' + ''.join(f'<path d="M100 176 L{x} {y}" stroke="{b}" stroke-width="5"/>' for x, y in [(50, 80), (76, 44), (100, 34), (124, 44), (150, 80)])
                + f'<circle cx="100" cy="150" r="12" {st("#ffffff", 3)}/>')
    else:
        raise SystemExit('no drawing for ' + shape)
    return svg(200, 200, base + body)


def capsule_art():
    out = 'content/art/ui'
    pics = {
        'capsule_top.svg': svg(300, 160, f'<path d="M10 150 a140 140 0 0 1 280 0 z" {st("#f08a7e")}/><path d="M60 60 q30 -20 60 -24" stroke="#ffffff" stroke-width="10" fill="none" stroke-linecap="round" opacity="0.7"/>'),
        'capsule_bottom.svg': svg(300, 160, f'<path d="M10 10 a140 140 0 0 0 280 0 z" {st("#fffdf8")}/>'),
        'capsule_rare_top.svg': svg(300, 160, f'<path d="M10 150 a140 140 0 0 1 280 0 z" {st("#f2c14e")}/>' + ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff"/>' for x, y in [(90, 70), (150, 50), (210, 80)])),
        'capsule_rare_bottom.svg': svg(300, 160, f'<path d="M10 10 a140 140 0 0 0 280 0 z" {st("#b59ad9")}/>'),
        'btn_gacha.svg': svg(200, 200, f'<circle cx="100" cy="100" r="90" {st("#fff1e0")}/><path d="M40 100 a60 60 0 0 1 120 0 z" {st("#f08a7e")}/><path d="M40 100 a60 60 0 0 0 120 0 z" {st("#fffdf8")}/>'),
    }
    for n, t in pics.items():
        with open(os.path.join(out, n), 'w') as f:
            f.write(t)
    os.makedirs('content/art/props', exist_ok=True)
    machine = (f'<rect x="40" y="200" width="160" height="150" rx="16" {st("#e0574f")}/><circle cx="120" cy="110" r="96" fill="#dff3ff" stroke="{INK}" stroke-width="5"/>'
               + ''.join(f'<circle cx="{x}" cy="{y}" r="22" {st(c, 3)}/>' for x, y, c in [(80, 150, '#f08a7e'), (124, 160, '#8cc9e8'), (164, 140, '#f2c14e'), (100, 110, '#9ed9a8'), (146, 100, '#b59ad9'), (70, 104, '#ffe066')])
               + f'<circle cx="120" cy="250" r="22" {st("#fff1e0")}/><path d="M106 250 h28" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
               + f'<rect x="90" y="300" width="60" height="34" rx="8" fill="#3f3a4a"/><rect x="30" y="340" width="180" height="20" rx="8" {st("#b03e38")}/>')
    with open('content/art/props/capsule_machine.svg', 'w') as f:
        f.write(svg(240, 370, machine).replace('<svg ', '<svg data-pivot="0.5 0" ', 1))


def toy_list():
    items = []
    for place, toys in TOYS.items():
        for i, (name, desc, shape, a, b, rare) in enumerate(toys):
            n = len(items)
            sprite = f'toy_{i}'
            path = f'content/art/gachapon/{place}'
            os.makedirs(path, exist_ok=True)
            with open(f'{path}/{sprite}.svg', 'w') as f:
                f.write(draw(shape, a, b))
            def st_(id_, en):
                t = {'categoryID': 1, 'internalID': 2 * n + (0 if id_.endswith('NAME') else 1), 'ID': id_, 'EN': en}
                t.update({l: '' for l in LANGS})
                return t
            items.append({'name': st_(f'GACHA_{n}_NAME', name), 'gachaDescription': st_(f'GACHA_{n}_DESC', desc),
                          'resource': {'atlas': place, 'spriteName': sprite}, 'location': PLACES[place][0], 'rarity': 1 if rare else 0})
    with open('content/data/toys.json', 'w') as f:
        json.dump({'gachaItems': items}, f, indent=1, ensure_ascii=False)
        f.write('\n')


def page():
    root = 'Canvas/Toys'
    card = root + '/Card'
    panel = root + '/Panel'
    slots = []
    for i in range(9):
        x, y = i % 3, i // 3
        slots.append({'name': f'Slot{i}', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-260 + 260 * x, 220 - 250 * y), (220, 220)), image('art/ui/item_slot.svg', raycastTarget=False)],
                      'children': [{'name': 'Toy', 'components': [fill((0, 0), (-30, -30)), image('', raycastTarget=False, preserveAspect=True)]}]})
    comp = {'type': 'GachaponManager', 'group': {'ref': root, 'type': 'CanvasGroup'},
            'panel': {'ref': panel}, 'capsuleTop': {'ref': panel + '/Capsule/Top', 'type': 'Image'},
            'capsuleBottom': {'ref': panel + '/Capsule/Bottom', 'type': 'Image'}, 'toyArt': {'ref': panel + '/Capsule/Toy', 'type': 'Image'},
            'gTitle': {'ref': panel + '/Description/Title', 'type': 'TextBox'}, 'gDesc': {'ref': panel + '/Description/Text', 'type': 'TextBox'},
            'descGroup': {'ref': panel + '/Description'}, 'shareButton': {'ref': panel + '/Description/Share'},
            'rollAgain': {'ref': panel + '/Description/Again'}, 'rollTicketIcon': {'ref': panel + '/Description/Again/Ticket'},
            'rollAdIcon': {'ref': panel + '/Description/Again/Ad'},
            'slots': [{'ref': f'{card}/Grid/Slot{i}/Toy', 'type': 'Image'} for i in range(9)],
            'pageText': {'ref': card + '/Page', 'type': 'TextBox'}, 'newMarker': {'ref': 'Canvas/Menu/Group/GachaBtn/New'}}

    def button(name, sprite, method, pos, size=(110, 110), children=()):
        return {'name': name, 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), pos, size), image(sprite),
                                             {'type': 'Button', 'onClick': [call(root, 'GachaponManager', method)]}], 'children': list(children)}

    return {
        'name': 'Toys', 'active': False,
        'components': [fill(), {'type': 'CanvasGroup', 'alpha': 0}, comp],
        'children': [
            {'name': 'Backdrop', 'components': [fill(), image('', color=[0.2, 0.14, 0.1, 0.45])]},
            {'name': 'Card', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (1000, 1100)), image('art/ui/panel_card.svg')], 'children': [
                {'name': 'Title', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-200, 110))] + text('', 58, ui_id='UI_GACHA_COLLECTION')},
                {'name': 'Grid', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -20), (800, 760))], 'children': slots},
                {'name': 'Page', 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 40), (300, 80))] + text('1 / 1', 44)},
                button('Previous', 'art/ui/arrow_left.svg', 'PreviousPage', (-300, 30), (100, 100)),
                button('Next', 'art/ui/arrow_right.svg', 'NextPage', (300, 30), (100, 100)),
                {'name': 'Close', 'components': [rect((1, 1), (1, 1), (0.5, 0.5), (-40, -40), (110, 110)), image('art/ui/close.svg'),
                                                 {'type': 'Button', 'onClick': [call(root, 'GachaponManager', 'Close')]}]},
            ]},
            {'name': 'Panel', 'active': False, 'components': [fill(), image('', color=[0.2, 0.14, 0.1, 0.6]), {'type': 'Button', 'onClick': [call(root, 'GachaponManager', 'Wriggle')]}], 'children': [
                {'name': 'Capsule', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 260), (300, 320))], 'children': [
                    {'name': 'Toy', 'active': False, 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (260, 260)), image('', raycastTarget=False, preserveAspect=True)]},
                    {'name': 'Top', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0), (0, 0), (300, 160)), image('art/ui/capsule_top.svg', raycastTarget=False)]},
                    {'name': 'Bottom', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 1), (0, 0), (300, 160)), image('art/ui/capsule_bottom.svg', raycastTarget=False)]},
                ]},
                {'name': 'Description', 'active': False, 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -300), (900, 520)), image('art/ui/panel_card.svg')], 'children': [
                    {'name': 'Title', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 90))] + text('', 54)},
                    {'name': 'Text', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -130), (-120, 180))] + text('', 38, 1)},
                    {'name': 'Share', 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (-220, 40), (340, 120)), image('art/ui/button.svg'),
                                                     {'type': 'Button', 'onClick': [call(root, 'GachaponManager', 'Share')]}],
                     'children': [{'name': 'Caption', 'components': [fill()] + text('', 44, ui_id='UI_DIARY_SHARE')}]},
                    {'name': 'Again', 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (200, 40), (380, 120)), image('art/ui/button_mint.svg'),
                                                     {'type': 'Button', 'onClick': [call(root, 'GachaponManager', 'RollAgain')]}],
                     'children': [{'name': 'Caption', 'components': [fill((40, 0), (-80, 0))] + text('', 44, ui_id='UI_GACHA_AGAIN')},
                                  {'name': 'Ticket', 'components': [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (60, 0), (80, 60)), image('art/ui/ticket.svg', raycastTarget=False)]},
                                  {'name': 'Ad', 'components': [rect((0, 0.5), (0, 0.5), (0.5, 0.5), (60, 0), (70, 70)), image('art/ui/spark.svg', raycastTarget=False)]}]},
                ]},
                {'name': 'Dismiss', 'components': [rect((1, 1), (1, 1), (0.5, 0.5), (-60, -200), (110, 110)), image('art/ui/close.svg'),
                                                   {'type': 'Button', 'onClick': [call(root, 'GachaponManager', 'Dismiss')]}]},
            ]},
        ],
    }


def world_scene():
    scene = load('Pilcorama')
    canvas = find(scene['objects'], 'Canvas')
    canvas['children'] = [k for k in canvas['children'] if k.get('name') != 'Toys']
    put_child(canvas, page(), before='ItemPopup')
    ctrl = next(c for c in canvas['components'] if c['type'] == 'UIController')
    if not any(p['ref'] == 'Canvas/Toys' for p in ctrl['pages']):
        ctrl['pages'].append({'ref': 'Canvas/Toys', 'type': 'GachaponManager'})
    group = find(canvas['children'], 'Menu')
    group = find(group['children'], 'Group')
    items_btn = find(group['children'], 'ItemsBtn')
    btn = json.loads(json.dumps(items_btn))
    btn['name'] = 'GachaBtn'
    btn['children'] = [c for c in btn['children'] if c['name'] == 'Label']
    for c in btn['components']:
        if c['type'] == 'Image':
            c['sprite'] = 'art/ui/btn_gacha.svg'
        if c['type'] == 'Button':
            c['onClick'] = [{'target': {'ref': 'Canvas'}, 'method': 'OpenPage', 'arg': 'Toys', 'type': 'UIController'}]
    for c in btn['children'][0]['components']:
        if c['type'] == 'UIText':
            c['id'] = 'UI_MENU_GACHA'
    btn['children'].append({'name': 'New', 'active': False, 'components': [rect((1, 1), (1, 1), (0.5, 0.5), (-30, -30), (50, 50)), image('art/ui/notification_dot.svg', raycastTarget=False)]})
    put_child(group, btn)
    ctrl['gachaBtn'] = {'ref': 'Canvas/Menu/Group/GachaBtn', 'type': 'Button'}
    save('Pilcorama', scene)


def machines():
    for place, (num, scene_name, x) in PLACES.items():
        scene = load(scene_name)
        scene['objects'] = [o for o in scene['objects'] if o.get('name') != 'CapsuleMachine']
        scene['objects'].append({
            'name': 'CapsuleMachine', 'position': [x, -2.5, 1.5], 'tag': 'InteractItem',
            'components': [
                {'type': 'SpriteRenderer', 'sprite': 'art/props/capsule_machine.svg', 'sortingLayer': 'Default', 'order': 4},
                {'type': 'GachaMachine', 'maxBalls': 12, 'machineName': place},
                {'type': 'InteractItem', 'cooldownTime': 0.5, 'onTap': [{'type': 'GachaMachine', 'method': 'Roll'}]},
            ]})
        save(scene_name, scene)


if __name__ == '__main__':
    capsule_art()
    toy_list()
    world_scene()
    machines()
