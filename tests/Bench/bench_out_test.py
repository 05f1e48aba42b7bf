#!/usr/bin/env python3
"""The benchmark program's --benchmark_out file holds every pass: two quick
cases run in three passes write one JSON document that lists each case's run
of every pass, its repetition index the pass, whether the file is named on
the command line or in BENCHMARK_OUT. An unknown --benchmark_out_format is
refused before anything runs."""
import json
import os
import subprocess
import sys
import tempfile

CASES = ('TurnAngle.Sin/Ours', 'TurnAngle.Sin/Reference')
PASSES = 3


def main():
    program = sys.argv[1]
    failures = []
    common = ['--benchmark_filter=^TurnAngle\\.Sin/', f'--benchmark_repetitions={PASSES}', '--benchmark_min_time=0.001']
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, 'passes.json')
        for how, args, env in (('the flag', ['--benchmark_out=' + out], {}),
                               ('BENCHMARK_OUT', [], {'BENCHMARK_OUT': out})):
            if os.path.exists(out):
                os.remove(out)
            ran = subprocess.run([program] + common + args, capture_output=True, text=True,
                                 env={**os.environ, **env})
            if ran.returncode != 0:
                failures.append(f'with {how} the program ends with {ran.returncode}:\n{ran.stderr}')
                continue
            try:
                with open(out, encoding='utf-8') as f:
                    runs = json.load(f)['benchmarks']
            except (OSError, ValueError, KeyError) as error:
                failures.append(f'with {how} the file is no JSON document of runs: {error}')
                continue
            for case in CASES:
                passes = sorted(r['repetition_index'] for r in runs if r['name'] == case)
                if passes != list(range(PASSES)) or any(r['repetitions'] != PASSES for r in runs if r['name'] == case):
                    failures.append(f'with {how} the file holds the passes {passes} of {case}, not 0 to {PASSES - 1}')
        ran = subprocess.run([program] + common + ['--benchmark_out=' + out, '--benchmark_out_format=xml'],
                             capture_output=True, text=True)
        if ran.returncode != 1 or 'benchmark_out_format' not in ran.stderr or 'TurnAngle' in ran.stdout:
            failures.append(f'an unknown format is not refused (exit {ran.returncode}):\n{ran.stdout}{ran.stderr}')
    for failure in failures:
        print(failure)
    print('every pass is in the file' if not failures else f'{len(failures)} finding(s)')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
