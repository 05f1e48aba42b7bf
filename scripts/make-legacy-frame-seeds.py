#!/usr/bin/env python3
"""Writes the seeds of the command-byte codec and legacy frame fuzz targets
(fuzz/Veltor.Mods.Common/CommandLz.cpp, fuzz/Veltor.Mods.Tesk/LegacyFrames.cpp), laid out as our writers lay the
files out: command-byte coded data of literal runs and copies (see
Veltor.Mods.Common/LegacyFormats/CommandLz.h), a sprite file A of raw
frames (LegacySpriteFile), a sprite file C with a stand-alone and a change
frame (SpriteFileCReader), a trimmed frame's pixels, one isometric tile
record with an extra block and an isometric tile file (IsoTileFileLoader).
It overwrites the seeds it names; run it from anywhere.
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def literals(data):
    out = b''
    for i in range(0, len(data), 128):
        part = data[i:i + 128]
        out += bytes([len(part) - 1]) + part
    return out


def copy(count, place):
    return bytes([0x80 | (count - 3)]) + struct.pack('<I', place)


def sprite_a(width, height, frames):
    out = struct.pack('<HHH', len(frames), width, height)
    records = []
    for pixels in frames:
        # Raw payload, no remap table: the pixels avoid 1 to 4.
        records.append(struct.pack('<HBHBHH', 2, 0, width, height, 10 + len(pixels), 0) + pixels)
    offset = 6 + 4 * len(frames)
    for record in records:
        out += struct.pack('<I', offset)
        offset += len(record)
    return out + b''.join(records)


def sprite_c(width, height, frames):
    # frames: (format, reference index or None, coded bytes)
    offsets = []
    at = 6 + 8 * len(frames)
    for _, _, coded in frames:
        offsets.append(at)
        at += 4 + len(coded)
    out = struct.pack('<HHH', len(frames), width, height)
    for i, (fmt, ref, _) in enumerate(frames):
        out += struct.pack('<IHH', offsets[i] | (fmt << 24), offsets[ref] if ref is not None else 0, 0)
    for _, _, coded in frames:
        out += struct.pack('<I', len(coded)) + coded
    return out


def diamond(h, value):
    out, r = b'', 4
    for i in range(h):
        out += bytes([value]) * max(r, 0)
        r += -4 if i >= h // 2 - 1 else 4
    return out


def iso_record(w, h, extra):
    header = bytes(20)
    if extra:
        header += struct.pack('<iiiiI', 0, -6, w, 6, 1)
    else:
        header += struct.pack('<iiiiI', 0, 0, 0, 0, 0)
    out = header + bytes(12) + diamond(h, 7) + diamond(h, 3)
    if extra:
        out += bytes([9]) * (w * 6) + bytes([40, 0] * (w * 3))
    return out


def main():
    save('CommandLz', 'literals-and-copy', struct.pack('<H', 16) + literals(b'abcd') + copy(20, 1))
    save('CommandLz', 'long-run', struct.pack('<H', 64) + literals(b'\x07') + copy(130, 0) + copy(100, 5))
    save('CommandLz', 'empty', struct.pack('<H', 0))

    w, h = 8, 6
    plain = bytes([0] * 16 + [0x40] * 32)
    noisy = bytes((i * 37 + 5) % 256 | 0x80 for i in range(w * h))
    save('LegacyFrames', 'sprite-a', bytes([0, 0, 0, 0, 0]) + sprite_a(w, h, [plain, noisy]))

    key = bytes([0] * 5 + [12, 13] + [0] * 9)
    change = bytes([0] * 5 + [12 ^ 20] + [0] * 10)
    frames = [(0x80, None, literals(key)), (0x20, None, literals(change)), (0x40, 0, literals(change))]
    save('LegacyFrames', 'sprite-c', bytes([1, 0, 0, 0, 0]) + sprite_c(4, 4, frames))

    save('LegacyFrames', 'trimmed', bytes([2, 5, 5, 0, 0]) + bytes([0] * 12 + [9] + [0] * 12))

    save('LegacyFrames', 'iso-tile', bytes([3, 16, 8, 1, 1]) + b'\xcc' + iso_record(16, 8, True))

    record = iso_record(16, 8, False)
    iso_file = b'VTIS' + struct.pack('<iiii', 2, 1, 16, 8) + struct.pack('<II', 28, 0) + record
    save('LegacyFrames', 'iso-file', bytes([4, 0, 0, 0, 0]) + iso_file)


if __name__ == '__main__':
    main()
