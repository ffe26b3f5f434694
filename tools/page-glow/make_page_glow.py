#!/usr/bin/env python3
"""Writes the page glow picture: the accent colour, fully opaque in the
top-left corner and fading linearly to clear at one picture width from it.
The page draws it at a low opacity, scaled to its own size.

    python3 tools/page-glow/make_page_glow.py src/screens/common/page-glow.png
"""
import math
import struct
import sys
import zlib

SIZE = 256
ACCENT = (0x45, 0xC7, 0xF1)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def rows():
    for y in range(SIZE):
        row = bytearray(b"\0")  # no filter
        for x in range(SIZE):
            distance = math.hypot(x + 0.5, y + 0.5) / SIZE
            alpha = round(255 * max(0.0, 1.0 - distance))
            row += bytes(ACCENT) + bytes([alpha])
        yield bytes(row)


def main(path):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = zlib.compress(b"".join(rows()), 9)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1])
