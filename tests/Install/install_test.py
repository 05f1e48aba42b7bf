#!/usr/bin/env python3
"""The installed tree, from outside.

usage: install_test.py tree <cmake> <build folder> <source folder>
       install_test.py deb <cpack> <build folder> <source folder>

tree: `cmake --install` into a temporary prefix lays out the programs, the
shaders, the shipped packages with the sample's font, the desktop entry and
its icons. The prefix is then moved elsewhere, and its programs run where the
source and build folders are out of reach (an empty folder mounted over
them in a mount namespace of the test's own; when no namespace can be made,
as a user without that right, they stay reachable and the test says so):
the program starts headless on the installed sample content with its
shaders and writes the user's files to the XDG folders of a fresh home; it
plays a bot match there by itself; veltor-utility's rule lint passes on the
installed sample and, named by id, on the other installed packages.

deb: `cpack -G DEB` makes a Debian package whose list holds the same files
under /usr, which names its library and Mesa dependencies, and whose
unpacked tree runs the rule lint on its own content."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

PROGRAMS = ['bin/veltor', 'bin/veltor-utility']
PACKAGES = ['sample', 'outpost', 'frontier']
ICON_SIZES = [32, 48, 64, 128, 256]
DATA = 'share/veltor'


def expected_files():
    files = PROGRAMS + [f'{DATA}/content/{p}/manifest.yaml' for p in PACKAGES]
    files += [f'{DATA}/content/sample/fonts/DejaVuSans.ttf', 'share/applications/veltor.desktop']
    files += [f'share/icons/hicolor/{n}x{n}/apps/veltor.png' for n in ICON_SIZES]
    return files


def layout_problems(prefix, source):
    problems = [f'{f} is not installed' for f in expected_files() if not os.path.isfile(os.path.join(prefix, f))]
    shaders = sorted(os.listdir(os.path.join(source, 'glsl')))
    installed = os.path.join(prefix, DATA, 'glsl')
    if not os.path.isdir(installed) or sorted(os.listdir(installed)) != shaders:
        problems.append(f'{DATA}/glsl does not hold the shaders of glsl/')
    for program in PROGRAMS:
        path = os.path.join(prefix, program)
        if os.path.isfile(path) and not os.access(path, os.X_OK):
            problems.append(f'{program} is not executable')
    for n in ICON_SIZES:
        path = os.path.join(prefix, f'share/icons/hicolor/{n}x{n}/apps/veltor.png')
        if os.path.isfile(path):
            with open(path, 'rb') as f:
                head = f.read(24)
            if head[:8] != b'\x89PNG\r\n\x1a\n' or struct.unpack('>II', head[16:24]) != (n, n):
                problems.append(f'the {n}x{n} icon is no PNG of that size')
    entry = os.path.join(prefix, 'share/applications/veltor.desktop')
    if os.path.isfile(entry):
        with open(entry, encoding='utf-8') as f:
            lines = f.read().splitlines()
        for line in ['[Desktop Entry]', 'Type=Application', 'Exec=veltor', 'Icon=veltor']:
            if line not in lines:
                problems.append(f'the desktop entry has no line {line}')
    return problems


def hiding_prefix(hidden, empty):
    """The command prefix that runs a command with the hidden folders covered
    by an empty one (None when this user cannot make a mount namespace)."""
    unshare = shutil.which('unshare')
    if unshare is None or subprocess.run([unshare, '-m', 'true'], capture_output=True).returncode != 0:
        return None
    mounts = ' && '.join(f'mount --bind "{empty}" "{folder}"' for folder in hidden)
    return [unshare, '-m', 'sh', '-c', f'{mounts} && exec "$@"', 'sh']


def run(prefix, command, env, cwd, timeout=300):
    r = subprocess.run(prefix + command, capture_output=True, text=True, env=env, cwd=cwd, timeout=timeout)
    return r.returncode, r.stdout + r.stderr


def runs_problems(root, work, hidden, label):
    """The installed programs' runs below root, with hidden out of reach."""
    problems = []
    home = os.path.join(work, 'home')
    os.makedirs(home)
    empty = os.path.join(work, 'empty')
    os.makedirs(empty)
    prefix = hiding_prefix(hidden, empty)
    if prefix is None:
        print(f'{label}: no mount namespace can be made here: the source and build folders stay reachable')
        prefix = []
    else:
        # The cover holds: not even the source's top files can be seen.
        probe = os.path.join(hidden[0], 'CMakeLists.txt')
        status, out = run(prefix, ['sh', '-c', f'test ! -e "{probe}"'], dict(os.environ), work)
        if status != 0:
            problems.append(f'{label}: the source folder is still reachable in the namespace')
    env = {'PATH': '/usr/bin:/bin', 'HOME': home, 'LANG': 'C.UTF-8', 'SDL_VIDEODRIVER': 'offscreen',
           'SDL_AUDIODRIVER': 'dummy', 'LP_NUM_THREADS': '2'}
    veltor = os.path.join(root, 'bin', 'veltor')
    utility = os.path.join(root, 'bin', 'veltor-utility')
    content = os.path.join(root, DATA, 'content')

    status, out = run(prefix, [veltor, 'RunSeconds=2', 'Verbose=on'], env, work)
    if status != 0 or 'engine running: shell map world at frame' not in out:
        problems.append(f'{label}: the installed program did not run the shell map (status {status}):\n{out}')
    elif f'on {content}' not in out:
        problems.append(f'{label}: the program did not start on {content}:\n{out}')
    if not os.path.isdir(os.path.join(home, '.local', 'state', 'veltor', 'logs')):
        problems.append(f'{label}: the run wrote no logs to the XDG state folder of its home')
    if os.path.exists(os.path.join(root, DATA, 'Support')) or os.path.exists(os.path.join(root, 'bin', 'Support')):
        problems.append(f'{label}: the run wrote user files into the installed tree')

    replay = os.path.join(work, 'match.vreplay')
    status, out = run(prefix, [veltor, 'BotMatch=local', 'Ticks=300', f'Replay={replay}'], env, work)
    if status != 0 or not os.path.isfile(replay):
        problems.append(f'{label}: the bot match on the installed content failed (status {status}):\n{out}')

    for words in [[], ['Content=outpost'], ['Content=frontier']]:
        status, out = run(prefix, [utility] + words + ['--check-rules'], env, work, timeout=600)
        if status != 0:
            problems.append(f'{label}: veltor-utility {" ".join(words)} --check-rules ended with {status}:\n{out}')
    return problems


def outside(folder, hidden):
    return all(os.path.commonpath([folder, h]) != h for h in hidden)


def test_tree(cmake, build, source):
    hidden = [source] + ([] if os.path.commonpath([build, source]) == source else [build])
    problems = []
    with tempfile.TemporaryDirectory() as work:
        if not outside(work, hidden):
            return [f'the temporary folder {work} lies in the source or build folder']
        stage = os.path.join(work, 'stage')
        r = subprocess.run([cmake, '--install', build, '--prefix', stage], capture_output=True, text=True)
        if r.returncode != 0:
            return [f'cmake --install failed:\n{r.stdout}{r.stderr}']
        problems += layout_problems(stage, source)
        moved = os.path.join(work, 'elsewhere', 'veltor')
        os.makedirs(os.path.dirname(moved))
        shutil.move(stage, moved)
        problems += runs_problems(moved, os.path.join(work, 'run'), hidden, 'the moved prefix')
    return problems


def test_deb(cpack, build, source):
    problems = []
    with tempfile.TemporaryDirectory() as work:
        r = subprocess.run([cpack, '-G', 'DEB', '-B', work, '--config', os.path.join(build, 'CPackConfig.cmake')],
                           capture_output=True, text=True)
        debs = [f for f in os.listdir(work) if f.endswith('.deb')]
        if r.returncode != 0 or len(debs) != 1:
            return [f'cpack -G DEB made {debs} (status {r.returncode}):\n{r.stdout}{r.stderr}']
        deb = os.path.join(work, debs[0])
        listing = subprocess.run(['dpkg-deb', '-c', deb], capture_output=True, text=True, check=True).stdout
        listed = {line.split()[-1].removeprefix('./') for line in listing.splitlines() if line.strip()}
        for f in expected_files() + [f'{DATA}/glsl/']:
            if f'usr/{f}' not in listed:
                problems.append(f'the package does not list /usr/{f}')
        fields = subprocess.run(['dpkg-deb', '-f', deb, 'Package', 'Depends'], capture_output=True, text=True,
                                check=True).stdout
        for name in ['Package: veltor', 'libgl1-mesa-dri'] + (['libsdl2'] if shutil.which('dpkg-shlibdeps') else []):
            if name not in fields:
                problems.append(f'the package\'s fields do not name {name}:\n{fields}')
        unpacked = os.path.join(work, 'unpacked')
        subprocess.run(['dpkg-deb', '-x', deb, unpacked], check=True)
        env = {'PATH': '/usr/bin:/bin', 'HOME': os.path.join(work, 'home'), 'LANG': 'C.UTF-8'}
        status, out = run([], [os.path.join(unpacked, 'usr/bin/veltor-utility'), '--check-rules'], env, work)
        if status != 0:
            problems.append(f'the unpacked package\'s lint ended with {status}:\n{out}')
    return problems


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ('tree', 'deb'):
        print(__doc__)
        return 2
    mode, tool, build, source = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3]), os.path.realpath(sys.argv[4])
    problems = (test_tree if mode == 'tree' else test_deb)(tool, build, source)
    for p in problems:
        print(p)
    print('the installed tree runs on its own' if not problems else f'{len(problems)} problem(s)')
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
