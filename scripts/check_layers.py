#!/usr/bin/env python3
"""Checks that every include of the code points down its layers.

Reads scripts/layers.txt (or --layers FILE) and every source under the
module folders of ROOT: an include of "Veltor.Game/<Folder>/..." from a
folder of Veltor.Game must name the same folder or one below it, and an
include of "<Module>/..." from a module must name the module itself or one
it is built on. Prints one line per include that points up, naming the file,
the line and the two layers, and exits 1 when there is any.
"""
import argparse
import os
import re
import sys

SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(path):
    """The core's folders from the ground up, each module's bases, and the core's name."""
    folders, modules, core, section = [], {}, None, None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].strip()
            if not line:
                continue
            if line.startswith('[') and line.endswith(']'):
                section = line[1:-1]
                if section != 'modules':
                    core = section
                continue
            words = line.split()
            if section == 'modules':
                for base in words[1:]:
                    if base not in modules:
                        sys.exit(f'{path}:{number}: module {words[0]} is built on {base}, which is not listed before it')
                modules[words[0]] = words[1:]
            elif section is not None:
                folders.append(words[0])
            else:
                sys.exit(f'{path}:{number}: a line outside any section')
    return folders, modules, core


def reachable(modules, name):
    seen, stack = set(), [name]
    while stack:
        m = stack.pop()
        if m in seen:
            continue
        seen.add(m)
        stack.extend(modules.get(m, []))
    return seen


def check(root, layers_path):
    folders, modules, core = read_layers(layers_path)
    rank = {name: i for i, name in enumerate(folders)}
    problems = []
    for module in modules:
        allowed = reachable(modules, module)
        base = os.path.join(root, module)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                parts = rel.split('/')
                # A file directly in the core's folder stands above its folders.
                folder = parts[1] if module == core and len(parts) > 2 else None
                if folder is not None and folder not in rank:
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
                        if target[0] not in allowed:
                            problems.append(f'{rel}:{number}: the module {module} includes {target[0]}, '
                                            f'which it is not built on ({m.group(1)})')
                            continue
                        if target[0] != core or module != core or folder is None or len(target) < 3:
                            continue
                        to = target[1]
                        if to not in rank:
                            problems.append(f'{rel}:{number}: {m.group(1)} is in a folder that is not in the layers')
                        elif rank[to] > rank[folder]:
                            problems.append(f'{rel}:{number}: {folder} includes {to}, which stands above it '
                                            f'({m.group(1)})')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('root', nargs='?', default=os.path.join(os.path.dirname(__file__), '..'))
    parser.add_argument('--layers', help='the layers file (default: ROOT/scripts/layers.txt)')
    args = parser.parse_args()
    layers = args.layers or os.path.join(args.root, 'scripts', 'layers.txt')
    problems = check(args.root, layers)
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} include(s) point up their layers')
        return 1
    print('every include points down its layers')
    return 0


if __name__ == '__main__':
    sys.exit(main())
