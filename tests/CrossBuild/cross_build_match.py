#!/usr/bin/env python3
"""Plays the bot match in two builds of the engine and holds them to one result.

Each build's veltor-match-trace plays the match of every seed and writes its
replay and trace (every tick's hash and every command dispatched), on the
content's first map or on each map --maps names. The two traces of a seed must
be equal line for line, and each build must play the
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

from traces import first_difference, read_trace

SKIPPED = 77


def summary(lines):
    """The head of a trace: ticks, final hash, command stream, outcome, desync."""
    return dict(line.rsplit(' ', 1) for line in lines[:5])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--this', required=True, help="this build's veltor-match-trace")
    parser.add_argument('--other', required=True, help="the other build's veltor-match-trace")
    parser.add_argument('--other-build', help="the other build's folder (by default two folders above --other)")
    parser.add_argument('--content', required=True, help='the content folder the match is played on')
    parser.add_argument('--seeds', type=int, nargs='+', default=[1, 2, 3, 5, 8])
    parser.add_argument('--maps', nargs='+', default=[None], help='map titles (the content\'s first map)')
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
        def run(job):
            words, map_title = job
            env = dict(os.environ)
            env.pop('VELTOR_MATCH_MAP', None)
            if map_title:
                env['VELTOR_MATCH_MAP'] = map_title
            r = subprocess.run(words, capture_output=True, text=True, timeout=600, env=env)
            return r.returncode, r.stderr.strip()

        # A seed on a map: the seed alone on the first map.
        cases = [(m, s) for m in args.maps for s in args.seeds]

        def named(case):
            map_title, seed = case
            return f'{map_title} seed {seed}' if map_title else f'seed {seed}'

        def path(build, case, what):
            map_title, seed = case
            return os.path.join(work, f'{build}-{map_title or "first"}-seed{seed}.{what}')

        jobs = []
        for case in cases:
            for build, program in builds.items():
                jobs.append(((build, case, 'plays'),
                             ([program, args.content, 'local', str(case[1]), path(build, case, 'vreplay'),
                               path(build, case, 'trace')], case[0])))
        failures = []
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for (build, case, what), (code, err) in zip([j[0] for j in jobs], pool.map(run, [j[1] for j in jobs])):
                if code != 0:
                    failures.append(f'{named(case)}: {build} build {what} the match: status {code} {err}')
            if failures:
                print('\n'.join(failures))
                return 1

            # Each build plays the other's recording.
            replays = []
            for case in cases:
                for player, recorder in (('this', 'other'), ('other', 'this')):
                    replays.append(((player, recorder, case),
                                    ([builds[player], args.content, 'replay', path(recorder, case, 'vreplay'),
                                      path(f'{player}-of-{recorder}', case, 'trace')], None)))
            replayed = list(pool.map(run, [r[1] for r in replays]))

        print(f'this build:  {builds["this"]}\nother build: {builds["other"]}')
        print(f'{"match":>16} {"ticks":>7} {"final hash":>10} {"command stream":>16}')
        for case in cases:
            mine = read_trace(path('this', case, 'trace'))
            theirs = read_trace(path('other', case, 'trace'))
            head = summary(mine)
            print(f'{named(case):>16} {head["ticks"]:>7} {head["final hash"]:>10} {head["command stream"]:>16}')
            difference = first_difference(mine, theirs)
            if difference:
                failures.append(f'{named(case)}: the builds played different matches, {difference}')
        for ((player, recorder, case), _), (code, err) in zip(replays, replayed):
            if code != 0:
                failures.append(f'{named(case)}: the {player} build playing the {recorder} build\'s recording: '
                                f'status {code} {err}')
                continue
            original = read_trace(path(recorder, case, 'trace'))
            replay = read_trace(path(f'{player}-of-{recorder}', case, 'trace'))
            difference = first_difference(original, replay)
            if difference:
                failures.append(f'{named(case)}: the {player} build played the {recorder} build\'s recording '
                                f'differently, {difference}')
    if failures:
        print('\n'.join(failures))
        print('(a build that is out of date gives differences too: rebuild both first)')
        return 1
    print(f'{len(cases)} matches: the same matches in both builds, and each played the other\'s recordings')
    return 0


if __name__ == '__main__':
    sys.exit(main())
