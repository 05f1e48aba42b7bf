#!/usr/bin/env python3
"""scripts/install-deps.sh on package lists of a test's own, each package
either installed here or surely not, with stand-ins for sudo and apt-get on
a PATH that holds only the tools the script needs (so never the system's
sudo). As a user who is not root (a real other user when the test runs as
root) without sudo, or whose sudo refuses, it exits 1 and names the missing
packages, only those, and the command root would run; with sudo it runs
apt-get through sudo, as root apt-get itself, each time for the missing
packages only; --player leaves the developer's packages out; with nothing
missing it does nothing at all."""
import os
import shutil
import stat
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'install-deps.sh')
TOOLS = ['bash', 'env', 'sed', 'grep', 'sort', 'dpkg-query', 'dirname', 'id']
NOBODY = 65534

PLAYER = '# what runs it\nbash\nveltor-missing-runtime  # not a package of any archive\n'
DEVELOPER = '# what tests it\ncoreutils\nveltor-missing-tool\n'
ROOT_COMMAND = 'apt-get update && apt-get install --no-install-recommends'

# A stand-in that writes its words to the log and, as sudo, runs them.
LOGGING_SUDO = '#!/bin/sh\necho "sudo $*" >> "$STAND_IN_LOG"\nexec "$@"\n'
REFUSING_SUDO = '#!/bin/sh\necho "sudo $*" >> "$STAND_IN_LOG"\necho "nobody is not in the sudoers file." >&2\nexit 1\n'
APT_GET = '#!/bin/sh\necho "apt-get $* (front end ${DEBIAN_FRONTEND:-none})" >> "$STAND_IN_LOG"\n'
ROOT_ID = '#!/bin/sh\necho 0\n'

MISSING_BOTH = 'veltor-missing-runtime veltor-missing-tool'
# (what, user, sudo stand-in, script word, lists, exit status, texts its
#  stderr holds, texts it must not hold, log lines expected)
CASES = [
    ('a user without sudo', 'user', None, [], 'both', 1,
     ['these Debian packages are missing: ' + MISSING_BOTH, 'this is not root and has no sudo',
      f'{ROOT_COMMAND} {MISSING_BOTH}'], ['bash', 'coreutils'], []),
    ('a player without sudo', 'user', None, ['--player'], 'both', 1,
     ['these Debian packages are missing: veltor-missing-runtime', f'{ROOT_COMMAND} veltor-missing-runtime\n'],
     ['veltor-missing-tool'], []),
    ('a user whose sudo refuses', 'user', REFUSING_SUDO, [], 'both', 1,
     ['sudo apt-get update failed', f'{ROOT_COMMAND} {MISSING_BOTH}'], [], ['sudo apt-get update -qq']),
    ('a user with sudo', 'user', LOGGING_SUDO, [], 'both', 0, [], [],
     ['sudo apt-get update -qq', 'apt-get update -qq (front end none)',
      f'sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends {MISSING_BOTH}',
      f'apt-get install -y -qq --no-install-recommends {MISSING_BOTH} (front end noninteractive)']),
    ('root', 'root', LOGGING_SUDO, ['--player'], 'both', 0, [], [],
     ['apt-get update -qq (front end none)',
      'apt-get install -y -qq --no-install-recommends veltor-missing-runtime (front end noninteractive)']),
    ('nothing missing', 'user', None, [], 'installed', 0, [], ['missing'], []),
]


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    os.chmod(path, mode)


def tree(root, lists):
    """A scripts folder with the script and the case's package lists."""
    scripts = os.path.join(root, 'scripts')
    os.makedirs(scripts)
    shutil.copy(SCRIPT, os.path.join(scripts, 'install-deps.sh'))
    player, developer = (PLAYER, DEVELOPER) if lists == 'both' else ('bash\n', 'coreutils\n')
    write(os.path.join(scripts, 'deps', 'player', 'runtime.txt'), player)
    write(os.path.join(scripts, 'deps', 'developer', 'tools.txt'), developer)
    return os.path.join(scripts, 'install-deps.sh')


def tool_folder(root, sudo, fake_root):
    folder = os.path.join(root, 'bin')
    os.makedirs(folder)
    for tool in TOOLS:
        if tool == 'id' and fake_root:
            write(os.path.join(folder, 'id'), ROOT_ID, 0o755)
            continue
        found = shutil.which(tool)
        if found is None:
            raise SystemExit(f'{tool} is not installed')
        os.symlink(found, os.path.join(folder, tool))
    write(os.path.join(folder, 'apt-get'), APT_GET, 0o755)
    if sudo is not None:
        write(os.path.join(folder, 'sudo'), sudo, 0o755)
    return folder


def run_case(work, case):
    what, user, sudo, words, lists, status, said, unsaid, logged = case
    root = os.path.join(work, what.replace(' ', '-'))
    os.makedirs(root)
    os.chmod(root, 0o755)
    script = tree(root, lists)
    running_as_root = os.geteuid() == 0
    # Another user when the test runs as root, or a stand-in id as that
    # user when it does not.
    prefix = []
    if user == 'user' and running_as_root:
        prefix = [shutil.which('setpriv'), f'--reuid={NOBODY}', f'--regid={NOBODY}', '--clear-groups']
    folder = tool_folder(root, sudo, user == 'root' and not running_as_root)
    log = os.path.join(root, 'stand-ins.log')
    write(log, '', 0o666)
    env = {'PATH': folder, 'STAND_IN_LOG': log, 'LC_ALL': 'C'}
    r = subprocess.run(prefix + [script] + words, capture_output=True, text=True, env=env, cwd=root, timeout=60)
    failures = []
    if r.returncode != status:
        failures.append(f'exit status {r.returncode}, not {status}')
    for text in said:
        if text not in r.stderr:
            failures.append(f'stderr lacks "{text.strip()}"')
    for text in unsaid:
        if text in r.stdout + r.stderr:
            failures.append(f'the output names "{text}"')
    with open(log, encoding='utf-8') as f:
        ran = f.read().splitlines()
    if ran != logged:
        failures.append(f'ran {ran}, not {logged}')
    if status == 0 and not logged and (r.stdout or r.stderr):
        failures.append('it said something although nothing was missing')
    return [f'{what}: {f}\n  stdout: {r.stdout!r}\n  stderr: {r.stderr!r}' for f in failures]


def main():
    if os.geteuid() == 0 and shutil.which('setpriv') is None:
        print('setpriv is missing (util-linux): the test cannot run as another user')
        return 1
    failures = []
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        for case in CASES:
            failures += run_case(work, case)
    for f in failures:
        print(f)
    print('install-deps.sh says what root must run' if not failures else f'{len(failures)} failure(s)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
