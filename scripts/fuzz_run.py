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

Prints one line per target as it ends (executions, executions per second,
clean or what stopped it), then the totals and the slowest targets. Exits 1
when any target stopped. `make fuzz-run` builds the targets and runs this.
"""
import argparse
import concurrent.futures
import os
import re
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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default=os.path.join(ROOT, 'build', 'fuzz'), help='the fuzz build folder')
    parser.add_argument('--seconds', type=int, default=60, help='how long each target runs')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1, help='targets at once')
    parser.add_argument('--slowest', type=int, default=5, help='how many of the slowest targets to name')
    parser.add_argument('names', nargs='*', help='only these targets (all by default)')
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    chosen = targets(build)
    if args.names:
        known = {name for name, _ in chosen}
        unknown = [name for name in args.names if name not in known]
        if unknown:
            print(f'no such fuzz target: {", ".join(unknown)}', file=sys.stderr)
            return 2
        chosen = [(name, path) for name, path in chosen if name in args.names]
    if not chosen:
        print('no fuzz targets built', file=sys.stderr)
        return 2
    print(f'{len(chosen)} targets, {args.seconds} s each, {args.jobs} at once', flush=True)

    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        running = [pool.submit(run_target, name, path, args, build) for name, path in chosen]
        for future in concurrent.futures.as_completed(running):
            name, runs, rate, outcome, log = future.result()
            results.append((name, runs, rate, outcome, log))
            print(f'{name}: {runs} executions ({rate:.0f}/s), {outcome}', flush=True)

    stopped = [r for r in results if r[3].startswith('STOP')]
    total = sum(r[1] for r in results)
    print(f'{len(results)} targets, {total} executions, {len(stopped)} stopped')
    ran = sorted((r for r in results if not r[3].startswith('skipped')), key=lambda r: r[2])
    if ran:
        print('slowest: ' + ', '.join(f'{r[0]} {r[2]:.1f}/s' for r in ran[:args.slowest]))
    for name, _, _, outcome, log in sorted(stopped):
        print(f'  {name}: {outcome} (log: {log})')
    return 1 if stopped else 0


if __name__ == '__main__':
    sys.exit(main())
