#!/usr/bin/env python3
"""The frontier package's relocation art, made with the first sample's
machinery (scripts/make-sample-images.py): relocation-tiles.png, the group
relocation's cell marks, one frame each: a valid landing (green), a blocked
one (red) and the source area (blue). The ranger and the beacon are drawn
in the first game's sprite files (scripts/frontier_art/sprites.py).
Only the standard library is used.

    scripts/frontier_art/reloc.py"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, '..')

# Each tile's colour, in the order of the frames (sequences/reloc.yaml).
TILES = [(72, 220, 96), (230, 56, 48), (64, 140, 240)]


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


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
    out = os.path.join(SCRIPTS, '..', 'content', 'frontier', 'images')
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'relocation-tiles.png'), 'wb') as f:
        f.write(tiles(images))


if __name__ == '__main__':
    main()
