"""The shop's balls and their rings."""

import math

from .colours import alpha, C, shade
from .shapes import (Circle, DotGrid, Ellipse, Move, Offset, Outline, Polygon, regular, Segment,
                     Shape, star_points, Stripes, Union)
from .paints import linear, radial
from .canvas import Canvas
from .treatments import gloss_sphere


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
