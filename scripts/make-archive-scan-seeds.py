#!/usr/bin/env python3
"""Writes the seeds of the StorageArchiveScan fuzz target: storage folders as
records of (candidate index byte, little-endian length, bytes) whose files
are legacy archives laid out by make-legacy-archive-seeds.py's writer: a
folder with nested archives and a repeated content, one whose archive is cut
short, and one of a plain and an enciphered archive. It overwrites the seeds
it names; run it from anywhere.
"""
import importlib.util
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('archives', os.path.join(HERE, 'make-legacy-archive-seeds.py'))
archives = importlib.util.module_from_spec(spec)
spec.loader.exec_module(archives)

# Places in the scan's candidate list: five archives of ours, then the
# store's names maps, head, packages, tail, store.lock, manifest.dat.
BASE, MAPS_FNT, SOUND, EXPAND, EXTRA, MAPS, HEAD, PACKAGES, TAIL, LOCK, MANIFEST = range(11)


def folder(files):
    out = b''
    for tag, data in files:
        out += bytes([tag]) + struct.pack('<I', len(data)) + data
    return out


def main():
    arc = lambda files, layout='old': archives.archive(layout, files)
    deep = arc([('inner.pal', b'pp'), ('text.dat', b'same')])
    nested = arc([('art.dat', b'a'), ('deep.fnt', deep), ('readme.txt', b'not collected')])
    save = lambda name, files: archives.save('StorageArchiveScan', name, folder(files))
    save('nested', [(BASE, arc([('rules.dat', b'r'), ('base.fnt', nested)])),
                    (HEAD, arc([('text.dat', b'same'), ('hidden map.map', b'HM')]))])
    save('cut-short', [(MAPS, arc([('rules.dat', b'rules')])[:-3]), (TAIL, arc([('art.dat', b'tail')]))])
    save('layouts', [(PACKAGES, arc([('rules.dat', b'plain')], 'plain')),
                     (MANIFEST, arc([('art.dat', b'enciphered')], 'enciphered'))])


if __name__ == '__main__':
    main()
