#!/usr/bin/env python3
"""Writes the sample package's interface images: one sheet,
content/sample/interface/chrome.png, of nine-part panels and small images
drawn here, and content/sample/interface/chrome.yaml, which names each
panel's and image's region of it; and the cursor set, cursors.png with
cursors.yaml, and cursor-values.yaml, the cursors the input modes show. The panels are plain: a window panel (dark slate, a lighter
rim), a button in its four states (neutral, hover, pressed, disabled) plus
the highlighted button, the controls of the settings window, the lists of
the browsers and the progress bars. Run this again after changing the
tables below; only the standard library is used."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import png  # noqa: E402

# A panel is SIZE x SIZE pixels: EDGE-pixel corners and borders around a
# stretched centre.
SIZE = 24
EDGE = 8
# Name -> (fill, rim, inner light, inner shade), each (red, green, blue, alpha).
# Windows, lists and dialogs are opaque: nothing under them may show through
# (a lobby's texts under an open list, the map under the match's side bar).
PANELS = [
    ('panel', (22, 28, 36, 255), (96, 112, 128, 255), (52, 62, 74, 255), (14, 18, 24, 255)),
    ('button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    ('button-highlighted', (124, 84, 28, 255), (236, 184, 96, 255), (160, 112, 44, 255), (84, 56, 18, 255)),
    ('button-highlighted-hover', (150, 104, 36, 255), (252, 212, 132, 255), (186, 134, 56, 255), (96, 64, 20, 255)),
    ('button-highlighted-pressed', (96, 64, 20, 255), (236, 184, 96, 255), (70, 46, 14, 255), (150, 104, 36, 255)),
    ('button-highlighted-disabled', (64, 56, 44, 255), (110, 100, 86, 255), (76, 68, 56, 255), (48, 42, 34, 255)),
    # The settings window's controls: check boxes, text fields, sliders,
    # scroll areas and their rows, the option lists and the key field.
    ('checkbox', (18, 24, 30, 255), (120, 148, 172, 255), (10, 14, 18, 255), (40, 52, 64, 255)),
    ('checkbox-hover', (26, 36, 46, 255), (170, 200, 224, 255), (14, 20, 26, 255), (52, 68, 84, 255)),
    ('checkbox-disabled', (30, 32, 36, 255), (84, 88, 94, 255), (24, 26, 30, 255), (40, 42, 46, 255)),
    ('textfield', (14, 18, 24, 255), (96, 112, 128, 255), (8, 10, 14, 255), (36, 44, 54, 255)),
    ('textfield-hover', (18, 24, 32, 255), (140, 164, 188, 255), (10, 14, 18, 255), (44, 54, 66, 255)),
    ('textfield-focused', (18, 26, 36, 255), (236, 184, 96, 255), (10, 14, 18, 255), (44, 54, 66, 255)),
    ('textfield-disabled', (30, 32, 36, 255), (70, 74, 80, 255), (24, 26, 30, 255), (36, 38, 42, 255)),
    ('slider-track', (12, 16, 20, 255), (84, 100, 116, 255), (6, 8, 10, 255), (30, 38, 46, 255)),
    ('slider-thumb', (96, 126, 152, 255), (190, 214, 234, 255), (140, 170, 196, 255), (50, 68, 84, 255)),
    ('slider-thumb-hover', (120, 150, 176, 255), (220, 236, 248, 255), (160, 190, 214, 255), (60, 80, 98, 255)),
    ('slider-thumb-disabled', (60, 62, 66, 255), (96, 100, 106, 255), (72, 74, 78, 255), (44, 46, 50, 255)),
    ('scrollpanel-bg', (16, 20, 26, 255), (72, 86, 100, 255), (10, 12, 16, 255), (30, 36, 44, 255)),
    ('scrollpanel-button', (48, 66, 84, 255), (120, 148, 172, 255), (78, 100, 122, 255), (30, 42, 54, 255)),
    ('scrollpanel-button-hover', (62, 88, 112, 255), (170, 200, 224, 255), (96, 126, 152, 255), (36, 52, 66, 255)),
    ('scrollpanel-button-pressed', (32, 46, 60, 255), (120, 148, 172, 255), (22, 32, 42, 255), (70, 92, 112, 255)),
    ('scrollitem', (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0)),
    ('scrollitem-hover', (48, 66, 84, 255), (48, 66, 84, 255), (48, 66, 84, 255), (48, 66, 84, 255)),
    ('scrollitem-highlighted', (124, 84, 28, 255), (124, 84, 28, 255), (124, 84, 28, 255), (124, 84, 28, 255)),
    ('scrollitem-highlighted-hover', (150, 104, 36, 255), (150, 104, 36, 255), (150, 104, 36, 255),
     (150, 104, 36, 255)),
    ('dialog', (22, 28, 36, 255), (96, 112, 128, 255), (52, 62, 74, 255), (14, 18, 24, 255)),
    ('hotkey', (14, 18, 24, 255), (96, 112, 128, 255), (8, 10, 14, 255), (36, 44, 54, 255)),
    ('hotkey-focused', (18, 26, 36, 255), (236, 184, 96, 255), (10, 14, 18, 255), (44, 54, 66, 255)),
    # The browsers' and server list's extras: a scroll button that cannot
    # scroll, a pressed check box and the progress bars.
    ('scrollpanel-button-disabled', (44, 46, 50, 255), (84, 88, 94, 255), (58, 60, 64, 255), (34, 36, 40, 255)),
    ('checkbox-pressed', (24, 30, 38, 255), (170, 200, 224, 255), (8, 10, 14, 255), (40, 50, 60, 255)),
    ('progressbar-bg', (10, 12, 16, 255), (96, 112, 128, 255), (6, 8, 10, 255), (36, 44, 52, 255)),
    ('progressbar-thumb', (124, 84, 28, 255), (236, 184, 96, 255), (160, 112, 44, 255), (84, 56, 18, 255)),
    # The colour swatches' buttons: clear over the colour, a light rim
    # under the pointer.
    ('swatch', (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0)),
    ('swatch-hover', (0, 0, 0, 0), (230, 236, 242, 255), (0, 0, 0, 0), (0, 0, 0, 0)),
    ('swatch-pressed', (0, 0, 0, 0), (236, 184, 96, 255), (0, 0, 0, 0), (0, 0, 0, 0)),
    ('swatch-disabled', (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0), (0, 0, 0, 0)),
]

LIGHT = (230, 236, 242, 255)
CLEAR = (0, 0, 0, 0)


def tick_mark(x, y):
    """A check box's tick, 14 x 14: a short stroke down to the right and a
    long one up to the right, two pixels thick."""
    def near(ax, ay, bx, by):
        # Within a pixel of the segment from (ax, ay) to (bx, by).
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= 1.4
    return LIGHT if near(2, 7, 5, 11) or near(5, 11, 12, 2) else CLEAR


def no_mark(x, y):
    """An unchecked box shows nothing over its panel."""
    return CLEAR


def cross_mark(x, y):
    """A failed objective's cross, 14 x 14: two diagonal strokes, two pixels
    thick, in red."""
    on = abs(x - y) <= 1 or abs(x + y - 13) <= 1
    return (228, 84, 72, 255) if on and 2 <= x <= 11 and 2 <= y <= 11 else CLEAR


def down_arrow(x, y):
    """A triangle 10 x 6 pointing down: the choice button's and the scroll
    bar's lower arrow."""
    return LIGHT if abs(x - 4.5) <= 5 - y else CLEAR


def up_arrow(x, y):
    return down_arrow(x, 5 - y)


def separator(x, y):
    """The line between a choice button's text and its arrow, 2 x 16."""
    return (96, 112, 128, 255) if x == 0 else (14, 18, 24, 255)


def dim_arrow(arrow):
    """An arrow of a scroll button that cannot scroll: greyed."""
    def draw(x, y):
        return (110, 118, 128, 255) if arrow(x, y) != CLEAR else CLEAR
    return draw


def spawn_marker(fill):
    """A round start marker of 8 x 8 with a dark ring: the map preview's
    free and taken start cells."""
    def draw(x, y):
        d2 = (x - 3.5) ** 2 + (y - 3.5) ** 2
        if d2 <= 6.0:
            return fill
        if d2 <= 14.0:
            return (12, 14, 18, 255)
        return CLEAR
    return draw


def slider_tick(x, y):
    """A tick under a slider's track, 2 x 6."""
    return (120, 148, 172, 255)


def hue_marker(x, y):
    """The hue slider's marker, 6 x 20: a light bar with a dark rim, read
    over any hue."""
    if x in (0, 5) or y in (0, 19):
        return OUTLINE_DARK
    return LIGHT


def field_marker(x, y):
    """The colour field's marker, 10 x 10: a ring, light inside dark, read
    over any colour."""
    d2 = (x - 4.5) ** 2 + (y - 4.5) ** 2
    if 9.0 <= d2 <= 16.0:
        return LIGHT
    if 16.0 < d2 <= 25.0 or 5.0 <= d2 < 9.0:
        return OUTLINE_DARK
    return CLEAR


OUTLINE_DARK = (10, 12, 16, 255)


def command_icon(shape):
    """A command bar button's picture, 20 x 20: a light glyph on clear
    ground, drawn by `shape(dx, dy)` around the centre."""
    def draw(x, y):
        return LIGHT if shape(x - 9.5, y - 9.5) else CLEAR
    return draw


def glyph_crosshair(dx, dy):
    d = (dx * dx + dy * dy) ** 0.5
    return abs(d - 6) < 1.0 or ((abs(dx) < 1 or abs(dy) < 1) and d < 9)


def glyph_arrow(dx, dy):
    return (abs(dy) < 1.2 and -8 < dx < 6) or (dx >= 2 and abs(dy) <= 8 - dx)


def glyph_cross(dx, dy):
    return (abs(dx - dy) < 1.5 or abs(dx + dy) < 1.5) and abs(dx) < 7


def glyph_shield(dx, dy):
    return abs(abs(dx) - 6) < 1.2 and dy < 3 or abs(dy + 7) < 1.2 and abs(dx) < 7 or \
        dy >= 3 and abs(abs(dx) - (6 - (dy - 3))) < 1.2


def glyph_dots(dx, dy):
    return any((dx - cx) ** 2 + (dy - cy) ** 2 < 4 for cx, cy in ((-5, -5), (5, -5), (0, 0), (-5, 5), (5, 5)))


def glyph_down(dx, dy):
    return (abs(dx) < 1.2 and -8 < dy < 4) or (dy >= 0 and abs(dx) <= 8 - dy and dy < 8)


def glyph_square(dx, dy):
    return abs(dx) < 6 and abs(dy) < 6


def glyph_lines(dx, dy):
    return abs(dx) < 7 and any(abs(dy - c) < 1.2 for c in (-5, 0, 5))


# Collection -> image -> (width, height, drawing), placed in the column to
# the right of the panels.
IMAGES = [
    ('checkmark-tick', 'checked', 14, 14, tick_mark),
    ('checkmark-tick', 'unchecked', 14, 14, no_mark),
    # The objectives' marks of a failed objective.
    ('checkmark-cross', 'checked', 14, 14, cross_mark),
    ('checkmark-cross', 'unchecked', 14, 14, no_mark),
    ('dropdown', 'arrow', 10, 6, down_arrow),
    ('dropdown', 'separator', 2, 16, separator),
    ('dropdown-highlighted', 'arrow', 10, 6, down_arrow),
    ('dropdown-highlighted', 'separator', 2, 16, separator),
    ('scrollbar', 'up_arrow', 10, 6, up_arrow),
    ('scrollbar', 'down_arrow', 10, 6, down_arrow),
    ('slider', 'tick', 2, 6, slider_tick),
    ('scrollbar', 'up_arrow-disabled', 10, 6, dim_arrow(up_arrow)),
    ('scrollbar', 'down_arrow-disabled', 10, 6, dim_arrow(down_arrow)),
    ('lobby', 'spawn-occupied', 8, 8, spawn_marker((236, 184, 96, 255))),
    ('lobby', 'spawn-free', 8, 8, spawn_marker((200, 210, 220, 255))),
    ('hue-slider', 'marker', 6, 20, hue_marker),
    ('colour-field', 'marker', 10, 10, field_marker),
    # The match screen's command bar, one picture a button.
    ('command-bar', 'attack-move', 20, 20, command_icon(glyph_crosshair)),
    ('command-bar', 'force-move', 20, 20, command_icon(glyph_arrow)),
    ('command-bar', 'force-attack', 20, 20, command_icon(glyph_cross)),
    ('command-bar', 'guard', 20, 20, command_icon(glyph_shield)),
    ('command-bar', 'scatter', 20, 20, command_icon(glyph_dots)),
    ('command-bar', 'deploy', 20, 20, command_icon(glyph_down)),
    ('command-bar', 'stop', 20, 20, command_icon(glyph_square)),
    ('command-bar', 'queue', 20, 20, command_icon(glyph_lines)),
]
IMAGE_COLUMN = 32


# The cursors: one 24 x 24 frame each on a regular grid of
# content/sample/interface/cursors.png, named in cursors.yaml for the
# cursor set. Name -> (drawing, hotspot): the hotspot is the pixel of the
# frame that aims, from its top left; cursors.yaml gives it from the
# frame's centre, as the cursor set measures it.
CURSOR = 24
CURSOR_COLUMNS = 8
WHITE = (240, 244, 248, 255)
OUTLINE = (10, 12, 16, 255)
RED = (220, 60, 50, 255)
GREY = (130, 136, 144, 255)


def outlined(inside):
    """A shape drawn by `inside(x, y)` in its colour with a dark one-pixel
    rim around it, so that it reads on any ground."""
    def draw(x, y):
        colour = inside(x, y)
        if colour:
            return colour
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if inside(x + dx, y + dy):
                return OUTLINE
        return CLEAR
    return draw


def arrow_pointer(x, y):
    """The default cursor: an arrow with its tip at the top left."""
    if x < 1 or y < 1 or y > 17:
        return None
    if x <= y // 2 + 1 and x <= 18 - y:
        return WHITE
    return None


def ring(colour, radius=7):
    def draw(x, y):
        d = ((x - 12) ** 2 + (y - 12) ** 2) ** 0.5
        return colour if abs(d - radius) < 1.2 or d < 1.5 else None
    return draw


def crosshair(colour):
    def draw(x, y):
        d = ((x - 12) ** 2 + (y - 12) ** 2) ** 0.5
        if abs(d - 8) < 1.1:
            return colour
        if (x == 12 or y == 12) and 3 <= d <= 11:
            return colour
        return None
    return draw


def blocked(x, y):
    """A circle with a slash: the order cannot be given there."""
    d = ((x - 12) ** 2 + (y - 12) ** 2) ** 0.5
    if abs(d - 8) < 1.2 or (d < 8 and abs(x - y) <= 1):
        return RED
    return None


def brackets(colour):
    """Four corners of a box: selection."""
    def draw(x, y):
        near = lambda v, lo: lo <= v <= lo + 4
        for cx in (4, 20):
            for cy in (4, 20):
                hx = near(x, cx if cx == 4 else cx - 4)
                hy = near(y, cy if cy == 4 else cy - 4)
                if (y == cy and hx) or (x == cx and hy):
                    return colour
        return None
    return draw


def pointing(dx, dy, colour):
    """A triangle pointing in a direction (dx, dy in -1 .. 1): scrolling."""
    def draw(x, y):
        # The triangle's axis from the centre towards the edge.
        ax, ay = dx, dy
        length = (ax * ax + ay * ay) ** 0.5
        ax, ay = ax / length, ay / length
        px, py = x - 12, y - 12
        along = px * ax + py * ay
        across = abs(-px * ay + py * ax)
        return colour if 0 <= along <= 10 and across <= (10 - along) * 0.6 else None
    return draw


def with_dot(draw_first, colour):
    def draw(x, y):
        return draw_first(x, y) or (colour if (x - 12) ** 2 + (y - 12) ** 2 <= 4 else None)
    return draw


DIRECTIONS = [('t', 0, -1), ('tr', 1, -1), ('r', 1, 0), ('br', 1, 1), ('b', 0, 1), ('bl', -1, 1), ('l', -1, 0),
              ('tl', -1, -1)]
def with_centre(draw_first, colour):
    def draw(x, y):
        return draw_first(x, y) or (colour if abs(x - 12) <= 1 and abs(y - 12) <= 1 else None)
    return draw


PLACE = (90, 220, 110, 255)
CURSORS = [('default', arrow_pointer, (1, 1)), ('select', brackets(WHITE), (12, 12)),
           # A building being placed: where its footprint goes.
           ('place', with_centre(brackets(PLACE), PLACE), (12, 12))]
for name, colour in (('move', (90, 200, 90, 255)), ('enter', (90, 160, 230, 255)),
                     ('enter-damage', (230, 150, 60, 255)), ('deploy', (200, 200, 90, 255)),
                     ('guard', (90, 200, 200, 255)), ('gathering', (200, 170, 90, 255)),
                     ('harvest', (200, 170, 90, 255)), ('repair', (120, 220, 140, 255)),
                     ('repair-structure', (120, 220, 140, 255)), ('sell', (240, 210, 90, 255)),
                     ('ability', (190, 120, 230, 255)), ('plug', (160, 160, 230, 255))):
    CURSORS.append((name, ring(colour), (12, 12)))
for name in ('attack', 'attack-move', 'assault-move', 'attackoutsiderange'):
    CURSORS.append((name, crosshair(RED if name != 'attackoutsiderange' else (230, 150, 60, 255)), (12, 12)))
for name in ('move-blocked', 'enter-blocked', 'deploy-blocked', 'repair-blocked', 'repair-structure-blocked',
             'ability-blocked', 'attack-move-blocked', 'assault-move-blocked', 'generic-blocked',
             'placement-refused'):
    CURSORS.append((name, blocked, (12, 12)))
for name, dx, dy in DIRECTIONS:
    CURSORS.append((f'scroll-{name}', pointing(dx, dy, WHITE), (12, 12)))
    CURSORS.append((f'scroll-{name}-blocked', pointing(dx, dy, GREY), (12, 12)))
    CURSORS.append((f'joystick-{name}', with_dot(pointing(dx, dy, WHITE), WHITE), (12, 12)))
CURSORS.append(('joystick-all', with_dot(ring(WHITE, 6), WHITE), (12, 12)))


def png_with_text(width, height, rows, entries):
    """The PNG of the rows with tEXt entries after its header, which the
    sheet loader reads for its frame grid."""
    import struct
    import zlib
    data = png(width, height, rows)
    header_end = 8 + 25
    chunks = b''
    for key, value in entries:
        body = b'tEXt' + key.encode('latin-1') + b'\x00' + value.encode('latin-1')
        chunks += struct.pack('>I', len(body) - 4) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    return data[:header_end] + chunks + data[header_end:]


def write_cursors():
    width = CURSOR * CURSOR_COLUMNS
    count = len(CURSORS)
    height = CURSOR * ((count + CURSOR_COLUMNS - 1) // CURSOR_COLUMNS)
    pixels = [[CLEAR] * width for _ in range(height)]
    for index, (_, inside, _hotspot) in enumerate(CURSORS):
        left, top = (index % CURSOR_COLUMNS) * CURSOR, (index // CURSOR_COLUMNS) * CURSOR
        draw = outlined(lambda x, y, inside=inside: inside(x, y) if 0 <= x < CURSOR and 0 <= y < CURSOR else None)
        for y in range(CURSOR):
            for x in range(CURSOR):
                pixels[top + y][left + x] = draw(x, y)
    rows = [b''.join(bytes(p) for p in row) for row in pixels]
    with open(os.path.join(TARGET, 'cursors.png'), 'wb') as f:
        f.write(png_with_text(width, height, rows, [('FrameSize', f'{CURSOR},{CURSOR}'), ('FrameAmount', str(count))]))
    lines = ['# Written by scripts/make-sample-interface.py: the cursors of cursors.png,',
             '# one frame each, with the point that aims (X, Y) measured from the',
             "# frame's centre (the default arrow's tip is the frame's pixel 1, 1).", 'Cursors:',
             '\tinterface/cursors.png:']
    for index, (name, _inside, (hx, hy)) in enumerate(CURSORS):
        lines += [f'\t\t{name}:', f'\t\t\tStart: {index}', f'\t\t\tX: {hx - CURSOR // 2}',
                  f'\t\t\tY: {hy - CURSOR // 2}']
    with open(os.path.join(TARGET, 'cursors.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    # The cursors the input modes show, by the names the modes look up.
    values = ['# Written by scripts/make-sample-interface.py: the cursors that the world\'s',
              '# input modes show where a click would select, do nothing, or place a building.',
              'InputModeCursors:', '\tSelectionCursor: select', '\tDefaultCursor: default',
              '\tPlacementCursor: place']
    with open(os.path.join(TARGET, 'cursor-values.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(values) + '\n')


HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, '..', 'content', 'sample', 'interface')


def panel_pixel(x, y, fill, rim, light, shade):
    """A rounded one-pixel rim, a bevel of light above and left and shade
    below and right, and the fill inside."""
    last = SIZE - 1
    corner = (x in (0, last)) and (y in (0, last))
    if corner:
        return (0, 0, 0, 0)
    if x in (0, last) or y in (0, last):
        return rim
    if x == 1 or y == 1:
        return light
    if x == last - 1 or y == last - 1:
        return shade
    return fill


def power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def main():
    # Sheets are textures, whose sides are powers of two: the panels are
    # stacked at the left and the rest is left clear.
    width = power_of_two(IMAGE_COLUMN + max(w for _, _, w, _, _ in IMAGES))
    height = power_of_two(SIZE * len(PANELS))
    pixels = [[CLEAR] * width for _ in range(height)]
    for index, (_, fill, rim, light, shade) in enumerate(PANELS):
        for y in range(SIZE):
            for x in range(SIZE):
                pixels[index * SIZE + y][x] = panel_pixel(x, y, fill, rim, light, shade)
    # The images one below the other, a pixel apart.
    places = []
    top = 0
    for collection, name, w, h, draw in IMAGES:
        for y in range(h):
            for x in range(w):
                pixels[top + y][IMAGE_COLUMN + x] = draw(x, y)
        places.append((collection, name, IMAGE_COLUMN, top, w, h))
        top += h + 1
    rows = [b''.join(bytes(p) for p in row) for row in pixels]
    os.makedirs(TARGET, exist_ok=True)
    with open(os.path.join(TARGET, 'chrome.png'), 'wb') as f:
        f.write(png(width, height, rows))
    centre = SIZE - 2 * EDGE
    lines = ['# Written by scripts/make-sample-interface.py: the nine-part panels of',
             '# chrome.png (x, y, left, top, centre width, centre height, right, bottom).']
    for index, (name, *_ignored) in enumerate(PANELS):
        lines += [f'{name}:', '\tImage: interface/chrome.png',
                  f'\tPanelRegion: 0, {index * SIZE}, {EDGE}, {EDGE}, {centre}, {centre}, {EDGE}, {EDGE}']
    lines += ['# The images of chrome.png by collection (x, y, width, height).']
    collections = []
    for collection, *_rest in places:
        if collection not in collections:
            collections.append(collection)
    for collection in collections:
        lines += [f'{collection}:', '\tImage: interface/chrome.png', '\tRegions:']
        lines += [f'\t\t{name}: {x}, {y}, {w}, {h}' for c, name, x, y, w, h in places if c == collection]
    with open(os.path.join(TARGET, 'chrome.yaml'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    write_cursors()


if __name__ == '__main__':
    main()
