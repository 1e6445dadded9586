#!/usr/bin/env python3
"""Puts the collections into the world scene's interface: the diary page (a scrolling list of the
pages earned, newest first, with the totals), the pop-up of a new page, the menu's diary button,
the list slot template, the banner of a new fish, the badge of a catch's rarity, the deep
forest's interlude card, and the
controller's references to them. Only these objects are rewritten;
run it after make_ui_layout.py (which lays out the rest of the canvas) and make_diary.py.
Run from the repository root: python3 docs/art_source/make_diary_ui.py"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from make_ui_layout import (SCENE, TEMPLATES, INK, SOFT_INK, WHITE, DIM, CLEAR, UL, UC, ML, MC, LC, SANS, CJK, THAI,  # noqa: E402
                            rt, full, img, text, call, button, ref, obj, label)

PANELS = 5
ROW = 555


def slot():
    # A slot only takes a row of the list; the panels are laid onto the slots in view.
    return obj('DiarySlot', [rt(size=(900, ROW))])


def panel(k):
    return obj(f'Panel{k}', [rt(size=(880, ROW - 25)), img('art/ui/panel_card.svg')], [
        obj('Photo', [rt((0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(400, 360)), img(preserveAspect=True, raycast=False)]),
        obj('Title', [rt((0, 1), (1, 1), (0, 1), (450, -40), (-480, 110)), text('', 44, ML, INK)]),
        obj('Description', [rt((0, 0), (1, 1), (0, 1), (450, -150), (-480, -230)), text('', 30, UL, SOFT_INK)]),
        obj('Date', [rt((0, 0), (1, 0), (0, 0), (450, 26), (-480, 50)), text('', 28, ML, SOFT_INK)]),
    ], active=False)


def diary_page():
    card = 'Canvas/Diary/Card'
    fields = {
        'diaryEntries': {'include': 'data/diary.json'},
        'diaryCount': ref(card + '/Totals/Count', 'TextBox'),
        'cmDiaryCount': ref(card + '/Totals/ClubMoon/Count', 'TextBox'),
        'cmDiaryCounter': ref(card + '/Totals/ClubMoon'),
        'diarySlotPrefab': 'UI/DiarySlot',
        'DiaryPopUp': ref('Canvas/DiaryPopUp', 'NewDiaryPopUp'),
        'PopUpIcon': ref('Canvas/DiaryPopUp/Card/Photo', 'Image'),
        'newDiaryTitle': ref('Canvas/DiaryPopUp/Card/Title', 'TextBox'),
        'newDiaryDescription': ref('Canvas/DiaryPopUp/Card/Backdrop/Description', 'TextBox'),
        'descriptionBackdrop': ref('Canvas/DiaryPopUp/Card/Backdrop'),
        'diaryFlair': ref('Canvas/DiaryPopUp/Flair'),
        'notification': ref('Canvas/Menu/Group/DiaryBtn/Notification'),
        '_note': ref(card + '/List/Content/Note'),
        '_list': ref(card + '/List', 'ScrollView'),
        'scrollUp': ref(card + '/ScrollUp', 'Button'),
        'scrollDown': ref(card + '/ScrollDown', 'Button'),
        'shareButton': ref('Canvas/DiaryPopUp/Card/Share', 'Button'),
        'fishBookButton': ref(card + '/FishBookBtn'),
        # The scripts whose letters run taller or wider get smaller sizes and more room.
        'fontChanges': [
            {'languages': [0, 1, 2, 3, 9, 10, 13], 'titleFontSize': 44, 'bodyFontSize': 30, 'lineSpacing': 1.0},
            {'languages': [4], 'titleFontSize': 40, 'bodyFontSize': 28, 'lineSpacing': 1.0},
            {'languages': [5, 6, 7, 8, 11], 'titleFontSize': 40, 'bodyFontSize': 28, 'lineSpacing': 1.15},
            {'languages': [12], 'titleFontSize': 40, 'bodyFontSize': 30, 'lineSpacing': 1.25},
        ],
        'extraTitle': [ref('Canvas/DiaryPopUp/Card/Heading', 'TextBox')],
        'extraBody': [],
        'diaryDisplays': [{'displayTransform': ref(f'Canvas/Diary/Panel{k}', 'RectTransform')} for k in range(PANELS)],
    }
    list_view = obj('List', [rt((0, 0), (1, 1), (0.5, 1), (0, -250), (-60, -300)), img(color=CLEAR), {'type': 'RectMask'},
                             {'type': 'ScrollView', 'content': ref(card + '/List/Content', 'RectTransform'),
                              'horizontal': False, 'vertical': True}], [
        obj('Content', [rt((0, 1), pivot=(0, 1), size=(940, ROW)),
                        {'type': 'VerticalLayoutGroup', 'spacing': 0, 'fitContent': True, 'childAlignment': 0.5,
                         'padding': {'left': 0, 'right': 0, 'top': 0, 'bottom': 40}}], [
            # The list ends with Pilco's carrot doodle, as a diary's last page would.
            obj('Note', [rt(size=(860, 220))], [
                obj('Doodle', [rt(size=(120, 160)), img('art/items/carrot.svg', raycast=False, preserveAspect=True)]),
            ]),
        ]),
    ])
    totals = obj('Totals', [rt((0, 1), (1, 1), (0.5, 1), (0, -150), (-120, 80))], [
        obj('Label', [rt((0, 0.5), pivot=(0, 0.5), pos=(0, 0), size=(360, 70)), text('', 34, ML, SOFT_INK),
                      {'type': 'UIText', 'id': 'UI_DIARY_COUNT'}]),
        obj('Count', [rt((0, 0.5), pivot=(0, 0.5), pos=(360, 0), size=(200, 70)), text('2/2', 40, ML, INK)]),
        obj('ClubMoon', [rt((1, 0.5), pivot=(1, 0.5), pos=(0, 0), size=(260, 80))], [
            obj('Moon', [rt((0, 0.5), pivot=(0, 0.5), size=(70, 70)), img('art/ui/diary_moon.svg', raycast=False)]),
            obj('Count', [rt((0, 0.5), pivot=(0, 0.5), pos=(84, 0), size=(170, 70)), text('0/0', 40, ML, INK)]),
        ], active=False),
    ])
    card_kids = [
        label('Title', 'UI_DIARY_TITLE', 58, MC, INK, rt((0, 1), (1, 1), (0.5, 1), (0, -30), (-170, 110))),
        totals,
        list_view,
        obj('ScrollUp', [rt((1, 1), pivot=(0.5, 0.5), pos=(-70, -300), size=(96, 96)), img('art/ui/arrow_up.svg'),
                         button(call('Canvas/Diary', 'ScrollToTop', type_='DiaryPage'))], active=False),
        obj('ScrollDown', [rt((1, 0), pivot=(0.5, 0.5), pos=(-70, 90), size=(96, 96)), img('art/ui/arrow_down.svg'),
                           button(call('Canvas/Diary', 'ScrollToBottom', type_='DiaryPage'))], active=False),
        obj('Close', [rt((1, 1), pivot=(0.5, 0.5), pos=(-40, -40), size=(110, 110)), img('art/ui/close.svg'),
                      button(call('Canvas/Diary', 'Close', type_='DiaryPage'))]),
        # The fish book, once Pilco has one (or has caught a fish to write in it).
        obj('FishBookBtn', [rt((0, 1), pivot=(0.5, 0.5), pos=(70, -70), size=(120, 120)), img('art/ui/btn_fish_book.svg'),
                            button(call('Canvas', 'OpenPage', 'FishBook', type_='UIController'))], active=False),
    ]
    comp = {'type': 'DiaryPage', 'group': ref('Canvas/Diary', 'CanvasGroup')}
    comp.update(fields)
    return obj('Diary', [full(), {'type': 'CanvasGroup', 'alpha': 0}, comp], [
        obj('Backdrop', [full(), img(color=DIM)]),
        obj('Card', [rt(size=(1000, 1700)), img('art/ui/panel_large.svg')], card_kids),
    ] + [panel(k) for k in range(PANELS)], active=False)


def popup():
    return obj('DiaryPopUp', [full(), {'type': 'CanvasGroup', 'alpha': 0},
                              {'type': 'NewDiaryPopUp', 'group': ref('Canvas/DiaryPopUp', 'CanvasGroup'),
                               'page': ref('Canvas/Diary', 'DiaryPage')}], [
        obj('Backdrop', [full(), img(color=DIM)]),
        obj('Flair', [rt(size=(1060, 1060)), img('art/ui/diary_flair.svg', raycast=False)]),
        obj('Card', [rt(size=(900, 1240)), img('art/ui/panel_card.svg')], [
            label('Heading', 'UI_DIARY_NEW', 40, MC, SOFT_INK, rt((0, 1), (1, 1), (0.5, 1), (0, -30), (-80, 70))),
            obj('Photo', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(780, 560)), img(preserveAspect=True, raycast=False)]),
            obj('Title', [rt((0, 1), (1, 1), (0.5, 1), (0, -690), (-100, 90)), text('', 50, MC, INK)]),
            obj('Backdrop', [rt((0, 0), (1, 0), (0.5, 0), (0, 180), (-90, 300)), img(color=[1, 1, 1, 0.55], raycast=False)], [
                obj('Description', [rt((0, 0), (1, 1), size=(-50, -30)), text('', 34, UC, SOFT_INK)]),
            ]),
            obj('Share', [rt((0.5, 0), pos=(0, 90), size=(300, 100)), img('art/ui/button_mint.svg'),
                          button(call('Canvas/Diary', 'Share', type_='DiaryPage'))], [
                obj('Label', [full(), text('', 40, MC, INK), {'type': 'UIText', 'id': 'UI_DIARY_SHARE'}]),
            ]),
        ]),
    ], active=False)


def new_fish_banner():
    # Over the top of the screen for a few seconds when a kind is caught for the first time.
    return obj('NewFish', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(760, 230)), img('art/ui/label.svg', raycast=False),
                           {'type': 'NewFishBanner', 'showFor': 3}], [
        label('Heading', 'UI_FISH_NEW', 36, MC, SOFT_INK, rt((0, 1), (1, 1), (0.5, 1), (60, -24), (-200, 60))),
        obj('Icon', [rt((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(170, 170)), img(preserveAspect=True, raycast=False)]),
        obj('Name', [rt((0, 0), (1, 1), (0.5, 0.5), (90, -20), (-260, -90)), text('', 46, MC, INK)]),
    ], active=False)


def catch_rarity():
    # Every catch shows its rarity for a moment, under the banner of a new kind.
    return obj('CatchRarity', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -510), size=(150, 150)),
                               img('art/ui/rarity_common.svg', preserveAspect=True, raycast=False),
                               {'type': 'CatchRarity', 'showFor': 1.6}], active=False)


# The interlude's lines live in content/data/deep_forest_lines.json, with their translations:
# the scene made here carries none, so remaking it loses no language.


def interlude():
    base = 'Canvas/Interlude'
    fields = {
        'circleRect': ref(base + '/Circle', 'RectTransform'),
        'nameText': ref(base + '/Line', 'TextBox'),
        'explorationText': ref(base + '/Stats/Steps', 'TextBox'),
        'foodText': ref(base + '/Stats/Food', 'TextBox'),
        'blur': [ref(base + '/Shade', 'Image')],
        'hikingGraphic': ref(base + '/Circle/Hiking'),
        'eatingGraphic': ref(base + '/Circle/Eating'),
        'tiredGraphic': ref(base + '/Circle/Tired'),
        'foodDisplay': ref(base + '/Circle/Food', 'Image'),
        'foodObscure': ref(base + '/Circle/Food', 'CanvasGroup'),
    }
    comp = {'type': 'DeepForestInterlude', 'group': ref(base, 'CanvasGroup')}
    comp.update(fields)
    return obj('Interlude', [full(), {'type': 'CanvasGroup', 'alpha': 0}, comp], [
        obj('Shade', [full(), img(color=[0, 0, 0, 1])]),
        obj('Circle', [rt(pos=(0, 120), size=(768, 768)), img('art/ui/interlude_circle.svg', raycast=False)], [
            obj('Hiking', [rt(pos=(0, -40), size=(360, 430)), img('art/pilco/pilco_walk1.svg', raycast=False, preserveAspect=True)]),
            obj('Eating', [rt(pos=(-60, -40), size=(360, 430)), img('art/pilco/pilco_eat.svg', raycast=False, preserveAspect=True)],
                active=False),
            obj('Tired', [rt(pos=(0, -80), size=(430, 360)), img('art/pilco/pilco_sleep.svg', raycast=False, preserveAspect=True)],
                active=False),
            obj('Food', [rt(pos=(170, -60), size=(170, 170)), img(raycast=False, preserveAspect=True),
                         {'type': 'CanvasGroup', 'alpha': 1}], active=False),
        ]),
        obj('Line', [rt((0, 0), (1, 0), (0.5, 0), (0, 420), (-160, 300)), text('', 46, MC, WHITE)]),
        obj('Stats', [rt((0, 0), (1, 0), (0.5, 0), (0, 260), (-200, 80))], [
            obj('StepsIcon', [rt((0, 0.5), pivot=(0, 0.5), pos=(120, 0), size=(70, 70)), img('art/ui/interlude_steps.svg', raycast=False)]),
            obj('Steps', [rt((0, 0.5), pivot=(0, 0.5), pos=(200, 0), size=(160, 70)), text('0', 44, ML, WHITE)]),
            obj('FoodIcon', [rt((1, 0.5), pivot=(1, 0.5), pos=(-200, 0), size=(70, 70)), img('art/ui/interlude_food.svg', raycast=False)]),
            obj('Food', [rt((1, 0.5), pivot=(1, 0.5), pos=(-40, 0), size=(160, 70)), text('0', 44, ML, WHITE)]),
        ]),
    ], active=False)


def fish_book():
    base = 'Canvas/FishBook'
    def entry(k):
        y = 330 - k * 330
        return obj(f'Entry{k}', [rt(pos=(0, y), size=(760, 300))], [
            obj('Icon', [rt((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(230, 230)), img(raycast=False, preserveAspect=True)]),
            obj('Title', [rt((0, 1), (1, 1), (0, 1), (260, -20), (-270, 70)), text('', 42, ML, INK)]),
            obj('Description', [rt((0, 0), (1, 1), (0, 1), (260, -95), (-270, -110)), text('', 28, UL, SOFT_INK)]),
        ])
    fields = {
        'introPage': ref(base + '/Book/Cover'),
        'pageRect': ref(base + '/Book/Page', 'RectTransform'),
        'pageNumber': ref(base + '/Book/Page/Number', 'TextBox'),
        'entries': [{'fishIcon': ref(f'{base}/Book/Page/Entry{k}/Icon', 'Image'),
                     'fishTitle': ref(f'{base}/Book/Page/Entry{k}/Title', 'TextBox'),
                     'fishDesc': ref(f'{base}/Book/Page/Entry{k}/Description', 'TextBox')} for k in range(3)],
    }
    comp = {'type': 'FishingDiary', 'group': ref(base, 'CanvasGroup')}
    comp.update(fields)
    return obj('FishBook', [full(), {'type': 'CanvasGroup', 'alpha': 0}, comp], [
        obj('Backdrop', [full(), img(color=DIM)]),
        obj('Book', [rt(size=(900, 1300))], [
            obj('Cover', [full(), img('art/ui/fish_book_cover.svg'), button(call(base, 'FlipIntro', type_='FishingDiary'))]),
            obj('Page', [full(), img('art/ui/fish_book_page.svg')], [entry(k) for k in range(3)] + [
                obj('Number', [rt((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(300, 60)), text('1/1', 34, MC, SOFT_INK)]),
            ], active=False),
        ]),
        obj('Back', [rt((0, 0), pivot=(0.5, 0.5), pos=(160, 200), size=(120, 120)), img('art/ui/arrow_left.svg'),
                     button(call(base, 'ReverseFlip', type_='FishingDiary'))]),
        obj('Next', [rt((1, 0), pivot=(0.5, 0.5), pos=(-160, 200), size=(120, 120)), img('art/ui/arrow_right.svg'),
                     button(call(base, 'FlipPage', type_='FishingDiary'))]),
        obj('Close', [rt((1, 1), pivot=(0.5, 0.5), pos=(-110, -260), size=(110, 110)), img('art/ui/close.svg'),
                      button(call(base, 'CloseBook', type_='FishingDiary'))]),
    ], active=False)


def menu_entry():
    return obj('DiaryBtn', [rt((0, 1), pivot=(0.5, 0.5), size=(160, 160)), img('art/ui/btn_diary.svg'),
                            button(call('Canvas', 'OpenPage', 'Diary', type_='UIController'))], [
        obj('Label', [rt((0, 0), (1, 0), (0.5, 0), (0, 4), (20, 44)), text('', 28, MC, INK),
                      {'type': 'UIText', 'id': 'UI_MENU_DIARY'}]),
        obj('Notification', [rt((1, 1), pos=(-16, -16), size=(44, 44)), img('art/ui/notification_dot.svg', raycast=False)],
            active=False),
    ])


def put(children, new, after=None):
    """Replaces the child of the same name, or adds it (after the named child when given)."""
    for i, c in enumerate(children):
        if c.get('name') == new['name']:
            children[i] = new
            return
    if after:
        for i, c in enumerate(children):
            if c.get('name') == after:
                children.insert(i + 1, new)
                return
    children.append(new)


def main():
    with open(os.path.join(TEMPLATES, 'DiarySlot.json'), 'w') as f:
        f.write(json.dumps(slot(), indent=1, ensure_ascii=False) + '\n')
    with open(SCENE) as f:
        scene = json.load(f)
    canvas = next(o for o in scene['objects'] if o['name'] == 'Canvas')
    put(canvas['children'], diary_page(), after='Inventory')
    put(canvas['children'], popup(), after='Diary')
    put(canvas['children'], new_fish_banner(), after='DiaryPopUp')
    put(canvas['children'], catch_rarity(), after='NewFish')
    put(canvas['children'], interlude(), after='CatchRarity')
    put(canvas['children'], fish_book(), after='Interlude')
    menu = next(c for c in canvas['children'] if c['name'] == 'Menu')
    group = next(c for c in menu['children'] if c['name'] == 'Group')
    put(group['children'], menu_entry(), after='ItemsBtn')
    controller = next(c for c in canvas['components'] if c['type'] == 'UIController')
    mine = {'Canvas/Diary': 'DiaryPage', 'Canvas/DiaryPopUp': 'NewDiaryPopUp', 'Canvas/Interlude': 'DeepForestInterlude',
            'Canvas/FishBook': 'FishingDiary'}
    # The pages keep their places in the controller's list (other scripts add theirs); only the
    # missing ones are added at the end.
    listed = {p['ref'] for p in controller['pages']}
    controller['pages'] = [ref(p['ref'], mine[p['ref']]) if p['ref'] in mine else p for p in controller['pages']]
    controller['pages'] += [ref(path, type_) for path, type_ in mine.items() if path not in listed]
    controller['diaryBtn'] = ref('Canvas/Menu/Group/DiaryBtn', 'Button')
    controller['NewFishCaught'] = ref('Canvas/NewFish')
    controller['rarityIcon'] = ref('Canvas/CatchRarity', 'Image')
    controller['raritySprites'] = [f'art/ui/rarity_{r}.svg' for r in ('common', 'uncommon', 'rare', 'legendary')]
    with open(SCENE, 'w') as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')


if __name__ == '__main__':
    main()
