"""The canvas shapes are filled onto, saved as a sprite."""

import math

from .paths import SPRITES
from .png import write_png
from .shapes import Place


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
                cov = coverage(d, soft)
                if csd is not None:
                    cd = csd(px, py)
                    if cd >= 0.5:
                        continue
                    cov *= coverage(cd, 0.0)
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


def coverage(d, soft):
    if soft <= 1.0:
        c = 0.5 - d
        return 0.0 if c < 0 else (1.0 if c > 1 else c)
    t = 0.5 - d / soft
    if t <= 0:
        return 0.0
    if t >= 1:
        return 1.0
    return t * t * (3 - 2 * t)
