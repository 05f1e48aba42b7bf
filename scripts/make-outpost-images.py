#!/usr/bin/env python3
"""Writes a package's own entity images into content/<package>/images (the
outpost's unless another package is named),
drawn with the first sample's machinery (scripts/make-sample-images.py: its
canvas, its shared palette with the player-colour ramp at indexes 80 to 95,
its frames of a building rising or of a vehicle's four facings) and its
icons (scripts/make-sample-icons.py: the first frame at twice the size).

The drawings stand in one module per content area under
scripts/<package>_art/, each with:
- KINDS: name -> (width in cells, height in cells, building?, shade of the
  face in percent), as the sample's table has them;
- DRAW: name -> a function that draws the kind on a canvas, a vehicle
  facing the top of its frame with a bright mark at its front;
- ICONS (optional): the names that also get a palette picture.
Each kind is written as images/<name>.png (and images/<name>-icon.png).
Run this again after changing a drawing. Only the standard library is used.

    scripts/make-outpost-images.py [frontier]"""
import importlib.util
import os
import pkgutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def load(path, name):
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def areas(package):
    """The area modules, by name, so that every run writes alike."""
    sys.path.insert(0, HERE)
    folder = os.path.join(HERE, f'{package}_art')
    names = sorted(info.name for info in pkgutil.iter_modules([folder]))
    return [load(os.path.join(folder, f'{name}.py'), f'{package}_art_{name}') for name in names]


def main():
    images = load(os.path.join(HERE, 'make-sample-images.py'), 'sample_images')
    icons = load(os.path.join(HERE, 'make-sample-icons.py'), 'sample_icons')
    package = sys.argv[1] if len(sys.argv) > 1 else 'outpost'
    out = os.path.join(HERE, '..', 'content', package, 'images')
    os.makedirs(out, exist_ok=True)
    for area in areas(package):
        clash = set(area.KINDS) & set(images.KINDS)
        if clash:
            sys.exit(f'{area.__name__}: the kinds {sorted(clash)} are drawn twice')
        images.KINDS.update(area.KINDS)
        images.DRAW.update(area.DRAW)
        for kind in area.KINDS:
            path = os.path.join(out, f'{kind}.png')
            with open(path, 'wb') as f:
                f.write(images.image(kind))
            if kind in getattr(area, 'ICONS', ()):
                with open(os.path.join(out, f'{kind}-icon.png'), 'wb') as f:
                    f.write(icons.icon(path))


if __name__ == '__main__':
    main()
