#!/usr/bin/env python3
"""Checks that every include of the code points down its layers.

Reads scripts/layers.txt (or --layers FILE) and every source under the
module folders of ROOT. A module whose name heads a section of the file is
layered: its folders are listed there from the ground up, a file belongs to
the folder it lies in directly under the module (a sub-folder belongs to its
folder), files directly in the module stand on top of every folder, and an
include of "<Module>/<Folder>/..." from a folder of the module must name the
same folder or one below it. An include of "<Module>/..." from a module must
name the module itself or one it is built on. A [<Module> sides] section
names the simulation, the drawing and the editor side of a layered module.
The sides hold across modules: a folder of the simulation side includes
nothing of the drawing or the editor side of any module, wherever they stand
in the order, and a folder of the drawing side nothing of the editor side of
any module. A [<Module> outside] section names, on a "folders" line,
folders that stand outside the game (a library of their own): such a folder
includes only the folders of that line and, of everything else, only what
lies under the folders its "ground" line names (Veltor.Game/Support, say), so
no game rules. A folder of an owned module, or of tests/, bench/ or
fuzz/ (which follow their sources' folders), may hold at most 80 headers and
sources directly: past that a reader can no longer scan it, and it is split
by role. Prints one line per offending include or folder, naming the file and
the line and the two layers, or the folder and its count, and exits 1 when
there is any.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SIDES = ('simulation', 'drawing', 'editor')
# The sides a side may not include, in its own module or any other.
FORBIDDEN_SIDES = {'simulation': ('drawing', 'editor'), 'drawing': ('editor',)}
OUTSIDE = ('folders', 'ground')
# Headers and sources a folder may hold directly.
MOST_FILES = 80
# The trees beside the modules that are held to the same folder size.
SIDE_TREES = ('tests', 'bench', 'fuzz')


class Layers:
    def __init__(self):
        self.folders = {}   # layered module -> its folders from the ground up
        self.modules = {}   # module -> the modules it is built on
        self.sides = {}     # layered module -> {folder: side}
        self.outside = {}   # layered module -> {'folders': [...], 'ground': [...]}


def read_layers(path):
    layers = Layers()
    section = None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            if line.startswith('[') and line.endswith(']'):
                section = line[1:-1].split()
                if section == ['modules']:
                    continue
                if len(section) == 1:
                    layers.folders[section[0]] = []
                elif len(section) == 2 and section[1] in ('sides', 'outside'):
                    if section[0] not in layers.folders:
                        sys.exit(f'{path}:{number}: the {section[1]} of {section[0]} come before its folders')
                    if section[1] == 'sides':
                        layers.sides.setdefault(section[0], {})
                    else:
                        layers.outside.setdefault(section[0], {'folders': [], 'ground': []})
                else:
                    sys.exit(f'{path}:{number}: a section is [modules], [<Module>], [<Module> sides] '
                             f'or [<Module> outside]')
                continue
            words = line.split()
            if section is None:
                sys.exit(f'{path}:{number}: a line outside any section')
            if section == ['modules']:
                for base in words[1:]:
                    if base not in layers.modules:
                        sys.exit(f'{path}:{number}: module {words[0]} is built on {base}, which is not listed before it')
                layers.modules[words[0]] = words[1:]
            elif len(section) == 1:
                if words[0] in layers.folders[section[0]]:
                    sys.exit(f'{path}:{number}: {section[0]}/{words[0]} is listed twice')
                layers.folders[section[0]].append(words[0])
            elif section[1] == 'outside':
                kind = words[0]
                if kind not in OUTSIDE:
                    sys.exit(f'{path}:{number}: a line of the outside section is one of {", ".join(OUTSIDE)}')
                for name in words[1:]:
                    if kind == 'folders' and name not in layers.folders[section[0]]:
                        sys.exit(f'{path}:{number}: {section[0]}/{name} is not among its folders')
                    if kind == 'ground' and len(name.split('/')) != 2:
                        sys.exit(f'{path}:{number}: the ground is named as <Module>/<Folder>, not {name}')
                    layers.outside[section[0]][kind].append(name)
            else:
                side = words[0]
                if side not in SIDES:
                    sys.exit(f'{path}:{number}: a side is one of {", ".join(SIDES)}')
                for folder in words[1:]:
                    if folder not in layers.folders[section[0]]:
                        sys.exit(f'{path}:{number}: {section[0]}/{folder} is not among its folders')
                    if layers.sides[section[0]].setdefault(folder, side) != side:
                        sys.exit(f'{path}:{number}: {section[0]}/{folder} is on both sides')
    return layers


def reachable(modules, name):
    seen, stack = set(), [name]
    while stack:
        m = stack.pop()
        if m in seen:
            continue
        seen.add(m)
        stack.extend(modules.get(m, []))
    return seen


def stays_outside(module, outside, target):
    """Whether an include (split at '/') of a folder outside the game names a
    folder of the outside list or lies under its ground."""
    if len(target) < 3:
        return False
    if target[0] == module:
        return target[1] in outside['folders']
    return f'{target[0]}/{target[1]}' in outside['ground']


def check(root, layers_path):
    layers = read_layers(layers_path)
    modules = layers.modules
    rank = {module: {name: i for i, name in enumerate(folders)} for module, folders in layers.folders.items()}
    problems = []
    for module in modules:
        allowed = reachable(modules, module)
        ranks = rank.get(module)
        sides = layers.sides.get(module, {})
        outside = layers.outside.get(module, {'folders': [], 'ground': []})
        base = os.path.join(root, module)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                parts = rel.split('/')
                # A file directly in a layered module stands above its folders.
                folder = parts[1] if ranks is not None and len(parts) > 2 else None
                if folder is not None and folder not in ranks:
                    problems.append(f'{rel}: the folder {module}/{folder} is not in {layers_path}')
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1).split('/')
                        if target[0] not in modules:
                            continue
                        if folder in outside['folders'] and not stays_outside(module, outside, target):
                            problems.append(f'{rel}:{number}: {folder} stands outside the game and includes only '
                                            f'{", ".join(outside["folders"])} of its module and '
                                            f'{", ".join(outside["ground"]) or "nothing else"} ({m.group(1)})')
                            continue
                        if target[0] not in allowed:
                            problems.append(f'{rel}:{number}: the module {module} includes {target[0]}, '
                                            f'which it is not built on ({m.group(1)})')
                            continue
                        if folder is None or len(target) < 3:
                            continue
                        to = target[1]
                        if target[0] != module:
                            side, to_side = sides.get(folder), layers.sides.get(target[0], {}).get(to)
                            if to_side in FORBIDDEN_SIDES.get(side, ()):
                                problems.append(f'{rel}:{number}: {folder} includes {target[0]}/{to}: the {side} '
                                                f'side includes nothing of the {to_side} side of any module '
                                                f'({m.group(1)})')
                            continue
                        if to not in ranks:
                            problems.append(f'{rel}:{number}: {m.group(1)} is in a folder that is not in the layers')
                        elif ranks[to] > ranks[folder]:
                            problems.append(f'{rel}:{number}: {folder} includes {to}, which stands above it '
                                            f'({m.group(1)})')
                        elif sides.get(to) in FORBIDDEN_SIDES.get(sides.get(folder), ()):
                            problems.append(f'{rel}:{number}: {folder} includes {to}: the {sides[folder]} side '
                                            f'includes nothing of the {sides[to]} side ({m.group(1)})')
    return problems


def oversized_folders(root, modules):
    """One line per folder below the modules and the side trees that holds
    more than MOST_FILES sources directly."""
    problems = []
    for top in list(modules) + list(SIDE_TREES):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            count = sum(1 for name in filenames if name.endswith(SOURCE_ENDINGS))
            if count > MOST_FILES:
                rel = os.path.relpath(dirpath, root).replace(os.sep, '/')
                problems.append(f'{rel}/: {count} headers and sources directly in it, more than {MOST_FILES}; '
                                f'split it into sub-folders by role')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('root', nargs='?', default=os.path.join(os.path.dirname(__file__), '..'))
    parser.add_argument('--layers', help='the layers file (default: ROOT/scripts/layers.txt)')
    args = parser.parse_args()
    layers = args.layers or os.path.join(args.root, 'scripts', 'layers.txt')
    problems = check(args.root, layers)
    folders = oversized_folders(args.root, read_layers(layers).modules)
    for p in problems + folders:
        print(p)
    if problems:
        print(f'{len(problems)} include(s) go against the layers')
    if folders:
        print(f'{len(folders)} folder(s) hold more than {MOST_FILES} sources')
    if problems or folders:
        return 1
    print(f'every include points down its layers, and no folder holds more than {MOST_FILES} sources')
    return 0


if __name__ == '__main__':
    sys.exit(main())
