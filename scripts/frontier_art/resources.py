#!/usr/bin/env python3
"""Writes the frontier package's crystal art into content/frontier/images:

- crystal.shp: the connected crystal field, a sprite file A of the first
  game's rules module (its reader, Formats/Frames/LegacySpriteFile.h, gives
  the layout) with the 61 frames of 24 x 24 pixels the connected resource
  renderer picks from: for each of the 15 neighbour masks in the order
  4, 2, 6, 8, 12, 10, 14, 1, 5, 3, 7, 9, 13, 11, 15 three edge frames (roots
  reaching in from the sides whose neighbours hold crystal; mask bits west
  1, east 2, north 4, south 8), then four full bodies, three spare bodies,
  the partial body and a pair for each of the four simple slopes;
- crystal-sparkle.shp: the glint the sparkle spawner plays over a field,
  four frames of the same size;
- crystal-spire.shp: the spire the crystal grows from, one frame of
  24 x 40 pixels standing on its cell (the lower 24 rows);
- crystal-palette.png: the palette all three are drawn with (index 0 clear;
  the crystal ramp from dark to bright at CRYSTAL_START onward).

The frames are palette indices; every shape is placed by a generator with
a fixed seed, so each run writes the same bytes. Run this again after
changing a drawing. Only the standard library is used.

    scripts/frontier_art/resources.py"""
import os
import random
import struct
import zlib

CELL = 24
# The crystal ramp: dark violet through cyan to white, indexes 16 up. The
# indexes 1 to 4 are left unused: sprite file A shows them as others.
CRYSTAL_START = 16
CRYSTAL_RAMP = [(34, 18, 60), (52, 30, 96), (70, 48, 136), (84, 72, 170), (90, 104, 200), (92, 140, 222),
                (104, 176, 236), (130, 206, 244), (168, 228, 250), (210, 244, 254), (250, 254, 255)]
# The ground stained round the crystal's roots, and the bed of crystal
# grit its shards stand in, dark and speckled.
STAIN = (48, 58, 44)
STAIN_INDEX = 40
BED = [(40, 36, 96), (52, 46, 118), (30, 28, 78)]
BED_INDEX = 41
DEEP, DARK, MID, LIGHT, BRIGHT, WHITE = 0, 2, 4, 6, 8, 10

BORDER_ORDER = [4, 2, 6, 8, 12, 10, 14, 1, 5, 3, 7, 9, 13, 11, 15]
WEST, EAST, NORTH, SOUTH = 1, 2, 4, 8
SPARKLE_FRAMES = 4


def tone(step):
    return CRYSTAL_START + step


def palette():
    colours = [(0, 0, 0)] * 256
    for k, colour in enumerate(CRYSTAL_RAMP):
        colours[CRYSTAL_START + k] = colour
    colours[STAIN_INDEX] = STAIN
    for k, colour in enumerate(BED):
        colours[BED_INDEX + k] = colour
    return colours


def png_indexed(width, height, rows, colours):
    """An 8-bit palette PNG of the rows (one index a pixel), index 0 clear."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + bytes(row) for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'PLTE', b''.join(bytes(c) for c in colours))
            + chunk(b'tRNS', b'\x00') + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def palette_image():
    """Every index of the palette, pixel i at (i mod 16, i / 16)."""
    return png_indexed(16, 16, [range(16 * y, 16 * y + 16) for y in range(16)], palette())


def sprite_file(frames):
    """A sprite file A of equally sized frames (lists of rows of indices):
    the header (frame count, width, height), one offset a frame, then each
    frame's record stored raw (flags 2, no remap table)."""
    height = len(frames[0])
    width = len(frames[0][0])
    records = []
    for rows in frames:
        pixels = bytes(p for row in rows for p in row)
        assert len(pixels) == width * height and not any(1 <= p <= 4 for p in pixels)
        records.append(struct.pack('<HBHBHH', 2, 0, width, height, 10 + len(pixels), 0) + pixels)
    out = struct.pack('<HHH', len(frames), width, height)
    offset = 6 + 4 * len(frames)
    for record in records:
        out += struct.pack('<I', offset)
        offset += len(record)
    return out + b''.join(records)


class Frame:
    """A frame of palette indices, a cell unless told otherwise; shapes
    drawn later cover earlier ones."""

    def __init__(self, height=CELL):
        self.height = height
        self.px = [[0] * CELL for _ in range(height)]

    def put(self, x, y, index):
        if 0 <= x < CELL and 0 <= y < self.height:
            self.px[y][x] = index

    def stain(self, x, y):
        if 0 <= x < CELL and 0 <= y < self.height and self.px[y][x] == 0:
            self.px[y][x] = STAIN_INDEX

    def shard(self, cx, cy, half_width, height, lean, light=0):
        """A six-sided crystal standing on (cx, cy): a point on top, its lit
        left face and shaded right face, a bright ridge between them."""
        top = cy - height
        for y in range(int(top), int(cy) + 1):
            t = (y - top) / max(1, height)
            # Narrow at the point, widest a third of the way down.
            w = half_width * min(1.0, t * 3) if t < 0.34 else half_width * (1.0 - (t - 0.34) * 0.35)
            axis = cx + lean * (1 - t)
            for x in range(int(axis - w - 1), int(axis + w + 2)):
                d = x + 0.5 - axis
                if abs(d) > w:
                    continue
                if abs(d) < 0.6:
                    step = BRIGHT if t > 0.15 else WHITE
                elif d < 0:
                    step = LIGHT if -d < w * 0.6 else MID
                else:
                    step = DARK if d < w * 0.6 else DEEP
                self.put(x, y, tone(min(WHITE, step + light)))
        # The shadow at its foot.
        for x in range(int(cx - half_width), int(cx + half_width + 1)):
            self.stain(x, int(cy) + 1)

    def bed(self, x, y, rng):
        """Crystal grit at the pixel, a speckle of three shades."""
        if 0 <= x < CELL and 0 <= y < self.height:
            self.px[y][x] = BED_INDEX + rng.choice((0, 0, 0, 1, 2))

    def rows(self):
        return self.px


def body(seed, count, spread=1.0, light=0, slope=None):
    """A cluster of shards over the cell, tallest at the back. A slope
    (ramp 1..4) lights the side that faces up it."""
    rng = random.Random(seed)
    f = Frame()
    # The bed covers the cell, so that neighbouring bodies join; a partial
    # body's leaves gaps.
    for y in range(CELL):
        for x in range(CELL):
            if spread >= 1.0 or rng.random() < 0.55:
                f.bed(x, y, rng)
    shards = []
    for _ in range(count):
        x = CELL / 2 + rng.uniform(-9, 9) * spread
        y = CELL / 2 + 4 + rng.uniform(-7, 7) * spread
        shards.append((y, x, rng.uniform(2.4, 4.0), rng.uniform(8, 16), rng.uniform(-2, 2)))
    for y, x, w, h, lean in sorted(shards):
        extra = light
        if slope is not None:
            # Ramps 1..4: the west, north, east and south side up.
            lit = {1: x < CELL / 2, 2: y < CELL / 2 + 4, 3: x >= CELL / 2, 4: y >= CELL / 2 + 4}[slope]
            extra += 1 if lit else -1
        f.shard(x, y, w, h, lean, max(-2, extra))
    return f.rows()


def edge(mask, variant):
    """Roots and small shards reaching in from the sides whose neighbour
    holds crystal."""
    rng = random.Random(mask * 16 + variant)
    f = Frame()
    sides = [s for s in (WEST, EAST, NORTH, SOUTH) if mask & s]
    for side in sides:
        # The bed reaches in a ragged band from the side.
        for a in range(CELL):
            depth = 3 + rng.randint(0, 2) + (2 if 7 <= a < 17 else 0)
            for d in range(depth):
                x, y = {WEST: (d, a), EAST: (CELL - 1 - d, a), NORTH: (a, d), SOUTH: (a, CELL - 1 - d)}[side]
                f.bed(x, y, rng)
        for k in range(3):
            along = 4 + k * 7 + rng.randint(0, 4)
            depth = rng.randint(3, 7)
            for d in range(depth):
                jitter = rng.randint(-1, 1) if d > 1 else 0
                a = along + jitter
                x, y = {WEST: (d, a), EAST: (CELL - 1 - d, a), NORTH: (a, d), SOUTH: (a, CELL - 1 - d)}[side]
                f.put(x, y, tone(DARK if d > depth // 2 else MID))
                f.stain(x + 1, y)
                f.stain(x, y + 1)
        # A small shard near the side's middle.
        a = CELL / 2 + rng.uniform(-5, 5)
        x, y = {WEST: (3, a + 3), EAST: (CELL - 4, a + 3), NORTH: (a, 7), SOUTH: (a, CELL - 2)}[side]
        f.shard(x, y, 1.6, rng.uniform(4, 6), 0)
    return f.rows()


def crystal_frames():
    frames = []
    for mask in BORDER_ORDER:
        frames += [edge(mask, v) for v in range(3)]
    frames += [body(100 + v, 9) for v in range(4)]
    frames += [body(200 + v, 8) for v in range(3)]
    frames.append(body(300, 4, 0.8, -1))
    for ramp in (1, 2, 3, 4):
        frames += [body(400 + 10 * ramp + v, 8, 1.0, 0, ramp) for v in range(2)]
    assert len(frames) == 61
    return frames


def sparkle_frames():
    """A four-pointed glint that opens and fades."""
    frames = []
    for k, (arm, core) in enumerate([(2, WHITE), (5, WHITE), (7, BRIGHT), (4, LIGHT)]):
        f = Frame()
        c = CELL // 2
        for d in range(-arm, arm + 1):
            step = core if abs(d) < 2 else max(MID, core - 2 * (abs(d) // 2))
            f.put(c + d, c, tone(step))
            f.put(c, c + d, tone(step))
        if k in (1, 2):
            for d in (-1, 1):
                f.put(c + d, c + d, tone(LIGHT))
                f.put(c + d, c - d, tone(LIGHT))
        frames.append(f.rows())
    return frames


SPIRE_HEIGHT = 40


def spire_frames():
    """A tall crystal with two lesser ones at its feet, on the lower cell
    of the frame."""
    f = Frame(SPIRE_HEIGHT)
    base = SPIRE_HEIGHT - 5
    f.shard(7, base - 1, 3.0, 14, 1)
    f.shard(17, base, 3.2, 17, -1.5)
    f.shard(12, base + 2, 5.0, 33, 0, 1)
    f.shard(9, base + 3, 2.2, 8, -1)
    f.shard(15.5, base + 3, 2.0, 7, 1)
    return [f.rows()]


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'frontier', 'images')
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'crystal.shp'), 'wb') as f:
        f.write(sprite_file(crystal_frames()))
    with open(os.path.join(out, 'crystal-sparkle.shp'), 'wb') as f:
        f.write(sprite_file(sparkle_frames()))
    with open(os.path.join(out, 'crystal-spire.shp'), 'wb') as f:
        f.write(sprite_file(spire_frames()))
    with open(os.path.join(out, 'crystal-palette.png'), 'wb') as f:
        f.write(palette_image())


if __name__ == '__main__':
    main()
