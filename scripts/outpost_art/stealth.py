"""The stealth units: the crawler (a siege vehicle that plants its legs and
fires a long gun), the infiltrator (a low, faceted vehicle that borrows
other looks) and the jumper (a pod between two thrusters)."""

KINDS = {
    'crawler': (1, 1, False, 100),
    'infiltrator': (1, 1, False, 120),
    'jumper': (1, 1, False, 140),
}


def draw_crawler(c):
    # Four folded legs, a square hull and a heavy gun.
    for x0, y0 in ((1, 5), (19, 5), (1, 16), (19, 16)):
        c.rect('deep', x0, y0, x0 + 3, y0 + 3)
    c.rect('face', 5, 6, 18, 21)
    c.rect('dark', 7, 14, 16, 19)
    c.disc('light', 12, 11, 4)
    c.rect('light', 10, 0, 13, 8)
    c.rect('bright', 10, 0, 13, 1)


def draw_infiltrator(c):
    # A flat diamond with a dark slit down its back.
    c.polygon('face', [(12, 1), (21, 12), (12, 22), (3, 12)])
    c.polygon('dark', [(12, 6), (14, 12), (12, 18), (10, 12)])
    c.rect('bright', 11, 1, 12, 3)


def draw_jumper(c):
    # A round pod between two thrusters.
    c.rect('deep', 2, 8, 6, 20)
    c.rect('deep', 17, 8, 21, 20)
    c.rect('dark', 3, 19, 5, 22)
    c.rect('dark', 18, 19, 20, 22)
    c.disc('face', 12, 13, 7)
    c.disc('light', 12, 11, 3)
    c.rect('bright', 11, 3, 12, 5)


DRAW = {
    'crawler': draw_crawler,
    'infiltrator': draw_infiltrator,
    'jumper': draw_jumper,
}

ICONS = ('crawler', 'infiltrator', 'jumper')
