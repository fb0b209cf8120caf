#!/usr/bin/env python3
"""Writes the browser build's home-screen icons, icon-192.png and icon-512.png, into the folder
given: a shaded ball on the play screen's colour, drawn with the sprite generator's PNG writer."""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content.png import write_png  # noqa: E402

BACKGROUND = (0x1D, 0x24, 0x50)
BALL = (0xF2, 0x9E, 0x1F)


def pixel(x, y, size):
    r = size * 0.34
    cx = cy = size / 2
    d = math.hypot(x - cx, y - cy)
    cover = max(0.0, min(1.0, r - d + 0.5))  # anti-aliased edge
    # Lit from the upper left, as the ball sprites are.
    light = max(0.0, 1 - math.hypot(x - (cx - r * 0.35), y - (cy - r * 0.35)) / (r * 1.6))
    ball = [min(255, int(c * (0.55 + 0.45 * light) + 90 * light ** 4)) for c in BALL]
    return bytes(int(b * (1 - cover) + f * cover) for b, f in zip(BACKGROUND, ball)) + b"\xff"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_web_icons.py FOLDER")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        rows = [b"".join(pixel(x + 0.5, y + 0.5, size) for x in range(size)) for y in range(size)]
        write_png(out / ("icon-%d.png" % size), size, size, rows)


if __name__ == "__main__":
    main()
