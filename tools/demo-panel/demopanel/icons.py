"""Small PNG posters and logos, drawn from the id so each title differs."""

import functools
import struct
import zlib

from .rng import Rng

_SIZES = {"live": (96, 96), "movie": (120, 180), "series": (120, 180)}


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def _colour(rng):
    return bytes((rng.between(40, 230), rng.between(40, 230), rng.between(40, 230)))


@functools.lru_cache(maxsize=4096)
def icon_png(kind, ident):
    """A PNG for /icons/<kind>/<ident>.png, or None for an unknown kind."""
    if kind not in _SIZES:
        return None
    width, height = _SIZES[kind]
    rng = Rng("icon", kind, ident)
    top, bottom, band = _colour(rng), _colour(rng), _colour(rng)
    band_from = height // 2 - height // 10
    band_to = height // 2 + height // 10
    rows = []
    for y in range(height):
        colour = band if band_from <= y < band_to else (top if y < band_from else bottom)
        rows.append(b"\x00" + colour * width)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + _chunk(b"IEND", b""))
