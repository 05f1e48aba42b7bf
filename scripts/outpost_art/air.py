"""The aircraft area's drawings: the helipad, the hawk, the mothership and
its drone (see scripts/make-outpost-images.py)."""

KINDS = {
    'helipad': (2, 2, True, 95),
    'hawk': (1, 1, False, 125),
    'mothership': (2, 2, False, 90),
    'drone': (1, 1, False, 140),
}


def draw_helipad(c):
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    # A round pad with its letter, lights at the corners.
    c.disc('dark', w / 2, h / 2, 19)
    c.disc('light', w / 2, h / 2, 17)
    c.rect('deep', 16, 13, 19, 34)
    c.rect('deep', 28, 13, 31, 34)
    c.rect('deep', 16, 22, 31, 25)
    for x, y in ((4, 4), (w - 7, 4), (4, h - 7), (w - 7, h - 7)):
        c.rect('bright', x, y, x + 2, y + 2)


def draw_hawk(c):
    # A slim body, stub wings, the rotor across it.
    c.rect('face', 10, 3, 13, 21)
    c.polygon('face', [(12, 8), (22, 14), (12, 13), (2, 14)])
    c.rect('light', 11, 4, 12, 9)
    c.rect('deep', 2, 11, 21, 11)
    c.rect('deep', 11, 1, 12, 22)
    c.rect('bright', 11, 2, 12, 3)


def draw_mothership(c):
    # A broad hull with a deck of three bays, the bridge in front.
    c.polygon('face', [(24, 2), (44, 14), (44, 44), (4, 44), (4, 14)])
    c.rect('dark', 10, 20, 37, 40)
    for x in (12, 21, 30):
        c.rect('light', x, 23, x + 5, 37)
    c.rect('light', 19, 8, 28, 16)
    c.rect('bright', 22, 3, 25, 6)


def draw_drone(c):
    # A small disc with four arms.
    c.rect('face', 4, 11, 19, 12)
    c.rect('face', 11, 4, 12, 19)
    for x, y in ((5, 5), (18, 5), (5, 18), (18, 18)):
        c.disc('light', x, y, 3)
    c.disc('face', 12, 12, 5)
    c.rect('bright', 11, 5, 12, 8)


DRAW = {
    'helipad': draw_helipad,
    'hawk': draw_hawk,
    'mothership': draw_mothership,
    'drone': draw_drone,
}

ICONS = ('hawk', 'mothership', 'drone')
