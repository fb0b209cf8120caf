"""Colours as (r, g, b, a) floats in 0..1 and the palette every picture shares."""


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
