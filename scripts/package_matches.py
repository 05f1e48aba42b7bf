#!/usr/bin/env python3
"""Plays the computer players of a content package against each other on
each of its lobby maps over a range of game seeds, headless (the program's
BotMatch=local matches, each with its JSON report), both faction orders,
and prints per match the winner, the length (ticks and match time),
whether it ended by a decision, and each side's match activity (the counts
by kind the rules note); then a summary: decided and undecided matches,
and per faction the activity kinds seen at least once.

    scripts/package_matches.py build/default/veltor --content content/outpost
    scripts/package_matches.py build/default/veltor --content content/frontier --seeds 1-3 --map Duel \
        --require strike,harvest

The maps are the package's lobby maps (those of its maps folders shown in
the lobby) unless --map names some; the factions are the first two its
rules define (a faction that only picks among others at random is none)
unless --factions names them. Exits 1 when a match fails to run,
loses its synchronisation or ends undecided, or when a faction never shows
a kind --require names.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

# The kinds the rules modules note (Veltor.Mods.Common/Interfaces/
# MatchActivity.h), in the order the summary lists them; a kind a report
# holds beyond these is listed after them.
KINDS = ['unload', 'launch', 'recover', 'landing', 'deploy', 'disguise', 'contamination', 'tether',
         'port fire', 'relocation', 'group relocation', 'beam', 'strike', 'self effect', 'charge', 'delivery',
         'harvest']
# HeaderNumber 1: the map is offered in the lobby (2: behind the menus).
LOBBY_MAP = 1


def seed_range(text):
    first, _, last = text.partition('-')
    try:
        first = int(first)
        last = int(last) if last else first
    except ValueError:
        raise argparse.ArgumentTypeError(f'{text} is no seed range (1-20)') from None
    if last < first:
        raise argparse.ArgumentTypeError(f'the range {text} runs backwards')
    return range(first, last + 1)


def pair(text):
    first, sep, second = text.partition(':')
    if not sep or not first or not second:
        raise argparse.ArgumentTypeError(f'{text} is no pair of factions (vanguard:syndicate)')
    return first, second


def names(text):
    return [n.strip() for n in text.split(',') if n.strip()]


def lobby_maps(content):
    """The titles of the package's lobby maps, in folder order."""
    titles = []
    folder = os.path.join(content, 'maps')
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        path = os.path.join(folder, name, 'map.txt')
        if not os.path.isfile(path):
            continue
        with open(path, encoding='utf-8') as file:
            text = file.read()
        title = re.search(r'^Title:\s*(.+?)\s*$', text, re.M)
        shown = re.search(r'^HeaderNumber:\s*(\d+)', text, re.M)
        if title and shown and int(shown.group(1)) == LOBBY_MAP:
            titles.append(title.group(1))
    return titles


def package_factions(content):
    """The playable factions the package's rules define, in the order they
    stand (its rules files in name order)."""
    factions = []
    folder = os.path.join(content, 'rules')
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not name.endswith('.yaml'):
            continue
        with open(os.path.join(folder, name), encoding='utf-8') as file:
            text = file.read()
        # A faction's block: its header line and the lines indented deeper.
        for found in re.finditer(r'^(\s*)Faction@\S+:\s*\n((?:\1\s+.*\n|\s*\n)*)', text, re.M):
            block = found.group(2)
            internal = re.search(r'^\s*InternalName:\s*(\S+)', block, re.M)
            if internal and not re.search(r'^\s*RandomFactions:', block, re.M) and \
                    internal.group(1) not in factions:
                factions.append(internal.group(1))
    return factions


def play(args, folder, map_title, seed, factions):
    report = os.path.join(folder, f'{map_title}-{seed}-{factions[0]}-{factions[1]}.json')
    command = [args.program, 'BotMatch=local', f'Content={args.content}', f'Map={map_title}', f'GameSeed={seed}',
               f'Ticks={args.ticks}', f'Report={report}', f'Faction1={factions[0]}', f'Faction2={factions[1]}']
    if args.bot_type:
        command += [f'BotType1={args.bot_type}', f'BotType2={args.bot_type}']
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(report):
        sys.exit(f'{map_title} seed {seed}, {factions[0]} against {factions[1]}: the match did not run\n'
                 f'{run.stdout[-2000:]}{run.stderr[-2000:]}')
    with open(report, encoding='utf-8') as file:
        return json.load(file)


def match_time(milliseconds):
    seconds = int(milliseconds) // 1000
    return f'{seconds // 60}:{seconds % 60:02d}'


def activity_text(activity):
    return ', '.join(f'{kind} {count}' for kind, count in sorted(activity.items())) or 'none'


def ordered_kinds(kinds):
    return [k for k in KINDS if k in kinds] + sorted(k for k in kinds if k not in KINDS)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('program', help='the veltor program')
    parser.add_argument('--content', required=True, help='the package folder (content/outpost)')
    parser.add_argument('--seeds', type=seed_range, default=range(1, 21), help='game seeds, first-last (1-20)')
    parser.add_argument('--map', action='append', default=[], help='a map title (again for more; the lobby maps)')
    parser.add_argument('--factions', type=pair, default=None,
                        help='the two factions, each played in either seat (the first two of the rules)')
    parser.add_argument('--bot-type', default='', help='both bots\' type (the rules\' first)')
    parser.add_argument('--ticks', type=int, default=30000, help='the tick limit (30000: 20 minutes)')
    parser.add_argument('--require', type=names, default=[],
                        help='activity kinds each faction must show at least once, comma-separated')
    args = parser.parse_args()

    maps = args.map or lobby_maps(args.content)
    if not maps:
        sys.exit(f'{args.content} has no lobby map')
    if args.factions is None:
        factions = package_factions(args.content)
        if len(factions) < 2:
            sys.exit(f'{args.content} defines {len(factions)} playable factions; name two with --factions')
        args.factions = tuple(factions[:2])
    decided = undecided = desyncs = 0
    seen = {faction: {} for faction in args.factions}
    wins = {faction: 0 for faction in args.factions}
    failures = []
    with tempfile.TemporaryDirectory(prefix='package-matches-') as folder:
        for map_title in maps:
            for seed in args.seeds:
                for order in (args.factions, args.factions[::-1]):
                    result = play(args, folder, map_title, seed, order)
                    bots = result['bots']
                    winners = [b for b in bots if b.get('result') == 'won']
                    ended = result.get('ended', '')
                    is_decided = ended == 'every bot decided'
                    desync = result.get('desyncFrame')
                    label = f'{map_title} seed {seed:>2} {order[0]}-{order[1]}'
                    winner = (f'{winners[0]["faction"]} ({winners[0]["slot"]})' if len(winners) == 1 else
                              'none' if not winners else ', '.join(b['faction'] for b in winners))
                    sides = '; '.join(f'{b["faction"]}: {activity_text(b.get("activity", {}))}' for b in bots)
                    print(f'{label}: winner {winner}, {result["ticks"]} ticks ({match_time(result["matchMilliseconds"])}), '
                          f'{"decided" if is_decided else "UNDECIDED (" + ended + ")"}; {sides}')
                    if desync is not None:
                        desyncs += 1
                        failures.append(f'{label}: desync at frame {desync}')
                    if is_decided:
                        decided += 1
                    else:
                        undecided += 1
                        failures.append(f'{label}: undecided ({ended})')
                    for bot in bots:
                        faction = bot['faction']
                        kinds = seen.setdefault(faction, {})
                        for kind, count in bot.get('activity', {}).items():
                            kinds[kind] = kinds.get(kind, 0) + count
                    for bot in winners:
                        wins[bot['faction']] = wins.get(bot['faction'], 0) + 1

    total = decided + undecided
    print(f'\n{total} matches on {", ".join(maps)}, seeds {args.seeds.start}-{args.seeds.stop - 1}: '
          f'{decided} decided, {undecided} undecided, {desyncs} desynced')
    for faction, kinds in seen.items():
        print(f'{faction}: {wins.get(faction, 0)} wins; kinds seen: '
              f'{", ".join(f"{k} {kinds[k]}" for k in ordered_kinds(kinds)) or "none"}')
        missing = [k for k in args.require if k not in kinds]
        if missing:
            failures.append(f'{faction} never showed {", ".join(missing)}')
    for failure in failures:
        print(f'FAILED: {failure}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
