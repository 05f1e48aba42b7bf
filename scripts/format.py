#!/usr/bin/env python3
"""Holds the project's C++ sources to the format of the root .clang-format.

The owned files are the C++ sources and headers (.h .hpp .cpp .cc .cxx .inl)
that git knows of, tracked or new and not ignored, under the module folders
(Veltor.*/), tests/, bench/ and fuzz/; seed corpora (fuzz/corpus/) and the
fixture data (tests/fixtures/) are not ours to format. Outside a git tree
the same folders are walked instead.

--check runs clang-format-14 --dry-run --Werror over them and prints, for
each file that is not in the format, its path and the first line that
formatting changes; it exits 1 when there is any. --fix formats exactly
those files in place and names them. Both run clang-format over batches of
files in parallel (-j, by default every core). Exits 2 when the check
itself cannot run: no .clang-format at the root, no clang-format-14, or a
clang-format failure that is not a format finding.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.cxx', '.inl')
FOLDERS = ('tests', 'bench', 'fuzz')          # besides every Veltor.* module folder
NOT_OURS = ('fuzz/corpus/', 'tests/fixtures/')  # data, byte for byte
# Outside git: folders that hold build output, never sources.
WALK_SKIPS = {'build', '.git'}
BATCH = 64
FINDING = re.compile(r'^(.+?):(\d+):(\d+): (?:error|warning): code should be clang-formatted')


class Failure(Exception):
    """The check could not run; nothing was decided about the format."""


def owned(path):
    if not path.endswith(SUFFIXES) or path.startswith(NOT_OURS):
        return False
    top = path.split('/', 1)[0]
    return '/' in path and (top.startswith('Veltor.') or top in FOLDERS)


def list_files(root):
    """The owned files, relative to root with '/' separators, sorted."""
    try:
        listed = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                                capture_output=True, check=True).stdout.decode('utf-8').split('\0')
    except (OSError, subprocess.CalledProcessError):
        listed = []
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames[:] = sorted(d for d in dirnames if d not in WALK_SKIPS)
            for name in filenames:
                listed.append(os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/'))
    # A file deleted but still in the index is not there to format.
    return sorted({p for p in listed if p and owned(p) and os.path.isfile(os.path.join(root, p))})


def batches(files, jobs):
    # Small enough batches that the workers stay busy until the end.
    size = max(1, min(BATCH, -(-len(files) // (jobs * 4))))
    return [files[i:i + size] for i in range(0, len(files), size)]


def run_clang_format(tool, root, args):
    try:
        return subprocess.run([tool, *args], cwd=root, capture_output=True)
    except OSError as error:
        raise Failure(f'{tool} does not run: {error}')


def unformatted_in(tool, root, batch):
    """The files of the batch that formatting would change."""
    r = run_clang_format(tool, root, ['--style=file', '--dry-run', '--Werror', *batch])
    found = set()
    for line in r.stderr.decode('utf-8', 'replace').splitlines():
        m = FINDING.match(line)
        if m and m.group(1) in batch:
            found.add(m.group(1))
    if r.returncode != 0 and not found:
        # A failing run that found nothing went wrong in itself (a broken
        # style file, an unreadable source): it must not pass as formatted.
        raise Failure(f'{tool} failed (exit {r.returncode}):\n{r.stderr.decode("utf-8", "replace").strip()}')
    return found


def first_changed_line(tool, root, path):
    """The 1-based number of the first line of the file that formatting changes."""
    r = run_clang_format(tool, root, ['--style=file', path])
    if r.returncode != 0:
        raise Failure(f'{tool} failed on {path} (exit {r.returncode}):\n{r.stderr.decode("utf-8", "replace").strip()}')
    with open(os.path.join(root, path), 'rb') as f:
        before = f.read().splitlines(keepends=True)
    after = r.stdout.splitlines(keepends=True)
    for number, (a, b) in enumerate(zip(before, after), 1):
        if a != b:
            return number
    # One is the other cut short: the first line past the shorter, or the
    # last line when formatting only added to it.
    return len(after) + 1 if len(before) > len(after) else max(1, len(before))


def find_unformatted(tool, root, files, jobs):
    with ThreadPoolExecutor(jobs) as pool:
        found = set().union(*pool.map(lambda b: unformatted_in(tool, root, b), batches(files, jobs)))
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument('--check', action='store_true', help='name every file that is not in the format')
    what.add_argument('--fix', action='store_true', help='format those files in place')
    parser.add_argument('--root', default=ROOT, help='the tree (default: the one this script is in)')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1, help='clang-format runs at once')
    parser.add_argument('--clang-format', default='clang-format-14', help='the clang-format program')
    args = parser.parse_args()
    root, jobs = os.path.abspath(args.root), max(1, args.jobs)

    try:
        if not os.path.isfile(os.path.join(root, '.clang-format')):
            raise Failure(f'{root} has no .clang-format: there is no format to hold the files to')
        tool = shutil.which(args.clang_format)
        if tool is None:
            raise Failure(f'{args.clang_format} is missing (scripts/install-deps.sh installs it)')
        files = list_files(root)
        unformatted = find_unformatted(tool, root, files, jobs)
        if args.check:
            with ThreadPoolExecutor(jobs) as pool:
                lines = list(pool.map(lambda p: first_changed_line(tool, root, p), unformatted))
            for path, line in zip(unformatted, lines):
                print(f"{path}:{line}: not in the project's format (make format mends it)")
            if unformatted:
                print(f"{len(unformatted)} of {len(files)} C++ files not in the project's format")
                return 1
            print(f"all {len(files)} C++ files are in the project's format")
            return 0
        with ThreadPoolExecutor(jobs) as pool:
            results = list(pool.map(lambda b: run_clang_format(tool, root, ['--style=file', '-i', *b]),
                                    batches(unformatted, jobs)))
        for r in results:
            if r.returncode != 0:
                raise Failure(f'{tool} -i failed (exit {r.returncode}):\n{r.stderr.decode("utf-8", "replace").strip()}')
        for path in unformatted:
            print(f'formatted {path}')
        print(f'{len(unformatted)} of {len(files)} C++ files formatted')
        return 0
    except Failure as failure:
        print(f'format: {failure}', file=sys.stderr)
        return 2


if __name__ == '__main__':
    sys.exit(main())
