#!/usr/bin/env python3
"""Writes the sample package's interface images: one sheet,
content/sample/interface/chrome.png, of nine-part panels drawn here, and
content/sample/interface/chrome.yaml, which names each panel's region of it.
The panels are plain: a window panel (dark slate, a lighter rim) and a
button in its four states (neutral, hover, pressed, disabled) plus the
highlighted button, text fields, check boxes, scrolled lists and their rows,
and in a column beside them the small images: the drop-down's arrow, the
scroll bar's arrows and the check box's tick. Run this again after changing the tables below; only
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
    # The map editor's text fields, check boxes and scrolled lists: a dark
    # well for typing into, a small box, and a list's well with its bar.
    ('textfield', (10, 14, 20, 255), (96, 112, 128, 255), (6, 8, 12, 255), (40, 48, 58, 255)),
    ('textfield-hover', (14, 20, 28, 255), (150, 176, 200, 255), (8, 12, 16, 255), (48, 58, 70, 255)),
    ('textfield-focused', (14, 20, 28, 255), (236, 184, 96, 255), (8, 12, 16, 255), (48, 58, 70, 255)),
    ('textfield-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (24, 26, 30, 255), (40, 42, 46, 255)),
    ('checkbox', (10, 14, 20, 255), (120, 148, 172, 255), (6, 8, 12, 255), (40, 48, 58, 255)),
    ('checkbox-hover', (14, 20, 28, 255), (170, 200, 224, 255), (8, 12, 16, 255), (48, 58, 70, 255)),
    ('checkbox-pressed', (6, 8, 12, 255), (120, 148, 172, 255), (4, 6, 8, 255), (30, 36, 44, 255)),
    ('checkbox-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (24, 26, 30, 255), (40, 42, 46, 255)),
    ('scrollpanel-bg', (16, 20, 26, 240), (72, 84, 98, 255), (10, 12, 16, 255), (36, 42, 50, 255)),
    ('scrollpanel-button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('scrollpanel-button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('scrollpanel-button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('scrollpanel-button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    # A list's rows: hovered, and the chosen one (the highlighted panel).
    ('scrollitem-hover', (40, 56, 72, 200), (70, 90, 110, 200), (48, 64, 80, 200), (34, 46, 58, 200)),
    ('scrollitem-highlighted', (96, 68, 26, 220), (180, 136, 70, 255), (110, 78, 30, 220), (76, 54, 20, 220)),
    ('scrollitem-highlighted-hover', (118, 84, 32, 230), (210, 164, 90, 255), (130, 94, 36, 230), (90, 64, 24, 230)),
]

# The small images beside the panels, each ICON x ICON pixels, drawn by its
# function from (x, y) to a pixel; the column right of the panels holds them
# one below the other.
ICON = 16
LIGHT = (226, 232, 238, 255)
CLEAR = (0, 0, 0, 0)


def drop_arrow(x, y):
    """A drop-down's arrow: a triangle pointing down."""
    return LIGHT if 5 <= y <= 10 and abs(2 * x - 15) <= 2 * (10 - y) + 1 else CLEAR


def drop_separator(x, y):
    """The line between a drop-down's text and its arrow."""
    return (120, 148, 172, 255) if x == 7 and 2 <= y <= 13 else CLEAR


def up_arrow(x, y):
    """A scroll bar's up arrow."""
    return LIGHT if 5 <= y <= 10 and abs(2 * x - 15) <= 2 * (y - 5) + 1 else CLEAR


def down_arrow(x, y):
    """A scroll bar's down arrow."""
    return drop_arrow(x, y)


def tick_checked(x, y):
    """A check box's tick: a short and a long stroke."""
    on_short = 3 <= x <= 6 and abs(y - (x + 5)) <= 1
    on_long = 6 <= x <= 12 and abs(y - (17 - x)) <= 1
    return LIGHT if on_short or on_long else CLEAR


def tick_unchecked(x, y):
    """An empty check box: nothing over the box."""
    return CLEAR


# Collection -> image -> drawing function, in the column's order.
ICONS = [
    ('dropdown', 'arrow', drop_arrow),
    ('dropdown', 'separator', drop_separator),
    ('dropdown-highlighted', 'arrow', drop_arrow),
    ('dropdown-highlighted', 'separator', drop_separator),
    ('scrollbar', 'up_arrow', up_arrow),
    ('scrollbar', 'down_arrow', down_arrow),
    ('checkmark-tick', 'checked', tick_checked),
    ('checkmark-tick', 'unchecked', tick_unchecked),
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


def power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def main():
    # Sheets are textures, whose sides are powers of two: the panels are
    # stacked at the left and the rest is left clear.
    width = power_of_two(SIZE + ICON)
    height = power_of_two(max(SIZE * len(PANELS), ICON * len(ICONS)))
    clear = bytes(4 * (width - SIZE - ICON))
    rows = []
    for _, fill, rim, light, shade in PANELS:
        for y in range(SIZE):
            rows.append(b''.join(bytes(panel_pixel(x, y, fill, rim, light, shade)) for x in range(SIZE)))
    rows += [b''] * (height - len(rows))
    for row in range(height):
        icon = row // ICON
        draw = ICONS[icon][2] if icon < len(ICONS) else None
        pixels = (bytes(draw(x, row % ICON)) if draw else bytes(4) for x in range(ICON))
        rows[row] = rows[row].ljust(4 * SIZE, b'\0') + b''.join(pixels) + clear
    os.makedirs(TARGET, exist_ok=True)
    with open(os.path.join(TARGET, 'chrome.png'), 'wb') as f:
        f.write(png(width, height, rows))
    centre = SIZE - 2 * EDGE
    lines = ['# Written by scripts/make-sample-interface.py: the nine-part panels of',
             '# chrome.png (x, y, left, top, centre width, centre height, right, bottom).']
    for index, (name, *_ignored) in enumerate(PANELS):
        lines += [f'{name}:', '\tImage: interface/chrome.png',
                  f'\tPanelRegion: 0, {index * SIZE}, {EDGE}, {EDGE}, {centre}, {centre}, {EDGE}, {EDGE}']
    collections = {}
    for index, (collection, image, _draw) in enumerate(ICONS):
        collections.setdefault(collection, []).append(f'\t\t{image}: {SIZE}, {index * ICON}, {ICON}, {ICON}')
    for collection, regions in collections.items():
        lines += [f'{collection}:', '\tImage: interface/chrome.png', '\tRegions:'] + regions
    with open(os.path.join(TARGET, 'chrome.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
