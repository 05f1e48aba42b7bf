#!/usr/bin/env python3
"""Writes the sample package's entity images: one PNG per building and
vehicle of the two factions, each kind with a shape of its own so that it
is told apart without its colour: the headquarters a tower with a flag,
the generator a coil with a bolt, the refinery a tank with a pipe over its
dock, the factory a sawtooth roof over a gate; the hauler a wide box with a
bin of ore, the scout a slim arrow, the lancer a tank with a long barrel,
the skimmer a delta, the tempest a round turret with two prongs. Every
shape has a dark outline against the ground and every vehicle a bright
mark at its front. Buildings are 24 pixels per footprint cell; vehicles are
one cell. The images are kept in the repository; run this again after
changing the drawings below. Only the standard library is used.

The buildings and vehicles are palette images that share one palette,
which images/palette.png holds too (a 16 x 16 grid, pixel i showing index
i; the world's player palette is read from it): index 0 is clear, 1 the
outline, 2 the bright marks, 3 the ore in a hauler's bin, and indexes 80
to 95 a ramp of greys from white down, the player-colour range. Every face
of a shape is drawn in that range, so each participant's palette puts its
own colour there (rules/world.yaml remaps those sixteen indexes) and each
side shows its lobby colour, whatever its faction.

Each PNG is a column of equal frames (its "FrameSize" text entry gives their
size), read by the sequences in content/sample/sequences/:
- a building: frame 0 the finished building, frames 1-3 its construction
  (the building rising from the bottom in thirds, a bright edge along the
  top of what stands);
- a vehicle: one frame per facing, the front at the top, then turned a
  quarter anticlockwise each frame (left, bottom, right);
- rally.png, the factories' rally point: a white ring round a dot (frame 0,
  the marker that stays) and a filled disc (frame 1, shown once when it
  moves), edged in black;
- ore.png, the ore of a cell, one frame per step of density: ever more of
  the cell covered in ore-coloured lumps, the last frame (a full cell)
  nearly all of it;
- explosion.png, a shot's impact: a yellow flash with an orange rim that
  grows and fades over four frames;
- spawn.png, a start location of the map as the map editor shows it: a
  gold ring with a dark rim around a gold dot, one cell large;
- overlay.png, the map editor's mark of a cell where nothing may be built:
  red diagonal stripes over a faint red wash;
- placement.png, the marks of a building's cells while it is placed: a
  green square with a bright edge where it may stand (frame 0), a red one
  with a cross where it may not (frame 1);
- shroud.png, the veil over what a player has not seen: 15 frames of
  black over the cells never explored, then 15 of half-transparent black
  over those out of sight now; frame k of each shows the edge index k + 1,
  whose bits (1 north-west, 2 north-east, 4 south-east, 8 south-west) are
  the corners whose neighbours are veiled, the veil fading from each such
  corner across the cell (frame 14, all four, covers the cell);
- clock.png, the production palette's clock over an item being built: 16
  frames of a dark veil over the 64 x 48 picture, frame k leaving the
  first k sixteenths of a turn clockwise from the top clear."""

import os
import struct
import zlib

CELL = 24
FACTIONS = ['crimson', 'azure']
# The shared palette of the buildings and vehicles: the fixed tones, and
# the player-colour range, REMAP_LENGTH greys from white down (linear light
# falling by RAMP_STEP from one to the next). Each tone of a face takes the
# ramp entry nearest its brightness.
CLEAR, EDGE, BRIGHT, ORE_INDEX = 0, 1, 2, 3
FIXED = {EDGE: (20, 20, 24), BRIGHT: (246, 242, 226)}
REMAP_START, REMAP_LENGTH = 80, 16
RAMP_STEP = 0.83
# The brightness (linear light, 0..1) of a face of 100 percent, and of the
# face's other tones relative to it.
FACE_LIGHT = 0.6
TONE_FACTORS = {'face': 1.0, 'light': 1.45, 'dark': 0.5, 'deep': 0.22}
# Kind -> (width in cells, height in cells, building?, shade of the face in percent).
KINDS = {
    'hq': (3, 3, True, 100),
    'generator': (2, 2, True, 120),
    'refinery': (3, 3, True, 85),
    'factory': (3, 3, True, 85),
    'hauler': (1, 1, False, 110),
    'scout': (1, 1, False, 130),
    'lancer': (1, 1, False, 90),
    'skimmer': (1, 1, False, 130),
    'tempest': (1, 1, False, 90),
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
# The rally point's face and edge.
RALLY = {'white': (255, 255, 255), 'edge': (16, 16, 16)}
# The impact's flash and rim.
FLASH = (255, 228, 72)
RIM = (240, 128, 24)
EXPLOSION_SIZE = 32
EXPLOSION_FRAMES = 4


FACINGS = 4
MAKE_FRAMES = 3


def png(width, height, rows, text=None, palette=None):
    """An 8-bit PNG of the rows, with tEXt entries from the dictionary: RGBA
    (each row width x 4 bytes), or with a palette of 256 (red, green, blue)
    entries one index a pixel (each row width bytes), index 0 clear."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6 if palette is None else 3, 0, 0, 0)
    colours = b''
    if palette is not None:
        colours = chunk(b'PLTE', b''.join(bytes(c) for c in palette)) + chunk(b'tRNS', b'\x00')
    entries = b''.join(chunk(b'tEXt', key.encode('latin-1') + b'\x00' + value.encode('latin-1'))
                       for key, value in (text or {}).items())
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + colours + entries
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def to_srgb(linear):
    """A linear-light channel (0..1) as an 8-bit sRGB value."""
    c = 12.92 * linear if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055
    return max(0, min(255, round(255 * c)))


def ramp_light(k):
    return RAMP_STEP ** k


def shared_palette():
    """The 256 colours of the buildings and vehicles (unused entries
    black)."""
    colours = [(0, 0, 0)] * 256
    for index, colour in FIXED.items():
        colours[index] = colour
    colours[ORE_INDEX] = ORE
    for k in range(REMAP_LENGTH):
        grey = to_srgb(ramp_light(k))
        colours[REMAP_START + k] = (grey, grey, grey)
    return colours


def ramp_index(light):
    """The index of the ramp entry nearest the brightness, by ratio."""
    import math
    k = round(math.log(max(light, 1e-6)) / math.log(RAMP_STEP))
    return REMAP_START + max(0, min(REMAP_LENGTH - 1, k))


class Canvas:
    """A grid of tone letters (None where the frame is clear) that the
    shapes below fill; shapes drawn later cover earlier ones. Pixels are
    tested at their centres, so every shape is the same on every run."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.cells = [[None] * width for _ in range(height)]

    def fill(self, tone, inside):
        for y in range(self.height):
            for x in range(self.width):
                if inside(x + 0.5, y + 0.5):
                    self.cells[y][x] = tone

    def rect(self, tone, x0, y0, x1, y1):
        """The pixels x0..x1 by y0..y1, both ends included."""
        self.fill(tone, lambda x, y: x0 <= x < x1 + 1 and y0 <= y < y1 + 1)

    def disc(self, tone, cx, cy, radius, inner=0.0):
        self.fill(tone, lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius)

    def polygon(self, tone, points):
        def inside(x, y):
            # Even-odd rule.
            result = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    result = not result
            return result
        self.fill(tone, inside)

    def outline(self):
        """Rings every shape with the dark edge tone, so that each kind's
        outline stands out against the ground."""
        edge = []
        for y in range(self.height):
            for x in range(self.width):
                if self.cells[y][x] is None:
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if not (0 <= nx < self.width and 0 <= ny < self.height) or self.cells[ny][nx] is None:
                        edge.append((x, y))
                        break
        for x, y in edge:
            self.cells[y][x] = 'edge'


# The buildings, drawn on their whole footprint (24 pixels a cell). Each
# stands on a slab of the face colour; what rises from it tells the kinds
# apart.
def draw_hq(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.rect('dark', 8, 40, w - 9, h - 9)
    c.rect('face', 10, 42, w - 11, h - 11)
    # The tower with its windows, the flag on its mast.
    c.rect('light', 26, 16, 45, h - 6)
    c.rect('deep', 30, 22, 33, 27)
    c.rect('deep', 38, 22, 41, 27)
    c.rect('deep', 30, 33, 33, 38)
    c.rect('deep', 38, 33, 41, 38)
    c.rect('deep', 33, 59, 38, h - 6)
    c.rect('deep', 34, 3, 35, 16)
    c.polygon('bright', [(36, 3), (54, 7.5), (36, 12)])


def draw_generator(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    # A coil of three rings, a bolt across it.
    c.disc('dark', w / 2, h / 2, 19)
    c.disc('face', w / 2, h / 2, 18)
    c.disc('light', w / 2, h / 2, 17, 14)
    c.disc('light', w / 2, h / 2, 11, 8)
    c.disc('light', w / 2, h / 2, 5, 2)
    c.polygon('bright', [(27, 6), (15, 26), (23, 26), (19, 42), (33, 20), (25, 20), (30, 6)])


def draw_refinery(c):
    w = c.width
    c.rect('face', 2, 2, w - 3, 47)
    # A big round tank, a pipe to a small one with its chimney.
    c.disc('deep', 21, 23, 16)
    c.disc('light', 21, 23, 14)
    c.disc('bright', 16, 18, 4)
    c.rect('dark', 34, 19, 58, 26)
    c.rect('light', 34, 21, 58, 24)
    c.disc('deep', 58, 22, 9)
    c.disc('light', 58, 22, 7)
    c.disc('deep', 58, 22, 3)
    # The dock the haulers drive onto, its bottom row of cells: a pad with
    # a bright bay in the middle, where they unload.
    c.rect('dark', 4, 48, w - 5, 69)
    c.rect('face', 6, 50, w - 7, 67)
    c.rect('light', 27, 50, 44, 67)
    for x in (8, 14, 57, 63):
        c.rect('dark', x, 53, x + 1, 64)


def draw_factory(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    # A sawtooth roof of four teeth, the gate below it.
    for k in range(4):
        x = 6 + 15 * k
        c.polygon('light', [(x, 36), (x, 10), (x + 15, 36)])
        c.rect('deep', x, 10, x + 1, 36)
    c.rect('dark', 18, 44, 53, h - 3)
    for y in range(47, h - 4, 5):
        c.rect('deep', 20, y, 51, y)
    c.rect('bright', 14, 44, 16, h - 3)
    c.rect('bright', 55, 44, 57, h - 3)


# The vehicles, drawn facing the top of their 24-pixel frame; each has a
# bright mark at its front.
def draw_hauler(c):
    # A wide box with a bin of ore, the cab in front.
    c.rect('face', 3, 8, 20, 22)
    c.rect('dark', 5, 11, 18, 20)
    # Lumps of ore, clear of the middle.
    for x, y in ((6, 12), (15, 12), (6, 17), (15, 17)):
        c.rect('ore', x, y, x + 2, y + 2)
    c.rect('light', 6, 2, 17, 8)
    c.rect('deep', 8, 4, 15, 5)
    c.rect('bright', 6, 2, 8, 3)
    c.rect('bright', 15, 2, 17, 3)


def draw_scout(c):
    # A slim arrow.
    c.polygon('face', [(12, 0.5), (17.5, 21), (12, 17), (6.5, 21)])
    c.polygon('light', [(12, 4), (14, 13), (12, 12), (10, 13)])
    c.rect('bright', 11, 1, 12, 4)


def draw_lancer(c):
    # A tracked hull, a turret and a long barrel.
    c.rect('deep', 4, 8, 7, 22)
    c.rect('deep', 16, 8, 19, 22)
    c.rect('face', 7, 9, 16, 21)
    c.disc('light', 12, 15, 4.5)
    c.rect('light', 11, 0, 12, 11)
    c.rect('bright', 10, 0, 13, 1)


def draw_skimmer(c):
    # A delta with a notched tail.
    c.polygon('face', [(12, 0.5), (23, 22), (12, 18), (1, 22)])
    c.polygon('light', [(12, 5), (15, 13), (9, 13)])
    c.rect('bright', 11, 1, 12, 4)


def draw_tempest(c):
    # A round hull, a turret with two prongs.
    c.disc('face', 12, 14, 9)
    c.disc('light', 12, 14, 5)
    c.disc('dark', 12, 14, 2)
    c.rect('light', 7, 1, 9, 11)
    c.rect('light', 15, 1, 17, 11)
    c.rect('bright', 7, 0, 9, 1)
    c.rect('bright', 15, 0, 17, 1)


DRAW = {
    'hq': draw_hq,
    'generator': draw_generator,
    'refinery': draw_refinery,
    'factory': draw_factory,
    'hauler': draw_hauler,
    'scout': draw_scout,
    'lancer': draw_lancer,
    'skimmer': draw_skimmer,
    'tempest': draw_tempest,
}


def tones(percent):
    """The palette index of every tone of a kind whose face has that shade:
    the faces in the player-colour ramp, the outline, marks and ore fixed."""
    face = FACE_LIGHT * percent / 100
    indexes = {tone: ramp_index(face * factor) for tone, factor in TONE_FACTORS.items()}
    indexes.update({'bright': BRIGHT, 'edge': EDGE, 'ore': ORE_INDEX})
    return indexes


def frame(kind, facing=0, built=None):
    """The rows of one frame. facing turns a vehicle's front (0 top, then
    anticlockwise); built (1..MAKE_FRAMES) shows a building under
    construction, drawn up to that many thirds of its height."""
    cells_x, cells_y, building, percent = KINDS[kind]
    width, height = cells_x * CELL, cells_y * CELL
    canvas = Canvas(width, height)
    DRAW[kind](canvas)
    canvas.outline()
    palette = tones(percent)
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            # The vehicle's pixel as if it faced the top.
            u, v = x, y
            if not building:
                u, v = [(x, y), (height - 1 - y, x), (width - 1 - x, height - 1 - y), (y, width - 1 - x)][facing]
            tone = canvas.cells[v][u]
            if built is not None:
                top = height - height * built // MAKE_FRAMES
                if y < top:
                    tone = None
                elif y == top and tone is not None:
                    # The scaffold's edge along the top of what stands.
                    tone = 'bright'
            row.append(CLEAR if tone is None else palette[tone])
        rows.append(bytes(row))
    return rows


def image(kind):
    cells_x, cells_y, building, _ = KINDS[kind]
    width, height = cells_x * CELL, cells_y * CELL
    if building:
        frames = [frame(kind)]
        frames += [frame(kind, built=b) for b in range(1, MAKE_FRAMES + 1)]
    else:
        frames = [frame(kind, facing=f) for f in range(FACINGS)]
    rows = [row for f in frames for row in f]
    return png(width, height * len(frames), rows, {'FrameSize': f'{width},{height}'}, shared_palette())


def palette_image():
    """Every index of the shared palette, pixel i at (i mod 16, i / 16)."""
    rows = [bytes(range(16 * y, 16 * y + 16)) for y in range(16)]
    return png(16, 16, rows, None, shared_palette())


def rally():
    """A white ring round a dot (the marker) and a white disc (shown once
    when it moves), both edged in black so that they stand out on grass,
    sand and ore alike."""
    size = 16
    rows = []
    for marker in (True, False):
        canvas = Canvas(size, size)
        if marker:
            canvas.disc('white', size / 2, size / 2, 7, 4)
            canvas.disc('white', size / 2, size / 2, 2)
        else:
            canvas.disc('white', size / 2, size / 2, 7)
        canvas.outline()
        for y in range(size):
            row = bytearray()
            for x in range(size):
                tone = canvas.cells[y][x]
                row += bytes(4) if tone is None else bytes(RALLY[tone]) + b'\xff'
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


def placement():
    rows = []
    for colour, cross in (((72, 220, 96), False), ((230, 56, 48), True)):
        for y in range(CELL):
            row = bytearray()
            for x in range(CELL):
                edge = x in (0, CELL - 1) or y in (0, CELL - 1)
                on_cross = cross and (abs(x - y) <= 1 or abs(x + y - CELL + 1) <= 1) and 4 <= x < CELL - 4
                row += bytes(colour + ((230,) if edge or on_cross else (110,)))
            rows.append(bytes(row))
    return png(CELL, 2 * CELL, rows, {'FrameSize': f'{CELL},{CELL}'})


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


# The veil's opacity over unexplored cells and over cells out of sight.
SHROUD_ALPHA = 255
FOG_ALPHA = 128
EDGE_FRAMES = 15


def shroud():
    """Each frame's opacity blends the four corners' (1 where its bit is
    set, else 0) over the cell, so that neighbouring frames meet without a
    seam."""
    rows = []
    for alpha in (SHROUD_ALPHA, FOG_ALPHA):
        for index in range(1, EDGE_FRAMES + 1):
            nw, ne, se, sw = (1 if index & bit else 0 for bit in (1, 2, 4, 8))
            for y in range(CELL):
                row = bytearray()
                v = (y + 0.5) / CELL
                for x in range(CELL):
                    u = (x + 0.5) / CELL
                    a = nw * (1 - u) * (1 - v) + ne * u * (1 - v) + se * u * v + sw * (1 - u) * v
                    row += bytes((0, 0, 0, round(alpha * a)))
                rows.append(bytes(row))
    return png(CELL, CELL * 2 * EDGE_FRAMES, rows, {'FrameSize': f'{CELL},{CELL}'})


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    out = os.path.join(root, 'content', 'sample', 'images')
    os.makedirs(out, exist_ok=True)
    for faction in FACTIONS:
        for kind in BUILDINGS + VEHICLES[faction]:
            with open(os.path.join(out, f'{faction}-{kind}.png'), 'wb') as f:
                f.write(image(kind))
    with open(os.path.join(out, 'palette.png'), 'wb') as f:
        f.write(palette_image())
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
    with open(os.path.join(out, 'placement.png'), 'wb') as f:
        f.write(placement())
    with open(os.path.join(out, 'clock.png'), 'wb') as f:
        f.write(clock())
    with open(os.path.join(out, 'shroud.png'), 'wb') as f:
        f.write(shroud())


if __name__ == '__main__':
    main()
