#!/usr/bin/env python3
"""Plays the bot match in two builds of the engine and holds them to one result.

Each build's veltor-match-trace plays the match of every seed and writes its
replay and trace (every tick's hash and every command dispatched). The two
traces of a seed must be equal line for line, and each build must play the
other's replay to the end without a loss of synchronisation, giving the same
tick hashes and commands again. Exits 77 (skipped) only when the other build
was never configured; one that was but has no trace program (its build failed
or never ran) fails, so that a broken build is not taken for an absent one.
Exits 1 on any difference, naming the seed, the builds and the first line that
differs.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

SKIPPED = 77


def read_trace(path):
    with open(path, encoding='utf-8') as f:
        return f.read().splitlines()


def summary(lines):
    """The head of a trace: ticks, final hash, command stream, outcome, desync."""
    return dict(line.rsplit(' ', 1) for line in lines[:5])


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f'line {i + 1}: {x!r} against {y!r}'
    if len(a) != len(b):
        return f'{len(a)} lines against {len(b)}'
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--this', required=True, help="this build's veltor-match-trace")
    parser.add_argument('--other', required=True, help="the other build's veltor-match-trace")
    parser.add_argument('--other-build', help="the other build's folder (by default two folders above --other)")
    parser.add_argument('--content', required=True, help='the content folder the match is played on')
    parser.add_argument('--seeds', type=int, nargs='+', default=[1, 2, 3, 5, 8])
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    if not os.access(args.other, os.X_OK):
        folder = args.other_build or os.path.dirname(os.path.dirname(os.path.abspath(args.other)))
        if os.path.exists(os.path.join(folder, 'CMakeCache.txt')):
            print(f'the other build in {folder} has no trace program ({args.other}): its build failed or did '
                  f'not run (make clang builds the clang one)')
            return 1
        print(f'skipped: there is no other build to compare with ({folder} is not configured)')
        return SKIPPED
    builds = {'this': os.path.realpath(args.this), 'other': os.path.realpath(args.other)}

    with tempfile.TemporaryDirectory(prefix='veltor-cross-') as work:
        def run(words):
            r = subprocess.run(words, capture_output=True, text=True, timeout=600)
            return r.returncode, r.stderr.strip()

        def path(build, seed, what):
            return os.path.join(work, f'{build}-seed{seed}.{what}')

        jobs = []
        for seed in args.seeds:
            for build, program in builds.items():
                jobs.append(((build, seed, 'plays'),
                             [program, args.content, 'local', str(seed), path(build, seed, 'vreplay'),
                              path(build, seed, 'trace')]))
        failures = []
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for (build, seed, what), (code, err) in zip([j[0] for j in jobs], pool.map(run, [j[1] for j in jobs])):
                if code != 0:
                    failures.append(f'seed {seed}: {build} build {what} the match: status {code} {err}')
            if failures:
                print('\n'.join(failures))
                return 1

            # Each build plays the other's recording.
            replays = []
            for seed in args.seeds:
                for player, recorder in (('this', 'other'), ('other', 'this')):
                    replays.append(((player, recorder, seed),
                                    [builds[player], args.content, 'replay', path(recorder, seed, 'vreplay'),
                                     path(f'{player}-of-{recorder}', seed, 'trace')]))
            replayed = list(pool.map(run, [r[1] for r in replays]))

        print(f'this build:  {builds["this"]}\nother build: {builds["other"]}')
        print(f'{"seed":>6} {"ticks":>7} {"final hash":>10} {"command stream":>16}')
        for seed in args.seeds:
            mine = read_trace(path('this', seed, 'trace'))
            theirs = read_trace(path('other', seed, 'trace'))
            head = summary(mine)
            print(f'{seed:>6} {head["ticks"]:>7} {head["final hash"]:>10} {head["command stream"]:>16}')
            difference = first_difference(mine, theirs)
            if difference:
                failures.append(f'seed {seed}: the builds played different matches, {difference}')
        for ((player, recorder, seed), _), (code, err) in zip(replays, replayed):
            if code != 0:
                failures.append(f'seed {seed}: the {player} build playing the {recorder} build\'s recording: '
                                f'status {code} {err}')
                continue
            original = read_trace(path(recorder, seed, 'trace'))
            replay = read_trace(path(f'{player}-of-{recorder}', seed, 'trace'))
            difference = first_difference(original, replay)
            if difference:
                failures.append(f'seed {seed}: the {player} build played the {recorder} build\'s recording '
                                f'differently, {difference}')
    if failures:
        print('\n'.join(failures))
        print('(a build that is out of date gives differences too: rebuild both first)')
        return 1
    print(f'{len(args.seeds)} seeds: the same matches in both builds, and each played the other\'s recordings')
    return 0


if __name__ == '__main__':
    sys.exit(main())
