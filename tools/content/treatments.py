"""Looks shared by several pictures: a sphere's gloss and a button's lip."""

import math

from .colours import alpha, shade
from .shapes import Circle, Ellipse, Outline
from .paints import linear, radial, vgrad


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
