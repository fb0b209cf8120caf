#!/usr/bin/env python3
"""Colour-blind views of Rollmaze's pictures, to check that the ball, the enemies, the coins and the
finish stay apart for players who see colours differently.

    python3 tools/colour_blind.py picture IN.png OUT_DIR
        writes OUT_DIR/IN-protanopia.png, -deuteranopia.png, -tritanopia.png and IN-views.png
        (the picture and its three views side by side)
    python3 tools/colour_blind.py sprites [SPRITES_DIR]
        prints, for each view, the colour difference (CIE76 delta E) between the mean colours of
        the balls and of the enemies, coin and finish; exits 1 when a ball comes nearer than
        MIN_DELTA_E to an enemy in any view

The views are Machado, Oliveira and Fernandes' (2009) matrices at full severity, applied in linear
RGB. Python 3 standard library only."""

import argparse
import struct
import sys
import zlib
from pathlib import Path

VIEWS = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
ENEMIES = ["enemy", "ghost"]
OTHERS = ["coin", "finish"]
# Mean colours nearer than this read as the same at a glance.
MIN_DELTA_E = 20.0


def read_png(path):
    """(width, height, [(r, g, b, a), ...]) of an 8-bit PNG without interlacing."""
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        (n,), tag = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or kind not in (0, 2, 4, 6):
                raise ValueError(f"{path}: only 8-bit grey, RGB and RGBA without interlacing")
        elif tag == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[kind]
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind_of_filter, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + a) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + b) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind_of_filter == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for k in range(0, stride, channels):
            px = line[k:k + channels]
            if channels == 4:
                pixels.append(tuple(px))
            elif channels == 3:
                pixels.append((px[0], px[1], px[2], 255))
            elif channels == 2:
                pixels.append((px[0], px[0], px[0], px[1]))
            else:
                pixels.append((px[0], px[0], px[0], 255))
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(v for p in pixels[y * width:(y + 1) * width] for v in p[:3])
                   for y in range(height))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


TO_LINEAR = [((v / 255) / 12.92 if v <= 10 else (((v / 255) + 0.055) / 1.055) ** 2.4) for v in range(256)]


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    return round(255 * (v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))


def simulate(rgb, matrix):
    lin = [TO_LINEAR[c] for c in rgb[:3]]
    return tuple(to_srgb(sum(m * c for m, c in zip(row, lin))) for row in matrix)


def lab(rgb):
    lin = [TO_LINEAR[min(255, max(0, round(c)))] for c in rgb]
    x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def mean_colour(path, matrix=None):
    """The alpha-weighted mean colour of a sprite, seen through `matrix` when given."""
    _, _, pixels = read_png(path)
    total, sums = 0.0, [0.0, 0.0, 0.0]
    for p in pixels:
        if p[3] < 128:
            continue
        rgb = simulate(p, matrix) if matrix else p[:3]
        for k in range(3):
            sums[k] += rgb[k] * p[3]
        total += p[3]
    return tuple(s / total for s in sums) if total else (0, 0, 0)


def picture(args):
    width, height, pixels = read_png(args.input)
    args.out.mkdir(parents=True, exist_ok=True)
    stem = Path(args.input).stem
    views = [pixels]
    for name, matrix in VIEWS.items():
        cache = {}
        seen = [cache.setdefault(p[:3], simulate(p, matrix)) for p in pixels]
        write_png(args.out / f"{stem}-{name}.png", width, height, seen)
        views.append(seen)
    gap = 8
    sheet_width = len(views) * width + (len(views) - 1) * gap
    sheet = [(255, 255, 255)] * (sheet_width * height)
    for i, view in enumerate(views):
        x0 = i * (width + gap)
        for y in range(height):
            sheet[y * sheet_width + x0:y * sheet_width + x0 + width] = [p[:3] for p in view[y * width:(y + 1) * width]]
    write_png(args.out / f"{stem}-views.png", sheet_width, height, sheet)
    print(f"wrote {args.out}/{stem}-views.png (as seen, {', '.join(VIEWS)})")


def sprites(args):
    folder = args.folder
    balls = sorted(p.stem for p in folder.glob("ball_pattern_*.png"))
    if not balls:
        sys.exit(f"{folder}: no ball_pattern_NN.png")
    worst = (float("inf"), "", "", "")
    for view, matrix in [("as seen", None)] + list(VIEWS.items()):
        means = {name: mean_colour(folder / f"{name}.png", matrix) for name in balls + ENEMIES + OTHERS}
        print(f"{view}:")
        for ball in balls:
            gaps = {other: delta_e(means[ball], means[other]) for other in ENEMIES + OTHERS}
            print(f"  {ball}: " + ", ".join(f"{o} {d:5.1f}" for o, d in gaps.items()))
            for enemy in ENEMIES:
                worst = min(worst, (gaps[enemy], view, ball, enemy))
    print(f"nearest ball to an enemy: {worst[2]} and {worst[3]}, delta E {worst[0]:.1f} ({worst[1]})")
    return 0 if worst[0] >= MIN_DELTA_E else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    steps = parser.add_subparsers(dest="step", required=True)
    one = steps.add_parser("picture")
    one.add_argument("input", type=Path)
    one.add_argument("out", type=Path)
    many = steps.add_parser("sprites")
    many.add_argument("folder", type=Path, nargs="?",
                      default=Path(__file__).resolve().parent.parent / "content" / "sprites")
    args = parser.parse_args()
    try:
        sys.exit(picture(args) if args.step == "picture" else sprites(args))
    except (OSError, ValueError, zlib.error) as e:
        sys.exit(f"colour_blind: {e}")


if __name__ == "__main__":
    main()
