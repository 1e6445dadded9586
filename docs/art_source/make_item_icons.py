#!/usr/bin/env python3
"""A picture for every item a shop's stall can show, 200 x 200 in the soft style, written to
content/art/Items/<key>.svg (the key is the English name in lower case without spaces or full
stops, as the catalogue looks it up). Run from the repository root."""
import math
import os

from make_shops import INK, st, svg

WOOD, METAL, RED, GREEN, BLUE, YELLOW, PINK, CREAM = '#c98a5a', '#c9ccd3', '#e0574f', '#7fb069', '#8cc9e8', '#f2c14e', '#f7b8c0', '#fff4e0'


def line(d, colour=INK, w=6):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def packet(colour, seed):
    return (f'<rect x="50" y="30" width="100" height="140" rx="12" {st(colour)}/><rect x="50" y="30" width="100" height="26" rx="10" {st("#fffdf8", 4)}/>'
            + f'<circle cx="100" cy="110" r="30" {st("#fffdf8", 4)}/>' + seed)


ICONS = {
    'Ocean Hunter': line('M40 176 L150 30', WOOD, 10) + line('M150 30 Q176 80 160 150', '#3f3a4a', 2) + f'<circle cx="70" cy="136" r="16" {st(METAL)}/>'
                    + f'<path d="M152 150 q10 20 0 28 q-10 -8 0 -28 z" {st(RED, 3)}/>',
    'Paper Kite': f'<path d="M100 16 L160 80 L100 150 L40 80 z" {st("#9ed9f0")}/><path d="M100 16 V150 M40 80 H160" stroke="{INK}" stroke-width="3"/>'
                  + line('M100 150 q-20 20 0 30 q20 10 0 20', RED, 5) + f'<path d="M92 168 l-12 -6 l4 12 z" fill="{YELLOW}"/>',
    'Picnic Blanket': f'<path d="M20 70 L180 50 L190 150 L30 170 z" {st(CREAM)}/>'
                      + ''.join(f'<path d="M{24 + i * 40} {69 - i * 5} L{34 + i * 40} {168 - i * 5}" stroke="{RED}" stroke-width="14" opacity="0.7"/>' for i in range(4))
                      + ''.join(f'<path d="M{22} {95 + i * 32} L{184} {75 + i * 32}" stroke="{RED}" stroke-width="14" opacity="0.5"/>' for i in range(3)),
    'Ukulele': f'<path d="M90 100 q-50 10 -40 50 q10 34 50 26 q40 -10 30 -50 q-6 -30 -40 -26 z" {st("#e3a86b")}/><circle cx="92" cy="140" r="12" fill="{INK}"/>'
               + f'<path d="M100 110 L150 30" stroke="{WOOD}" stroke-width="14" stroke-linecap="round"/><rect x="140" y="14" width="26" height="30" rx="6" {st(WOOD, 4)}/>',
    'Paint Set': f'<rect x="24" y="60" width="152" height="90" rx="14" {st("#fffdf8")}/>'
                 + ''.join(f'<rect x="{36 + i * 36}" y="76" width="26" height="26" rx="6" fill="{c}"/>' for i, c in enumerate([RED, YELLOW, BLUE, GREEN]))
                 + ''.join(f'<rect x="{36 + i * 36}" y="112" width="26" height="26" rx="6" fill="{c}"/>' for i, c in enumerate(['#b59ad9', '#f39a3b', PINK, '#3f3a4a']))
                 + line('M120 40 L180 20', WOOD, 8),
    'Tackle Box': f'<rect x="30" y="80" width="140" height="90" rx="12" {st(GREEN)}/><path d="M30 80 l20 -30 h100 l20 30 z" {st("#a6d08a")}/>'
                  + f'<rect x="86" y="34" width="28" height="18" rx="6" fill="none" stroke="{INK}" stroke-width="5"/><rect x="92" y="74" width="16" height="14" rx="3" {st(METAL, 3)}/>',
    'Watering Can': f'<rect x="50" y="80" width="90" height="90" rx="18" {st(BLUE)}/><path d="M140 110 L182 70" stroke="{BLUE}" stroke-width="14" stroke-linecap="round"/>'
                    + f'<path d="M176 60 l14 18 l-20 4 z" {st(METAL, 3)}/><path d="M70 80 q30 -50 60 0" fill="none" stroke="{INK}" stroke-width="6"/>',
    'Oil Lantern': f'<rect x="66" y="60" width="68" height="90" rx="20" fill="#fff1b8" stroke="{INK}" stroke-width="5"/><circle cx="100" cy="110" r="16" fill="#ffb347"/>'
                   + f'<rect x="60" y="146" width="80" height="24" rx="8" {st("#7a5134")}/><rect x="70" y="40" width="60" height="22" rx="8" {st("#7a5134")}/>'
                   + line('M80 40 q20 -30 40 0', INK, 5),
    'Harmonica': f'<rect x="20" y="76" width="160" height="50" rx="10" {st(METAL)}/>'
                 + ''.join(f'<rect x="{32 + i * 18}" y="94" width="10" height="14" rx="2" fill="{INK}"/>' for i in range(8)) + f'<rect x="20" y="76" width="160" height="14" fill="#e8e4dc" stroke="{INK}" stroke-width="3"/>',
    'Bug Net': line('M60 180 L120 90', WOOD, 10) + f'<ellipse cx="140" cy="60" rx="44" ry="36" fill="#e9f6ff" stroke="{INK}" stroke-width="5"/>'
               + ''.join(f'<path d="M{108 + i * 16} 34 q6 30 0 60" stroke="{METAL}" stroke-width="2" fill="none"/>' for i in range(5)),
    'Sketchbook': f'<rect x="40" y="30" width="120" height="150" rx="10" {st("#b59ad9")}/><rect x="52" y="44" width="96" height="122" rx="6" fill="#fffdf8"/>'
                  + ''.join(f'<circle cx="{60 + i * 20}" cy="30" r="6" fill="none" stroke="{INK}" stroke-width="4"/>' for i in range(5)) + line('M64 130 q20 -40 40 -10 q16 20 30 -20', GREEN, 5),
    'Bicycle Bell': f'<path d="M50 140 q0 -90 50 -90 q50 0 50 90 z" {st(YELLOW)}/><rect x="40" y="136" width="120" height="20" rx="8" {st(METAL)}/>'
                    + f'<circle cx="100" cy="44" r="10" {st(METAL, 4)}/>' + line('M70 90 q10 -20 24 -24', '#ffffff', 6),
    'Bird Whistle': f'<path d="M40 120 q0 -50 60 -50 q40 0 50 30 l36 -10 l-10 30 q-20 40 -76 40 q-60 0 -60 -40 z" {st("#8cc9e8")}/><circle cx="80" cy="100" r="8" fill="{INK}"/>'
                    + f'<path d="M150 100 l30 -14" stroke="{INK}" stroke-width="4"/><circle cx="110" cy="130" r="10" fill="#5b8fb0"/>',
    'Sun Hat': f'<ellipse cx="100" cy="130" rx="88" ry="32" {st("#f4d58d")}/><path d="M50 126 q0 -80 50 -80 q50 0 50 80 z" {st("#f4d58d")}/>'
               + f'<path d="M52 112 q48 16 96 0 v14 q-48 16 -96 0 z" {st(RED, 3)}/>',
    'Bento Box': f'<rect x="24" y="60" width="152" height="100" rx="14" {st("#3f3a4a")}/><rect x="36" y="72" width="60" height="76" rx="6" fill="#ffffff"/>'
                 + f'<rect x="104" y="72" width="60" height="34" rx="6" fill="{GREEN}"/><rect x="104" y="114" width="60" height="34" rx="6" fill="#f39a3b"/>'
                 + f'<circle cx="66" cy="110" r="10" fill="{RED}"/>',
    'Flower Seeds': packet('#f7b8c0', f'<circle cx="100" cy="110" r="12" fill="{YELLOW}"/>' + ''.join(f'<circle cx="{100 + dx}" cy="{110 + dy}" r="9" fill="{PINK}"/>' for dx, dy in [(0, -18), (18, 0), (0, 18), (-18, 0)])),
    'Carrot Seeds': packet('#f8c48f', f'<path d="M90 96 l20 0 l-10 36 z" fill="#f39a3b"/>' + line('M96 94 q-4 -10 -10 -12 M104 94 q4 -10 10 -12', GREEN, 4)),
    'Earthworm Bait': f'<path d="M50 70 h100 l-10 100 h-80 z" {st("#b07b52")}/><ellipse cx="100" cy="70" rx="50" ry="12" {st("#7a5134")}/>'
                      + line('M70 66 q10 -30 30 -10 q16 16 30 -12', '#f28fa0', 10),
    'Capsule Ticket': f'<path d="M20 60 h160 v30 a14 14 0 0 0 0 28 v30 h-160 v-30 a14 14 0 0 0 0 -28 z" {st("#f7b8c0")}/>'
                      + f'<path d="M80 104 a20 20 0 0 1 40 0 z" {st(RED, 3)}/><path d="M80 104 a20 20 0 0 0 40 0 z" {st("#fffdf8", 3)}/>' + line('M146 66 v76', INK, 3),
    'Knitted Scarf': f'<path d="M40 40 q60 30 120 0 l10 36 q-70 34 -140 0 z" {st(RED)}/><path d="M120 70 l20 100 h-34 l-14 -94 z" {st(RED)}/>'
                     + ''.join(f'<path d="M{110 + i * 8} 170 v16" stroke="{RED}" stroke-width="5"/>' for i in range(4)) + line('M60 56 q40 16 80 0', '#ffffff', 5),
    'Mittens': f'<path d="M40 170 v-80 q0 -40 34 -40 q34 0 34 40 v80 z" {st(BLUE)}/><path d="M40 110 q-20 -10 -14 -30 q14 0 20 20" {st(BLUE)}/>'
               + f'<path d="M100 170 v-80 q0 -40 34 -40 q34 0 34 40 v80 z" {st("#b59ad9")}/><rect x="36" y="150" width="76" height="22" rx="6" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
               + f'<rect x="96" y="150" width="76" height="22" rx="6" fill="#ffffff" stroke="{INK}" stroke-width="4"/>',
    'Snow Shovel': line('M100 20 V120', WOOD, 10) + f'<rect x="84" y="14" width="32" height="14" rx="6" {st(WOOD, 4)}/>'
                   + f'<path d="M56 116 h88 l10 64 h-108 z" {st(BLUE)}/>',
    'Thermos Flask': f'<rect x="66" y="40" width="68" height="140" rx="18" {st(RED)}/><rect x="72" y="20" width="56" height="28" rx="8" {st(METAL)}/>'
                     + f'<rect x="66" y="90" width="68" height="20" fill="#ffffff" stroke="{INK}" stroke-width="4"/>',
    'Jerrycan': f'<path d="M44 60 h80 l32 30 v90 h-112 z" {st(GREEN)}/><rect x="128" y="30" width="26" height="30" rx="6" {st("#3f3a4a")}/>'
                + line('M60 80 h40', INK, 6) + line('M60 110 L140 170 M140 110 L60 170', '#5d8a4f', 6),
    'Garden Trowel': f'<path d="M100 20 q40 30 30 80 l-30 20 l-30 -20 q-10 -50 30 -80 z" {st(METAL)}/>' + line('M100 120 V180', '#7fb069', 16),
    'Compost Bin': f'<rect x="40" y="60" width="120" height="120" rx="14" {st("#5d8a4f")}/><rect x="32" y="44" width="136" height="26" rx="10" {st("#7fb069")}/>'
                   + line('M100 96 q-20 10 -10 30 q20 6 24 -16 q-4 -14 -14 -14 z', '#c9e7a8', 6) + line('M70 150 h60', '#3d6b3f', 6),
    'Wheelbarrow': f'<path d="M30 80 h130 l-20 60 h-90 z" {st(RED)}/><circle cx="150" cy="156" r="22" {st("#3f3a4a")}/><circle cx="150" cy="156" r="8" fill="{METAL}"/>'
                   + line('M30 80 L10 70 M60 140 l-10 40', WOOD, 8),
    'Bicycle': f'<circle cx="50" cy="130" r="36" fill="none" stroke="{INK}" stroke-width="8"/><circle cx="150" cy="130" r="36" fill="none" stroke="{INK}" stroke-width="8"/>'
               + line('M50 130 L86 70 L140 70 L150 130 M86 70 L100 130 L140 70 M80 56 h20 M140 70 l6 -24 h16', RED, 8),
    # The city mall's wares.
    'Camera': f'<rect x="24" y="60" width="152" height="104" rx="16" {st("#3f3a4a")}/><rect x="40" y="44" width="44" height="22" rx="6" {st("#3f3a4a", 4)}/>'
              + f'<circle cx="104" cy="112" r="36" {st(METAL)}/><circle cx="104" cy="112" r="20" fill="#5b8fb0" stroke="{INK}" stroke-width="4"/>'
              + f'<circle cx="96" cy="104" r="6" fill="#ffffff"/><circle cx="156" cy="78" r="7" fill="{RED}"/>',
    'Film Roll': f'<rect x="56" y="44" width="88" height="120" rx="14" {st(YELLOW)}/><rect x="76" y="26" width="48" height="22" rx="6" {st(METAL, 4)}/>'
                 + f'<rect x="56" y="86" width="88" height="36" fill="{RED}" stroke="{INK}" stroke-width="4"/>'
                 + f'<path d="M144 130 h36 v30 h-36 z" {st("#8a6a50", 4)}/>' + ''.join(f'<rect x="{150 + i * 10}" y="136" width="5" height="6" fill="#fffdf8"/>' for i in range(3)),
    'Sunglasses': f'<path d="M20 84 h160" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                  + f'<path d="M28 84 h62 q0 50 -32 50 q-30 0 -30 -50 z" {st("#3f3a4a")}/><path d="M110 84 h62 q0 50 -32 50 q-30 0 -30 -50 z" {st("#3f3a4a")}/>'
                  + line('M40 96 q8 -6 18 -4 M122 96 q8 -6 18 -4', '#8cc9e8', 5),
    'Teddy Bear': f'<circle cx="62" cy="48" r="20" {st("#c98a5a")}/><circle cx="138" cy="48" r="20" {st("#c98a5a")}/>'
                  + f'<ellipse cx="100" cy="144" rx="52" ry="44" {st("#c98a5a")}/><circle cx="100" cy="80" r="44" {st("#c98a5a")}/>'
                  + f'<ellipse cx="100" cy="94" rx="18" ry="13" fill="#f1d2b0"/><circle cx="100" cy="88" r="5" fill="{INK}"/>'
                  + f'<circle cx="84" cy="72" r="5" fill="{INK}"/><circle cx="116" cy="72" r="5" fill="{INK}"/><path d="M76 124 l24 12 l24 -12 l-24 -8 z" {st(RED, 3)}/>',
    'Board Game': f'<rect x="24" y="40" width="152" height="120" rx="10" {st("#fffdf8")}/>'
                  + ''.join(f'<rect x="{36 + (i % 4) * 32}" y="{52 + (i // 4) * 32}" width="32" height="32" fill="{GREEN if (i + i // 4) % 2 else CREAM}"/>' for i in range(12))
                  + f'<circle cx="68" cy="84" r="11" {st(RED, 3)}/><circle cx="132" cy="116" r="11" {st(BLUE, 3)}/><rect x="140" y="140" width="34" height="34" rx="6" {st("#ffffff", 4)}/>'
                  + f'<circle cx="157" cy="157" r="5" fill="{INK}"/>',
    'Umbrella': f'<path d="M20 100 q80 -100 160 0 q-20 -12 -40 0 q-20 -12 -40 0 q-20 -12 -40 0 q-20 -12 -40 0 z" {st("#b59ad9")}/>'
                + line('M100 100 V164 q0 18 -18 18 q-14 0 -14 -14', INK, 7) + line('M100 20 V30', INK, 6),
    # The rental shop at the mountain base.
    'Skis': f'<path d="M60 180 L86 30 q4 -14 12 -4 L80 182 z" {st(RED)}/><path d="M110 182 L124 30 q4 -14 12 -2 L132 182 z" {st(RED)}/>'
            + f'<rect x="70" y="110" width="26" height="18" rx="4" {st("#3f3a4a", 3)}/><rect x="112" y="110" width="26" height="18" rx="4" {st("#3f3a4a", 3)}/>',
    'Snowboard': f'<rect x="70" y="14" width="60" height="172" rx="30" {st(BLUE)}/><path d="M70 100 h60" stroke="#ffffff" stroke-width="10"/>'
                 + f'<rect x="80" y="50" width="40" height="22" rx="6" {st("#3f3a4a", 3)}/><rect x="80" y="128" width="40" height="22" rx="6" {st("#3f3a4a", 3)}/>',
    'Ski Goggles': f'<path d="M16 100 q0 -20 20 -20 M184 100 q0 -20 -20 -20" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                   + f'<rect x="30" y="64" width="140" height="72" rx="34" {st("#f39a3b")}/><rect x="42" y="76" width="116" height="48" rx="24" fill="#b59ad9" stroke="{INK}" stroke-width="4"/>'
                   + line('M60 90 q14 -8 30 -6', '#ffffff', 6),
    # Every ticket and pass of the catalogue shares this picture (their entries name the
    # "Ticket" picture folder): a stub with its tear line and a star.
    'Ticket': f'<path d="M20 60 h160 v30 a14 14 0 0 0 0 28 v30 h-160 v-30 a14 14 0 0 0 0 -28 z" {st(BLUE)}/>'
              + line('M140 66 v76', INK, 3)
              + f'<path d="M80 78 l8 16 l18 3 l-13 12 l3 18 l-16 -9 l-16 9 l3 -18 l-13 -12 l18 -3 z" {st(YELLOW, 3)}/>',
    'Sledge': f'<rect x="40" y="80" width="120" height="30" rx="8" {st(WOOD)}/>' + line('M56 110 V140 M144 110 V140', INK, 6)
              + line('M24 140 H160 q24 0 24 -24', METAL, 10) + line('M40 80 q-20 -10 -14 -30', '#7a5134', 6),
    'Woolly Hat': f'<path d="M40 140 q0 -96 60 -96 q60 0 60 96 z" {st(GREEN)}/><rect x="32" y="128" width="136" height="32" rx="12" {st("#fffdf8")}/>'
                  + f'<circle cx="100" cy="36" r="18" {st("#fffdf8")}/>' + line('M70 70 v56 M100 56 v70 M130 70 v56', '#5d8a4f', 5),
    # Hareshima's market.
    'Hawaiian Shirt': f'<path d="M60 30 L20 60 L40 96 L60 86 V176 H140 V86 L160 96 L180 60 L140 30 q-40 26 -80 0 z" {st("#8cc9e8")}/>'
                      + ''.join(f'<circle cx="{x}" cy="{y}" r="10" fill="{c}"/><circle cx="{x}" cy="{y}" r="3" fill="{YELLOW}"/>' for x, y, c in [(80, 70, PINK), (122, 110, '#ffffff'), (84, 140, RED), (126, 156, PINK)])
                      + line('M100 50 V176', INK, 3),
    'Island Lei': ''.join(f'<circle cx="{100 + 62 * math.cos(a * math.pi / 6):.1f}" cy="{96 + 62 * math.sin(a * math.pi / 6):.1f}" r="17" fill="{c}" stroke="{INK}" stroke-width="3"/>'
                          for a, c in zip(range(12), [PINK, YELLOW, RED, '#ffffff'] * 3))
                  + f'<path d="M92 156 l8 28 l8 -28 z" {st(GREEN, 3)}/>',
    'Sunscreen': f'<path d="M60 60 h80 l-6 116 h-68 z" {st(YELLOW)}/><rect x="84" y="24" width="32" height="38" rx="6" {st("#f39a3b")}/>'
                 + f'<circle cx="100" cy="116" r="22" {st("#fffdf8", 4)}/>' + line('M100 84 v8 M100 140 v8 M68 116 h8 M124 116 h8', '#f39a3b', 4),
    'Snorkel Set': f'<rect x="20" y="78" width="120" height="66" rx="30" {st(YELLOW)}/><rect x="34" y="90" width="92" height="42" rx="20" fill="#8cc9e8" stroke="{INK}" stroke-width="4"/>'
                   + line('M150 160 V40 q0 -16 16 -16', '#f39a3b', 14) + line('M140 150 q10 14 20 10', INK, 5),
    'Swim Ring': f'<circle cx="100" cy="100" r="76" {st("#ffffff")}/>'
                 + ''.join(f'<path d="M{100 + 38 * c} {100 + 38 * s} L{100 + 72 * c} {100 + 72 * s}" stroke="{RED}" stroke-width="30"/>' for c, s in [(1, 0), (0, 1), (-1, 0), (0, -1)])
                 + f'<circle cx="100" cy="100" r="76" fill="none" stroke="{INK}" stroke-width="5"/><circle cx="100" cy="100" r="34" fill="#cfeaf7" stroke="{INK}" stroke-width="5"/>',
    'Surfboard': f'<path d="M100 10 q44 60 30 176 h-60 q-14 -116 30 -176 z" {st("#f39a3b")}/>'
                 + line('M100 30 V180', '#ffffff', 6) + f'<path d="M92 170 l8 20 l8 -20 z" {st(INK, 2)}/>',
}


def main():
    out = 'content/art/Items'
    os.makedirs(out, exist_ok=True)
    for name, body in ICONS.items():
        key = ''.join(ch for ch in name.lower() if ch not in ' .\n\r')
        with open(os.path.join(out, key + '.svg'), 'w') as f:
            f.write(svg(200, 200, body))


if __name__ == '__main__':
    main()
