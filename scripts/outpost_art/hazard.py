"""The hazard units' drawings: the blighter a squat tank with two round
canisters behind a spray nozzle, the leash a narrow hull with a hook on a
coil at its front, the arc tower a pylon on a slab with a glowing orb at
its top and rings round its foot. Both factions share each shape; the
faces lie in the player-colour ramp, so each side shows its own colour."""

KINDS = {
    'blighter': (1, 1, False, 100),
    'leash': (1, 1, False, 120),
    'arc-tower': (2, 2, True, 95),
}

ICONS = ('blighter', 'leash')


def draw_blighter(c):
    # A wide hull on two tracks, two canisters of the blight behind the
    # nozzle that sprays it.
    c.rect('deep', 3, 6, 5, 22)
    c.rect('deep', 18, 6, 20, 22)
    c.rect('face', 5, 7, 18, 21)
    c.disc('dark', 9, 16, 3.5)
    c.disc('light', 9, 16, 2.5)
    c.disc('dark', 14.5, 16, 3.5)
    c.disc('light', 14.5, 16, 2.5)
    c.rect('light', 10, 1, 13, 10)
    c.rect('bright', 9, 0, 14, 1)


def draw_leash(c):
    # A narrow hull, the coil of the tether across it and the hook in front.
    c.polygon('face', [(8, 6), (16, 6), (18, 22), (6, 22)])
    c.disc('dark', 12, 15, 4.5)
    c.disc('light', 12, 15, 3.5, 2)
    c.rect('light', 11, 2, 12, 10)
    c.polygon('bright', [(8, 0.5), (16, 0.5), (14, 3), (10, 3)])


def draw_arc_tower(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    # Rings round the pylon's foot, the pylon, and its orb.
    c.disc('dark', w / 2, h / 2 + 6, 17, 14)
    c.disc('light', w / 2, h / 2 + 6, 12, 10)
    c.polygon('dark', [(18, 40), (30, 40), (26, 14), (22, 14)])
    c.polygon('light', [(20, 38), (28, 38), (25, 16), (23, 16)])
    c.disc('deep', w / 2, 11, 8)
    c.disc('light', w / 2, 11, 6.5)
    c.disc('bright', w / 2 - 2, 9, 2.5)


DRAW = {
    'blighter': draw_blighter,
    'leash': draw_leash,
    'arc-tower': draw_arc_tower,
}
