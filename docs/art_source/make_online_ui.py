#!/usr/bin/env python3
"""The pages that reach beyond the game or pay for a moment of the player's time, on the world
scene's canvas: the carrot page of the shop menu (the daily video button, the offers), the
offerwall prompt, the red-packet page, the photo camera and the rate prompt, with the menu's
carrot button; the red envelope on the kitchen table at New Year, the cat napping in the garden
for the camera, and the camera item opening the camera. It draws the few pictures they need.
Run from the repository root after make_ui_layout.py, make_shops.py, make_toys.py and
make_diary_ui.py: python3 docs/art_source/make_online_ui.py"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
from make_ui_layout import (INK, SOFT_INK, MC, UC, button, call, full, img, label, obj, ok_button, page, ref,  # noqa: E402
                            rt, text)

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'content')
SCENES = os.path.join(ROOT, 'scenes')
UI_ART = os.path.join(ROOT, 'art', 'ui')
PROPS_ART = os.path.join(ROOT, 'art', 'props')
LINE = '#5b4636'
RED, GOLD, CREAM = '#e0574f', '#f3c54f', '#fffdf8'

# The envelope of the New Year, on the kitchen table; the cat in the garden that the camera
# can catch napping, and the diary page it earns.
ENVELOPE_AT = (9.05, -1.6, -0.1)
CAT_AT = (108.4, -2.78, -0.1)
CAT_DIARY_PAGE = 165
CAMERA_ITEM = 230
SUBJECT_LAYER = 10


def svg(w, h, body, pivot=None):
    p = f' data-pivot="{pivot}"' if pivot else ''
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{p}>\n{body}\n</svg>\n'


def st(fill, width=5):
    return f'fill="{fill}" stroke="{LINE}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def envelope(w, h, open_=False, line=5):
    """A red envelope with a gold knot; opened, its flap stands up and carrots peek out."""
    m = line
    body = f'<rect x="{m}" y="{h * 0.22}" width="{w - 2 * m}" height="{h * 0.78 - m}" rx="{w * 0.08}" {st(RED, line)}/>'
    if open_:
        flap = (f'<path d="M{m} {h * 0.26} L{w / 2} {m} L{w - m} {h * 0.26} Z" {st("#c9453e", line)}/>')
        carrots = ''.join(
            f'<g transform="translate({x} {h * 0.12}) rotate({r})"><path d="M-9 0 Q0 -8 9 0 Q6 26 0 40 Q-6 26 -9 0 Z" '
            f'{st("#f59a3a", line * 0.6)}/><path d="M-3 -2 q-6 -10 0 -14 q5 4 3 14" {st("#6fbf5d", line * 0.5)}/></g>'
            for x, r in ((w * 0.36, -14), (w * 0.5, 4), (w * 0.64, 16)))
        return flap + carrots + body + (f'<circle cx="{w / 2}" cy="{h * 0.6}" r="{w * 0.14}" {st(GOLD, line)}/>'
                                        f'<path d="M{w * 0.42} {h * 0.6} h{w * 0.16} M{w / 2} {h * 0.52} v{h * 0.16}" '
                                        f'fill="none" stroke="{LINE}" stroke-width="{line * 0.7}" stroke-linecap="round"/>')
    flap = f'<path d="M{m} {h * 0.24} L{w / 2} {h * 0.5} L{w - m} {h * 0.24}" fill="none" stroke="{LINE}" stroke-width="{line}" stroke-linejoin="round"/>'
    knot = (f'<circle cx="{w / 2}" cy="{h * 0.5}" r="{w * 0.13}" {st(GOLD, line)}/>'
            f'<path d="M{w / 2} {h * 0.5} l-{w * 0.1} {h * 0.22} M{w / 2} {h * 0.5} l{w * 0.1} {h * 0.22}" fill="none" '
            f'stroke="{GOLD}" stroke-width="{line * 1.6}" stroke-linecap="round"/>'
            f'<path d="M{w * 0.44} {h * 0.5} a{w * 0.06} {w * 0.06} 0 0 1 {w * 0.12} 0 a{w * 0.06} {w * 0.06} 0 0 1 -{w * 0.12} 0" '
            f'fill="none" stroke="{LINE}" stroke-width="{line * 0.6}"/>')
    return body + flap + knot


def wide_button(name, id_, target, method, type_, pos, sprite='art/ui/button.svg', width=400):
    """A button with room for the longer languages' words."""
    return obj(name, [rt((0.5, 0), pos=pos, size=(width, 116)), img(sprite), button(call(target, method, type_=type_))], [
        obj('Label', [rt((0, 0), (1, 1), size=(-24, 0)), text('', 38, MC, INK), {'type': 'UIText', 'id': id_}])])


def draw_art():
    os.makedirs(UI_ART, exist_ok=True)
    pictures = {
        os.path.join(UI_ART, 'btn_carrots.svg'): svg(200, 200, (
            f'<circle cx="100" cy="100" r="90" {st("#fff1e0")}/>'
            f'<path d="M98 64 q-20 -24 -8 -32 q12 8 12 30 M108 64 q10 -28 24 -28 q2 18 -16 28" {st("#6fbf5d", 4)}/>'
            f'<path d="M72 70 Q100 52 128 70 Q118 122 100 160 Q82 122 72 70 Z" {st("#f59a3a", 4)}/>'
            f'<path d="M84 92 h14 M90 112 h16 M94 132 h10" fill="none" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>')),
        os.path.join(UI_ART, 'red_packet.svg'): svg(300, 420, envelope(300, 420)),
        os.path.join(UI_ART, 'red_packet_open.svg'): svg(300, 420, envelope(300, 420, open_=True)),
        os.path.join(PROPS_ART, 'red_envelope.svg'): svg(40, 52, envelope(40, 52, line=2.2), pivot='0.5 0'),
        os.path.join(UI_ART, 'viewfinder.svg'): svg(600, 600, ''.join(
            f'<path d="{d}" fill="none" stroke="{CREAM}" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
            for d in ('M14 110 V14 H110', 'M490 14 H586 V110', 'M586 490 V586 H490', 'M110 586 H14 V490')) +
            f'<path d="M280 300 h40 M300 280 v40" fill="none" stroke="{CREAM}" stroke-width="6" stroke-linecap="round"/>'),
        os.path.join(UI_ART, 'shutter.svg'): svg(200, 200, (
            f'<circle cx="100" cy="100" r="90" {st(CREAM, 6)}/><circle cx="100" cy="100" r="64" {st("#f08a7e", 6)}/>'
            f'<circle cx="82" cy="80" r="12" fill="#fff" opacity="0.7"/>')),
        os.path.join(UI_ART, 'photo_frame.svg'): svg(720, 860, (
            f'<rect x="6" y="6" width="708" height="848" rx="18" {st(CREAM, 6)}/>'
            f'<rect x="50" y="50" width="620" height="620" fill="#2b2320" stroke="{LINE}" stroke-width="3"/>')),
        os.path.join(UI_ART, 'rate_stars.svg'): svg(520, 110, ''.join(
            f'<path transform="translate({56 + 102 * i} 58)" d="M0 -46 L13 -15 L45 -14 L20 7 L28 39 L0 21 L-28 39 L-20 7 '
            f'L-45 -14 L-13 -15 Z" {st(GOLD, 5)}/>' for i in range(5))),
    }
    for path, picture in pictures.items():
        with open(path, 'w') as f:
            f.write(picture)


# ---- the pages ------------------------------------------------------------------------------

def carrot_page():
    base = 'Canvas/Carrots/Card'
    return page('Carrots', 'CarrotShopPage', (900, 1000), 'art/ui/panel_card.svg', [
        obj('Pile', [rt((0.5, 1), pos=(0, -270), size=(260, 190)), img('art/ui/carrot_pile.svg', raycast=False, preserveAspect=True)]),
        label('VideoHint', 'UI_CARROTS_VIDEO_HINT', 36, MC, SOFT_INK, rt((0, 1), (1, 1), (0.5, 1), (0, -400), (-140, 110))),
        {'template': 'Ads/DailyAdButton', 'name': 'Video', 'components': [rt((0.5, 1), pos=(0, -600), size=(700, 170))]},
        wide_button('Offers', 'UI_CARROTS_OFFERS', 'Canvas/Offerwall', 'StartOffer', 'OfferwallPrompt', (0, 130), width=520),
        obj('NoVideos', [rt((0, 0), (1, 1), (0.5, 0.5), (0, -120), (-140, -560)), text('', 38, MC, INK),
                         {'type': 'UIText', 'id': 'UI_CARROTS_NO_VIDEOS'}], active=False),
    ], {'closesAlone': True, 'videoButton': ref(base + '/Video'), 'offerButton': ref(base + '/Offers'),
        'noVideos': ref(base + '/NoVideos')}, 'UI_MENU_CARROTS')


def offerwall_prompt():
    base = 'Canvas/Offerwall/Card'
    layout = lambda name, id_, active: obj(name, [rt((0, 0), (1, 1), (0.5, 0.5), (0, 40), (-140, -380))], [
        obj('Text', [full(), text('', 38, MC, INK), {'type': 'UIText', 'id': id_}])], active=active)
    return page('Offerwall', 'OfferwallPrompt', (900, 800), 'art/ui/panel_card.svg', [
        layout('Start', 'UI_OFFERWALL_INVITE', True),
        layout('NoOffers', 'UI_OFFERWALL_NONE', False),
        layout('Success', 'UI_OFFERWALL_EARNED', False),
        ok_button('Ok', 'UI_OK', 'Canvas/Offerwall', 'Okay', 'OfferwallPrompt', (0, 100), 'art/ui/button_mint.svg'),
    ], {'startOfferwall': ref(base + '/Start'), 'noOffers': ref(base + '/NoOffers'),
        'successfulOfferwall': ref(base + '/Success')}, 'UI_OFFERWALL_TITLE')


def red_packet_page():
    base = 'Canvas/RedPacket/Card'
    return page('RedPacket', 'RedPacketUI', (900, 1200), 'art/ui/panel_card.svg', [
        obj('Packet', [rt(pos=(0, -20), size=(420, 588)), img(color=[1, 1, 1, 0]),
                       button(call('Canvas/RedPacket', 'Shake', type_='RedPacketUI'))], [
            obj('Closed', [full(), img('art/ui/red_packet.svg', raycast=False, preserveAspect=True)]),
            obj('Open', [full(), img('art/ui/red_packet_open.svg', raycast=False, preserveAspect=True)], active=False),
            obj('Flap', [rt((0.5, 1), pos=(0, -120), size=(60, 60))]),
        ]),
        label('Hint', 'UI_RED_PACKET_HINT', 38, MC, SOFT_INK, rt((0, 0), (1, 0), (0.5, 0), (0, 70), (-140, 100))),
    ], {'packet': ref(base + '/Packet', 'RectTransform'), 'closedLook': ref(base + '/Packet/Closed'),
        'openLook': ref(base + '/Packet/Open'), 'flap': ref(base + '/Packet/Flap')}, 'UI_RED_PACKET_TITLE')


def camera_page():
    root = 'Canvas/Camera'
    comp = {'type': 'CameraPopup', 'group': ref(root, 'CanvasGroup'), 'backing': ref(root + '/Backing', 'Image'),
            'drag': ref(root + '/Viewfinder', 'CameraDrag'), 'overlay': ref(root + '/Photo'),
            'photoDisplay': ref(root + '/Photo/Frame/Print', 'PhotoPrint'),
            'blackOverlay': ref(root + '/Photo/Frame/Cover', 'Image'), 'shareButton': ref(root + '/Photo/Share'),
            'shutter': ref(root + '/Shutter'), 'layer': 1 << SUBJECT_LAYER}
    return obj('Camera', [full(), {'type': 'CanvasGroup', 'alpha': 0}, comp], [
        obj('Backing', [full(), img(color=[0, 0, 0, 0])]),
        # The viewfinder catches the finger that drags it (a clear pane) and shows its corners.
        obj('Viewfinder', [rt(pos=(0, 80), size=(620, 620)), img(color=[1, 1, 1, 0.12]), {'type': 'CameraDrag'}], [
            obj('Frame', [rt(size=(660, 660)), img('art/ui/viewfinder.svg', raycast=False)]),
        ]),
        obj('Shutter', [rt((0.5, 0), pos=(0, 330), size=(1080, 420))], [
            obj('Hint', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(900, 130)), img('art/ui/label.svg', raycast=False)], [
                obj('Text', [rt((0, 0), (1, 1), size=(-70, -20)), text('', 36, MC, INK), {'type': 'UIText', 'id': 'UI_CAMERA_HINT'}])]),
            obj('Button', [rt((0.5, 0), pos=(0, 120), size=(210, 210)), img('art/ui/shutter.svg'),
                           button(call(root, 'Capture', type_='CameraPopup'))]),
        ]),
        obj('Photo', [full()], [
            obj('Frame', [rt(pos=(0, 160), size=(720, 860)), img('art/ui/photo_frame.svg'),
                          button(call(root, 'Shake', type_='CameraPopup'))], [
                obj('Print', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(620, 620)), {'type': 'PhotoPrint', 'raycastTarget': False}]),
                obj('Cover', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -46), size=(628, 628)), img(color=[0.17, 0.14, 0.13, 1], raycast=False)]),
                label('Shake', 'UI_CAMERA_SHAKE', 36, MC, INK, rt((0, 0), (1, 0), (0.5, 0), (0, 40), (-80, 130))),
            ]),
            ok_button('Share', 'UI_DIARY_SHARE', root, 'SharePic', 'CameraPopup', (0, 300), 'art/ui/button_mint.svg'),
        ], active=False),
        obj('Close', [rt((1, 1), pos=(-90, -200), size=(120, 120)), img('art/ui/close.svg'),
                      button(call(root, 'Close', type_='CameraPopup'))]),
    ], active=False)


def games_page():
    """The maker's other games: a banner or a thank-you by chance, and the list with install
    buttons. Its entries stay hidden until the list gives them a game."""
    base = 'Canvas/MoreGames/Card'

    def entry(i):
        path = f'{base}/List/Game{i}'
        return obj(f'Game{i}', [rt(size=(780, 150)),
                                {'type': 'OrvanCrossGameEntry', 'storeIcon': ref(path + '/Icon', 'OrvanCrossGameIcon'),
                                 'gameName': ref(path + '/Name', 'OrvanCrossGameName'),
                                 'installButton': ref(path + '/Install', 'OrvanCrossInstallButton')}], [
            obj('Icon', [rt((0, 0.5), pos=(70, 0), size=(130, 130)), img(color=[0.8, 0.8, 0.8, 1]),
                         {'type': 'OrvanCrossGameIcon', 'image': ref(path + '/Icon', 'Image'),
                          'initial': ref(path + '/Icon/Initial', 'TextBox')}], [
                obj('Initial', [full(), text('', 64, MC, INK)])]),
            obj('Name', [rt((0, 0), (1, 1), (0, 0.5), (160, 0), (-420, 0)), text('', 40, 3, INK),
                         {'type': 'OrvanCrossGameName', 'label': ref(path + '/Name', 'TextBox')}]),
            obj('Install', [rt((1, 0.5), pos=(-120, 0), size=(240, 100)), img('art/ui/button_mint.svg'),
                            {'type': 'OrvanCrossInstallButton'},
                            button(call(path + '/Install', 'Install', type_='OrvanCrossInstallButton'))], [
                obj('Label', [rt((0, 0), (1, 1), size=(-20, 0)), text('', 36, MC, INK), {'type': 'UIText', 'id': 'UI_PROMO_INSTALL'}])]),
        ], active=False)

    return page('MoreGames', 'UIPage', (940, 1080), 'art/ui/panel_large.svg', [
        obj('Promotions', [rt((0.5, 1), pos=(0, -330), size=(800, 300)),
                           {'type': 'CrossPromoSelector', 'allCrossPromos': [ref(base + '/Promotions/Banner'), ref(base + '/Promotions/Thanks')],
                            'crossPromoPercentage': [70, 100]}], [
            obj('Banner', [full(), img(color=[0.8, 0.8, 0.8, 1]),
                           {'type': 'OrvanCrossGameBanner', 'image': ref(base + '/Promotions/Banner', 'Image'),
                            'title': ref(base + '/Promotions/Banner/Title', 'TextBox')}], [
                obj('Title', [rt((0, 0), (1, 1), size=(-60, -40)), text('', 60, MC, INK)])]),
            obj('Thanks', [full(), img('art/ui/label.svg', raycast=False)], [
                obj('Text', [rt((0, 0), (1, 1), size=(-80, -40)), text('', 40, MC, INK), {'type': 'UIText', 'id': 'UI_PROMO_THANKS'}])],
                active=False),
        ]),
        obj('List', [rt((0.5, 1), pivot=(0.5, 1), pos=(0, -520), size=(780, 560)),
                     {'type': 'VerticalLayoutGroup', 'spacing': 20, 'childAlignment': 0.5},
                     {'type': 'OrvanCrossList', 'items': [ref(f'{base}/List/Game{i}', 'OrvanCrossGameEntry') for i in range(3)]}],
            [entry(i) for i in range(3)]),
    ], {'closesAlone': True}, 'UI_PROMO_TITLE')


def rate_popup():
    return page('Rate', 'RatePopup', (900, 960), 'art/ui/panel_card.svg', [
        obj('Stars', [rt((0.5, 1), pos=(0, -230), size=(520, 110)), img('art/ui/rate_stars.svg', raycast=False)]),
        label('Body', 'UI_RATE_BODY', 38, MC, INK, rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-140, -560))),
        wide_button('Rate', 'UI_RATE_NOW', 'Canvas/Rate', 'RateApp', 'RatePopup', (-200, 100), 'art/ui/button_mint.svg'),
        wide_button('Later', 'UI_RATE_LATER', 'Canvas/Rate', 'RateLater', 'RatePopup', (200, 100)),
    ], title_id='UI_RATE_TITLE', close=False)


# ---- putting them in place ------------------------------------------------------------------

def load(name):
    with open(os.path.join(SCENES, name + '.scene.json')) as f:
        return json.load(f)


def save(name, scene):
    with open(os.path.join(SCENES, name + '.scene.json'), 'w') as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + '\n')


def find(objs, name):
    for o in objs:
        if o and o.get('name') == name:
            return o
    return None


def put_before(kids, new, before):
    kids[:] = [k for k in kids if k.get('name') != new['name']]
    at = next(i for i, k in enumerate(kids) if k.get('name') == before)
    kids.insert(at, new)


PAGES = [('Camera', 'CameraPopup', camera_page, 'Options'), ('RedPacket', 'RedPacketUI', red_packet_page, 'Options'),
         ('Rate', 'RatePopup', rate_popup, 'Loading'), ('Carrots', 'CarrotShopPage', carrot_page, 'Loading'),
         ('Offerwall', 'OfferwallPrompt', offerwall_prompt, 'Loading'), ('MoreGames', 'UIPage', games_page, 'Loading')]


def world_scene():
    scene = load('Pilcorama')
    canvas = find(scene['objects'], 'Canvas')
    # The camera and the envelope lie under the shared popups (a share says where its picture
    # went); the carrot page and the offers come over the item pop-up that opens them.
    for name, _, make, before in PAGES:
        put_before(canvas['children'], make(), before)
    ctrl = next(c for c in canvas['components'] if c['type'] == 'UIController')
    have = {p['ref'] for p in ctrl['pages']}
    for name, kind, _, _ in PAGES:
        if f'Canvas/{name}' not in have:
            ctrl['pages'].append({'ref': f'Canvas/{name}', 'type': kind})

    group = find(find(canvas['children'], 'Menu')['children'], 'Group')
    items_btn = find(group['children'], 'ItemsBtn')
    btn = json.loads(json.dumps(items_btn))
    btn['name'] = 'CarrotsBtn'
    btn['children'] = [c for c in btn['children'] if c['name'] == 'Label']
    for c in btn['components']:
        if c['type'] == 'Image':
            c['sprite'] = 'art/ui/btn_carrots.svg'
        if c['type'] == 'Button':
            c['onClick'] = [call('Canvas', 'OpenPage', 'Carrots', type_='UIController')]
    for c in btn['children'][0]['components']:
        if c['type'] == 'UIText':
            c['id'] = 'UI_MENU_CARROTS'
    group['children'] = [c for c in group['children'] if c.get('name') != 'CarrotsBtn'] + [btn]

    # The options page's way to the maker's games, shown only while there is a list.
    row = find(find(find(find(find(canvas['children'], 'Options')['children'], 'Card')['children'], 'Scroll')['children'],
                         'Content')['children'], 'SupportRow')
    row['children'] = [c for c in row['children'] if c.get('name') != 'MoreGames']
    row['children'].append(obj('MoreGames', [rt(size=(400, 92)), img('art/ui/chip.svg'),
                                              button(call('Canvas', 'OpenPage', 'MoreGames', type_='UIController'))], [
        obj('Label', [rt((0, 0), (1, 1), size=(-16, 0)), text('', 32, MC, INK), {'type': 'UIText', 'id': 'UI_OPTIONS_MORE_GAMES'}])],
        active=False))
    row['components'] = [c for c in row['components'] if c['type'] != 'OrvanCrossShowWhenListed']
    row['components'].append({'type': 'OrvanCrossShowWhenListed',
                              'target': ref('Canvas/Options/Card/Scroll/Content/SupportRow/MoreGames')})

    # The camera from the bag opens the camera page.
    gm = next(c for c in find(scene['objects'], 'GameManager')['components'] if c['type'] == 'GameManager')
    logic = [l for l in gm.get('openItemLogic', []) if l.get('itemNum') != CAMERA_ITEM]
    logic.append({'itemNum': CAMERA_ITEM, 'openEvent': [
        {'target': {'ref': 'Canvas'}, 'type': 'UIController', 'method': 'ToggleMenu', 'arg': True},
        {'target': {'ref': 'Canvas/Camera'}, 'type': 'CameraPopup', 'method': 'Open'}]})
    gm['openItemLogic'] = logic
    save('Pilcorama', scene)


def home_scene():
    scene = load('MushroomVillage_Home')
    scene['objects'] = [o for o in scene['objects'] if o.get('name') not in ('NewYearEnvelope', 'NappingCat')]
    scene['objects'].append({
        'name': 'NewYearEnvelope', 'position': list(ENVELOPE_AT), 'tag': 'InteractItem',
        'components': [
            {'type': 'BoxCollider2D', 'size': [0.9, 0.9], 'offset': [0, 0.26]},
            {'type': 'RedPacketGift', 'amount': 100, 'month': 1, 'firstDay': 1, 'lastDay': 3},
            {'type': 'InteractItem', 'cooldownTime': 0.5, 'onTap': [{'type': 'RedPacketGift', 'method': 'Open'}]},
        ],
        'children': [{'name': 'Envelope', 'components': [
            {'type': 'SpriteRenderer', 'sprite': 'art/props/red_envelope.svg', 'sortingLayer': 'Props', 'order': 12}]}],
    })
    scene['objects'].append({
        'name': 'NappingCat', 'position': list(CAT_AT), 'layer': SUBJECT_LAYER,
        'components': [
            {'type': 'SpriteRenderer', 'sprite': 'art/animals/cat_asleep.svg', 'sortingLayer': 'Default', 'order': 3},
            {'type': 'BoxCollider2D', 'size': [1.1, 0.6], 'offset': [0, 0.3], 'isTrigger': True},
            {'type': 'CameraDiaryTrigger', 'diaryToUnlock': CAT_DIARY_PAGE},
        ],
    })
    save('MushroomVillage_Home', scene)


if __name__ == '__main__':
    draw_art()
    world_scene()
    home_scene()
