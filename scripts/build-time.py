#!/usr/bin/env python3
"""Builds the tree from scratch in a temporary folder and reports its cost.

Copies the committed tree (HEAD, or --rev) into a temporary folder, configures
it as the default preset does, builds it with the given job count and no
compiler cache, and prints the wall time, the summed time of all build jobs
and the ten longest jobs. With --target it builds only those targets
(`--target veltor` is what `make run` builds). With --test it also runs the test suite, as
`make test` does, and with --touch HEADER it then touches that header and
times the rebuild. The folder is removed afterwards unless --keep is given.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def run(cmd, cwd, env, quiet=True):
    start = time.monotonic()
    result = subprocess.run(cmd, cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL if quiet else None,
                            stderr=subprocess.STDOUT if quiet else None)
    if result.returncode != 0:
        sys.exit(f'build-time: {" ".join(cmd)} failed with status {result.returncode}')
    return time.monotonic() - start


def ninja_log_lines(build_dir):
    with open(os.path.join(build_dir, '.ninja_log')) as log:
        return log.readlines()


def ninja_jobs(build_dir, skip=0):
    """(seconds, output) of every job the ninja log records after its first `skip` lines."""
    jobs = {}
    for line in ninja_log_lines(build_dir)[skip:]:
        if not line.startswith('#'):
            start, end, _, output, _ = line.rstrip('\n').split('\t')
            jobs[output] = (int(end) - int(start)) / 1000.0
    return sorted(((s, o) for o, s in jobs.items()), reverse=True)


def report(title, wall, jobs):
    print(f'{title}: {wall / 60:.1f} min wall, {sum(s for s, _ in jobs) / 60:.1f} min of jobs ({len(jobs)} jobs)')
    for seconds, output in jobs[:10]:
        print(f'  {seconds:7.1f} s  {output}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--jobs', type=int, default=os.cpu_count())
    parser.add_argument('--rev', default='HEAD', help='the commit to build (default HEAD)')
    parser.add_argument('--target', action='append', default=[],
                        help='build only this target (again for more; default everything)')
    parser.add_argument('--test', action='store_true', help='also run the tests, as make test does')
    parser.add_argument('--touch', metavar='HEADER', help='then touch this file and time the rebuild')
    parser.add_argument('--cmake-arg', action='append', default=[], help='an extra configure argument')
    parser.add_argument('--keep', action='store_true', help='keep the temporary folder')
    args = parser.parse_args()

    root = subprocess.run(['git', 'rev-parse', '--show-toplevel'], capture_output=True, text=True,
                          check=True).stdout.strip()
    work = tempfile.mkdtemp(prefix='veltor-build-time-')
    # mkdtemp makes the folder private; a test runs the program as another
    # user (a read-only documents folder), which must reach the clone.
    os.chmod(work, 0o755)
    source = os.path.join(work, 'src')
    env = dict(os.environ, CCACHE_DISABLE='1')
    try:
        subprocess.run(['git', 'clone', '--quiet', '--no-local', '--no-checkout', root, source], check=True)
        subprocess.run(['git', 'checkout', '--quiet', args.rev], cwd=source, check=True)
        build = os.path.join(source, 'build', 'default')
        configure = run(['cmake', '--preset', 'default', *args.cmake_arg], source, env)
        wall = run(['ninja', '-C', build, '-j', str(args.jobs), *args.target], source, env)
        print(f'configure: {configure:.0f} s')
        report(f'build with {args.jobs} jobs', wall, ninja_jobs(build))
        if args.test:
            tests = run(['ctest', '--preset', 'default', '-j', str(args.jobs)], source, env)
            print(f'tests: {tests / 60:.1f} min')
            print(f'configure, build and tests: {(configure + wall + tests) / 60:.1f} min')
        if args.touch:
            path = os.path.join(source, args.touch)
            if not os.path.isfile(path):
                sys.exit(f'build-time: no file {args.touch}')
            skip = len(ninja_log_lines(build))
            os.utime(path)
            rebuild = run(['ninja', '-C', build, '-j', str(args.jobs)], source, env)
            report(f'rebuild after touching {args.touch}', rebuild, ninja_jobs(build, skip))
    finally:
        if args.keep:
            print(f'kept {work}')
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
