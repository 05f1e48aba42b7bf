#!/usr/bin/env python3
"""Every sub-command of veltor-utility through the command line of the built
program: each with arguments that suit it (its status and a line of its
report checked against small fixtures made here) and with arguments it
refuses or files that are not there (a clear error on standard error and its
status). A copy of the sample content with a value the rules cannot read has
the lint name the file and line and end with status 1. Every run has a
temporary home and working folder of its own.

usage: utility_commands_test.py <veltor-utility> <content folder>
       utility_commands_test.py --once <veltor-utility> <content folder> <sub-command> [arguments...]
The second form runs one sub-command on the package, as make test runs the
lint over every shipped package and each document command: it must end with
status 0 and write a report."""
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

DONE, PROBLEM, USAGE = 0, 1, 2


def png(path, width=4, height=4, text=None):
    """A small RGBA image, with tEXt chunks for the metadata commands."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + b''.join(bytes((x * 40 % 256, y * 40 % 256, 90, 255)) for x in range(width))
                    for y in range(height))
    body = chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    for key, value in (text or {}).items():
        body += chunk(b'tEXt', key.encode() + b'\0' + value.encode())
    body += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + body)


def paletted_png(path, width=2, height=2):
    """A small image of palette indices, as the legacy sprite writer takes."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + bytes((x + y) % 4 for x in range(width)) for y in range(height))
    body = chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0))
    body += chunk(b'PLTE', bytes(v for i in range(4) for v in (i * 60, 255 - i * 60, 30)))
    body += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + body)


def palette(path):
    with open(path, 'wb') as f:
        f.write(bytes(((i % 64, (i * 3) % 64, (i * 7) % 64)[k] for i in range(256) for k in range(3))))


def write(path, text):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def prepare(work, sample):
    """The fixtures every case may name, in its working folder."""
    shutil.copytree(os.path.join(sample, 'maps', 'duel'), os.path.join(work, 'duel'))
    png(os.path.join(work, 'image.png'), text={'FrameSize': '2,2', 'Note': 'made by the test'})
    paletted_png(os.path.join(work, 'frame-1.png'))
    palette(os.path.join(work, 'colours.pal'))
    write(os.path.join(work, 'art.ini'), '[Crate]\nSequence=CrateSequence\n\n[CrateSequence]\nIdle=0,1\n')
    write(os.path.join(work, 'rules.ini'), '[MobileTypes]\n1=Crate\n\n[StructureTypes]\n\n[Crate]\nStrength=100\n')


def content_copy(work, sample):
    copy = os.path.join(work, 'content', 'sample')
    shutil.copytree(sample, copy)
    return copy


# name, arguments, the status, a pattern the report (stdout) or the error
# (stderr) must hold, and whether the run gets a content copy of its own
# (for the sub-commands that write into the package, which must pass the lint
# afterwards).
COPY = 'copy'
CASES = [
    # Checks.
    ('lint', ['--check-rules'], DONE, r'^Checking the rules of Veltor sample$'),
    ('lint one map', ['--check-rules', '{work}/duel'], DONE, r'^Checking the map Duel$'),
    ('lint no map', ['--check-rules', '{work}/nothing'], PROBLEM, r"No map package opens at '.*nothing'"),
    ('terrain sets', ['--check-terrain-sets'], DONE, r'^Checking the terrain set sample$'),
    ('explicit interfaces', ['--check-explicit-interfaces'], DONE, r'^$'),
    ('explicit interfaces refuse', ['--check-explicit-interfaces', 'extra'], USAGE,
     r'wrong arguments for --check-explicit-interfaces'),
    ('interface members', ['--check-interface-members'], DONE, r'^$'),
    # Rules.
    ('migrate', ['--migrate', 'rules-3'], DONE, r'^\d+ rules ran; \d+ files written\.$', COPY),
    ('migrate no path', ['--migrate', 'nosuch'], PROBLEM, r"No migration rule or path is named 'nosuch'"),
    ('migrate refuse', ['--migrate'], USAGE, r'Usage: veltor-utility --migrate <source tag or rule>'),
    ('entity entry', ['--entity-entry', 'World'], DONE, r'^\tTerrainTileRenderer:$'),
    ('entity entry unknown', ['--entity-entry', 'nobody'], PROBLEM, r"No entry is named 'nobody'"),
    ('entity entry refuse', ['--entity-entry'], USAGE, r'wrong arguments for --entity-entry'),
    ('sequence entry', ['--sequence-entry', 'crimson-hauler'], DONE, r'^\t\tFilename: images/crimson-hauler.png$'),
    ('sequence entry refuse', ['--sequence-entry', 'a', 'b', 'c'], USAGE, r'wrong arguments for --sequence-entry'),
    ('table entry unknown', ['--table-entry', 'nobody'], PROBLEM, r"No entry is named 'nobody'"),
    ('table entry refuse', ['--table-entry'], USAGE, r'wrong arguments for --table-entry'),
    ('component usage', ['--component-usage', 'GroundMover'], DONE, r'^crimson-hauler: GroundMover$'),
    ('component usage classes', ['--component-usage', 'NoSuchThing'], DONE, r'GroundMover'),
    # Maps.
    ('map component usage', ['--map-component-usage', '{work}/duel', 'GroundMover'], DONE, r'^No uses\.$'),
    ('map component usage refuse', ['--map-component-usage'], USAGE, r'wrong arguments'),
    ('map rules', ['--map-rules', '{work}/duel'], DONE, r'^Section1:$'),
    ('map rules no map', ['--map-rules', '{work}/nothing'], USAGE, r"No map package opens at '.*nothing'"),
    ('map identifier', ['--map-identifier', '{work}/duel'], DONE, r'^[0-9a-f]{16,}$'),
    ('map identifier refuse', ['--map-identifier'], USAGE, r'wrong arguments for --map-identifier'),
    ('repack maps', ['--repack-maps', 'resave'], DONE, r'.*', COPY),
    ('repack maps refuse', ['--repack-maps', 'shuffle'], USAGE, r'wrong arguments for --repack-maps'),
    ('resize map', ['--resize-map', '{work}/duel', '40', '40'], DONE, r'^Resizing the map Duel from 48,48 to 40 x 40\.$'),
    ('resize map refuse', ['--resize-map', '{work}/duel', 'wide', '40'], USAGE, r'wrong arguments for --resize-map'),
    # Files and images.
    ('extract', ['--extract', 'manifest.yaml'], DONE, r'^manifest.yaml extracted.$'),
    ('extract outside', ['--extract', '../manifest.yaml'], USAGE, r'--extract failed'),
    ('extract missing', ['--extract', 'nothing.yaml'], USAGE, r'nothing.yaml'),
    ('sprite to png', ['--sprite-to-png', 'image.png', 'colours.pal'], DONE, r'^Wrote the frames of image'),
    ('sprite to png missing', ['--sprite-to-png', 'none.png', 'colours.pal'], USAGE, r'none.png'),
    ('sprite to png refuse', ['--sprite-to-png', 'image.png'], USAGE, r'wrong arguments for --sprite-to-png'),
    ('dump sheets', ['--dump-sheets', 'colours.pal', 'sample'], DONE, r'^$'),
    ('dump sheets unknown', ['--dump-sheets', 'colours.pal', 'nowhere'], USAGE, r'nowhere'),
    ('panel regions refuse', ['--export-panel-regions', 'image.png'], USAGE, r'wrong arguments'),
    ('png metadata out', ['--extract-png-metadata', 'image.png'], DONE, r'^$'),
    ('png metadata out missing', ['--extract-png-metadata', 'none.png'], USAGE, r'none.png'),
    ('png metadata in refuse', ['--embed-png-metadata'], USAGE, r'wrong arguments for --embed-png-metadata'),
    ('cabinet missing', ['--list-cabinet', 'none.cab'], USAGE, r"none.cab"),
    ('cabinet refuse', ['--list-cabinet'], USAGE, r'wrong arguments for --list-cabinet'),
    ('volume cabinet missing', ['--list-volume-cabinet', 'none.hdr'], USAGE, r'none.hdr'),
    ('replay missing', ['--replay-metadata', 'none.vreplay'], USAGE, r"There is no replay file 'none.vreplay'"),
    ('replay refuse', ['--replay-metadata'], USAGE, r'wrong arguments for --replay-metadata'),
    ('rgb to hex', ['--rgb-to-hex', '255,128,0', '1,2,3,4'], DONE, r'^FF8000, 01020304$'),
    ('rgb to hex refuse', ['--rgb-to-hex', '300,0,0'], USAGE, r'wrong arguments for --rgb-to-hex'),
    ('argb to hex', ['--argb-to-hex', '128,255,128,0'], DONE, r'^FF800080$'),
    ('argb to hex refuse', ['--argb-to-hex'], USAGE, r'wrong arguments for --argb-to-hex'),
    # Translation, on copies.
    ('rule texts', ['--extract-rule-texts'], DONE, r'.*', COPY),
    ('layout texts', ['--extract-layout-texts'], DONE, r'.*', COPY),
    # Documents.
    ('script definitions', ['--script-api-definitions'], DONE, r'^--- Map script definitions for version 1\.$'),
    ('script reference', ['--script-api-reference', '7'], DONE, r'^# Map script reference \(7\)$'),
    ('class reference', ['--class-reference'], DONE, r'^<!DOCTYPE html>$'),
    ('settings doc', ['--settings-doc'], DONE, r'^# Settings \(1\)$'),
    ('settings reference', ['--settings-reference'], DONE, r'^Settings reference$'),
    ('plain type json', ['--plain-type-docs-json'], DONE, r'^\{"version":"1","classes":\['),
    ('component type json', ['--component-type-docs-json', '3'], DONE, r'^\{"version":"3","classes":\['),
    ('composite type json', ['--composite-type-docs-json'], DONE, r'"name":"WeaponDefinition"'),
    ('engine docs', ['--engine-docs', 'fields'], DONE, r'\(Veltor.Game\)$'),
    ('engine docs refuse', ['--engine-docs', 'everything'], USAGE, r'wrong arguments for --engine-docs'),
    ('mod docs', ['--mod-docs', 'members'], DONE, r'\(Veltor.Mods.Common\)$'),
    ('type docs', ['--type-docs', 'GroundMoverConfig', 'all'], DONE, r'^Veltor.Common.GroundMoverConfig '),
    ('type docs unknown', ['--type-docs', 'NoSuchClass', 'all'], USAGE, r"No class named 'NoSuchClass'"),
    # The first game's sub-commands run on a package that loads its module.
    ('first game on sample', ['--dump-legacy-art', 'art.ini'], USAGE, r'is a sub-command of Veltor.Mods.Tesk'),
    ('legacy art', ['Content=frontier', '--dump-legacy-art', 'art.ini'], DONE, r'^Crate:$'),
    ('legacy art missing', ['Content=frontier', '--dump-legacy-art', 'none.ini'], USAGE, r'none.ini'),
    ('legacy rules', ['Content=frontier', '--dump-legacy-rules', 'rules.ini', 'art.ini'], DONE, r'^\t\tHP: 100$'),
    ('legacy rules refuse', ['Content=frontier', '--dump-legacy-rules', 'rules.ini'], USAGE, r'wrong arguments'),
    ('iso tile set missing', ['Content=frontier', '--dump-iso-tileset', 'none.ini', 'tem'], USAGE, r'none.ini'),
    ('iso tile set refuse', ['Content=frontier', '--dump-iso-tileset', 'none.ini'], USAGE, r'wrong arguments'),
    ('images to sprite', ['Content=frontier', '--images-to-sprite', 'frame-*.png'], DONE, r'^(\./)?frame\.shp saved\.$'),
    ('images to sprite refuse', ['Content=frontier', '--images-to-sprite'], USAGE, r'wrong arguments'),
    ('palette remap refuse', ['Content=frontier', '--remap-sprite-palette', 'a', 'b'], USAGE, r'wrong arguments'),
    # The importers say themselves why a map was not made.
    ('iso map missing', ['Content=frontier', '--import-legacy-iso-map', 'none.map'], PROBLEM,
     r"^The map was not imported: Could not open 'none.map'"),
    ('packed map missing', ['Content=frontier', '--convert-legacy-packed-map', 'none.ini'], PROBLEM,
     r"^The map was not converted: Could not open 'none.ini'"),
    ('tile map missing', ['Content=frontier', '--convert-legacy-tile-map', 'none.ini'], PROBLEM,
     r"^The map was not converted: Could not open 'none.ini'"),
    ('tile map refuse', ['Content=frontier', '--convert-legacy-tile-map'], USAGE, r'wrong arguments'),
    # The second game's, on its package.
    ('second game map missing', ['Content=outpost', '--import-legacy-yarv2-map', 'none.map'], PROBLEM, r'none.map'),
    ('second game map refuse', ['Content=outpost', '--import-legacy-yarv2-map', 'a.map', '--force'], USAGE,
     r'wrong arguments'),
    # The program's own words.
    ('help', ['--help'], DONE, r'^  --check-rules \[map path\] \[--allow-warnings\]$'),
    ('help of one', ['--help', '--resize-map'], DONE, r'^veltor-utility --resize-map <map path> <width> <height>$'),
    ('help of none', ['--help', '--nothing'], USAGE, r"there is no sub-command '--nothing'"),
    ('no sub-command', [], USAGE, r'no sub-command was given'),
    ('unknown sub-command', ['--lint-everything'], USAGE, r"there is no sub-command '--lint-everything'"),
    ('no such content', ['Content={work}/nowhere', '--check-rules'], USAGE, r'no content package is at'),
]


def run_case(program, sample, case):
    name, arguments, status, pattern = case[:4]
    own_copy = len(case) > 4 and case[4] == COPY
    with tempfile.TemporaryDirectory(prefix='veltor-utility-') as work:
        prepare(work, sample)
        home = os.path.join(work, 'home')
        os.makedirs(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                   XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
                   XDG_STATE_HOME=os.path.join(home, '.local', 'state'))
        words = [a.format(work=work) for a in arguments]
        if own_copy:
            words.insert(0, 'Content=' + content_copy(work, sample))
        r = subprocess.run([program] + words, cwd=work, env=env, capture_output=True, text=True, timeout=300)
        problems = []
        if r.returncode != status:
            problems.append(f'status {r.returncode}, not {status}')
        # A refusal and a failure speak on standard error, a report on
        # standard output.
        text = r.stderr if status == USAGE or (status == PROBLEM and r.stderr) else r.stdout
        if not re.search(pattern, text, re.MULTILINE):
            problems.append(f'no line matches {pattern!r}')
        if status == USAGE and not r.stderr.startswith('veltor-utility: '):
            problems.append('no error line of the program')
        if own_copy:
            # What the sub-command wrote into the package still loads and
            # passes the lint.
            lint = subprocess.run([program, words[0], '--check-rules'], cwd=work, env=env, capture_output=True,
                                  text=True, timeout=300)
            if lint.returncode != DONE:
                problems.append(f'the package it wrote fails the lint: {lint.stdout[-400:]!r} {lint.stderr!r}')
        if problems:
            return (f'{name}: ' + '; '.join(problems) + f'\n  words: {words}\n  stdout: {r.stdout[-600:]!r}'
                    f'\n  stderr: {r.stderr[-600:]!r}')
    return None


def lint_names_the_mistake(program, sample):
    with tempfile.TemporaryDirectory(prefix='veltor-utility-lint-') as work:
        copy = content_copy(work, sample)
        units = os.path.join(copy, 'rules', 'units.yaml')
        with open(units, encoding='utf-8') as f:
            lines = f.read().split('\n')
        line = next(i for i, text in enumerate(lines) if text.strip().startswith('Range:'))
        lines[line] = lines[line].split(':')[0] + ': far'
        write(units, '\n'.join(lines))
        r = subprocess.run([program, 'Content=' + copy, '--check-rules'], cwd=work, capture_output=True, text=True,
                           timeout=300, env=dict(os.environ, HOME=work))
        expected = f"Error: rules/units.yaml:{line + 1}: Cannot read the value of the field 'Range' ('far')"
        if r.returncode != PROBLEM or expected not in r.stdout.splitlines() or 'Errors found: ' not in r.stdout:
            return f'lint of a mistake: status {r.returncode}, no line {expected!r}\n  stdout: {r.stdout[-800:]!r}'
    return None


def run_once(program, content, words):
    with tempfile.TemporaryDirectory(prefix='veltor-utility-once-') as work:
        home = os.path.join(work, 'home')
        os.makedirs(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, '.config'),
                   XDG_DATA_HOME=os.path.join(home, '.local', 'share'),
                   XDG_STATE_HOME=os.path.join(home, '.local', 'state'))
        r = subprocess.run([os.path.abspath(program), 'Content=' + os.path.abspath(content)] + words, cwd=work,
                           env=env, capture_output=True, text=True, timeout=600)
        sys.stdout.write(r.stdout[-4000:])
        sys.stderr.write(r.stderr)
        if r.returncode != DONE:
            print(f'{words[0]} on {content}: status {r.returncode}')
            return 1
        if not r.stdout.strip():
            print(f'{words[0]} on {content}: no report')
            return 1
    return 0


def main():
    if sys.argv[1] == '--once':
        return run_once(sys.argv[2], sys.argv[3], sys.argv[4:])
    program, sample = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        results = list(pool.map(lambda case: run_case(program, sample, case), CASES))
        results.append(lint_names_the_mistake(program, sample))
    failures = [r for r in results if r]
    # Every sub-command the help lists is run here at least once.
    listed = re.findall(r'^  (--[a-z0-9-]+)', subprocess.run([program, '--help'], capture_output=True,
                                                              text=True).stdout, re.MULTILINE)
    run = {word for case in CASES for word in case[1] if word.startswith('--')}
    for command in listed:
        if command not in run and command not in ('--help', '--version'):
            failures.append(f'{command}: the help lists it, but no case runs it')
    for failure in failures:
        print(failure)
    print(f'{len(CASES) + 1 - len([r for r in results if r])} of {len(CASES) + 1} cases passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
