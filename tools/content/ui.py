"""Panels, buttons, the focus ring and the mode cards."""

import math

from .colours import (alpha, BLUE, C, GREEN, INK, ORANGE, PANEL, PANEL_EDGE, RED, shade, WHITE,
                      YELLOW)
from .shapes import (Circle, DotGrid, Ellipse, HalfPlane, Intersect, Move, Outline, Polygon,
                     Rotate, RoundRect, Segment)
from .paints import linear, radial, vgrad
from .canvas import Canvas
from .treatments import lip_button
from .balls import draw_ball
from .pieces import draw_enemy


def make_panels():
    for name, size, r, edge in (("panel", 512, 56, 10), ("panel_small", 256, 32, 6)):
        cv = Canvas(size, size)
        cv.fill(RoundRect(0, 0, size, size, r), PANEL_EDGE)
        cv.fill(RoundRect(edge, edge, size - edge, size - edge, r - edge),
                vgrad(edge, size - edge, PANEL, C("#eceefd")))
        cv.save(name)

    for name, col in (("button", GREEN), ("button_blue", BLUE), ("button_red", RED),
                      ("button_orange", ORANGE)):
        cv = Canvas(256, 96)
        lip_button(cv, RoundRect(2, 2, 254, 86, 30), RoundRect(2, 10, 254, 94, 30), col,
                   RoundRect(18, 9, 238, 34, 12))
        cv.save(name)

    cv = Canvas(128, 128)
    lip_button(cv, Circle(64, 60, 58), Circle(64, 68, 58), GREEN,
               Ellipse(64, 30, 36, 16))
    cv.save("button_round")

    cv = Canvas(128, 128)
    lip_button(cv, RoundRect(2, 2, 126, 116, 28), RoundRect(2, 10, 126, 126, 28), BLUE,
               RoundRect(14, 10, 114, 40, 14))
    cv.save("level_button")

    cv = Canvas(64, 64)
    cv.fill(Circle(32, 32, 32), radial(32, 32, 32, [(0, alpha(YELLOW, 0)), (0.7, alpha(YELLOW, 0.0)),
                                                     (0.85, alpha(YELLOW, 0.5)), (1, alpha(YELLOW, 0))]))
    cv.fill(Outline(Circle(32, 32, 26.5), 3.2), C("#ffd23f"))
    cv.fill(Outline(Circle(32, 32, 26.5), 1.0), C("#fff6c8"))
    cv.save("level_marker")

    cv = Canvas(256, 256)
    cv.fill(RoundRect(0, 4, 256, 256, 34), C("#d6d9f3"))
    cv.fill(RoundRect(0, 0, 256, 246, 34), vgrad(0, 246, C("#ffffff"), C("#f1f2fc")))
    cv.fill(Circle(128, 122, 92), radial(128, 122, 92, [(0, C("#e3e6fb", 1)), (1, C("#e3e6fb", 0))]))
    cv.fill(Ellipse(128, 206, 56, 11), (0.15, 0.1, 0.35, 0.12), soft=10)
    cv.save("ball_card")

    cv = Canvas(8, 8)
    cv.fill(RoundRect(-2, -2, 10, 10, 0), WHITE)
    cv.save("white")


def make_focus_ring():
    """The keyboard focus: a bright ring with a soft glow, stretched over the focused button."""
    cv = Canvas(256, 160)
    cv.fill(RoundRect(6, 6, 250, 154, 44), alpha(YELLOW, 0.0))
    cv.fill(Outline(RoundRect(10, 10, 246, 150, 40), 9), alpha(YELLOW, 0.45), soft=6)
    cv.fill(Outline(RoundRect(10, 10, 246, 150, 40), 4.5), C("#fff3a0"))
    cv.save("focus_ring")


def mode_card(name, colour, picto):
    cv = Canvas(384, 512)
    card = RoundRect(0, 0, 384, 500, 44)
    cv.fill(RoundRect(0, 10, 384, 512, 44), C("#cfd3f0"))
    cv.fill(card, C("#ffffff"))
    top = Intersect(card, HalfPlane(0, 1, 360))
    cv.fill(top, linear(0, 0, 0, 360, [(0, shade(colour, 0.2)), (1, colour)]))
    cv.fill(Intersect(card, HalfPlane(0, 1, 360)), (1, 1, 1, 0.08),
            clip=DotGrid(36, 5, 10, 10))
    cv.fill(Outline(card, 1.5), linear(0, 0, 0, 160, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
    cv.fill(Circle(192, 180, 120), (1, 1, 1, 0.14))
    picto(cv)
    cv.fill(RoundRect(132, 404, 252, 416, 6), alpha(colour, 0.35))
    cv.save(name)


def picto_maze(cv):
    cx, cy, s = 192, 180, 176
    x0, y0 = cx - s / 2, cy - s / 2
    cv.fill(Move(RoundRect(x0, y0, x0 + s, y0 + s, 26), 0, 6), (0.1, 0.1, 0.3, 0.2), soft=10)
    cv.fill(RoundRect(x0, y0, x0 + s, y0 + s, 26), C("#ffffff"))
    g = (s - 40) / 4
    ox, oy = x0 + 20, y0 + 20
    cv.fill(RoundRect(ox, oy, ox + 4 * g, oy + 4 * g, 14), C("#eef0ff"))
    walls = [((1, 0), (1, 3)), ((2, 1), (2, 4)), ((3, 0), (3, 3)), ((3.55, 1.5), (4, 1.5))]
    for (a, b), (c, d) in walls:
        cv.fill(Segment(ox + a * g, oy + b * g, ox + c * g, oy + d * g, 5), C("#6c63ff"))
    cv.fill(Outline(RoundRect(ox, oy, ox + 4 * g, oy + 4 * g, 14), 5), C("#6c63ff"))
    fx, fy = ox + 3.5 * g, oy + 0.5 * g
    cv.fill(Circle(fx, fy, 15), radial(fx, fy, 15, [(0, C("#ffd23f", 0.9)), (1, C("#ffd23f", 0))]))
    cv.fill(Circle(fx, fy, 8), C("#1b1c38"))
    for t in range(5):
        cv.fill(Circle(ox + 0.5 * g, oy + (1.1 + t * 0.45) * g, 3.5), alpha(C("#ff5f57"), 0.5))
    for t in range(2):
        cv.fill(Circle(ox + (1.0 + t * 0.5) * g, oy + 3.5 * g, 3.5), alpha(C("#ff5f57"), 0.5))
    with cv.at(ox + 0.5 * g - 12, oy + 0.5 * g - 12, 24 / 128):
        draw_ball(cv, 0)


def picto_timer(cv):
    cx, cy = 192, 192
    cv.fill(Move(Circle(cx, cy, 78), 0, 6), (0.1, 0.1, 0.3, 0.2), soft=10)
    cv.fill(RoundRect(cx - 18, cy - 112, cx + 18, cy - 92, 8), C("#ffffff"))
    cv.fill(RoundRect(cx - 8, cy - 96, cx + 8, cy - 76, 3), C("#ffffff"))
    cv.fill(Rotate(RoundRect(cx - 8, cy - 98, cx + 8, cy - 78, 4), math.radians(45), cx, cy), C("#ffffff"))
    cv.fill(Circle(cx, cy, 78), C("#ffffff"))
    cv.fill(Circle(cx, cy, 64), C("#fff4e3"))
    ink = C("#ff7a1a")
    for i in range(12):
        a = i * math.pi / 6
        r0 = 50 if i % 3 else 44
        cv.fill(Segment(cx + r0 * math.cos(a), cy + r0 * math.sin(a),
                        cx + 56 * math.cos(a), cy + 56 * math.sin(a), 2.6 if i % 3 else 3.6), alpha(ink, 0.8))
    sweep = Intersect(Circle(cx, cy, 40), Polygon([(cx, cy), (cx, cy - 60), (cx + 60, cy - 60), (cx + 60, cy)]))
    cv.fill(sweep, alpha(ink, 0.25))
    cv.fill(Segment(cx, cy, cx + 30, cy - 26, 5), INK)
    cv.fill(Segment(cx, cy, cx, cy - 44, 4), C("#ff5f57"))
    cv.fill(Circle(cx, cy, 8), INK)


def picto_enemy(cv):
    cv.fill(Ellipse(192, 262, 70, 12), (0.1, 0.05, 0.2, 0.25), soft=14)
    draw_enemy(cv, 192 - 88, 190 - 92, 176)


def make_mode_cards():
    mode_card("mode_classic", C("#3d9bff"), picto_maze)
    mode_card("mode_timed", C("#ff9f2e"), picto_timer)
    mode_card("mode_enemy", C("#8d5cf6"), picto_enemy)
