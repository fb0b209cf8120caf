"""The moving wall block: its picture (tinted in the page's wall colour by the game) and the sound
of it leaving an end."""

from .canvas import Canvas
from .colours import C, WALL, WALL_SIDE
from .paints import vgrad
from .shapes import RoundRect, Segment
from .sounds import Track, noise, tone


def make_mover_sprite():
    """A wall tile with two grooves and chevrons across it: the same stuff as the walls, but
    plainly a block that slides."""
    cv = Canvas(64, 64)
    cv.fill(RoundRect(2, 2, 62, 62, 10), WALL_SIDE)
    cv.fill(RoundRect(2, 2, 62, 56, 10), vgrad(2, 56, C("#ffffff"), WALL))
    cv.fill(RoundRect(8, 6, 56, 18, 6), (1, 1, 1, 0.5), soft=3)
    groove = C("#5c6288")
    for x in (12, 52):
        cv.fill(Segment(x, 12, x, 50, 2.4), groove, opacity=0.8)
    for dx in (-1, 1):
        tip, back = 32 + dx * 11, 32 + dx * 3
        cv.fill(Segment(back, 21, tip, 31, 3.2), groove)
        cv.fill(Segment(tip, 31, back, 41, 3.2), groove)
    cv.save("mover")


def make_mover_sound():
    """A block setting off: a short stone scrape over a low hum."""
    t = Track(0.32)
    t.add(0.0, noise(0.28, 0.5, 0.09, 23, tone_hp=False))
    t.add(0.0, tone(95, 0.26, 0.6, 0.02, 0.12, 0.06, ((1, 1.0), (2, 0.3)), -0.4))
    t.write("mover", 0.55)
