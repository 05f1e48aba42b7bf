#!/usr/bin/env python3
"""Runs the benchmark program's cases once each, at the shortest time per
case, in the order they are registered and then in the reverse order, each
order in one process, and compares what passed (--order runs one of the
orders alone).

A benchmark that leaves the process in a state that breaks another (a
settled folder, a GL context, an installed renderer) fails in one of the
orders or in both; the check fails when any case fails in either order,
when a case passes in one order and fails in the other, or when a program
ends without its summary. --filter picks the cases (a benchmark filter, as
the program takes it); a comparison whose reference
bench/NamedReference.cpp does not name is a finding too; --exclude-file leaves out the cases it names (one
full name a line, '#' starting a comment), and a name in it that no case
has is a finding, so that the file follows renamed cases. Prints the failures and the
differences, and the time each order took; exits 1 on any finding.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

SUMMARY = 'every case over '
UNNAMED = 'whose reference is not named:'
ANSI = re.compile(r'\x1b\[[0-9;]*m')


def list_cases(program, benchmark_filter):
    command = [program, '--benchmark_list_tests=true']
    if benchmark_filter:
        command.append('--benchmark_filter=' + benchmark_filter)
    listed = subprocess.run(command, check=True, capture_output=True, text=True)
    return [line.strip() for line in listed.stdout.splitlines() if line.strip()]


def states_of(output):
    """The state of each case from the summary: 'ok', a note, or the text
    that starts with FAILED."""
    lines = ANSI.sub('', output).splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith(SUMMARY)), None)
    if start is None:
        return None
    states = {}
    for line in lines[start + 2:]:
        if not line.startswith('  '):
            break
        # name, clock, median, min, max and took (each "value unit" but the
        # name and clock, or "-"), then the state.
        parts = line.split()
        if len(parts) < 3:
            break
        name = parts[0]
        rest = parts[2:]
        taken = 0
        while taken < 4 and rest:
            rest = rest[1:] if rest[0] == '-' else rest[2:]
            taken += 1
        states[name] = ' '.join(rest)
    return states


def run_order(program, cases, min_time, label):
    with tempfile.NamedTemporaryFile('w', suffix='.cases', delete=False) as listing:
        listing.write('\n'.join(cases) + '\n')
        path = listing.name
    try:
        started = time.monotonic()
        ran = subprocess.run([program, '--bench_cases=' + path, '--benchmark_min_time=' + min_time],
                             capture_output=True, text=True)
        took = time.monotonic() - started
    finally:
        os.unlink(path)
    print(f'{label}: {len(cases)} case(s) in {took:.1f} s, exit status {ran.returncode}')
    states = states_of(ran.stdout)
    if states is None:
        sys.stdout.write(ran.stdout[-4000:])
        sys.stdout.write(ran.stderr[-4000:])
    unnamed = []
    lines = ANSI.sub('', ran.stdout).splitlines()
    for i, line in enumerate(lines):
        if UNNAMED in line:
            for entry in lines[i + 1:]:
                if not entry.startswith('  '):
                    break
                unnamed.append(entry.strip())
            break
    return ran.returncode, states, unnamed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('program', help='the veltor-bench program')
    parser.add_argument('--filter', default='', help='the cases to run (a benchmark filter)')
    parser.add_argument('--exclude-file', help='a file of case names to leave out')
    parser.add_argument('--min-time', default='0.000001', help='seconds a case runs at least')
    parser.add_argument('--order', choices=('both', 'registered', 'reverse'), default='both')
    options = parser.parse_args()

    cases = list_cases(options.program, options.filter)
    findings = 0
    if options.exclude_file:
        with open(options.exclude_file, encoding='utf-8') as listing:
            excluded = {line.split('#', 1)[0].strip() for line in listing} - {''}
        for name in sorted(excluded - set(cases)):
            print(f'  {options.exclude_file}: no case is named {name}')
            findings += 1
        cases = [case for case in cases if case not in excluded]
    if not cases:
        print('no cases to run')
        return 1

    results = {}
    orders = []
    if options.order in ('both', 'registered'):
        orders.append(('registered order', cases))
    if options.order in ('both', 'reverse'):
        orders.append(('reverse order', list(reversed(cases))))
    for label, order in orders:
        status, states, unnamed = run_order(options.program, order, options.min_time, label)
        for comparison in unnamed:
            print(f'  {label}: {comparison} is against a reference nobody has named')
        findings += len(unnamed)
        if states is None:
            print(f'  {label}: the program ended without its summary')
            findings += 1
            continue
        missing = [case for case in cases if case not in states]
        for case in missing:
            print(f'  {label}: {case} is missing from the summary')
        failed = sorted(case for case, state in states.items() if state.startswith('FAILED'))
        for case in failed:
            print(f'  {label}: {case}: {states[case]}')
        if status != (1 if failed else 0):
            print(f'  {label}: exit status {status} for {len(failed)} failed case(s)')
            findings += 1
        findings += len(missing) + len(failed)
        results[label] = states
    if len(results) == 2:
        forward, backward = results['registered order'], results['reverse order']
        for case in cases:
            a, b = forward.get(case), backward.get(case)
            if (a is None or a.startswith('FAILED')) != (b is None or b.startswith('FAILED')):
                print(f'  {case}: {a} in the registered order, {b} in reverse')
                findings += 1
    print('no findings' if findings == 0 else f'{findings} finding(s)')
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
