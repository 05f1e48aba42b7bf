#!/usr/bin/env python3
"""Plays computer players of two bot types against each other over a range
of game seeds, headless (the program's BotMatch=local matches, each with
its JSON report), and prints how each pairing fared: wins, losses and
matches undecided at the tick limit, for the first type of the pair.

Each seed is played twice, once with either type in the first seat, so
that neither start nor the faction the seed draws favours one side; the
factions are the map's random pick unless --factions fixes them.

    scripts/bot_ladder.py build/default/veltor easy:skirmish skirmish:hard
    scripts/bot_ladder.py build/default/veltor easy:hard --seeds 1-20 --map Duel

Exits 1 when a match fails to run or loses its synchronisation.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def seed_range(text):
    first, _, last = text.partition('-')
    first = int(first)
    last = int(last) if last else first
    if last < first:
        raise argparse.ArgumentTypeError(f'the range {text} runs backwards')
    return range(first, last + 1)


def pairing(text):
    first, sep, second = text.partition(':')
    if not sep or not first or not second:
        raise argparse.ArgumentTypeError(f'{text} is no pair of bot types (easy:hard)')
    return first, second


def play(args, folder, seed, types, factions):
    report = os.path.join(folder, f'{seed}-{types[0]}-{types[1]}.json')
    command = [args.program, 'BotMatch=local', f'Content={args.content}', f'Map={args.map}',
               f'GameSeed={seed}', f'Ticks={args.ticks}', f'Report={report}']
    for seat, (bot_type, faction) in enumerate(zip(types, factions), start=1):
        command.append(f'BotType{seat}={bot_type}')
        if faction:
            command.append(f'Faction{seat}={faction}')
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(report):
        sys.exit(f'seed {seed}, {types[0]} against {types[1]}: the match did not run\n{run.stderr}')
    with open(report, encoding='utf-8') as file:
        result = json.load(file)
    if result.get('desyncFrame') is not None:
        sys.exit(f'seed {seed}, {types[0]} against {types[1]}: desync at frame {result["desyncFrame"]}')
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('program', help='the veltor program')
    parser.add_argument('pairs', nargs='+', type=pairing, help='pairs of bot types, first:second')
    parser.add_argument('--seeds', type=seed_range, default=range(1, 21), help='game seeds, first-last (1-20)')
    parser.add_argument('--map', default='Duel')
    parser.add_argument('--content', default='content/sample')
    parser.add_argument('--ticks', type=int, default=30000, help='the tick limit (30000: 20 minutes)')
    parser.add_argument('--factions', type=pairing, default=('', ''),
                        help='the factions of the pair\'s first and second type (the map\'s pick)')
    parser.add_argument('--verbose', action='store_true', help='one line per match')
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix='bot-ladder-') as folder:
        for first, second in args.pairs:
            tally = {'won': 0, 'lost': 0, 'undecided': 0}
            ticks = []
            for seed in args.seeds:
                for seat in (0, 1):
                    types = (first, second) if seat == 0 else (second, first)
                    factions = args.factions if seat == 0 else args.factions[::-1]
                    result = play(args, folder, seed, types, factions)
                    mine = result['bots'][seat]
                    word = mine['result'] if mine['result'] in ('won', 'lost') else 'undecided'
                    tally[word] += 1
                    if result.get('outcomeTick') is not None:
                        ticks.append(result['outcomeTick'])
                    if args.verbose:
                        print(f'  seed {seed:3}, {first} in seat {seat + 1} as {mine["faction"]}: {word}'
                              f' at tick {result["ticks"]}')
            ticks.sort()
            median = f', median end at tick {ticks[len(ticks) // 2]}' if ticks else ''
            print(f'{first} against {second}: won {tally["won"]}, lost {tally["lost"]},'
                  f' undecided {tally["undecided"]} of {2 * len(args.seeds)}{median}')
            sys.stdout.flush()


if __name__ == '__main__':
    main()
