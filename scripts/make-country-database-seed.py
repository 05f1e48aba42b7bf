#!/usr/bin/env python3
"""Writes the fuzz seed of the country database: two IPv4 ranges and one
IPv6 range (each table closed by one more row), in the layout that
tests/TestSupport/Network/CountryDatabaseWriter.h writes."""
import struct
import sys

def build():
    columns = 2
    v4 = [(0x0A000000, b"Testland"), (0x0A000100, b"-")]
    v6 = [(0x2001 << 112, b"Sixland")]
    v4_row, v6_row = 4 * columns, 4 * columns + 12
    v4_at = 21
    v6_at = v4_at + v4_row * (len(v4) + 1)
    records_at = v6_at + v6_row * (len(v6) + 1)
    records = bytearray()
    def pointer(name):
        at = records_at + len(records)
        records.extend(b"\x02xx" + bytes([len(name)]) + name)
        return at
    out = bytearray([1, columns, 26, 12, 19])
    out += struct.pack("<IIII", len(v4), v4_at + 1, len(v6), v6_at + 1)
    for start, name in v4:
        out += struct.pack("<II", start, pointer(name))
    out += struct.pack("<II", 0xFFFFFFFF, 0)
    for start, name in v6:
        out += start.to_bytes(16, "little") + struct.pack("<I", pointer(name)) + bytes(v6_row - 20)
    out += ((1 << 128) - 1).to_bytes(16, "little") + struct.pack("<I", 0) + bytes(v6_row - 20)
    return bytes(out + records)

if __name__ == "__main__":
    path = sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus/IpCountryDatabase/sample.bin"
    with open(path, "wb") as f:
        f.write(build())
