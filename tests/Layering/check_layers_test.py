#!/usr/bin/env python3
"""The layering check on a tiny tree: an include that points up fails, naming
the file, the line and the two layers; includes that point down pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_layers.py')

LAYERS = """[Veltor.Game]
Support    ground
Map        above it
[modules]
Veltor.Game
Veltor.Mods.Common  Veltor.Game
Veltor.iOS          Veltor.Mods.Common
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(text)


def run(root):
    r = subprocess.run([sys.executable, CHECK, root, '--layers', os.path.join(root, 'layers.txt')],
                       capture_output=True, text=True)
    return r.returncode, r.stdout


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        write(root, 'layers.txt', LAYERS)
        write(root, 'Veltor.Game/Support/A.h', '#pragma once\n#include <vector>\n')
        write(root, 'Veltor.Game/Map/B.h', '#pragma once\n#include "Veltor.Game/Support/A.h"\n')
        write(root, 'Veltor.Game/RegisterTypes.cpp', '#include "Veltor.Game/Map/B.h"\n')
        write(root, 'Veltor.iOS/Main.cpp', '#include "Veltor.Mods.Common/C.h"\n#include "Veltor.Game/Map/B.h"\n')
        code, out = run(root)
        if code != 0:
            failures.append(f'a tree whose includes point down fails:\n{out}')

        write(root, 'Veltor.Game/Support/A.cpp', '#include "Veltor.Game/Support/A.h"\n\n#include "Veltor.Game/Map/B.h"\n')
        code, out = run(root)
        if code != 1 or 'Veltor.Game/Support/A.cpp:3: Support includes Map' not in out:
            failures.append(f'an upward folder include is not reported (exit {code}):\n{out}')
        os.remove(os.path.join(root, 'Veltor.Game/Support/A.cpp'))

        write(root, 'Veltor.Mods.Common/C.h', '#pragma once\n#include "Veltor.iOS/Main.h"\n')
        code, out = run(root)
        if code != 1 or 'Veltor.Mods.Common/C.h:2: the module Veltor.Mods.Common includes Veltor.iOS' not in out:
            failures.append(f'an upward module include is not reported (exit {code}):\n{out}')
        write(root, 'Veltor.Mods.Common/C.h', '#pragma once\n')

        write(root, 'Veltor.Game/Graphics/D.h', '#pragma once\n')
        code, out = run(root)
        if code != 1 or 'Veltor.Game/Graphics' not in out:
            failures.append(f'a folder missing from the layers is not reported (exit {code}):\n{out}')

    for f in failures:
        print(f)
    print(f'{4 - len(failures)} passed, {len(failures)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
