#!/usr/bin/env python3
"""The frontier package's relocation art, drawn with the first sample's
machinery (scripts/make-sample-images.py: its canvas and its palette with
the player-colour ramp at indexes 80 to 95; scripts/make-sample-icons.py
for the palette pictures):
- reloc-ranger.png: the ranger, a rifleman on a jump pack, in four facings,
  with its picture reloc-ranger-icon.png;
- reloc-beacon.png: the beacon, a mast over a ring of emitters on a 2 by 2
  slab, standing and rising, with its picture reloc-beacon-icon.png;
- relocation-tiles.png: the group relocation's cell marks, one frame each:
  a valid landing (green), a blocked one (red) and the source area (blue).
Only the standard library is used.

    scripts/frontier_art/reloc.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, '..')

KINDS = {
    'reloc-ranger': (1, 1, False, 130),
    'reloc-beacon': (2, 2, True, 110),
}

# Each tile's colour, in the order of the frames (sequences/reloc.yaml).
TILES = [(72, 220, 96), (230, 56, 48), (64, 140, 240)]


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def draw_ranger(c):
    # A small figure seen from above: the pack behind, the head, the rifle
    # pointing forward.
    c.rect('deep', 7, 12, 16, 19)
    c.disc('face', 12, 12, 5)
    c.disc('light', 12, 10, 2.5)
    c.rect('dark', 14, 2, 15, 9)
    c.rect('bright', 14, 1, 15, 2)


def draw_beacon(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.disc('dark', w / 2, h / 2, 15, 10)
    for x, y in ((w / 2, 9), (w - 9, h / 2), (w / 2, h - 9), (9, h / 2)):
        c.disc('light', x, y, 3)
    c.disc('deep', w / 2, h / 2, 5)
    c.disc('bright', w / 2, h / 2, 2)


DRAW = {'reloc-ranger': draw_ranger, 'reloc-beacon': draw_beacon}


def tiles(images):
    cell = images.CELL
    rows = []
    for colour in TILES:
        for y in range(cell):
            row = bytearray()
            for x in range(cell):
                edge = min(x, y, cell - 1 - x, cell - 1 - y) < 2
                row += bytes(colour + ((220,) if edge else (90,)))
            rows.append(bytes(row))
    return images.png(cell, cell * len(TILES), rows, {'FrameSize': f'{cell},{cell}'})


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
        with open(os.path.join(out, f'{kind}-icon.png'), 'wb') as f:
            f.write(icons.icon(path))
    with open(os.path.join(out, 'relocation-tiles.png'), 'wb') as f:
        f.write(tiles(images))


if __name__ == '__main__':
    main()
