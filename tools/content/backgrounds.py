"""The full-screen backgrounds: a dithered gradient under a faint tiled pattern."""

import math

from .paths import SPRITES
from .png import write_png
from .colours import C, WHITE
from .shapes import (Circle, DotGrid, Offset, Polygon, Rotate, RoundRect, Segment, star_points,
                     Stripes, Union)
from .canvas import Canvas, coverage


BACKGROUNDS = [
    ("#6ec6ff", "#4a5cf0", "dots"),
    ("#5ee0c0", "#2a9d8f", "stripes"),
    ("#c38bff", "#ff6fa8", "bokeh"),
    ("#ffc46b", "#ff6b6b", "diamonds"),
    ("#3a3f9e", "#1b1d45", "stars"),
    ("#a8f0d8", "#4fb6e8", "maze"),
]


BAYER4 = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))


def _tile_levels(cv):
    """Alpha of a canvas as bytes of pattern strength 0..255."""
    rows = []
    for y in range(cv.h):
        rows.append(bytes(min(255, int(a * 255 + 0.5)) for a in cv.A[y * cv.w:(y + 1) * cv.w]))
    return rows


def _lcg(seed):
    return (seed * 1103515245 + 12345) & 0x7FFFFFFF


def _maze_tile(cols, rows, cell):
    """A perfect maze on a torus (depth-first carving), so the tile wraps."""
    w, h = cols * cell, rows * cell
    seen = {(0, 0)}
    stack = [(0, 0)]
    open_edges = set()
    seed = 2024
    while stack:
        i, j = stack[-1]
        nxt = [((i + di) % cols, (j + dj) % rows) for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1))]
        nxt = [n for n in nxt if n not in seen]
        if not nxt:
            stack.pop()
            continue
        seed = _lcg(seed)
        n = nxt[(seed >> 16) % len(nxt)]
        open_edges.add(frozenset(((i, j), n)))
        seen.add(n)
        stack.append(n)
    segs = []
    for j in range(rows):
        for i in range(cols):
            if frozenset(((i, j), ((i + 1) % cols, j))) not in open_edges:
                segs.append(((i + 1) * cell, j * cell, (i + 1) * cell, (j + 1) * cell))
            if frozenset(((i, j), (i, (j + 1) % rows))) not in open_edges:
                segs.append((i * cell, (j + 1) * cell, (i + 1) * cell, (j + 1) * cell))
    cv = Canvas(w, h)
    for x0, y0, x1, y1 in segs:
        for dx in (-w, 0, w):
            for dy in (-h, 0, h):
                if x1 + dx < -8 or x0 + dx > w + 8 or y1 + dy < -8 or y0 + dy > h + 8:
                    continue
                cv.fill(Segment(x0 + dx, y0 + dy, x1 + dx, y1 + dy, 5), WHITE)
    return cv


def _pattern_tile(kind):
    if kind == "dots":
        cv = Canvas(90, 156)
        cv.fill(DotGrid(90, 9, 45, 39), WHITE)
        return cv
    if kind == "stripes":
        cv = Canvas(120, 120)
        cv.fill(Stripes(math.radians(45), 120 / math.sqrt(2) / 2, 22), WHITE)
        return cv
    if kind == "diamonds":
        cv = Canvas(96, 96)
        for cx, cy in ((0, 0), (96, 0), (0, 96), (96, 96), (48, 48)):
            cv.fill(Rotate(RoundRect(cx - 16, cy - 16, cx + 16, cy + 16, 6), math.pi / 4, cx, cy), WHITE)
        return cv
    if kind == "stars":
        cv = Canvas(540, 640)
        seed = 12345
        for _ in range(80):
            seed = _lcg(seed)
            x = (seed >> 8) % 540
            seed = _lcg(seed)
            y = (seed >> 8) % 640
            seed = _lcg(seed)
            r = 1.2 + ((seed >> 8) % 100) / 40
            glint = (seed >> 8) % 3 == 0
            for dx in (-540, 0, 540):
                for dy in (-640, 0, 640):
                    px, py = x + dx, y + dy
                    if not (-12 < px < 552 and -12 < py < 652):
                        continue
                    if glint:
                        cv.fill(Circle(px, py, r * 3), WHITE, opacity=0.25, soft=r * 4)
                        cv.fill(Offset(Polygon(star_points(px, py, r * 2.4, r * 0.7, 4)), 0.5), WHITE)
                    else:
                        cv.fill(Circle(px, py, r * 0.8), WHITE, opacity=0.35 + r / 8)
        return cv
    if kind == "maze":
        return _maze_tile(9, 8, 60)
    cv = Canvas(120, 120)
    plus = Offset(Union(RoundRect(56, 48, 64, 72, 0), RoundRect(48, 56, 72, 64, 0)), 1)
    cv.fill(plus, WHITE, opacity=0.4)
    return cv


def _bokeh(levels, w, h):
    """Large soft-edged circles added onto the pattern strength map."""
    circles = [(180, 260, 260, 60), (930, 540, 330, 45), (300, 1250, 220, 50), (860, 1560, 300, 40),
               (120, 1800, 180, 50), (700, 980, 120, 60)]
    add = [bytes(min(255, v + a) for v in range(256)) for a in range(256)]
    for cx, cy, r, lv in circles:
        for y in range(max(0, cy - r - 1), min(h, cy + r + 2)):
            dy = y + 0.5 - cy
            if abs(dy) > r + 1:
                continue
            half = math.sqrt(max(0.0, (r + 1) ** 2 - dy * dy))
            xa, xb = max(0, int(cx - half)), min(w, int(cx + half) + 1)
            inner = math.sqrt(max(0.0, (r - 1) ** 2 - dy * dy)) if abs(dy) < r - 1 else 0
            ia, ib = int(cx - inner) + 1, int(cx + inner) - 1
            base = y * w
            if inner > 2 and ib > ia:
                ia, ib = max(ia, xa), min(ib, xb)
                levels[base + ia:base + ib] = levels[base + ia:base + ib].translate(add[lv])
            else:
                ia = ib = xa
            for x in list(range(xa, ia)) + list(range(ib, xb)):
                d = math.hypot(x + 0.5 - cx, dy) - r
                c = coverage(d, 0.0)
                if c > 0:
                    levels[base + x] = min(255, levels[base + x] + int(lv * c + 0.5))


def make_background(index, top_hex, bottom_hex, kind):
    w, h = 1080, 1920
    tile = _pattern_tile(kind)
    trows = _tile_levels(tile)
    tw, th = tile.w, tile.h
    reps = w // tw + 2
    wide = [(r * reps)[:w] for r in trows]
    strength = {"stars": 0.55, "bokeh": 0.2, "maze": 0.08}.get(kind, 0.10)
    levels = bytearray(w * h)
    for y in range(h):
        levels[y * w:(y + 1) * w] = wide[y % th]
    if kind == "bokeh":
        _bokeh(levels, w, h)
    top, bottom = C(top_hex), C(bottom_hex)
    tables = {}
    masks = {}
    rows = []
    opaque = b"\xff" * w

    def table(base):
        tab = tables.get(base)
        if tab is None:
            tab = bytes(min(255, int(base + (255 - base) * strength * v / 255 + 0.5)) for v in range(256))
            tables[base] = tab
        return tab

    def mask(y, frac):
        # Ordered dither between two neighbouring levels hides gradient banding.
        q = int(frac * 16)
        key = (y % 4, q)
        m = masks.get(key)
        if m is None:
            cells = bytes(255 if BAYER4[y % 4][x] < q else 0 for x in range(4))
            m = int.from_bytes((cells * (w // 4 + 1))[:w], "big")
            masks[key] = m
        return m

    full = (1 << (8 * w)) - 1
    for y in range(h):
        t = y / (h - 1)
        t = t * t * (3 - 2 * t)
        lv = bytes(levels[y * w:(y + 1) * w])
        row = bytearray(w * 4)
        for c in range(3):
            v = (top[c] + (bottom[c] - top[c]) * t) * 255
            lo = min(254, int(v))
            lo_row = int.from_bytes(lv.translate(table(lo)), "big")
            hi_row = int.from_bytes(lv.translate(table(lo + 1)), "big")
            m = mask(y, v - lo)
            row[c::4] = ((hi_row & m) | (lo_row & (full ^ m))).to_bytes(w, "big")
        row[3::4] = opaque
        rows.append(bytes(row))
    write_png(SPRITES / ("bg_%02d.png" % index), w, h, rows)


def make_backgrounds():
    for i, (top, bottom, kind) in enumerate(BACKGROUNDS):
        make_background(i + 1, top, bottom, kind)
