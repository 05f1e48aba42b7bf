#!/usr/bin/env python3
"""Writes the sample package's interface images: one sheet,
content/sample/interface/chrome.png, of nine-part panels drawn here, and
content/sample/interface/chrome.yaml, which names each panel's region of it.
The panels are plain: a window panel (dark slate, a lighter rim) and a
button in its four states (neutral, hover, pressed, disabled) plus the
highlighted button, and the
lists', text fields' and check boxes' panels; beside them the arrows, marks
and markers the lists, drop-downs, check boxes and map previews draw. Run this again after changing the tables below; only
the standard library is used."""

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
    # The lobby's lists, text fields, check boxes and list rows.
    ('scrollpanel-bg', (16, 20, 26, 235), (70, 82, 96, 255), (28, 34, 42, 255), (10, 12, 16, 255)),
    ('scrollpanel-button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('scrollpanel-button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('scrollpanel-button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('scrollpanel-button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    ('textfield', (10, 12, 16, 255), (96, 112, 128, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('textfield-hover', (14, 18, 24, 255), (140, 164, 188, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('textfield-focused', (14, 18, 24, 255), (236, 184, 96, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('textfield-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (24, 26, 28, 255), (40, 42, 46, 255)),
    ('checkbox', (10, 12, 16, 255), (120, 148, 172, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('checkbox-hover', (20, 26, 34, 255), (170, 200, 224, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('checkbox-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (6, 8, 10, 255), (30, 36, 44, 255)),
    ('checkbox-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (24, 26, 28, 255), (40, 42, 46, 255)),
    ('scrollitem-hover', (48, 66, 84, 160), (48, 66, 84, 160), (48, 66, 84, 160), (48, 66, 84, 160)),
    ('scrollitem-highlighted', (124, 84, 28, 200), (124, 84, 28, 200), (124, 84, 28, 200), (124, 84, 28, 200)),
    ('scrollitem-highlighted-hover', (150, 104, 36, 220), (150, 104, 36, 220), (150, 104, 36, 220),
     (150, 104, 36, 220)),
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


# The images that are no panels: drawn by a function each into a square of
# ICON pixels, in a column right of the panels. (collection, image,
# width, height, function of x, y to a colour).
ICON = 16
LIGHT = (226, 232, 238, 255)
DIM = (110, 118, 128, 255)
CLEAR = (0, 0, 0, 0)


def up_arrow(colour):
    """A triangle pointing up, 10 pixels wide, in the middle of the square."""
    def draw(x, y):
        row = y - 5
        return colour if 0 <= row < 6 and abs(x - 7.5) <= row + 0.5 else CLEAR
    return draw


def down_arrow(colour):
    def draw(x, y):
        row = 10 - y
        return colour if 0 <= row < 6 and abs(x - 7.5) <= row + 0.5 else CLEAR
    return draw


def drop_down_arrow(x, y):
    """The drop-down button's small arrow, pointing down."""
    row = 9 - y
    return LIGHT if 0 <= row < 5 and abs(x - 7.5) <= row + 0.5 else CLEAR


def drop_down_separator(x, y):
    """A thin vertical line between a drop-down's text and its arrow."""
    return DIM if x == 0 and 2 <= y < 14 else CLEAR


def tick_mark(x, y):
    """A tick: a short stroke down to the right, then a long one up."""
    on_short = 3 <= x <= 6 and abs((y - 8) - (x - 3)) <= 1
    on_long = 6 <= x <= 12 and abs((y - 11) + (x - 6)) <= 1
    return LIGHT if on_short or on_long else CLEAR


def no_mark(x, y):
    return CLEAR


def spawn_marker(fill):
    """A round start marker of 8 x 8 with a dark ring."""
    def draw(x, y):
        d2 = (x - 3.5) ** 2 + (y - 3.5) ** 2
        if d2 <= 6.0:
            return fill
        if d2 <= 14.0:
            return (12, 14, 18, 255)
        return CLEAR
    return draw


IMAGES = [
    ('scrollbar', 'up_arrow', ICON, ICON, up_arrow(LIGHT)),
    ('scrollbar', 'down_arrow', ICON, ICON, down_arrow(LIGHT)),
    ('scrollbar', 'up_arrow-disabled', ICON, ICON, up_arrow(DIM)),
    ('scrollbar', 'down_arrow-disabled', ICON, ICON, down_arrow(DIM)),
    ('dropdown', 'arrow', ICON, ICON, drop_down_arrow),
    ('dropdown', 'separator', 1, ICON, drop_down_separator),
    ('checkmark-tick', 'checked', ICON, ICON, tick_mark),
    ('checkmark-tick', 'unchecked', ICON, ICON, no_mark),
    ('lobby', 'spawn-occupied', 8, 8, spawn_marker((236, 184, 96, 255))),
    ('lobby', 'spawn-free', 8, 8, spawn_marker((200, 210, 220, 255))),
]
# The images' column starts here, right of the panels.
IMAGE_X = 32


def power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def main():
    # Sheets are textures, whose sides are powers of two: the panels are
    # stacked at the left and the rest is left clear.
    # The other images are stacked in a second column.
    width = power_of_two(IMAGE_X + ICON)
    height = power_of_two(max(SIZE * len(PANELS), ICON * len(IMAGES)))
    pixels = [[CLEAR] * width for _ in range(height)]
    for index, (_, fill, rim, light, shade) in enumerate(PANELS):
        for y in range(SIZE):
            for x in range(SIZE):
                pixels[index * SIZE + y][x] = panel_pixel(x, y, fill, rim, light, shade)
    for index, (_, _, w, h, draw) in enumerate(IMAGES):
        for y in range(h):
            for x in range(w):
                pixels[index * ICON + y][IMAGE_X + x] = draw(x, y)
    rows = [b''.join(bytes(p) for p in row) for row in pixels]
    os.makedirs(TARGET, exist_ok=True)
    with open(os.path.join(TARGET, 'chrome.png'), 'wb') as f:
        f.write(png(width, height, rows))
    centre = SIZE - 2 * EDGE
    lines = ['# Written by scripts/make-sample-interface.py: the nine-part panels of',
             '# chrome.png (x, y, left, top, centre width, centre height, right, bottom).']
    for index, (name, *_ignored) in enumerate(PANELS):
        lines += [f'{name}:', '\tImage: interface/chrome.png',
                  f'\tPanelRegion: 0, {index * SIZE}, {EDGE}, {EDGE}, {centre}, {centre}, {EDGE}, {EDGE}']
    lines += ['# The other images of chrome.png, by collection (x, y, width, height).']
    collections = []
    for collection, *_rest in IMAGES:
        if collection not in collections:
            collections.append(collection)
    for collection in collections:
        lines += [f'{collection}:', '\tImage: interface/chrome.png', '\tRegions:']
        for index, (owner, name, w, h, _) in enumerate(IMAGES):
            if owner == collection:
                lines.append(f'\t\t{name}: {IMAGE_X}, {index * ICON}, {w}, {h}')
    with open(os.path.join(TARGET, 'chrome.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
