"""The curve of the levels on paper: docs/levels.md (the level format, a row per level) and
docs/levels.png (a chart of it), read from the level files.

    python3 tools/scenes/level_docs.py [--levels content/levels] [--docs docs]

Python 3 standard library only."""

import argparse
import functools
import pathlib
import sys

import chart_font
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

# Chart series: (name, colour, value of a level, top of its scale)
SERIES = [
    ("route length (cells)", (255, 196, 61), lambda l: len(l.route), 160),
    ("dead ends", (120, 200, 255), lambda l: l.dead_ends(), 60),
    ("junctions", (160, 255, 160), lambda l: l.junctions(), 60),
    ("enemies", (255, 110, 110), lambda l: len(l.enemies), 8),
    ("countdown share (%)", (255, 255, 255), lambda l: 100 * l.route_seconds() / l.countdown, 100),
    ("tightest window (s)", (220, 140, 255), lambda l: timing(l)[1], 2),
]
WIDTH, HEIGHT = 960, 600
LEFT, RIGHT, TOP, BOTTOM = 78, 24, 40, 186    # the plot's margins, axes and legend outside it
BACKGROUND, GRID, INK = (29, 36, 80), (58, 66, 120), (220, 224, 245)
TEXT_SCALE = 2
EXAMPLE = 1                                    # the level shown as the format's example


def enemy_text(level):
    kinds = [e["kind"] for e in level.enemies]
    return ", ".join(f"{n} {kind}{'s' if n > 1 else ''}"
                     for kind in level_file.LINE_KINDS + level_file.CELL_KINDS if (n := kinds.count(kind)))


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
        "waits for them. Speed: the patrols' and ghosts' speed in cells a second.",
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
        "",
        "A bad file is a content error: the game exits 2 naming the file and the field",
        "(`tools/scenes/level_file.py` checks the same rules). The files are written with one grid row",
        "and one enemy a line, so a diff shows the maze. Level "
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
        f"tries the mazes seeded `S`, `S + 1`, ... `S + {levels.ATTEMPTS - 1}` and keeps the one whose route comes",
        f"nearest its target length; `S` is `--seed`, by default the shipped seed {levels.SEED_BASE} + 1000 x (N - 1).",
        "Its enemies draw from the chosen maze's seed + 1. From level "
        f"{gameplay_enemies.TEETH_FROM + 1} on, when no patrol of that maze",
        f"crosses the shortest route, the next {levels.ATTEMPTS} seeds are tried the same way, up to "
        f"{make_levels.SEED_RANGES} such ranges.",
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
        "Route: the shortest way from the start to the finish, in cells. The",
        f"drag time takes a finger at {levels.PACE:g} world unit(s) a second along it; share: that time",
        "over the timed mode's countdown. Par: the time star's limit in seconds, one for every mode",
        "(`par_time.py`: a moment to start, the enemy mode's coin walk at a relaxed drag, and the",
        "longest wait of each stretch a patrol threatens). On the route and Window: as in the enemy",
        "mode's table above. Levels 6, 7 and 22 are the timed mode's odd entries (4:00, and the",
        "label's own text).",
        "",
        "![The curve](levels.png)",
        "",
        "The chart plots each series against its own top (100% on the left axis): " + "; ".join(
            f"{name} ({'#%02x%02x%02x' % colour}, top {top})" for name, colour, _, top in SERIES) + ". "
        "The window's line breaks at the levels that nothing threatens.",
        "",
        "| Level | Page | Grid | Route | Dead ends | Junctions | Loops | Coins | Enemies | On the route | Window "
        "| Countdown | Drag | Share | Par |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for l in level_list:
        guarded, window = timing(l)
        lines.append(
            f"| {l.number} | {l.page + 1} | {l.columns} x {l.rows} | {len(l.route)} | {l.dead_ends()} | "
            f"{l.junctions()} | {l.loops()} | {l.coins()} | {enemy_text(l)} | {'yes' if guarded else ''} | "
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


def _axes(pixels, count):
    """The frame, the left axis in % of each series' top and the bottom axis in level numbers,
    one tick a page."""
    inner_w, inner_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    size = chart_font.HEIGHT * TEXT_SCALE
    for k in range(5):
        y = TOP + inner_h * k // 4
        _line(pixels, LEFT, y, WIDTH - RIGHT, y, GRID)
        text = f"{100 - 25 * k}%"
        chart_font.draw_text(pixels, LEFT - 8 - chart_font.text_width(text, TEXT_SCALE), y - size // 2, text, INK,
                             TEXT_SCALE)
    for page in range(levels.PAGES + 1):
        number = 1 + (count - 1) * page // levels.PAGES
        x = LEFT + inner_w * (number - 1) // (count - 1)
        _line(pixels, x, TOP, x, HEIGHT - BOTTOM + 6, GRID)
        text = str(number)
        chart_font.draw_text(pixels, x - chart_font.text_width(text, TEXT_SCALE) // 2, HEIGHT - BOTTOM + 12, text,
                             INK, TEXT_SCALE)
    _line(pixels, LEFT, TOP, LEFT, HEIGHT - BOTTOM, INK, 2)
    _line(pixels, LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, INK, 2)
    title = "THE LEVELS, PAGE BY PAGE"
    chart_font.draw_text(pixels, (WIDTH - chart_font.text_width(title, TEXT_SCALE)) // 2, 12, title, INK, TEXT_SCALE)
    label = "level (a page is 20 levels)"
    chart_font.draw_text(pixels, LEFT + (inner_w - chart_font.text_width(label, TEXT_SCALE)) // 2,
                         HEIGHT - BOTTOM + 36, label, INK, TEXT_SCALE)
    label = "% of the top of each series"
    chart_font.draw_text(pixels, 8, TOP + (inner_h + chart_font.text_width(label, TEXT_SCALE)) // 2, label, INK,
                         TEXT_SCALE, vertical=True)


def _legend(pixels):
    """A swatch and the name of each series, with its top, two columns under the bottom axis."""
    size = chart_font.HEIGHT * TEXT_SCALE
    for k, (name, colour, _, top) in enumerate(SERIES):
        x = LEFT + (k % 2) * (WIDTH - LEFT - RIGHT) // 2
        y = HEIGHT - BOTTOM + 72 + (k // 2) * (size + 14)
        for dy in range(size):
            for dx in range(28):
                pixels[y + dy][x + dx] = colour
        chart_font.draw_text(pixels, x + 38, y, f"{name}: top {top}", INK, TEXT_SCALE)


def chart(level_list):
    pixels = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    inner_w, inner_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    count = len(level_list)
    _axes(pixels, count)
    for _, colour, value, top in SERIES:
        # A level without a value (no window: nothing threatens its ways) breaks the line.
        points = [None if (v := value(l)) is None else
                  (LEFT + inner_w * i / max(1, count - 1), HEIGHT - BOTTOM - inner_h * min(v, top) / top)
                  for i, l in enumerate(level_list)]
        for a, b in zip(points, points[1:]):
            if a and b:
                _line(pixels, a[0], min(a[1], HEIGHT - BOTTOM - 2), b[0], min(b[1], HEIGHT - BOTTOM - 2), colour, 2)
    _legend(pixels)
    return [bytes(v for (r, g, b) in row for v in (r, g, b, 255)) for row in pixels]


def write(docs=DOCS_DIR, folder=LEVELS_DIR):
    """Writes levels.md and levels.png into `docs` from the level files of `folder`; ValueError
    naming the file when one is bad."""
    level_list = level_file.load_folder(folder)
    docs.mkdir(parents=True, exist_ok=True)
    (docs / "levels.md").write_text(table(level_list))
    write_png(docs / "levels.png", WIDTH, HEIGHT, chart(level_list))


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
