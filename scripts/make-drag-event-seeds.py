#!/usr/bin/env python3
"""Writes the seeds of the drag control's fuzz target: pointer events as
(op, x / 4, y / 3, modifiers), where op is kind + 5 * button index + 20 *
(taps - 1), and setting bytes from 0xF0 (0xF0 swaps the buttons, 0xF1 m s
enters a forced mode, 0xF2 the default mode, 0xF3 m holds modifiers). It
overwrites the seeds it names; run it from anywhere.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus', 'WorldDragEvents')

DOWN, MOVE, UP = 0, 1, 2
LEFT, RIGHT = 5, 10


def event(kind, button, x, y, modifiers=0, taps=1):
    return bytes([kind + button + 20 * (taps - 1), x // 4, y // 3, modifiers])


def click(button, x, y, modifiers=0, taps=1):
    return event(DOWN, button, x, y, modifiers, taps) + event(UP, button, x, y, modifiers, taps)


SEEDS = {
    # Select a unit, then command it onto the enemy and onto the ground (queued).
    'select-and-command': click(LEFT, 300, 201) + click(RIGHT, 600, 300) + click(RIGHT, 800, 501, 1),
    # A box over two units, then commands on the primary button, then a forced Ctrl click.
    'box-swap-forced': event(DOWN, LEFT, 200, 150) + event(MOVE, LEFT, 480, 300) + event(UP, LEFT, 480, 300)
    + bytes([0xF0]) + click(LEFT, 800, 501) + click(RIGHT, 800, 501)
    + bytes([0xF1, 4, 1]) + click(LEFT, 600, 300),
    # A double tap, held Alt while dragging, and a cancelled press.
    'double-tap-cancel': click(LEFT, 300, 201, 0, 2) + bytes([0xF3, 2]) + event(DOWN, LEFT, 100, 99)
    + event(MOVE, LEFT, 700, 450) + bytes([4 + LEFT, 0, 0, 0]) + bytes([0xF2]),
}

os.makedirs(ROOT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(ROOT, name), 'wb') as f:
        f.write(data)
