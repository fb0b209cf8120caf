"""The PNG writer: RGBA rows in, the smallest of a few filterings out."""

import struct
import zlib


def _bytewise_sub(cur, prev, n):
    """Per-byte (cur - prev) mod 256 of two n-byte big-endian ints, with no
    borrow crossing byte boundaries."""
    hi = int.from_bytes(b"\x80" * n, "big")
    lo = int.from_bytes(b"\x7f" * n, "big")
    full = (1 << (8 * n)) - 1
    return (((cur | hi) - (prev & lo)) ^ ((cur ^ prev ^ full) & hi)) & full


def _filtered_streams(rows, stride):
    """Whole-image filter choices (none, sub, up) and a per-row pick."""
    none, sub, up, best = [], [], [], []
    prev = 0
    for row in rows:
        cur = int.from_bytes(row, "big")
        s = _bytewise_sub(cur, cur >> 32, stride).to_bytes(stride, "big")
        u = _bytewise_sub(cur, prev, stride).to_bytes(stride, "big")
        prev = cur
        cands = [b"\x00" + row, b"\x01" + s, b"\x02" + u]
        none.append(cands[0])
        sub.append(cands[1])
        up.append(cands[2])
        best.append(min(cands, key=lambda c: len(zlib.compress(c, 1))))
    return [b"".join(x) for x in (none, sub, up, best)]


def write_png(path, width, height, rows):
    """rows: list of `height` byte strings of width*4 RGBA bytes."""
    stride = width * 4
    streams = _filtered_streams(rows, stride)
    data = min((zlib.compress(s, 9) for s in streams), key=len)

    def chunk(tag, payload):
        body = tag + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", data)
    png += chunk(b"IEND", b"")
    path.write_bytes(png)
