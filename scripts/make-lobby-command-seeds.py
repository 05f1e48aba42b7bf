#!/usr/bin/env python3
"""Writes the seeds of the LobbyCommands fuzz target: a setup byte, then
steps of one operation byte ((client << 3) | kind) and their operands (see
fuzz/Veltor.Mods.Common/LobbyCommands.cpp). It overwrites the seeds it names; run it from
anywhere.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus', 'LobbyCommands')

# The command words by their place in the target's table.
WORDS = ['state', 'MapStatus', 'startgame', 'startgame_map', 'slot', 'slot_close', 'slot_open', 'slot_bot', 'map',
         'option', 'reset_options', 'assignteams', 'kick', 'vote_kick', 'make_admin', 'name', 'faction', 'team',
         'handicap', 'clear_spawn', 'spawn', 'colour', 'sync_lobby', 'allow_spectators',
         'move_to_spectators']


def join():
    return bytes([0])


def command(client, word, arguments):
    data = arguments.encode('utf-8')
    return bytes([(client << 3) | 1, WORDS.index(word), len(data)]) + data


def raw(client, text):
    data = text.encode('utf-8')
    return bytes([(client << 3) | 1, 0x80, len(data)]) + data


def tick(steps):
    return bytes([2, steps])


def report(client, text):
    data = text.encode('utf-8')
    return bytes([(client << 3) | 4, 0x80, len(data)]) + data


def save(name, data):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), 'wb') as f:
        f.write(data)


def main():
    # A local host whose lobby is prepared: the second ready client starts it.
    save('ready-and-start', bytes([0b100]) + join() + join() + command(0, 'state', 'Ready') +
         command(1, 'state', 'Ready') + command(0, 'team', '0 1'))
    # A network host: settings, options and spawn points, by the admin and
    # by another client, with a locked spawn and colour.
    save('settings-and-options', bytes([0b11110]) + join() + join() + command(0, 'name', 'Zed') +
         command(1, 'faction', '1 north') + command(1, 'faction', '0 South') + command(0, 'team', '1 -3') +
         command(0, 'handicap', '0 7') + command(0, 'clear_spawn', '3') + command(1, 'spawn', '1 4') +
         command(0, 'spawn', '0 3') + command(0, 'colour', '0 30A030') + command(1, 'option', 'speed fast') +
         command(0, 'option', 'speed fast') + command(0, 'option', 'fog off') + command(0, 'reset_options', '') +
         command(0, 'startgame_map', 'map-a 3') + command(1, 'startgame', '') + raw(0, 'kick 1') + tick(20))
    # Status reports, their throttle and a client that leaves.
    save('status-reports', bytes([0b110]) + join() + join() + command(1, 'MapStatus', 'map-a Downloading 10') +
         tick(4) + command(1, 'MapStatus', 'map-a Downloading 20') + command(1, 'MapStatus', 'map-b Missing -1') +
         tick(12) + report(0, 'map-a Available 100') + report(1, 'map-a bad') + command(1, 'state', 'Ready') +
         bytes([(1 << 3) | 3]) + tick(250))


if __name__ == '__main__':
    main()
