#!/usr/bin/env python3
"""The format check on a tiny git tree held to the project's .clang-format:
each unformatted file is named with the first line formatting changes (not
the line clang-format's own report starts its change on), files that are
not ours are left alone, --fix mends exactly the unformatted ones, and a
tree without a style file is an error rather than a pass."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'scripts', 'format.py')
STYLE = os.path.join(HERE, '..', '..', '.clang-format')

FORMATTED = 'int Twice(int x) {\n    int y = x * 2;\n    return y;\n}\n'

# Files that formatting changes, and the first line it changes in each.
UNFORMATTED = [
    # The third line's indentation: clang-format's report starts at the end of line 2.
    ('Veltor.Game/Support/Twice.cpp', 'int Twice(int x) {\n    int y = x * 2;\n  return y;\n}\n', 3),
    ('tests/Veltor.Game/TwiceTests.cpp', 'int Twice(int x) {\n    int y = x * 2;\n    return y; \n}\n', 3),
    ('fuzz/Twice.h', 'int Twice(int x)\n{\n    int y = x * 2;\n    return y;\n}\n', 1),
    # Blank lines at the end, removed: the first of them.
    ('bench/TwiceBench.inl', FORMATTED + '\n\n', 5),
]

# Never checked: seed corpora, fixture data, other folders, other suffixes.
NOT_OURS = ['fuzz/corpus/Twice/seed.cpp', 'tests/fixtures/Twice.h', 'scripts/Twice.cpp', 'Veltor.Game/Twice.txt']


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as f:
        f.write(text)


def run(root, *args):
    r = subprocess.run([sys.executable, SCRIPT, '--root', root, '-j', '2', *args], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(['git', 'init', '-q', root], check=True)
        shutil.copy(STYLE, os.path.join(root, '.clang-format'))
        write(root, 'Veltor.Game/Support/Formatted.h', '#pragma once\n\n' + FORMATTED)
        for path in NOT_OURS:
            write(root, path, UNFORMATTED[0][1])
        # Tracked and deleted since: not there to check.
        write(root, 'tests/Gone.cpp', UNFORMATTED[0][1])
        subprocess.run(['git', '-C', root, 'add', '.'], check=True)
        os.remove(os.path.join(root, 'tests/Gone.cpp'))

        code, out = run(root, '--check')
        if code != 0:
            failures.append(f'a formatted tree fails the check (exit {code}):\n{out}')

        # Some of them tracked, some new: both are checked.
        for i, (path, text, _) in enumerate(UNFORMATTED):
            write(root, path, text)
            if i % 2 == 0:
                subprocess.run(['git', '-C', root, 'add', path], check=True)
        code, out = run(root, '--check')
        if code != 1:
            failures.append(f'an unformatted tree passes the check (exit {code}):\n{out}')
        named = sorted(line.split(':', 1)[0] for line in out.splitlines() if ": not in the project's format" in line)
        if named != sorted(p for p, _, _ in UNFORMATTED):
            failures.append(f'the check names {named}, not the unformatted files:\n{out}')
        for path, _, line in UNFORMATTED:
            if f"{path}:{line}: not in the project's format (make format mends it)" not in out:
                failures.append(f'{path} is not named with its line {line}:\n{out}')

        code, out = run(root, '--fix')
        if code != 0:
            failures.append(f'--fix fails (exit {code}):\n{out}')
        for path, _, _ in UNFORMATTED:
            with open(os.path.join(root, path), encoding='utf-8') as f:
                if f.read() != FORMATTED:
                    failures.append(f'--fix left {path} unformatted')
        for path in NOT_OURS:
            with open(os.path.join(root, path), encoding='utf-8') as f:
                if f.read() != UNFORMATTED[0][1]:
                    failures.append(f'--fix changed {path}, which is not ours')
        code, out = run(root, '--check')
        if code != 0:
            failures.append(f'the check fails after --fix (exit {code}):\n{out}')

        os.remove(os.path.join(root, '.clang-format'))
        code, out = run(root, '--check')
        if code != 2 or 'no .clang-format' not in out:
            failures.append(f'a tree without a style file is not an error (exit {code}):\n{out}')

    for f in failures:
        print(f)
    print('the format check works' if not failures else f'{len(failures)} failure(s)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
