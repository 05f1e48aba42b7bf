#!/usr/bin/env python3
"""Writes the seeds of the fuzz targets whose inputs are plain byte layouts:
raw deflate blocks (made with zlib, with and without a history), and user
texts for the font layout (lines, line feeds at the ends, text that is no
UTF-8, long words). It overwrites the seeds it names; run it from anywhere.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def raw_deflate(data, level=6, history=b''):
    compressor = zlib.compressobj(level, zlib.DEFLATED, -15, zdict=history) if history else \
        zlib.compressobj(level, zlib.DEFLATED, -15)
    return compressor.compress(data) + compressor.flush()


def block(history, data):
    return struct.pack('>H', len(history)) + history + struct.pack('>H', len(data)) + data


def main():
    text = b'The quick brown fox jumps over the lazy dog. ' * 20
    history = b'units structures terrain ' * 40
    # [piece size][history length][history][data length][data] per block.
    save('RawInflate', 'stored-and-fixed',
         bytes([3]) + block(b'', raw_deflate(text, 0)) + block(b'', raw_deflate(b'abcabcabc', 1)))
    save('RawInflate', 'dynamic-with-history',
         bytes([17]) + block(history, raw_deflate(history[:300] + text, 9, history)))
    save('RawInflate', 'cut-short', bytes([63]) + block(b'', raw_deflate(text, 6)[:40]))
    save('RawInflate', 'blocks-in-turn',
         bytes([0]) + b''.join(block(b'', raw_deflate(bytes([i]) * (50 + i), i % 10)) for i in range(6)))

    # [size][scale, radius][shadow][angle][advance of a][advance of U+FFFD], then the text.
    def layout(size, scale, radius, shadow, angle, a, replacement, text):
        return bytes([size, scale | radius << 3, shadow & 0xFF, angle & 0xFF, a, replacement]) + text

    save('FontLayout', 'chat-lines', layout(12, 0, 1, 2, 0, 40, 24, 'Ann: gg\nBo: a rematch?\n'.encode()))
    save('FontLayout', 'scaled-outline', layout(30, 3, 3, -2, 12, 200, 3, 'Héllo wörld — 中文 ✓'.encode()))
    save('FontLayout', 'not-utf8', layout(9, 6, 2, 5, -20, 1, 255, b'\xff\xfe bad \xc3\x28 \xed\xa0\x80 end'))
    save('FontLayout', 'long-word', layout(64, 7, 0, 0, 100, 255, 0, b'a' * 300 + b'\n\n' + b'\t \r'))


if __name__ == '__main__':
    main()
