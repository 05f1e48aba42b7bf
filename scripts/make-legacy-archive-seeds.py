#!/usr/bin/env python3
"""Writes the seeds of the legacy archive and container fuzz targets, laid
out as the test archive writer (tests/TestSupport/Files/LegacyArchiveWriter.h)
lays them out: archives in the old, new plain and new enciphered layouts
(enciphered with the inverse of the stand-in key scheme of
Veltor.Mods.Common/LegacyFormats/StandInArchiveKeyScheme.cpp, which this
script repeats), with and without the archive's own name list and one
inside another; and the tagged, marker-word and offset-chain containers.
It overwrites the seeds it names; run it from anywhere.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fuzz', 'corpus')
MASK = 0xFFFFFFFF
NAME_LIST = 'archive-names.list'
TAG = b'VTIX'


def save(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def rotl(value, count):
    count %= 32
    return ((value << count) | (value >> (32 - count))) & MASK if count else value


def name_hash(name, kind):
    data = name.encode('utf-8')
    if kind == 1:
        return zlib.crc32(data) & MASK
    value = 0
    for byte in data:
        value = (rotl(value, 5) + byte) & MASK
    return value


def key_block():
    return bytes((i * 37 + 11) & 0xFF for i in range(80))


def derive_key(block):
    first = list(struct.unpack('<20I', block))
    running, second = 0x6A09E667, []
    for i in range(64):
        running = (rotl(running, 7) + first[i % 20] * 0x9E3779B1 + i) & MASK
        second.append(running)
    scratch = [second[i] ^ rotl(second[(i + 17) % 64], 11) for i in range(64)]
    words = []
    for k in range(14):
        word = 0
        for j in range(k, 64, 14):
            word ^= scratch[j]
        words.append(word)
    return words


def encipher(key_words, words):
    def round_key(r):
        return key_words[r % 14] ^ rotl(key_words[(r + 7) % 14], r)

    def f(half, rk):
        return rotl(((half + rk) * 0x85EBCA6B) & MASK, 13) ^ (half >> 3) ^ rk

    out = []
    for i in range(0, len(words), 2):
        left, right = words[i], words[i + 1]
        for r in range(8):
            left, right = right, left ^ f(right, round_key(r))
        out += [left, right]
    return out


def archive(layout, files, kind=1, name_list=False):
    files = list(files)
    if name_list:
        listed = struct.pack('<I', len(files))
        for name, _ in files:
            listed += struct.pack('<H', len(name.encode('utf-8'))) + name.encode('utf-8')
        files.append((NAME_LIST, listed))
    data, index = b'', b''
    for name, content in files:
        index += struct.pack('<III', name_hash(name, kind), len(data), len(content))
        data += content
    index = struct.pack('<HI', len(files), len(data)) + index
    if layout == 'old':
        return index + data
    if layout == 'plain':
        return struct.pack('<HH', 0, 0) + index + data
    blocks = (12 * len(files) + 13) // 8
    index = index.ljust(blocks * 8, b'\0')
    words = encipher(derive_key(key_block()), list(struct.unpack('<%dI' % (blocks * 2), index)))
    return struct.pack('<HH', 0, 2) + key_block() + struct.pack('<%dI' % len(words), *words) + data


def tagged(files):
    size = 16 + sum(9 + len(name) for name, _ in files)
    out = TAG + struct.pack('<I', 0) + struct.pack('>I', len(files)) + struct.pack('<I', 0)
    for name, content in files:
        out += struct.pack('>II', size, len(content)) + name.encode('latin-1') + b'\0'
        size += len(content)
    return out + b''.join(content for _, content in files)


def float_magic(files):
    table = b''.join(struct.pack('<H', len(name)) + name.encode('latin-1') for name, _ in files)
    end = 24 + len(table) + 20 * len(files)
    out = struct.pack('<IIIIII', 0xFFFFFFFF, 0x3F7D70A4, end, len(files), len(files), len(table)) + table
    offset = end
    for i, (_, content) in enumerate(files):
        out += b'\xee' * 10 + struct.pack('<IIH', len(content), offset, i)
        offset += len(content)
    return out + b''.join(content for _, content in files)


def chain(files):
    size = 4 + sum(len(name) + 5 for name, _ in files)
    out, offsets = b'', []
    for _, content in files:
        offsets.append(size)
        size += len(content)
    out = struct.pack('<I', offsets[0] if files else 0)
    for i, (name, _) in enumerate(files):
        nxt = offsets[i + 1] if i + 1 < len(files) else 0
        out += name.encode('latin-1') + b'\0' + struct.pack('<I', nxt)
    return out + b''.join(content for _, content in files)


def main():
    two = [('a.txt', b'alpha'), ('b.txt', b'bravo!')]
    save('LegacyArchiveIndex', 'old-two-files', archive('old', two))
    save('LegacyArchiveIndex', 'plain-name-list-type0', archive('plain', two, 0, True))
    save('LegacyArchiveIndex', 'enciphered-name-list', archive('enciphered', two + [('c.bin', bytes(range(40)))], 1, True))
    save('LegacyArchiveIndex', 'enciphered-empty', archive('enciphered', []))
    save('LegacyArchiveIndex', 'nested', archive('old', [('inner.arc', archive('plain', two, 1, True))], 1, True))
    save('LegacyArchiveIndex', 'colliding-names', archive('old', [('ab', b'shared')], 0))
    files = [('one', b'first'), ('two', b'second!'), ('three', bytes(range(16)))]
    save('LegacyContainers', 'tagged', b'\x00' + tagged(files))
    save('LegacyContainers', 'float-magic', b'\x01' + float_magic(files))
    save('LegacyContainers', 'chain', b'\x02' + chain(files))
    save('LegacyContainers', 'empty-chain', b'\x02' + chain([]))


if __name__ == '__main__':
    main()
