"""Paints: colour as a function of the pixel (gradients)."""

import math

from .colours import mix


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
