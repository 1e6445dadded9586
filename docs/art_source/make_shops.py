#!/usr/bin/env python3
"""The shops: their pages on the world scene's canvas (stalls, assortments, the item pop-up), the
doors in the places that open them, and the few pictures they need (the sold-out stamp, the
stall's shelf, the recycling meter). Run from the repository root; it rewrites only what it owns."""
import json
import os

INK = '#5b4636'
CREAM = '#fffdf8'
SCENES = 'content/scenes'
ART = 'content/art/ui'

# Each shop: its page name (the record keeps its roll under it), where its door is, its stalls
# and what it may sell. Prices come from the catalogue; the assortment fits the place.
SHOPS = [
    {
        'name': "Dodu's Shop", 'scene': 'MushroomVillage_TownHub', 'door': 'DodusShop', 'title': 'UI_SHOP_DODU',
        'stalls': 3,
        'items': [
            # The tutorial's first roll is 1, 5, 6: the rod that opens the sea comes first.
            {'itemNumber': 1}, {'itemNumber': 5}, {'itemNumber': 6}, {'itemNumber': 2}, {'itemNumber': 7},
            {'itemNumber': 10}, {'itemNumber': 14}, {'itemNumber': 15}, {'itemNumber': 20}, {'itemNumber': 21},
            {'itemNumber': 35}, {'itemNumber': 36}, {'itemNumber': 40}, {'itemNumber': 43},
            {'itemNumber': 22, 'quantity': 5}, {'itemNumber': 23}, {'itemNumber': 37},
            {'itemNumber': 260, 'quantity': 5}, {'itemNumber': 253, 'quantity': 5},
            # The winter wares come with the snow.
            {'itemNumber': 160, 'dateRanges': [{'from': {'day': 1, 'month': 11}, 'to': {'day': 1, 'month': 3}}]},
            {'itemNumber': 168, 'dateRanges': [{'from': {'day': 1, 'month': 11}, 'to': {'day': 1, 'month': 3}}]},
            {'itemNumber': 39, 'dateRanges': [{'from': {'day': 1, 'month': 12}, 'to': {'day': 1, 'month': 3}}]},
            {'itemNumber': 43, 'dateRanges': [{'from': {'day': 1, 'month': 6}, 'to': {'day': 1, 'month': 9}}]},
        ],
    },
    {
        'name': 'Recycling Shop', 'scene': 'MushroomVillage_TownHub', 'door': 'Recycling', 'title': 'UI_SHOP_RECYCLING',
        'stalls': 3, 'beaver': True,
        'items': [{'itemNumber': 14}, {'itemNumber': 28}, {'itemNumber': 33}, {'itemNumber': 261}],
        'wares': [
            {'itemNumber': 112, 'recyclablesRequired': 10},
            {'itemNumber': 262, 'recyclablesRequired': 25},
            {'itemNumber': 291, 'recyclablesRequired': 50},
        ],
    },
    {
        # The city mall: a camera to save up for, and the small things a trip to town brings home.
        'name': 'City Mall', 'scene': 'GreatCity_Mall', 'door': 'Shop', 'title': 'UI_SHOP_MALL',
        'stalls': 3,
        'items': [
            {'itemNumber': 230}, {'itemNumber': 231, 'quantity': 3}, {'itemNumber': 163}, {'itemNumber': 192},
            {'itemNumber': 199}, {'itemNumber': 229}, {'itemNumber': 37},
        ],
    },
    {
        # The rental shop at the foot of the slopes: the boards and skis are the big goals, the
        # warm things come in every roll.
        'name': 'Mountain Rental', 'scene': 'Yukiyama_Mountain', 'door': 'Rental', 'title': 'UI_SHOP_RENTAL',
        'stalls': 3,
        'items': [
            {'itemNumber': 17}, {'itemNumber': 71}, {'itemNumber': 167}, {'itemNumber': 215, 'quantity': 2},
            {'itemNumber': 217}, {'itemNumber': 162}, {'itemNumber': 160}, {'itemNumber': 168}, {'itemNumber': 33},
        ],
    },
    {
        # Hareshima's market stall: the surfboard is the island's prize, the rest is for the beach.
        'name': 'Hareshima Market', 'scene': 'Hareshima_TownHub', 'door': 'ShellStall', 'title': 'UI_SHOP_MARKET',
        'stalls': 3,
        'items': [
            {'itemNumber': 11}, {'itemNumber': 12}, {'itemNumber': 166}, {'itemNumber': 245}, {'itemNumber': 248, 'quantity': 3},
            {'itemNumber': 44}, {'itemNumber': 43}, {'itemNumber': 253, 'quantity': 5},
        ],
    },
]


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def st(fill, width=5):
    return f'fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def draw_art():
    os.makedirs(ART, exist_ok=True)
    pictures = {
        # A round red stamp with a bar across: the stall is empty for now.
        'sold_out.svg': svg(200, 200, f'<circle cx="100" cy="100" r="84" fill="none" stroke="#d9534f" stroke-width="12"/>'
                                      f'<rect x="30" y="86" width="140" height="28" rx="10" fill="#d9534f" transform="rotate(-24 100 100)"/>'),
        # The stall: a wooden shelf under a striped awning.
        'shop_stall.svg': svg(300, 380, f'<rect x="14" y="70" width="272" height="296" rx="26" {st(CREAM)}/>'
                                        + ''.join(f'<path d="M{14 + i * 68} 76 q34 48 68 0 V20 h-68 z" {st("#f08a7e" if i % 2 == 0 else "#fff1e0", 4)}/>' for i in range(4))
                                        + f'<rect x="8" y="10" width="284" height="22" rx="10" {st("#c98a5a", 4)}/>'
                                        + f'<rect x="30" y="300" width="240" height="16" rx="6" {st("#c98a5a", 4)}/>'),
        # The price tag with its carrot.
        'price_tag.svg': svg(240, 90, f'<path d="M30 8 H222 a10 10 0 0 1 10 10 V72 a10 10 0 0 1 -10 10 H30 L6 45 z" {st("#fff3c4")}/>'
                                      f'<circle cx="34" cy="45" r="8" fill="none" stroke="{INK}" stroke-width="4"/>'
                                      f'<path d="M64 30 l22 30 l6 -36 z" {st("#f39a3b", 3)}/><path d="M84 24 q4 -12 14 -14 M86 24 q-6 -12 -16 -10" fill="none" stroke="#6fae4f" stroke-width="5" stroke-linecap="round"/>'),
        # The bundle's ribbon with its count.
        'bundle_ribbon.svg': svg(150, 90, f'<rect x="6" y="10" width="138" height="70" rx="34" {st("#9ed9a8")}/>'),
        # The recycling meter's bulb, lit once its ware is unlocked.
        'bulb_lit.svg': svg(90, 120, f'<circle cx="45" cy="46" r="36" {st("#ffe066")}/><rect x="28" y="80" width="34" height="30" rx="6" {st("#c9ccd3")}/>'
                                     + ''.join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#ffb347" stroke-width="5" stroke-linecap="round"/>' for x1, y1, x2, y2 in [(45, 2, 45, -8)])),
        'bulb_off.svg': svg(90, 120, f'<circle cx="45" cy="46" r="36" {st("#e7e2d8")}/><rect x="28" y="80" width="34" height="30" rx="6" {st("#c9ccd3")}/>'),
    }
    for name, text in pictures.items():
        with open(os.path.join(ART, name), 'w') as f:
            f.write(text)


def rect(amin, amax, pivot, pos, size):
    return {'type': 'RectTransform', 'anchorMin': list(amin), 'anchorMax': list(amax), 'pivot': list(pivot),
            'anchoredPosition': list(pos), 'sizeDelta': list(size)}


def fill(pos=(0, 0), size=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, size)


def text(value, size, align=4, colour=(0.36, 0.27, 0.21, 1), ui_id=None):
    comps = [{'type': 'TextBox', 'text': value, 'fontSize': size, 'alignment': align, 'color': list(colour)}]
    if ui_id:
        comps.append({'type': 'UIText', 'id': ui_id})
    return comps


def image(sprite, **extra):
    c = {'type': 'Image', 'sprite': sprite}
    c.update(extra)
    return c


def call(path, kind, method, arg=None):
    c = {'target': {'ref': path}, 'type': kind, 'method': method}
    if arg is not None:
        c['arg'] = arg
    return c


def shop_page(shop):
    root = 'Canvas/' + shop['name']
    kind = 'BeaverShop' if shop.get('beaver') else 'ShopUIPage'
    n = shop['stalls']
    stalls, stall_objs = [], []
    width = 300
    gap = 24
    left = -(n * width + (n - 1) * gap) / 2 + width / 2
    for i in range(n):
        p = f'{root}/Card/Stall{i}'
        stalls.append({
            'itemButton': {'ref': p, 'type': 'Button'},
            'icon': {'ref': p + '/Icon', 'type': 'Image'},
            'soldIcon': {'ref': p + '/Sold'},
            'priceTag': {'ref': p + '/Price/Text', 'type': 'TextBox'},
            'bundleBacking': {'ref': p + '/Bundle', 'type': 'Image'},
            'bundleNumber': {'ref': p + '/Bundle/Text', 'type': 'TextBox'},
        })
        stall_objs.append({
            'name': f'Stall{i}',
            'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (left + i * (width + gap), -40), (width, 380)),
                           image('art/ui/shop_stall.svg'),
                           {'type': 'Button', 'onClick': [call(root, kind, 'BuyItem', i)]}],
            'children': [
                {'name': 'Icon', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 10), (190, 190)),
                                                image('art/ui/item_neutral.svg', raycastTarget=False, preserveAspect=True)]},
                {'name': 'Price', 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 14), (220, 82)),
                                                 image('art/ui/price_tag.svg', raycastTarget=False)],
                 'children': [{'name': 'Text', 'components': [fill((30, 0), (-80, 0))] + text('', 44)}]},
                {'name': 'Bundle', 'active': False, 'components': [rect((1, 1), (1, 1), (1, 1), (-6, -80), (130, 78)),
                                                                    image('art/ui/bundle_ribbon.svg', raycastTarget=False)],
                 'children': [{'name': 'Text', 'components': [fill()] + text('', 40)}]},
                {'name': 'Sold', 'active': False, 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 10), (200, 200)),
                                                                  image('art/ui/sold_out.svg', raycastTarget=False)]},
            ],
        })
    page = {'type': kind, 'group': {'ref': root, 'type': 'CanvasGroup'}, 'shopName': shop['name'],
            'stallItems': stalls, 'shopItems': shop['items'],
            'title': {'ref': root + '/Card/Title', 'type': 'TextBox'},
            'restockText': {'ref': root + '/Card/Restock/Time', 'type': 'TextBox'}}
    card_children = [
        {'name': 'Title', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -26), (-200, 110))] + text('', 58, ui_id=shop['title'])},
        {'name': 'Restock', 'components': [rect((0, 0), (1, 0), (0.5, 0), (0, 22), (-120, 70))],
         'children': [
             {'name': 'Label', 'components': [rect((0, 0), (0.7, 1), (0.5, 0.5), (0, 0), (0, 0))] + text('', 38, 5, ui_id='UI_SHOP_RESTOCK')},
             {'name': 'Time', 'components': [rect((0.7, 0), (1, 1), (0.5, 0.5), (16, 0), (-16, 0))] + text('', 42, 3)},
         ]},
        {'name': 'Close', 'components': [rect((1, 1), (1, 1), (0.5, 0.5), (-40, -40), (110, 110)), image('art/ui/close.svg'),
                                         {'type': 'Button', 'onClick': [call(root, kind, 'Close')]}]},
    ] + stall_objs
    if shop.get('beaver'):
        wares = []
        bulbs = []
        for j, w in enumerate(shop['wares']):
            ware = dict(w)
            ware['lightBulb'] = {'ref': f'{root}/Card/Meter/Bulb{j}/Lit'}
            wares.append(ware)
            x = 0.25 + 0.75 * (j + 1) / len(shop['wares'])
            bulbs.append({'name': f'Bulb{j}', 'components': [rect((x, 0.5), (x, 0.5), (0.5, 0.5), (-30, 36), (60, 80)), image('art/ui/bulb_off.svg', raycastTarget=False)],
                          'children': [{'name': 'Lit', 'active': False, 'components': [fill(), image('art/ui/bulb_lit.svg', raycastTarget=False)]}]})
        page['recycleShopItems'] = wares
        page['trashSlider'] = {'ref': root + '/Card/Meter/Slider', 'type': 'Slider'}
        page['sliderGlow'] = {'ref': root + '/Card/Meter/Glow', 'type': 'Image'}
        page['countText'] = {'ref': root + '/Card/Meter/Count', 'type': 'TextBox'}
        card_children.append({'name': 'Meter', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -136), (-120, 90))], 'children': [
            {'name': 'Count', 'components': [rect((0, 0), (0.2, 1), (0.5, 0.5), (0, 0), (0, 0))] + text('0', 46)},
            {'name': 'Glow', 'components': [rect((0.22, 0.2), (1, 0.8), (0.5, 0.5), (0, 0), (0, 0)), image('', color=[1, 0.9, 0.4, 0], raycastTarget=False)]},
            {'name': 'Slider', 'components': [rect((0.22, 0.3), (1, 0.7), (0.5, 0.5), (0, 0), (0, 0)), image('art/ui/slider_track.svg', raycastTarget=False),
                                              {'type': 'Slider', 'interactable': False, 'fillRect': {'ref': root + '/Card/Meter/Slider/Fill', 'type': 'RectTransform'}}],
             'children': [{'name': 'Fill', 'components': [fill(), image('art/ui/slider_fill.svg', raycastTarget=False)]}]},
        ] + bulbs})
    return {
        'name': shop['name'], 'active': False,
        'components': [fill(), {'type': 'CanvasGroup', 'alpha': 0}, page],
        'children': [
            {'name': 'Card', 'components': [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -60), (1000, 620)), image('art/ui/panel_card.svg')],
             'children': card_children},
        ],
    }


def popup():
    root = 'Canvas/ItemPopup'
    card = root + '/Card'

    def button(name, caption, method, pos, sprite='art/ui/button_mint.svg'):
        return {'name': name, 'active': False,
                'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), pos, (380, 120)), image(sprite),
                               {'type': 'Button', 'onClick': [call(root, 'ShopPopup', method)]}],
                'children': [{'name': 'Caption', 'components': [fill()] + text('', 48, ui_id=caption)}]}

    def arrow(name, method, x, sprite):
        return {'name': name, 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, 0), (100, 100)), image(sprite),
                                             {'type': 'Button', 'onClick': [call(root, 'ShopPopup', method)]}]}

    comp = {'type': 'ShopPopup', 'group': {'ref': root, 'type': 'CanvasGroup'}, 'fadeTime': 0.15,
            'itemIcon': {'ref': card + '/Icon', 'type': 'Image'},
            'itemName': {'ref': card + '/Name', 'type': 'TextBox'},
            'descriptionText': {'ref': card + '/Description', 'type': 'TextBox'},
            'priceBox': {'ref': card + '/Price'},
            'price': {'ref': card + '/Price/Text', 'type': 'TextBox'},
            'message': {'ref': card + '/Message', 'type': 'TextBox'},
            'quantityUI': {'ref': card + '/Quantity'},
            'quantityText': {'ref': card + '/Quantity/Box/Text', 'type': 'TextBox'},
            'buyButton': {'ref': card + '/Buy'}, 'sellButton': {'ref': card + '/Sell'},
            'openButton': {'ref': card + '/Open'}, 'recycleButton': {'ref': card + '/Recycle'}}
    return {
        'name': 'ItemPopup', 'active': False,
        'components': [fill(), {'type': 'CanvasGroup', 'alpha': 0}, comp],
        'children': [
            {'name': 'Backdrop', 'components': [fill(), image('', color=[0.2, 0.14, 0.1, 0.35]), {'type': 'Button', 'onClick': [call(root, 'ShopPopup', 'Close')]}]},
            {'name': 'Card', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 120), (860, 1000)), image('art/ui/panel_card.svg')],
             'children': [
                 {'name': 'Icon', 'components': [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -60), (260, 260)), image('art/ui/item_neutral.svg', raycastTarget=False, preserveAspect=True)]},
                 {'name': 'Name', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -330), (-80, 90))] + text('', 56)},
                 {'name': 'Description', 'components': [rect((0, 1), (1, 1), (0.5, 1), (0, -430), (-120, 220))] + text('', 38, 1)},
                 {'name': 'Message', 'components': [rect((0, 0), (1, 0), (0.5, 0), (0, 356), (-120, 60))] + text('', 40, 4, (0.78, 0.25, 0.2, 1))},
                 {'name': 'Price', 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 256), (260, 96)), image('art/ui/price_tag.svg', raycastTarget=False)],
                  'children': [{'name': 'Text', 'components': [fill((30, 0), (-80, 0))] + text('', 46)}]},
                 {'name': 'Quantity', 'active': False, 'components': [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 156), (420, 100))], 'children': [
                     arrow('Less', 'SubtractQuantity', -150, 'art/ui/arrow_left.svg'),
                     {'name': 'Box', 'components': [rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (150, 100)), image('art/ui/quantity_box.svg', raycastTarget=False)],
                      'children': [{'name': 'Text', 'components': [fill()] + text('1', 48)}]},
                     arrow('More', 'AddQuantity', 150, 'art/ui/arrow_right.svg'),
                 ]},
                 button('Buy', 'UI_SHOP_BUY', 'Buy', (0, 28)),
                 button('Sell', 'UI_SHOP_SELL', 'Sell', (0, 28)),
                 button('Recycle', 'UI_SHOP_RECYCLE', 'Recycle', (0, 28)),
                 button('Open', 'UI_SHOP_OPEN', 'OpenItem', (0, 28), 'art/ui/button.svg'),
                 {'name': 'Close', 'components': [rect((1, 1), (1, 1), (0.5, 0.5), (-40, -40), (110, 110)), image('art/ui/close.svg'),
                                                  {'type': 'Button', 'onClick': [call(root, 'ShopPopup', 'Close')]}]},
             ]},
        ],
    }


def load(name):
    with open(os.path.join(SCENES, name + '.scene.json')) as f:
        return json.load(f)


def save(name, scene):
    with open(os.path.join(SCENES, name + '.scene.json'), 'w') as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write('\n')


def find(objs, name):
    for o in objs:
        if o.get('name') == name:
            return o
        hit = find(o.get('children', []), name)
        if hit:
            return hit
    return None


def put_child(parent, obj, before=None):
    kids = parent.setdefault('children', [])
    for i, k in enumerate(kids):
        if k.get('name') == obj['name']:
            kids[i] = obj
            return
    if before:
        for i, k in enumerate(kids):
            if k.get('name') == before:
                kids.insert(i, obj)
                return
    kids.append(obj)


def world_scene():
    scene = load('Pilcorama')
    canvas = find(scene['objects'], 'Canvas')
    # Shops go below the menu and the shared popups, which stay on top of a shop; the item
    # pop-up goes above the bag that it opens from.
    for shop in SHOPS:
        put_child(canvas, shop_page(shop), before='Menu')
    canvas['children'] = [k for k in canvas['children'] if k.get('name') != 'ItemPopup']
    put_child(canvas, popup(), before='Loading')
    ctrl = next(c for c in canvas['components'] if c['type'] == 'UIController')
    pages = ctrl['pages']
    wanted = [('Canvas/' + s['name'], 'BeaverShop' if s.get('beaver') else 'ShopUIPage') for s in SHOPS] + [('Canvas/ItemPopup', 'ShopPopup')]
    have = {p['ref'] for p in pages}
    for ref, kind in wanted:
        if ref not in have:
            pages.append({'ref': ref, 'type': kind})
    save('Pilcorama', scene)


def doors():
    by_scene = {}
    for shop in SHOPS:
        by_scene.setdefault(shop['scene'], []).append(shop)
    for name, shops in by_scene.items():
        scene = load(name)
        for shop in shops:
            door = find(scene['objects'], shop['door'])
            if door is None:
                raise SystemExit(f'{name}: no object {shop["door"]} for {shop["name"]}')
            door['tag'] = 'InteractItem'
            comps = [c for c in door['components'] if c['type'] not in ('InteractItem', 'ShopDoor')]
            comps.append({'type': 'ShopDoor', 'shopPage': shop['name']})
            comps.append({'type': 'InteractItem', 'cooldownTime': 0.5, 'onTap': [{'type': 'ShopDoor', 'method': 'Enter'}]})
            door['components'] = comps
        save(name, scene)


if __name__ == '__main__':
    draw_art()
    world_scene()
    doors()
