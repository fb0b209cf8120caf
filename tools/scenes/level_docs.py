"""The curve of the levels on paper: docs/levels.md (the level format, a row per level) and
docs/levels.png (a chart of it), read from the level files.

    python3 tools/scenes/level_docs.py [--levels content/levels] [--docs docs]

Python 3 standard library only."""

import argparse
import functools
import pathlib
import sys

import chart_font
import enemy_windows
import gameplay_enemies
import level_file
import levels
import make_levels

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from content.png import write_png  # noqa: E402  (the sprites' PNG writer)

LEVELS_DIR = ROOT / "content" / "levels"
DOCS_DIR = ROOT / "docs"

# The chart: panels over the levels, one a unit, each with its series (name, colour, value of a
# level), its top and its tick step.
PANELS = [
    ("distance (world units)", 140, 20, [
        ("route", (255, 196, 61), lambda l: l.route_units()),
        ("coin walk", (120, 200, 255), lambda l: coin_walk_units(l)),
    ]),
    ("time (s)", 240, 60, [
        ("par", (160, 255, 160), lambda l: l.par),
        ("countdown", (255, 255, 255), lambda l: l.countdown),
    ]),
    ("count", 25, 5, [
        ("decisions", (220, 140, 255), lambda l: l.decisions()),
        ("enemies", (255, 110, 110), lambda l: len(l.enemies)),
        ("new ideas in play", (255, 150, 60), lambda l: l.ideas),
    ]),
]
WIDTH = 960
LEFT, RIGHT, TITLE = 78, 24, 40                # the plots' margins: y axes left, the title above
PANEL, GAP, AXIS = 180, 58, 60                 # a plot's height, the room above each, the x axis's
BACKGROUND, GRID, INK = (29, 36, 80), (58, 66, 120), (220, 224, 245)
BAND = (37, 45, 96)                            # every other page's band
TEXT_SCALE = 2
EXAMPLE = 1                                    # the level shown as the format's example


def enemy_text(level):
    kinds = [e["kind"] for e in level.enemies]
    return ", ".join(f"{n} {kind}{'s' if n > 1 else ''}"
                     for kind in level_file.LINE_KINDS + level_file.CELL_KINDS if (n := kinds.count(kind)))


@functools.lru_cache(maxsize=None)
def coin_walk_units(level):
    """World units of the walk through every coin to the finish (the classic and timed modes')."""
    return len(enemy_windows.walk_cells(level)) * level.scale


@functools.lru_cache(maxsize=None)
def timing(level):
    """(whether a patrol or ghost crosses the shortest route, the tightest window in seconds)."""
    return bool(gameplay_enemies.guards_on_route(level, level.plan())), gameplay_enemies.tightest_window(level)


def seconds(value):
    return "" if value is None else f"{value:.2f} s"


def enemy_mode_text(level_list):
    lines = [
        "## The enemy mode's timing",
        "",
        "On the route: the levels of the page where a patrol's or ghost's beat crosses the shortest",
        "route from the start to the finish, so that a straight drag to the flag must wait for it.",
        "Window: the longest run of moments at which a finger leaving a safe cell at "
        f"{gameplay_enemies.DRAG_PACE:g} world units",
        "a second gets through a stretch that a patrol or ghost threatens, on the coin walk or the",
        "shortest route (from `enemy_windows.py`); a level's window is its tightest stretch's, the",
        "generator keeps every one at the page's least window or more, and the every-level test",
        "waits for them. Speed: the patrols' and ghosts' speed in cells a second: from the second page on",
        f"the cells are the followed mazes' larger ones ({levels.FOLLOWED_CELL:g} world units), so fewer cells a",
        "second there still make a pace in world units, as the player sees it, that rises page to page.",
        "",
        "| Page | Levels | Speed | Least window | On the route | Tightest window | Middle window |",
        "|---|---|---|---|---|---|---|",
    ]
    for page in range(levels.PAGES):
        on_page = [l for l in level_list if l.page == page]
        if not on_page:
            continue
        guarded = sum(timing(l)[0] for l in on_page)
        windows = sorted(w for l in on_page if (w := timing(l)[1]) is not None)
        speeds = sorted({e["speed"] for l in on_page for e in l.enemies if e["kind"] in level_file.LINE_KINDS})
        lines.append(f"| {page + 1} | {on_page[0].number} to {on_page[-1].number} | "
                     f"{', '.join(f'{s:g}' for s in speeds)} | {seconds(gameplay_enemies.MIN_WINDOWS[page])} | "
                     f"{guarded} of {len(on_page)} ({100 * guarded / len(on_page):.0f}%) | "
                     f"{seconds(windows[0] if windows else None)} | "
                     f"{seconds(windows[len(windows) // 2] if windows else None)} |")
    return lines + [""]


def ideas_text():
    """The five ideas' keys: each a paragraph and an example."""
    return [
        "",
        "The ideas of pages 2 to 6 (optional lists; they act in every mode). Each cell lies inside",
        "the grid on plain floor (`.`: not the start, the finish or a coin), and no cell serves two",
        f"entries, of any of these keys; each list holds at most {level_file.MAX_IDEAS} entries. The level check",
        "stays on the walls alone: whether the ideas let a ball win is the generator's planner's",
        "(`tools/scenes/ideas.py`) and the every-level test's.",
        "",
        "- `doors`: a door is a floor cell closed like a wall (to the ball and to enemies) until the",
        "  ball rolls over its switch, another floor cell; then it opens and stays open for the",
        "  attempt. Several pairs may nest (a door on the way to another's switch).",
        "  `\"doors\": [{\"switch\": [3, 7], \"door\": [9, 1]}]`",
        "- `holes`: a ball rolling over a hole's middle falls in: the classic mode restarts the level",
        "  (as the Restart button does, no fail), the timed and enemy modes put the ball back on the",
        "  start, stopped (the countdown runs on, coins taken stay taken); a finger's drag ends.",
        "  Enemies pass over holes. `\"holes\": [[4, 5], [11, 8]]`",
        "- `gates`: a one-way gate on a floor cell: the ball crosses it going `way` (`up`, `down`,",
        "  `left` or `right`) and can never leave it backwards, through the edge behind it. Enemies",
        "  pass gates freely. `\"gates\": [{\"at\": [9, 9], \"way\": \"down\"}]`",
        "- `portals`: two floor cells joined both ways: the ball rolling onto either's middle comes",
        "  out on the other's centre keeping its velocity (a finger's drag steers on from there),",
        "  and is not sent back until it has left that cell. Enemies ignore portals.",
        "  `\"portals\": [{\"from\": [15, 3], \"to\": [1, 9]}]`",
        "- `movers`: a wall block one cell large, back and forth along the straight line of floor",
        f"  cells `from` to `to` at `speed` cells a second (default {level_file.DEFAULT_MOVER_SPEED:g}, up to "
        f"{level_file.MAX_SPEED:g}), resting",
        f"  `wait` seconds at each end (default {level_file.DEFAULT_MOVER_WAIT:g}, 0 to {level_file.MAX_WAIT:g}), "
        "first at `from` as the level starts. It",
        "  is solid to the ball and to enemies and never crushes: while the ball is in its way it",
        "  holds still. Placed in a pocket beside a corridor (`from`) and sliding across it (`to`),",
        "  it is a door on a timer. `\"movers\": [{\"from\": [14, 6], \"to\": [14, 5], \"wait\": 1.2}]`",
        "",
        "The generator gives page p (2 to 6) its idea on its first level, alone (on page 5 with the",
        "hole that cuts the maze the portal joins again), once; the page's later levels use it more",
        "and with a growing share of the earlier pages' ideas, each placed so that it matters for the",
        "route: a door on it with its switch in a side branch, holes on a knocked-through shortcut,",
        "gates against the shortest way round a loop (never a trap: the finish stays reachable from",
        "every cell the ball can reach), portals across a hole's cut, moving walls across a",
        "corridor of it.",
        "",
    ]


def format_text(example):
    return [
        "## The level format",
        "",
        "Each level is one file, `content/levels/NNN.json` (three digits, the level number: `001.json`",
        "to `120.json`), a small JSON object that the game reads when the level is played, and",
        "`rollmaze --level FILE` plays alone. Keys:",
        "",
        "- `format`: 1 (required).",
        "- `grid` (required): the maze, rows top to bottom, all of one odd length and an odd count,",
        "  at least 3 x 3: `#` wall, `.` floor, `S` the ball's start, `F` the finish, `C` a coin on the",
        "  floor. The border is all wall; one `S`, one `F`; the finish and every coin can be reached",
        "  from the start.",
        f"- `look` (1 to {level_file.LOOKS}, default 1): the page look (wall and board colours, the finish's",
        "  picture).",
        "- `par` (seconds, optional): the time star's limit.",
        "- `enemies` (optional list), cells as `[column, row]`, row 0 the top row:",
        "  - `{\"kind\": \"patrol\", \"from\": A, \"to\": B}`: back and forth along a straight corridor",
        "    (every cell between floor), starting at A;",
        "  - `{\"kind\": \"ghost\", \"from\": A, \"to\": B}`: the same, floating across walls;",
        "  - `{\"kind\": \"roamer\", \"at\": A}`: steers by its rays, starting downwards;",
        "  - `{\"kind\": \"spawner\", \"at\": A}`: two waves of one roamer from A.",
        f"  Each may give `speed` in cells a second (default {level_file.DEFAULT_SPEED:g}).",
        *ideas_text(),
        "A bad file is a content error: the game exits 2 naming the file and the field",
        "(`tools/scenes/level_file.py` checks the same rules). The files are written with one grid row,",
        "one enemy and one entry of an idea a line, so a diff shows the maze. Level "
        f"{example.number}:",
        "",
        "```json",
        level_file.dump(example).rstrip("\n"),
        "```",
        "",
        "## Making levels",
        "",
        "The files are the source: edit them by hand, or write new ones with the generator",
        "(`tools/scenes/levels.py` and `gameplay_enemies.py`, run by `tools/scenes/make_levels.py`):",
        "",
        "    python3 tools/scenes/make_levels.py --level 17 --seed 1234 --output my17.json",
        "    python3 tools/scenes/make_levels.py --all --output-dir new-levels/",
        "",
        "It refuses to overwrite an existing file unless given `--force`. The seed rule: level N",
        f"tries the mazes seeded `S`, `S + 1`, ... `S + {levels.ATTEMPTS - 1}` and keeps the first whose route comes",
        f"nearest its target length and, from level {levels.PER_PAGE + 1} on, has its page's least count of decisions",
        "(or comes nearest it); `S` is `--seed`, by default the shipped seed "
        f"{levels.SEED_BASE} + 1000 x (N - 1).",
        "From level 21 on its ideas draw from the chosen maze's seed + 2 (`ideas.py`), and its enemies,",
        "from the maze's seed + 1, keep off them. From level "
        f"{gameplay_enemies.TEETH_FROM + 1} on, when no patrol of that maze",
        f"crosses the shortest route, or (from level 21) the maze cannot take its ideas fairly, the next {levels.ATTEMPTS}",
        f"seeds are tried the same way, up to {make_levels.SEED_RANGES} such ranges.",
        "So `--all` writes the shipped set again.",
        "After changing levels, run `python3 tools/scenes/level_docs.py` (this page) and the every-level",
        "test (`tests/levels/win_every_level.py`, part of `make test`), which must still win them all.",
        "",
    ]


def table(level_list):
    lines = [
        "# The levels",
        "",
        "Written by `tools/scenes/level_docs.py` from the level files `content/levels/NNN.json`.",
        "",
        *format_text(level_list[EXAMPLE - 1]),
        *enemy_mode_text(level_list),
        "## The curve",
        "",
        "Route: the shortest way from the start to the finish, in cells; Distance: the world units a",
        "finger drags along it (the first page is fitted onto the board, its corridors at least",
        f"{levels.LEAST_CORRIDOR_PX} px of a 360 x 740 screen; from the second page on, the mazes are larger than the screen,",
        f"drawn at {levels.FOLLOWED_CELL:g} world units a cell, {levels.FOLLOWED_CORRIDOR_PX} px there, and the camera follows the ball).",
        f"The drag time takes a finger at {levels.PACE:g} world units a second (the relaxed drag of par) along",
        "the route; share: that time over the timed mode's countdown. Decisions: the junctions on the",
        "route whose wrong way leads back to it (a choice of loops) or into a dead end at least "
        f"{levels.DECISION_DEPTH} cells",
        "deep. Ideas: how many of the new ideas (" + ", ".join(f"`{k}`" for k in levels.IDEAS) + ") the level's file",
        "puts in play. Par: the time star's limit in seconds, one for every mode",
        "(`par_time.py`: a moment to start, the enemy mode's coin walk at a relaxed drag, and the",
        "longest wait of each stretch a patrol threatens). On the route and Window: as in the enemy",
        "mode's table above. Levels 6, 7 and 22 are the timed mode's odd entries (4:00, and the",
        "label's own text).",
        "",
        "![The curve](levels.png)",
        "",
        "The chart has a panel a unit over the levels, the pages in bands: " + "; ".join(
            f"{unit}: " + ", ".join(f"{name} ({'#%02x%02x%02x' % colour})" for name, colour, _ in series)
            for unit, _, _, series in PANELS) + ". The coin walk is the classic and timed modes' walk "
        "through every coin to the finish.",
        "",
        "| Level | Page | Grid | Route | Distance | Decisions | Dead ends | Junctions | Loops | Coins | Enemies "
        "| Ideas | On the route | Window | Countdown | Drag | Share | Par |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for l in level_list:
        guarded, window = timing(l)
        lines.append(
            f"| {l.number} | {l.page + 1} | {l.columns} x {l.rows} | {len(l.route)} | {l.route_units():.1f} | "
            f"{l.decisions()} | {l.dead_ends()} | {l.junctions()} | {l.loops()} | {l.coins()} | {enemy_text(l)} | "
            f"{l.ideas} | {'yes' if guarded else ''} | "
            f"{seconds(window)} | {levels.countdown_text(l.index)} | "
            f"{l.route_seconds():.0f} s | {100 * l.route_seconds() / l.countdown:.0f}% | "
            f"{'' if l.par is None else f'{l.par:g}'} |")
    return "\n".join(lines) + "\n"


def _line(pixels, x0, y0, x1, y1, colour, thick=1):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
    for s in range(steps + 1):
        x, y = x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps
        for dx in range(thick):
            for dy in range(thick):
                pixels[int(y) + dy][int(x) + dx] = colour


def height():
    return TITLE + len(PANELS) * (GAP + PANEL) + AXIS


def _text(pixels, x, y, text, colour=INK, centred=False, right=False):
    width = chart_font.text_width(text, TEXT_SCALE)
    x -= width // 2 if centred else width if right else 0
    chart_font.draw_text(pixels, x, y, text, colour, TEXT_SCALE)


def _level_x(index, count):
    """The x of level `index` (0-based) of `count`."""
    return LEFT + (WIDTH - LEFT - RIGHT) * (index + 0.5) / count


def _bands(pixels, level_list):
    """Every other page shaded down all the panels, its number above the first."""
    count, size = len(level_list), chart_font.HEIGHT * TEXT_SCALE
    for page in range(levels.PAGES):
        on_page = [i for i, l in enumerate(level_list) if l.page == page]
        if not on_page:
            continue
        x0 = round(_level_x(on_page[0], count) - (WIDTH - LEFT - RIGHT) / count / 2)
        x1 = round(_level_x(on_page[-1], count) + (WIDTH - LEFT - RIGHT) / count / 2)
        for k in range(len(PANELS)):
            top = TITLE + GAP + k * (GAP + PANEL)
            if page % 2:
                for y in range(top, top + PANEL):
                    pixels[y][x0:x1] = [BAND] * (x1 - x0)
        _text(pixels, (x0 + x1) // 2, TITLE + GAP - size - 30, f"page {page + 1}", centred=True)


def _panel(pixels, k, level_list):
    """Panel `k`: its grid, y axis with ticks in its unit, its series' lines and its legend."""
    unit, top_value, step, series = PANELS[k]
    count, size = len(level_list), chart_font.HEIGHT * TEXT_SCALE
    top, bottom = TITLE + GAP + k * (GAP + PANEL), TITLE + GAP + k * (GAP + PANEL) + PANEL
    for value in range(0, top_value + 1, step):
        y = bottom - round(PANEL * value / top_value)
        _line(pixels, LEFT, y, WIDTH - RIGHT - 1, y, GRID)
        _line(pixels, LEFT - 6, y, LEFT, y, INK)
        _text(pixels, LEFT - 10, y - size // 2, str(value), right=True)
    _line(pixels, LEFT, top, LEFT, bottom, INK, 2)
    _line(pixels, LEFT, bottom, WIDTH - RIGHT - 1, bottom, INK, 2)
    x = LEFT
    _text(pixels, x, top - size - 8, unit + ":")
    x += chart_font.text_width(unit + ":", TEXT_SCALE) + 20
    for name, colour, value in series:
        for dy in range(size):
            pixels[top - size - 8 + dy][x:x + 24] = [colour] * 24
        _text(pixels, x + 32, top - size - 8, name)
        x += 32 + chart_font.text_width(name, TEXT_SCALE) + 24
        points = [None if (v := value(l)) is None else
                  (_level_x(i, count), bottom - 2 - (PANEL - 2) * min(v, top_value) / top_value)
                  for i, l in enumerate(level_list)]
        for a, b in zip(points, points[1:]):
            if a and b:
                _line(pixels, a[0], a[1], b[0], b[1], colour, 2)


def _x_axis(pixels, level_list):
    """Ticks under the last panel at each page's first level and the last, and the axis's label."""
    count, size = len(level_list), chart_font.HEIGHT * TEXT_SCALE
    bottom = TITLE + len(PANELS) * (GAP + PANEL)
    ticks = sorted({i for i, l in enumerate(level_list) if l.index % levels.PER_PAGE == 0} | {count - 1})
    for i in ticks:
        x = round(_level_x(i, count))
        _line(pixels, x, bottom, x, bottom + 6, INK)
        _text(pixels, x, bottom + 10, str(level_list[i].number), centred=True)
    _text(pixels, LEFT + (WIDTH - LEFT - RIGHT) // 2, bottom + 16 + size, "level", centred=True)


def chart(level_list):
    pixels = [[BACKGROUND] * WIDTH for _ in range(height())]
    _bands(pixels, level_list)
    for k in range(len(PANELS)):
        _panel(pixels, k, level_list)
    _x_axis(pixels, level_list)
    _text(pixels, WIDTH // 2, 12, "the climb, level by level", centred=True)
    return [bytes(v for (r, g, b) in row for v in (r, g, b, 255)) for row in pixels]


def write(docs=DOCS_DIR, folder=LEVELS_DIR):
    """Writes levels.md and levels.png into `docs` from the level files of `folder`; ValueError
    naming the file when one is bad."""
    level_list = level_file.load_folder(folder)
    for level in level_list:
        level.ideas = level.idea_count()
    docs.mkdir(parents=True, exist_ok=True)
    (docs / "levels.md").write_text(table(level_list))
    write_png(docs / "levels.png", WIDTH, height(), chart(level_list))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=pathlib.Path, default=LEVELS_DIR, help="the folder of level files")
    parser.add_argument("--docs", type=pathlib.Path, default=DOCS_DIR, help="the folder for levels.md and its chart")
    args = parser.parse_args()
    try:
        write(args.docs, args.levels)
    except ValueError as e:
        print(e, file=sys.stderr)
        return 2
    print(f"wrote {args.docs / 'levels.md'} and its chart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
