#!/usr/bin/env python3
"""The cross-build comparison against a build that differs: a stand-in for the
other build plays the real match and then changes one tick's hash, or one
command, in what it wrote. The comparison must fail naming the seed and the
line; against an honest stand-in it must pass. Without another build it is
skipped, but a configured one without its trace program fails."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DRIVER = os.path.join(HERE, 'cross_build_match.py')

# Plays through the real program, then rewrites the trace (its last word).
STAND_IN = """#!{python}
import subprocess, sys
status = subprocess.run([{program!r}] + sys.argv[1:]).returncode
trace = sys.argv[-1]
with open(trace) as f:
    lines = f.read().splitlines()
{edit}
with open(trace, 'w') as f:
    f.write('\\n'.join(lines) + '\\n')
sys.exit(status)
"""

EDITS = {
    'honest': '',
    'tick': "lines = [l if l != 'tick 100 ' + l.split()[-1] else 'tick 100 00000000' for l in lines]",
    'command': "i = next(i for i, l in enumerate(lines) if l.startswith('command '))\n"
               "lines[i] = lines[i] + 'x'",
}


def run(program, content, work, edit):
    stand_in = os.path.join(work, f'{edit}-build')
    with open(stand_in, 'w') as f:
        f.write(STAND_IN.format(python=sys.executable, program=program, edit=EDITS[edit]))
    os.chmod(stand_in, 0o755)
    return subprocess.run([sys.executable, DRIVER, '--this', program, '--other', stand_in, '--content', content,
                           '--seeds', '1', '--jobs', '2'], capture_output=True, text=True)


def main():
    program, content = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory(prefix='veltor-cross-test-') as work:
        r = run(program, content, work, 'honest')
        if r.returncode != 0:
            failures.append(f'an honest build was refused:\n{r.stdout}{r.stderr}')
        for configured, expected in ((False, 77), (True, 1)):
            folder = os.path.join(work, f'configured-{configured}')
            os.makedirs(folder)
            if configured:
                open(os.path.join(folder, 'CMakeCache.txt'), 'w').close()
            r = subprocess.run([sys.executable, DRIVER, '--this', program, '--other',
                                os.path.join(folder, 'tests', 'veltor-match-trace'), '--other-build', folder,
                                '--content', content], capture_output=True, text=True)
            if r.returncode != expected:
                failures.append(f'a missing trace program in a build that is {"" if configured else "not "}'
                                f'configured gave status {r.returncode}, not {expected}:\n{r.stdout}{r.stderr}')
        for edit, expected in (('tick', "'tick 100 "), ('command', "'command ")):
            r = run(program, content, work, edit)
            if r.returncode != 1 or 'seed 1: the builds played different matches' not in r.stdout \
                    or expected not in r.stdout:
                failures.append(f'a changed {edit} line was not caught (status {r.returncode}):\n{r.stdout}{r.stderr}')
    if failures:
        print('\n'.join(failures))
        return 1
    print('the comparison catches a changed tick hash and a changed command')
    return 0


if __name__ == '__main__':
    sys.exit(main())
