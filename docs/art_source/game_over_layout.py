#!/usr/bin/env python3
"""The game-over page of the world scene: its own canvas above the screen's cover (the
"GameOver" object of content/scenes/Pilcorama.scene.json, which nothing else writes) and its
pictures. Called by make_minigames.py, which writes the pictures it hands back."""
import json, os
from make_art import svg, st, INK
from art_kit import rect, circle, path, label, text_width, radial_glow
import living_kit as K
from make_ui_layout import rt, full, img, text, obj, ref, call, MC, ML, MR, LC
from make_scenes import ROOT
import make_characters as C
import activity_props as AP

SCENE = os.path.join(ROOT, 'scenes', 'Pilcorama.scene.json')
P = 'art/minigames/'
NIGHT, PLUM, GOLD, MINT, ROSE = '#221a2e', '#3a2b4a', '#ffd36b', '#9fe0c0', '#f7a1c4'
WHITE_T = [1, 1, 1, 1]
GOLD_T = [1, 0.83, 0.42, 1]
SOFT_T = [0.92, 0.88, 0.96, 1]
PAGE = 'GameOver/Page'

# The eight stats of the record, in its order, as the page names them (in English here; the
# interface strings UI_STAT_<name> give every language); the first and the last start higher
# (5 and 20).
STAT_NAMES = ['HP', 'ATTACK', 'DEFENCE', 'SPEED', 'HOP', 'LUCK', 'CHARM', 'FLUFF']
STARTING_POINTS = 5


def pictures(art):
    def put(name, w, h, body, pivot=(0.5, 0.5)):
        art[f'minigames/{name}.svg'] = svg(w, h, body, pivot)
        return P + name + '.svg'

    out = {}
    # A night-purple page with a faint checker of little carrots and a soft light at the top.
    body = [f'<defs>{radial_glow("top", "#6a4f8a", 0.55)}</defs>', rect(0, 0, 1080, 1920, NIGHT, 0, 0),
            f'<ellipse cx="540" cy="300" rx="760" ry="620" fill="url(#top)"/>']
    for y in range(60, 1920, 160):
        for x in range(60 + (y // 160 % 2) * 80, 1080, 160):
            body.append(g_carrot(x, y, 0.6, '#3b2e4d'))
    out['backdrop'] = put('game_over_backdrop', 1080, 1920, ''.join(body))
    # Pilco's ghost with its little halo: the death counter's icon.
    ghost = AP.body_of(C.pilco_svg('cheer', None, ('ghost',)))
    out['ghost'] = put('game_over_ghost', 160, 200, K.g(ghost, 10, 20, 1.0) + f'<ellipse cx="80" cy="22" rx="34" ry="9" fill="none" stroke="{GOLD}" stroke-width="6"/>')
    out['bar'] = put('xp_track', 700, 60, rect(4, 4, 692, 52, PLUM, 26, 5, '#120d18'))
    out['fill'] = put('xp_fill', 700, 60, rect(4, 4, 692, 52, MINT, 26, 0) + rect(18, 12, 664, 12, '#d6f6e6', 6, 0))
    out['edge'] = put('xp_edge', 128, 44, f'<defs>{radial_glow("edge", "#ffffff", 0.9)}</defs><ellipse cx="64" cy="22" rx="64" ry="22" fill="url(#edge)"/>')
    out['plus'] = put('stat_plus', 100, 100, circle(50, 50, 44, MINT, 5, '#120d18') + K.line('M50 28 V72 M28 50 H72', NIGHT, 10))
    out['minus'] = put('stat_minus', 100, 100, circle(50, 50, 44, ROSE, 5, '#120d18') + K.line('M28 50 H72', NIGHT, 10))
    out['glow'] = put('stat_glow', 140, 140, f'<defs>{radial_glow("sg", MINT, 0.8)}</defs><circle cx="70" cy="70" r="70" fill="url(#sg)"/>')
    out['row'] = put('stat_row', 860, 110, rect(4, 6, 852, 98, '#2e2340', 30, 4, '#120d18'))
    out['button'] = put('continue_button', 520, 150, rect(6, 6, 508, 138, GOLD, 60, 6, '#120d18') + rect(30, 18, 460, 30, '#ffe9a8', 15, 0))
    out['pattern'] = put('game_over_pattern', 240, 240, ''.join(g_carrot(x, y, 1.0, '#000000') for x, y in [(60, 60), (180, 180)]))
    return out


def g_carrot(x, y, s, colour):
    return K.g(f'<path d="M0 -26 L12 18 Q0 30 -12 18 Z" fill="{colour}"/><path d="M0 -26 q-10 -14 -4 -24 M0 -26 q10 -14 4 -24" stroke="{colour}" stroke-width="5" fill="none"/>', x, y, s, 20)


def row(i, name, pics):
    base = f'{PAGE}/Main/Stats/Row{i + 1}'
    hold_glow = {'type': 'Animator', 'parameters': [{'name': 'hasStats', 'type': 'Bool'}],
                 'states': [{'name': 'Still', 'clip': 'anims/minigames/stat_still.json'}, {'name': 'Glowing', 'clip': 'anims/minigames/stat_glow.json'}],
                 'transitions': [{'from': 'Still', 'to': 'Glowing', 'conditions': [{'parameter': 'hasStats', 'mode': 'If'}]},
                                 {'from': 'Glowing', 'to': 'Still', 'conditions': [{'parameter': 'hasStats', 'mode': 'IfNot'}]}]}
    return obj(f'Row{i + 1}', [rt(size=(860, 92)), img(pics['row'], raycast=False)], [
        obj('Name', [rt((0, 0), (0, 1), (0, 0.5), (44, 0), (360, 0)), text(name, 46, ML, SOFT_T),
                     {'type': 'UIText', 'id': 'UI_STAT_' + name}]),
        obj('Minus', [rt((1, 0.5), pivot=(0.5, 0.5), pos=(-330, 0), size=(84, 84)), img(pics['minus'], color=[1, 1, 1, 0.35]),
                      {'type': 'AccelButton', 'interactable': False}]),
        obj('Value', [rt((1, 0.5), pivot=(0.5, 0.5), pos=(-200, 0), size=(140, 84)), text('', 56, MC, WHITE_T)]),
        obj('Plus', [rt((1, 0.5), pivot=(0.5, 0.5), pos=(-70, 0), size=(84, 84)), img(pics['plus']),
                     {'type': 'AccelButton'}, hold_glow], [
            obj('Glow', [rt(size=(140, 140)), img(pics['glow'], raycast=False, color=[1, 1, 1, 0])])]),
    ])


def page(pics):
    rows = [row(i, n, pics) for i, n in enumerate(STAT_NAMES)]
    fields = {
        'type': 'GameOverUI', 'fadeTime': 0, 'forceCloseOnFocus': False, 'closesAlone': True,
        'mainGroup': ref(f'{PAGE}/Main', 'CanvasGroup'),
        'gameOverCol': {'r': 0.13, 'g': 0.1, 'b': 0.18, 'a': 1}, 'gameOverTex': pics['pattern'],
        'xpGroup': ref(f'{PAGE}/Main/XP', 'CanvasGroup'), 'xpSlider': ref(f'{PAGE}/Main/XP/Bar', 'Slider'),
        'levelBarEdge': ref(f'{PAGE}/Main/XP/Bar/Edge', 'Image'),
        'xpCurve': [[0, 0, 0, 2.2], [0.7, 0.93, 0.5, 0.5], [1, 1, 0, 0]],
        'statsCurve': [[0, 0, 0, 3], [0.6, 1.08, 0, 0], [1, 1, 0, 0]],
        'statsGroup': ref(f'{PAGE}/Main/Stats', 'CanvasGroup'), 'statsVert': ref(f'{PAGE}/Main/Stats', 'VerticalLayoutGroup'),
        'levelNum': ref(f'{PAGE}/Main/Level', 'AnimatedText'), 'expNum': ref(f'{PAGE}/Main/XP/Gain', 'AnimatedText'),
        'stats': [ref(f'{PAGE}/Main/Stats/Row{i + 1}/Value', 'TextBox') for i in range(8)],
        'addStatButtons': [ref(f'{PAGE}/Main/Stats/Row{i + 1}/Plus', 'AccelButton') for i in range(8)],
        'removeStatButtons': [ref(f'{PAGE}/Main/Stats/Row{i + 1}/Minus', 'AccelButton') for i in range(8)],
        'confirmStats': ref(f'{PAGE}/Main/Continue', 'Button'), 'confirmText': ref(f'{PAGE}/Main/Continue/Label', 'AnimatedText'),
        'deathsText': ref(f'{PAGE}/Main/Deaths/Count', 'TextBox'), 'statsText': ref(f'{PAGE}/Main/PointsLeft', 'TextBox'),
        'availableStatPoints': STARTING_POINTS,
    }
    main = obj('Main', [full(), {'type': 'CanvasGroup', 'alpha': 0}], [
        obj('Backdrop', [full(), img(pics['backdrop'])]),
        # The words in the player's language (UI_GAME_OVER, in the title font): gold letters over
        # a darker gold a few pixels below, as the picture of them was drawn.
        obj('Title', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(900, 200))], [
            obj('Shadow', [rt(pos=(0, -8), size=(900, 200)), text('GAME OVER', 120, MC, [0.63, 0.48, 0.16, 1]),
                           {'type': 'UIText', 'id': 'UI_GAME_OVER'}]),
            obj('Word', [rt(size=(900, 200)), text('GAME OVER', 120, MC, GOLD_T), {'type': 'UIText', 'id': 'UI_GAME_OVER'}]),
        ]),
        obj('Deaths', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -390), size=(420, 150))], [
            obj('Ghost', [rt((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(120, 150)), img(pics['ghost'], raycast=False, preserveAspect=True)]),
            obj('Count', [rt((0, 0), (1, 1), pos=(70, 0), size=(-140, 0)), text('X 1', 80, MC, WHITE_T)]),
        ]),
        obj('Level', [rt((0.5, 1), pivot=(0.5, 1), pos=(-260, -580), size=(300, 90)), text('LV.1', 64, ML, GOLD_T),
                      {'type': 'AnimatedText', 'text': '<size=36>LV.</size>1', 'lettersPerSecond': 14}]),
        obj('XP', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -680), size=(900, 130)), {'type': 'CanvasGroup', 'alpha': 0}], [
            obj('Bar', [rt((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(700, 60)), img(pics['bar'], raycast=False),
                        {'type': 'Slider', 'minValue': 0, 'maxValue': 1000, 'interactable': False,
                         'fillRect': ref(f'{PAGE}/Main/XP/Bar/Fill', 'RectTransform'),
                         'handleRect': ref(f'{PAGE}/Main/XP/Bar/Edge', 'RectTransform')}], [
                obj('Fill', [rt((0, 0), (0, 1), size=(0, 0)), img(pics['fill'], raycast=False)]),
                obj('Edge', [rt((0, 0.5), size=(0, 44)), img(pics['edge'], raycast=False)]),
            ]),
            obj('Gain', [rt((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(180, 90)), text('+0', 52, MR, MINT_T()),
                         {'type': 'AnimatedText', 'text': '+0'}]),
        ]),
        obj('Stats', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -820), size=(860, 770)), {'type': 'CanvasGroup', 'alpha': 0},
                      {'type': 'VerticalLayoutGroup', 'spacing': 200, 'childAlignment': 0.5}], rows),
        obj('PointsLeft', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(700, 80)), text('STATS + 0', 56, MC, GOLD_T)]),
        obj('Continue', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(520, 150)), img(pics['button'], color=[1, 1, 1, 0.35]),
                         {'type': 'Button', 'interactable': False, 'onClick': [call(PAGE, 'Confirm', type_='GameOverUI')]}], [
            obj('Label', [full(), text('', 60, MC, [0.13, 0.1, 0.18, 1]),
                          {'type': 'AnimatedText', 'text': 'CONTINUE', 'startShown': False, 'lettersPerSecond': 24}]),
        ]),
    ])
    return obj('GameOver', [{'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 110}], [
        obj('Page', [full(), fields], [main], active=False)])


def MINT_T():
    return [0.62, 0.88, 0.75, 1]


def clips():
    still = {'length': 0.1, 'loop': False, 'curves': [{'path': 'Glow', 'property': 'color.a', 'keys': [[0, 0], [0.1, 0]]}]}
    glow = {'length': 1.2, 'loop': True, 'curves': [{'path': 'Glow', 'property': 'color.a', 'keys': [[0, 0.2], [0.6, 0.9], [1.2, 0.2]]}]}
    return {'anims/minigames/stat_still.json': still, 'anims/minigames/stat_glow.json': glow}


def write_page(art, clip_docs):
    pics = pictures(art)
    clip_docs.update(clips())
    with open(SCENE) as fh:
        scene = json.load(fh)
    new = page(pics)
    objs = scene['objects']
    at = next((i for i, o in enumerate(objs) if o.get('name') == 'GameOver'), None)
    if at is None:
        # Above everything the scene draws: after the screen's cover.
        cover = next((i for i, o in enumerate(objs) if o.get('name') == 'Blackout'), len(objs) - 1)
        objs.insert(cover + 1, new)
    else:
        objs[at] = new
    with open(SCENE, 'w') as fh:
        fh.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')
