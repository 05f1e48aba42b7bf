#!/usr/bin/env python3
"""Writes the sample package's entity images: one PNG per building and
vehicle of the two factions, a flat faction colour with a darker border and
a lighter mark that tells the kinds apart (a bar for buildings across their
top, a dot for vehicles at their front). Buildings are 24 pixels per
footprint cell; vehicles are one cell. The images are kept in the
repository; run this again after changing the tables below. Only the
standard library is used."""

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


def png(width, height, rows):
    """An 8-bit RGBA PNG of the rows (each width x 4 bytes)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def shade(colour, percent):
    return tuple(min(255, c * percent // 100) for c in colour)


def image(colour, cells_x, cells_y, building, percent):
    width, height = cells_x * CELL, cells_y * CELL
    face = shade(colour, percent)
    border = shade(face, 60)
    mark = tuple(min(255, c + 80) for c in face)
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if x in (0, width - 1) or y in (0, height - 1):
                pixel, alpha = border, 255
            elif building and 3 <= y <= 6 and 3 <= x < width - 3:
                pixel, alpha = mark, 255
            elif not building and (x - width // 2) ** 2 + (y - 5) ** 2 <= 9:
                pixel, alpha = mark, 255
            elif not building and (x < 3 or x >= width - 3):
                # Vehicles are narrower than their cell.
                pixel, alpha = (0, 0, 0), 0
            else:
                pixel, alpha = face, 255
            row += bytes(pixel) + bytes([alpha])
        rows.append(bytes(row))
    return png(width, height, rows)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    out = os.path.join(root, 'content', 'sample', 'images')
    os.makedirs(out, exist_ok=True)
    for faction, colour in FACTIONS.items():
        for kind in BUILDINGS + VEHICLES[faction]:
            cells_x, cells_y, building, percent = KINDS[kind]
            with open(os.path.join(out, f'{faction}-{kind}.png'), 'wb') as f:
                f.write(image(colour, cells_x, cells_y, building, percent))


if __name__ == '__main__':
    main()
