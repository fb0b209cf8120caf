"""The doors' and gates' pieces: a door block, a switch pad up and pressed, a gate's chevron, and
the door's sound. Drawn light, to be tinted with the page's wall colour like the walls."""

from .colours import C, WALL, WALL_SIDE
from .canvas import Canvas
from .paints import radial, vgrad
from .shapes import Circle, Outline, Polygon, RoundRect, Segment
from .sounds import SOFT, Track, noise, tone


def make_doors():
    cv = Canvas(64, 64)
    cv.fill(RoundRect(2, 2, 62, 62, 8), WALL_SIDE)
    cv.fill(RoundRect(2, 2, 62, 56, 8), vgrad(2, 56, C("#ffffff"), WALL))
    for y in (16, 30, 44):
        cv.fill(Segment(12, y, 52, y, 3), (0.55, 0.58, 0.8, 0.55))
    cv.fill(Circle(32, 30, 5.5), C("#ffd23f"))
    cv.fill(Outline(Circle(32, 30, 5.5), 1.4), C("#8a6a10"))
    cv.save("door")

    for name, pressed in (("switch", False), ("switch_on", True)):
        cv = Canvas(64, 64)
        cv.fill(Circle(32, 32, 30), (1, 1, 1, 0.22))
        cv.fill(Outline(Circle(32, 32, 28), 3), (1, 1, 1, 0.9))
        if pressed:
            cv.fill(Circle(32, 33, 15), radial(32, 30, 18, [(0, C("#fff6b0")), (1, C("#ffc233"))]))
        else:
            cv.fill(Circle(32, 36, 16), C("#7c7fa8"))
            cv.fill(Circle(32, 31, 16), radial(28, 26, 20, [(0, C("#ffffff")), (1, C("#c9cdf0"))]))
        cv.save(name)

    cv = Canvas(64, 64)
    cv.fill(RoundRect(4, 4, 60, 60, 10), (1, 1, 1, 0.12))
    for y in (14, 32):
        cv.fill(Polygon([(32, y), (54, y + 16), (54, y + 24), (32, y + 8), (10, y + 24), (10, y + 16)]),
                (1, 1, 1, 0.95))
    cv.fill(RoundRect(2, 58, 62, 64, 2), (1, 1, 1, 0.95))
    cv.save("gate")


def make_door_sound():
    """A door opening: a short low slide under a soft rising pair of notes."""
    t = Track(0.4)
    t.add(0.0, noise(0.3, 0.35, 0.12, 23, tone_hp=False))
    t.add(0.0, tone(180, 0.3, 0.7, 0.01, 0.2, 0.08, ((1, 1.0), (2, 0.3)), 0.6))
    t.add(0.12, tone(523, 0.22, 0.5, 0.004, 0.15, 0.06, SOFT))
    t.add(0.2, tone(784, 0.2, 0.45, 0.004, 0.12, 0.06, SOFT))
    t.write("door", 0.7)
