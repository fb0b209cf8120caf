"""The maze's pieces: walls, floor, coin, start, finishes, enemies and the path dot."""

import math

from .colours import C, INK, WALL, WALL_SIDE
from .shapes import (Arc, Circle, Ellipse, Move, Offset, Outline, Polygon, RoundRect, Segment,
                     star_points, Union)
from .paints import linear, radial, vgrad
from .canvas import Canvas
from .treatments import gloss_sphere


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
