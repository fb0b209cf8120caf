"""The buttons' icons, each a glyph drawn white on a soft shadow."""

import math

from .colours import C
from .shapes import (Arc, Circle, Ellipse, HalfPlane, Intersect, Move, Offset, Outline, Polygon,
                     Polyline, Rotate, RoundRect, Segment, SmoothUnion, star_points, Subtract,
                     Union)
from .paints import linear, vgrad
from .canvas import Canvas
from .pieces import draw_coin


ICON_GLYPHS = {}


def glyph(name):
    def reg(fn):
        ICON_GLYPHS[name] = fn
        return fn
    return reg


@glyph("pause")
def _g_pause():
    return Union(RoundRect(24, 18, 42, 78, 6), RoundRect(54, 18, 72, 78, 6))


@glyph("play")
def _g_play():
    return Offset(Polygon([(32, 22), (74, 48), (32, 74)]), 6)


@glyph("restart")
def _g_restart():
    a1 = math.radians(-105)
    arc = Arc(48, 50, 27, math.radians(-30), a1, 5.5)
    ex, ey = 48 + 27 * math.cos(a1), 50 + 27 * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    head = Offset(Polygon([(ex - tx * 3 + ty * 13, ey - ty * 3 - tx * 13), (ex + tx * 14, ey + ty * 14),
                           (ex - tx * 3 - ty * 13, ey - ty * 3 + tx * 13)]), 2.5)
    return Union(arc, head)


@glyph("home")
def _g_home():
    roof = Offset(Polygon([(48, 14), (84, 46), (12, 46)]), 3)
    body = RoundRect(22, 38, 74, 82, 6)
    door = RoundRect(41, 58, 55, 90, 4)
    return Subtract(Union(roof, body), door)


@glyph("levels")
def _g_levels():
    cells = []
    for j in range(3):
        for i in range(3):
            x, y = 15 + i * 24, 15 + j * 24
            cells.append(RoundRect(x, y, x + 18, y + 18, 5))
    return Union(*cells)


@glyph("modes")
def _g_modes():
    return Union(Circle(29, 29, 14), RoundRect(53, 15, 81, 43, 6),
                 Offset(Polygon([(29, 55), (43, 79), (15, 79)]), 3),
                 RoundRect(63, 51, 71, 83, 4), RoundRect(51, 63, 83, 71, 4))


@glyph("next")
def _g_next():
    return Union(Offset(Polygon([(24, 24), (60, 48), (24, 72)]), 5), RoundRect(62, 20, 76, 76, 5))


@glyph("left")
def _g_left():
    return Polyline([(58, 18), (32, 48), (58, 78)], 7.5)


@glyph("right")
def _g_right():
    return Polyline([(38, 18), (64, 48), (38, 78)], 7.5)


@glyph("back")
def _g_back():
    return Union(Segment(28, 48, 76, 48, 6.5), Polyline([(48, 24), (24, 48), (48, 72)], 6.5))


def _speaker():
    return Offset(Union(Polygon([(14, 38), (30, 38), (50, 20), (50, 76), (30, 58), (14, 58)])), 3)


@glyph("sound_on")
def _g_sound_on():
    a0, a1 = math.radians(-45), math.radians(45)
    return Union(_speaker(), Arc(50, 48, 14, a0, a1, 4), Arc(50, 48, 28, a0, a1, 4))


@glyph("sound_off")
def _g_sound_off():
    return Union(_speaker(), Segment(62, 36, 84, 60, 4.5), Segment(84, 36, 62, 60, 4.5))


def _notes():
    heads = Union(Ellipse(29, 70, 12, 9, math.radians(-22)), Ellipse(67, 62, 12, 9, math.radians(-22)))
    stems = Union(RoundRect(36, 22, 42, 70, 2), RoundRect(74, 14, 80, 62, 2))
    beam = Polygon([(36, 20), (80, 10), (80, 24), (36, 34)])
    return Union(heads, stems, beam)


@glyph("music_on")
def _g_music_on():
    return _notes()


@glyph("music_off")
def _g_music_off():
    slash = Segment(16, 16, 82, 82, 4.5)
    return Union(Subtract(_notes(), Offset(slash, 5)), slash)


@glyph("settings")
def _g_settings():
    teeth = [Rotate(RoundRect(40, 8, 56, 88, 4), i * math.pi / 4, 48, 48) for i in range(4)]
    return Subtract(Union(Circle(48, 48, 30), *teeth), Circle(48, 48, 12))


@glyph("lock")
def _g_lock():
    shackle = Intersect(Outline(RoundRect(30, 14, 66, 58, 18), 5), HalfPlane(0, 1, 48))
    body = RoundRect(20, 42, 76, 84, 9)
    hole = Union(Circle(48, 59, 6), RoundRect(45, 59, 51, 72, 2))
    return Union(shackle, Subtract(body, hole))


@glyph("rate")
def _g_rate():
    heart = SmoothUnion(5, Circle(31, 36, 18), Circle(65, 36, 18),
                        Offset(Polygon([(16, 44), (80, 44), (48, 78)]), 3))
    return heart


@glyph("more")
def _g_more():
    return Union(Circle(22, 48, 9), Circle(48, 48, 9), Circle(74, 48, 9))


@glyph("exit")
def _g_exit():
    ring = Arc(48, 52, 28, math.radians(-55), math.radians(235), 5)
    return Union(ring, Segment(48, 14, 48, 46, 5.5))


@glyph("timer")
def _g_timer():
    return Union(Outline(Circle(48, 54, 28), 5), RoundRect(38, 8, 58, 18, 4), RoundRect(44, 14, 52, 28, 2),
                 Rotate(RoundRect(44, 18, 52, 30, 3), math.radians(45), 48, 54),
                 Segment(48, 54, 48, 38, 4), Segment(48, 54, 58, 60, 4), Circle(48, 54, 5))


@glyph("check")
def _g_check():
    return Polyline([(22, 50), (40, 68), (74, 28)], 8)


def make_icons():
    for name, fn in ICON_GLYPHS.items():
        shape = fn()
        cv = Canvas(96, 96)
        cv.fill(Move(shape, 0, 3), (0.08, 0.05, 0.2, 0.28), soft=5)
        cv.fill(shape, vgrad(10, 86, C("#ffffff"), C("#eef0ff")))
        cv.save("icon_" + name)

    star = Offset(Polygon(star_points(48, 51, 41, 18)), 4)
    cv = Canvas(96, 96)
    cv.fill(Move(star, 0, 3), (0.3, 0.15, 0.0, 0.25), soft=5)
    cv.fill(star, C("#e8941a"))
    cv.fill(Offset(star, -4), linear(0, 10, 0, 90, [(0, C("#ffe066")), (1, C("#ffbb1f"))]))
    cv.fill(Ellipse(40, 34, 12, 6, math.radians(-30)), (1, 1, 1, 0.5), soft=6, mode="atop")
    cv.save("icon_star")

    cv = Canvas(96, 96)
    cv.fill(star, (0.2, 0.2, 0.4, 0.16))
    cv.fill(Outline(Offset(star, -2.5), 2.5), C("#c3c7e6"))
    cv.save("icon_star_empty")

    cv = Canvas(96, 96)
    cv.fill(Circle(48, 51, 42), (0.3, 0.15, 0.0, 0.25), soft=5)
    draw_coin(cv, 48, 48, 42)
    cv.save("icon_coin")

    # The finish's way from the edge of a followed maze: a golden chevron on a dark disc, seen over
    # every page's walls and floor alike.
    cv = Canvas(96, 96)
    cv.fill(Circle(48, 51, 44), (0.0, 0.0, 0.05, 0.3), soft=4)
    cv.fill(Circle(48, 48, 42), (0.05, 0.04, 0.16, 0.72))
    cv.fill(Outline(Circle(48, 48, 42), 3), C("#ffe39a"))
    cv.fill(Polyline([(38, 24), (62, 48), (38, 72)], 11), vgrad(20, 76, C("#fff3c4"), C("#ffc43d")))
    cv.save("finish_arrow")
