#!/usr/bin/env python3
"""Runs every libFuzzer target of the fuzz build for a given time, in parallel.

Each target runs alone for --seconds with the options of a full run: 2 GB of
memory at most, 10 s per input, AddressSanitizer and UndefinedBehaviorSanitizer
findings fatal, leak detection on, its dictionary (fuzz-<name>.dict beside the
program) and its seed corpus (fuzz/corpus/<name>), growing a working corpus in
build/fuzz/corpus/<name>. At most --jobs targets run at once. A target that
stops keeps its input as build/fuzz/findings/<name>-<kind>-<hash> (the kind is
libFuzzer's: crash, leak, timeout, oom) and its whole output in
build/fuzz/logs/<name>.log.

A linked target takes a few hundred megabytes, and all of them more disk than
a developer has. With --batch N the targets are built N at a time (the build
folder must be configured; the libraries they share are built with the first
batch), run, and their programs and objects removed before the next batch,
so the disk holds the libraries and one batch. Without it, the targets
already built are run and kept.

Prints one line per target as it ends (executions, executions per second,
clean or what stopped it and the input kept), then the totals, the slowest
targets, the run's length and the largest size the build folder reached.
Exits 1 when any target stopped. `make fuzz-run` configures the fuzz build and
runs this.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))

# Every sanitizer finding ends the run and keeps the input.
SANITIZER_ENVIRONMENT = {
    'UBSAN_OPTIONS': 'halt_on_error=1:print_stacktrace=1',
    'ASAN_OPTIONS': 'halt_on_error=1:detect_leaks=1',
    # The targets that open a window or a sound device do it headless.
    'SDL_VIDEODRIVER': 'offscreen',
    'SDL_AUDIODRIVER': 'dummy',
}

# A target that cannot have what it needs to run safely here (a network
# namespace of its own) exits with this code before its first input. It is
# also libFuzzer's own exit code for a crash, a leak and a deadly signal, so
# only a run that stopped with it before any input, leaving no input
# behind, counts as refused.
REFUSED_CODE = 77

ARTIFACT = re.compile(r'Test unit written to (\S+)')
EXECUTED = re.compile(r'stat::number_of_executed_units:\s*(\d+)')
RATE = re.compile(r'stat::average_exec_per_sec:\s*(\d+)')
STATUS = re.compile(r'^#(\d+)\s', re.MULTILINE)


# The programs the build defines: "fuzz-<name>: phony" in ninja's list.
PHONY_TARGET = re.compile(r'^fuzz-([A-Za-z0-9_]+): phony$', re.MULTILINE)


def defined_targets(build):
    listed = subprocess.run(['ninja', '-C', build, '-t', 'targets', 'all'], capture_output=True, text=True,
                            check=True).stdout
    return sorted(set(PHONY_TARGET.findall(listed)))


def folder_bytes(folder):
    total = 0
    for root, _, files in os.walk(folder):
        for name in files:
            try:
                total += os.lstat(os.path.join(root, name)).st_blocks * 512
            except OSError:
                pass
    return total


def build_batch(build, names, jobs):
    """Builds the batch's programs and returns the names that did not build: a
    batch that fails is built again one target at a time, each with a log in
    build/fuzz/logs/<name>.build.log."""
    command = ['cmake', '--build', build, '-j', str(jobs), '--target'] + [f'fuzz-{name}' for name in names]
    if subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
        return []
    failed = []
    for name in names:
        log = os.path.join(build, 'logs', f'{name}.build.log')
        with open(log, 'wb') as out:
            one = ['cmake', '--build', build, '-j', str(jobs), '--target', f'fuzz-{name}']
            if subprocess.run(one, stdout=out, stderr=subprocess.STDOUT).returncode != 0:
                failed.append(name)
    return failed


def remove_target(build, name):
    program = os.path.join(build, 'fuzz', f'fuzz-{name}')
    if os.path.exists(program):
        os.remove(program)
    shutil.rmtree(os.path.join(build, 'fuzz', 'CMakeFiles', f'fuzz-{name}.dir'), ignore_errors=True)


def targets(build):
    folder = os.path.join(build, 'fuzz')
    if not os.path.isdir(folder):
        return []
    found = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name.startswith('fuzz-') and not name.endswith('.dict') and os.access(path, os.X_OK) \
                and os.path.isfile(path):
            found.append((name[len('fuzz-'):], path))
    return found


def run_target(name, program, args, build):
    corpus = os.path.join(build, 'corpus', name)
    findings = os.path.join(build, 'findings')
    logs = os.path.join(build, 'logs')
    for folder in (corpus, findings, logs):
        os.makedirs(folder, exist_ok=True)
    command = [program, f'-max_total_time={args.seconds}', '-rss_limit_mb=2048', '-timeout=10',
               '-print_final_stats=1', f'-artifact_prefix={findings}/{name}-']
    if os.path.isfile(program + '.dict'):
        command.append(f'-dict={program}.dict')
    command.append(corpus)
    seeds = os.path.join(ROOT, 'fuzz', 'corpus', name)
    if os.path.isdir(seeds):
        command.append(seeds)
    environment = dict(os.environ)
    environment.update(SANITIZER_ENVIRONMENT)
    log = os.path.join(logs, f'{name}.log')
    started = time.monotonic()
    with open(log, 'wb') as out:
        try:
            # Loading a large corpus takes time before the clock starts: the
            # guard is generous, and only stops a target that hangs.
            code = subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, env=environment, cwd=ROOT,
                                  timeout=args.seconds + 300).returncode
        except subprocess.TimeoutExpired:
            code = None
    elapsed = time.monotonic() - started
    with open(log, 'r', encoding='utf-8', errors='replace') as f:
        text = f.read()
    executed = EXECUTED.findall(text)
    if executed:
        runs = int(executed[-1])
    else:
        status = STATUS.findall(text)
        runs = int(status[-1]) if status else 0
    rates = RATE.findall(text)
    # libFuzzer's own rate leaves out the start-up; without it, the wall time.
    rate = int(rates[-1]) if rates else (runs / elapsed if elapsed > 0 else 0)
    artifact = ARTIFACT.findall(text)
    if artifact:
        kind = os.path.basename(artifact[-1])[len(name) + 1:].split('-')[0]
        outcome = f'STOP: {kind} {os.path.relpath(artifact[-1], ROOT)}'
    elif code == 0:
        outcome = 'clean'
    elif code == REFUSED_CODE and runs == 0:
        outcome = 'skipped (cannot run safely here)'
    elif code is None:
        outcome = 'STOP: hung past the time limit'
    else:
        outcome = f'STOP: exit code {code}'
    return name, runs, rate, outcome, os.path.relpath(log, ROOT)


def report(result):
    name, runs, rate, outcome, _ = result
    print(f'{name}: {runs} executions ({rate:.0f}/s), {outcome}', flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'fuzz'), help='the fuzz build folder')
    parser.add_argument('--seconds', type=int, default=60, help='how long each target runs')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1, help='targets at once')
    parser.add_argument('--batch', type=int, default=0,
                        help='build, run and remove this many targets at a time (0: run those built)')
    parser.add_argument('--build-jobs', type=int, default=os.cpu_count() or 1, help='compile jobs of a batch')
    parser.add_argument('--slowest', type=int, default=5, help='how many of the slowest targets to name')
    parser.add_argument('names', nargs='*', help='only these targets (all by default)')
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    started = time.monotonic()
    os.makedirs(os.path.join(build, 'logs'), exist_ok=True)
    if args.batch > 0:
        if not os.path.isfile(os.path.join(build, 'build.ninja')):
            print(f'{build} is not configured (cmake --preset fuzz)', file=sys.stderr)
            return 2
        known = defined_targets(build)
        chosen = [(name, os.path.join(build, 'fuzz', f'fuzz-{name}')) for name in known]
    else:
        chosen = targets(build)
        known = [name for name, _ in chosen]
    if args.names:
        unknown = [name for name in args.names if name not in known]
        if unknown:
            print(f'no such fuzz target: {", ".join(unknown)}', file=sys.stderr)
            return 2
        chosen = [(name, path) for name, path in chosen if name in args.names]
    if not chosen:
        print('no fuzz targets built', file=sys.stderr)
        return 2
    batch = args.batch if args.batch > 0 else len(chosen)
    print(f'{len(chosen)} targets, {args.seconds} s each, {args.jobs} at once'
          + (f', built {batch} at a time' if args.batch > 0 else ''), flush=True)

    results = []
    peak = folder_bytes(build)
    for first in range(0, len(chosen), batch):
        group = chosen[first:first + batch]
        runnable = group
        if args.batch > 0:
            failed = set(build_batch(build, [name for name, _ in group], args.build_jobs))
            for name in sorted(failed):
                results.append((name, 0, 0, 'STOP: does not build',
                                os.path.relpath(os.path.join(build, 'logs', f'{name}.build.log'), ROOT)))
                report(results[-1])
            runnable = [(name, path) for name, path in group if name not in failed]
            peak = max(peak, folder_bytes(build))
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            running = [pool.submit(run_target, name, path, args, build) for name, path in runnable]
            for future in concurrent.futures.as_completed(running):
                results.append(future.result())
                report(results[-1])
        peak = max(peak, folder_bytes(build))
        if args.batch > 0:
            for name, _ in group:
                remove_target(build, name)

    stopped = [r for r in results if r[3].startswith('STOP')]
    total = sum(r[1] for r in results)
    elapsed = time.monotonic() - started
    print(f'{len(results)} targets, {total} executions, {len(stopped)} stopped, '
          f'{elapsed / 60:.1f} min, build folder at most {peak / 2**30:.1f} GB')
    ran = sorted((r for r in results if not r[3].startswith(('skipped', 'STOP: does not build'))),
                 key=lambda r: r[2])
    if ran:
        print('slowest: ' + ', '.join(f'{r[0]} {r[2]:.1f}/s' for r in ran[:args.slowest]))
    for name, _, _, outcome, log in sorted(stopped):
        print(f'  {name}: {outcome} (log: {log})')
    return 1 if stopped else 0


if __name__ == '__main__':
    sys.exit(main())
