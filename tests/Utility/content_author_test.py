#!/usr/bin/env python3
"""What a content author meets on a copy of a shipped package, through the
built programs: the rule lint (veltor-utility --check-rules) and the game
(veltor) started headless for a moment on the same copy.

- Each mistake of a table is reported by the lint once, with its file and
  line, and fails it (status 1); the game's own verdict agrees: it refuses
  the copy naming the same place, or starts with the same warning.
- A copy given by its folder runs as the copy, even with the id of an
  installed package; a copy in a folder of another name is refused with the
  reason.

usage: content_author_test.py <veltor-utility> <veltor> <content folder>"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

PACKAGE = 'outpost'


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def replace(copy, file, old, new, after=None):
    """Replaces old on the first line holding it (after the first line that
    holds after); the line's number (from 1)."""
    path = os.path.join(copy, file)
    lines = read(path).split('\n')
    start = 0 if after is None else next(i for i, line in enumerate(lines) if after in line)
    at = next(i for i in range(start, len(lines)) if old in lines[i])
    lines[at] = lines[at].replace(old, new)
    write(path, '\n'.join(lines))
    return at + 1


def line_of(copy, file, text):
    lines = read(os.path.join(copy, file)).split('\n')
    return next(i for i, line in enumerate(lines) if text in line) + 1


def environment(work):
    home = os.path.join(work, 'home')
    os.makedirs(home, exist_ok=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'HOME') and not k.startswith('XDG_')}
    env.update(HOME=home, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    return env


def copy_content(content, work, folder=PACKAGE, package=PACKAGE):
    """The package and the sample it mounts, side by side under work."""
    copies = os.path.join(work, 'copies')
    shutil.copytree(os.path.join(content, package), os.path.join(copies, folder))
    shutil.copytree(os.path.join(content, 'sample'), os.path.join(copies, 'sample'))
    return os.path.join(copies, folder)


def run(words, work):
    return subprocess.run(words, cwd=work, env=environment(work), capture_output=True, text=True, timeout=120)


def remove_palette(copy):
    """Of the first game's package: the terrain's palette image."""
    os.remove(os.path.join(copy, 'tiles', 'palette.png'))
    return f'frontier|rules/sprites.yaml:{line_of(copy, "rules/sprites.yaml", "ImageFilePalette@tiles")}'


def remove_image(copy):
    os.remove(os.path.join(copy, 'images', 'hawk.png'))
    return f'{PACKAGE}|sequences/air.yaml:{line_of(copy, "sequences/air.yaml", "images/hawk.png")}'


def missing_sequence(copy):
    # The place of a sequence a component names is the component's line.
    line = replace(copy, 'rules/air.yaml', 'IntroSequence: make', 'IntroSequence: mak')
    return f'{PACKAGE}|rules/air.yaml:{line - 1}'


# The scout's entry of the units.
SCOUT = 'Vanguard-Scout:'


def misspelt_field(copy):
    return f'{PACKAGE}|rules/units.yaml:{replace(copy, "rules/units.yaml", "HitPoints:", "HitPionts:", SCOUT)}'


def bad_value(copy):
    return f'{PACKAGE}|rules/units.yaml:{replace(copy, "rules/units.yaml", "Cost: 300", "Cost: cheap", SCOUT)}'


def wrong_indent(copy):
    line = replace(copy, 'rules/units.yaml', '\tHitPoints:', '\t\tHitPoints:', SCOUT)
    return f'{PACKAGE}|rules/units.yaml:{line}'


REFUSED, STARTED = 2, 0
# name, the mistake (returns its place), the lint's prefix, the game's
# status; options: the package (outpost), what the game names (the place),
# and how many places the lint reports (1: the one returned).
MISTAKES = [
    ('missing image', remove_image, 'Error: ', REFUSED, {}),
    ('missing sequence', missing_sequence, 'Error: ', REFUSED, {}),
    ('misspelt field', misspelt_field, 'Warning: ', STARTED, {}),
    ('bad value', bad_value, 'Error: ', REFUSED, {}),
    ('wrong indent', wrong_indent, 'Error: ', REFUSED, {}),
    # The game's world and the editor's each name the palette.
    ('missing palette', remove_palette, 'Error: ', REFUSED,
     {'package': 'frontier', 'named': "'tiles/palette.png'", 'places': 2}),
]


def check_mistake(utility, game, content, case):
    name, make, prefix, game_status, options = case
    package = options.get('package', PACKAGE)
    with tempfile.TemporaryDirectory(prefix='veltor-author-') as work:
        copy = copy_content(content, work, package, package)
        place = make(copy)
        named = options.get('named', place)
        problems = []
        lint = run([utility, 'Content=' + copy, '--check-rules'], work)
        reports = [line for line in lint.stdout.splitlines() if line.startswith(('Error: ', 'Warning: '))]
        if lint.returncode != 1:
            problems.append(f'the lint ended with status {lint.returncode}, not 1')
        if len(reports) != options.get('places', 1) or len(set(reports)) != len(reports) or \
                not all(r.startswith(prefix) for r in reports) or not any(place in r for r in reports):
            problems.append(f'the lint did not report the problem once at {place}: {reports}')
        started = run([game, 'Content=' + copy, 'RunSeconds=1'], work)
        if started.returncode != game_status:
            problems.append(f'the game ended with status {started.returncode}, not {game_status}')
        if named not in started.stderr:
            problems.append(f'the game did not name {named}')
        if game_status == STARTED and reports and \
                f'veltor: warning: {reports[0][len(prefix):]}' not in started.stderr.splitlines():
            problems.append('the game did not give the warning the lint gave')
        if problems:
            return (f'{name}: ' + '; '.join(problems) + f'\n  lint: {lint.stdout[-800:]!r} {lint.stderr[-400:]!r}'
                    f'\n  game: {started.stderr[-800:]!r}')
    return None


def check_warnings_allowed(utility, content):
    """A flag keeps warnings alone from failing the lint, not errors."""
    with tempfile.TemporaryDirectory(prefix='veltor-author-') as work:
        copy = copy_content(content, work)
        misspelt_field(copy)
        allowed = run([utility, 'Content=' + copy, '--check-rules', '--allow-warnings'], work)
        bad_value(copy)
        errors = run([utility, 'Content=' + copy, '--check-rules', '--allow-warnings'], work)
        if allowed.returncode != 0 or errors.returncode != 1:
            return f'--allow-warnings: statuses {allowed.returncode} and {errors.returncode}, not 0 and 1'
    return None


def check_copy_by_path(game, content):
    """A copy with an installed package's id, given by its folder, is the
    package that runs; one in a folder of another name is refused, saying
    that the id is the folder's name."""
    with tempfile.TemporaryDirectory(prefix='veltor-author-') as work:
        copy = copy_content(content, work)
        replace(copy, 'manifest.yaml', 'Title: Veltor outpost', 'Title: Veltor outpost of the author')
        started = run([game, 'Content=' + copy, 'RunSeconds=1', 'Verbose=on'], work)
        problems = []
        if started.returncode != 0:
            problems.append(f'the copy did not run: status {started.returncode}')
        if f'  {PACKAGE}: Veltor outpost of the author ' not in started.stdout:
            problems.append('the copy is not the installed package of its id')
        if not re.search(rf'^  {PACKAGE} {re.escape(copy)} \(.*launched', started.stdout, re.MULTILINE):
            problems.append('the copy is not the package launched')
        renamed = copy_content(content, os.path.join(work, 'other'), PACKAGE + '-typo')
        refused = run([game, 'Content=' + renamed, 'RunSeconds=1'], work)
        if refused.returncode != 2 or "A package's id is the name of its folder" not in refused.stderr or \
                f"no package is mounted as '{PACKAGE}'" not in refused.stderr:
            problems.append(f'the renamed copy: status {refused.returncode}, {refused.stderr[-600:]!r}')
        if problems:
            return 'copy by path: ' + '; '.join(problems) + f'\n  output: {started.stdout[-1500:]!r}'
    return None


def main():
    utility, game, content = (os.path.abspath(a) for a in sys.argv[1:4])
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        jobs = [pool.submit(check_mistake, utility, game, content, case) for case in MISTAKES]
        jobs.append(pool.submit(check_warnings_allowed, utility, content))
        jobs.append(pool.submit(check_copy_by_path, game, content))
        failures = [r for r in (job.result() for job in jobs) if r]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
