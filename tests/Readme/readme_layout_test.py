#!/usr/bin/env python3
"""The README and Layout check on a tiny git tree. A short README with its
first command near the top, a short "What it does not do" and links that
hold passes; a README too long, its first command too far down or in no
code block, a limits section too long or missing, and a link of it or of
docs/ to a file that is not there each fail with their own line. In the
architecture document a table that names every top folder and every folder
of the layered modules, in the order of the layers, passes; a missing row,
a row for a folder that is not there, a row named twice and rows out of
order each fail with their own line. Deeper folders, the folders of other
modules and ignored folders need no row."""
import os
import subprocess
import sys
import tempfile

ARCHITECTURE = os.path.join('docs', 'architecture.md')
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
         'scripts/layers.txt', 'build/out.o', '.gitignore', 'docs/playing.md',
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
| `docs/` | documents |
"""

GOOD_README = '''# Tiny

A tiny thing.

```
make run
```

See [playing](docs/playing.md) and [the layout](docs/architecture.md#layout).

## What it does not do

- Much.

## More

The end.
'''
LIMITS = '## What it does not do\n\n- Much.\n'
LONG_LIMITS = '## What it does not do\n\n' + 'word ' * 301 + '\n'


def readme(table, heading='## Layout'):
    return f'# Tiny\n\n## Before\n\n| `notes/` | not the Layout table |\n\n{heading}\n\nIntro.\n\n{table}\n## After\n'


# (what, README text, expected message or None for a pass)
README_CASES = [
    ('a short README', GOOD_README, None),
    ('a README too long', GOOD_README + 'word ' * 1500, 'README.md: 1526 words; it keeps within 1500'),
    ('the first command too far down', GOOD_README.replace('A tiny thing.', 'A tiny thing.\n' * 40),
     'README.md:46: the first command comes after the first 40 lines'),
    ('a command in no code block', GOOD_README.replace('```\nmake run\n```', 'make run'),
     'README.md: no command (a make line in a code block)'),
    ('no limits section', GOOD_README.replace(LIMITS, ''), 'README.md: no "## What it does not do" section'),
    ('a limits section too long', GOOD_README.replace(LIMITS, LONG_LIMITS),
     '"## What it does not do" has 301 words; it keeps within 300'),
    ('a link to nothing', GOOD_README.replace('docs/playing.md', 'docs/gone.md'),
     'README.md:9: links to docs/gone.md, which is not there'),
]

# (what, architecture document text, expected message or None for a pass)
CASES = [
    ('a complete table', readme(TABLE), None),
    ('a missing layered folder', readme(TABLE.replace('| `Veltor.Game/Map/` | above |\n', '')),
     'docs/architecture.md: the Layout table has no row for Veltor.Game/Map/'),
    ('a missing top folder', readme(TABLE.replace('| `scripts/` | scripts |\n', '')),
     'docs/architecture.md: the Layout table has no row for scripts/'),
    ('a folder that is not there', readme(TABLE + '| `Veltor.Game/Gone/` | gone |\n'),
     'docs/architecture.md:21: the Layout table names Veltor.Game/Gone/, which is not a folder of the tree'),
    ('a file named as a folder', readme(TABLE + '| `Veltor.Game/RegisterTypes.cpp` | a file |\n'),
     'names Veltor.Game/RegisterTypes.cpp, which is not a folder'),
    ('a row twice', readme(TABLE + '| `scripts/` | again |\n'),
     'docs/architecture.md:21: the Layout table names scripts/ twice (line 19 too)'),
    ('rows out of order', readme(TABLE.replace('| `Veltor.Game/Support/` | ground |\n| `Veltor.Game/Map/` | above |',
                                               '| `Veltor.Game/Map/` | above |\n| `Veltor.Game/Support/` | ground |')),
     'the rows of Veltor.Game/ do not stand in the order of scripts/layers.txt'),
    ('no Layout section', readme(TABLE, heading='## Folders'), 'docs/architecture.md: no Layout table'),
    ('a link of a document to nothing', readme(TABLE) + '\nSee [the map](../maps.md).\n',
     'docs/architecture.md:24: links to ../maps.md, which is not there'),
]

# (what, module README, its text or None to delete it, expected message)
MODULE_CASES = [
    ('a module README without a sub-folder', 'Veltor.Game/README.md', '- `Support/` ground.\n- `Map/` above it.\n',
     'Veltor.Game/README.md: names no folder Support/Crypto/'),
    ('a missing module README', 'Veltor.Mods.Common/README.md', None,
     'Veltor.Mods.Common/README.md: missing; it describes the folders of the module'),
]


def write(root, path, text):
    with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
        f.write(text)


def check(root, what, expected):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    if expected is None and r.returncode != 0:
        return [f'{what} fails (exit {r.returncode}):\n{r.stdout}']
    if expected is not None and (r.returncode != 1 or expected not in r.stdout):
        return [f'{what} is not reported as "{expected}" (exit {r.returncode}):\n{r.stdout}']
    return []


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(['git', 'init', '-q', root], check=True)
        for path in FILES:
            os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
            write(root, path, {'scripts/layers.txt': LAYERS, '.gitignore': '/build/\n', **MODULE_READMES}.get(path, ''))
        write(root, ARCHITECTURE, readme(TABLE))
        for what, text, expected in README_CASES:
            write(root, 'README.md', text)
            failures += check(root, what, expected)
        write(root, 'README.md', GOOD_README)
        for what, text, expected in CASES:
            write(root, ARCHITECTURE, text)
            failures += check(root, what, expected)
        write(root, ARCHITECTURE, readme(TABLE))
        for what, path, text, expected in MODULE_CASES:
            if text is None:
                os.remove(os.path.join(root, path))
            else:
                write(root, path, text)
            failures += check(root, what, expected)
            write(root, path, MODULE_READMES[path])
    for f in failures:
        print(f)
    print('the README and Layout check works' if not failures else f'{len(failures)} failure(s)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
