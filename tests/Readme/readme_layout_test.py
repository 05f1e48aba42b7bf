#!/usr/bin/env python3
"""The README's Layout check on a tiny git tree: a table that names every
top folder and every folder of the layered modules, in the order of the
layers, passes; a missing row, a row for a folder that is not there, a row
named twice and rows out of order each fail with their own line. Deeper
folders, the folders of other modules and ignored folders need no row."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_readme_layout.py')

LAYERS = """[Veltor.Game]
Support    ground
Map        above it
[Veltor.Mods.Common]
Rules      the only one
[modules]
Veltor.Game
"""

FILES = ['Veltor.Game/Support/A.h', 'Veltor.Game/Support/Crypto/K.h', 'Veltor.Game/Map/B.h',
         'Veltor.Game/RegisterTypes.cpp', 'Veltor.Mods.Common/Rules/R.h', 'Veltor.iOS/Shell/S.h',
         'scripts/layers.txt', 'build/out.o', '.gitignore',
         'Veltor.Game/README.md', 'Veltor.Mods.Common/README.md', 'Veltor.iOS/README.md']

MODULE_READMES = {
    'Veltor.Game/README.md': '- `Support/` ground, with its keys (`Crypto/`).\n- `Map/` above it.\n',
    'Veltor.Mods.Common/README.md': '- `Rules/` the only one.\n',
    'Veltor.iOS/README.md': '- `Shell/` the shell.\n',
}

TABLE = """| Folder | Role |
|---|---|
| `Veltor.Game/` | core |
| `Veltor.Game/Support/` | ground |
| `Veltor.Game/Map/` | above |
| `Veltor.Mods.Common/` | rules |
| `Veltor.Mods.Common/Rules/` | rules |
| `Veltor.iOS/` | app |
| `scripts/` | scripts |
"""


def readme(table, heading='## Layout'):
    return f'# Tiny\n\n## Before\n\n| `notes/` | not the Layout table |\n\n{heading}\n\nIntro.\n\n{table}\n## After\n'


# (what, README text, expected message or None for a pass)
CASES = [
    ('a complete table', readme(TABLE), None),
    ('a missing layered folder', readme(TABLE.replace('| `Veltor.Game/Map/` | above |\n', '')),
     'README.md: the Layout table has no row for Veltor.Game/Map/'),
    ('a missing top folder', readme(TABLE.replace('| `scripts/` | scripts |\n', '')),
     'README.md: the Layout table has no row for scripts/'),
    ('a folder that is not there', readme(TABLE + '| `Veltor.Game/Gone/` | gone |\n'),
     'README.md:20: the Layout table names Veltor.Game/Gone/, which is not a folder of the tree'),
    ('a file named as a folder', readme(TABLE + '| `Veltor.Game/RegisterTypes.cpp` | a file |\n'),
     'names Veltor.Game/RegisterTypes.cpp, which is not a folder'),
    ('a row twice', readme(TABLE + '| `scripts/` | again |\n'),
     'README.md:20: the Layout table names scripts/ twice (line 19 too)'),
    ('rows out of order', readme(TABLE.replace('| `Veltor.Game/Support/` | ground |\n| `Veltor.Game/Map/` | above |',
                                               '| `Veltor.Game/Map/` | above |\n| `Veltor.Game/Support/` | ground |')),
     'the rows of Veltor.Game/ do not stand in the order of scripts/layers.txt'),
    ('no Layout section', readme(TABLE, heading='## Folders'), 'README.md: no Layout table'),
]

# (what, module README, its text or None to delete it, expected message)
MODULE_CASES = [
    ('a module README without a sub-folder', 'Veltor.Game/README.md', '- `Support/` ground.\n- `Map/` above it.\n',
     'Veltor.Game/README.md: names no folder Support/Crypto/'),
    ('a missing module README', 'Veltor.Mods.Common/README.md', None,
     'Veltor.Mods.Common/README.md: missing; it describes the folders of the module'),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(['git', 'init', '-q', root], check=True)
        for path in FILES:
            os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write({'scripts/layers.txt': LAYERS, '.gitignore': '/build/\n', **MODULE_READMES}.get(path, ''))
        for what, text, expected in CASES:
            with open(os.path.join(root, 'README.md'), 'w', encoding='utf-8') as f:
                f.write(text)
            r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            if expected is None and r.returncode != 0:
                failures.append(f'{what} fails (exit {r.returncode}):\n{r.stdout}')
            elif expected is not None and (r.returncode != 1 or expected not in r.stdout):
                failures.append(f'{what} is not reported as "{expected}" (exit {r.returncode}):\n{r.stdout}')
        with open(os.path.join(root, 'README.md'), 'w', encoding='utf-8') as f:
            f.write(readme(TABLE))
        for what, path, text, expected in MODULE_CASES:
            full = os.path.join(root, path)
            if text is None:
                os.remove(full)
            else:
                with open(full, 'w', encoding='utf-8') as f:
                    f.write(text)
            r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            if r.returncode != 1 or expected not in r.stdout:
                failures.append(f'{what} is not reported as "{expected}" (exit {r.returncode}):\n{r.stdout}')
            with open(full, 'w', encoding='utf-8') as f:
                f.write(MODULE_READMES[path])
    for f in failures:
        print(f)
    print('the Layout check works' if not failures else f'{len(failures)} failure(s)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
