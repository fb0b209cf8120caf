"""Where the enemies of a generated level go (`plan`), for make_levels.py, which writes them into
the level's file; the game builds them from the file (patrols, ghosts, roamers, spawners: see
docs/levels.md). Called with a levels.Level:

    plan(level) -> {"roamers": [cell, ...], "spawners": [cell, ...],
                    "patrols": [(a, b), ..., (a, b, "through walls"), ...]}

Roamers start moving down, turn at corners and turn back at dead ends; the steering has no rule
for running head-on into a T-junction, so a roamer is only placed where its whole route avoids
that (`roamer_route` runs the rules cell by cell). Patrols go back and forth along a straight
corridor; a ghost floats the same way across walls. Spawners release two roamers, one a wave.

The rules of the placing, which the every-level test proves:
- no enemy comes near the ball's start (FAR_FROM_START steps) or starts within START_ROOM cells of
  it as the crow flies;
- roamers keep off the shortest route, the coins and their sides (a roamer's rays take the ball
  for a wall), and every coin stays reachable round every roamer's beat (`beats`);
- every stretch of the coin walk and of the shortest route that a patrol or ghost threatens has
  a window, at least the page's MIN_WINDOWS seconds of departures a drag at DRAG_PACE gets through
  (enemy_windows), so every guarded coin can be had and every crossing made;
- the mode has teeth: from level TEETH_FROM on, GUARDS patrols a page sweep across the shortest
  route (and the coin walk), each only where its crossing leaves such a window.

Python 3 standard library only; the output is deterministic.
"""

import functools
import random

import enemy_windows
import ideas
import levels

# Cells a second: the roamers' on every maze (their sensors' timing is set for it), and per page
# the patrols' and ghosts' at levels.LEAST_CELL (a followed maze takes them at the same world pace,
# levels.paced), with the least window each threatened stretch must leave: the enemy mode asks for
# sharper timing page by page.
ROAMER_SPEED = 2.0
LINE_SPEEDS = [1.6, 1.8, 2.0, 2.2, 2.4, 2.6]
MIN_WINDOWS = [0.8, 0.7, 0.6, 0.5, 0.45, 0.4]  # seconds
WALL = "#"
_STEPS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}  # in grid rows
_ACROSS = {"up": ("left", "right"), "down": ("left", "right"), "left": ("up", "down"),
           "right": ("up", "down")}
_BACK = {"up": "down", "down": "up", "left": "right", "right": "left"}

FAR_FROM_START = 6          # cells (steps) between the ball's start and any enemy
START_ROOM = 2.5            # cells as the crow flies between the start and any enemy's first place
# Patrols across the shortest route, per page, from level index TEETH_FROM (level 11) on.
GUARDS = [1, 1, 1, 2, 2, 2]
TEETH_FROM = 10
# The proof's finger and the window each threatened stretch must leave it.
DRAG_PACE = 3.0             # world units a second
FRAME = 0.0166667           # seconds: the frame of the proof's runs
SETTLE_FRAMES = 80          # frames the ball rests on the finish before the win panel

# (first level index, patrols, roamers, spawners, ghosts): the mix grows with the levels.
MIXES = [(0, 1, 0, 0, 0), (10, 2, 0, 0, 0), (20, 1, 1, 0, 0), (30, 1, 2, 0, 0), (40, 1, 1, 1, 0),
         (60, 2, 2, 1, 0), (80, 2, 2, 1, 1), (100, 2, 3, 2, 1)]


def _is_wall(grid, col, row):
    return not (0 <= row < len(grid) and 0 <= col < len(grid[row])) or grid[row][col] == WALL


def roamer_route(grid, start, limit=2000):
    """The cells a roamer starting at `start` visits, following the steering rules cell by cell.
    Raises ValueError if the route runs head-on into a T-junction (no rule turns there) or into a
    closed cell."""
    col, row = start
    if _is_wall(grid, col, row):
        raise ValueError(f"roamer start {start} is a wall")
    heading = "down"  # every roamer starts moving down
    seen, cells = set(), []
    for _ in range(limit):
        if (col, row, heading) in seen:
            return cells
        seen.add((col, row, heading))
        if (col, row) not in cells:
            cells.append((col, row))
        dc, dr = _STEPS[heading]
        if not _is_wall(grid, col + dc, row + dr):
            col, row = col + dc, row + dr
            continue
        side_a, side_b = _ACROSS[heading]
        wall_a = _is_wall(grid, col + _STEPS[side_a][0], row + _STEPS[side_a][1])
        wall_b = _is_wall(grid, col + _STEPS[side_b][0], row + _STEPS[side_b][1])
        if wall_a and wall_b:
            heading = _BACK[heading]  # dead end
        elif wall_a != wall_b:
            heading = side_b if wall_a else side_a  # corner: to the open side
        else:
            raise ValueError(f"roamer from {start} runs head-on into a T-junction at {(col, row)}")
    raise ValueError(f"roamer route from {start} does not repeat")


def _mix(index):
    return [m[1:] for m in MIXES if m[0] <= index][-1]


def _near(grid, cells):
    """The cells and their floor neighbours."""
    out = set(cells)
    for c, r in cells:
        out.update((nc, nr) for nc, nr in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1))
                   if not _is_wall(grid, nc, nr))
    return out


def _straight_runs(grid, keep_out, through_walls=False, shortest=3, longest=9):
    """Row and column runs of cells between two floor cells, none of them in `keep_out`: corridors,
    or (through walls) lines that cross at least one wall."""
    runs = []
    rows, columns = len(grid), len(grid[0])
    for horizontal in (True, False):
        outer, inner = (rows, columns) if horizontal else (columns, rows)
        for a in range(1, outer - 1):
            line = [(b, a) if horizontal else (a, b) for b in range(1, inner - 1)]
            for i in range(len(line)):
                for j in range(i + shortest - 1, min(len(line), i + longest)):
                    seg = line[i:j + 1]
                    walls = [cell for cell in seg if _is_wall(grid, *cell)]
                    ends_open = not _is_wall(grid, *seg[0]) and not _is_wall(grid, *seg[-1])
                    if not ends_open or any(cell in keep_out for cell in seg):
                        continue
                    if bool(walls) == through_walls:
                        runs.append((seg[0], seg[-1]))
    return runs


def _roamer_starts(grid, keep_out, steps_from_start):
    """Floor cells whose roamer route is valid, keeps out of `keep_out` and sweeps some length."""
    starts = []
    for r, line in enumerate(grid):
        for c, ch in enumerate(line):
            if ch == WALL or (c, r) in keep_out or steps_from_start.get((c, r), 0) < FAR_FROM_START:
                continue
            try:
                route = roamer_route(grid, (c, r))
            except ValueError:
                continue
            span = max(abs(a[0] - b[0]) + abs(a[1] - b[1]) for a in route for b in route)
            if span >= 4 and not any(cell in keep_out for cell in route):
                starts.append((c, r))
    return starts


@functools.lru_cache(maxsize=None)
def plan(level):
    """Roamer starts, patrols (two end cells, through walls or not) and spawner starts of a level;
    ValueError when the level has no place for an enemy."""
    grid, rng = level.grid, random.Random(level.seed + 1)
    steps, _ = levels.distances(grid, level.start)
    route = set(level.route) | {level.start}
    coins = levels.cells(grid, levels.COIN)
    near_start = {cell for cell, n in steps.items() if n < FAR_FROM_START}
    patrols_n, roamers_n, spawners_n, ghosts_n = _mix(level.index)
    placed = {"roamers": [], "spawners": [], "patrols": []}
    # Doors and movers are solid to enemies, and a roamer's rays would see the ideas' shapes: the
    # roamers keep clear of every idea, the lines of the solid ones.
    solid = ideas.solid_cells(level)
    roamable = [cell for cell in _roamer_starts(grid, _near(grid, route | set(coins) | ideas.used_cells(level))
                                                | near_start, steps)
                if not _in_start_room(level, cell)]
    rng.shuffle(roamable)
    for kind, count in (("roamers", roamers_n), ("spawners", spawners_n)):
        for start in roamable:
            if len(placed[kind]) == count:
                break
            if start not in placed["roamers"] + placed["spawners"]:
                _try(level, placed, kind, start)
    # The guards first, so that the corridors' patrols fit round their windows. Before TEETH_FROM
    # a guard only stands in where nothing else fits.
    guard_room = near_start | _near(grid, [level.finish]) | solid
    if level.index >= TEETH_FROM:
        _add_guards(level, placed, guard_room, rng, GUARDS[level.page])
    corridors = _straight_runs(grid, route | near_start | solid)
    # Longer corridors first, so a patrol sweeps; a few shorter ones mixed in.
    corridors.sort(key=lambda run: -abs(run[0][0] - run[1][0]) - abs(run[0][1] - run[1][1]))
    corridors = corridors[:max(8, len(corridors) // 4)]
    rng.shuffle(corridors)
    if level.index < TEETH_FROM:
        # Without a guard on the route, a patrol guards a coin rather than a corner no walk sees.
        walk = set(enemy_walk(level, placed) or ())
        corridors.sort(key=lambda run: not walk & set(_straight_cells(*run)[0]))
    missing = roamers_n - len(placed["roamers"]) + spawners_n - len(placed["spawners"])
    _add_lines(level, placed, corridors, patrols_n + missing)
    # Where no corridor is free of the route, a ghost floats across the walls instead.
    ghosts_n = ghosts_n or int(not placed["roamers"] and not placed["patrols"])
    ghost_runs = sorted(_straight_runs(grid, route | near_start | solid, through_walls=True, shortest=5))
    rng.shuffle(ghost_runs)
    _add_lines(level, placed, [(a, b, "through walls") for a, b in ghost_runs], ghosts_n)
    if not placed["roamers"] and not placed["patrols"]:
        _add_guards(level, placed, guard_room, rng, 1)
    if not placed["roamers"] and not placed["patrols"]:
        raise ValueError(f"level {level.number}: no place for an enemy")
    return placed


def _in_start_room(level, cell):
    """Whether `cell` lies within START_ROOM of the start as the crow flies."""
    return (cell[0] - level.start[0]) ** 2 + (cell[1] - level.start[1]) ** 2 < START_ROOM ** 2


def beats(grid, placed):
    """The cells a ball must keep out of: each roamer's route and the cells beside it (its rays
    take the ball for a wall), each patrol's line."""
    cells = set()
    for start in placed["roamers"] + placed["spawners"]:
        cells |= _near(grid, roamer_route(grid, start))
    for a, b, *_ in placed["patrols"]:
        cells.update(_straight_cells(a, b)[0])
    return cells


def roamer_beats(grid, placed):
    """The cells of `beats` for the roamers and spawners alone."""
    return beats(grid, {**placed, "patrols": []})


def line_speed(level):
    return levels.paced(level, LINE_SPEEDS[level.page])


def movers(level, placed):
    """The patrols and ghosts of a plan for `level` as enemy_windows movers."""
    speed = line_speed(level)
    return [enemy_windows.Mover({"from": a, "to": b, "speed": speed}) for a, b, *_ in placed["patrols"]]


def enemy_walk(level, placed):
    """The coin walk of the enemy mode: round every roamer's beat (levels.tour), or None."""
    return enemy_windows.walk_cells(level, roamer_beats(level.grid, placed) - {level.start})


def crossings(level, walk, found):
    """[(window, longest wait)] in seconds of each stretch of `walk` that the movers `found`
    threaten, at the proof's pace; a threatened start has no window."""
    points = enemy_windows.finger_points(level, walk, DRAG_PACE, FRAME)
    reach = enemy_windows.reach_of(DRAG_PACE, FRAME, level.scale)
    out = []
    for stretch in enemy_windows.crossings(points, found, reach):
        if stretch[0] == 0:
            return [(0.0, enemy_windows.LONGEST_WAIT)]
        hold = SETTLE_FRAMES if stretch[1] == len(points) - 1 else 0
        out.append(enemy_windows.departures(points, stretch, found, reach, FRAME, hold, stride=2))
    return out


def tightest_window(level):
    """The tightest window in seconds over the threatened stretches of the enemy mode's coin walk
    and of the shortest route of a level file (its own enemies and speeds), at DRAG_PACE; None
    when nothing threatens them, 0 when the walk cannot be made."""
    walk = enemy_walk(level, level.plan())
    if walk is None:
        return 0.0
    found = enemy_windows.movers_of(level) + enemy_windows.wall_movers(level)
    return min((window for way in (walk, level.route) for window, _ in crossings(level, way, found)), default=None)


def _fair(level, placed):
    """Whether the enemy mode's coin walk exists and each threatened stretch of it and of the
    shortest route leaves the page's least window (MIN_WINDOWS)."""
    walk = enemy_walk(level, placed)
    found = movers(level, placed) + enemy_windows.wall_movers(level)
    return walk is not None and all(window >= MIN_WINDOWS[level.page] for way in (walk, level.route)
                                    for window, _ in crossings(level, way, found))


def _try(level, placed, kind, item):
    """Adds `item` to placed[kind] when the level stays fair; whether it did."""
    placed[kind].append(item)
    if _fair(level, placed):
        return True
    placed[kind].pop()
    return False


def _add_lines(level, placed, runs, count):
    """Up to `count` of `runs` as patrols (ghosts when marked so), sharing no cell with a line
    placed before, each only while the level stays fair."""
    for run in runs:
        if count == 0:
            break
        cells = set(_straight_cells(run[0], run[1])[0])
        if any(cells & set(_straight_cells(p[0], p[1])[0]) for p in placed["patrols"]):
            continue
        # The patrol starts at its first end: the one out of the start's room.
        ends = [run[:2], run[1::-1]]
        ends = [e for e in ends if not _in_start_room(level, e[0])][:1]
        if ends and _try(level, placed, "patrols", tuple(ends[0]) + tuple(run[2:])):
            count -= 1


def _add_guards(level, placed, keep_out, rng, count):
    """Up to `count` patrols whose line crosses both the shortest route and the coin walk, each
    only while every crossing leaves a window."""
    route = set(level.route)
    walk = set(enemy_walk(level, placed) or ())
    runs = [run for run in _straight_runs(level.grid, keep_out)
            if route & set(_straight_cells(*run)[0]) and walk & set(_straight_cells(*run)[0])]
    rng.shuffle(runs)
    _add_lines(level, placed, runs, count)


def guards_on_route(level, placed):
    """The patrols and ghosts whose line crosses the level's shortest route."""
    route = set(level.route)
    return [p for p in placed["patrols"] if route & set(_straight_cells(p[0], p[1])[0])]


def _straight_cells(a, b):
    (c0, r0), (c1, r1) = a, b
    if c0 != c1 and r0 != r1:
        raise ValueError(f"patrol {a} -> {b} is not straight")
    steps = max(abs(c1 - c0), abs(r1 - r0))
    if steps == 0:
        raise ValueError(f"patrol {a} -> {b} has no length")
    return [(c0 + (c1 - c0) * i // steps, r0 + (r1 - r0) * i // steps) for i in range(steps + 1)], steps
