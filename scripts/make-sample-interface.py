#!/usr/bin/env python3
"""Writes the sample package's interface images: one sheet,
content/sample/interface/chrome.png, of nine-part panels and small images
drawn here, and content/sample/interface/chrome.yaml, which names each
panel's region and each small image's collection and region of it. The
panels are plain: a window panel (dark slate, a lighter rim), a button in
its four states (neutral, hover, pressed, disabled) plus the highlighted
button, the lists' wells, rows and scroll buttons, text fields, check boxes
and progress bars. The small images are the choice button's arrow, the
scroll arrows and the check box's tick. Run this again after changing the
tables below; only the standard library is used."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import png  # noqa: E402

# A panel is SIZE x SIZE pixels: EDGE-pixel corners and borders around a
# stretched centre.
SIZE = 24
EDGE = 8
# Name -> (fill, rim, inner light, inner shade), each (red, green, blue, alpha).
PANELS = [
    ('panel', (22, 28, 36, 230), (96, 112, 128, 255), (52, 62, 74, 255), (14, 18, 24, 255)),
    ('button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    ('button-highlighted', (124, 84, 28, 255), (236, 184, 96, 255), (160, 112, 44, 255), (84, 56, 18, 255)),
    ('button-highlighted-hover', (150, 104, 36, 255), (252, 212, 132, 255), (186, 134, 56, 255), (96, 64, 20, 255)),
    ('button-highlighted-pressed', (96, 64, 20, 255), (236, 184, 96, 255), (70, 46, 14, 255), (150, 104, 36, 255)),
    ('button-highlighted-disabled', (64, 56, 44, 255), (110, 100, 86, 255), (76, 68, 56, 255), (48, 42, 34, 255)),
    # The lists of the browsers and the server list: a sunken well, its
    # rows (plain until hovered, amber when selected) and the scroll bar.
    ('scrollpanel-bg', (12, 16, 22, 240), (70, 84, 98, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('scrollpanel-button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('scrollpanel-button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('scrollpanel-button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('scrollpanel-button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    ('scrollitem-hover', (40, 56, 72, 255), (64, 84, 104, 255), (48, 64, 82, 255), (32, 44, 58, 255)),
    ('scrollitem-highlighted', (110, 74, 24, 255), (200, 150, 70, 255), (140, 96, 36, 255), (80, 54, 16, 255)),
    ('scrollitem-highlighted-hover', (130, 90, 32, 255), (230, 180, 96, 255), (160, 112, 44, 255), (90, 60, 18, 255)),
    # Text fields, check boxes and progress bars.
    ('textfield', (10, 12, 16, 255), (96, 112, 128, 255), (6, 8, 10, 255), (36, 44, 52, 255)),
    ('textfield-hover', (14, 18, 24, 255), (150, 176, 200, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('textfield-focused', (14, 18, 24, 255), (236, 184, 96, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('textfield-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (26, 28, 30, 255), (40, 42, 46, 255)),
    ('checkbox', (10, 12, 16, 255), (120, 148, 172, 255), (6, 8, 10, 255), (36, 44, 52, 255)),
    ('checkbox-hover', (14, 18, 24, 255), (170, 200, 224, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('checkbox-pressed', (24, 30, 38, 255), (170, 200, 224, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('checkbox-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (26, 28, 30, 255), (40, 42, 46, 255)),
    ('progressbar-bg', (10, 12, 16, 255), (96, 112, 128, 255), (6, 8, 10, 255), (36, 44, 52, 255)),
    ('progressbar-thumb', (124, 84, 28, 255), (236, 184, 96, 255), (160, 112, 44, 255), (84, 56, 18, 255)),
]

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, '..', 'content', 'sample', 'interface')


def panel_pixel(x, y, fill, rim, light, shade):
    """A rounded one-pixel rim, a bevel of light above and left and shade
    below and right, and the fill inside."""
    last = SIZE - 1
    corner = (x in (0, last)) and (y in (0, last))
    if corner:
        return (0, 0, 0, 0)
    if x in (0, last) or y in (0, last):
        return rim
    if x == 1 or y == 1:
        return light
    if x == last - 1 or y == last - 1:
        return shade
    return fill


# The small images beside the panels, each drawn by a function of its own
# into a box of the sheet: (collection, image name, x, y, width, height,
# drawing function (x, y) -> pixel).
WHITE = (236, 240, 244, 255)
CLEAR = (0, 0, 0, 0)


def down_arrow(x, y):
    """A triangle pointing down, 9 x 5."""
    return WHITE if abs(x - 4) <= 4 - y else CLEAR


def up_arrow(x, y):
    """A triangle pointing up, 9 x 5."""
    return WHITE if abs(x - 4) <= y else CLEAR


def separator(x, y):
    """A thin light bar between a choice button's caption and its arrow."""
    return (120, 148, 172, 255) if x == 0 else CLEAR


def tick(x, y):
    """A tick, 12 x 12: the short stroke down to the right, then the long
    stroke up to the right."""
    on = (x <= 4 and abs(y - (5 + x)) <= 1) or (x >= 4 and abs(y - (9 - (x - 4))) <= 1)
    return WHITE if on and 1 <= y <= 10 else CLEAR


def no_tick(x, y):
    return CLEAR


IMAGES = [
    ('dropdown', 'arrow', 32, 0, 9, 5, down_arrow),
    ('dropdown', 'separator', 44, 0, 2, 16, separator),
    ('scrollbar', 'down_arrow', 32, 8, 9, 5, down_arrow),
    ('scrollbar', 'up_arrow', 32, 16, 9, 5, up_arrow),
    ('checkmark-tick', 'checked', 48, 0, 12, 12, tick),
    ('checkmark-tick', 'unchecked', 48, 16, 12, 12, no_tick),
]


def power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def main():
    # Sheets are textures, whose sides are powers of two: the panels are
    # stacked at the left and the rest is left clear.
    width = power_of_two(max(SIZE, max(x + w for _, _, x, _, w, _, _ in IMAGES)))
    height = power_of_two(SIZE * len(PANELS))
    clear = bytes(4 * (width - SIZE))
    rows = []
    for _, fill, rim, light, shade in PANELS:
        for y in range(SIZE):
            rows.append(b''.join(bytes(panel_pixel(x, y, fill, rim, light, shade)) for x in range(SIZE)) + clear)
    rows += [bytes(4 * width)] * (height - len(rows))
    rows = [bytearray(row) for row in rows]
    for _, _, left, top, w, h, draw in IMAGES:
        for y in range(h):
            for x in range(w):
                at = 4 * (left + x)
                rows[top + y][at:at + 4] = bytes(draw(x, y))
    rows = [bytes(row) for row in rows]
    os.makedirs(TARGET, exist_ok=True)
    with open(os.path.join(TARGET, 'chrome.png'), 'wb') as f:
        f.write(png(width, height, rows))
    centre = SIZE - 2 * EDGE
    lines = ['# Written by scripts/make-sample-interface.py: the nine-part panels of',
             '# chrome.png (x, y, left, top, centre width, centre height, right, bottom).']
    for index, (name, *_ignored) in enumerate(PANELS):
        lines += [f'{name}:', '\tImage: interface/chrome.png',
                  f'\tPanelRegion: 0, {index * SIZE}, {EDGE}, {EDGE}, {centre}, {centre}, {EDGE}, {EDGE}']
    lines += ['# The small images, by collection (x, y, width, height).']
    for collection in dict.fromkeys(c for c, *_ in IMAGES):
        lines += [f'{collection}:', '\tImage: interface/chrome.png', '\tRegions:']
        lines += [f'\t\t{name}: {x}, {y}, {w}, {h}' for c, name, x, y, w, h, _ in IMAGES if c == collection]
    with open(os.path.join(TARGET, 'chrome.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
