#!/usr/bin/env python3
"""Writes the sample package's terrain tile images: one 24 x 24 PNG per tile
variant, a flat colour with a slightly darker border so that neighbouring
tiles stay apart on screen. The images are kept in the repository; run this
again after changing the table below. Only the standard library is used."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import png  # noqa: E402

EDGE = 24
# Image name -> (red, green, blue) of the tile's face.
TILES = {
    'grass1.png': (64, 140, 52),
    'grass2.png': (72, 150, 60),
    'water.png': (40, 84, 170),
    'sand.png': (196, 176, 112),
}


def tile(colour):
    border = tuple(c * 3 // 4 for c in colour)
    rows = []
    for y in range(EDGE):
        row = bytearray()
        for x in range(EDGE):
            edge = x in (0, EDGE - 1) or y in (0, EDGE - 1)
            row += bytes(border if edge else colour) + b'\xff'
        rows.append(bytes(row))
    return png(EDGE, EDGE, rows)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    out = os.path.join(root, 'content', 'sample', 'tilesets', 'sample')
    os.makedirs(out, exist_ok=True)
    for name, colour in TILES.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(tile(colour))


if __name__ == '__main__':
    main()
