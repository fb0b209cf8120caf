"""The curve of the generated levels on paper: docs/levels.md (a row per level) and docs/levels.png
(a chart of it). Written by make_gameplay.py beside the scene. Python 3 standard library only."""

import pathlib
import sys

import gameplay_enemies
import levels

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from content.png import write_png  # noqa: E402  (the sprites' PNG writer)

# Chart series: (name, colour, value of a level, top of its scale)
SERIES = [
    ("route length (cells)", (255, 196, 61), lambda l: len(l.route), 160),
    ("dead ends", (120, 200, 255), lambda l: l.dead_ends(), 60),
    ("junctions", (160, 255, 160), lambda l: l.junctions(), 60),
    ("enemies", (255, 110, 110), lambda l: enemy_count(l), 8),
    ("share of the countdown (%)", (255, 255, 255), lambda l: 100 * l.route_seconds() / l.countdown, 100),
]
WIDTH, HEIGHT, MARGIN = 960, 420, 30
BACKGROUND, GRID = (29, 36, 80), (58, 66, 120)


def enemy_count(level):
    placed = gameplay_enemies.plan(level)
    return len(placed["roamers"]) + len(placed["spawners"]) + len(placed["patrols"])


def enemy_text(level):
    placed = gameplay_enemies.plan(level)
    ghosts = sum(1 for p in placed["patrols"] if len(p) == 3)
    parts = [(len(placed["patrols"]) - ghosts, "patrol"), (len(placed["roamers"]), "roamer"),
             (len(placed["spawners"]), "spawner"), (ghosts, "ghost")]
    return ", ".join(f"{n} {name}{'s' if n > 1 else ''}" for n, name in parts if n)


def table(par_time):
    lines = [
        "# The levels",
        "",
        "Written by `tools/scenes/make_gameplay.py` from the level generator `tools/scenes/levels.py`",
        "(a fixed seed a level). Route: the shortest way from the start to the finish, in cells. The",
        f"drag time takes a finger at {levels.PACE:g} world unit(s) a second along it; share: that time",
        "over the timed mode's countdown. Par: the time star's limit in seconds. Levels 6, 7 and 22",
        "are the timed mode's odd entries (4:00, and the label's own text).",
        "",
        "![The curve](levels.png)",
        "",
        "Chart, left to right over the 120 levels: " + "; ".join(
            f"{name} ({'#%02x%02x%02x' % colour}, top {top})" for name, colour, _, top in SERIES) + ".",
        "",
        "| Level | Page | Grid | Route | Dead ends | Junctions | Loops | Coins | Enemies | Countdown | Drag | Share | Par |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for l in levels.LEVELS:
        lines.append(
            f"| {l.number} | {l.page + 1} | {l.columns} x {l.rows} | {len(l.route)} | {l.dead_ends()} | "
            f"{l.junctions()} | {l.loops()} | {l.coins()} | {enemy_text(l)} | {levels.countdown_text(l.index)} | "
            f"{l.route_seconds():.0f} s | {100 * l.route_seconds() / l.countdown:.0f}% | {par_time(l)} |")
    return "\n".join(lines) + "\n"


def chart():
    pixels = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    inner_w, inner_h = WIDTH - 2 * MARGIN, HEIGHT - 2 * MARGIN
    for k in range(5):
        y = MARGIN + inner_h * k // 4
        for x in range(MARGIN, WIDTH - MARGIN):
            pixels[y][x] = GRID
    for page in range(levels.PAGES + 1):
        x = MARGIN + inner_w * page // levels.PAGES
        for y in range(MARGIN, HEIGHT - MARGIN):
            pixels[y][x] = GRID
    count = len(levels.LEVELS)
    for _, colour, value, top in SERIES:
        points = [(MARGIN + inner_w * i / (count - 1), HEIGHT - MARGIN - inner_h * min(value(l), top) / top)
                  for i, l in enumerate(levels.LEVELS)]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
            for s in range(steps + 1):
                x, y = x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps
                for dx in (0, 1):
                    for dy in (0, 1):
                        pixels[int(y) + dy][int(x) + dx] = colour
    return [bytes(v for (r, g, b) in row for v in (r, g, b, 255)) for row in pixels]


def write(docs, par_time):
    docs.mkdir(parents=True, exist_ok=True)
    (docs / "levels.md").write_text(table(par_time))
    write_png(docs / "levels.png", WIDTH, HEIGHT, chart())
