#!/usr/bin/env python3
"""Plays each seed on each map three ways in this build and holds them to one
match: the local bot match (which records its replay), the loopback match (two
clients of a game host on 127.0.0.1, each viewing the match as another bot)
and the local match's replay.

The replay's trace must equal the local one line for line (every tick's hash
and every command). The loopback match's controlling client must give the
local match's ticks, final hash and every tick's hash, and its observing
client the same hashes for every tick it played. No run may lose its
synchronisation. Exits 1 on any difference, naming the map, the seed, the runs
and the first line that differs.

    match_modes_agree.py <veltor-match-trace> <content> --maps Duel Triad --seeds 1 2
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

from traces import first_difference, read_trace


def lines_of(trace, prefix):
    return [line[len(prefix):] for line in trace if line.startswith(prefix)]


def head(trace, key):
    for line in trace[:5]:
        if line.startswith(key + ' '):
            return line[len(key) + 1:]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('program', help="this build's veltor-match-trace")
    parser.add_argument('content', help='the content folder the matches are played on')
    parser.add_argument('--maps', nargs='+', default=[None], help='map titles (the content\'s first map)')
    parser.add_argument('--seeds', type=int, nargs='+', default=[1, 2])
    parser.add_argument('--jobs', type=int, default=2)
    args = parser.parse_args()

    failures = []
    with tempfile.TemporaryDirectory(prefix='veltor-modes-') as work:
        def path(case, what):
            map_title, seed = case
            return os.path.join(work, f'{map_title or "first"}-seed{seed}.{what}')

        def run(case, words):
            env = dict(os.environ)
            env.pop('VELTOR_MATCH_MAP', None)
            if case[0]:
                env['VELTOR_MATCH_MAP'] = case[0]
            r = subprocess.run([args.program, args.content] + words, capture_output=True, text=True,
                               timeout=600, env=env)
            return r.returncode, r.stderr.strip()

        def play(case):
            seed = str(case[1])
            done = {}
            done['local'] = run(case, ['local', seed, path(case, 'vreplay'), path(case, 'local')])
            done['loopback'] = run(case, ['loopback', seed, path(case, 'loopback')])
            if done['local'][0] == 0:
                done['replay'] = run(case, ['replay', path(case, 'vreplay'), path(case, 'replay')])
            return done

        def named(case):
            return f'{case[0] or "first map"} seed {case[1]}'

        cases = [(m, s) for m in args.maps for s in args.seeds]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            outcomes = list(pool.map(play, cases))

        print(f'{"match":>16} {"ticks":>7} {"final hash":>10}  runs')
        for case, done in zip(cases, outcomes):
            broken = [f'{named(case)}: the {mode} run: status {code} {err}' for mode, (code, err) in done.items()
                      if code != 0]
            if broken or 'replay' not in done:
                failures += broken
                continue
            local = read_trace(path(case, 'local'))
            loopback = read_trace(path(case, 'loopback'))
            replay = read_trace(path(case, 'replay'))
            print(f'{named(case):>16} {head(local, "ticks"):>7} {head(local, "final hash"):>10}  '
                  f'local, loopback, replay')
            difference = first_difference(local, replay)
            if difference:
                failures.append(f'{named(case)}: the replay played differently from the local match, {difference}')
            for key in ('ticks', 'final hash'):
                if head(local, key) != head(loopback, key):
                    failures.append(f'{named(case)}: {key} {head(local, key)} locally, {head(loopback, key)} over '
                                    f'loopback')
            ticks = lines_of(local, 'tick ')
            difference = first_difference(ticks, lines_of(loopback, 'tick '))
            if difference:
                failures.append(f'{named(case)}: the loopback match\'s tick hashes differ from the local ones, '
                                f'{difference}')
            observed = lines_of(loopback, 'observer tick ')
            if not observed:
                failures.append(f'{named(case)}: the observing loopback client played no tick')
            difference = first_difference(ticks[:len(observed)], observed)
            if difference:
                failures.append(f'{named(case)}: the observing loopback client\'s tick hashes differ, {difference}')
    if failures:
        print('\n'.join(failures))
        return 1
    print(f'{len(cases)} matches: local, loopback and replay agree tick by tick')
    return 0


if __name__ == '__main__':
    sys.exit(main())
