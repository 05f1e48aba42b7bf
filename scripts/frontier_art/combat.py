"""The close-combat vehicle: the striker, a squat hull under a coil that
throws its arcs, with two prongs at its front."""

KINDS = {
    'striker': (1, 1, False, 110),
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


DRAW = {
    'striker': draw_striker,
}

ICONS = ('striker',)
