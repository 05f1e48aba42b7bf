#!/usr/bin/env python3
"""Writes the sample package's interface images: one sheet,
content/sample/interface/chrome.png, of nine-part panels drawn here, and
content/sample/interface/chrome.yaml, which names each panel's region of it.
The panels are plain: a window panel (dark slate, a lighter rim) and a
button in its four states (neutral, hover, pressed, disabled) plus the
highlighted button. Run this again after changing the tables below; only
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
    width = power_of_two(SIZE)
    height = power_of_two(SIZE * len(PANELS))
    clear = bytes(4 * (width - SIZE))
    rows = []
    for _, fill, rim, light, shade in PANELS:
        for y in range(SIZE):
            rows.append(b''.join(bytes(panel_pixel(x, y, fill, rim, light, shade)) for x in range(SIZE)) + clear)
    rows += [bytes(4 * width)] * (height - len(rows))
    os.makedirs(TARGET, exist_ok=True)
    with open(os.path.join(TARGET, 'chrome.png'), 'wb') as f:
        f.write(png(width, height, rows))
    centre = SIZE - 2 * EDGE
    lines = ['# Written by scripts/make-sample-interface.py: the nine-part panels of',
             '# chrome.png (x, y, left, top, centre width, centre height, right, bottom).']
    for index, (name, *_ignored) in enumerate(PANELS):
        lines += [f'{name}:', '\tImage: interface/chrome.png',
                  f'\tPanelRegion: 0, {index * SIZE}, {EDGE}, {EDGE}, {centre}, {centre}, {EDGE}, {EDGE}']
    with open(os.path.join(TARGET, 'chrome.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
