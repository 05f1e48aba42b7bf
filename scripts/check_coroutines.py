#!/usr/bin/env python3
"""Refuses a conditional operator inside the operand of co_yield, co_return
or co_await.

The compiler the project builds with (GCC 12) destroys a temporary made by a
conditional operator in such an operand twice: a shared pointer built there
gives its reference back twice, and the object it points to is freed while
others still hold it. Naming the value first (a local, then `co_yield
Make(std::move(value))`) is compiled correctly, so the check asks for that.

Walks the C++ sources under the given root (skipping build trees and .git),
with comments and string and character literals blanked out, and prints one
line per operand that holds a '?'. Exits 1 when there is any.
"""
import os
import re
import sys

SKIPS = {'build', '.git', 'third_party'}
SUFFIXES = ('.cpp', '.h', '.hpp', '.cc', '.inl')
OPERAND = re.compile(r'\bco_(yield|return|await)\b([^;{}]*)')
LITERALS = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank(match):
    # Keeps the line breaks so that findings keep their line numbers.
    return re.sub(r'[^\n]', ' ', match.group(0))


def findings(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPS and not d.startswith('build'))
        for name in sorted(files):
            if not name.endswith(SUFFIXES):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = LITERALS.sub(blank, f.read())
            for match in OPERAND.finditer(text):
                if '?' in match.group(2):
                    line = text.count('\n', 0, match.start()) + 1
                    yield (f'{os.path.relpath(path, root)}:{line}: a conditional operator in the operand of '
                           f'co_{match.group(1)}: name the value in a local first')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    found = list(findings(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
