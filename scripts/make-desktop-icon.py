#!/usr/bin/env python3
"""Writes the desktop icon of the installed program, packaging/icons/
veltor-<size>.png at each size the desktop's icon theme looks for: the
sample's headquarters tower with its crimson flag on a green rise, on a
rounded slate square. Each size is drawn from the same shapes (four by four
samples a pixel), not scaled from another. Only the standard library is
used."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import png  # noqa: E402

SIZES = [32, 48, 64, 128, 256]
SAMPLES = 4


def rounded_square(radius):
    def inside(x, y):
        cx = min(max(x, radius), 1 - radius)
        cy = min(max(y, radius), 1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def rectangle(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def polygon(points):
    """Even-odd rule over the edges."""
    def inside(x, y):
        result = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


TILE = rounded_square(0.17)


def both(first, second):
    return lambda x, y: first(x, y) and second(x, y)


# Back to front: each shape with its colour (RGBA); a later shape covers an
# earlier one.
SHAPES = [
    (TILE, (0x22, 0x33, 0x45, 0xFF)),
    (both(TILE, rectangle(0, 0, 1, 0.42)), (0x2C, 0x43, 0x5A, 0xFF)),
    (both(TILE, ellipse(0.5, 1.05, 0.75, 0.33)), (0x3D, 0x6B, 0x3F, 0xFF)),
    (both(TILE, ellipse(0.5, 1.08, 0.62, 0.27)), (0x4C, 0x80, 0x4A, 0xFF)),
    # the tower, its shaded side, battlements, window and door
    (polygon([(0.36, 0.82), (0.64, 0.82), (0.585, 0.36), (0.415, 0.36)]), (0xBE, 0xC4, 0xCC, 0xFF)),
    (polygon([(0.5, 0.82), (0.64, 0.82), (0.585, 0.36), (0.5, 0.36)]), (0x8C, 0x94, 0x9E, 0xFF)),
    (rectangle(0.385, 0.29, 0.615, 0.37), (0xA4, 0xAC, 0xB6, 0xFF)),
    (rectangle(0.385, 0.25, 0.435, 0.29), (0xA4, 0xAC, 0xB6, 0xFF)),
    (rectangle(0.4775, 0.25, 0.5225, 0.29), (0xA4, 0xAC, 0xB6, 0xFF)),
    (rectangle(0.565, 0.25, 0.615, 0.29), (0xA4, 0xAC, 0xB6, 0xFF)),
    (rectangle(0.465, 0.45, 0.535, 0.54), (0x5A, 0xB0, 0xFF, 0xFF)),
    (polygon([(0.45, 0.82), (0.55, 0.82), (0.55, 0.7), (0.5, 0.66), (0.45, 0.7)]), (0x2A, 0x2C, 0x30, 0xFF)),
    # the flag on its pole
    (rectangle(0.492, 0.08, 0.51, 0.25), (0xEE, 0xEE, 0xEE, 0xFF)),
    (polygon([(0.51, 0.09), (0.75, 0.145), (0.51, 0.2)]), (0xC8, 0x26, 0x2E, 0xFF)),
]


def pixel(px, py, size):
    """The pixel's colour: the samples' colours averaged, transparent where
    no shape covers a sample (premultiplied while summed)."""
    total = [0, 0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            colour = None
            for inside, rgba in SHAPES:
                if inside(x, y):
                    colour = rgba
            if colour is not None:
                a = colour[3]
                total[0] += colour[0] * a
                total[1] += colour[1] * a
                total[2] += colour[2] * a
                total[3] += a
    if total[3] == 0:
        return bytes(4)
    return bytes([round(total[0] / total[3]), round(total[1] / total[3]), round(total[2] / total[3]),
                  round(total[3] / (SAMPLES * SAMPLES))])


def icon(size):
    rows = [b''.join(pixel(x, y, size) for x in range(size)) for y in range(size)]
    return png(size, size, rows)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'packaging', 'icons')
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(folder, f'veltor-{size}.png'), 'wb') as f:
            f.write(icon(size))


if __name__ == '__main__':
    main()
