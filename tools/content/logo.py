"""The title banner."""

from .colours import C
from .shapes import Circle, Move, Outline, RoundRect, Segment
from .paints import linear, radial, vgrad
from .canvas import Canvas
from .balls import draw_ball
from .pieces import draw_coin


def make_logo():
    cv = Canvas(512, 256)
    banner = RoundRect(6, 6, 506, 238, 56)
    cv.fill(RoundRect(6, 18, 506, 250, 56), C("#3f36b8"))
    cv.fill(banner, linear(0, 6, 0, 238, [(0, C("#8a7dff")), (1, C("#5b4ef0"))]))
    cv.fill(Outline(banner, 1.5), linear(0, 6, 0, 120, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    inner = RoundRect(26, 26, 486, 218, 40)
    cv.fill(inner, (0.1, 0.05, 0.35, 0.22))
    g = 46
    ox, oy = 26 + (460 - 10 * g) / 2, 26 + (192 - 4 * g) / 2
    walls = [((0, 0), (10, 0)), ((0, 4), (10, 4)), ((0, 0), (0, 3)), ((10, 1), (10, 4)),
             ((1, 1), (4, 1)), ((2, 1), (2, 3)), ((1, 3), (2, 3)), ((3, 2), (3, 4)),
             ((4, 2), (6, 2)), ((5, 0), (5, 1)), ((5, 3), (7, 3)), ((7, 1), (7, 3)),
             ((6, 1), (9, 1)), ((8, 2), (10, 2)), ((8, 3), (9, 3))]
    for (a, b), (c, d) in walls:
        seg = Segment(ox + a * g, oy + b * g, ox + c * g, oy + d * g, 6)
        cv.fill(Move(seg, 0, 4), (0.1, 0.05, 0.3, 0.35), soft=4)
        cv.fill(seg, vgrad(0, 256, C("#ffffff"), C("#e4e6ff")))
    trail = [(0.5, 0.5), (1.5, 0.5), (2.5, 0.5), (3.5, 0.5), (4.5, 0.5), (4.5, 1.5), (3.5, 1.5),
             (2.5, 1.5)]
    for i, (tx, ty) in enumerate(trail[1:]):
        cv.fill(Circle(ox + tx * g, oy + ty * g, 4), (1, 1, 1, 0.35 + 0.06 * i))
    fx, fy = ox + 9.5 * g, oy + 3.5 * g
    cv.fill(Circle(fx, fy, 20), radial(fx, fy, 20, [(0, C("#fff3a0", 0.9)), (1, C("#ffd23f", 0))]))
    cv.fill(Circle(fx, fy, 11), C("#ffffff"))
    cv.fill(Circle(fx, fy, 8), C("#1b1c38"))
    for cx_, cy_ in ((6.5, 2.5), (8.5, 0.5), (0.5, 3.5)):
        draw_coin(cv, ox + cx_ * g, oy + cy_ * g, 11)
    bx, by = ox + 2.5 * g, oy + 1.5 * g
    cv.fill(Circle(bx, by + 4, 16), (0.05, 0.0, 0.2, 0.35), soft=7)
    with cv.at(bx - 16, by - 16, 32 / 128):
        draw_ball(cv, 0)
    cv.save("logo")
