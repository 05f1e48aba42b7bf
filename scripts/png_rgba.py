"""The smallest PNG writer the sample art scripts share: 8-bit RGBA rows,
no filter, zlib at its best."""
import struct
import zlib


def png(width, height, rows):
    """An 8-bit RGBA PNG of the rows (each width x 4 bytes)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
