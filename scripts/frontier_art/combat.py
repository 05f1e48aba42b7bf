"""The close-combat vehicle, the striker (a squat hull under a coil that
throws its arcs, with two prongs at its front), and the holder, a pylon
whose mast holds its beam on a target."""

KINDS = {
    'striker': (1, 1, False, 110),
    'holder': (2, 2, True, 100),
}


def draw_striker(c):
    # Tracks, a squat hull, the coil on top and the prongs in front.
    c.rect('deep', 2, 5, 5, 21)
    c.rect('deep', 18, 5, 21, 21)
    c.rect('face', 5, 7, 18, 20)
    c.rect('dark', 7, 16, 16, 19)
    c.disc('light', 12, 12, 5)
    c.disc('bright', 12, 12, 2)
    c.rect('light', 7, 1, 8, 7)
    c.rect('light', 15, 1, 16, 7)
    c.rect('bright', 7, 0, 8, 1)
    c.rect('bright', 15, 0, 16, 1)


def draw_holder(c):
    # A slab, four braces and a mast crowned by the emitter.
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.rect('dark', 6, 6, w - 7, h - 7)
    c.polygon('light', [(8, 40), (20, 24), (24, 24), (14, 40)])
    c.polygon('light', [(w - 9, 40), (w - 21, 24), (w - 25, 24), (w - 15, 40)])
    c.rect('face', 21, 10, 26, 40)
    c.disc('light', w / 2, 12, 7)
    c.disc('bright', w / 2, 12, 3)


DRAW = {
    'striker': draw_striker,
    'holder': draw_holder,
}

ICONS = ('striker',)
