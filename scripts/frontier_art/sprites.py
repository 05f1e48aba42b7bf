#!/usr/bin/env python3
"""Writes the frontier package's sprite art in the first game module's own
formats: the buildings and the ranger as sprite files A (the layout of
Veltor.Mods.Tesk/Formats/Frames/LegacySpriteFile.h: a frame count, width
and height, one offset a frame, then frame records of raw palette
indexes), the terrain as tile template files (TileFileLoaders.h: a tag,
the tile size and count, one image number a tile, then the images) and the
terrain's palette as a palette PNG.

The shapes use the first sample's machinery (scripts/make-sample-images.py:
its canvas, its buildings, its palette with the player-colour ramp at
indexes 80 to 95 and its tones), so that every face takes its owner's
colour. What is the frontier's own:
- each building file: frame 0 the building with its faction's emblem (none
  on the capacitor, airfield and beacon, which both factions build) and a
  ring of fence posts, frames 1-3 its rising (as the sample's), frame 4 its
  heavily damaged look (scorch marks, cracks, embers), frames 5-7 the dust
  and scaffold shown over it while it rises; the headquarters and the
  factory have frames 8-9 too, the lights shown over them while they
  produce (two windows or one gate lamp after the other);
- the ranger, a soldier seen from above with a rifle forward and a jump
  pack behind, in the first game's 32 unevenly spaced facings (the classic
  table of Drawing/SpriteSequences/ClassicFacingTable.cpp): frames 0-31 it
  stands, 32-159 it runs (4 frames a facing), 160-223 it kneels down (2 a
  facing), 224-255 it kneels, 256-319 it stands up (2 a facing), and
  320-335 are the flash at its rifle's muzzle for a shot in each eighth of
  a turn (2 frames each, anticlockwise from the top);
  ranger-icon is its production picture, the first facing at twice the
  size;
- the tiles: grass in two variants, sand and water, each 24 x 24 with a
  speckle of its own tones, indexes into tiles/palette.png.
Run this again after changing a drawing; it writes the same bytes every
time. Only the standard library is used.

    scripts/frontier_art/sprites.py"""
import importlib.util
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')
OUT = os.path.join(ROOT, 'content', 'frontier')


def sample_images():
    path = os.path.join(HERE, '..', 'make-sample-images.py')
    spec = importlib.util.spec_from_file_location('sample_images', path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


S = sample_images()
CELL = S.CELL
# The two factions' buildings: the sample's kinds under the frontier's names.
FACTIONS = ['dominion', 'covenant']
BUILDINGS = ['hq', 'generator', 'refinery', 'factory']
DUST_FRAMES = 3
# The buildings both factions build, without an emblem: kind -> (width in
# cells, height in cells, building?, shade of the face in percent).
SHARED = {
    'capacitor': (2, 2, True, 110),
    'airfield': (3, 2, True, 95),
    'beacon': (2, 2, True, 125),
}

# --- sprite file A -----------------------------------------------------------

RAW_PAYLOAD = 2


def sprite_file(width, height, frames):
    """One sprite file A of equal frames, each a bytes of width x height
    palette indexes, stored raw. Indexes 1 to 4 would go through the
    default remap table without one of their own, so a frame that uses them
    carries a table that keeps every index as it is."""
    if not 0 < len(frames) <= 0xFFFF or width > 0xFFFF or height > 0xFF:
        raise ValueError('the frames do not fit a sprite file')
    records = []
    for pixels in frames:
        if len(pixels) != width * height:
            raise ValueError('a frame of the wrong size')
        flags, table = RAW_PAYLOAD, b''
        if any(1 <= p <= 4 for p in pixels):
            # Has a table, sized: the table maps each stored value to itself.
            used = sorted(set(pixels))
            slot = {p: i for i, p in enumerate(used)}
            table = bytes([len(used)]) + bytes(used)
            pixels = bytes(slot[p] for p in pixels)
            flags |= 1 | 4
        # The record size leaves the table's length byte out.
        size = 10 + max(0, len(table) - 1) + len(pixels)
        if size > 0xFFFF:
            raise ValueError('a frame record above 65535 bytes')
        records.append(struct.pack('<HBHBHH', flags, 0, width, height, size, 0) + table + pixels)
    out = struct.pack('<HHH', len(frames), width, height)
    offset = 6 + 4 * len(frames)
    for record in records:
        out += struct.pack('<I', offset)
        offset += len(record)
    return out + b''.join(records)


def tile_file(width, height, images):
    """A tile template file: one tile per image, in order."""
    out = b'VTTM' + struct.pack('<HHH', width, height, len(images)) + bytes(range(len(images)))
    for pixels in images:
        if len(pixels) != width * height:
            raise ValueError('a tile of the wrong size')
        out += pixels
    return out


# --- buildings ---------------------------------------------------------------


def draw_capacitor(c):
    # A banded cylinder on insulators, three charge lamps along its top.
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    for x in (8, w - 12):
        c.rect('deep', x, 30, x + 3, h - 6)
    c.disc('dark', w / 2, 22, 15)
    c.disc('light', w / 2, 22, 13)
    for r in (10, 6):
        c.disc('dark', w / 2, 22, r, r - 1.2)
    c.disc('deep', w / 2, 22, 2.5)
    for x in (15, 23, 31):
        c.rect('bright', x, 5, x + 1, 6)


def draw_airfield(c):
    # A round landing pad with a cross, the control tower beside it.
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.disc('dark', 26, h / 2, 19)
    c.disc('face', 26, h / 2, 17)
    c.rect('bright', 24, 12, 27, h - 13)
    c.rect('bright', 14, h / 2 - 2, 37, h / 2 + 1)
    c.rect('light', 52, 10, 63, h - 8)
    c.rect('deep', 54, 13, 61, 18)
    c.rect('deep', 56, h - 14, 59, h - 8)


def draw_beacon(c):
    # A dish on a mast, its signal arcs to either side.
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.disc('deep', w / 2, h / 2 + 4, 12)
    c.disc('light', w / 2, h / 2 + 4, 10)
    c.disc('dark', w / 2, h / 2 + 4, 4)
    c.rect('deep', w / 2 - 1, 6, w / 2, h / 2 + 4)
    c.rect('bright', w / 2 - 2, 4, w / 2 + 1, 6)
    for side in (-1, 1):
        for r in (8, 13):
            c.fill('bright', lambda x, y, r=r, side=side: r - 1 <= math.hypot(x - w / 2, y - 8) <= r
                   and side * (x - w / 2) > abs(y - 8) and c.cells[int(y)][int(x)] is not None)


S.KINDS.update(SHARED)
S.DRAW.update({'capacitor': draw_capacitor, 'airfield': draw_airfield, 'beacon': draw_beacon})


def emblem(c, faction):
    """The faction's mark on the slab's top-left corner: the dominion's a
    chevron, the covenant's a flame; none on a shared building."""
    if faction is None:
        return
    if faction == 'dominion':
        c.polygon('bright', [(4, 9), (8, 4), (12, 9), (12, 12), (8, 7.5), (4, 12)])
    else:
        c.polygon('bright', [(8, 3), (11.5, 8), (10, 13), (6, 13), (4.5, 8)])
        c.polygon('ore', [(8, 7), (9.5, 10), (8, 12), (6.5, 10)])


def fence(c):
    """Posts round the slab's rim, every 8 pixels."""
    w, h = c.width, c.height
    for x in range(6, w - 4, 8):
        for y in (0, h - 2):
            if c.cells[min(y + 1, h - 1)][x] is not None or y == 0:
                c.rect('deep', x, y, x + 1, y + 1)
    for y in range(6, h - 4, 8):
        for x in (0, w - 2):
            c.rect('deep', x, y, x + 1, y + 1)


def damage(c):
    """Scorches, cracks and embers at places fixed by the building's size."""
    w, h = c.width, c.height
    for k in range(5):
        x = (17 * k + 9) % (w - 12) + 6
        y = (29 * k + 13) % (h - 12) + 6
        c.fill('deep', lambda px, py, x=x, y=y: (px - x) ** 2 + 2 * (py - y) ** 2 <= 20
               and c.cells[int(py)][int(px)] is not None)
        c.rect('ore', x, y, x, y)
    for k in range(3):
        x0 = (23 * k + 5) % (w - 16) + 4
        y0 = (31 * k + 20) % (h - 16) + 4
        for i in range(9):
            x, y = x0 + i, y0 + (i * (k + 1)) % 3
            if 0 <= y < h and c.cells[y][x] is not None:
                c.cells[y][x] = 'edge'


def building_canvas(kind, faction, damaged=False):
    cells_x, cells_y, _, _ = S.KINDS[kind]
    c = S.Canvas(cells_x * CELL, cells_y * CELL)
    S.DRAW[kind](c)
    emblem(c, faction)
    if damaged:
        damage(c)
    c.outline()
    fence(c)
    return c


def rows_of(canvas, palette, keep=lambda x, y: True, edge_at=None):
    out = bytearray()
    for y in range(canvas.height):
        for x in range(canvas.width):
            tone = canvas.cells[y][x] if keep(x, y) else None
            if edge_at is not None and y == edge_at and tone is not None:
                tone = 'bright'
            out.append(S.CLEAR if tone is None else palette[tone])
    return bytes(out)


def dust(kind, step):
    """Scaffold poles at the footprint's corners and a cloud of dust that
    settles: step 0 the thickest."""
    cells_x, cells_y, _, _ = S.KINDS[kind]
    w, h = cells_x * CELL, cells_y * CELL
    c = S.Canvas(w, h)
    for x in (3, w - 5):
        c.rect('bright', x, 3, x + 1, h - 4)
    for y in (3, h - 5):
        c.rect('bright', 3, y, w - 4, y)
    for k in range(14 - 4 * step):
        px = (37 * k + 11) % (w - 8) + 4
        py = h - 6 - (53 * k + 7) % (h // (step + 2))
        c.disc('ore', px, py, 2.5 - 0.5 * step)
    c.outline()
    return c


# What lights up on a producing building: frame -> the rectangles lit.
PRODUCING = {
    'hq': [[(30, 22, 33, 27), (38, 33, 41, 38)], [(38, 22, 41, 27), (30, 33, 33, 38)]],
    'factory': [[(11, 39, 18, 46), (20, 44, 51, 45)], [(53, 39, 60, 46), (20, 44, 51, 45)]],
}


def producing(kind, step):
    cells_x, cells_y, _, _ = S.KINDS[kind]
    c = S.Canvas(cells_x * CELL, cells_y * CELL)
    for x0, y0, x1, y1 in PRODUCING[kind][step]:
        c.rect('ore', x0, y0, x1, y1)
        c.rect('bright', x0 + 1, y0 + 1, x1 - 1, y1 - 1)
    return c


def building(kind, faction):
    cells_x, cells_y, _, percent = S.KINDS[kind]
    w, h = cells_x * CELL, cells_y * CELL
    palette = S.tones(percent)
    whole = building_canvas(kind, faction)
    frames = [rows_of(whole, palette)]
    for built in range(1, S.MAKE_FRAMES + 1):
        top = h - h * built // S.MAKE_FRAMES
        frames.append(rows_of(whole, palette, lambda x, y, top=top: y >= top, top))
    frames.append(rows_of(building_canvas(kind, faction, damaged=True), palette))
    frames += [rows_of(dust(kind, step), palette) for step in range(DUST_FRAMES)]
    if kind in PRODUCING:
        frames += [rows_of(producing(kind, step), palette) for step in range(len(PRODUCING[kind]))]
    return sprite_file(w, h, frames)


# --- the ranger --------------------------------------------------------------

RANGER_PERCENT = 115
RUN_FRAMES = 4
KNEEL_FRAMES = 2
CLASSIC = [20, 52, 82, 110, 138, 168, 200, 236, 276, 308, 338, 366, 394, 424, 456, 492,
           532, 564, 594, 622, 650, 680, 712, 748, 788, 820, 850, 878, 906, 936, 968, 1004]


def classic_angle(facing):
    """The middle of the angles the classic table gives the stored facing
    (in 1024 units a turn, anticlockwise from the top)."""
    if facing == 0:
        return 0.0
    return (CLASSIC[facing - 1] + CLASSIC[facing]) / 2


def ranger_upright(c, stride, kneel):
    """The ranger facing the top of its frame: stride (-1..1) swings its
    feet, kneel (0..1) folds its legs behind it and raises the rifle."""
    cx, cy = 12, 12
    # The legs: a boot either side, swinging as it runs, folded back as it
    # kneels.
    for side, swing in ((-1, stride), (1, -stride)):
        y = cy + 2.5 - 3 * swing + 4 * kneel
        c.rect('deep', cx + side * 2 - 1, y, cx + side * 2, y + 2)
    # The jump pack between the shoulders, its two nozzles behind.
    c.rect('dark', cx - 3, cy + 1, cx + 2, cy + 4)
    c.rect('bright', cx - 3, cy + 4, cx - 2, cy + 4)
    c.rect('bright', cx + 1, cy + 4, cx + 2, cy + 4)
    # Shoulders, head, and the rifle forward in the right hand.
    c.fill('face', lambda x, y: ((x - cx) / 4.6) ** 2 + ((y - cy + 0.5) / 2.6) ** 2 <= 1)
    c.disc('light', cx, cy - 0.5, 2.2)
    reach = 7 + 2 * kneel
    c.rect('deep', cx + 2, cy - reach, cx + 2, cy)
    c.rect('bright', cx + 2, cy - reach, cx + 2, cy - reach)


def turned(source, angle, scale=1):
    """The canvas turned anticlockwise by the angle (1024 a turn) about its
    centre, each pixel taking the source's nearest one."""
    size = source.width * scale
    out = S.Canvas(size, size)
    theta = 2 * math.pi * angle / 1024
    cos, sin = math.cos(theta), math.sin(theta)
    half = source.width / 2
    for y in range(size):
        for x in range(size):
            sx, sy = (x + 0.5) / scale - half, (y + 0.5) / scale - half
            u = sx * cos - sy * sin + half
            v = sx * sin + sy * cos + half
            iu, iv = int(math.floor(u)), int(math.floor(v))
            if 0 <= iu < source.width and 0 <= iv < source.height:
                out.cells[y][x] = source.cells[iv][iu]
    return out


def ranger_frame(facing, stride=0.0, kneel=0.0, scale=1):
    c = S.Canvas(CELL, CELL)
    ranger_upright(c, stride, kneel)
    t = turned(c, classic_angle(facing), scale)
    t.outline()
    return rows_of(t, S.tones(RANGER_PERCENT))


def ranger():
    frames = [ranger_frame(f) for f in range(32)]
    for f in range(32):
        frames += [ranger_frame(f, stride=math.sin(2 * math.pi * k / RUN_FRAMES)) for k in range(RUN_FRAMES)]
    for f in range(32):
        frames += [ranger_frame(f, kneel=(k + 1) / (KNEEL_FRAMES + 1)) for k in range(KNEEL_FRAMES)]
    frames += [ranger_frame(f, kneel=1.0) for f in range(32)]
    for f in range(32):
        frames += [ranger_frame(f, kneel=(KNEEL_FRAMES - k) / (KNEEL_FRAMES + 1)) for k in range(KNEEL_FRAMES)]
    for direction in range(8):
        frames += [muzzle_flash(direction, True), muzzle_flash(direction, False)]
    return sprite_file(CELL, CELL, frames)


def muzzle_flash(direction, big):
    """The flash at the rifle's tip of a ranger standing in the direction
    (eighths of a turn, anticlockwise from the top)."""
    theta = 2 * math.pi * direction / 8
    cos, sin = math.cos(theta), math.sin(theta)
    # The tip of the standing ranger's rifle, and a little beyond it.
    dx, dy = 2.5, -9.0
    x = 12 + dx * cos + dy * sin
    y = 12 - dx * sin + dy * cos
    c = S.Canvas(CELL, CELL)
    c.disc('ore', x, y, 3.2 if big else 2.0)
    c.disc('bright', x, y, 1.8 if big else 1.0)
    return rows_of(c, S.tones(RANGER_PERCENT))


def ranger_icon():
    return sprite_file(2 * CELL, 2 * CELL, [ranger_frame(0, scale=2)])


# --- tiles -------------------------------------------------------------------

# The terrain palette: index 0 unused (clear), then four tones a tile kind
# (face, speckle, second speckle, border). Kind -> (first index, face colour).
TILE_KINDS = {
    'grass1': (16, (64, 140, 52)),
    'grass2': (20, (72, 150, 60)),
    'sand': (24, (196, 176, 112)),
    'water': (28, (40, 84, 170)),
}


def tile_tones(colour):
    def shade(f):
        return tuple(max(0, min(255, round(c * f))) for c in colour)
    return [colour, shade(1.12), shade(0.88), shade(0.75)]


def tile_palette():
    colours = [(0, 0, 0)] * 256
    for first, colour in TILE_KINDS.values():
        for i, tone in enumerate(tile_tones(colour)):
            colours[first + i] = tone
    rows = [bytes(range(16 * y, 16 * y + 16)) for y in range(16)]
    return S.png(16, 16, rows, None, colours)


def tile(name):
    first, _ = TILE_KINDS[name]
    seed = sum(ord(ch) for ch in name)
    out = bytearray()
    for y in range(CELL):
        for x in range(CELL):
            if x in (0, CELL - 1) or y in (0, CELL - 1):
                out.append(first + 3)
                continue
            h = (x * 73 + y * 151 + seed * 17) % 29
            out.append(first + (1 if h == 0 else 2 if h == 1 else 0))
    return tile_file(CELL, CELL, [bytes(out)])


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    for faction in FACTIONS:
        for kind in BUILDINGS:
            write(os.path.join(OUT, 'sprites', f'{faction}-{kind}.spa'), building(kind, faction))
    for kind in SHARED:
        write(os.path.join(OUT, 'sprites', f'{kind}.spa'), building(kind, None))
    write(os.path.join(OUT, 'sprites', 'ranger.spa'), ranger())
    write(os.path.join(OUT, 'sprites', 'ranger-icon.spa'), ranger_icon())
    for name in TILE_KINDS:
        write(os.path.join(OUT, 'tiles', f'{name}.tem'), tile(name))
    write(os.path.join(OUT, 'tiles', 'palette.png'), tile_palette())


if __name__ == '__main__':
    main()
