#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets whose inputs are archives, images and
fonts, built byte by byte so that every length and checksum is right: zip
packages for the package extraction (folders, stored and deflated entries,
a name that climbs out), sprite sheets (PNG sheets laid out by grid and by
frame keys, a palette sheet, TGA and DDS images), install cabinets with a
header and two volumes (stored, deflated, split and linked files, in the old
and the new table layout) and INI text for the legacy readers, and a small
TrueType font (simple, curved and composite glyphs) for the rasteriser. It
overwrites the seeds it names; run it from anywhere.
"""
import io
import os
import struct
import zipfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def raw_deflate(data, level=6):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


# Zip packages ------------------------------------------------------------

def zip_of(entries):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w') as archive:
        for name, data, deflated in entries:
            info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED
            info.external_attr = (0o40755 << 16) | 0x10 if name.endswith('/') else 0o644 << 16
            archive.writestr(info, data)
    return out.getvalue()


def packages():
    rules = b'Tank:\n\tHealth:\n\t\tHP: 100\n' * 4
    save('PackageExtraction', 'folders.zip',
         zip_of([('mod.yaml', b'Metadata:\n\tTitle: Seed\n', False), ('rules/', b'', False),
                 ('rules/units.yaml', rules, True), ('maps/one/map.yaml', b'MapFormat: 12\n', True),
                 ('sprites/tank.png', bytes(range(256)), False)]))
    save('PackageExtraction', 'climbs-out.zip',
         zip_of([('ok.txt', b'kept', False), ('../beside.txt', b'outside', False), ('a/../../up.txt', b'up', True)]))
    save('PackageExtraction', 'odd-names.zip',
         zip_of([('dir\\back.txt', b'backslash', False), ('/absolute.txt', b'root', True), ('empty', b'', False),
                 ('big.bin', b'\0' * 3000, True)]))


# Sprite sheets -----------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def png(width, height, colour, depth, rows, palette=b'', texts=(), filtered=True):
    header = struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, 0)
    # Filtered rows cycle through None, Sub, Up, Average and Paeth.
    raw = b''.join(bytes([y % 5 if filtered else 0]) + row for y, row in enumerate(rows))
    out = b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header)
    if palette:
        out += png_chunk(b'PLTE', palette)
    for key, value in texts:
        out += png_chunk(b'tEXt', key.encode() + b'\0' + value.encode())
    out += png_chunk(b'IDAT', zlib.compress(raw, 9)) + png_chunk(b'IEND', b'')
    return out


def sprites():
    rgba = [bytes((x * 40 + y * 3) & 0xFF for x in range(16 * 4)) for y in range(8)]
    save('SpriteLoaders', 'grid-sheet.png',
         png(16, 8, 6, 8, rgba, texts=[('FrameSize', '4,4'), ('FrameAmount', '7'), ('Offset', '1.5,-2')]))
    save('SpriteLoaders', 'frame-keys.png',
         png(16, 8, 6, 8, rgba, texts=[('Frame[0]', '0,0,8,8;0,0'), ('Frame[1]', '8,0,8,4;2,1'),
                                       ('Frame[2]', '8,4,8,4;-1,-1')]))
    palette = bytes(c for i in range(16) for c in (i * 16, 255 - i * 16, i * 8))
    indexed = [bytes((x + y) % 16 for x in range(12)) for y in range(6)]
    save('SpriteLoaders', 'palette-strip.png', png(12, 6, 3, 8, indexed, palette, [('FrameAmount', '3')], False))
    # A true-colour TGA of 3x2 pixels, 32 bits, top-left origin.
    tga = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, 3, 2, 32, 0x28)
    save('SpriteLoaders', 'small.tga', tga + bytes(i * 10 for i in range(3 * 2 * 4)))
    # DDS images: 4x4 uncompressed with masks, and 8x4 in DXT1 blocks.
    def dds(width, height, pitch, flags, fourcc, bits, masks, data):
        pixel_format = struct.pack('<II4sI4I', 32, flags, fourcc, bits, *masks)
        header = struct.pack('<7I', 124, 0x100F, height, width, pitch, 0, 1) + bytes(44) + pixel_format
        header += struct.pack('<4I', 0x1000, 0, 0, 0) + bytes(4)
        return b'DDS ' + header + data
    save('SpriteLoaders', 'masks.dds',
         dds(4, 4, 16, 0x41, b'\0\0\0\0', 32, (0xFF0000, 0xFF00, 0xFF, 0xFF000000), bytes(range(64))))
    save('SpriteLoaders', 'blocks.dds',
         dds(8, 4, 16, 0x4, b'DXT1', 0, (0, 0, 0, 0), bytes([0x1F, 0xF8, 0xE0, 0x07, 0x1B, 0xE4, 0x1B, 0xE4]) * 2))


# Install cabinets --------------------------------------------------------

SIGNATURE = 0x28635349


def put(out, at, value, size):
    if len(out) < at + size:
        out.extend(bytes(at + size - len(out)))
    out[at:at + size] = value.to_bytes(size, 'little')


def put_text(out, at, text):
    data = text.encode() + b'\0'
    if len(out) < at + len(data):
        out.extend(bytes(at + len(data) - len(out)))
    out[at:at + len(data)] = data


def cabinet_header(new_layout, directories, groups, files):
    """groups: (name, first, last); files: dicts of flags, expanded, compressed,
    offset, directory, volume, link_previous, link_flags."""
    c, t, g = 16, 1024, 100
    out = bytearray(t)
    put(out, 0, SIGNATURE, 4)
    put(out, 4, 0x01006000 if new_layout else 0x01005000, 4)
    put(out, 12, c, 4)
    put(out, c + 12, t - c, 4)
    put(out, c + 28, len(directories), 4)
    put(out, c + 44, g, 4)
    for i, (name, first, last) in enumerate(groups):
        node, record, name_at = 352 + 12 * i, 400 + 100 * i, 620 + 20 * i
        put(out, c + 62 + 8 * i, node, 4)
        put(out, c + node + 4, record, 4)
        put(out, c + record, name_at, 4)
        put_text(out, c + name_at, name)
        indexes = c + record + 4 + 18 + (0 if new_layout else 54)
        put(out, indexes, first, 4)
        put(out, indexes + 4, last, 4)
    for d, name in enumerate(directories):
        put(out, t + 4 * d, 40 + 20 * d, 4)
        put_text(out, t + 40 + 20 * d, name)
    names = g + 100 * len(files) + (60 * len(files) if not new_layout else 0)
    for i, f in enumerate(files):
        name_offset = names + 16 * i
        put_text(out, t + name_offset, f['name'])
        if new_layout:
            at = t + g + 87 * i
            put(out, at, f['flags'], 2)
            put(out, at + 2, f['expanded'], 4)
            put(out, at + 10, f['compressed'], 4)
            put(out, at + 18, f['offset'], 4)
            put(out, at + 58, name_offset, 4)
            put(out, at + 62, f['directory'], 2)
            put(out, at + 76, f.get('link_previous', 0), 4)
            put(out, at + 84, f.get('link_flags', 0), 1)
            put(out, at + 85, f.get('volume', 0), 2)
        else:
            descriptor = g + 4 * len(files) + 48 * i
            put(out, t + g + 4 * i, descriptor, 4)
            at = t + descriptor
            put(out, at, name_offset, 4)
            put(out, at + 4, f['directory'], 4)
            put(out, at + 8, f['flags'], 2)
            put(out, at + 10, f['expanded'], 4)
            put(out, at + 14, f['compressed'], 4)
            put(out, at + 38, f['offset'], 4)
    return bytes(out)


class Volume:
    def __init__(self):
        self.words = [0] * 16
        self.data = b''

    def add(self, data):
        at = 100 + len(self.data)
        self.data += data
        return at

    def file(self):
        out = bytearray(100)
        put(out, 0, SIGNATURE, 4)
        for w, word in enumerate(self.words):
            put(out, 20 + 4 * w, word, 4)
        return bytes(out) + self.data


def chunks(data, piece):
    out = b''
    for start in range(0, len(data), piece):
        packed = raw_deflate(data[start:start + piece])
        out += struct.pack('<H', len(packed)) + packed
    return out


def legacy_input(header, one, two):
    # The target cuts its input (after the choice byte) into three equal thirds.
    size = max(len(header), len(one), len(two))
    return bytes([2]) + b''.join(part + bytes(size - len(part)) for part in (header, one, two))


def cabinets():
    readme = b'Install me.\r\n' * 6
    rules = b'[Tank]\r\nStrength=300\r\nSpeed=5\r\n' * 8
    split_a, split_b = b'first half of the map|', b'second half of the map'
    for new_layout in (True, False):
        one, two = Volume(), Volume()
        packed = chunks(rules, 100)
        files = [
            dict(name='README.TXT', flags=0, expanded=len(readme), compressed=len(readme), offset=one.add(readme),
                 directory=0),
            dict(name='RULES.INI', flags=4, expanded=len(rules), compressed=len(packed), offset=one.add(packed),
                 directory=1),
            dict(name='MAP.BIN', flags=1, expanded=len(split_a + split_b), compressed=len(split_a + split_b),
                 offset=0, directory=1),
            dict(name='COPY.TXT', flags=0, expanded=len(readme), compressed=len(readme), offset=0, directory=0,
                 link_previous=0, link_flags=1),
        ]
        one.words[3] = 2
        one.words[10] = one.add(split_a)
        one.words[12] = len(split_a)
        two.words[2] = 2
        two.words[4] = two.add(split_b)
        two.words[6] = len(split_b)
        header = cabinet_header(new_layout, ['', 'DATA'], [('Program', 0, 1), ('Maps', 2, 3 if new_layout else 2)],
                                files)
        save('LegacyArchives', 'cabinet-v6' if new_layout else 'cabinet-v5',
             legacy_input(header, one.file(), two.file()))
    save('LegacyArchives', 'ini-text',
         bytes([4]) + b'; settings\r\n[General]\r\nName=Seed\r\nEmpty=\r\n\r\n[Tank]\r\nStrength = 300 ; note\r\n'
         b'[Broken\r\nkey without value\r\n=value without key\r\n')


# A TrueType font ---------------------------------------------------------

def simple_glyph(contours):
    """contours: lists of (x, y, on_curve) points."""
    points = [p for contour in contours for p in contour]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    out = struct.pack('>hhhhh', len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for contour in contours:
        end += len(contour)
        out += struct.pack('>H', end)
    out += struct.pack('>H', 0) + bytes(1 if p[2] else 0 for p in points)
    last = 0
    for x in xs:
        out += struct.pack('>h', x - last)
        last = x
    last = 0
    for y in ys:
        out += struct.pack('>h', y - last)
        last = y
    return out


def composite_glyph(parts, bounds):
    out = struct.pack('>hhhhh', -1, *bounds)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if i + 1 < len(parts) else 0)
        out += struct.pack('>HHhh', flags, glyph, dx, dy)
    return out


def font(long_offsets):
    triangle = [[(50, 0, True), (350, 700, True), (650, 0, True)], [(250, 200, True), (350, 450, True),
                                                                     (450, 200, True)]]
    bowl = [[(100, 0, True), (100, 500, False), (300, 500, True), (500, 500, False), (500, 0, True),
             (500, -250, False), (300, -250, True), (100, -250, False)]]
    accent = [[(300, 750, True), (380, 900, True), (420, 880, True), (340, 740, True)]]
    glyphs = [b'', simple_glyph(triangle), b'', simple_glyph(bowl), simple_glyph(accent),
              composite_glyph([(1, 0, 0), (4, 0, 0)], (50, 0, 650, 900))]
    chars = {0x20: 2, 0x41: 1, 0x67: 3, 0xB4: 4, 0xC1: 5, 0x4E2D: 3}
    glyf, loca = b'', []
    for glyph in glyphs:
        loca.append(len(glyf))
        glyf += glyph + bytes((-len(glyph)) % 4)
    loca.append(len(glyf))
    loca_table = b''.join(struct.pack('>I', o) if long_offsets else struct.pack('>H', o // 2) for o in loca)

    head = struct.pack('>IIIIHHqqhhhhHHhhh', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0, 0, -250,
                       700, 900, 0, 8, 2, 1 if long_offsets else 0, 0)
    hhea = struct.pack('>Ihhh' + 'H' + 'hhh' + 'hhh' + 'hhhh' + 'hH', 0x00010000, 900, -250, 0, 700, 0, 0, 650, 1, 0,
                       0, 0, 0, 0, 0, 0, len(glyphs))
    maxp = struct.pack('>IHHHHHHHHHHHHHH', 0x00010000, len(glyphs), 8, 2, 7, 3, 2, 0, 0, 0, 0, 0, 0, 2, 1)
    hmtx = b''.join(struct.pack('>Hh', advance, 0) for advance in (500, 700, 300, 600, 700, 700))

    codes = sorted(chars)
    segments = [(c, c, (chars[c] - c) % 65536) for c in codes] + [(0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    search = 2 ** (n.bit_length() - 1)
    sub = struct.pack('>HHH', 4 * 2 * n + 16, 0, n * 2) + struct.pack('>HHH', 2 * search, search.bit_length() - 1,
                                                                       2 * n - 2 * search)
    sub += b''.join(struct.pack('>H', s[1]) for s in segments) + b'\0\0'
    sub += b''.join(struct.pack('>H', s[0]) for s in segments)
    sub += b''.join(struct.pack('>H', s[2]) for s in segments) + bytes(2 * n)
    cmap = struct.pack('>HHHHI', 0, 1, 3, 1, 12) + struct.pack('>H', 4) + sub
    name = struct.pack('>HHH', 0, 0, 6)
    post = struct.pack('>IIhhIIIII', 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tables = sorted({b'cmap': cmap, b'glyf': glyf, b'head': head, b'hhea': hhea, b'hmtx': hmtx, b'loca': loca_table,
                     b'maxp': maxp, b'name': name, b'post': post}.items())
    count = len(tables)
    search = 2 ** (count.bit_length() - 1)
    directory = struct.pack('>IHHHH', 0x00010000, count, 16 * search, search.bit_length() - 1, 16 * (count - search))
    offset = len(directory) + 16 * count
    body = b''
    for tag, data in tables:
        padded = data + bytes((-len(data)) % 4)
        checksum = sum(struct.unpack('>%dI' % (len(padded) // 4), padded)) & 0xFFFFFFFF
        directory += tag + struct.pack('>III', checksum, offset + len(body), len(data))
        body += padded
    return directory + body


def fonts():
    save('FontRasterise', 'glyphs.ttf', font(False))
    save('FontRasterise', 'long-offsets.ttf', font(True))


def main():
    packages()
    sprites()
    cabinets()
    fonts()


if __name__ == '__main__':
    main()
