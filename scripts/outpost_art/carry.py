"""The carrying area's images: the trooper on foot, the carryall that takes
troopers and small vehicles across the map, the bunker they man and fire
from, and the barracks that trains them. Both factions share each drawing;
their owners' colours tell them apart."""

# Kind -> (width in cells, height in cells, building?, shade of the face in percent).
KINDS = {
    'trooper': (1, 1, False, 120),
    'carryall': (1, 1, False, 95),
    'bunker': (2, 2, True, 80),
    'barracks': (2, 2, True, 105),
}
ICONS = ('trooper', 'carryall')


def draw_trooper(c):
    # A small figure seen from above: shoulders, a helmet, a rifle ahead.
    c.disc('face', 12, 14, 5.5)
    c.rect('dark', 6, 12, 17, 15)
    c.disc('light', 12, 13, 3)
    c.rect('deep', 14, 3, 15, 11)
    c.rect('bright', 14, 2, 15, 3)


def draw_carryall(c):
    # A long hull with a ramp at the back, two rows of seats and the cab
    # ahead.
    c.rect('face', 4, 3, 19, 22)
    c.rect('dark', 6, 9, 17, 20)
    for y in (10, 13, 16):
        c.rect('light', 7, y, 9, y + 1)
        c.rect('light', 14, y, 16, y + 1)
    c.rect('deep', 6, 21, 17, 22)
    c.rect('light', 7, 3, 16, 7)
    c.rect('bright', 7, 2, 9, 3)
    c.rect('bright', 14, 2, 16, 3)


def draw_bunker(c):
    # A low dome of heavy slabs with a firing slit on each side.
    w, h = c.width, c.height
    c.rect('dark', 3, 3, w - 4, h - 4)
    c.disc('face', w / 2, h / 2, 19)
    c.disc('light', w / 2, h / 2, 12, 9)
    c.disc('deep', w / 2, h / 2, 4)
    c.rect('deep', w / 2 - 5, 7, w / 2 + 4, 9)
    c.rect('deep', w / 2 - 5, h - 10, w / 2 + 4, h - 8)
    c.rect('deep', 7, h / 2 - 5, 9, h / 2 + 4)
    c.rect('deep', w - 10, h / 2 - 5, w - 8, h / 2 + 4)
    c.rect('bright', w / 2 - 1, 3, w / 2, 4)


def draw_barracks(c):
    # A long hall with a ridged roof, a yard with a flag in front.
    w, h = c.width, c.height
    c.rect('face', 2, 2, w - 3, h - 3)
    c.rect('light', 5, 5, w - 6, 26)
    for x in range(8, w - 8, 6):
        c.rect('dark', x, 5, x + 1, 26)
    c.rect('dark', 5, 30, w - 6, h - 6)
    c.rect('deep', 20, 30, 27, 37)
    c.rect('deep', 35, 32, 35, h - 8)
    c.polygon('bright', [(36, 32), (44, 35), (36, 38)])


DRAW = {
    'trooper': draw_trooper,
    'carryall': draw_carryall,
    'bunker': draw_bunker,
    'barracks': draw_barracks,
}
