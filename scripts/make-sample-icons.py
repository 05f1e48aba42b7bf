#!/usr/bin/env python3
"""Writes the production palette's pictures of the sample package's
vehicles: the first frame of each vehicle's image (the vehicle facing up,
as scripts/make-sample-images.py draws it) at twice its size, so that a
vehicle is as large in the palette as a building (which the palette shows
scaled into its 64 x 48 cell) and can be told apart at a glance. Each icon
is images/<faction>-<kind>-icon.png, one frame, with its "FrameSize" text
entry. Run this again after make-sample-images.py. Only the standard
library is used."""

import os
import struct
import zlib

VEHICLES = ['crimson-hauler', 'crimson-scout', 'crimson-lancer', 'azure-hauler', 'azure-skimmer', 'azure-tempest']
SCALE = 2


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def read_png(path):
    """The rows, bytes a pixel, tEXt entries and palette chunks (PLTE and
    tRNS, raw) of an 8-bit RGBA or palette PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    width = height = 0
    idat = b''
    text = {}
    palette = {}
    pixel = 4
    for kind, body in chunks(data):
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            if depth != 8 or colour not in (3, 6):
                raise ValueError(f'{path}: not an 8-bit RGBA or palette image')
            pixel = 4 if colour == 6 else 1
        elif kind in (b'PLTE', b'tRNS'):
            palette[kind] = body
        elif kind == b'IDAT':
            idat += body
        elif kind == b'tEXt':
            key, value = body.split(b'\x00', 1)
            text[key.decode('latin-1')] = value.decode('latin-1')
    raw = zlib.decompress(idat)
    stride = width * pixel
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - pixel] if x >= pixel else 0
            up = previous[x]
            corner = previous[x - pixel] if x >= pixel else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, pixel, rows, text, palette


def png(width, height, rows, text, palette):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 3 if palette else 6, 0, 0, 0)
    colours = b''.join(chunk(kind, palette[kind]) for kind in (b'PLTE', b'tRNS') if kind in palette)
    entries = b''.join(chunk(b'tEXt', key.encode('latin-1') + b'\x00' + value.encode('latin-1'))
                       for key, value in text.items())
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + colours + entries + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def icon(path):
    width, height, pixel, rows, text, palette = read_png(path)
    frame_width, frame_height = (int(v) for v in text.get('FrameSize', f'{width},{height}').split(','))
    scaled = []
    for y in range(frame_height * SCALE):
        row = rows[y // SCALE]
        scaled.append(b''.join(row[(x // SCALE) * pixel:(x // SCALE) * pixel + pixel]
                               for x in range(frame_width * SCALE)))
    size = (frame_width * SCALE, frame_height * SCALE)
    return png(size[0], size[1], scaled, {'FrameSize': f'{size[0]},{size[1]}'}, palette)


def main():
    images = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'sample', 'images')
    for name in VEHICLES:
        with open(os.path.join(images, f'{name}-icon.png'), 'wb') as f:
            f.write(icon(os.path.join(images, f'{name}.png')))


if __name__ == '__main__':
    main()
