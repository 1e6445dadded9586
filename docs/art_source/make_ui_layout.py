#!/usr/bin/env python3
"""Lays out the interface of the world scene: the "Canvas" object of
content/scenes/Pilcorama.scene.json (menu, carrot counter, bag, pages and popups) and the
interface templates under content/templates/UI/. Everything else in the scene is left as it is.
Run from the repository root: python3 docs/art_source/make_ui_layout.py"""
import json, os

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
SCENE = os.path.join(ROOT, 'scenes', 'Pilcorama.scene.json')
TEMPLATES = os.path.join(ROOT, 'templates', 'UI')
INK = [0.36, 0.27, 0.21, 1]
SOFT_INK = [0.36, 0.27, 0.21, 0.75]
WHITE = [1, 1, 1, 1]
DIM = [0.2, 0.14, 0.1, 0.45]
CLEAR = [1, 1, 1, 0]
UL, UC, UR, ML, MC, MR, LL, LC, LR = range(9)

SANS = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
THAI = '/usr/share/fonts/truetype/tlwg/Loma.ttf'


def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {'type': 'RectTransform', 'anchorMin': list(amin), 'anchorMax': list(amax or amin),
            'pivot': list(pivot), 'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def full():
    return rt((0, 0), (1, 1), size=(0, 0))


def img(sprite=None, color=None, raycast=True, **extra):
    c = {'type': 'Image'}
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    if not raycast: c['raycastTarget'] = False
    c.update(extra)
    return c


def text(value='', size=44, align=MC, color=INK, font=None, face=0):
    c = {'type': 'TextBox', 'text': value, 'fontSize': size, 'alignment': align, 'color': color}
    if font: c['font'] = font
    if face: c['faceIndex'] = face
    return c


def call(target, method, arg=None, type_=None):
    c = {'target': {'ref': target}, 'method': method}
    if type_: c['type'] = type_
    if arg is not None: c['arg'] = arg
    return c


def button(*calls, long=None):
    c = {'type': 'Button', 'onClick': list(calls)}
    return c


def ref(path, type_=None):
    r = {'ref': path}
    if type_: r['type'] = type_
    return r


def obj(name, components=(), children=(), active=True, **extra):
    o = {'name': name}
    if not active: o['active'] = False
    o.update(extra)
    o['components'] = list(components)
    if children: o['children'] = list(children)
    return o


def label(name, id_, size=44, align=MC, color=INK, r=None):
    return obj(name, [r or full(), text('', size, align, color), {'type': 'UIText', 'id': id_}])


def titled_card(name, sprite, size, title_id, pos=(0, 0)):
    """A popup page: a dim backdrop that holds every tap, and a card with its title."""
    return name, sprite, size, title_id, pos


def page(name, page_type, card_size, card_sprite, card_children, page_fields=None, title_id=None, close=True,
         card_pos=(0, 0)):
    kids = []
    if title_id:
        kids.append(label('Title', title_id, 58, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -30), (-170, 150))))
    kids += card_children
    if close:
        kids.append(obj('Close', [rt((1, 1), pivot=(0.5, 0.5), pos=(-40, -40), size=(110, 110)), img('art/ui/close.svg'),
                                  button(call(f'Canvas/{name}', 'Close', type_=page_type))]))
    comp = {'type': page_type, 'group': ref(f'Canvas/{name}', 'CanvasGroup')}
    comp.update(page_fields or {})
    return obj(name, [full(), {'type': 'CanvasGroup', 'alpha': 0}, comp], [
        obj('Backdrop', [full(), img(color=DIM)]),
        obj('Card', [rt(pos=card_pos, size=card_size), img(card_sprite)], kids),
    ], active=False)


# ---- templates ------------------------------------------------------------------------------

def inventory_slot():
    return obj('InventorySlot', [rt(size=(170, 170))], [
        obj('Background', [full(), img('art/ui/item_slot.svg')], [
            obj('Highlight', [full(), img('art/ui/slot_highlight.svg', raycast=False)], active=False),
            obj('mask', [full()], [obj('NoItem', [full(), img('art/ui/slot_empty.svg', raycast=False)])]),
        ]),
        obj('Item', [rt(size=(140, 140)), img('art/ui/item_neutral.svg', preserveAspect=True),
                     {'type': 'ButtonX', 'onClick': [], 'longPressTime': 0.5}], [
            obj('Name', [rt((0, 0), (1, 0), (0.5, 0), (0, -4), (10, 60)), text('', 24, MC, INK)]),
        ], active=False),
        obj('QuantityBox', [rt((1, 0), pivot=(1, 0), pos=(-6, 6), size=(76, 56)), img('art/ui/quantity_box.svg', raycast=False)], [
            obj('Text', [full(), text('2', 32, MC, INK)]),
        ], active=False),
    ])


def inventory_page():
    return obj('InventoryPage', [rt((0, 1), pivot=(0, 1), size=(740, 560)),
                                 {'type': 'GridLayoutGroup', 'cellSize': [170, 170], 'cellSpacing': [14, 14], 'columns': 4,
                                  'childAlignment': 0.5, 'padding': {'left': 0, 'right': 0, 'top': 10, 'bottom': 0}}])


def item_grid():
    """The paged grid of the bag and of the inventory page: arrows either side."""
    return obj('ItemGrid', [rt(size=(940, 580)),
                            {'type': 'ItemScroll', 'inventoryTransform': ref('Viewport', 'ScrollView'),
                             'buttonLeft': ref('btnLeft', 'Button'), 'buttonRight': ref('btnRight', 'Button'),
                             'draggable': ref('Draggable', 'Image')}], [
        obj('Viewport', [rt(size=(740, 570)), img(color=CLEAR), {'type': 'RectMask'},
                         {'type': 'ScrollView', 'content': ref('Viewport/Content', 'RectTransform'),
                          'horizontal': True, 'vertical': False, 'paged': True}], [
            obj('Content', [rt((0, 1), pivot=(0, 1), size=(740, 570)),
                            {'type': 'HorizontalLayoutGroup', 'fitContent': True, 'childAlignment': 0}]),
        ]),
        obj('btnLeft', [rt((0, 0.5), pos=(50, 0), size=(96, 96)), img('art/ui/arrow_left.svg'), button()]),
        obj('btnRight', [rt((1, 0.5), pos=(-50, 0), size=(96, 96)), img('art/ui/arrow_right.svg'), button()]),
        obj('Draggable', [rt(size=(150, 150)), img('art/ui/item_neutral.svg', raycast=False, preserveAspect=True)], active=False),
    ])


def world_icon():
    return obj('WorldIcon', [rt((0, 0), pivot=(0.5, 0.5), size=(120, 120)), button()], [
        obj('Backing', [full(), img('art/ui/world_icon.svg')]),
        obj('Icon', [rt(size=(80, 80)), img(raycast=False, preserveAspect=True)]),
        obj('Outline', [full(), img('art/ui/world_icon.svg', color=[1, 1, 1, 0], raycast=False)]),
    ])


# ---- the canvas -----------------------------------------------------------------------------

def counter():
    return obj('CarrotCounter', [rt((1, 1), pivot=(1, 1), pos=(-8, 142), size=(330, 110)), img('art/ui/carrot_counter.svg'),
                                 button(call('Canvas', 'Display', type_='UIController'))], [
        obj('Icon', [rt((0, 0.5), pos=(62, 0), size=(60, 80)), img('art/items/carrot.svg', raycast=False)]),
        obj('Count', [rt((0, 0), (1, 1), pos=(0, 0), size=(-120, 0)), text('0', 54, MR, INK), {'type': 'CarrotCounterText'}]),
    ])


def menu():
    def entry(name, icon, label_id, method, picture=None):
        kids = []
        if picture:
            kids.append(obj('Bag', [rt(pos=(0, 10), size=(120, 120)), img(picture, raycast=False)]))
        kids.append(obj('Label', [rt((0, 0), (1, 0), (0.5, 0), (0, 4), (20, 44)), text('', 28, MC, INK),
                                  {'type': 'UIText', 'id': label_id}]))
        return obj(name, [rt((0, 1), pivot=(0.5, 0.5), size=(160, 160)), img(icon),
                          button(call('Canvas', method, type_='UIController'))], kids)
    return obj('Menu', [rt((0, 1), pivot=(0, 1), pos=(24, -24), size=(180, 1000))], [
        obj('Backing', [rt((0, 1), pivot=(0, 1), size=(180, 160)), img('art/ui/menu_backing.svg')]),
        obj('Group', [rt((0, 1), pivot=(0.5, 1), pos=(90, 0), size=(180, 1000)),
                      {'type': 'VerticalLayoutGroup', 'spacing': -160, 'childAlignment': 0.5},
                      {'type': 'CanvasGroup', 'alpha': 0}], [
            entry('ItemsBtn', 'art/ui/btn_bag.svg', 'UI_MENU_ITEMS', 'ToggleItems', 'art/ui/bag.svg'),
            entry('OptionsBtn', 'art/ui/btn_options.svg', 'UI_MENU_OPTIONS', 'OpenOptions'),
        ]),
        obj('Tab', [rt((0, 1), pivot=(0, 1), pos=(10, 0), size=(160, 160)), img('art/ui/menu_tab.svg'),
                    button(call('Canvas', 'ToggleMenuTab', type_='UIController'))], [
            obj('Notification', [rt((1, 1), pos=(-16, -16), size=(44, 44)), img('art/ui/notification_dot.svg', raycast=False)],
                active=False),
        ]),
    ])


def bag():
    tabs = [('All', 'UI_BAG_ALL', 'ShowAllItems'), ('Key', 'UI_BAG_KEY', 'SortByKeyItems'),
            ('Food', 'UI_BAG_FOOD', 'SortByFoodItems'), ('Garbage', 'UI_BAG_GARBAGE', 'SortByGarbageItems')]
    chips = [obj(n, [rt(size=(210, 84)), img('art/ui/chip.svg'), button(call('Canvas/Bag/Panel', m, type_='ItemSorting'))], [
        obj('Selected', [full(), img('art/ui/chip_selected.svg', raycast=False)], active=(n == 'All')),
        obj('Label', [full(), text('', 30, MC, INK), {'type': 'UIText', 'id': i}]),
    ]) for n, i, m in tabs]
    return obj('Bag', [rt(size=(0, 0)), {'type': 'ItemsMenu', 'itemsMenu': ref('Canvas/Bag/Panel', 'RectTransform'),
                                          'bagImage': ref('Canvas/Menu/Group/ItemsBtn/Bag', 'Image'),
                                          'itemScroll': ref('Canvas/Bag/Panel/Grid', 'ItemScroll')}], [
        obj('Panel', [rt(pos=(20, -120), size=(250, 250)), img('art/ui/panel_bag.svg'), {'type': 'RectMask'},
                      {'type': 'ItemSorting', 'grids': [ref('Canvas/Bag/Panel/Grid', 'ItemScroll')],
                       'tabMarks': [ref(f'Canvas/Bag/Panel/Tabs/{n}/Selected') for n, _, _ in tabs]}], [
            label('Title', 'UI_BAG_TITLE', 56, MC, INK, rt(pos=(0, 330), size=(900, 90))),
            obj('Tabs', [rt(pos=(0, 238), size=(900, 90)), {'type': 'HorizontalLayoutGroup', 'spacing': 14,
                                                             'padding': {'left': 9, 'right': 0, 'top': 3, 'bottom': 0}}], chips),
            {'template': 'UI/ItemGrid', 'name': 'Grid', 'position': [0, 0, 0],
             'components': [rt(pos=(0, -80), size=(940, 580))]},
        ], active=False),
    ])


def slider_row(name, label_id, slider_name):
    return obj(name, [rt(size=(820, 150))], [
        label('Label', label_id, 42, ML, INK, rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 60))),
        obj(slider_name, [rt((0, 0), (1, 0), (0.5, 0), (0, 20), (-60, 44)), img('art/ui/slider_track.svg'),
                          {'type': 'Slider', 'minValue': 0, 'maxValue': 1, 'value': 0.5,
                           'fillRect': ref(f'Canvas/Options/Card/Scroll/Content/{name}/{slider_name}/Fill', 'RectTransform'),
                           'handleRect': ref(f'Canvas/Options/Card/Scroll/Content/{name}/{slider_name}/Handle', 'RectTransform')}], [
            obj('Fill', [rt((0, 0), (0.5, 1), size=(0, 0)), img('art/ui/slider_fill.svg', raycast=False)]),
            obj('Handle', [rt((0.5, 0.5), size=(90, 90)), img('art/ui/slider_knob.svg', raycast=False)]),
        ]),
    ])


def toggle_row(name, label_id):
    base = f'Canvas/Options/Card/Scroll/Content/{name}/Toggle'
    return obj(name, [rt(size=(820, 100))], [
        label('Label', label_id, 40, ML, INK, rt((0, 0), (1, 1), (0, 0.5), (0, 0), (-190, 0))),
        obj('Toggle', [rt((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(150, 84)),
                       {'type': 'Toggle', 'graphic': ref(base + '/On'), 'offGraphic': ref(base + '/Off')}], [
            obj('Off', [full(), img('art/ui/toggle_off.svg')]),
            obj('On', [full(), img('art/ui/toggle_on.svg')], active=False),
        ]),
    ])


LANGUAGES = [('English', SANS, 0), ('Español', SANS, 0), ('Français', SANS, 0), ('Português (Brasil)', SANS, 0),
             ('Русский', SANS, 0), ('简体中文', CJK, 2), ('繁體中文', CJK, 3), ('日本語', CJK, 0), ('Deutsch', SANS, 0),
             ('Italiano', SANS, 0), ('한국어', CJK, 1), ('ไทย', THAI, 0), ('Bahasa Melayu', SANS, 0)]


def chip(name, content, method, arg, target='Canvas/Options', type_='OptionsUIPage', size=(260, 92)):
    return obj(name, [rt(size=size), img('art/ui/chip.svg'), button(call(target, method, arg, type_))], [
        obj('Selected', [full(), img('art/ui/chip_selected.svg', raycast=False)], active=False),
        obj('Label', [rt(size=(-16, 0), amin=(0, 0), amax=(1, 1))] + content),
    ])


def options():
    content = 'Canvas/Options/Card/Scroll/Content'
    sizes = [chip(f'Size{i}', [text('', [32, 40, 48][i], MC, INK), {'type': 'UIText', 'id': id_}], 'SetTextSize', i)
             for i, id_ in enumerate(['UI_TEXT_SMALL', 'UI_TEXT_NORMAL', 'UI_TEXT_LARGE'])]
    langs = [chip(f'Lang{i}', [text(n, 32, MC, INK, f, face)], 'SetLanguage', i) for i, (n, f, face) in enumerate(LANGUAGES)]
    langs.append(chip('Lang13', [text('', 28, MC, INK), {'type': 'UIText', 'id': 'UI_TRANSLATION_TITLE'}], 'SetLanguage', 13))
    rows = [
        slider_row('Music', 'UI_OPTIONS_MUSIC', 'MusicSlider'),
        slider_row('Sound', 'UI_OPTIONS_SOUND', 'SoundSlider'),
        toggle_row('Notifications', 'UI_OPTIONS_NOTIFICATIONS'),
        toggle_row('ActivityLabel', 'UI_OPTIONS_ACTIVITY_LABEL'),
        toggle_row('ReducedMotion', 'UI_OPTIONS_REDUCED_MOTION'),
        label('TextSizeLabel', 'UI_OPTIONS_TEXT_SIZE', 42, ML, INK, rt(size=(820, 64))),
        obj('TextSizes', [rt(size=(820, 100)), {'type': 'HorizontalLayoutGroup', 'spacing': 20, 'childAlignment': 0.5,
                                                 'padding': {'left': 0, 'right': 0, 'top': 4, 'bottom': 0}}], sizes),
        label('LanguageLabel', 'UI_OPTIONS_LANGUAGE', 42, ML, INK, rt(size=(820, 64))),
        obj('Languages', [rt(size=(820, 400)), {'type': 'GridLayoutGroup', 'cellSize': [260, 92], 'cellSpacing': [20, 16],
                                                 'columns': 3, 'childAlignment': 0.5, 'fitContent': True}], langs),
        # Later pages put their buttons here (the code page, the transfer page, support, the
        # credits); the options page keeps the row out of the layout while it is empty.
        obj('ExtraEntries', [rt(size=(820, 100)), {'type': 'HorizontalLayoutGroup', 'spacing': 20}],
            moving_pages().option_entries(), active=False),
        # Help and the privacy choices, on a row of their own: the row above is full.
        obj('SupportRow', [rt(size=(820, 100)), {'type': 'HorizontalLayoutGroup', 'spacing': 20, 'childAlignment': 0.5}], [
            chip('Support', [text('', 32, MC, INK), {'type': 'UIText', 'id': 'UI_OPTIONS_SUPPORT'}], 'Open', None,
                 'Canvas/Support', 'SupportPopup', (400, 92)),
        ]),
        obj('Version', [rt(size=(820, 56)), text('', 34, ML, SOFT_INK)]),
        obj('Battery', [rt(size=(820, 70))], [
            label('Label', 'UI_OPTIONS_BATTERY', 34, ML, SOFT_INK, rt((0, 0), (0, 1), (0, 0.5), (0, 0), (300, 0))),
            obj('Bar', [rt((0, 0.5), pivot=(0, 0.5), pos=(320, 0), size=(300, 36)), img('art/ui/slider_track.svg', raycast=False)], [
                obj('Fill', [full(), img('art/ui/slider_fill.svg', raycast=False, fillAmount=1)]),
            ]),
        ]),
        obj('Saved', [rt(size=(820, 56)), text('', 34, ML, SOFT_INK)]),
        label('DebugLabel', 'UI_OPTIONS_DEBUG', 36, ML, INK, rt(size=(820, 60))),
        obj('Debug', [rt(size=(820, 420)), img('art/ui/text_field.svg', raycast=False)], [
            obj('Text', [rt((0, 0), (1, 1), size=(-40, -30)), text('', 24, UL, SOFT_INK)]),
        ]),
    ]
    fields = {
        'musicSlider': ref(content + '/Music/MusicSlider', 'Slider'),
        'soundSlider': ref(content + '/Sound/SoundSlider', 'Slider'),
        'notificationToggle': ref(content + '/Notifications/Toggle', 'Toggle'),
        'activityLabelToggle': ref(content + '/ActivityLabel/Toggle', 'Toggle'),
        'reducedMotionToggle': ref(content + '/ReducedMotion/Toggle', 'Toggle'),
        'textSizeMarks': [ref(f'{content}/TextSizes/Size{i}/Selected') for i in range(3)],
        'languageMarks': [ref(f'{content}/Languages/Lang{i}/Selected') for i in range(14)],
        'debugText': ref(content + '/Debug/Text', 'TextBox'),
        'versionText': ref(content + '/Version', 'TextBox'),
        'batteryFill': ref(content + '/Battery/Bar/Fill', 'Image'),
        'savedText': ref(content + '/Saved', 'TextBox'),
        'extraEntries': ref(content + '/ExtraEntries'),
        'scroll': ref('Canvas/Options/Card/Scroll', 'ScrollView'),
    }
    scroll = obj('Scroll', [rt((0, 0), (1, 1), (0.5, 1), (0, -170), (-80, -210)), img(color=CLEAR), {'type': 'RectMask'},
                            {'type': 'ScrollView', 'content': ref(content, 'RectTransform'), 'horizontal': False, 'vertical': True}], [
        obj('Content', [rt((0, 1), pivot=(0, 1), size=(880, 2000)),
                        {'type': 'VerticalLayoutGroup', 'spacing': 22, 'fitContent': True, 'childAlignment': 0.5,
                         'padding': {'left': 0, 'right': 0, 'top': 10, 'bottom': 40}}], rows),
    ])
    return page('Options', 'OptionsUIPage', (960, 1500), 'art/ui/panel_large.svg', [scroll], fields, 'UI_OPTIONS_TITLE')


def ok_button(name, id_, target, method, type_, pos, sprite='art/ui/button.svg', arg=None):
    return obj(name, [rt((0.5, 0), pos=pos, size=(340, 116)), img(sprite), button(call(target, method, arg, type_))], [
        obj('Label', [full(), text('', 42, MC, INK), {'type': 'UIText', 'id': id_}]),
    ])


def info_popup():
    return page('Info', 'InfoPopup', (900, 700), 'art/ui/panel_card.svg', [
        obj('TitleText', [rt((0, 1), (1, 1), (0.5, 1), (0, -50), (-120, 100)), text('', 56, MC, INK)]),
        obj('Description', [rt((0, 0), (1, 1), (0.5, 0.5), (0, 10), (-120, -320)), text('', 38, MC, INK)]),
        ok_button('Ok', 'UI_OK', 'Canvas/Info', 'Close', 'InfoPopup', (0, 110)),
    ], {'title': ref('Canvas/Info/Card/TitleText', 'TextBox'), 'description': ref('Canvas/Info/Card/Description', 'TextBox')},
        close=False)


def exit_popup():
    return page('Exit', 'ExitPopup', (900, 700), 'art/ui/panel_card.svg', [
        label('Body', 'UI_EXIT_BODY', 38, MC, INK, rt((0, 0), (1, 1), (0.5, 0.5), (0, 10), (-120, -380))),
        ok_button('Leave', 'UI_YES', 'Canvas/Exit', 'Exit', 'ExitPopup', (-190, 100)),
        ok_button('Stay', 'UI_NO', 'Canvas/Exit', 'Close', 'ExitPopup', (190, 100), 'art/ui/button_mint.svg'),
    ], title_id='UI_EXIT_TITLE', close=False)


def loading_popup():
    return page('Loading', 'LoadingPopup', (760, 300), 'art/ui/panel_card.svg', [
        obj('Spinner', [rt((0, 0.5), pos=(110, 0), size=(110, 110)), img('art/ui/spinner.svg', raycast=False)]),
        obj('Text', [rt((0, 0), (1, 1), pos=(80, 0), size=(-240, -40)), text('', 40, MC, INK)]),
    ], {'text': ref('Canvas/Loading/Card/Text', 'TextBox'), 'spinner': ref('Canvas/Loading/Card/Spinner', 'RectTransform'),
        'closesAlone': True, 'sounds': False}, close=False)


def help_page():
    return page('Help', 'HelpPage', (900, 1000), 'art/ui/panel_card.svg', [
        obj('Picture', [rt((0.5, 1), pos=(0, -250), size=(150, 150)), img('art/ui/help.svg', raycast=False)]),
        label('Body', 'UI_HELP_BODY', 38, UC, INK, rt((0, 0), (1, 1), (0.5, 1), (0, -350), (-120, -470))),
        label('Continue', 'UI_TAP_TO_CONTINUE', 36, MC, SOFT_INK, rt((0, 0), (1, 0), (0.5, 0), (0, 50), (-120, 70))),
    ], {'card': ref('Canvas/Help/Card', 'RectTransform')}, 'UI_HELP_TITLE', close=False)


def support_page():
    """Help and the privacy choices: where the player lives, what opting out means there, and
    the switch itself."""
    base = 'Canvas/Support/Card'

    def wide(name, id_, method, x, y_from_top=None, y_from_bottom=None, sprite='art/ui/button.svg', size=(380, 116)):
        r = rt((0.5, 1), pos=(x, -y_from_top), size=size) if y_from_top is not None else rt((0.5, 0), pos=(x, y_from_bottom), size=size)
        return obj(name, [r, img(sprite), button(call('Canvas/Support', method, type_='SupportPopup'))], [
            obj('Label', [full(), text('', 40, MC, INK), {'type': 'UIText', 'id': id_}]),
        ])

    explanation = lambda name, id_: obj(name, [rt((0, 1), (1, 1), (0.5, 1), (0, -480), (-140, 330)), text('', 36, UC, INK),
                                               {'type': 'UIText', 'id': id_}], active=False)
    return page('Support', 'SupportPopup', (960, 1300), 'art/ui/panel_card.svg', [
        wide('HowToPlay', 'UI_HELP_TITLE', 'SupportButton', 0, y_from_top=250, size=(560, 116)),
        label('Where', 'UI_SUPPORT_WHERE', 40, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -380), (-120, 100))),
        obj('LocationButtons', [rt((0, 1), (1, 1), (0.5, 1), (0, -500), (0, 130))], [
            wide('California', 'UI_SUPPORT_CALIFORNIA', 'California', -200, y_from_top=0),
            wide('EUUK', 'UI_SUPPORT_EUUK', 'EUUK', 200, y_from_top=0),
        ]),
        explanation('CaliforniaText', 'UI_SUPPORT_CALIFORNIA_TEXT'),
        explanation('EUUKText', 'UI_SUPPORT_EUUK_TEXT'),
        obj('OptButtons', [rt((0, 0), (1, 0), (0.5, 0), (0, 260), (0, 130))], [
            wide('OptOut', 'UI_SUPPORT_OPT_OUT', 'OptOut', -200, y_from_bottom=0),
            wide('OptIn', 'UI_SUPPORT_OPT_IN', 'OptIn', 200, y_from_bottom=0, sprite='art/ui/button_mint.svg'),
        ], active=False),
        obj('State', [rt((0, 0), (1, 0), (0.5, 0), (0, 120), (-140, 100)), text('', 34, MC, SOFT_INK)]),
    ], {'page': ref('Canvas/Help', 'HelpPage'), 'LocationButtons': ref(base + '/LocationButtons'),
        'CaliforniaText': ref(base + '/CaliforniaText'), 'EUUKText': ref(base + '/EUUKText'),
        'OptButtons': ref(base + '/OptButtons'), 'stateText': ref(base + '/State', 'TextBox')}, 'UI_OPTIONS_SUPPORT')


WRITING = [('Japanese', 'UI_WRITING_JAPANESE'), ('Korean', 'UI_WRITING_KOREAN'), ('Simplified', 'UI_WRITING_CN_SIMPLIFIED'),
           ('Traditional', 'UI_WRITING_CN_TRADITIONAL'), ('Cyrillic', 'UI_WRITING_CYRILLIC'), ('Latin', 'UI_WRITING_LATIN')]


def translation_popup():
    base = 'Canvas/Translation/Card'
    chips = [chip(n, [text('', 30, MC, INK), {'type': 'UIText', 'id': id_}], 'SetWritingSystem', i + 1,
                  target='Canvas/Translation', type_='TranslationPopup', size=(380, 84)) for i, (n, id_) in enumerate(WRITING)]
    return page('Translation', 'TranslationPopup', (960, 1240), 'art/ui/panel_large.svg', [
        label('Hint', 'UI_TRANSLATION_HINT', 36, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -160), (-120, 110))),
        obj('Field', [rt((0.5, 1), pos=(0, -340), size=(820, 120)), img('art/ui/text_field.svg'),
                      {'type': 'InputField', 'textComponent': ref(base + '/Field/Text', 'TextBox'),
                       'placeholder': ref(base + '/Field/Placeholder'), 'characterLimit': 300}], [
            obj('Placeholder', [rt((0, 0), (1, 1), size=(-60, 0)), text('docs.google.com/spreadsheets/d/…', 30, ML, SOFT_INK)]),
            obj('Text', [rt((0, 0), (1, 1), size=(-60, 0)), text('', 30, ML, INK)]),
        ]),
        label('Writing', 'UI_TRANSLATION_WRITING', 40, ML, INK, rt((0.5, 1), pos=(0, -470), size=(820, 70))),
        obj('Systems', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(820, 320)),
                        {'type': 'GridLayoutGroup', 'cellSize': [380, 84], 'cellSpacing': [40, 18], 'columns': 2}], chips),
        ok_button('Load', 'UI_TRANSLATION_LOAD', 'Canvas/Translation', 'CheckUrl', 'TranslationPopup', (0, 110)),
    ], {'inputField': ref(base + '/Field', 'InputField'),
        'writingMarks': [ref(f'{base}/Systems/{n}/Selected') for n, _ in WRITING]}, 'UI_TRANSLATION_TITLE')


def daily_popup():
    base = 'Canvas/Daily/Card'
    nodes, prizes = [], []
    for i in range(7):
        x = -360 + 120 * i
        pic = 'art/ui/ticket.svg' if i in (0, 2, 4) else 'art/ui/carrot_pile.svg'
        kids = [obj('Prize', [rt(pos=(0, 110), size=(100, 72)), img(pic, raycast=False, preserveAspect=True)])]
        if i == 6:
            kids.append(obj('Extra', [rt(pos=(0, 176), size=(100, 72)), img('art/ui/ticket.svg', raycast=False, preserveAspect=True)]))
        kids += [obj('Circle', [rt(size=(96, 96)), img('art/ui/day_node.svg', raycast=False)]),
                 obj('Tick', [rt(size=(80, 80)), img('art/ui/day_tick.svg', raycast=False)], active=False),
                 obj('Tab', [rt(pos=(0, -88), size=(118, 54)), img('art/ui/day_tab.svg', raycast=False)], [
                     obj('Text', [full(), text(f'{i + 1}', 26, MC, INK)])])]
        nodes.append(obj(f'Node{i}', [rt(pos=(x, 0), size=(110, 110))], kids))
    node_refs = [{'outerCircle': ref(f'{base}/Nodes/Node{i}/Circle', 'Image'), 'tick': ref(f'{base}/Nodes/Node{i}/Tick', 'Image'),
                  'dayTab': ref(f'{base}/Nodes/Node{i}/Tab', 'Image'), 'dayText': ref(f'{base}/Nodes/Node{i}/Tab/Text', 'TextBox')}
                 for i in range(7)]
    return page('Daily', 'DailyPrizePage', (960, 900), 'art/ui/panel_card.svg', [
        obj('Nodes', [rt(pos=(0, 30), size=(860, 300)),
                      {'type': 'DailyIndicator', 'dailySlider': ref(base + '/Nodes/Slider', 'Slider'),
                       'sparkObject': ref(base + '/Spark', 'RectTransform'), 'dailyButton': ref(base + '/Collect', 'Button'),
                       'nodes': node_refs}], [
            obj('Slider', [rt(size=(720, 30)), img('art/ui/slider_track.svg', raycast=False),
                           {'type': 'Slider', 'minValue': -1, 'maxValue': 6, 'value': -1, 'interactable': False,
                            'fillRect': ref(base + '/Nodes/Slider/Fill', 'RectTransform')}], [
                obj('Fill', [rt((0, 0), (0, 1), size=(0, 0)), img('art/ui/slider_fill.svg', raycast=False)]),
            ]),
        ] + nodes),
        label('Body', 'UI_DAILY_GIFT_BODY', 36, MC, SOFT_INK, rt((0, 0), (1, 0), (0.5, 0), (0, 250), (-120, 80))),
        ok_button('Collect', 'UI_FARM_COLLECT', base + '/Nodes', 'PlayAnim', 'DailyIndicator', (0, 110), 'art/ui/button_mint.svg'),
        obj('Spark', [rt(size=(150, 150)), img('art/ui/spark.svg', raycast=False)], active=False),
    ], {'indicator': ref(base + '/Nodes', 'DailyIndicator')}, 'UI_DAILY_GIFT', close=False)


def inventory_page_beside_shop():
    return page('Inventory', 'ItemDisplay', (990, 900), 'art/ui/panel_bag.svg', [
        obj('Carrots', [rt((0, 1), pivot=(0, 1), pos=(60, -50), size=(300, 90)), text('0', 48, ML, INK)]),
        {'template': 'UI/ItemGrid', 'name': 'Grid', 'components': [rt(pos=(0, -60), size=(940, 580))]},
    ], {'carrotsDisplay': ref('Canvas/Inventory/Card/Carrots', 'TextBox'),
        'itemScroll': ref('Canvas/Inventory/Card/Grid', 'ItemScroll')}, 'UI_BAG_TITLE')


def activity_label():
    return obj('ActivityLabel', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 0)),
                                 {'type': 'ActivityLabel', 'panel': ref('Canvas/ActivityLabel/Panel'),
                                  'text': ref('Canvas/ActivityLabel/Panel/Text', 'TextBox')}], [
        obj('Panel', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 190), size=(860, 170)), img('art/ui/label.svg', raycast=False)], [
            obj('Text', [rt((0, 0), (1, 1), size=(-70, -20)), text('', 38, MC, INK)]),
        ], active=False),
    ])


def moving_pages():
    # Imported when used: it builds on this file's pieces.
    import ui_moving_pages
    return ui_moving_pages


def canvas():
    pages = ['Options', 'Info', 'Exit', 'Loading', 'Help', 'Translation', 'Daily', 'Inventory', 'Support']
    page_types = {'Options': 'OptionsUIPage', 'Info': 'InfoPopup', 'Exit': 'ExitPopup', 'Loading': 'LoadingPopup',
                  'Help': 'HelpPage', 'Translation': 'TranslationPopup', 'Daily': 'DailyPrizePage', 'Inventory': 'ItemDisplay',
                  'Support': 'SupportPopup'}
    pages += list(moving_pages().PAGES)
    page_types.update(moving_pages().PAGES)
    controller = {
        'type': 'UIController',
        # The controller's page list. Later pages (diary, shops, capsules, mail, codes, transfer,
        # support, credits) join it here and in the menu's group as they arrive.
        'pages': [ref(f'Canvas/{p}', page_types[p]) for p in pages if p != 'Daily'],
        'menuGroup': ref('Canvas/Menu/Group', 'VerticalLayoutGroup'),
        'menuBacking': ref('Canvas/Menu/Backing', 'Image'),
        'menuTab': ref('Canvas/Menu/Tab', 'Button'),
        'itemsBtn': ref('Canvas/Menu/Group/ItemsBtn', 'Button'),
        'optionsBtn': ref('Canvas/Menu/Group/OptionsBtn', 'Button'),
        'coinsBtn': ref('Canvas/CarrotCounter', 'Button'),
        'menuNotification': ref('Canvas/Menu/Tab/Notification', 'Image'),
        'coinsTransform': ref('Canvas/CarrotCounter', 'RectTransform'),
        'coinsIcon': ref('Canvas/CarrotCounter/Icon', 'RectTransform'),
        'carrotsDisplay': ref('Canvas/CarrotCounter/Count', 'RectTransform'),
        'info': ref('Canvas/Info', 'InfoPopup'),
        'exitPopup': ref('Canvas/Exit', 'ExitPopup'),
        'loadingPopup': ref('Canvas/Loading', 'LoadingPopup'),
        'settingsPage': ref('Canvas/Options', 'OptionsUIPage'),
        'translationPopUp': ref('Canvas/Translation', 'TranslationPopup'),
        'helpPage': ref('Canvas/Help', 'HelpPage'),
        'itemsMenu': ref('Canvas/Bag', 'ItemsMenu'),
        'dailyPopup': ref('Canvas/Daily', 'DailyPrizePage'),
        'activityLabel': ref('Canvas/ActivityLabel', 'ActivityLabel'),
        'backButton': ref('Canvas/BackButton'),
        'worldUI': ref('Canvas/WorldIcons'),
    }
    return obj('Canvas', [
        {'type': 'Canvas', 'referenceResolution': [1080, 1920], 'matchWidthOrHeight': 1, 'sortingOrder': 0},
        {'type': 'LocalisationHelper'},
        controller,
    ], [
        obj('WorldIcons', [full()]),
        counter(),
        None,  # the use-item prompt keeps its place (filled in below)
        activity_label(),
        bag(),
        menu(),
        obj('BackButton', [rt((0, 0), pivot=(0, 0), pos=(30, 30), size=(120, 120)), img('art/ui/arrow_left.svg'),
                           button(call('Canvas', 'Back', type_='UIController'))], active=False),
        options(), info_popup(), exit_popup(), help_page(), translation_popup(), daily_popup(),
        inventory_page_beside_shop(), moving_pages().codes_popup(), moving_pages().transfer_popup(), support_page(),
        loading_popup(),
    ])


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    for name, make in (('InventorySlot', inventory_slot), ('InventoryPage', inventory_page), ('ItemGrid', item_grid),
                       ('WorldIcon', world_icon)):
        with open(os.path.join(TEMPLATES, name + '.json'), 'w') as f:
            f.write(json.dumps(make(), indent=1, ensure_ascii=False) + '\n')
    with open(SCENE) as f:
        scene = json.load(f)
    old = next(o for o in scene['objects'] if o['name'] == 'Canvas')
    prompt = next(c for c in old['children'] if c['name'] == 'UseItemPrompt')
    new = canvas()
    new['children'] = [prompt if c is None else c for c in new['children']]
    scene['objects'][scene['objects'].index(old)] = new
    with open(SCENE, 'w') as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')
    moving_pages().write_reset_scene()


if __name__ == '__main__':
    main()
