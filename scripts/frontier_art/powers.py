#!/usr/bin/env python3
"""Writes the frontier package's pictures of its support powers into
content/frontier/images, drawn with the first sample's machinery
(scripts/make-sample-images.py: its canvas, its shared palette with the
player-colour ramp at indexes 80 to 95, its frames of a unit's four
facings, and make-sample-icons.py's palette pictures); the capacitor and
the airfield are the first game's sprite files (scripts/frontier_art/
sprites.py):

- gunship.png (and gunship-icon.png): a flyer with a broad body, two stub
  wings and a rotor across, in four facings;
- frontier-abilities.png: the palette symbols of the charged abilities, 64 x
  48 full-colour frames: frame 0 the capacitor's bolt, frame 1 the
  airfield's aircraft over a target ring, frame 2 the flare's star over its
  trail, frame 3 the beacon's group of four with the arrow it is sent along.

Run this again after changing a drawing. Only the standard library is used.

    scripts/frontier_art/powers.py"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.dirname(HERE)

KINDS = {
    'gunship': (1, 1, False, 120),
}


def draw_gunship(c):
    c.rect('face', 8, 3, 15, 20)
    c.polygon('face', [(12, 9), (22, 15), (12, 14), (2, 15)])
    c.rect('light', 10, 4, 13, 9)
    c.rect('deep', 1, 12, 22, 12)
    c.rect('deep', 11, 0, 12, 23)
    c.rect('bright', 11, 2, 12, 3)


DRAW = {
    'gunship': draw_gunship,
}

ICONS = ('gunship',)

SYMBOL_SIZE = (64, 48)
# The symbols' colours: the panel behind them, the bolt and the aircraft.
SYMBOL_BACK = (28, 34, 44, 255)
SYMBOL_RIM = (90, 104, 124, 255)
BOLT = (255, 214, 64, 255)
CRAFT = (220, 230, 240, 255)
RING = (232, 72, 56, 255)
FLARE = (255, 150, 60, 255)
TRAIL = (150, 160, 176, 255)
GROUP = (96, 176, 255, 255)


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def inside_polygon(points, x, y):
    result = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            result = not result
    return result


def symbol_pixel(index, x, y):
    width, height = SYMBOL_SIZE
    if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
        return SYMBOL_RIM
    if index == 0:
        bolt = [(36, 4), (18, 26), (30, 26), (24, 44), (46, 18), (33, 18), (40, 4)]
        return BOLT if inside_polygon(bolt, x, y) else SYMBOL_BACK
    if index == 2:
        if abs(x - 16 - (44 - y) * 0.6) < 2 and y > 24:
            return TRAIL
        star = [(36 + 14 * math.cos(math.pi * k / 5 - math.pi / 2) * (1 if k % 2 == 0 else 0.45),
                 18 + 14 * math.sin(math.pi * k / 5 - math.pi / 2) * (1 if k % 2 == 0 else 0.45)) for k in range(10)]
        return FLARE if inside_polygon(star, x, y) else SYMBOL_BACK
    if index == 3:
        for cx, cy in ((12, 16), (22, 16), (12, 28), (22, 28)):
            if math.hypot(x - cx, y - cy) < 4:
                return GROUP
        arrow = [(28, 20), (44, 20), (44, 13), (56, 22), (44, 31), (44, 24), (28, 24)]
        return CRAFT if inside_polygon(arrow, x, y) else SYMBOL_BACK
    r = math.hypot(x - 32, y - 30)
    if 15 <= r <= 18:
        return RING
    craft = [(32, 6), (35, 16), (52, 22), (35, 24), (34, 34), (30, 34), (29, 24), (12, 22), (29, 16)]
    return CRAFT if inside_polygon(craft, x, y) else SYMBOL_BACK


def symbols(images):
    width, height = SYMBOL_SIZE
    rows = []
    for index in range(4):
        for y in range(height):
            rows.append(b''.join(bytes(symbol_pixel(index, x + 0.5, y + 0.5)) for x in range(width)))
    return images.png(width, height * 4, rows, {'FrameSize': f'{width},{height}'})


def main():
    images = load(os.path.join(SCRIPTS, 'make-sample-images.py'), 'sample_images')
    icons = load(os.path.join(SCRIPTS, 'make-sample-icons.py'), 'sample_icons')
    out = os.path.join(SCRIPTS, '..', 'content', 'frontier', 'images')
    os.makedirs(out, exist_ok=True)
    images.KINDS.update(KINDS)
    images.DRAW.update(DRAW)
    for kind in KINDS:
        path = os.path.join(out, f'{kind}.png')
        with open(path, 'wb') as f:
            f.write(images.image(kind))
        if kind in ICONS:
            with open(os.path.join(out, f'{kind}-icon.png'), 'wb') as f:
                f.write(icons.icon(path))
    with open(os.path.join(out, 'frontier-abilities.png'), 'wb') as f:
        f.write(symbols(images))


if __name__ == '__main__':
    main()
