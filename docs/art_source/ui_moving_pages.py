"""The pages that act on the game as a whole, laid out with the interface's own pieces: the code
page, the transfer page and their buttons on the options page, and the reset scene
content/scenes/ResetSave.scene.json. make_ui_layout.py puts them in place."""
import json
import os

from make_ui_layout import (INK, SOFT_INK, WHITE, UL, MC, ML, full, img, label, obj, ok_button, page, ref, rt, text,
                            button, call)

RESET_SCENE = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'scenes', 'ResetSave.scene.json')


def option_entries():
    """The options page's row of buttons for these pages."""
    def entry(name, id_, target, method, type_):
        return obj(name, [rt(size=(260, 92)), img('art/ui/chip.svg'), button(call(target, method, type_=type_))], [
            obj('Label', [rt((0, 0), (1, 1), size=(-20, -8)), text('', 28, MC, INK), {'type': 'UIText', 'id': id_}]),
        ])
    return [
        entry('Codes', 'UI_OPTIONS_CODES', 'Canvas/Codes', 'Open', 'PromoPopup'),
        entry('MoveOut', 'UI_OPTIONS_TRANSFER_OUT', 'Canvas/Transfer', 'OpenSave', 'SavePopup'),
        entry('MoveIn', 'UI_OPTIONS_TRANSFER_IN', 'Canvas/Transfer', 'OpenLoad', 'SavePopup'),
    ]


def field(base, name, size, pos, font_size, limit, align, sprite='art/ui/text_field.svg'):
    """A text field on the interface's field picture; a long text stays inside it."""
    return obj(name, [rt((0.5, 1), pos=pos, size=size), img(sprite), {'type': 'RectMask'},
                      {'type': 'InputField', 'textComponent': ref(f'{base}/{name}/Text', 'TextBox'),
                       'placeholder': ref(f'{base}/{name}/Placeholder'), 'characterLimit': limit}], [
        obj('Placeholder', [rt((0, 0), (1, 1), size=(-60, -30)), text('…', font_size, align, SOFT_INK)]),
        obj('Text', [rt((0, 0), (1, 1), size=(-60, -30)), text('', font_size, align, INK)]),
    ])


def codes_popup():
    base = 'Canvas/Codes/Card'
    return page('Codes', 'PromoPopup', (900, 760), 'art/ui/panel_card.svg', [
        label('Hint', 'UI_CODE_HINT', 36, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -170), (-120, 110))),
        field(base, 'Field', (780, 120), (0, -360), 40, 60, ML),
        ok_button('Use', 'UI_CODE_USE', 'Canvas/Codes', 'Submit', 'PromoPopup', (0, 110), 'art/ui/button_mint.svg'),
    ], {'input': ref(base + '/Field', 'InputField'), 'closeButton': ref(base + '/Close', 'Button'),
        'BasementKeys': {'include': 'data/basement_keys.json'}}, 'UI_CODE_TITLE')


def transfer_popup():
    base = 'Canvas/Transfer/Card'
    return page('Transfer', 'SavePopup', (960, 1240), 'art/ui/panel_large.svg', [
        obj('Hint', [rt((0, 1), (1, 1), (0.5, 1), (0, -165), (-130, 150)), text('', 36, MC, INK)]),
        field(base, 'Field', (840, 430), (0, -560), 24, 0, UL, 'art/ui/code_box.svg'),
        obj('Message', [rt((0, 0), (1, 0), (0.5, 0), (0, 250), (-130, 130)), text('', 34, MC, INK)]),
        obj('Paste', [rt((0.5, 0), pos=(-200, 110), size=(300, 116)), img('art/ui/button.svg'),
                      button(call('Canvas/Transfer', 'Paste', type_='SavePopup'))], [
            obj('Label', [full(), text('', 40, MC, INK), {'type': 'UIText', 'id': 'UI_TRANSFER_PASTE'}]),
        ], active=False),
        obj('Action', [rt((0.5, 0), pos=(170, 110), size=(420, 116)), img('art/ui/button_mint.svg'),
                       button(call('Canvas/Transfer', 'Act', type_='SavePopup'))], [
            obj('Label', [full(), text('', 38, MC, INK)]),
        ]),
    ], {'input': ref(base + '/Field', 'InputField'), 'button': ref(base + '/Action', 'Button'),
        'buttonText': ref(base + '/Action/Label', 'TextBox'), 'hint': ref(base + '/Hint', 'TextBox'),
        'message': ref(base + '/Message', 'TextBox'), 'pasteButton': ref(base + '/Paste')}, 'UI_TRANSFER_TITLE')


# The pages' names and types, for the controller's list.
PAGES = {'Codes': 'PromoPopup', 'Transfer': 'SavePopup'}


def reset_scene():
    """Three questions; only the last "yes" erases. Every "no" goes back to the game as it was."""
    back = {'target': {'ref': 'Canvas', 'type': 'ResetSave'}, 'method': 'SwitchScene', 'arg': 'Pilcorama'}

    def step(method, arg=None):
        c = {'target': {'ref': 'Canvas', 'type': 'ResetSave'}, 'method': method}
        if arg is not None: c['arg'] = arg
        return [c]
    questions = [
        {'introText': 'UI_RESET_Q1', 'yes': 'UI_YES', 'no': 'UI_NO', 'yesEvent': step('RunQuestion', 1), 'noEvent': [back]},
        {'introText': 'UI_RESET_Q2', 'yes': 'UI_RESET_GO_ON', 'no': 'UI_RESET_KEEP', 'yesEvent': step('RunQuestion', 2),
         'noEvent': [back]},
        {'introText': 'UI_RESET_Q3', 'yes': 'UI_RESET_ERASE', 'no': 'UI_RESET_KEEP', 'yesEvent': step('WipeData'),
         'noEvent': [back]},
    ]

    def answer(name, sprite, x):
        return obj(name, [rt((0.5, 0), pos=(x, 260), size=(400, 130)), img(sprite), button()], [
            obj('Label', [full(), text('', 42, MC, INK)]),
        ])
    canvas = obj('Canvas', [
        {'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 0},
        {'type': 'LocalisationHelper'},
        {'type': 'ResetSave', 'blackOut': ref('Canvas/BlackOut', 'Image'), 'mystery': ref('Canvas/Mystery', 'Image'),
         'introText': ref('Canvas/Card/Question', 'TextBox'), 'yesText': ref('Canvas/Card/Yes/Label', 'TextBox'),
         'noText': ref('Canvas/Card/No/Label', 'TextBox'), 'yesBtn': ref('Canvas/Card/Yes', 'Button'),
         'noBtn': ref('Canvas/Card/No', 'Button'), 'since': ref('Canvas/Card/Since', 'DateFormat'),
         'questions': questions},
    ], [
        obj('Mystery', [rt((0.5, 1), pos=(0, -430), size=(420, 420)),
                        img('art/pilco/pilco_sleep.svg', color=[1, 1, 1, 0], raycast=False, preserveAspect=True)]),
        obj('Card', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(960, 1100)), img('art/ui/panel_large.svg')], [
            obj('Question', [rt((0, 1), (1, 1), (0.5, 1), (0, -90), (-140, 560)), text('', 44, MC, INK)]),
            obj('Since', [rt((0, 0), (1, 0), (0.5, 0), (0, 440), (-140, 80)), text('', 32, MC, SOFT_INK),
                          {'type': 'DateFormat', 'date': ref('Canvas/Card/Since', 'TextBox'), 'format': 'UI_RESET_SINCE'}]),
            answer('Yes', 'art/ui/button.svg', -220),
            answer('No', 'art/ui/button_mint.svg', 220),
        ]),
        obj('BlackOut', [full(), img(color=[0, 0, 0, 1], raycast=False)]),
    ])
    camera = obj('Main Camera', [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': [0.96, 0.89, 0.78, 1]}],
                 tag='MainCamera', position=[0, 0, -10])
    return {'name': 'ResetSave', 'objects': [camera, canvas]}


def write_reset_scene():
    with open(RESET_SCENE, 'w') as f:
        f.write(json.dumps(reset_scene(), indent=1, ensure_ascii=False) + '\n')
