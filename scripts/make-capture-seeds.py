#!/usr/bin/env python3
"""Writes the seeds of the CaptureSamples fuzz target: small RGBA captures
from the sample art's PNG writer, each behind the 20-byte request (expected
width and height, point, edge; little-endian int32) the target reads."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus', 'CaptureSamples')


def capture(width, height):
    rows = [bytes(v for x in range(width) for v in (x & 0xFF, y & 0xFF, 7, 255)) for y in range(height)]
    return png(width, height, rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        'inside.bin': (40, 20, 10, 10, 16, capture(40, 20)),
        'right-border.bin': (40, 20, 39, 5, 16, capture(40, 20)),
        'edge-larger.bin': (40, 20, 0, 0, 128, capture(40, 20)),
        'wrong-size.bin': (41, 20, 0, 0, 4, capture(40, 20)),
        'no-image.bin': (4, 4, 0, 0, 4, b'not an image at all'),
    }
    for name, (width, height, x, y, edge, data) in seeds.items():
        with open(os.path.join(OUT, name), 'wb') as f:
            f.write(struct.pack('<iiiii', width, height, x, y, edge) + data)


if __name__ == '__main__':
    main()
