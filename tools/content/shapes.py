"""Shapes as signed distance fields, which give anti-aliased edges and soft shadows
without supersampling."""

import math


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
