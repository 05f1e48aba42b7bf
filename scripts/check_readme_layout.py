#!/usr/bin/env python3
"""Checks the README for a newcomer and the Layout table of the architecture
document against the folders of the tree.

The README (README.md) keeps within 1500 words, shows its first command
(a `make ...` line in a code block) within its first 40 lines, keeps its
"## What it does not do" section within 300 words, and every relative link
of it and of the documents in docs/ names a file or folder that is there.

The Layout table is the run of lines starting with '|' under the "## Layout"
heading of docs/architecture.md; a row names its folder in backticks in its
first cell, as a path from the root ending in '/'. Every top folder git
knows of (tracked or new and not ignored) needs a row, and so does every
folder directly under a module whose folders are layers (the LAYERED
modules); those rows stand in the order of scripts/layers.txt, since the
document states the order with them. A row naming a folder that does not
exist, or a folder twice, fails. Each module folder's own README.md names
every folder below the module that holds files, at any depth, in backticks
ending in '/': as its path inside the module (`UI/Controls/`) or by its last
part (`Controls/`), so that a reader of the module finds each sub-folder
described. Prints one line per finding and exits 1 when there is any.
"""
import argparse
import os
import re
import subprocess
import sys

LAYERED = ('Veltor.Game', 'Veltor.Mods.Common', 'Veltor.Mods.Tesk', 'Veltor.Mods.Yarv2')
NAMED = re.compile(r'`([^`\s]+/)`')
CELL = re.compile(r'^\|\s*`([^`]+)`')
WALK_SKIPS = {'build', '.git'}
LAYOUT_DOCUMENT = os.path.join('docs', 'architecture.md')
README_WORDS = 1500
FIRST_COMMAND_LINE = 40
LIMITS_HEADING = '## What it does not do'
LIMITS_WORDS = 300
LINK = re.compile(r'\]\(([^)\s]+)\)')


def known_files(root):
    try:
        out = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                             capture_output=True, check=True).stdout.decode('utf-8')
        return [p for p in out.split('\0') if p and os.path.exists(os.path.join(root, p))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames[:] = [d for d in dirnames if d not in WALK_SKIPS]
            files += [os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, '/') for f in filenames]
        return files


def required_folders(root):
    folders = set()
    for path in known_files(root):
        parts = path.split('/')
        if len(parts) > 1:
            folders.add(parts[0] + '/')
        if len(parts) > 2 and parts[0] in LAYERED:
            folders.add(f'{parts[0]}/{parts[1]}/')
    return folders


def table_rows(readme):
    """(line number, folder) of each row of the Layout table."""
    rows, inside = [], False
    with open(readme, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if line.startswith('## '):
                inside = line.strip() == '## Layout'
                continue
            if inside:
                m = CELL.match(line)
                if m:
                    rows.append((number, m.group(1)))
    return rows


def layer_order(layers_path):
    """Each layered module's folders from the ground up, as scripts/layers.txt lists them."""
    order, section = {}, None
    with open(layers_path, encoding='utf-8') as f:
        for raw in f:
            line = raw.split('#', 1)[0].strip()
            if line.startswith('['):
                section = line[1:-1].strip()
            elif line and section in LAYERED:
                order.setdefault(section, []).append(line.split()[0])
    return order


def check(root, readme, layers_path):
    name = os.path.relpath(readme, root)
    if not os.path.isfile(readme):
        return [f'{name}: missing; it holds the Layout table']
    rows = table_rows(readme)
    if not rows:
        return [f'{name}: no Layout table (rows of "| `folder/` | role |" under "## Layout")']
    problems, seen = [], {}
    for number, folder in rows:
        if not folder.endswith('/') or not os.path.isdir(os.path.join(root, folder)):
            problems.append(f'{name}:{number}: the Layout table names {folder}, which is not a folder of the tree')
        elif folder in seen:
            problems.append(f'{name}:{number}: the Layout table names {folder} twice (line {seen[folder]} too)')
        seen.setdefault(folder, number)
    for folder in sorted(required_folders(root) - set(seen)):
        problems.append(f'{name}: the Layout table has no row for {folder}')
    order = layer_order(layers_path)
    for module in LAYERED:
        listed = [f'{module}/{f}/' for f in order.get(module, [])]
        shown = [folder for _, folder in rows if folder in listed]
        expected = [folder for folder in listed if folder in shown]
        if shown != expected:
            problems.append(f'{name}: the rows of {module}/ do not stand in the order of {os.path.relpath(layers_path, root)}: '
                            f'{", ".join(expected)}')
    return problems


def check_readme(root):
    """The README's length, its first command and its limits section."""
    path = os.path.join(root, 'README.md')
    if not os.path.isfile(path):
        return ['README.md: missing']
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    problems = []
    words = sum(len(line.split()) for line in lines)
    if words > README_WORDS:
        problems.append(f'README.md: {words} words; it keeps within {README_WORDS} (details go to docs/)')
    first, fenced = None, False
    for number, line in enumerate(lines, 1):
        if line.startswith('```'):
            fenced = not fenced
        elif fenced and line.startswith('make '):
            first = number
            break
    if first is None:
        problems.append('README.md: no command (a make line in a code block)')
    elif first > FIRST_COMMAND_LINE:
        problems.append(f'README.md:{first}: the first command comes after the first {FIRST_COMMAND_LINE} lines')
    limits = None
    for line in lines:
        if line.startswith('## '):
            if limits is not None:
                break
            if line.startswith(LIMITS_HEADING):
                limits = 0
        elif limits is not None:
            limits += len(line.split())
    if limits is None:
        problems.append(f'README.md: no "{LIMITS_HEADING}" section')
    elif limits > LIMITS_WORDS:
        problems.append(f'README.md: "{LIMITS_HEADING}" has {limits} words; it keeps within {LIMITS_WORDS}')
    return problems


def check_links(root):
    """Every relative link of the README and of docs/ names what is there."""
    documents = ['README.md']
    docs = os.path.join(root, 'docs')
    if os.path.isdir(docs):
        documents += sorted(os.path.join('docs', f) for f in os.listdir(docs) if f.endswith('.md'))
    problems = []
    for document in documents:
        path = os.path.join(root, document)
        if not os.path.isfile(path):
            continue
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                for target in LINK.findall(line):
                    if re.match(r'^[a-z]+:', target) or target.startswith('#'):
                        continue
                    file = target.split('#', 1)[0]
                    if not os.path.exists(os.path.join(os.path.dirname(path), file)):
                        problems.append(f'{document}:{number}: links to {target}, which is not there')
    return problems


def module_folders(root):
    """Each module folder (a top folder named Veltor.*) with the folders below
    it that hold files, as paths inside the module ending in '/'."""
    modules = {}
    for path in known_files(root):
        parts = path.split('/')
        if not parts[0].startswith('Veltor.') or len(parts) < 2:
            continue
        folders = modules.setdefault(parts[0], set())
        for i in range(2, len(parts)):
            folders.add('/'.join(parts[1:i]) + '/')
    return modules


def check_module_readmes(root):
    problems = []
    for module, folders in sorted(module_folders(root).items()):
        if not folders:
            continue
        readme = os.path.join(root, module, 'README.md')
        if not os.path.isfile(readme):
            problems.append(f'{module}/README.md: missing; it describes the folders of the module')
            continue
        with open(readme, encoding='utf-8') as f:
            named = set(NAMED.findall(f.read()))
        for folder in sorted(folders):
            if not any(folder == n or folder.endswith('/' + n) for n in named):
                problems.append(f'{module}/README.md: names no folder {folder}')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('root', nargs='?', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    problems = check_readme(root)
    problems += check_links(root)
    problems += check(root, os.path.join(root, LAYOUT_DOCUMENT), os.path.join(root, 'scripts', 'layers.txt'))
    problems += check_module_readmes(root)
    for p in problems:
        print(p)
    if problems:
        return 1
    print('the README is short and its links hold, the Layout table names every folder, '
          'and each module README every folder of its module')
    return 0


if __name__ == '__main__':
    sys.exit(main())
