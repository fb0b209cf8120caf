"""The holes (a pit that swallows the ball) and the portals (a swirl, one colour a pair): their
sprites are white where the game tints them (the hole's rim takes the page's wall colour, a
portal's swirl its pair's colour), and their sounds."""

import math

from .canvas import Canvas
from .paints import radial
from .shapes import Arc, Circle, Outline
from .sounds import SOFT, Track, hz, noise, tone


def make_hole_portal_sprites():
    cv = Canvas(64, 64)
    cv.fill(Circle(32, 32, 30), (1, 1, 1, 1))
    cv.fill(Circle(32, 33, 25), radial(32, 36, 25, [(0, (0.02, 0.02, 0.03, 1)), (0.7, (0.06, 0.06, 0.08, 1)),
                                                    (1, (0.25, 0.25, 0.28, 1))]))
    cv.fill(Outline(Circle(32, 32, 29), 1.2), (1, 1, 1, 0.6))
    cv.save("hole")

    cv = Canvas(64, 64)
    cv.fill(Circle(32, 32, 30), radial(32, 32, 30, [(0, (1, 1, 1, 0.9)), (0.5, (1, 1, 1, 0.35)),
                                                    (1, (1, 1, 1, 0.12))]))
    for k in range(3):
        a0 = k * 2 * math.pi / 3
        cv.fill(Arc(32, 32, 21, a0, a0 + 1.9, 2.6), (1, 1, 1, 1))
        cv.fill(Arc(32, 32, 11, a0 + 0.6, a0 + 2.2, 2.0), (1, 1, 1, 0.85))
    cv.fill(Outline(Circle(32, 32, 29), 1.6), (1, 1, 1, 1))
    cv.save("portal")


def make_hole_portal_sounds():
    """The ball falling into a hole: a falling slide into a soft thud; through a portal: a rising
    shimmer."""
    t = Track(0.45)
    for i in range(6):
        t.add(i * 0.04, tone(hz(76 - i * 3), 0.08, 0.7 - i * 0.08, 0.003, 0.05, 0.03, SOFT))
    t.add(0.26, tone(110, 0.15, 0.9, 0.002, 0.06, 0.05, ((1, 1.0), (2, 0.3)), -0.8))
    t.add(0.26, noise(0.05, 0.3, 0.01, 23, tone_hp=False))
    t.write("hole", 0.75)

    t = Track(0.38)
    for i, m in enumerate((72, 79, 84, 91)):
        t.add(i * 0.05, tone(hz(m), 0.2, 0.6, 0.004, 0.12, 0.08, ((1, 1.0), (2.01, 0.4), (3.0, 0.15))))
    t.write("portal", 0.7)
