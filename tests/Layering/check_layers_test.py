#!/usr/bin/env python3
"""The layering check on a tiny tree: an include that points up fails, naming
the file, the line and the two layers; includes that point down pass. The
engine core and the shared rules module are held to the same rule, and the
rules module's simulation side may not include its drawing side. The sides
hold across modules: a module's simulation includes no drawing or editor
folder of the module below it, and its drawing side no editor. The second
game module's storage folders stand outside the game: they include the
storage folders below them and the engine's ground, never game rules. A folder of
a module or of tests/, bench/ or fuzz/ with more than 80 sources directly in
it fails, naming the folder and its count; 80 pass, and so do data files."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_layers.py')

LAYERS = """[Veltor.Game]
Support    ground
Map        above it
[Veltor.Mods.Common]
Base       ground
Shapes     drawing, low
Rules      simulation
Drawing    drawing
Editor     the map editor on top
[Veltor.Mods.Common sides]
simulation Rules
drawing    Shapes Drawing
editor     Editor
[Veltor.Mods.Yarv2]
StoreValues  outside, ground
StoreFiles   outside
Looks        drawing, low
Children     simulation
Drawing      drawing on top
[Veltor.Mods.Yarv2 sides]
simulation Children
drawing    Looks Drawing
[Veltor.Mods.Yarv2 outside]
folders    StoreValues StoreFiles
ground     Veltor.Game/Support
[modules]
Veltor.Game
Veltor.Mods.Common  Veltor.Game
Veltor.Mods.Yarv2   Veltor.Mods.Common
Veltor.iOS          Veltor.Mods.Common Veltor.Mods.Yarv2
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
    checks = 0

    def expect_failure(path, text, message, what):
        nonlocal checks
        checks += 1
        write(root, path, text)
        code, out = run(root)
        if code != 1 or message not in out:
            failures.append(f'{what} is not reported (exit {code}):\n{out}')
        os.remove(os.path.join(root, path))

    with tempfile.TemporaryDirectory() as root:
        write(root, 'layers.txt', LAYERS)
        write(root, 'Veltor.Game/Support/A.h', '#pragma once\n#include <vector>\n')
        write(root, 'Veltor.Game/Map/B.h', '#pragma once\n#include "Veltor.Game/Support/A.h"\n')
        write(root, 'Veltor.Game/RegisterTypes.cpp', '#include "Veltor.Game/Map/B.h"\n')
        write(root, 'Veltor.iOS/Main.cpp', '#include "Veltor.Mods.Common/C.h"\n#include "Veltor.Game/Map/B.h"\n')
        write(root, 'Veltor.Mods.Common/C.h', '#pragma once\n')
        write(root, 'Veltor.Mods.Common/Base/Value.h', '#pragma once\n#include "Veltor.Game/Map/B.h"\n')
        write(root, 'Veltor.Mods.Common/Shapes/Line.h', '#pragma once\n#include "Veltor.Mods.Common/Base/Value.h"\n')
        # A sub-folder belongs to its folder: the two include each other freely.
        write(root, 'Veltor.Mods.Common/Rules/Unit.h', '#pragma once\n#include "Veltor.Mods.Common/Rules/Parts/Part.h"\n')
        write(root, 'Veltor.Mods.Common/Rules/Parts/Part.h', '#pragma once\n#include "Veltor.Mods.Common/Base/Value.h"\n')
        write(root, 'Veltor.Mods.Common/Rules/Parts/Part.cpp',
              '#include "Veltor.Mods.Common/Rules/Parts/Part.h"\n#include "Veltor.Mods.Common/Rules/Unit.h"\n')
        # The drawing side may include the simulation below it.
        write(root, 'Veltor.Mods.Common/Drawing/Look.cpp',
              '#include "Veltor.Mods.Common/Rules/Unit.h"\n#include "Veltor.Mods.Common/Shapes/Line.h"\n')
        write(root, 'Veltor.Mods.Common/Editor/Tool.h', '#pragma once\n#include "Veltor.Mods.Common/Drawing/Look.h"\n')
        write(root, 'Veltor.Mods.Common/RegisterTypes.cpp', '#include "Veltor.Mods.Common/Drawing/Look.h"\n')
        # A module's drawing side builds on the drawing side below it.
        write(root, 'Veltor.Mods.Yarv2/Drawing/Pip.cpp', '#include "Veltor.Mods.Common/Drawing/Look.h"\n')
        # The storage folders include the lower storage folder and the ground;
        # the simulation includes them and the shared rules.
        write(root, 'Veltor.Mods.Yarv2/StoreValues/Value.h', '#pragma once\n#include "Veltor.Game/Support/A.h"\n')
        write(root, 'Veltor.Mods.Yarv2/StoreFiles/File.h',
              '#pragma once\n#include "Veltor.Mods.Yarv2/StoreValues/Value.h"\n#include "Veltor.Game/Support/A.h"\n')
        write(root, 'Veltor.Mods.Yarv2/Children/Spawner.h',
              '#pragma once\n#include "Veltor.Mods.Yarv2/StoreFiles/File.h"\n#include "Veltor.Mods.Common/Rules/Unit.h"\n')
        checks += 1
        code, out = run(root)
        if code != 0:
            failures.append(f'a tree whose includes point down fails:\n{out}')

        expect_failure('Veltor.Game/Support/A.cpp', '#include "Veltor.Game/Support/A.h"\n\n#include "Veltor.Game/Map/B.h"\n',
                       'Veltor.Game/Support/A.cpp:3: Support includes Map', 'an upward folder include of the core')
        expect_failure('Veltor.Mods.Common/Base/Value.cpp',
                       '#include "Veltor.Mods.Common/Base/Value.h"\n#include "Veltor.Mods.Common/Rules/Unit.h"\n',
                       'Veltor.Mods.Common/Base/Value.cpp:2: Base includes Rules, which stands above it',
                       'an upward folder include of the rules module')
        expect_failure('Veltor.Mods.Common/Shapes/Deep/Arc.h', '#pragma once\n#include "Veltor.Mods.Common/Rules/Parts/Part.h"\n',
                       'Veltor.Mods.Common/Shapes/Deep/Arc.h:2: Shapes includes Rules',
                       'an upward include from a sub-folder')
        expect_failure('Veltor.Mods.Common/Rules/Parts/Shown.cpp', '#include "Veltor.Mods.Common/Shapes/Line.h"\n',
                       'Veltor.Mods.Common/Rules/Parts/Shown.cpp:1: Rules includes Shapes: the simulation side',
                       'a simulation include of the drawing side below it')
        expect_failure('Veltor.Mods.Yarv2/Children/Shown.cpp', '#include "Veltor.Mods.Yarv2/Looks/Pip.h"\n',
                       'Veltor.Mods.Yarv2/Children/Shown.cpp:1: Children includes Looks: the simulation side',
                       'a simulation include of the second module\'s drawing side')
        expect_failure('Veltor.Mods.Yarv2/Children/Drawn.cpp', '#include "Veltor.Mods.Common/Drawing/Look.h"\n',
                       'Veltor.Mods.Yarv2/Children/Drawn.cpp:1: Children includes Veltor.Mods.Common/Drawing: '
                       'the simulation side includes nothing of the drawing side of any module',
                       'a simulation include of the drawing side of the module below')
        expect_failure('Veltor.Mods.Yarv2/Children/Edited.cpp', '#include "Veltor.Mods.Common/Editor/Tool.h"\n',
                       'Veltor.Mods.Yarv2/Children/Edited.cpp:1: Children includes Veltor.Mods.Common/Editor: '
                       'the simulation side includes nothing of the editor side of any module',
                       'a simulation include of the editor of the module below')
        expect_failure('Veltor.Mods.Yarv2/Looks/Preview.h', '#pragma once\n#include "Veltor.Mods.Common/Editor/Tool.h"\n',
                       'Veltor.Mods.Yarv2/Looks/Preview.h:2: Looks includes Veltor.Mods.Common/Editor: '
                       'the drawing side includes nothing of the editor side of any module',
                       'a drawing include of the editor of the module below')
        expect_failure('Veltor.Mods.Yarv2/StoreFiles/Rules.cpp', '#include "Veltor.Mods.Common/Base/Value.h"\n',
                       'Veltor.Mods.Yarv2/StoreFiles/Rules.cpp:1: StoreFiles stands outside the game',
                       'a storage include of the shared rules')
        expect_failure('Veltor.Mods.Yarv2/StoreValues/Map.cpp', '#include "Veltor.Game/Map/B.h"\n',
                       'Veltor.Mods.Yarv2/StoreValues/Map.cpp:1: StoreValues stands outside the game',
                       'a storage include of an engine folder above the ground')
        expect_failure('Veltor.Mods.Common/Extra/E.h', '#pragma once\n', 'Veltor.Mods.Common/Extra',
                       'a rules folder missing from the layers')
        expect_failure('Veltor.Mods.Common/C.cpp', '#include "Veltor.iOS/Main.h"\n',
                       'Veltor.Mods.Common/C.cpp:1: the module Veltor.Mods.Common includes Veltor.iOS',
                       'an upward module include')
        expect_failure('Veltor.Game/Graphics/D.h', '#pragma once\n', 'Veltor.Game/Graphics',
                       'a core folder missing from the layers')

        # 80 sources directly in a folder pass, data files beside them do not count, the 81st fails.
        for i in range(80):
            write(root, f'tests/Veltor.Game/Map/T{i:02}Test.cpp', '')
            write(root, f'fuzz/corpus/Seeds/s{i:02}', '')
        write(root, 'fuzz/corpus/Seeds/s80', '')
        checks += 1
        code, out = run(root)
        if code != 0:
            failures.append(f'a folder of 80 sources fails:\n{out}')
        expect_failure('tests/Veltor.Game/Map/T80Test.cpp', '',
                       'tests/Veltor.Game/Map/: 81 headers and sources directly in it, more than 80',
                       'a test folder of 81 sources')
        for i in range(79):  # beside Part.h and Part.cpp
            write(root, f'Veltor.Mods.Common/Rules/Parts/P{i:02}.h', '#pragma once\n')
        checks += 1
        code, out = run(root)
        if code != 1 or 'Veltor.Mods.Common/Rules/Parts/: 81 headers and sources' not in out:
            failures.append(f'a module sub-folder of 81 sources is not reported (exit {code}):\n{out}')

    for f in failures:
        print(f)
    print(f'{checks - len(failures)} passed, {len(failures)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
