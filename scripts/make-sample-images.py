#!/usr/bin/env python3
"""Writes the sample package's entity images: one PNG per building and
vehicle of the two factions, a flat faction colour with a darker border and
a lighter mark that tells the kinds apart (a bar for buildings across their
top, a dot for vehicles at their front). Buildings are 24 pixels per
footprint cell; vehicles are one cell. The images are kept in the
repository; run this again after changing the tables below. Only the
standard library is used.

Each PNG is a column of equal frames (its "FrameSize" text entry gives their
size), read by the sequences in content/sample/sequences/:
- a building: frame 0 the finished building, frames 1-3 its construction
  (the face rising from the bottom in thirds);
- a vehicle: one frame per facing, the front dot at the top, then turned a
  quarter anticlockwise each frame (left, bottom, right);
- rally.png, the factories' rally point: a white ring (frame 0, the marker
  that stays) and a filled disc (frame 1, shown once when it moves), tinted
  by the owner's palette;
- ore.png, the ore of a cell, one frame per step of density: ever more of
  the cell covered in ore-coloured lumps, the last frame (a full cell)
  nearly all of it;
- explosion.png, a shot's impact: a yellow flash with an orange rim that
  grows and fades over four frames;
- spawn.png, a start location of the map as the map editor shows it: a
  gold ring with a dark rim around a gold dot, one cell large;
- overlay.png, the map editor's mark of a cell where nothing may be built:
  red diagonal stripes over a faint red wash;
- clock.png, the production palette's clock over an item being built: 16
  frames of a dark veil over the 64 x 48 picture, frame k leaving the
  first k sixteenths of a turn clockwise from the top clear."""

import os
import struct
import zlib

CELL = 24
# Faction -> (red, green, blue) of its face.
FACTIONS = {
    'crimson': (168, 40, 44),
    'azure': (44, 92, 176),
}
# Kind -> (width in cells, height in cells, building?, shade of the face in percent).
KINDS = {
    'hq': (3, 3, True, 100),
    'generator': (2, 2, True, 120),
    'refinery': (3, 2, True, 85),
    'factory': (3, 3, True, 70),
    'hauler': (1, 1, False, 110),
    'scout': (1, 1, False, 130),
    'lancer': (1, 1, False, 80),
    'skimmer': (1, 1, False, 130),
    'tempest': (1, 1, False, 80),
}
# The vehicles of each faction.
VEHICLES = {
    'crimson': ['hauler', 'scout', 'lancer'],
    'azure': ['hauler', 'skimmer', 'tempest'],
}
BUILDINGS = ['hq', 'generator', 'refinery', 'factory']
# The ore terrain's colour (tilesets/sample.yaml), and the lumps' shadow.
ORE = (184, 134, 46)
ORE_SHADE = (138, 98, 30)
ORE_FRAMES = 4
# The impact's flash and rim.
FLASH = (255, 228, 72)
RIM = (240, 128, 24)
EXPLOSION_SIZE = 32
EXPLOSION_FRAMES = 4


FACINGS = 4
MAKE_FRAMES = 3


def png(width, height, rows, text=None):
    """An 8-bit RGBA PNG of the rows (each width x 4 bytes), with tEXt
    entries from the dictionary."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    entries = b''.join(chunk(b'tEXt', key.encode('latin-1') + b'\x00' + value.encode('latin-1'))
                       for key, value in (text or {}).items())
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + entries + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def shade(colour, percent):
    return tuple(min(255, c * percent // 100) for c in colour)


def frame(colour, cells_x, cells_y, building, percent, facing=0, built=None):
    """The rows of one frame. facing turns a vehicle's front (0 top, then
    anticlockwise); built (1..MAKE_FRAMES) shows a building under
    construction, the face drawn up to that many thirds of its height."""
    width, height = cells_x * CELL, cells_y * CELL
    face = shade(colour, percent)
    border = shade(face, 60)
    mark = tuple(min(255, c + 80) for c in face)
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            # The vehicle's pixel as if it faced the top.
            u, v = x, y
            if not building:
                u, v = [(x, y), (height - 1 - y, x), (width - 1 - x, height - 1 - y), (y, width - 1 - x)][facing]
            rising = built is not None and y < height - height * built // MAKE_FRAMES
            if rising:
                pixel, alpha = (0, 0, 0), 0
            elif x in (0, width - 1) or y in (0, height - 1):
                pixel, alpha = border, 255
            elif building and built is None and 3 <= y <= 6 and 3 <= x < width - 3:
                pixel, alpha = mark, 255
            elif not building and (u - width // 2) ** 2 + (v - 5) ** 2 <= 9:
                pixel, alpha = mark, 255
            elif not building and (u < 3 or u >= width - 3):
                # Vehicles are narrower than their cell.
                pixel, alpha = (0, 0, 0), 0
            else:
                pixel, alpha = face, 255
            row += bytes(pixel) + bytes([alpha])
        rows.append(bytes(row))
    return rows


def image(colour, cells_x, cells_y, building, percent):
    width, height = cells_x * CELL, cells_y * CELL
    if building:
        frames = [frame(colour, cells_x, cells_y, True, percent)]
        frames += [frame(colour, cells_x, cells_y, True, percent, built=b) for b in range(1, MAKE_FRAMES + 1)]
    else:
        frames = [frame(colour, cells_x, cells_y, False, percent, facing=f) for f in range(FACINGS)]
    rows = [row for f in frames for row in f]
    return png(width, height * len(frames), rows, {'FrameSize': f'{width},{height}'})


def rally():
    size = 12
    rows = []
    for marker in (True, False):
        for y in range(size):
            row = bytearray()
            for x in range(size):
                d = (2 * x - size + 1) ** 2 + (2 * y - size + 1) ** 2
                inside = d <= (size - 1) ** 2 and (not marker or d >= (size - 5) ** 2)
                row += bytes((255, 255, 255, 255)) if inside else bytes(4)
            rows.append(bytes(row))
    return png(size, 2 * size, rows, {'FrameSize': f'{size},{size}'})


# The start location's ring and dot, and the dark rim that keeps them
# apart from any terrain.
SPAWN = (240, 196, 56)
SPAWN_RIM = (40, 32, 16)


def spawn():
    rows = []
    for y in range(CELL):
        row = bytearray()
        for x in range(CELL):
            d = ((2 * x - CELL + 1) ** 2 + (2 * y - CELL + 1) ** 2) ** 0.5 / 2
            if d <= 3 or 7 <= d <= 9:
                row += bytes(SPAWN) + b'\xff'
            elif d <= 4 or 6 <= d <= 10.5:
                row += bytes(SPAWN_RIM) + b'\xff'
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(CELL, CELL, rows, {'FrameSize': f'{CELL},{CELL}'})


def ore():
    """Frame k covers the lumps of rank up to k: a fixed scatter of 4 x 4
    lumps over the cell, each of 6 x 6 pixels with a shaded lower edge."""
    rows = []
    for k in range(ORE_FRAMES):
        shown = (k + 1) * 16 // ORE_FRAMES
        for y in range(CELL):
            row = bytearray()
            for x in range(CELL):
                lump = (x // 6) + 4 * (y // 6)
                # A scatter that fills the cell evenly as the density rises.
                rank = (lump * 7) % 16
                u, v = x % 6, y % 6
                if rank >= shown or u == 5 and v == 5:
                    row += bytes(4)
                elif v == 5 or u == 5:
                    row += bytes(ORE_SHADE) + b'\xff'
                else:
                    row += bytes(ORE) + b'\xff'
            rows.append(bytes(row))
    return png(CELL, CELL * ORE_FRAMES, rows, {'FrameSize': f'{CELL},{CELL}'})


def explosion():
    size = EXPLOSION_SIZE
    rows = []
    for k in range(EXPLOSION_FRAMES):
        radius = 6 + 3 * k
        alpha = 255 - 40 * k
        for y in range(size):
            row = bytearray()
            for x in range(size):
                d = ((2 * x - size + 1) ** 2 + (2 * y - size + 1) ** 2) ** 0.5 / 2
                if d <= radius - 2:
                    row += bytes(FLASH) + bytes([alpha])
                elif d <= radius:
                    row += bytes(RIM) + bytes([alpha])
                else:
                    row += bytes(4)
            rows.append(bytes(row))
    return png(size, size * EXPLOSION_FRAMES, rows, {'FrameSize': f'{size},{size}'})


def restricted():
    rows = []
    for y in range(CELL):
        row = bytearray()
        for x in range(CELL):
            stripe = (x + y) % 6 < 2
            row += bytes([200, 40, 40, 170 if stripe else 60])
        rows.append(bytes(row))
    return png(CELL, CELL, rows, {'FrameSize': f'{CELL},{CELL}'})


CLOCK_SIZE = (64, 48)
CLOCK_FRAMES = 16


def clock():
    import math
    width, height = CLOCK_SIZE
    rows = []
    for k in range(CLOCK_FRAMES):
        for y in range(height):
            row = bytearray()
            for x in range(width):
                # The angle clockwise from the top, in turns.
                turn = (math.atan2(x - width / 2 + 0.5, height / 2 - 0.5 - y) / (2 * math.pi)) % 1.0
                row += bytes(4) if turn < k / CLOCK_FRAMES else bytes((0, 0, 0, 160))
            rows.append(bytes(row))
    return png(width, height * CLOCK_FRAMES, rows, {'FrameSize': f'{width},{height}'})


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    out = os.path.join(root, 'content', 'sample', 'images')
    os.makedirs(out, exist_ok=True)
    for faction, colour in FACTIONS.items():
        for kind in BUILDINGS + VEHICLES[faction]:
            cells_x, cells_y, building, percent = KINDS[kind]
            with open(os.path.join(out, f'{faction}-{kind}.png'), 'wb') as f:
                f.write(image(colour, cells_x, cells_y, building, percent))
    with open(os.path.join(out, 'rally.png'), 'wb') as f:
        f.write(rally())
    with open(os.path.join(out, 'spawn.png'), 'wb') as f:
        f.write(spawn())
    with open(os.path.join(out, 'ore.png'), 'wb') as f:
        f.write(ore())
    with open(os.path.join(out, 'explosion.png'), 'wb') as f:
        f.write(explosion())
    with open(os.path.join(out, 'overlay.png'), 'wb') as f:
        f.write(restricted())
    with open(os.path.join(out, 'clock.png'), 'wb') as f:
        f.write(clock())


if __name__ == '__main__':
    main()
