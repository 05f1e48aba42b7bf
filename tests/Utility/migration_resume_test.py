#!/usr/bin/env python3
"""A migration that stopped on a file it could not write, run again, leaves
the package's files byte for byte as one clean run leaves them: run again
through another path to the same folder (a symbolic link, the folder moved
or copied), and with rules that read the merged definitions of several
files. The write is failed by the test file layer (tests/FileLayerShim)
preloaded into veltor-utility.

usage: migration_resume_test.py <veltor-utility> <file layer library> <content folder>"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

PACKAGE = 'outpost'


def append(path, text):
    with open(path, 'a', encoding='utf-8') as f:
        f.write(text)


def scaled_values(copy):
    """Values the first path scales, one in each of two files."""
    append(os.path.join(copy, 'rules', 'structures.yaml'), '\nLegacy-Two:\n\tHealth:\n\t\tHP: 7\n')
    append(os.path.join(copy, 'rules', 'units.yaml'), '\nLegacy-Unit:\n\tHealth:\n\t\tHP: 5\n')


def merged_definitions(copy):
    """An entry whose field a rule moves by what its parent, in another
    file, holds, and an unrelated entry of the same component."""
    append(os.path.join(copy, 'rules', 'structures.yaml'), '\n^demo-base:\n\tDemolition:\n\t\tMineCursor: mine-cursor\n')
    append(os.path.join(copy, 'rules', 'units.yaml'),
           '\nDemo-Child:\n\tExtends: ^demo-base\n\tDemolition:\n\t\tDelay: 5\n'
           '\nOther-Unit:\n\tDemolition:\n\t\tMineCursor: other-cursor\n')


def files_of(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def copy_content(content, folder):
    shutil.copytree(os.path.join(content, PACKAGE), os.path.join(folder, PACKAGE))
    shutil.copytree(os.path.join(content, 'sample'), os.path.join(folder, 'sample'))
    return os.path.join(folder, PACKAGE)


def migrate(utility, copy, path, work, fail=None, layer=None):
    env = dict(os.environ, HOME=os.path.join(work, 'home'))
    if fail:
        env.update(LD_PRELOAD=layer, ASAN_OPTIONS='verify_asan_link_order=0',
                   VELTOR_FILE_LAYER_LOG=os.path.join(work, 'calls.txt'), VELTOR_FILE_LAYER_FAIL=fail)
    return subprocess.run([utility, 'Content=' + copy, '--migrate', path], cwd=work, env=env, capture_output=True,
                          text=True, timeout=300)


# Ways to reach the stopped package again.
def same_path(folder, work):
    return folder


def through_link(folder, work):
    link = os.path.join(work, 'link')
    os.symlink(os.path.dirname(folder), link)
    return os.path.join(link, PACKAGE)


def moved(folder, work):
    target = os.path.join(work, 'moved')
    shutil.move(os.path.dirname(folder), target)
    return os.path.join(target, PACKAGE)


def copied(folder, work):
    target = os.path.join(work, 'copied')
    shutil.copytree(os.path.dirname(folder), target, symlinks=True)
    return os.path.join(target, PACKAGE)


CASES = [
    ('scaled values, again through a link', scaled_values, 'rules-1', through_link),
    ('scaled values, again after a move', scaled_values, 'rules-1', moved),
    ('scaled values, again in a copy', scaled_values, 'rules-1', copied),
    ('merged definitions, again', merged_definitions, 'rules-3', same_path),
    ('merged definitions, again through a link', merged_definitions, 'rules-3', through_link),
]


def check(utility, layer, content, case):
    name, prepare, path, reach = case
    with tempfile.TemporaryDirectory(prefix='veltor-migration-') as work:
        os.makedirs(os.path.join(work, 'home'))
        clean = copy_content(content, os.path.join(work, 'clean'))
        prepare(clean)
        before = files_of(clean)
        clean_run = migrate(utility, clean, path, work)
        if clean_run.returncode != 0:
            return f'{name}: the clean run failed: {clean_run.stdout[-600:]!r} {clean_run.stderr[-600:]!r}'
        expected = files_of(clean)
        if expected == before:
            return f'{name}: the clean run changed nothing, so the case shows nothing'

        stopped = copy_content(content, os.path.join(work, 'stopped'))
        prepare(stopped)
        failed = migrate(utility, stopped, path, work, fail=f'/{PACKAGE}/rules/units.yaml', layer=layer)
        problems = []
        if failed.returncode == 0:
            problems.append('the run with units.yaml unwritable did not fail')
        if files_of(stopped) == before:
            problems.append('the failed run wrote nothing before it stopped, so the case shows nothing')
        again_folder = reach(stopped, work)
        again = migrate(utility, again_folder, path, work)
        if again.returncode != 0 or 'Resuming an unfinished migration' not in again.stdout:
            problems.append(f'the second run did not resume: {again.returncode} {again.stdout[-600:]!r}')
        result = files_of(again_folder)
        differ = sorted(f for f in set(result) | set(expected) if result.get(f) != expected.get(f))
        if differ:
            problems.append(f'files differ from a clean run\'s: {differ[:5]}')
            for file in differ[:2]:
                problems.append(f'{file}: {result.get(file, b"")[-300:]!r} vs {expected.get(file, b"")[-300:]!r}')
        if problems:
            return f'{name}: ' + '; '.join(problems) + f'\n  failed run: {failed.stdout[-600:]!r}'
    return None


def main():
    utility, layer, content = (os.path.abspath(a) for a in sys.argv[1:4])
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        failures = [r for r in pool.map(lambda case: check(utility, layer, content, case), CASES) if r]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
