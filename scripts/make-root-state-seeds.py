#!/usr/bin/env python3
"""Writes the seeds of the RootStateFile and JournalChildNames fuzz targets.

The state files are laid out as the storage root writes them (magic, version,
state, identifier digits, device and inode little-endian, SHA-256 of the 54
bytes before), with a few near misses; the child names are the names the
root's listings accept, one byte ahead choosing the listed kind.
"""

import hashlib
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")
ID = "0123456789abcdef0123456789abcdef"


def state_file(state, identifier=ID, version=1, device=2049, inode=131073):
    head = b"VRST" + bytes([version, state]) + identifier.encode() + struct.pack("<qq", device, inode)
    return head + hashlib.sha256(head).digest()


def write(folder, name, data):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as out:
        out.write(data)


def main():
    write("RootStateFile", "recorded", state_file(1))
    write("RootStateFile", "moved", state_file(2, device=-1, inode=2**62))
    write("RootStateFile", "version-2", state_file(1, version=2))
    write("RootStateFile", "short", state_file(2)[:85])
    damaged = bytearray(state_file(2))
    damaged[40] ^= 1
    write("RootStateFile", "damaged", bytes(damaged))
    # The first byte picks the listed kind: 0 journals, 1 items, 2 staging.
    write("JournalChildNames", "journal", b"\x00jn" + b"%020d" % 42 + b"-" + ID.encode())
    write("JournalChildNames", "item", b"\x01q-" + ID.encode())
    for tag in "pqrst":
        write("JournalChildNames", "staged-" + tag, b"\x02" + tag.encode() + b"-" + ID.encode())
    write("JournalChildNames", "zero-id", b"\x01q-" + b"0" * 32)
    return 0


if __name__ == "__main__":
    sys.exit(main())
