#!/usr/bin/env python3
"""Writes the frontier package's vehicle models into content/frontier/models,
in the first game module's own voxel format (Veltor.Mods.Tesk/Formats/
VoxelModelFile.h): a model file (.vxm) and its transforms file (.vxt) for
each part of each vehicle, its body, its turret and its barrel (the hauler:
its chassis and its bin). rules/models.yaml names them as the sequences of
each vehicle's image.

Every model has one section; its transforms file holds one matrix that puts
the section's voxel grid (x forward, y across, z up) in the vehicle's frame:
the body centred on the ground, the turret centred on the deck, the barrel
from the turret's middle forward. The rules' VoxelBody scale makes one voxel
a pixel and a quarter: a vehicle is about a cell long, as the sample's are.

A voxel's colour is an index of the shared palette of the first sample
(scripts/make-sample-images.py): 2 the bright marks (the lights), 80 to
95 the player-colour ramp from white down, so that every face shows its
owner's lobby colour. Its normal is an index into the world's large normals
table (VoxelNormalsPaletteConfig: 244 unit vectors on a golden-angle spiral
from the north pole down), the one nearest the direction away from the
voxel's filled neighbours.

Run this again after changing a model; only the standard library is used.

    python3 scripts/frontier_art/models.py"""
import math
import os
import struct

EMPTY, BRIGHT = 0, 2
# Tones of the player-colour ramp (80 is white, 95 the darkest). The dark
# parts too are in the ramp rather than the outline's index: the shadow pass
# takes its alpha from the colour index (the alpha ramp palette), and the
# outline's would make a shadow of solid black.
HULL, DECK, TURRET, DARK, BARREL, TRACK, WHEEL = 82, 81, 80, 90, 87, 94, 91
NORMALS = 244
MAX_EDGE = 64


def spiral_normals(n):
    golden = math.pi * (3.0 - math.sqrt(5.0))
    table = []
    for k in range(n):
        z = 1.0 - 2.0 * (k + 0.5) / n
        r = math.sqrt(max(0.0, 1.0 - z * z))
        table.append((r * math.cos(golden * k), r * math.sin(golden * k), z))
    return table


TABLE = spiral_normals(NORMALS)


def nearest_normal(x, y, z):
    best, index = -2.0, 0
    for k, (a, b, c) in enumerate(TABLE):
        d = a * x + b * y + c * z
        if d > best:
            best, index = d, k
    return index


class Grid:
    """A voxel grid of colour indexes; shapes drawn later cover earlier ones."""

    def __init__(self, sx, sy, sz):
        assert 1 <= min(sx, sy, sz) and max(sx, sy, sz) <= MAX_EDGE
        self.size = (sx, sy, sz)
        self.cells = [[[EMPTY] * sx for _ in range(sy)] for _ in range(sz)]

    def inside(self, x, y, z):
        sx, sy, sz = self.size
        return 0 <= x < sx and 0 <= y < sy and 0 <= z < sz

    def get(self, x, y, z):
        return self.cells[z][y][x] if self.inside(x, y, z) else EMPTY

    def set(self, x, y, z, colour):
        if self.inside(x, y, z):
            self.cells[z][y][x] = colour

    def box(self, colour, x0, y0, z0, x1, y1, z1):
        """Fills the cells from (x0, y0, z0) to (x1, y1, z1), both included."""
        for z in range(z0, z1 + 1):
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.set(x, y, z, colour)

    def wedge(self, colour, x0, y0, z0, x1, y1, z1, slope):
        """A box whose front (high x) falls by one cell of height every
        `slope` cells: a sloped glacis."""
        for x in range(x0, x1 + 1):
            top = z1 - (x - x0) // slope if slope else z1
            self.box(colour, x, y0, z0, x, y1, max(z0, top))

    def disc(self, colour, cx, cy, radius, z0, z1):
        for z in range(z0, z1 + 1):
            for y in range(self.size[1]):
                for x in range(self.size[0]):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                        self.set(x, y, z, colour)

    def normal(self, x, y, z):
        nx = ny = nz = 0.0
        for dz in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    if (dx or dy or dz) and self.get(x + dx, y + dy, z + dz) == EMPTY:
                        nx, ny, nz = nx + dx, ny + dy, nz + dz
        length = math.sqrt(nx * nx + ny * ny + nz * nz)
        if length == 0:
            return nearest_normal(0.0, 0.0, 1.0)
        return nearest_normal(nx / length, ny / length, nz / length)

    def model_bytes(self):
        sx, sy, sz = self.size
        out = bytearray(b'VXM1')
        out += bytes([1, sx, sy, sz])
        for z in range(sz):
            for y in range(sy):
                for x in range(sx):
                    colour = self.cells[z][y][x]
                    out += bytes([colour, self.normal(x, y, z) if colour != EMPTY else 0])
        return bytes(out)


def transforms_bytes(tx, ty, tz):
    """One frame of one section: a translation, column-major."""
    matrix = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, tx, ty, tz, 1]
    return b'VXT1' + bytes([1]) + struct.pack('<H', 1) + struct.pack('<16f', *matrix)


def centred(grid, z=0.0):
    """The translation that puts the grid's middle on the vehicle's axis."""
    sx, sy, _ = grid.size
    return (-sx / 2, -sy / 2, z)


def tracks(g, length, width, height):
    """Dark running gear along both sides, with lighter road wheels."""
    g.box(TRACK, 0, 0, 0, length - 1, 1, height - 1)
    g.box(TRACK, 0, width - 2, 0, length - 1, width - 1, height - 1)
    for x in range(2, length - 1, 4):
        g.set(x, 0, 1, WHEEL)
        g.set(x, width - 1, 1, WHEEL)


def hull(length, width, height, slope, track_height=3):
    g = Grid(length, width, height)
    tracks(g, length, width, track_height)
    g.wedge(HULL, 1, 1, 1, length - 1, width - 2, height - 1, slope)
    # A deck plate and a light at the front.
    g.box(DECK, 4, 3, height - 1, length - 6, width - 4, height - 1)
    g.box(BRIGHT, length - 2, width // 2 - 1, 2, length - 1, width // 2, 2)
    return g


def round_turret(diameter, height, colour=TURRET):
    g = Grid(diameter, diameter, height)
    r = diameter / 2
    g.disc(DARK, r, r, r, 0, 0)
    g.disc(colour, r, r, r - 0.5, 1, height - 1)
    g.disc(DECK, r - 1, r, r - 2.5, height - 1, height - 1)
    # A hatch.
    g.box(TRACK, int(r) - 2, int(r) - 1, height - 1, int(r) - 1, int(r), height - 1)
    return g


def box_turret(length, width, height):
    g = Grid(length, width, height)
    g.box(DARK, 0, 0, 0, length - 1, width - 1, 0)
    g.wedge(TURRET, 0, 0, 1, length - 1, width - 1, height - 1, 3)
    g.box(TRACK, 1, 1, height - 1, 2, 2, height - 1)
    return g


def barrel(length, thickness=2, twin=False):
    width = 5 if twin else thickness
    g = Grid(length, width, thickness)
    rows = (0, width - thickness) if twin else (0,)
    for y in rows:
        g.box(BARREL, 0, y, 0, length - 1, y + thickness - 1, thickness - 1)
        # A muzzle ring.
        g.box(TRACK, length - 2, y, 0, length - 1, y + thickness - 1, thickness - 1)
    return g


def armed(body, turret, gun, deck):
    """The three parts of an armed vehicle, with their placements: the
    turret on the deck, the barrel from the turret's middle at its mid
    height."""
    sx, sy, sz = turret.size
    bx, by, bz = gun.size
    return {
        'body': (body, centred(body)),
        'turret': (turret, (-sx / 2, -sy / 2, deck)),
        'barrel': (gun, (0.0, -by / 2, deck + max(1, sz // 2 - bz // 2))),
    }


def hauler(bin_colour):
    body = Grid(22, 14, 6)
    tracks(body, 22, 14, 3)
    # The cab at the front, the flat bed behind it.
    body.box(HULL, 1, 1, 1, 20, 12, 3)
    body.wedge(HULL, 14, 2, 4, 20, 11, 5, 3)
    body.box(TRACK, 19, 3, 4, 20, 10, 4)
    body.box(BRIGHT, 21, 6, 2, 21, 7, 2)
    load = Grid(13, 12, 4)
    load.box(DARK, 0, 0, 0, 12, 11, 0)
    load.box(bin_colour, 0, 0, 1, 12, 0, 3)
    load.box(bin_colour, 0, 11, 1, 12, 11, 3)
    load.box(bin_colour, 0, 0, 1, 0, 11, 3)
    load.box(bin_colour, 12, 0, 1, 12, 11, 3)
    return {
        'body': (body, centred(body)),
        'bin': (load, (-11.0, -6.0, 4.0)),
    }


def vehicles():
    """Vehicle -> part -> (grid, translation)."""
    return {
        'dominion-hauler': hauler(DARK),
        'covenant-hauler': hauler(HULL),
        # Light and quick: a short hull, a small turret, a thin gun.
        'dominion-scout': armed(hull(16, 12, 5, 4), box_turret(7, 6, 3), barrel(8), 5),
        # Heavy, with a long lance.
        'dominion-lancer': armed(hull(22, 14, 6, 4), round_turret(10, 4), barrel(15), 6),
        # A low sloped skimmer.
        'covenant-skimmer': armed(hull(18, 12, 4, 3), round_turret(7, 3), barrel(7), 4),
        # A broad hull with twin arcs.
        'covenant-tempest': armed(hull(22, 16, 6, 3), box_turret(10, 9, 4), barrel(10, twin=True), 6),
        # The close-combat striker both factions build: a coil on a short
        # hull, its two prongs reaching just past the bow.
        'striker': armed(hull(18, 14, 5, 3), round_turret(9, 4), barrel(6, twin=True), 5),
    }


def write(out):
    os.makedirs(out, exist_ok=True)
    for name, parts in vehicles().items():
        for part, (grid, (tx, ty, tz)) in parts.items():
            stem = os.path.join(out, f'{name}-{part}')
            with open(stem + '.vxm', 'wb') as f:
                f.write(grid.model_bytes())
            with open(stem + '.vxt', 'wb') as f:
                f.write(transforms_bytes(tx, ty, tz))


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, '..', '..', 'content', 'frontier', 'models'))
