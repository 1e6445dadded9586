#!/usr/bin/env python3
"""Draws the interface's pictures into content/art/ui/ in the game's soft style: round shapes,
the warm brown outline, pastel fills. Run from the repository root:
python3 docs/art_source/make_ui_art.py"""
import math, os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'content', 'art', 'ui')
INK = '#5b4636'
CREAM, PAPER, PEACH, MINT, SKY, BLUSH, BUTTER, LILAC = '#fff8ee', '#fdf1e1', '#fbc99c', '#bfe3c0', '#bcdcf2', '#f6b8c0', '#fde7a6', '#d9ccef'
CARROT, LEAF = '#f59a4a', '#8cc77f'


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{body}\n</svg>\n')


def write(name, text):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), 'w') as f:
        f.write(text)


def st(fill, sw=5, stroke=INK):
    return f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'


def pill(w, h, fill, sw=5, r=None):
    r = min(w, h) / 2 - sw if r is None else r
    return f'<rect x="{sw}" y="{sw}" width="{w-2*sw}" height="{h-2*sw}" rx="{r}" {st(fill, sw)}/>'


def round_button(fill, inner):
    return svg(160, 160, f'<circle cx="80" cy="84" r="70" fill="#000" opacity="0.10"/>'
                         f'<circle cx="80" cy="78" r="70" {st(fill, 6)}/>' + inner)


# Panels and backings
write('panel_large.svg', svg(960, 1500, pill(960, 1500, CREAM, 6, 64) +
      '<rect x="40" y="40" width="880" height="1420" rx="44" fill="none" stroke="#f1dcc2" stroke-width="4" stroke-dasharray="2 14"/>'))
write('panel_card.svg', svg(900, 700, pill(900, 700, CREAM, 6, 56)))
write('panel_bag.svg', svg(990, 800, pill(990, 800, PAPER, 6, 60)))
write('menu_backing.svg', svg(200, 700, pill(200, 700, CREAM, 6, 90)))
write('label.svg', svg(800, 160, pill(800, 160, CREAM, 5)))
write('button.svg', svg(400, 130, f'<rect x="6" y="14" width="388" height="110" rx="55" fill="#000" opacity="0.10"/>' + pill(400, 124, PEACH, 6)))
write('button_mint.svg', svg(400, 130, f'<rect x="6" y="14" width="388" height="110" rx="55" fill="#000" opacity="0.10"/>' + pill(400, 124, MINT, 6)))
write('chip.svg', svg(240, 110, pill(240, 110, PAPER, 5)))
write('chip_selected.svg', svg(240, 110, pill(240, 110, BUTTER, 6)))
write('notification_dot.svg', svg(60, 60, f'<circle cx="30" cy="30" r="24" {st("#ef7f7f", 5)}/>'))

# Menu buttons
lines = ''.join(f'<rect x="46" y="{y}" width="68" height="12" rx="6" fill="{INK}"/>' for y in (52, 74, 96))
write('menu_tab.svg', round_button(BUTTER, lines))
petals = ''.join(f'<ellipse cx="{80+30*math.cos(a):.1f}" cy="{78+30*math.sin(a):.1f}" rx="16" ry="16" {st(LILAC, 4)}/>'
                 for a in [i * math.pi / 3 for i in range(6)])
write('btn_options.svg', round_button(SKY, petals + f'<circle cx="80" cy="78" r="17" {st(BUTTER, 4)}/>'))

def bag(open_):
    flap = (f'<path d="M40 70 q40 -34 80 0" {st(PEACH, 5)}/>' if open_ else
            f'<path d="M38 66 h84 q4 26 -42 30 q-46 -4 -42 -30 z" {st("#f3b482", 5)}/>')
    body = (f'<path d="M54 56 q26 -40 52 0" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M30 66 h100 l-8 66 q-42 14 -84 0 z" {st(PEACH, 6)}/>' + flap +
            f'<circle cx="80" cy="104" r="9" {st(BUTTER, 4)}/>')
    if open_:
        body += f'<path d="M64 62 l8 -20 l10 16 l10 -14 l6 18" {st(LEAF, 4)}/>'
    return svg(160, 160, body)
write('bag.svg', bag(False))
write('bag_open.svg', bag(True))
write('btn_bag.svg', round_button(MINT, ''))

# Controls
write('slider_track.svg', svg(600, 40, pill(600, 40, '#efe2d0', 5)))
write('slider_fill.svg', svg(600, 40, pill(600, 40, PEACH, 5)))
write('slider_knob.svg', svg(90, 90, f'<circle cx="45" cy="48" r="36" fill="#000" opacity="0.12"/>'
                                     f'<circle cx="45" cy="44" r="36" {st(CREAM, 6)}/>'
                                     f'<path d="M45 26 q10 18 0 36 q-10 -18 0 -36 z" {st(CARROT, 3)}/>'))
write('toggle_off.svg', svg(160, 90, pill(160, 90, '#efe2d0', 5) + f'<circle cx="45" cy="45" r="28" {st(CREAM, 5)}/>'))
write('toggle_on.svg', svg(160, 90, pill(160, 90, MINT, 5) + f'<circle cx="115" cy="45" r="28" {st(CREAM, 5)}/>'))
write('text_field.svg', svg(800, 120, pill(800, 120, '#ffffff', 5, 30)))
write('close.svg', svg(110, 110, f'<circle cx="55" cy="55" r="46" {st(BLUSH, 5)}/>'
                                 f'<path d="M38 38 L72 72 M72 38 L38 72" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'))
write('arrow_right.svg', svg(110, 110, f'<circle cx="55" cy="55" r="46" {st(BUTTER, 5)}/>'
                                       f'<path d="M46 34 L68 55 L46 76" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'))
write('arrow_left.svg', svg(110, 110, f'<circle cx="55" cy="55" r="46" {st(BUTTER, 5)}/>'
                                      f'<path d="M64 34 L42 55 L64 76" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'))

# Inventory
write('item_slot.svg', svg(200, 200, pill(200, 200, '#fffdf8', 5, 36)))
write('slot_highlight.svg', svg(200, 200, f'<rect x="6" y="6" width="188" height="188" rx="34" fill="{BUTTER}" opacity="0.55" stroke="{CARROT}" stroke-width="8"/>'))
write('slot_empty.svg', svg(200, 200, f'<circle cx="100" cy="100" r="14" fill="#efe2d0"/>'))
write('item_neutral.svg', svg(160, 160, f'<rect x="22" y="40" width="116" height="100" rx="22" {st(LILAC, 5)}/>'
                                        f'<path d="M80 40 v100" stroke="{INK}" stroke-width="4"/>'
                                        f'<path d="M80 40 q-30 -30 -36 -4 q4 10 36 4 q30 -30 36 -4 q-4 10 -36 4 z" {st(BLUSH, 4)}/>'))
write('quantity_box.svg', svg(80, 60, pill(80, 60, BUTTER, 4)))

# Daily prize
write('day_node.svg', svg(120, 120, f'<circle cx="60" cy="60" r="50" fill="#ffffff" stroke="{INK}" stroke-width="6"/>'))
write('day_tick.svg', svg(120, 120, f'<path d="M34 62 L52 80 L88 40" fill="none" stroke="{INK}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'))
write('day_tab.svg', svg(140, 60, pill(140, 60, PAPER, 4)))
star = ' '.join(f'{60+ (46 if i % 2 == 0 else 18)*math.cos(-math.pi/2 + i*math.pi/5):.1f},{60+(46 if i % 2 == 0 else 18)*math.sin(-math.pi/2 + i*math.pi/5):.1f}' for i in range(10))
write('spark.svg', svg(120, 120, f'<polygon points="{star}" {st(BUTTER, 4)}/>'
                                 f'<circle cx="60" cy="60" r="8" fill="#fff"/>'))
write('ticket.svg', svg(160, 110, f'<path d="M12 20 h136 v22 a14 14 0 0 0 0 28 v22 h-136 v-22 a14 14 0 0 0 0 -28 z" {st(BLUSH, 5)}/>'
                                  f'<path d="M56 22 v66" stroke="{INK}" stroke-width="4" stroke-dasharray="6 8"/>'
                                  f'<circle cx="100" cy="55" r="16" {st(BUTTER, 4)}/>'))
write('carrot_pile.svg', svg(160, 110, ''.join(
    f'<g transform="translate({x},{y}) rotate({a})"><path d="M0 -34 q14 30 0 64 q-14 -34 0 -64 z" {st(CARROT, 4)}/>'
    f'<path d="M0 -34 l-8 -14 M0 -34 l8 -14 M0 -34 v-16" stroke="{LEAF}" stroke-width="5" stroke-linecap="round"/></g>'
    for x, y, a in ((56, 62, -30), (104, 62, 30), (80, 56, 0)))))
write('help.svg', round_button(BUTTER, f'<path d="M56 62 q0 -26 24 -26 q24 0 24 22 q0 14 -16 22 q-8 4 -8 16" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
                                         f'<circle cx="80" cy="120" r="8" fill="{INK}"/>'))
write('spinner.svg', svg(120, 120, ''.join(
    f'<circle cx="{60+40*math.cos(a):.1f}" cy="{60+40*math.sin(a):.1f}" r="{6+i*1.2:.1f}" fill="{CARROT}" stroke="{INK}" stroke-width="3"/>'
    for i, a in enumerate([k * math.pi / 4 for k in range(8)]))))
write('world_icon.svg', svg(140, 140, f'<circle cx="70" cy="70" r="58" {st(CREAM, 6)}/>'))
