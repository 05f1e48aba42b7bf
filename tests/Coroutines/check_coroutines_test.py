#!/usr/bin/env python3
"""The coroutine operand check on a tiny tree: a conditional operator in a
co_yield, co_return or co_await operand is named with its file and line; the
same value named in a local first, a '?' in a comment or a string, and the
sources of a build tree pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_coroutines.py')

FILES = {
    'src/Bad.cpp': 'Generator<R> A(bool k) {\n    co_yield Make(k ? From() : nullptr,\n                  1);\n}\n'
                   'Task<int> B(bool k) { co_return k ? 1 : 2; }\n',
    'src/Good.cpp': 'Generator<R> A(bool k) {\n    auto s = k ? From() : nullptr; // is it?\n'
                    '    co_yield Make(std::move(s), "why?", \'?\');\n    /* co_yield a ? b : c; */\n}\n',
    'build/Gen.cpp': 'Generator<R> A(bool k) { co_yield k ? x : y; }\n',
}


def main():
    with tempfile.TemporaryDirectory() as root:
        for path, text in FILES.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        lines = run.stdout.splitlines()
        expected = ['src/Bad.cpp:2: a conditional operator in the operand of co_yield: name the value in a local first',
                    'src/Bad.cpp:5: a conditional operator in the operand of co_return: name the value in a local first']
        if run.returncode != 1 or lines != expected:
            print(f'exit {run.returncode}, output:\n{run.stdout}{run.stderr}')
            return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
