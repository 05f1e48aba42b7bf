#!/usr/bin/env python3
"""Checks the marks of the comparison table in bench/README.md against its
goals: a row whose ratio is above its "goal <= R", or whose time (ours) is
above its "ours <= T", is marked **missed**, and a marked row misses one of
them. The table is hand-copied from the program's summary, so a mark can
be lost or left behind. Prints one line per row that is marked wrongly and
exits 1 when there is any.
"""
import argparse
import os
import re
import sys

UNITS = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
TIME = re.compile(r'^([\d.]+) (ns|us|ms|s)$')
RATIO_GOAL = re.compile(r'goal <= ([\d.]+)')
TIME_GOAL = re.compile(r'ours <= ([\d.]+ (?:ns|us|ms|s))')
MARK = '**missed**'


def seconds(text):
    m = TIME.match(text.strip())
    return float(m.group(1)) * UNITS[m.group(2)] if m else None


def findings(path):
    problems = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            if not line.startswith('| ') or line.startswith('| case '):
                continue
            cells = [c.strip() for c in line.strip().strip('|').split('|')]
            if len(cells) < 6 or not cells[5].startswith('goal'):
                continue
            case, ours, _, ratio, _, goal = cells[:6]
            missed = []
            m = RATIO_GOAL.search(goal)
            if m and float(ratio) > float(m.group(1)):
                missed.append(f'its ratio {ratio} is above {m.group(1)}')
            m = TIME_GOAL.search(goal)
            if m:
                bound, took = seconds(m.group(1)), seconds(ours)
                if took is None:
                    problems.append(f'{path}:{number}: {case}: "{ours}" is no time')
                    continue
                if took > bound:
                    missed.append(f'its time {ours} is above {m.group(1)}')
            if not m and not RATIO_GOAL.search(goal):
                problems.append(f'{path}:{number}: {case}: the goal "{goal}" names no bound')
            elif missed and MARK not in goal:
                problems.append(f'{path}:{number}: {case} misses its goal ({"; ".join(missed)}) but is not marked')
            elif not missed and MARK in goal:
                problems.append(f'{path}:{number}: {case} is marked missed but meets its goal')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('readme', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', 'bench', 'README.md'))
    args = parser.parse_args()
    problems = findings(args.readme)
    for p in problems:
        print(p)
    if problems:
        return 1
    print('every row that misses its goal is marked, and only those')
    return 0


if __name__ == '__main__':
    sys.exit(main())
