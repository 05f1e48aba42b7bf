#!/usr/bin/env python3
"""Writes the seeds of the StorageLocationProbe fuzz target: storage
locations as records of (name byte, little-endian length, bytes) whose files
are legacy archives laid out by make-legacy-archive-seeds.py's writer, with
the prober's fixed entry names: a complete first pair with a name index, a
nested archive and equal twins, a half pair, a file of another digest, twins
that differ and a name index naming an unknown entry. It overwrites the
seeds it names; run it from anywhere.
"""
import importlib.util
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('archives', os.path.join(HERE, 'make-legacy-archive-seeds.py'))
archives = importlib.util.module_from_spec(spec)
spec.loader.exec_module(archives)

# The six well-known names by their place in the store's table.
HEAD, TAIL, MANIFEST, MAPS, PACKAGES, LOCK = range(6)
WRONG_DIGEST = 0x80


def arc(files):
    return archives.archive('old', files)


def location(files):
    out = b''
    for tag, data in files:
        out += bytes([tag]) + struct.pack('<I', len(data)) + data
    return out


def twins(name, first=b'same', second=b'same'):
    return (name, arc([('local.dat', first), ('local-copy.dat', second)]))


def main():
    inner = arc([('art.dat', b'a'), ('name-index.lst', b'inner.pal\n'), ('inner.pal', b'pp')])
    head = arc([('rules.dat', b'r'), ('name-index.lst', b'hidden map.map\n'), ('hidden map.map', b'HM'),
                ('base.fnt', inner)])
    tail = arc([twins('primary.fnt')])
    save = lambda name, files: archives.save('StorageLocationProbe', name, location(files))
    save('complete', [(HEAD, head), (TAIL, tail), (MANIFEST, arc([('text.dat', b't')]))])
    save('half-pair', [(HEAD, head)])
    save('other-digest', [(MANIFEST | WRONG_DIGEST, arc([('text.dat', b't')]))])
    save('twins-differ', [(MAPS, arc([('rules.dat', b'r')])), (PACKAGES, arc([twins('secondary.fnt', b'a', b'b')]))])
    save('unknown-index-name', [(LOCK, arc([('name-index.lst', b'gone.dat\n'), ('rules.dat', b'r')]))])


if __name__ == '__main__':
    main()
