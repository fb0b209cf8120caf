#!/usr/bin/env python3
"""Generates Rollmaze's shipped content: sprites, sounds and fonts.

Run from anywhere: python3 tools/make_content.py
Writes into content/ next to this tools/ folder. Only the Python standard
library is used, and every run produces the same bytes, so the generated files
can be committed and regenerated without noise in the history.

Shapes are drawn as signed distance fields, which gives anti-aliased edges and
soft shadows without supersampling.
"""

import math
import shutil
import struct
import sys
import wave
import zlib
from array import array
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "content"
SPRITES = ROOT / "sprites"
SOUNDS = ROOT / "sounds"
FONTS = ROOT / "fonts"


# ---------------------------------------------------------------- PNG output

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


# ------------------------------------------------------------------- colours

def C(hexcode, a=1.0):
    h = hexcode.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def shade(c, t):
    """t > 0 lightens towards white, t < 0 darkens towards black."""
    if t >= 0:
        return mix(c, (1, 1, 1, c[3]), t)
    return mix(c, (0, 0, 0, c[3]), -t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


WHITE = (1.0, 1.0, 1.0, 1.0)
INK = C("#2b2d42")

GREEN = C("#4cd16a")
BLUE = C("#3d9bff")
RED = C("#f25564")
ORANGE = C("#ff9f2e")
YELLOW = C("#ffd23f")
WALL = C("#f4f5ff")
WALL_SIDE = C("#c9cdf0")
PANEL = C("#fbfbff")
PANEL_EDGE = C("#6c63ff")


# -------------------------------------------------------------------- shapes

INF = float("inf")


def _bbox_union(boxes):
    if any(b is None for b in boxes):
        return None
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def _bbox_grow(b, r):
    if b is None:
        return None
    return (b[0] - r, b[1] - r, b[2] + r, b[3] + r)


class Shape:
    """sd(x, y): signed distance in pixels, negative inside.
    bbox(): (x0, y0, x1, y1) enclosing the inside, or None for unbounded."""

    def bbox(self):
        return None


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def sd(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r

    def bbox(self):
        return (self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.c, self.s = math.cos(angle), math.sin(angle)

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        px = dx * self.c + dy * self.s
        py = -dx * self.s + dy * self.c
        k = math.hypot(px / self.rx, py / self.ry)
        g = math.hypot(px / (self.rx * self.rx), py / (self.ry * self.ry))
        if g < 1e-9:
            return -min(self.rx, self.ry)
        return k * (k - 1.0) / g

    def bbox(self):
        r = max(self.rx, self.ry)
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)


class RoundRect(Shape):
    def __init__(self, x0, y0, x1, y1, r):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hw, self.hh = (x1 - x0) / 2, (y1 - y0) / 2
        self.r = min(r, self.hw, self.hh)
        self.box = (x0, y0, x1, y1)

    def sd(self, x, y):
        qx = abs(x - self.cx) - self.hw + self.r
        qy = abs(y - self.cy) - self.hh + self.r
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - self.r

    def bbox(self):
        return self.box


class Segment(Shape):
    """Capsule of half-width w around the segment a-b."""

    def __init__(self, ax, ay, bx, by, w):
        self.ax, self.ay, self.bx, self.by, self.w = ax, ay, bx, by, w
        self.ex, self.ey = bx - ax, by - ay
        self.ee = self.ex * self.ex + self.ey * self.ey or 1e-9

    def sd(self, x, y):
        wx, wy = x - self.ax, y - self.ay
        t = (wx * self.ex + wy * self.ey) / self.ee
        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
        return math.hypot(wx - self.ex * t, wy - self.ey * t) - self.w

    def bbox(self):
        return (min(self.ax, self.bx) - self.w, min(self.ay, self.by) - self.w,
                max(self.ax, self.bx) + self.w, max(self.ay, self.by) + self.w)


def Polyline(points, w):
    return Union(*[Segment(*points[i], *points[i + 1], w) for i in range(len(points) - 1)])


class Polygon(Shape):
    def __init__(self, pts):
        self.pts = list(pts)
        n = len(self.pts)
        self.edges = []
        for i in range(n):
            xi, yi = self.pts[i]
            xj, yj = self.pts[i - 1]
            ex, ey = xj - xi, yj - yi
            self.edges.append((xi, yi, yj, ex, ey, (ex * ex + ey * ey) or 1e-9))

    def sd(self, x, y):
        d = INF
        s = 1.0
        for xi, yi, yj, ex, ey, ee in self.edges:
            wx, wy = x - xi, y - yi
            t = (wx * ex + wy * ey) / ee
            t = 0.0 if t < 0 else (1.0 if t > 1 else t)
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                s = -s
        return s * math.sqrt(d)

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return (min(xs), min(ys), max(xs), max(ys))


def regular(cx, cy, r, n, angle=-math.pi / 2):
    return [(cx + r * math.cos(angle + i * 2 * math.pi / n),
             cy + r * math.sin(angle + i * 2 * math.pi / n)) for i in range(n)]


def star_points(cx, cy, ro, ri, n=5, angle=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = angle + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Arc(Shape):
    """Round-capped arc of radius R and half-width w from angle a0 to a1
    (radians, increasing clockwise on screen)."""

    def __init__(self, cx, cy, R, a0, a1, w):
        self.cx, self.cy, self.R, self.w = cx, cy, R, w
        self.a0 = a0
        self.span = (a1 - a0) % (2 * math.pi) or 2 * math.pi
        self.p0 = (cx + R * math.cos(a0), cy + R * math.sin(a0))
        self.p1 = (cx + R * math.cos(a1), cy + R * math.sin(a1))

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        a = (math.atan2(dy, dx) - self.a0) % (2 * math.pi)
        if a <= self.span:
            return abs(math.hypot(dx, dy) - self.R) - self.w
        return min(math.hypot(x - self.p0[0], y - self.p0[1]),
                   math.hypot(x - self.p1[0], y - self.p1[1])) - self.w

    def bbox(self):
        r = self.R + self.w
        return (self.cx - r, self.cy - r, self.cx + r, self.cy + r)


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def sd(self, x, y):
        return min(s.sd(x, y) for s in self.shapes)

    def bbox(self):
        return _bbox_union([s.bbox() for s in self.shapes])


class SmoothUnion(Shape):
    def __init__(self, k, *shapes):
        self.k, self.shapes = k, shapes

    def sd(self, x, y):
        k = self.k
        d = self.shapes[0].sd(x, y)
        for s in self.shapes[1:]:
            d2 = s.sd(x, y)
            h = max(k - abs(d - d2), 0.0) / k
            d = min(d, d2) - h * h * k * 0.25
        return d

    def bbox(self):
        return _bbox_union([s.bbox() for s in self.shapes])


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def sd(self, x, y):
        return max(self.a.sd(x, y), self.b.sd(x, y))

    def bbox(self):
        ba, bb = self.a.bbox(), self.b.bbox()
        if ba is None:
            return bb
        if bb is None:
            return ba
        return (max(ba[0], bb[0]), max(ba[1], bb[1]), min(ba[2], bb[2]), min(ba[3], bb[3]))


class Subtract(Shape):
    def __init__(self, a, *cut):
        self.a, self.cut = a, cut

    def sd(self, x, y):
        d = self.a.sd(x, y)
        for c in self.cut:
            d = max(d, -c.sd(x, y))
        return d

    def bbox(self):
        return self.a.bbox()


class Offset(Shape):
    def __init__(self, shape, r):
        self.shape, self.r = shape, r

    def sd(self, x, y):
        return self.shape.sd(x, y) - self.r

    def bbox(self):
        return _bbox_grow(self.shape.bbox(), self.r)


class Outline(Shape):
    """Band of half-width w centred on the edge of a shape."""

    def __init__(self, shape, w):
        self.shape, self.w = shape, w

    def sd(self, x, y):
        return abs(self.shape.sd(x, y)) - self.w

    def bbox(self):
        return _bbox_grow(self.shape.bbox(), self.w)


class Move(Shape):
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy

    def sd(self, x, y):
        return self.shape.sd(x - self.dx, y - self.dy)

    def bbox(self):
        b = self.shape.bbox()
        return None if b is None else (b[0] + self.dx, b[1] + self.dy, b[2] + self.dx, b[3] + self.dy)


class Rotate(Shape):
    def __init__(self, shape, angle, cx, cy):
        self.shape, self.cx, self.cy = shape, cx, cy
        self.c, self.s = math.cos(angle), math.sin(angle)

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.shape.sd(self.cx + dx * self.c + dy * self.s,
                             self.cy - dx * self.s + dy * self.c)

    def bbox(self):
        b = self.shape.bbox()
        if b is None:
            return None
        xs, ys = [], []
        for px, py in ((b[0], b[1]), (b[2], b[1]), (b[0], b[3]), (b[2], b[3])):
            dx, dy = px - self.cx, py - self.cy
            xs.append(self.cx + dx * self.c - dy * self.s)
            ys.append(self.cy + dx * self.s + dy * self.c)
        return (min(xs), min(ys), max(xs), max(ys))


class Place(Shape):
    """Shape drawn in a unit space placed at (ox, oy) and scaled by k."""

    def __init__(self, shape, ox, oy, k):
        self.shape, self.ox, self.oy, self.k = shape, ox, oy, k

    def sd(self, x, y):
        return self.shape.sd((x - self.ox) / self.k, (y - self.oy) / self.k) * self.k

    def bbox(self):
        b = self.shape.bbox()
        if b is None:
            return None
        k = self.k
        return (self.ox + b[0] * k, self.oy + b[1] * k, self.ox + b[2] * k, self.oy + b[3] * k)


class HalfPlane(Shape):
    """Inside where nx*x + ny*y < c."""

    def __init__(self, nx, ny, c):
        n = math.hypot(nx, ny)
        self.nx, self.ny, self.c = nx / n, ny / n, c / n

    def sd(self, x, y):
        return self.nx * x + self.ny * y - self.c


class Stripes(Shape):
    def __init__(self, angle, period, width, phase=0.0):
        self.c, self.s = math.cos(angle), math.sin(angle)
        self.p, self.w, self.phase = period, width / 2, phase

    def sd(self, x, y):
        u = (x * self.c + y * self.s + self.phase) % self.p
        return abs(u - self.p / 2) - self.w


class DotGrid(Shape):
    """Dots of radius r on a hexagonal lattice of spacing s."""

    def __init__(self, s, r, ox=0.0, oy=0.0):
        self.s, self.r, self.ox, self.oy = s, r, ox, oy
        self.sy = s * math.sqrt(3)

    def sd(self, x, y):
        best = INF
        for ox, oy in ((0.0, 0.0), (self.s / 2, self.sy / 2)):
            fx = (x - self.ox - ox) / self.s
            fy = (y - self.oy - oy) / self.sy
            dx = (fx - round(fx)) * self.s
            dy = (fy - round(fy)) * self.sy
            d = math.hypot(dx, dy)
            if d < best:
                best = d
        return best - self.r


# -------------------------------------------------------------------- paints

def linear(x0, y0, x1, y1, stops):
    """Paint varying along the line (x0,y0)-(x1,y1); stops: [(t, colour)]."""
    dx, dy = x1 - x0, y1 - y0
    dd = dx * dx + dy * dy or 1e-9

    def paint(x, y):
        return _stop_colour(stops, ((x - x0) * dx + (y - y0) * dy) / dd)
    return paint


def radial(cx, cy, r, stops):
    def paint(x, y):
        return _stop_colour(stops, math.hypot(x - cx, y - cy) / r)
    return paint


def _stop_colour(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for i in range(1, len(stops)):
        if t <= stops[i][0]:
            t0, c0 = stops[i - 1]
            t1, c1 = stops[i]
            return mix(c0, c1, (t - t0) / ((t1 - t0) or 1e-9))
    return stops[-1][1]


def vgrad(y0, y1, top, bottom):
    return linear(0, y0, 0, y1, [(0, top), (1, bottom)])


# -------------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA float image."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.R = [0.0] * n
        self.G = [0.0] * n
        self.B = [0.0] * n
        self.A = [0.0] * n
        self.place = None

    def at(self, ox, oy, k):
        """Following draws use unit coordinates placed at (ox, oy), scaled by k."""
        self.place = (ox, oy, k)
        return self

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.place = None

    def fill(self, shape, paint, opacity=1.0, soft=0.0, mode="over", clip=None):
        """mode: over, atop (only onto existing pixels) or erase."""
        if self.place:
            ox, oy, k = self.place
            shape = Place(shape, ox, oy, k)
            if clip is not None:
                clip = Place(clip, ox, oy, k)
            soft *= k
            if callable(paint):
                inner = paint
                paint = lambda x, y: inner((x - ox) / k, (y - oy) / k)
        edge = max(soft, 1.0) / 2
        b = shape.bbox()
        if b is None:
            b = (0, 0, self.w, self.h)
        if clip is not None and clip.bbox() is not None:
            cb = clip.bbox()
            b = (max(b[0], cb[0]), max(b[1], cb[1]), min(b[2], cb[2]), min(b[3], cb[3]))
        x0 = max(0, int(math.floor(b[0] - edge - 1)))
        y0 = max(0, int(math.floor(b[1] - edge - 1)))
        x1 = min(self.w, int(math.ceil(b[2] + edge + 1)))
        y1 = min(self.h, int(math.ceil(b[3] + edge + 1)))
        const = not callable(paint)
        if const:
            pr, pg, pb, pa = paint
        R, G, B, A = self.R, self.G, self.B, self.A
        sd = shape.sd
        csd = clip.sd if clip is not None else None
        w = self.w
        for y in range(y0, y1):
            py = y + 0.5
            row = y * w
            for x in range(x0, x1):
                px = x + 0.5
                d = sd(px, py)
                if d >= edge:
                    continue
                cov = _coverage(d, soft)
                if csd is not None:
                    cd = csd(px, py)
                    if cd >= 0.5:
                        continue
                    cov *= _coverage(cd, 0.0)
                if not const:
                    pr, pg, pb, pa = paint(px, py)
                sa = pa * cov * opacity
                if sa <= 0.0:
                    continue
                i = row + x
                if mode == "over":
                    inv = 1.0 - sa
                    R[i] = pr * sa + R[i] * inv
                    G[i] = pg * sa + G[i] * inv
                    B[i] = pb * sa + B[i] * inv
                    A[i] = sa + A[i] * inv
                elif mode == "atop":
                    da = A[i]
                    if da <= 0.0:
                        continue
                    inv = 1.0 - sa
                    R[i] = pr * sa * da + R[i] * inv
                    G[i] = pg * sa * da + G[i] * inv
                    B[i] = pb * sa * da + B[i] * inv
                else:
                    inv = 1.0 - sa
                    R[i] *= inv
                    G[i] *= inv
                    B[i] *= inv
                    A[i] *= inv

    def rows(self):
        out = []
        w = self.w
        R, G, B, A = self.R, self.G, self.B, self.A
        for y in range(self.h):
            row = bytearray(w * 4)
            base = y * w
            for x in range(w):
                i = base + x
                a = A[i]
                if a <= 1e-6:
                    continue
                j = x * 4
                inv = 255.0 / a
                row[j] = min(255, int(R[i] * inv + 0.5))
                row[j + 1] = min(255, int(G[i] * inv + 0.5))
                row[j + 2] = min(255, int(B[i] * inv + 0.5))
                row[j + 3] = min(255, int(a * 255 + 0.5))
            out.append(bytes(row))
        return out

    def save(self, name):
        write_png(SPRITES / (name + ".png"), self.w, self.h, self.rows())


def _coverage(d, soft):
    if soft <= 1.0:
        c = 0.5 - d
        return 0.0 if c < 0 else (1.0 if c > 1 else c)
    t = 0.5 - d / soft
    if t <= 0:
        return 0.0
    if t >= 1:
        return 1.0
    return t * t * (3 - 2 * t)


# --------------------------------------------------------- shared treatments

def gloss_sphere(cv, cx, cy, r, strength=1.0):
    """Soft light from the top left on whatever was drawn inside the circle."""
    cv.fill(Circle(cx, cy, r), radial(cx - r * 0.3, cy - r * 0.35, r * 1.6,
                                      [(0, (0, 0, 0, 0)), (0.55, (0, 0, 0, 0)),
                                       (1, (0.05, 0.02, 0.15, 0.42 * strength))]), mode="atop")
    cv.fill(Outline(Circle(cx, cy, r - r * 0.02), r * 0.02), (0.05, 0.02, 0.15, 0.18 * strength),
            mode="atop")
    cv.fill(Ellipse(cx - r * 0.28, cy - r * 0.42, r * 0.42, r * 0.24, math.radians(-28)),
            (1, 1, 1, 0.42 * strength), soft=r * 0.28, mode="atop")
    cv.fill(Circle(cx - r * 0.38, cy - r * 0.48, r * 0.09), (1, 1, 1, 0.75 * strength),
            soft=r * 0.08, mode="atop")


def lip_button(cv, shape_face, shape_lip, colour, gloss_box=None):
    """Flat button: darker lip below, face with a soft vertical gradient."""
    b = shape_face.bbox()
    cv.fill(shape_lip, shade(colour, -0.28))
    cv.fill(shape_face, vgrad(b[1], b[3], shade(colour, 0.18), colour))
    rim = shade(colour, 0.45)
    cv.fill(Outline(shape_face, 1.2), linear(0, b[1], 0, b[1] + (b[3] - b[1]) * 0.5,
                                             [(0, alpha(rim, 0.7)), (1, alpha(rim, 0.0))]), mode="atop")
    if gloss_box:
        cv.fill(gloss_box, (1, 1, 1, 0.16), soft=2)


# --------------------------------------------------------------------- balls

# The shop sells the balls in this order at rising prices (tools/scenes/make_menus.py names them:
# Cherry, Ocean, Sunny, Tennis, Basketball, Football, Eight Ball, Beach Ball, Candy Swirl, Rainbow,
# Gold Star), so the designs grow finer along it and the dearest is the gold one.
CHERRY, OCEAN, SUNNY, SWIRL_PINK = C("#ff5f57"), C("#3d9bff"), C("#ffcc33"), C("#ff6fb5")
BASKET_ORANGE, TENNIS_LIME = C("#f28b30"), C("#c6e84a")
OUTER_COLOURS = [
    C("#ff7a73"), C("#5fb0ff"), C("#ffd84f"), C("#d8f76a"), C("#ffa552"), C("#ffffff"),
    C("#8f96c8"), C("#52e0d2"), C("#ff8cc6"), C("#c38bff"), C("#ffe27a"),
]

CX = CY = 64.0
RB = 63.5


def ball_plain(cv):
    base = CHERRY
    cv.fill(Circle(CX, CY, RB), radial(50, 44, 90, [(0, shade(base, 0.15)), (1, shade(base, -0.12))]))


def ball_striped(cv):
    base = OCEAN
    cv.fill(Circle(CX, CY, RB), base)
    cv.fill(Stripes(math.radians(35), 30, 11), C("#ffffff"), mode="atop")


def ball_dotted(cv):
    cv.fill(Circle(CX, CY, RB), SUNNY)
    cv.fill(DotGrid(30, 7.5, 4, 6), C("#ff5f87"), mode="atop")


def ball_gold_star(cv):
    """Polished gold with a white-gold star and a ring of sparkles: the dearest ball."""
    cv.fill(Circle(CX, CY, RB), linear(20, 10, 108, 118, [(0.0, C("#fff3b0")), (0.3, C("#ffd23f")),
                                                            (0.6, C("#e0a21a")), (0.8, C("#ffd86a")),
                                                            (1.0, C("#a8700e"))]))
    cv.fill(Outline(Circle(CX, CY, 54), 2.6), (1, 0.97, 0.8, 0.7), mode="atop")
    star = Offset(Polygon(star_points(64, 67, 38, 16)), 4)
    cv.fill(Move(star, 0, 2.5), (0.45, 0.25, 0.0, 0.35), soft=4, mode="atop")
    cv.fill(star, linear(0, 24, 0, 110, [(0, C("#ffffff")), (1, C("#fff0b8"))]), mode="atop")
    for k in range(8):
        a = k * math.pi / 4 + math.pi / 8
        cv.fill(Circle(CX + 47 * math.cos(a), CY + 47 * math.sin(a), 2.6), C("#fffbe6"), mode="atop")


def ball_swirl(cv):
    cv.fill(Circle(CX, CY, RB), C("#ffffff"))
    arms, pitch = 3, 44.0

    class Swirl(Shape):
        def sd(self, x, y):
            dx, dy = x - CX, y - CY
            r = math.hypot(dx, dy) + 1e-6
            f = (math.atan2(dy, dx) * arms / (2 * math.pi) + r / pitch) % 1.0
            g = math.hypot(1 / pitch, arms / (2 * math.pi * r))
            return (abs(f - 0.5) - 0.25) / g
    cv.fill(Swirl(), SWIRL_PINK, mode="atop")
    cv.fill(Circle(CX, CY, 7), C("#ff4f9e"), mode="atop")


def ball_football(cv):
    cv.fill(Circle(CX, CY, RB), C("#f7f8fc"))
    ink = C("#2b2d42")
    seam = C("#9aa0b8")
    inner = regular(CX, CY + 2, 19, 5)
    outers = []
    for vx, vy in inner:
        a = math.atan2(vy - CY - 2, vx - CX)
        ox, oy = CX + 56 * math.cos(a), CY + 2 + 56 * math.sin(a)
        outers.append(regular(ox, oy, 17, 5, a + math.pi))
    for i, (vx, vy) in enumerate(inner):
        o = outers[i]
        cv.fill(Segment(vx, vy, o[0][0], o[0][1], 1.3), seam, mode="atop")
        nxt = outers[(i + 1) % 5]
        cv.fill(Segment(o[4][0], o[4][1], nxt[1][0], nxt[1][1], 1.3), seam, mode="atop")
    cv.fill(Offset(Polygon(inner), 2), ink, mode="atop")
    for o in outers:
        cv.fill(Offset(Polygon(o), 2), ink, mode="atop")


def ball_eight(cv):
    cv.fill(Circle(CX, CY, RB), radial(50, 44, 90, [(0, C("#3a3d58")), (1, C("#1d1e2c"))]))
    cv.fill(Circle(CX, 57, 25), C("#fbfbff"), mode="atop")
    eight = Union(Outline(Ellipse(CX, 48.5, 7.2, 6.6), 2.6), Outline(Ellipse(CX, 64, 8.6, 8.0), 2.8))
    cv.fill(eight, C("#1d1e2c"), mode="atop")


def ball_gradient(cv):
    stops = [(0.0, C("#ff5f87")), (0.25, C("#ff9f2e")), (0.45, C("#ffd23f")),
             (0.65, C("#4cd16a")), (0.82, C("#3d9bff")), (1.0, C("#8d5cf6"))]
    cv.fill(Circle(CX, CY, RB), linear(14, 8, 114, 120, stops))


def ball_beach(cv):
    cv.fill(Circle(CX, CY, RB), C("#ffffff"))
    ax, ay = 56, 52
    cols = [C("#ff5f57"), None, C("#ffcc33"), None, C("#3d9bff"), None]
    for i, col in enumerate(cols):
        if col is None:
            continue
        a0 = math.radians(-100 + i * 60)
        a1 = a0 + math.radians(60)
        am = (a0 + a1) / 2
        pts = [(ax, ay)] + [(ax + 140 * math.cos(a), ay + 140 * math.sin(a)) for a in (a0, am, a1)]
        cv.fill(Polygon(pts), col, mode="atop")
    cv.fill(Ellipse(ax, ay, 11, 9, math.radians(-30)), C("#ffffff"), mode="atop")
    cv.fill(Outline(Ellipse(ax, ay, 11, 9, math.radians(-30)), 1), (0, 0, 0, 0.1), mode="atop")


def ball_basket(cv):
    base = BASKET_ORANGE
    cv.fill(Circle(CX, CY, RB), radial(50, 44, 90, [(0, shade(base, 0.12)), (1, shade(base, -0.1))]))
    seam = C("#5a2a12")
    cv.fill(DotGrid(5, 0.9), (0.35, 0.15, 0.05, 0.18), mode="atop")
    cv.fill(Segment(CX, -5, CX, 133, 1.8), seam, mode="atop")
    cv.fill(Segment(-5, CY, 133, CY, 1.8), seam, mode="atop")
    cv.fill(Outline(Circle(-26, CY, 70), 1.8), seam, mode="atop")
    cv.fill(Outline(Circle(154, CY, 70), 1.8), seam, mode="atop")


def ball_tennis(cv):
    base = TENNIS_LIME
    cv.fill(Circle(CX, CY, RB), radial(50, 44, 90, [(0, shade(base, 0.15)), (1, shade(base, -0.08))]))
    cv.fill(Outline(Circle(-38, 30, 86), 3.6), C("#ffffff"), mode="atop")
    cv.fill(Outline(Circle(166, 98, 86), 3.6), C("#ffffff"), mode="atop")


BALL_DESIGNS = [ball_plain, ball_striped, ball_dotted, ball_tennis, ball_basket, ball_football,
                ball_eight, ball_beach, ball_swirl, ball_gradient, ball_gold_star]


def draw_ball(cv, index):
    BALL_DESIGNS[index](cv)
    gloss_sphere(cv, CX, CY, RB)


def make_balls():
    for i in range(len(BALL_DESIGNS)):
        cv = Canvas(128, 128)
        draw_ball(cv, i)
        cv.save("ball_%02d" % (i + 1))
        cv = Canvas(128, 128)
        col = OUTER_COLOURS[i]
        cv.fill(Circle(CX, CY, 63), radial(CX, CY, 64, [(0, alpha(col, 0)), (0.62, alpha(col, 0.0)),
                                                         (0.84, alpha(col, 0.45)), (0.9, alpha(col, 0.55)),
                                                         (1.0, alpha(col, 0.0))]), soft=2)
        cv.fill(Outline(Circle(CX, CY, 55), 3.2), alpha(shade(col, 0.35), 0.95))
        cv.fill(Outline(Circle(CX, CY, 55), 1.0), (1, 1, 1, 0.7))
        cv.save("ball_outer_%02d" % (i + 1))


# ------------------------------------------------------------- maze pieces

def make_tiles():
    cv = Canvas(64, 64)
    cv.fill(RoundRect(0, 0, 64, 64, 12), WALL_SIDE)
    cv.fill(RoundRect(0, 0, 64, 56, 12), vgrad(0, 56, C("#ffffff"), WALL))
    cv.fill(RoundRect(6, 5, 58, 20, 7), (1, 1, 1, 0.55), soft=3)
    cv.save("wall")

    cv = Canvas(64, 64)
    cv.fill(RoundRect(-20, 0, 84, 64, 0), WALL_SIDE)
    cv.fill(RoundRect(-20, 0, 84, 54, 0), vgrad(0, 54, C("#ffffff"), WALL))
    cv.fill(RoundRect(-20, 4, 84, 16, 0), (1, 1, 1, 0.5), soft=3)
    cv.save("wall_h")

    cv = Canvas(64, 64)
    cv.fill(RoundRect(0, -20, 64, 84, 0), WALL_SIDE)
    cv.fill(RoundRect(5, -20, 59, 84, 0), linear(5, 0, 59, 0, [(0, C("#ffffff")), (1, WALL)]))
    cv.fill(RoundRect(10, -20, 22, 84, 0), (1, 1, 1, 0.5), soft=3)
    cv.save("wall_v")

    cv = Canvas(64, 64)
    cv.fill(RoundRect(0, 0, 64, 64, 0), (1, 1, 1, 0.10))
    cv.fill(RoundRect(3, 3, 61, 61, 10), (1, 1, 1, 0.08))
    cv.fill(Outline(RoundRect(3, 3, 61, 61, 10), 0.8), (1, 1, 1, 0.14))
    cv.save("floor")


def draw_coin(cv, cx, cy, r):
    cv.fill(Circle(cx, cy, r), linear(0, cy - r, 0, cy + r, [(0, C("#ffd44d")), (1, C("#e8941a"))]))
    cv.fill(Circle(cx, cy, r * 0.8), linear(0, cy - r, 0, cy + r, [(0, C("#f0a321")), (1, C("#ffd95e"))]))
    cv.fill(Circle(cx, cy, r * 0.74), radial(cx - r * 0.2, cy - r * 0.25, r,
                                              [(0, C("#ffe680")), (1, C("#ffc233"))]))
    star = Offset(Polygon(star_points(cx, cy + r * 0.03, r * 0.44, r * 0.19)), r * 0.05)
    cv.fill(Move(star, 0, r * 0.05), C("#fff1b3"))
    cv.fill(star, C("#eea020"))
    cv.fill(Ellipse(cx - r * 0.3, cy - r * 0.5, r * 0.34, r * 0.14, math.radians(-25)),
            (1, 1, 1, 0.55), soft=r * 0.18, mode="atop")


def draw_enemy(cv, ox, oy, size):
    with cv.at(ox, oy, size / 128):
        spikes = Offset(Polygon(star_points(64, 66, 60, 46, 12, -math.pi / 2)), 2)
        cv.fill(spikes, linear(0, 0, 0, 128, [(0, C("#f0505f")), (1, C("#b01e34"))]))
        cv.fill(Circle(64, 66, 48), radial(52, 52, 70, [(0, C("#ff7070")), (1, C("#e0344a"))]))
        gloss_sphere(cv, 64, 66, 48, 0.8)
        for ex in (47, 81):
            cv.fill(Ellipse(ex, 66, 10.5, 12.5), C("#ffffff"))
            cv.fill(Circle(ex + (3 if ex < 64 else -3), 69, 5.5), INK)
            cv.fill(Circle(ex + (1.5 if ex < 64 else -4.5), 67, 1.8), C("#ffffff"))
        cv.fill(Segment(33, 45, 56, 55, 4.2), INK)
        cv.fill(Segment(95, 45, 72, 55, 4.2), INK)
        cv.fill(Arc(64, 102, 13, math.radians(-150), math.radians(-30), 3.4), INK)


def draw_finish(name, glow, hole, flag_colour):
    """The finish: a hole with a flag in a glow; `glow` three colours inside out, `hole` two."""
    cv = Canvas(128, 128)
    cv.fill(Circle(64, 64, 64), radial(64, 64, 64, [(0, C(glow[0], 1.0)), (0.6, C(glow[1], 0.8)),
                                                     (1, C(glow[2], 0.0))]))
    cv.fill(Circle(64, 64, 40), C("#ffffff"))
    cv.fill(Circle(64, 64, 34), radial(64, 50, 44, [(0, C(hole[0])), (1, C(hole[1]))]))
    cv.fill(Ellipse(64, 80, 22, 8), (1, 1, 1, 0.12), soft=6)
    cv.fill(Segment(66, 30, 66, 72, 2.6), C("#f4f5ff"))
    flag = Polygon([(68, 28), (98, 36), (68, 50)])
    cv.fill(Offset(flag, 1.5), C(flag_colour))
    cv.fill(Circle(66, 72, 4), C("#ffffff"))
    cv.fill(Ellipse(56, 44, 14, 6, math.radians(-20)), (1, 1, 1, 0.18), soft=6)
    cv.save(name)


def make_markers():
    cv = Canvas(64, 64)
    draw_coin(cv, 32, 32, 31.5)
    cv.save("coin")

    draw_finish("finish", ("#fff3a0", "#ffe066", "#ffd23f"), ("#3b3f78", "#1b1c38"), "#ff5f57")

    cv = Canvas(64, 64)
    cv.fill(Circle(32, 32, 30), (1, 1, 1, 0.16))
    cv.fill(Outline(Circle(32, 32, 27), 2.6), (1, 1, 1, 0.75))
    cv.fill(Circle(32, 32, 6), (1, 1, 1, 0.5))
    cv.save("start")

    cv = Canvas(128, 128)
    draw_enemy(cv, 0, 0, 128)
    cv.save("enemy")

    cv = Canvas(16, 16)
    cv.fill(Circle(8, 8, 8), (1, 1, 1, 0.35), soft=6)
    cv.fill(Circle(8, 8, 4), (1, 1, 1, 0.95))
    cv.save("path_dot")


# ------------------------------------------------------------- level looks

# Pages 2 to 6 of the levels: the finish in each page's hue (page 1 keeps "finish").
PAGE_FINISHES = [
    (("#c8ffd8", "#6fe3a0", "#2fbf71"), ("#1f4a3a", "#0c2219"), "#ffd54a"),
    (("#fff0b0", "#ffc857", "#ff9f1c"), ("#4a3312", "#1f1405"), "#4dd6ff"),
    (("#ffd0c8", "#ff8a70", "#ef476f"), ("#4a1620", "#1f070c"), "#ffe066"),
    (("#f0d0ff", "#c77dff", "#9d4edd"), ("#3a1458", "#160622"), "#80ffdb"),
    (("#d0e4ff", "#7aa7ff", "#4361ee"), ("#141c4a", "#05081f"), "#ff5f57"),
]


def make_level_looks():
    for page, (glow, hole, flag) in enumerate(PAGE_FINISHES, 2):
        draw_finish("finish_%d" % page, glow, hole, flag)

    # A ghost: the one enemy that floats through walls, so it must look unlike the others.
    cv = Canvas(128, 128)
    hem = [(18 + 92 * i / 8, 112 - (10 if i % 2 else 0)) for i in range(9)]
    body = Union(Circle(64, 58, 46), Polygon([(18, 58), (110, 58)] + hem[::-1]))
    cv.fill(Move(body, 0, 4), (0.1, 0.05, 0.25, 0.25), soft=6)
    cv.fill(body, linear(0, 12, 0, 112, [(0, C("#ffffff", 0.95)), (1, C("#c9d2ff", 0.8))]))
    for ex in (48, 80):
        cv.fill(Ellipse(ex, 56, 9, 12), C("#2b2d42"))
        cv.fill(Circle(ex - 2, 52, 3), C("#ffffff"))
    cv.fill(Ellipse(64, 82, 9, 6), C("#2b2d42", 0.8))
    cv.save("ghost")


# ------------------------------------------------------------------------ UI

def make_panels():
    for name, size, r, edge in (("panel", 512, 56, 10), ("panel_small", 256, 32, 6)):
        cv = Canvas(size, size)
        cv.fill(RoundRect(0, 0, size, size, r), PANEL_EDGE)
        cv.fill(RoundRect(edge, edge, size - edge, size - edge, r - edge),
                vgrad(edge, size - edge, PANEL, C("#eceefd")))
        cv.save(name)

    for name, col in (("button", GREEN), ("button_blue", BLUE), ("button_red", RED),
                      ("button_orange", ORANGE)):
        cv = Canvas(256, 96)
        lip_button(cv, RoundRect(2, 2, 254, 86, 30), RoundRect(2, 10, 254, 94, 30), col,
                   RoundRect(18, 9, 238, 34, 12))
        cv.save(name)

    cv = Canvas(128, 128)
    lip_button(cv, Circle(64, 60, 58), Circle(64, 68, 58), GREEN,
               Ellipse(64, 30, 36, 16))
    cv.save("button_round")

    cv = Canvas(128, 128)
    lip_button(cv, RoundRect(2, 2, 126, 116, 28), RoundRect(2, 10, 126, 126, 28), BLUE,
               RoundRect(14, 10, 114, 40, 14))
    cv.save("level_button")

    cv = Canvas(64, 64)
    cv.fill(Circle(32, 32, 32), radial(32, 32, 32, [(0, alpha(YELLOW, 0)), (0.7, alpha(YELLOW, 0.0)),
                                                     (0.85, alpha(YELLOW, 0.5)), (1, alpha(YELLOW, 0))]))
    cv.fill(Outline(Circle(32, 32, 26.5), 3.2), C("#ffd23f"))
    cv.fill(Outline(Circle(32, 32, 26.5), 1.0), C("#fff6c8"))
    cv.save("level_marker")

    cv = Canvas(256, 256)
    cv.fill(RoundRect(0, 4, 256, 256, 34), C("#d6d9f3"))
    cv.fill(RoundRect(0, 0, 256, 246, 34), vgrad(0, 246, C("#ffffff"), C("#f1f2fc")))
    cv.fill(Circle(128, 122, 92), radial(128, 122, 92, [(0, C("#e3e6fb", 1)), (1, C("#e3e6fb", 0))]))
    cv.fill(Ellipse(128, 206, 56, 11), (0.15, 0.1, 0.35, 0.12), soft=10)
    cv.save("ball_card")

    cv = Canvas(8, 8)
    cv.fill(RoundRect(-2, -2, 10, 10, 0), WHITE)
    cv.save("white")


def make_focus_ring():
    """The keyboard focus: a bright ring with a soft glow, stretched over the focused button."""
    cv = Canvas(256, 160)
    cv.fill(RoundRect(6, 6, 250, 154, 44), alpha(YELLOW, 0.0))
    cv.fill(Outline(RoundRect(10, 10, 246, 150, 40), 9), alpha(YELLOW, 0.45), soft=6)
    cv.fill(Outline(RoundRect(10, 10, 246, 150, 40), 4.5), C("#fff3a0"))
    cv.save("focus_ring")


def mode_card(name, colour, picto):
    cv = Canvas(384, 512)
    card = RoundRect(0, 0, 384, 500, 44)
    cv.fill(RoundRect(0, 10, 384, 512, 44), C("#cfd3f0"))
    cv.fill(card, C("#ffffff"))
    top = Intersect(card, HalfPlane(0, 1, 360))
    cv.fill(top, linear(0, 0, 0, 360, [(0, shade(colour, 0.2)), (1, colour)]))
    cv.fill(Intersect(card, HalfPlane(0, 1, 360)), (1, 1, 1, 0.08),
            clip=DotGrid(36, 5, 10, 10))
    cv.fill(Outline(card, 1.5), linear(0, 0, 0, 160, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
    cv.fill(Circle(192, 180, 120), (1, 1, 1, 0.14))
    picto(cv)
    cv.fill(RoundRect(132, 404, 252, 416, 6), alpha(colour, 0.35))
    cv.save(name)


def picto_maze(cv):
    cx, cy, s = 192, 180, 176
    x0, y0 = cx - s / 2, cy - s / 2
    cv.fill(Move(RoundRect(x0, y0, x0 + s, y0 + s, 26), 0, 6), (0.1, 0.1, 0.3, 0.2), soft=10)
    cv.fill(RoundRect(x0, y0, x0 + s, y0 + s, 26), C("#ffffff"))
    g = (s - 40) / 4
    ox, oy = x0 + 20, y0 + 20
    cv.fill(RoundRect(ox, oy, ox + 4 * g, oy + 4 * g, 14), C("#eef0ff"))
    walls = [((1, 0), (1, 3)), ((2, 1), (2, 4)), ((3, 0), (3, 3)), ((3.55, 1.5), (4, 1.5))]
    for (a, b), (c, d) in walls:
        cv.fill(Segment(ox + a * g, oy + b * g, ox + c * g, oy + d * g, 5), C("#6c63ff"))
    cv.fill(Outline(RoundRect(ox, oy, ox + 4 * g, oy + 4 * g, 14), 5), C("#6c63ff"))
    fx, fy = ox + 3.5 * g, oy + 0.5 * g
    cv.fill(Circle(fx, fy, 15), radial(fx, fy, 15, [(0, C("#ffd23f", 0.9)), (1, C("#ffd23f", 0))]))
    cv.fill(Circle(fx, fy, 8), C("#1b1c38"))
    for t in range(5):
        cv.fill(Circle(ox + 0.5 * g, oy + (1.1 + t * 0.45) * g, 3.5), alpha(C("#ff5f57"), 0.5))
    for t in range(2):
        cv.fill(Circle(ox + (1.0 + t * 0.5) * g, oy + 3.5 * g, 3.5), alpha(C("#ff5f57"), 0.5))
    with cv.at(ox + 0.5 * g - 12, oy + 0.5 * g - 12, 24 / 128):
        draw_ball(cv, 0)


def picto_timer(cv):
    cx, cy = 192, 192
    cv.fill(Move(Circle(cx, cy, 78), 0, 6), (0.1, 0.1, 0.3, 0.2), soft=10)
    cv.fill(RoundRect(cx - 18, cy - 112, cx + 18, cy - 92, 8), C("#ffffff"))
    cv.fill(RoundRect(cx - 8, cy - 96, cx + 8, cy - 76, 3), C("#ffffff"))
    cv.fill(Rotate(RoundRect(cx - 8, cy - 98, cx + 8, cy - 78, 4), math.radians(45), cx, cy), C("#ffffff"))
    cv.fill(Circle(cx, cy, 78), C("#ffffff"))
    cv.fill(Circle(cx, cy, 64), C("#fff4e3"))
    ink = C("#ff7a1a")
    for i in range(12):
        a = i * math.pi / 6
        r0 = 50 if i % 3 else 44
        cv.fill(Segment(cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                        cx + 56 * math.cos(a), cy + 56 * math.sin(a), 2.6 if i % 3 else 3.6), alpha(ink, 0.8))
    sweep = Intersect(Circle(cx, cy, 40), Polygon([(cx, cy), (cx, cy - 60), (cx + 60, cy - 60), (cx + 60, cy)]))
    cv.fill(sweep, alpha(ink, 0.25))
    cv.fill(Segment(cx, cy, cx + 30, cy - 26, 5), INK)
    cv.fill(Segment(cx, cy, cx, cy - 44, 4), C("#ff5f57"))
    cv.fill(Circle(cx, cy, 8), INK)


def picto_enemy(cv):
    cv.fill(Ellipse(192, 262, 70, 12), (0.1, 0.05, 0.2, 0.25), soft=14)
    draw_enemy(cv, 192 - 88, 190 - 92, 176)


def make_mode_cards():
    mode_card("mode_classic", C("#3d9bff"), picto_maze)
    mode_card("mode_timed", C("#ff9f2e"), picto_timer)
    mode_card("mode_enemy", C("#8d5cf6"), picto_enemy)


# --------------------------------------------------------------------- icons

ICON_GLYPHS = {}


def glyph(name):
    def reg(fn):
        ICON_GLYPHS[name] = fn
        return fn
    return reg


@glyph("pause")
def _g_pause():
    return Union(RoundRect(24, 18, 42, 78, 6), RoundRect(54, 18, 72, 78, 6))


@glyph("play")
def _g_play():
    return Offset(Polygon([(32, 22), (74, 48), (32, 74)]), 6)


@glyph("restart")
def _g_restart():
    a1 = math.radians(-105)
    arc = Arc(48, 50, 27, math.radians(-30), a1, 5.5)
    ex, ey = 48 + 27 * math.cos(a1), 50 + 27 * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    head = Offset(Polygon([(ex - tx * 3 + ty * 13, ey - ty * 3 - tx * 13), (ex + tx * 14, ey + ty * 14),
                           (ex - tx * 3 - ty * 13, ey - ty * 3 + tx * 13)]), 2.5)
    return Union(arc, head)


@glyph("home")
def _g_home():
    roof = Offset(Polygon([(48, 14), (84, 46), (12, 46)]), 3)
    body = RoundRect(22, 38, 74, 82, 6)
    door = RoundRect(41, 58, 55, 90, 4)
    return Subtract(Union(roof, body), door)


@glyph("levels")
def _g_levels():
    cells = []
    for j in range(3):
        for i in range(3):
            x, y = 15 + i * 24, 15 + j * 24
            cells.append(RoundRect(x, y, x + 18, y + 18, 5))
    return Union(*cells)


@glyph("modes")
def _g_modes():
    return Union(Circle(29, 29, 14), RoundRect(53, 15, 81, 43, 6),
                 Offset(Polygon([(29, 55), (43, 79), (15, 79)]), 3),
                 RoundRect(63, 51, 71, 83, 4), RoundRect(51, 63, 83, 71, 4))


@glyph("next")
def _g_next():
    return Union(Offset(Polygon([(24, 24), (60, 48), (24, 72)]), 5), RoundRect(62, 20, 76, 76, 5))


@glyph("left")
def _g_left():
    return Polyline([(58, 18), (32, 48), (58, 78)], 7.5)


@glyph("right")
def _g_right():
    return Polyline([(38, 18), (64, 48), (38, 78)], 7.5)


@glyph("back")
def _g_back():
    return Union(Segment(28, 48, 76, 48, 6.5), Polyline([(48, 24), (24, 48), (48, 72)], 6.5))


def _speaker():
    return Offset(Union(Polygon([(14, 38), (30, 38), (50, 20), (50, 76), (30, 58), (14, 58)])), 3)


@glyph("sound_on")
def _g_sound_on():
    a0, a1 = math.radians(-45), math.radians(45)
    return Union(_speaker(), Arc(50, 48, 14, a0, a1, 4), Arc(50, 48, 28, a0, a1, 4))


@glyph("sound_off")
def _g_sound_off():
    return Union(_speaker(), Segment(62, 36, 84, 60, 4.5), Segment(84, 36, 62, 60, 4.5))


def _notes():
    heads = Union(Ellipse(29, 70, 12, 9, math.radians(-22)), Ellipse(67, 62, 12, 9, math.radians(-22)))
    stems = Union(RoundRect(36, 22, 42, 70, 2), RoundRect(74, 14, 80, 62, 2))
    beam = Polygon([(36, 20), (80, 10), (80, 24), (36, 34)])
    return Union(heads, stems, beam)


@glyph("music_on")
def _g_music_on():
    return _notes()


@glyph("music_off")
def _g_music_off():
    slash = Segment(16, 16, 82, 82, 4.5)
    return Union(Subtract(_notes(), Offset(slash, 5)), slash)


@glyph("settings")
def _g_settings():
    teeth = [Rotate(RoundRect(40, 8, 56, 88, 4), i * math.pi / 4, 48, 48) for i in range(4)]
    return Subtract(Union(Circle(48, 48, 30), *teeth), Circle(48, 48, 12))


@glyph("lock")
def _g_lock():
    shackle = Intersect(Outline(RoundRect(30, 14, 66, 58, 18), 5), HalfPlane(0, 1, 48))
    body = RoundRect(20, 42, 76, 84, 9)
    hole = Union(Circle(48, 59, 6), RoundRect(45, 59, 51, 72, 2))
    return Union(shackle, Subtract(body, hole))


@glyph("rate")
def _g_rate():
    heart = SmoothUnion(5, Circle(31, 36, 18), Circle(65, 36, 18),
                        Offset(Polygon([(16, 44), (80, 44), (48, 78)]), 3))
    return heart


@glyph("more")
def _g_more():
    return Union(Circle(22, 48, 9), Circle(48, 48, 9), Circle(74, 48, 9))


@glyph("exit")
def _g_exit():
    ring = Arc(48, 52, 28, math.radians(-55), math.radians(235), 5)
    return Union(ring, Segment(48, 14, 48, 46, 5.5))


@glyph("timer")
def _g_timer():
    return Union(Outline(Circle(48, 54, 28), 5), RoundRect(38, 8, 58, 18, 4), RoundRect(44, 14, 52, 28, 2),
                 Rotate(RoundRect(44, 18, 52, 30, 3), math.radians(45), 48, 54),
                 Segment(48, 54, 48, 38, 4), Segment(48, 54, 58, 60, 4), Circle(48, 54, 5))


@glyph("check")
def _g_check():
    return Polyline([(22, 50), (40, 68), (74, 28)], 8)


def make_icons():
    for name, fn in ICON_GLYPHS.items():
        shape = fn()
        cv = Canvas(96, 96)
        cv.fill(Move(shape, 0, 3), (0.08, 0.05, 0.2, 0.28), soft=5)
        cv.fill(shape, vgrad(10, 86, C("#ffffff"), C("#eef0ff")))
        cv.save("icon_" + name)

    star = Offset(Polygon(star_points(48, 51, 41, 18)), 4)
    cv = Canvas(96, 96)
    cv.fill(Move(star, 0, 3), (0.3, 0.15, 0.0, 0.25), soft=5)
    cv.fill(star, C("#e8941a"))
    cv.fill(Offset(star, -4), linear(0, 10, 0, 90, [(0, C("#ffe066")), (1, C("#ffbb1f"))]))
    cv.fill(Ellipse(40, 34, 12, 6, math.radians(-30)), (1, 1, 1, 0.5), soft=6, mode="atop")
    cv.save("icon_star")

    cv = Canvas(96, 96)
    cv.fill(star, (0.2, 0.2, 0.4, 0.16))
    cv.fill(Outline(Offset(star, -2.5), 2.5), C("#c3c7e6"))
    cv.save("icon_star_empty")

    cv = Canvas(96, 96)
    cv.fill(Circle(48, 51, 42), (0.3, 0.15, 0.0, 0.25), soft=5)
    draw_coin(cv, 48, 48, 42)
    cv.save("icon_coin")


# ---------------------------------------------------------------------- logo

def make_logo():
    cv = Canvas(512, 256)
    banner = RoundRect(6, 6, 506, 238, 56)
    cv.fill(RoundRect(6, 18, 506, 250, 56), C("#3f36b8"))
    cv.fill(banner, linear(0, 6, 0, 238, [(0, C("#8a7dff")), (1, C("#5b4ef0"))]))
    cv.fill(Outline(banner, 1.5), linear(0, 6, 0, 120, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    inner = RoundRect(26, 26, 486, 218, 40)
    cv.fill(inner, (0.1, 0.05, 0.35, 0.22))
    g = 46
    ox, oy = 26 + (460 - 10 * g) / 2, 26 + (192 - 4 * g) / 2
    walls = [((0, 0), (10, 0)), ((0, 4), (10, 4)), ((0, 0), (0, 3)), ((10, 1), (10, 4)),
             ((1, 1), (4, 1)), ((2, 1), (2, 3)), ((1, 3), (2, 3)), ((3, 2), (3, 4)),
             ((4, 2), (6, 2)), ((5, 0), (5, 1)), ((5, 3), (7, 3)), ((7, 1), (7, 3)),
             ((6, 1), (9, 1)), ((8, 2), (10, 2)), ((8, 3), (9, 3))]
    for (a, b), (c, d) in walls:
        seg = Segment(ox + a * g, oy + b * g, ox + c * g, oy + d * g, 6)
        cv.fill(Move(seg, 0, 4), (0.1, 0.05, 0.3, 0.35), soft=4)
        cv.fill(seg, vgrad(0, 256, C("#ffffff"), C("#e4e6ff")))
    trail = [(0.5, 0.5), (1.5, 0.5), (2.5, 0.5), (3.5, 0.5), (4.5, 0.5), (4.5, 1.5), (3.5, 1.5),
             (2.5, 1.5)]
    for i, (tx, ty) in enumerate(trail[1:]):
        cv.fill(Circle(ox + tx * g, oy + ty * g, 4), (1, 1, 1, 0.35 + 0.06 * i))
    fx, fy = ox + 9.5 * g, oy + 3.5 * g
    cv.fill(Circle(fx, fy, 20), radial(fx, fy, 20, [(0, C("#fff3a0", 0.9)), (1, C("#ffd23f", 0))]))
    cv.fill(Circle(fx, fy, 11), C("#ffffff"))
    cv.fill(Circle(fx, fy, 8), C("#1b1c38"))
    for cx_, cy_ in ((6.5, 2.5), (8.5, 0.5), (0.5, 3.5)):
        draw_coin(cv, ox + cx_ * g, oy + cy_ * g, 11)
    bx, by = ox + 2.5 * g, oy + 1.5 * g
    cv.fill(Circle(bx, by + 4, 16), (0.05, 0.0, 0.2, 0.35), soft=7)
    with cv.at(bx - 16, by - 16, 32 / 128):
        draw_ball(cv, 0)
    cv.save("logo")


# --------------------------------------------------------------- backgrounds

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
                c = _coverage(d, 0.0)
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


# -------------------------------------------------------------------- sounds

RATE = 44100


class Track:
    """Mono float buffer; with loop=True, sound past the end wraps to the start
    so the file loops without a click."""

    def __init__(self, seconds, loop=False):
        self.n = int(seconds * RATE)
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start, samples):
        i0 = int(start * RATE)
        buf, n = self.buf, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            buf[i] += v

    def write(self, name, peak=0.8):
        m = max(abs(v) for v in self.buf) or 1.0
        g = peak / m
        data = array("h", (int(max(-1.0, min(1.0, v * g)) * 32767) for v in self.buf))
        if sys.byteorder == "big":
            data.byteswap()
        with wave.open(str(SOUNDS / (name + ".wav")), "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(data.tobytes())


def tone(freq, dur, amp=1.0, attack=0.005, decay=None, release=0.05, harmonics=((1, 1.0),),
         slide=0.0, vibrato=0.0):
    """One note: additive partials, attack / exponential decay / release envelope.
    slide: frequency change in octaves over the note."""
    n = int(dur * RATE)
    out = [0.0] * n
    phase = 0.0
    two_pi = 2 * math.pi
    na, nr = max(1, int(attack * RATE)), max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        f = freq * (2 ** (slide * i / n))
        if vibrato:
            f *= 1 + 0.004 * math.sin(two_pi * 5.5 * t) * vibrato
        phase += two_pi * f / RATE
        env = 1.0
        if i < na:
            env = i / na
        if decay:
            env *= math.exp(-t / decay)
        if i > n - nr:
            env *= (n - i) / nr
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(phase * h)
        out[i] = s * env * amp
    return out


def noise(dur, amp, decay, seed=1, tone_hp=True):
    n = int(dur * RATE)
    out = [0.0] * n
    prev = 0.0
    for i in range(n):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        v = seed / 0x3FFFFFFF - 1.0
        hp = v - prev if tone_hp else v
        prev = v
        fade = min(1.0, i / 44.0)
        out[i] = hp * amp * fade * math.exp(-i / RATE / decay)
    return out


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


PLUCK = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
SOFT = ((1, 1.0), (2, 0.2), (3, 0.05))
BELL = ((1, 1.0), (2.01, 0.4), (3.0, 0.15), (4.02, 0.08))


def make_effects():
    t = Track(0.24)
    t.add(0.0, tone(hz(83), 0.07, 0.8, 0.002, 0.05, 0.01, BELL))
    t.add(0.06, tone(hz(88), 0.18, 1.0, 0.002, 0.06, 0.03, BELL))
    t.write("coin", 0.75)

    t = Track(0.06)
    t.add(0.0, tone(1800, 0.04, 0.7, 0.0005, 0.008, 0.005, ((1, 1.0), (2.7, 0.3))))
    t.add(0.0, noise(0.03, 0.6, 0.004, 7))
    t.write("click", 0.7)

    t = Track(1.1)
    for i, m in enumerate((72, 76, 79, 84)):
        dur = 0.5 if i == 3 else 0.14
        t.add(i * 0.11, tone(hz(m), dur + 0.12, 0.8, 0.004, 0.25 if i == 3 else 0.12, 0.08, PLUCK))
    for m in (72, 76, 79):
        t.add(0.33, tone(hz(m), 0.7, 0.25, 0.03, 0.35, 0.2, SOFT))
    t.add(0.33, tone(hz(96), 0.5, 0.12, 0.002, 0.12, 0.1, BELL))
    t.write("win", 0.8)

    t = Track(0.9)
    t.add(0.0, tone(hz(67), 0.22, 0.8, 0.005, 0.3, 0.05, SOFT, -0.05))
    t.add(0.2, tone(hz(63), 0.22, 0.8, 0.005, 0.3, 0.05, SOFT, -0.05))
    t.add(0.4, tone(hz(60), 0.48, 0.9, 0.005, 0.35, 0.2, SOFT, -0.25, 1.0))
    t.write("fail", 0.75)


def make_bump():
    """The ball stopped by a wall: a soft low thud (the game scales its volume by speed)."""
    t = Track(0.12)
    t.add(0.0, tone(140, 0.1, 1.0, 0.001, 0.03, 0.02, ((1, 1.0), (2, 0.25)), -1.2))
    t.add(0.0, noise(0.04, 0.35, 0.008, 11, tone_hp=False))
    t.write("bump", 0.8)


def make_tick():
    """A second of the countdown's last ten: a dry wooden tick."""
    t = Track(0.07)
    t.add(0.0, tone(1250, 0.05, 0.9, 0.0005, 0.012, 0.008, ((1, 1.0), (2.4, 0.35), (3.9, 0.1))))
    t.add(0.0, noise(0.02, 0.4, 0.003, 19))
    t.write("tick", 0.7)


def make_no_coins_sound():
    """The shop's "not enough coins": two short falling buzzes."""
    t = Track(0.34)
    buzz = ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.15))
    t.add(0.0, tone(hz(58), 0.12, 0.8, 0.003, 0.06, 0.03, buzz, -0.2))
    t.add(0.15, tone(hz(53), 0.17, 0.9, 0.003, 0.09, 0.05, buzz, -0.3))
    t.write("no_coins", 0.6)


def _song(name, bpm, bars, chords, melody, style):
    """chords: per bar (root midi, [chord tones]); melody: (beat, midi, beats)."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    t = Track(length, loop=True)
    for b, (root, tones) in enumerate(chords):
        start = b * 4 * beat
        for m in tones:
            t.add(start, tone(hz(m), 4 * beat + 0.3, 0.10, 0.35, None, 0.6, SOFT))
        bass_beats = (0, 2) if style == "menu" else (0, 1, 2, 3)
        for k in bass_beats:
            t.add(start + k * beat, tone(hz(root - 12), beat * 0.95, 0.32, 0.01, 0.5, 0.1, PLUCK))
        if style == "game":
            arp = tones + [tones[1] + 12]
            for k in range(8):
                m = arp[(k * 3 // 2) % len(arp)] + 12
                t.add(start + k * beat / 2, tone(hz(m), beat * 0.6, 0.13, 0.004, 0.12, 0.05, PLUCK))
            for k in range(4):
                t.add(start + (k + 0.5) * beat, noise(0.05, 0.05, 0.012, 31 + k))
                if k % 2 == 0:
                    t.add(start + k * beat, tone(120, 0.16, 0.4, 0.002, 0.06, 0.03, ((1, 1.0),), -1.0))
    for at, m, dur in melody:
        t.add(at * beat, tone(hz(m), dur * beat + 0.1, 0.26, 0.008, 0.45 if style == "menu" else 0.25,
                              0.12, BELL if style == "menu" else PLUCK, 0.0, 0.6))
    t.write(name, 0.7)


def make_music():
    C_, Am, F, G = (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])
    menu_melody = [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 83, 0.5),
                   (4, 81, 1), (5, 79, 1), (6, 76, 2),
                   (8, 77, 1), (9, 81, 1), (10, 79, 1), (11, 77, 1),
                   (12, 74, 1), (13, 76, 0.5), (13.5, 77, 0.5), (14, 79, 2)]
    _song("music_menu", 80, 4, [C_, Am, F, G], menu_melody, "menu")
    game_melody = [(0, 76, 0.5), (0.5, 79, 0.5), (1, 81, 1), (2.5, 79, 0.5), (3, 76, 1),
                   (4, 77, 0.5), (4.5, 76, 0.5), (5, 72, 1), (6, 74, 1.5),
                   (8, 72, 0.5), (8.5, 76, 0.5), (9, 79, 1), (10.5, 76, 0.5), (11, 79, 1),
                   (12, 74, 0.5), (12.5, 76, 0.5), (13, 74, 1), (14, 71, 1.5)]
    _song("music_game", 96, 4, [Am, F, C_, G], game_melody, "game")


# --------------------------------------------------------------------- fonts

def make_fonts():
    src = Path("/usr/share/fonts/truetype/dejavu")
    for name in ("DejaVuSans-Bold.ttf", "DejaVuSans.ttf"):
        if (src / name).exists():
            shutil.copyfile(src / name, FONTS / name)
        elif not (FONTS / name).exists():
            sys.exit("missing %s: apt-get install fonts-dejavu-core" % (src / name))
    copyright_file = Path("/usr/share/doc/fonts-dejavu-core/copyright")
    if copyright_file.exists():
        text = _vera_licence(copyright_file.read_text(encoding="utf-8"))
        (FONTS / "LICENSE-DejaVu.txt").write_text(text, encoding="utf-8")
    elif not (FONTS / "LICENSE-DejaVu.txt").exists():
        sys.exit("missing %s: apt-get install fonts-dejavu-core" % copyright_file)


def _vera_licence(debian_copyright):
    """The font files' own section of the Debian copyright file, as plain text."""
    lines = debian_copyright.splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("Files: *"))
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("Files:")), len(lines))
    out = ["DejaVu fonts (https://dejavu-fonts.github.io/)", ""]
    for l in lines[start + 1:end]:
        if l.startswith("Copyright:"):
            out.append(l[len("Copyright:"):].strip())
        elif l.startswith("License:"):
            out += ["", "License: " + l[len("License:"):].strip(), ""]
        elif l.strip() == ".":
            out.append("")
        else:
            out.append(l.strip() if l.startswith(" ") else l)
    return "\n".join(out).rstrip() + "\n"


# ---------------------------------------------------------------------- main

def main():
    for d in (SPRITES, SOUNDS, FONTS):
        d.mkdir(parents=True, exist_ok=True)
    only = set(sys.argv[1:])
    steps = [("balls", make_balls), ("tiles", make_tiles), ("markers", make_markers),
             ("looks", make_level_looks),
             ("panels", make_panels), ("focus", make_focus_ring), ("modes", make_mode_cards), ("icons", make_icons),
             ("logo", make_logo), ("backgrounds", make_backgrounds), ("effects", make_effects),
             ("bump", make_bump), ("tick", make_tick), ("no_coins", make_no_coins_sound),
             ("music", make_music), ("fonts", make_fonts)]
    for name, fn in steps:
        if not only or name in only:
            fn()


if __name__ == "__main__":
    main()
