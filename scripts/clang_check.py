#!/usr/bin/env python3
"""Checks that every translation unit of the tree compiles with clang as well.

The tree is configured once with clang in a folder of its own (by default
build/clang-check), with the fuzz targets' sources in it too, and every
translation unit of its compile database is then compiled with -fsyntax-only:
the whole front end (templates instantiated, every error and warning) without
code generation, which costs a fraction of a build. The translation units are
unity batches (the fuzz targets' sources in the batches of the seed replay
program), so each header is parsed once per batch; a batch is four times
the build's, as the front end's cost is mostly those headers and without
code generation a batch needs little memory (64 sources take half the time
of 32, and 128 a fifth less than 64). The checks run as a ninja build of
stamp files, so a second run checks only what changed since the last, and
through ccache when it is installed, so that a fresh folder on a machine
that checked the same sources before is mostly cache hits.

With --plain every source is checked alone, without batches (by default with
g++, in build/plain-check): that is the check that each source includes what
it uses, which a batch hides when an earlier source of it included the
header. `make plain-check` runs it.

Prints each file's diagnostics and exits 1 when any file fails to compile;
with --werror a warning fails it too.
"""
import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
# Sources per batch of the check (the build's are 32).
CHECK_BATCH = '128'
# CMake's unity batches (<target>.dir/Unity/unity_<n>_cxx.cxx) and the fuzz
# targets' batches (cmake/FuzzBatches.cmake), which configuring writes.
UNITY_SOURCE = re.compile(r'(/Unity/unity_[^/]*\.cxx|/fuzz-batches/FuzzBatch[0-9]+\.cpp)$')


def cached_value(folder, name):
    """The value of a CMake cache variable of the folder, or None."""
    try:
        with open(os.path.join(folder, 'CMakeCache.txt'), encoding='utf-8') as f:
            for line in f:
                if line.startswith(name + ':'):
                    return line.rstrip('\n').split('=', 1)[1]
    except FileNotFoundError:
        pass
    return None


def configure(source, folder, compiler, unity):
    """Configures (or refreshes) the folder whose compile database is checked."""
    wanted = 'ON' if unity else 'OFF'
    if (os.path.exists(os.path.join(folder, 'build.ninja')) and cached_value(folder, 'VELTOR_UNITY') == wanted
            and cached_value(folder, 'VELTOR_UNITY_BATCH') == CHECK_BATCH):
        # Regenerates only when a CMake file or a globbed folder changed.
        subprocess.run(['ninja', '-C', folder, 'build.ninja'], check=True, stdout=subprocess.DEVNULL)
        return
    subprocess.run(['cmake', '-S', source, '-B', folder, '-G', 'Ninja', '--log-level=WARNING',
                    f'-DCMAKE_CXX_COMPILER={compiler}', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                    # Batches of CHECK_BATCH sources, or one check per source
                    # as written; never a precompiled header standing in for
                    # a missing include.
                    f'-DVELTOR_UNITY={wanted}', f'-DVELTOR_UNITY_BATCH={CHECK_BATCH}',
                    '-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON',
                    '-DVELTOR_FUZZ_SOURCES=ON'], check=True, stdout=subprocess.DEVNULL)


def check_command(entry):
    """The entry's compile command as a syntax check: no object file, same flags."""
    words = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word == '-o':
            skip = True
        elif word.startswith(('-MD', '-MMD', '-MF', '-MT', '-MQ')):
            skip = word in ('-MF', '-MT', '-MQ')
        else:
            kept.append(word)
    return kept + ['-fsyntax-only']


def escape(path):
    return path.replace('$', '$$').replace(' ', '$ ').replace(':', '$:')


def check_order(entry):
    """Longest first: ninja starts the checks in the order they are listed,
    and a check that ended on one long batch would leave the other cores
    idle. The tests' and benchmarks' batches take longest, then the other
    batches, then single sources."""
    path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
    if not UNITY_SOURCE.search(path):
        return 2
    programs = (f'{os.sep}tests{os.sep}', f'{os.sep}bench{os.sep}')
    return 0 if any(folder in path for folder in programs) else 1


def write_ninja(folder, entries, launcher, werror):
    """One stamp per translation unit; its depfile names the headers it read.

    Every check runs in the folder itself with paths relative to it (CMake's
    commands name sources and include folders absolutely), so that ccache,
    which rewrites absolute paths below its base_dir, finds the same checks
    for a clone in another place.
    """
    work = os.path.join(folder, 'syntax')
    os.makedirs(work, exist_ok=True)
    lines = ['# Generated by scripts/clang_check.py; run from the folder above.',
             'ninja_required_version = 1.10', 'builddir = syntax',
             'rule check',
             '  command = $cmd -MMD -MT $out -MF $out.d && touch $out',
             '  depfile = $out.d', '  deps = gcc', '  description = clang $in', '']
    seen = set()
    for entry in sorted(entries, key=check_order):
        source = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        stamp = 'syntax/' + os.path.relpath(source, ROOT).replace(os.sep, '_') + '.ok'
        if stamp in seen:
            continue
        seen.add(stamp)
        command = check_command(entry)
        if werror:
            command.append('-Werror')
        text = launcher + ' '.join(shlex.quote(w) for w in command)
        lines += [f'build {escape(stamp)}: check {escape(source)}', f'  cmd = {text}'.replace('$', '$$')]
    with open(os.path.join(work, 'build.ninja'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    return len(seen)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--folder', help='default build/clang-check, or build/plain-check with --plain')
    parser.add_argument('--compiler', help='default clang++-14, or g++ with --plain')
    parser.add_argument('--plain', action='store_true', help='check every source alone, without unity batches')
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--werror', action='store_true', help='fail on warnings as well')
    parser.add_argument('--no-ccache', action='store_true')
    parser.add_argument('--only', metavar='REGEX', help='check only the sources whose path matches')
    args = parser.parse_args()
    name = 'plain check' if args.plain else 'clang check'
    args.folder = os.path.abspath(args.folder or os.path.join(ROOT, 'build', name.replace(' ', '-')))
    args.compiler = args.compiler or ('g++' if args.plain else 'clang++-14')

    if shutil.which(args.compiler) is None:
        print(f'{name}: {args.compiler} is not installed (scripts/install-deps.sh installs it)')
        return 1
    configure(ROOT, args.folder, args.compiler, unity=not args.plain)
    with open(os.path.join(args.folder, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    # Sources the build writes (the version stamp) exist only after a build
    # of the folder; they hold data, not code that could drift. The unity
    # batches, which configuring writes, are what is checked.
    def written_by_build(entry):
        path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
        return path.startswith(args.folder + os.sep) and not UNITY_SOURCE.search(path)
    entries = [e for e in entries if not written_by_build(e)]
    if args.only:
        entries = [e for e in entries if re.search(args.only, e['file'])]
    ccache = None if args.no_ccache else shutil.which('ccache')
    launcher = f'{ccache} ' if ccache else ''
    count = write_ninja(args.folder, entries, launcher, args.werror)
    result = subprocess.run(['ninja', '-C', args.folder, '-f', 'syntax/build.ninja', '-j', str(args.jobs), '-k', '0',
                             '--quiet'])
    if result.returncode != 0:
        if args.plain:
            print(f'{name}: a source does not compile alone with {args.compiler} (above): '
                  'it uses a header that it does not include')
        else:
            print(f'{name}: a file of the tree does not compile with {args.compiler} (above); '
                  'the portable form is what both compilers take')
        return 1
    print(f'{name}: {count} translation units compile with {args.compiler}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
