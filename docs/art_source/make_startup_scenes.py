#!/usr/bin/env python3
"""Lays out the three scenes before the world and writes the opening story's animation:
content/scenes/Splash.scene.json (the first screens: the storage permission, the privacy notice,
the age gate, a word when the game's files are not whole), LoadingScene.scene.json (the picture,
its palette, the tip, the bar, the welcome page with its language picker) and
OpeningCinematic.scene.json with content/anims/cinematic/ (how Pilco comes to the mushroom
village). Interface pieces come from make_ui_layout.py, pictures from make_startup_art.py and the
places' scripts. Run from the repository root: python3 docs/art_source/make_startup_scenes.py"""
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from make_ui_layout import (rt, full, img, text, call, ref, obj, label, chip, INK, SOFT_INK, WHITE, DIM, CLEAR,
                            UL, UC, UR, ML, MC, MR, LL, LC, LR, SANS, LANGUAGES)

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
SERIF = '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf'
CJK_SERIF = '/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc'
THAI_HAND = '/usr/share/fonts/truetype/tlwg/Purisa.ttf'
CREAM = [1.0, 0.973, 0.933, 1]


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + '\n')


def utext(id_, size=44, align=MC, color=INK):
    return [text('', size, align, color), {'type': 'UIText', 'id': id_}]


def btn(name, id_, target, method, type_, pos, sprite='art/ui/button.svg', arg=None, size=(400, 124), anchor=(0.5, 0)):
    return obj(name, [rt(anchor, pos=pos, size=size), img(sprite), {'type': 'Button', 'onClick': [call(target, method, arg, type_)]}], [
        obj('Label', [full()] + utext(id_, 42)),
    ])


def card(name, size, children, active=False, extra=(), pos=(0, 0)):
    """A screen of the splash: a dim backdrop that holds every tap, and a card."""
    return obj(name, [full()] + list(extra), [
        obj('Backdrop', [full(), img(color=DIM)]),
        obj('Card', [rt(pos=pos, size=size), img('art/ui/panel_card.svg')], children),
    ], active=active)


# ---- The splash ---------------------------------------------------------------------------------
def splash():
    loader = 'SplashCanvas'
    t = 'SplashSceneLoader'
    perm = card('Permissions', (900, 980), [
        label('Title', 'UI_PERMISSION_TITLE', 54, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -40), (-120, 130))),
        obj('Picture', [rt((0.5, 1), pos=(0, -270), size=(260, 200)), img('art/startup/folder.svg', raycast=False)]),
        obj('Ask', [full()], [
            label('Body', 'UI_PERMISSION_ASK', 38, UC, INK, rt((0, 0), (1, 1), (0.5, 1), (0, -400), (-120, -560))),
            btn('Allow', 'UI_PERMISSION_ALLOW', loader, 'RequestPermission', t, (0, 90), 'art/ui/button_mint.svg'),
        ]),
        obj('Deny', [full()], [
            label('Body', 'UI_PERMISSION_DENIED', 38, UC, INK, rt((0, 0), (1, 1), (0.5, 1), (0, -400), (-120, -560))),
            btn('Settings', 'UI_PERMISSION_SETTINGS', loader, 'Gotosettings', t, (-210, 90), size=(380, 124)),
            btn('Retry', 'UI_PERMISSION_RETRY', loader, 'RequestPermission', t, (210, 90), 'art/ui/button_mint.svg', size=(380, 124)),
        ], active=False),
    ], extra=[{'type': 'CanvasGroup', 'alpha': 0}])
    privacy = card('Privacy', (900, 1020), [
        obj('Shield', [rt((0.5, 1), pos=(0, -150), size=(200, 218)), img('art/startup/shield.svg', raycast=False)]),
        label('Title', 'UI_GDPR_TITLE', 56, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -280), (-120, 110))),
        label('Body', 'UI_GDPR_BODY', 38, UC, INK, rt((0, 0), (1, 1), (0.5, 1), (0, -400), (-130, -560))),
        btn('Accept', 'UI_GDPR_ACCEPT', loader, 'GDPROptIn', t, (0, 100), 'art/ui/button_mint.svg'),
    ])
    age_base = f'{loader}/AgeGate/Card'
    age = card('AgeGate', (900, 1060), [
        label('Title', 'UI_AGE_TITLE', 58, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -50), (-120, 120))),
        obj('Badge', [rt((0.5, 1), pos=(0, -340), size=(360, 300)), img('art/startup/age_badge.svg', raycast=False)], [
            obj('Age', [rt(pos=(0, 10), size=(330, 220)), text('- -', 130, MC, INK,
                                                             '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf')]),
        ]),
        obj('Slider', [rt((0.5, 1), pos=(0, -600), size=(720, 60)), img('art/ui/slider_track.svg'),
                       {'type': 'Slider', 'minValue': 0, 'maxValue': 65, 'value': 0, 'wholeNumbers': True,
                        'fillRect': ref(age_base + '/Slider/Fill', 'RectTransform'),
                        'handleRect': ref(age_base + '/Slider/Handle', 'RectTransform')}], [
            obj('Fill', [rt((0, 0), (0, 1), size=(0, 0)), img('art/ui/slider_fill.svg', raycast=False)]),
            obj('Handle', [rt((0, 0.5), size=(110, 110)), img('art/ui/slider_knob.svg', raycast=False)]),
        ]),
        label('Hint', 'UI_AGE_HINT', 34, UC, SOFT_INK, rt((0, 1), (1, 1), (0.5, 1), (0, -700), (-140, 150))),
        btn('Ok', 'UI_OK', loader, 'AgeGateIn', t, (0, 100), 'art/ui/button_mint.svg'),
    ], extra=[{'type': 'AgeGate', 'ageTxt': ref(age_base + '/Badge/Age', 'TextBox'),
               'ageSlider': ref(age_base + '/Slider', 'Slider'), 'okButton': ref(age_base + '/Ok')}])
    files = card('FilesProblem', (920, 1180), [
        obj('Picture', [rt((0.5, 1), pos=(0, -150), size=(200, 200)), img('art/startup/broken.svg', raycast=False)]),
        label('Title', 'UI_FILES_TITLE', 56, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -270), (-120, 110))),
        obj('Text', [rt((0, 0), (1, 1), (0.5, 1), (0, -390), (-130, -600)), text('', 36, UC, INK)]),
        btn('Quit', 'UI_FILES_QUIT', loader, 'Quit', t, (0, 100)),
    ])
    cover = obj('Cover', [full(), {'type': 'CanvasGroup', 'alpha': 1}, img(color=[0.992, 0.945, 0.882, 1])], [
        obj('Logo', [rt(pos=(0, 160), size=(900, 420)), img('art/startup/logo.svg', raycast=False, preserveAspect=True)]),
        obj('Log', [rt((0, 0), (1, 0), (0.5, 0), (0, 40), (-80, 120)), text('', 26, LC, SOFT_INK)]),
    ])
    canvas = obj(loader, [
        {'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 50},
        {'type': 'LocalisationHelper'},
        {'type': 'StartScreenTexts'},
        {'type': t,
         'colorScreen': ref(f'{loader}/Cover', 'CanvasGroup'),
         'permissionsDialog': ref(f'{loader}/Permissions', 'CanvasGroup'),
         'PermText': ref(f'{loader}/Permissions/Card/Ask'), 'DenyText': ref(f'{loader}/Permissions/Card/Deny'),
         'log': ref(f'{loader}/Cover/Log', 'TextBox'),
         'GDPRText': ref(f'{loader}/Privacy'), 'AgeGateText': ref(f'{loader}/AgeGate'),
         'filesProblem': ref(f'{loader}/FilesProblem'), 'filesProblemText': ref(f'{loader}/FilesProblem/Card/Text', 'TextBox'),
         'loadingScene': 'LoadingScene'},
    ], [cover, perm, privacy, age, files])
    # The privacy notice for China applies on the iPhone only; this game has none to show.
    return {'name': 'Splash', 'objects': [canvas]}


# ---- The loading scene --------------------------------------------------------------------------
def colour(hexa, a=1):
    h = hexa.lstrip('#')
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


def palette(bg, tex, accent):
    return {'backgroundColor': colour(bg), 'texColor': colour(tex), 'accent': colour(accent)}


GENERIC = [palette('#fde7c8', '#ffffff', '#e8924a'), palette('#d8eed6', '#ffffff', '#6fa66a'),
           palette('#d6e9f7', '#ffffff', '#6f9fc9'), palette('#f6dbe4', '#ffffff', '#d9779b')]


def rng(d1, m1, d2, m2):
    return {'from': {'day': d1, 'month': m1}, 'to': {'day': d2, 'month': m2}}


def screens():
    # Seasons as the places keep them; a place's picture wins its draw only where Pilco is.
    return [
        {'texName': 'home_spring', 'dateRanges': [rng(1, 3, 1, 6)]},
        {'texName': 'home_summer', 'dateRanges': [rng(1, 6, 1, 9)]},
        {'texName': 'home_autumn', 'dateRanges': [rng(1, 9, 15, 12)]},
        {'texName': 'home_winter', 'dateRanges': [rng(15, 12, 32, 12), rng(1, 1, 1, 3)],
         'exclusivePalettes': [palette('#dbe8f3', '#ffffff', '#7fa7c9')]},
        {'texName': 'night', 'timings': [{'StartHour': 19, 'EndHour': 24}, {'StartHour': 0, 'EndHour': 7}], 'rarity': 70,
         'exclusivePalettes': [palette('#34476a', '#ffffff', '#ffe08a')]},
        {'texName': 'yukiyama', 'locations': [2], 'exclusivePalettes': [palette('#dbe8f3', '#ffffff', '#6f9fc9')]},
        {'texName': 'city', 'locations': [1]},
        {'texName': 'island', 'locations': [5], 'exclusivePalettes': [palette('#d3eef7', '#ffffff', '#f2a65a')]},
        {'texName': 'forest', 'locations': [4], 'exclusivePalettes': [palette('#dcecd0', '#ffffff', '#7a9f5c')]},
        {'texName': 'teatime', 'rarity': 60},
    ]


def loading():
    c = 'LoadingCanvas'
    intro_card = f'{c}/Intro/Card'
    langs = [chip(f'Lang{i}', [text(n, 30, MC, INK, f, face)], 'PickLanguage', i, target=f'{c}/Intro', type_='IntroPage',
                  size=(250, 88)) for i, (n, f, face) in enumerate(LANGUAGES)]
    intro = obj('Intro', [full(), {'type': 'CanvasGroup', 'alpha': 0, 'blocksRaycasts': False},
                          {'type': 'IntroPage', 'group': ref(f'{c}/Intro', 'CanvasGroup'),
                           'graphic': ref(intro_card + '/Picture', 'RectTransform'),
                           'languagePicker': ref(intro_card + '/Languages', 'CanvasGroup'),
                           'loadController': ref(c, 'LoadingScreenController')}], [
        obj('Backdrop', [full(), img(color=[0.2, 0.14, 0.1, 0.35])]),
        obj('Card', [rt(pos=(0, 40), size=(960, 1500)), img('art/ui/panel_large.svg')], [
            obj('Picture', [rt((0.5, 1), pos=(0, -330), size=(520, 520)), img('art/loading/teatime.svg', raycast=False)]),
            obj('Frame', [rt((0.5, 1), pos=(0, -330), size=(544, 544)), img('art/startup/picture_frame.svg', raycast=False)]),
            label('Title', 'UI_INTRO_TITLE', 54, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -620), (-120, 140))),
            label('Body', 'UI_INTRO_BODY', 38, UC, INK, rt((0, 0), (1, 1), (0.5, 1), (0, -780), (-140, -1060))),
            obj('LanguageButton', [rt((0.5, 0), pos=(0, 110), size=(420, 110)), img('art/ui/chip.svg'),
                                   {'type': 'Button', 'onClick': [call(f'{c}/Intro', 'RunLangPicker', type_='IntroPage')]}], [
                obj('Label', [full()] + utext('UI_INTRO_LANGUAGE', 40)),
            ]),
            obj('Languages', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(820, 560)),
                              {'type': 'CanvasGroup', 'alpha': 0, 'interactable': False, 'blocksRaycasts': False},
                              img('art/ui/panel_card.svg'),
                              {'type': 'GridLayoutGroup', 'cellSize': [250, 88], 'cellSpacing': [14, 12], 'columns': 3,
                               'childAlignment': 0.5, 'padding': {'left': 0, 'right': 0, 'top': 40, 'bottom': 0}}], langs),
        ]),
    ])
    bar = f'{c}/Bar'
    canvas = obj(c, [
        {'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 10},
        {'type': 'LocalisationHelper'},
        {'type': 'StartScreenTexts'},
        {'type': 'LoadingScreenController', 'SceneName': 'Pilcorama', 'cinematicScene': 'OpeningCinematic',
         'loadingScreens': screens(), 'genericPalettes': GENERIC,
         '_tipsDescription': ref(f'{c}/Tip/Text', 'TextBox'), '_tipsSprite': ref(f'{c}/Tip/Picture', 'Image'),
         '_tipsAnim': ref(f'{c}/Tip', 'Animator'),
         'background': ref(f'{c}/Picture', 'Image'), 'backdrop': ref(f'{c}/Backdrop', 'Image'),
         'fillSlide': ref(bar + '/Slider/Fill', 'Image'), 'fillSlideBg': ref(bar + '/Track', 'Image'),
         'fillBg': ref(bar + '/Track/Stripes', 'RectTransform'),
         'loadingSlider': ref(bar + '/Slider', 'Slider'), 'loadingBar': ref(bar, 'CanvasGroup'),
         'loadingIcon': ref(bar + '/Icon', 'Image'), 'loadingText': ref(f'{c}/LoadingText', 'TextBox'),
         'logo': ref(f'{c}/Logo'), 'logoSprites': [ref(f'{c}/Logo', 'Image')],
         'intro': ref(f'{c}/Intro', 'IntroPage'), 'music': ref(f'{c}/Music', 'AudioSource'),
         'blackoutSprite': ref(f'{c}/Blackout', 'Image'), 'cloudTimeout': 10},
    ], [
        obj('Music', [{'type': 'AudioSource', 'clip': 'home_day', 'loop': True, 'playOnAwake': True, 'volume': 1}]),
        obj('Backdrop', [full(), img(color=[0.99, 0.9, 0.78, 1], raycast=False)]),
        obj('Logo', [rt((0.5, 1), pos=(0, -190), size=(640, 300)), img('art/startup/logo_plain.svg', raycast=False, preserveAspect=True)]),
        obj('Picture', [rt(pos=(0, 150), size=(820, 820)), img(raycast=False)]),
        obj('Frame', [rt(pos=(0, 150), size=(860, 860)), img('art/startup/picture_frame.svg', raycast=False)]),
        obj('Tip', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 330), size=(940, 300)), img('art/startup/tip_card.svg', raycast=False),
                    {'type': 'Animator', 'controller': 'anims/ui/tip.controller.json'}], [
            obj('Picture', [rt((0, 0.5), pos=(130, 0), size=(170, 170)), img(raycast=False, preserveAspect=True)], active=False),
            obj('Text', [rt((0, 0), (1, 1), size=(-90, -50)), text('', 36, MC, INK)]),
        ]),
        obj('LoadingText', [rt((0.5, 0), pos=(0, 235), size=(900, 70)), text('', 42, MC, WHITE)]),
        obj('Bar', [rt((0.5, 0), pos=(0, 150), size=(800, 70)), {'type': 'CanvasGroup', 'alpha': 0, 'blocksRaycasts': False}], [
            obj('Track', [full(), img('art/startup/bar_track.svg', raycast=False), {'type': 'RectMask'}], [
                obj('Stripes', [rt((0, 0), (0, 1), (0, 0.5), (0, 0), (1024, 0)), img('art/startup/stripes.svg', raycast=False)]),
            ]),
            obj('Slider', [full(), {'type': 'Slider', 'minValue': 0, 'maxValue': 1, 'value': 0, 'interactable': False,
                                    'fillRect': ref(bar + '/Slider/Fill', 'RectTransform')}], [
                obj('Fill', [rt((0, 0), (0, 1), size=(0, 0)), img('art/startup/bar_fill.svg', raycast=False)]),
            ]),
            obj('Icon', [rt((0, 0.5), pos=(-60, 4), size=(80, 100)), img('art/items/carrot.svg', raycast=False, preserveAspect=True)]),
        ]),
        intro,
        obj('Blackout', [full(), img(color=[0, 0, 0, 0], raycast=False)]),
    ])
    return {'name': 'LoadingScene', 'objects': [canvas]}


def tip_clips():
    write('anims/ui/tip_reveal.json', {'length': 0.6, 'loop': False, 'curves': [
        {'path': '', 'property': 'color.a', 'keys': [[0, 0], [0.4, 1]]},
        {'path': 'Text', 'property': 'color.a', 'keys': [[0, 0], [0.2, 0], [0.6, 1]]},
        {'path': 'Picture', 'property': 'color.a', 'keys': [[0, 0], [0.2, 0], [0.6, 1]]},
    ]})
    write('anims/ui/tip_hidden.json', {'length': 1, 'loop': True, 'curves': [
        {'path': '', 'property': 'color.a', 'keys': [[0, 0], [1, 0]]},
        {'path': 'Text', 'property': 'color.a', 'keys': [[0, 0], [1, 0]]},
    ]})
    write('anims/ui/tip.controller.json', {
        'parameters': [{'name': 'Reveal', 'type': 'Trigger'}],
        'states': [{'name': 'Hidden', 'clip': 'anims/ui/tip_hidden.json'}, {'name': 'Shown', 'clip': 'anims/ui/tip_reveal.json'}],
        'defaultState': 'Hidden',
        'transitions': [{'from': 'Any', 'to': 'Shown', 'conditions': [{'parameter': 'Reveal', 'mode': 'If'}]}]})


# ---- The opening story ----------------------------------------------------------------------------
# World units: the camera shows 10 high and about 5.6 across. Every shot is a group under the
# story's root; each state of the animation switches on the shots it shows.
NIGHT = 'CinematicNight'


def sprite(name, path, pos, layer='Default', order=0, size=None, scale=None, material=None, flip=False, active=True, color=None):
    c = {'type': 'SpriteRenderer', 'sprite': path, 'sortingLayer': layer, 'order': order}
    if size: c['size'] = list(size)
    if material: c['material'] = material
    if flip: c['flipX'] = True
    if color: c['color'] = color
    o = {'name': name, 'position': list(pos) + ([0] if len(pos) == 2 else []), 'components': [c]}
    if scale: o['scale'] = scale
    if not active: o['active'] = False
    return o


def group(name, children, pos=(0, 0), active=True):
    o = {'name': name, 'position': [pos[0], pos[1], 0], 'children': children}
    if not active: o['active'] = False
    return o


def strip(name, path, x0, y, w, h, layer, order, material=NIGHT, tiles=1):
    return [sprite(f'{name}{i}', path, (x0 + i * w, y), layer, order, (w, h), material=material) for i in range(tiles)]


def room():
    return group('Room', [
        sprite('Wall', 'art/places/rooms/wall_hotel.svg', (-3.2, -2.6), 'Background', 1, (6.4, 7.8)),
        sprite('Floor', 'art/places/rooms/floor_planks.svg', (-3.2, -2.6), 'Background', 2, (6.4, 2.6)),
        group('WindowDay', [sprite('Window', 'art/places/city/hotel_window_city.svg', (0, 0), 'Background', 3, scale=1.25)],
              (-0.9, 0.6)),
        group('WindowNight', [sprite('Window', 'art/places/city/hotel_window_city_night.svg', (0, 0), 'Background', 3, scale=1.25)],
              (-0.9, 0.6), active=False),
        sprite('Plant', 'art/places/home/potted_plant.svg', (2.1, -2.5), 'Props', 1, scale=1.2),
        sprite('Table', 'art/places/city/tea_table.svg', (1.0, -2.5), 'Props', 2, scale=1.3),
        sprite('Pilco', 'art/pilco/act/seated_up.svg', (-0.5, -2.5), 'Characters', 1, scale=1.35),
        sprite('Dream', 'art/cinematic/dream.svg', (0.9, 2.9), 'Effects', 1, scale=0.9, color=[1, 1, 1, 0]),
        sprite('Pigeon', 'art/cinematic/pigeon_1.svg', (4.5, 2.2), 'Characters', 2, scale=1.4),
    ])


def train():
    return group('Train', [
        *strip('Hills', 'art/places/strips/hills.svg', -6, -1.2, 8, 3.4, 'Background', 1, tiles=2),
        *strip('Trees', 'art/places/strips/far_trees.svg', -6, -1.6, 8, 2.0, 'Background', 2, tiles=2),
        *strip('Grass', 'art/places/strips/grass.svg', -6, -1.9, 8, 3.3, 'Background', 3, tiles=2),
        *strip('Track', 'art/places/village/track.svg', -6, -2.2, 8, 0.9, 'Props', 1, tiles=2),
        {'name': 'Carriage', 'position': [6, -2.35, 0], 'scale': 0.85, 'components': [
            {'type': 'SpriteRenderer', 'sprite': 'art/places/village/train.svg', 'sortingLayer': 'Characters', 'order': 2}],
         'children': [sprite('Face', 'art/cinematic/window_face.svg', (-1.92, 1.28), 'Characters', 1, scale=0.55)]},
    ], active=False)


def forest():
    trees = [sprite(f'Pine{i}', 'art/places/common/pine.svg', (x, -2.2), 'Background', 4, scale=s, material=NIGHT)
             for i, (x, s) in enumerate([(-3.6, 1.6), (-1.2, 1.3), (1.7, 1.7), (4.2, 1.4), (6.8, 1.5)])]
    return group('Forest', [
        *strip('Woods', 'art/places/forest/far_woods.svg', -6, -2.0, 8, 4.2, 'Background', 1, tiles=2),
        *trees,
        *strip('Floor', 'art/places/strips/forest_floor.svg', -6, -2.0, 8, 3.3, 'Background', 5, tiles=2),
        sprite('Stump', 'art/places/forest/mossy_stump.svg', (-1.9, -2.9), 'Props', 1, scale=1.2, material=NIGHT),
        sprite('Mushrooms', 'art/places/forest/mushrooms.svg', (1.3, -3.1), 'Props', 2, scale=1.4, material=NIGHT),
        sprite('Mushrooms2', 'art/places/forest/mushrooms.svg', (3.9, -2.9), 'Props', 2, scale=1.1, material=NIGHT, flip=True),
        sprite('Pilco', 'art/pilco/act/walk1-rucksack.svg', (-3.6, -3.0), 'Characters', 1, scale=1.3),
    ], active=False)


def village():
    carrots = [sprite(f'Carrots{i}', 'art/home/carrot_3.svg', (x, -2.6), 'Props', 2, scale=0.75, material=NIGHT) for i, x in enumerate((-2.2, -1.45))]
    return group('Village', [
        *strip('Hills', 'art/places/strips/hills.svg', -4, -1.0, 8, 3.4, 'Background', 1),
        *strip('Grass', 'art/places/strips/grass.svg', -4, -1.8, 8, 3.3, 'Background', 3),
        sprite('House', 'art/home/mushroom_house.svg', (0.9, -2.2), 'Background', 4, scale=1.05, material=NIGHT),
        sprite('Fence', 'art/home/fence.svg', (-1.8, -2.3), 'Props', 1, scale=0.8, material=NIGHT),
        *carrots,
        sprite('Ruzi', 'art/characters/act/ruzi_wave.svg', (2.0, -2.9), 'Characters', 2, scale=1.3, flip=True),
        sprite('Pilco', 'art/pilco/act/walk1-rucksack.svg', (-3.6, -3.0), 'Characters', 1, scale=1.3),
    ], active=False)


SHOTS = ['Room', 'Train', 'Forest', 'Village']
WALK = ['art/pilco/act/walk1-rucksack.svg', 'art/pilco/act/walk2-rucksack.svg']


def walk_keys(t0, t1, step=0.22):
    keys, t, i = [], t0, 0
    while t < t1:
        keys.append([round(t, 3), WALK[i % 2]])
        t += step
        i += 1
    return keys


def clip(length, shots, curves=(), sprites=(), active=(), events=(), loop=False, ui=None):
    """A shot of the story. `shots` are switched on at its start, the others off; `ui` sets the
    letter's pieces and the prompts."""
    act = [{'path': s, 'keys': [[0, s in shots]]} for s in SHOTS]
    for path, on in (ui or {}).items():
        act.append({'path': f'UI/{path}', 'keys': [[0, on]]})
    act += list(active)
    return {'length': length, 'loop': loop, 'curves': list(curves), 'sprites': list(sprites), 'active': act,
            'events': [{'time': t, 'function': f, 'arg': str(a)} for t, f, a in events]}


def curve(path, prop, keys):
    return {'path': path, 'property': prop, 'keys': keys}


LETTER_OFF = {'Letter': False, 'Paper': False}


def story_clips():
    clips = {}
    clips['city'] = clip(7, ['Room'], curves=[
        curve('UI/Curtain', 'color.a', [[0, 1], [0.9, 0]]),
        curve('Room/Dream', 'color.a', [[0, 0], [2.2, 0], [3.2, 1], [6.4, 1], [7, 0]]),
        curve('Room/Dream', 'position.y', [[2.2, 2.7], [4.6, 2.95], [7, 2.7]]),
        curve('Room/Pilco', 'scale.y', [[0, 1.35], [1.6, 1.39], [3.2, 1.35], [4.8, 1.39], [6.4, 1.35]]),
        curve('Room/Pigeon', 'position.x', [[0, 4.5], [7, 4.5]]),
    ], sprites=[{'path': 'Room/Pilco', 'keys': [[0, 'art/pilco/act/seated_up.svg']]}], ui=LETTER_OFF, events=[
        (0, 'StartCinematicMetric', ''), (0, 'SetBGM', 'Theme'), (0.6, 'ShowSubtitle', 0), (0.6, 'DisplaySubs', ''),
        (1.2, 'EnableSkip', ''), (6.4, 'HideSubs', '')])
    flaps = [[round(0.18 * i, 2), f'art/cinematic/pigeon_{1 + i % 2}.svg'] for i in range(34)]
    clips['pigeon'] = clip(6, ['Room'], curves=[
        curve('Room/Pigeon', 'position.x', [[0, 4.5], [1.8, -0.5], [4.2, -0.5], [6, 4.8]]),
        curve('Room/Pigeon', 'position.y', [[0, 3.2], [1.8, 1.6], [2.2, 1.7], [2.6, 1.6], [4.2, 1.6], [6, 3.6]]),
        curve('Room/Dream', 'color.a', [[0, 0], [6, 0]]),
    ], sprites=[{'path': 'Room/Pigeon', 'keys': flaps},
                {'path': 'Room/Pilco', 'keys': [[0, 'art/pilco/act/seated_up.svg'], [2.4, 'art/pilco/act/look_up.svg'],
                                                [3.6, 'art/pilco/act/hold-envelope.svg']]}], ui=LETTER_OFF, events=[
        (0.3, 'ShowSubtitle', 1), (0.3, 'DisplaySubs', ''), (0.5, 'SetAnalytics', 2), (1.8, 'PlaySFX', 'Knock'),
        (4.6, 'DisableSkip', ''), (5.4, 'HideSubs', '')])
    clips['letter_closed'] = clip(1.6, ['Room'], loop=True, curves=[
        curve('UI/Letter/Envelope', 'scale.x', [[0, 1], [0.8, 1.06], [1.6, 1]]),
        curve('UI/Letter/Envelope', 'scale.y', [[0, 1], [0.8, 1.06], [1.6, 1]]),
    ], ui={'Letter': True, 'Paper': False})
    clips['letter_open'] = clip(1.5, ['Room'], curves=[
        curve('UI/Paper', 'color.a', [[0, 0], [0.6, 1]]),
        curve('UI/Paper', 'scale.y', [[0, 0.2], [0.5, 1.04], [0.7, 1]]),
    ], ui={'Letter': False, 'Paper': True}, events=[(0, 'PlaySFX', 'Paper'), (1.3, 'EnableContinue', '')])
    clips['train'] = clip(7, ['Train'], curves=[
        curve('UI/Curtain', 'color.a', [[0, 1], [0.6, 0]]),
        curve('Train/Carriage', 'position.x', [[0, 5.4], [7, -5.6]]),
        curve('Train/Hills0', 'position.x', [[0, -6], [7, -5.2]]), curve('Train/Hills1', 'position.x', [[0, 2], [7, 2.8]]),
        curve('Train/Carriage', 'position.y', [[0, -2.35], [0.5, -2.33], [1, -2.35], [1.5, -2.33], [2, -2.35], [2.5, -2.33],
                                               [3, -2.35], [3.5, -2.33], [4, -2.35], [4.5, -2.33], [5, -2.35], [5.5, -2.33], [6, -2.35]]),
    ], ui=LETTER_OFF, events=[
        (0, 'SetAnalytics', 3), (0.2, 'EnableSkip', ''), (0.4, 'ShowSubtitle', 2), (0.4, 'DisplaySubs', ''),
        (1.0, 'PlaySFX', 'Whistle'), (6.4, 'HideSubs', '')])
    clips['forest'] = clip(7, ['Forest'], curves=[
        curve('UI/Curtain', 'color.a', [[0, 1], [0.6, 0]]),
        curve('Forest/Pilco', 'position.x', [[0, -3.6], [7, 3.6]]),
        curve('Forest/Pilco', 'position.y', [[0, -3.0], [7, -3.0]]),
        *[curve(f'Forest/Pine{i}', 'position.x', [[0, x], [7, x - 0.9]])
          for i, x in enumerate([-3.6, -1.2, 1.7, 4.2, 6.8])],
    ], sprites=[{'path': 'Forest/Pilco', 'keys': walk_keys(0, 7)}], ui=LETTER_OFF, events=[
        (0.4, 'ShowSubtitle', 3), (0.4, 'DisplaySubs', ''), (6.4, 'HideSubs', '')])
    clips['village'] = clip(6, ['Village'], curves=[
        curve('UI/Curtain', 'color.a', [[0, 1], [0.6, 0]]),
        curve('Village/Pilco', 'position.x', [[0, -3.6], [3.6, -0.3], [6, -0.3]]),
    ], sprites=[{'path': 'Village/Pilco', 'keys': walk_keys(0, 3.6) + [[3.6, 'art/pilco/pilco_wave.svg']]},
                {'path': 'Village/Ruzi', 'keys': [[round(0.4 * i, 2), ['art/characters/act/ruzi_wave.svg', 'art/characters/ruzi.svg'][i % 2]]
                                                  for i in range(15)]}], ui=LETTER_OFF, events=[
        (0.4, 'ShowSubtitle', 4), (0.4, 'DisplaySubs', ''), (4.4, 'DisableSkip', ''), (4.6, 'EnableContinue', '')])
    clips['welcome'] = clip(5, ['Village'], curves=[
        curve('Village/Pilco', 'position.x', [[0, -0.3], [5, -0.3]]),
        curve('Village/Pilco', 'position.y', [[0, -3.0], [0.25, -2.5], [0.5, -3.0], [0.75, -2.5], [1.0, -3.0], [5, -3.0]]),
        curve('UI/Curtain', 'color.a', [[0, 0], [3.6, 0], [4.5, 1]]),
    ], sprites=[{'path': 'Village/Pilco', 'keys': [[0, 'art/pilco/act/hop.svg'], [1.2, 'art/pilco/act/cheer-rucksack-beanie.svg']]},
                {'path': 'Village/Ruzi', 'keys': [[0, 'art/characters/act/ruzi_cheer.svg']]}], ui=LETTER_OFF, events=[
        (0, 'SetAnalytics', 4), (0.1, 'PlaySFX', 'Welcome'), (0.2, 'ShowSubtitle', 5), (0.2, 'DisplaySubs', ''),
        (3.6, 'HideSubs', ''), (4.5, 'EndCinematicMetric', ''), (4.7, 'LoadNextScene', '')])
    clips['skipped'] = {'length': 1.0, 'loop': False, 'curves': [curve('UI/Curtain', 'color.a', [[0, 0], [0.8, 1]])],
                        'events': [{'time': 0, 'function': 'DisableSkip', 'arg': ''}, {'time': 0, 'function': 'HideSubs', 'arg': ''},
                                   {'time': 0, 'function': 'SetAnalytics', 'arg': '2'},
                                   {'time': 0.85, 'function': 'EndCinematicMetric', 'arg': ''},
                                   {'time': 0.9, 'function': 'LoadNextScene', 'arg': ''}]}
    for name, c in clips.items():
        write(f'anims/cinematic/{name}.json', c)
    states = [('City', 'city'), ('Pigeon', 'pigeon'), ('LetterClosed', 'letter_closed'), ('LetterOpen', 'letter_open'),
              ('Train', 'train'), ('Forest', 'forest'), ('Village', 'village'), ('Welcome', 'welcome'), ('Skipped', 'skipped')]

    def after(a, b):
        return {'from': a, 'to': b, 'hasExitTime': True, 'exitTime': 1}

    def on(a, b, parameter):
        return {'from': a, 'to': b, 'conditions': [{'parameter': parameter, 'mode': 'If'}]}

    write('anims/cinematic/story.controller.json', {
        'parameters': [{'name': 'Continue', 'type': 'Trigger'}, {'name': 'Letter', 'type': 'Bool'},
                       {'name': 'Skip', 'type': 'Trigger'}],
        'states': [{'name': s, 'clip': f'anims/cinematic/{c}.json'} for s, c in states],
        'defaultState': 'City',
        'transitions': [on('Any', 'Skipped', 'Skip'), after('City', 'Pigeon'), after('Pigeon', 'LetterClosed'),
                        on('LetterClosed', 'LetterOpen', 'Letter'), on('LetterOpen', 'Train', 'Continue'),
                        after('Train', 'Forest'), after('Forest', 'Village'), on('Village', 'Welcome', 'Continue')]})
    write('anims/cinematic/spark.json', {'length': 0.5, 'loop': False, 'curves': [
        curve('', 'color.a', [[0, 1], [0.5, 0]]), curve('', 'scale.x', [[0, 0.6], [0.5, 1.6]]), curve('', 'scale.y', [[0, 0.6], [0.5, 1.6]])]})
    write('anims/cinematic/spark_idle.json', {'length': 1, 'loop': True, 'curves': [curve('', 'color.a', [[0, 0], [1, 0]])]})
    write('anims/cinematic/spark.controller.json', {
        'parameters': [{'name': 'Spark', 'type': 'Trigger'}],
        'states': [{'name': 'Idle', 'clip': 'anims/cinematic/spark_idle.json'}, {'name': 'Spark', 'clip': 'anims/cinematic/spark.json'}],
        'defaultState': 'Idle',
        'transitions': [on('Any', 'Spark', 'Spark'), after('Spark', 'Idle')]})


def story_ui():
    base = 'Cinematic/UI'
    paper_text = lambda name, r, size, align, font=SERIF: obj(name, [r, text('', size, align, INK, font)])
    letter = obj('Letter', [full()], [
        obj('Dim', [full(), img(color=[0.2, 0.14, 0.1, 0.4])]),
        obj('Envelope', [rt(pos=(0, 120), size=(620, 443)), img('art/cinematic/envelope.svg')], tag='Letter'),
        label('Hint', 'CINEMATIC_LETTER_TAP', 44, MC, WHITE, rt((0.5, 0.5), pos=(0, -220), size=(900, 90))),
    ], active=False)
    paper = obj('Paper', [full(), img(color=[0.2, 0.14, 0.1, 0.4])], [
        obj('Sheet', [rt(pos=(0, 80), size=(900, 1141)), img('art/cinematic/letter_paper.svg', raycast=False)], [
            paper_text('Start', rt((0, 1), (1, 1), (0.5, 1), (0, -80), (-180, 90)), 48, ML),
            paper_text('Body', rt((0, 0), (1, 1), (0.5, 1), (0, -190), (-180, -520)), 38, UL),
            paper_text('End', rt((0, 0), (1, 0), (0.5, 0), (0, 250), (-180, 120)), 38, UL),
            paper_text('Signature', rt((0, 0), (1, 0), (0.5, 0), (0, 150), (-180, 80)), 40, MR),
        ]),
    ], active=False)
    cont = obj('Continue', [rt((0.5, 0), pos=(0, 380), size=(560, 140)), img('art/ui/button_mint.svg'),
                            {'type': 'Button', 'onClick': [call('Cinematic', 'Continue', type_='CinematicManager')]}], [
        obj('Label', [full()] + utext('UI_TAP_TO_CONTINUE', 44)),
    ], active=False, tag='Continue')
    subtitle = obj('SubtitleBand', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(1000, 240))], [
        obj('Text', [rt((0, 0), (1, 1), size=(-90, -40)), text('', 38, MC, INK, SANS)]),
    ])
    skip = obj('Skip', [rt((1, 1), pivot=(1, 1), pos=(-30, -40), size=(320, 260)), {'type': 'CanvasGroup', 'alpha': 0}], [
        obj('Button', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(150, 150)), img('art/cinematic/skip.svg'),
                       {'type': 'SkipButton', 'manager': ref('Cinematic', 'CinematicManager'),
                        'sparkAnim': ref(f'{base}/Skip/Spark', 'Animator'),
                        'skipFill': ref(f'{base}/Skip/Track/Fill', 'Image'), 'skipFill2': ref(f'{base}/Skip/Track/Fill2', 'Image'),
                        'skipText1': ref(f'{base}/Skip/Text', 'TextBox'), 'skipText2': ref(f'{base}/Skip/Track/Text', 'TextBox'),
                        'skipString': 'CINEMATIC_SKIP'}]),
        obj('Track', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -165), size=(300, 40)), img('art/cinematic/skip_track.svg', raycast=False)], [
            obj('Fill', [full(), img('art/cinematic/skip_fill.svg', raycast=False, fillAmount=0)]),
            obj('Fill2', [rt((0, 0), (1, 1), size=(-12, -14)), img(color=[1, 1, 1, 0.5], raycast=False, fillAmount=0)]),
            obj('Text', [full(), text('', 1, MC, CLEAR)]),
        ]),
        obj('Text', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(320, 50)), text('', 28, MC, WHITE)]),
        obj('Spark', [rt((0.5, 1), pos=(0, -75), size=(200, 200)), img('art/ui/spark.svg', raycast=False, color=[1, 1, 1, 0]),
                      {'type': 'Animator', 'controller': 'anims/cinematic/spark.controller.json'}]),
    ])
    curtain = obj('Curtain', [full(), img(color=[0, 0, 0, 1], raycast=False)])
    return obj('UI', [{'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 20},
                      {'type': 'LocalisationHelper'}, {'type': 'StartScreenTexts'}],
               [subtitle, letter, paper, cont, curtain, skip])


def font(path, face=0):
    return {'file': path, 'faceIndex': face}


def cinematic():
    base = 'Cinematic/UI'
    sky = [sprite('Sky', 'art/sky/sky_day.svg', (0, 0.4), 'Sky', 0, (6.6, 10.8))]
    day = group('Day', [sprite('Sun', 'art/sky/sun.svg', (1.6, 3.7), 'Sky', 1, scale=1.1),
                        sprite('Cloud', 'art/sky/cloud_1.svg', (-1.4, 3.0), 'Sky', 2, scale=0.9)])
    night = group('Night', [sprite('Moon', 'art/sky/moon_15.svg', (1.6, 3.7), 'Sky', 1, scale=1.0)] +
                  [sprite(f'Star{i}', 'art/home/star.svg', (x, y), 'Sky', 1, scale=0.5) for i, (x, y) in
                   enumerate([(-2.2, 3.9), (-1.0, 3.3), (0.2, 4.2), (2.5, 2.9), (-2.5, 2.4)])], active=False)
    manager = {'type': 'CinematicManager',
               'dayObjects': [ref('Cinematic/Day'), ref('Cinematic/Room/WindowDay')],
               'nightObjects': [ref('Cinematic/Night'), ref('Cinematic/Room/WindowNight')],
               'nightMat': NIGHT, 'scene': ref('Cinematic', 'Animator'),
               'skySprites': ['art/sky/sky_day.svg', 'art/sky/sky_night.svg'], 'sky': [ref('Cinematic/Sky', 'SpriteRenderer')],
               'skipGroup': ref(f'{base}/Skip', 'CanvasGroup'), 'uiContinue': ref(f'{base}/Continue'),
               'letterStart': 'CINEMATIC_LETTER_START', 'letterBody': 'CINEMATIC_LETTER_BODY', 'letterEnd': 'CINEMATIC_LETTER_END',
               'letterSignature': 'CINEMATIC_LETTER_SIGNATURE', 'resignL': 'CINEMATIC_SUB_0',
               'subtitles': [f'CINEMATIC_SUB_{i}' for i in range(6)],
               'letterS': ref(f'{base}/Paper/Sheet/Start', 'TextBox'), 'letterB': ref(f'{base}/Paper/Sheet/Body', 'TextBox'),
               'letterE': ref(f'{base}/Paper/Sheet/End', 'TextBox'), 'letterSig': ref(f'{base}/Paper/Sheet/Signature', 'TextBox'),
               'subtitle': ref(f'{base}/SubtitleBand/Text', 'TextBox'),
               'japFont': font(CJK_SERIF, 0), 'korFont': font(CJK_SERIF, 1), 'chiSFont': font(CJK_SERIF, 2),
               'chiTFont': font(CJK_SERIF, 3), 'rusFont': font(SERIF), 'thaiFont': font(THAI_HAND),
               'worldScene': 'Pilcorama', 'loadingScene': 'LoadingScene', 'preloadMemoryMB': 2000}
    audio = {'type': 'CutSceneAudioManager', 'music': ref('Cinematic/Music', 'AudioSource'), 'sounds': [
        {'name': 'Theme', 'clip': 'cinematic', 'volume': 1}, {'name': 'Knock', 'clip': 'window_knock', 'volume': 1},
        {'name': 'Paper', 'clip': 'page_open', 'volume': 1}, {'name': 'Whistle', 'clip': 'train_whistle', 'volume': 0.8},
        {'name': 'Welcome', 'clip': 'daily_spark', 'volume': 1}]}
    root = {'name': 'Cinematic', 'components': [
        {'type': 'Animator', 'controller': 'anims/cinematic/story.controller.json'}, manager, audio],
        'children': [obj('Music', [{'type': 'AudioSource', 'loop': True}])] + sky + [day, night, room(), train(), forest(), village(),
                                                                                     story_ui()]}
    camera = {'name': 'Main Camera', 'tag': 'MainCamera', 'position': [0, 0, -10],
              'components': [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': [0.55, 0.78, 0.93, 1]}]}
    return {'name': 'OpeningCinematic', 'objects': [camera, root]}


def main():
    write('scenes/Splash.scene.json', splash())
    write('scenes/LoadingScene.scene.json', loading())
    tip_clips()
    story_clips()
    write('scenes/OpeningCinematic.scene.json', cinematic())


if __name__ == '__main__':
    main()
