"""Maze levels of the "GamePlay" scene, generated: 120 levels on six pages of 20, each from its
own fixed seed (`random.Random`), so the output is the same on every run.

A level is an ASCII grid; row 0 is the top row, column 0 the left column. Cells:

    #  wall            .  floor
    S  ball start      F  finish
    C  coin (on floor)

All non-wall cells are corridor floor. A level's cells are one unit in its own frame, and the level
object carries the scale (`Level.scale`) that fits its grid onto the board, or FOLLOWED_CELL when
fitting would draw the corridors under LEAST_CELL: the maze is then larger than the screen and the
camera follows the ball. `cell_to_local` gives a cell's centre in the level's frame; `cell_to_world` in
world units (level at MAZE_CENTRE).

The climb, page by page (the first page is the fitted one the game began with): the grids grow
(`grid_size`), the route's dragged distance in world units rises (`target_units`), and so do the
decisions on it (`decisions`: junctions whose wrong way is a real dead end or another loop), by
more branching and, from page 4, loops (walls knocked through, `branching`, `loop_count`). Coins
sit on the route and at the ends of side branches that the start reaches without passing the
finish.

Python 3 standard library only.
"""

import itertools
import random

PAGES = 6
PER_PAGE = 20
LEVEL_COUNT = PAGES * PER_PAGE

# The board every grid is fitted onto, in world units; the maze sits a little below the screen's
# centre, clear of the top bar.
BOARD_WIDTH, BOARD_HEIGHT = 9.0, 15.6
MAZE_CENTRE = (0.0, -0.6)
# The main camera's half height in world units, and a small phone's screen in pixels.
CAMERA_SIZE = 9.0
PHONE = (360, 740)
# The least corridor in pixels of PHONE that a fitted maze is drawn at: the first page's narrowest
# (its 11 x 19 grids, 29.1 px), so that page stays fitted, seen whole, as it always was.
LEAST_CORRIDOR_PX = 29
# The corridor in pixels of PHONE of a maze that fitting would draw finer: it is built larger than
# the screen and followed, and since it is never seen whole its corridors can be a fingertip's
# comfortable 7 mm.
FOLLOWED_CORRIDOR_PX = 44

# (first level index, columns, rows): grids grow in steps, twice a page; every grid from the
# second page on fits under LEAST_CELL, so it is followed at FOLLOWED_CELL.
GRIDS = [(0, 9, 15), (10, 11, 19), (20, 11, 21), (30, 11, 23), (40, 13, 23), (50, 13, 25), (60, 15, 27),
         (70, 15, 29), (80, 17, 29), (90, 17, 31), (100, 19, 31), (110, 19, 33)]
# The route's dragged distance in world units, (first, last) of each page: it rises page to page,
# across the timed mode's shorter countdown from page 4 on too.
ROUTE_UNITS = [(38, 42), (42, 48), (56, 64), (70, 76), (80, 86), (84, 90)]

# The fewest decisions on the route of each page's levels (none set on the first page).
DECISIONS = [None, 3, 5, 8, 11, 14]
# The longest walk through every coin to the finish of each page, in world units (none set on
# the first page).
COIN_WALKS = [None, 80, 95, 106, 110, 114]

# The relaxed drag that par assumes (par_time.PAR_PACE), in world units a second: the share of
# the countdown the route takes at it.
PACE = 2.0
# The countdown label's text in the scene, for the levels the timed mode's table leaves out.
COUNTDOWN_TEXT = "1:00"

WALL, FLOOR, START, FINISH, COIN = "#", ".", "S", "F", "C"
SEED_BASE = 9173
# A wrong way this many cells deep, or more, makes a junction a decision.
DECISION_DEPTH = 3
ATTEMPTS = 40


def countdown_text(index):
    """The timed mode's start text of level `index` (0-based): its table entry, else the label's."""
    if 0 <= index <= 4 or 7 <= index <= 20 or 22 <= index <= 59:
        return "1:40"
    if index in (5, 6):
        return "4:00"
    if 60 <= index <= 103:
        return "1:00"
    return COUNTDOWN_TEXT


def countdown(index):
    minutes, seconds = countdown_text(index).split(":")
    return int(minutes) * 60 + int(seconds)


def world_per_pixel(width, height):
    """World units a pixel of a width x height screen shows: the canvas fitted there, less the
    banner's strip when that reaches above the canvas's margin (platform/UiElement's WorldViewport)."""
    fit = min(width / 1080, height / 1920)
    margin = (height - 1920 * fit) / 2
    bottom = max(margin, min(width * 50 / 400, height * 0.12))
    return 2 * CAMERA_SIZE / (margin + 1920 * fit - bottom)


# The least fitted cell and the followed cell in world units (the scene's `LevelStyle.leastCell`
# and `followedCell`).
LEAST_CELL = round(LEAST_CORRIDOR_PX * world_per_pixel(*PHONE), 4)
FOLLOWED_CELL = round(FOLLOWED_CORRIDOR_PX * world_per_pixel(*PHONE), 4)


def target_units(index):
    """World units of level `index`'s route: its page's range, rising level by level."""
    first, last = ROUTE_UNITS[index // PER_PAGE]
    return first + (last - first) * (index % PER_PAGE) / (PER_PAGE - 1)


def grid_size(index):
    return [(c, r) for first, c, r in GRIDS if first <= index][-1]


def branching(page):
    """The carving's chance of branching off a random room (carve)."""
    return 0.05 + 0.06 * page


def loop_count(page, columns):
    """Walls knocked through: none on the first three pages."""
    return max(0, page - 2) * columns // 6


def fitted_scale(columns, rows):
    """World units a cell of a grid fitted onto the board (play/LevelObjects FitScale)."""
    return round(min(BOARD_WIDTH / columns, BOARD_HEIGHT / rows), 4)


def scale_of(columns, rows):
    """The level's world units a cell, as the game builds it (play/LevelObjects BuildScale)."""
    fitted = fitted_scale(columns, rows)
    return fitted if fitted >= LEAST_CELL else FOLLOWED_CELL


def paced(level, speed):
    """A speed in cells a second, set for cells of LEAST_CELL, in cells a second of `level`: a
    followed maze's larger cells take it at the same pace in world units, as the player sees it."""
    return round(speed * LEAST_CELL / level.scale, 2) if level.follows else speed


IDEAS = ("doors", "holes", "gates", "portals", "movers")


class Level:
    """One generated level: its grid, frame scale, countdown and the numbers of the curve, and the
    ideas placed on it (lists of level_file's shapes, empty when none): with any, `route` is the
    planner's (ideas.py), switches and portal jumps included."""

    def __init__(self, index, grid, seed, **ideas):
        self.index = index
        self.number = index + 1
        self.page = index // PER_PAGE
        self.grid = grid
        self.seed = seed
        self.columns, self.rows = len(grid[0]), len(grid)
        self.scale = scale_of(self.columns, self.rows)
        self.follows = self.scale != fitted_scale(self.columns, self.rows)
        self.start = one_cell(grid, START)
        self.finish = one_cell(grid, FINISH)
        for key in IDEAS:
            setattr(self, key, list(ideas.get(key, [])))
        self.route = shortest_path(grid, self.start, self.finish)
        if self.has_ideas():
            import ideas as planner  # the planner reads levels' grid queries
            self.route = planner.walk(self, []) or self.route
        self.countdown = countdown(index)

    def has_ideas(self):
        return any(getattr(self, key) for key in IDEAS)

    def idea_count(self):
        """How many of the five ideas the level uses."""
        return sum(1 for key in IDEAS if getattr(self, key))

    def route_seconds(self):
        """Seconds a finger at PACE takes along the shortest route."""
        return self.route_units() / PACE

    def dead_ends(self):
        return sum(1 for cell in floor_cells(self.grid) if len(neighbours(self.grid, cell)) == 1)

    def junctions(self):
        return sum(1 for cell in floor_cells(self.grid) if len(neighbours(self.grid, cell)) >= 3)

    def loops(self):
        """Independent cycles of the floor: corridors (edges) minus cells plus one."""
        cells = floor_cells(self.grid)
        edges = sum(len(neighbours(self.grid, cell)) for cell in cells) // 2
        return edges - len(cells) + 1

    def coins(self):
        return len(cells(self.grid, COIN))

    def route_units(self):
        """World units a finger drags along the shortest route."""
        return len(self.route) * self.scale

    def decisions(self):
        return decisions(self.grid, self.start, self.route)


# --- Grid queries --------------------------------------------------------------------------------

def cell_to_local(level, col, row):
    """(x, y) of the centre of cell (col, row) in the level's own frame (one unit a cell)."""
    return (col - (level.columns - 1) / 2, (level.rows - 1) / 2 - row)


def cell_to_world(level, col, row):
    """World (x, y) of the centre of cell (col, row), the level being at MAZE_CENTRE."""
    x, y = cell_to_local(level, col, row)
    return (MAZE_CENTRE[0] + x * level.scale, MAZE_CENTRE[1] + y * level.scale)


def cells(grid, kind):
    """Every (col, row) of the grid holding `kind`, row by row."""
    return [(c, r) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == kind]


def floor_cells(grid):
    return [(c, r) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch != WALL]


def one_cell(grid, kind):
    found = cells(grid, kind)
    if len(found) != 1:
        raise ValueError(f"expected one {kind!r} cell, found {len(found)}")
    return found[0]


def neighbours(grid, cell):
    c, r = cell
    return [(nc, nr) for nc, nr in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1))
            if 0 <= nr < len(grid) and 0 <= nc < len(grid[nr]) and grid[nr][nc] != WALL]


def distances(grid, start, blocked=frozenset()):
    """Steps from `start` to every floor cell reachable without entering `blocked`, and the cell
    each was reached from."""
    came_from, steps, queue = {start: None}, {start: 0}, [start]
    for cell in queue:
        for nxt in neighbours(grid, cell):
            if nxt not in came_from and nxt not in blocked:
                came_from[nxt] = cell
                steps[nxt] = steps[cell] + 1
                queue.append(nxt)
    return steps, came_from


def shortest_path(grid, start, finish, blocked=frozenset()):
    """The cells from `start` to `finish`, start excluded; None when `blocked` cuts them apart."""
    _, came_from = distances(grid, start, blocked)
    if finish not in came_from:
        return None
    path, cell = [], finish
    while cell != start:
        path.append(cell)
        cell = came_from[cell]
    return path[::-1]


def tour(grid, start, stops, finish, blocked=frozenset()):
    """The shortest walk from `start` through every cell of `stops`, in the best order, to `finish`
    (start excluded), never entering `blocked`; the finish is kept out of the way until the last
    step. None when a stop or the finish cannot be reached so."""
    stops = list(stops)
    ends = [start] + stops
    legs = {}
    for i, cell in enumerate(ends):
        steps, _ = distances(grid, cell, blocked | {finish})
        legs.update({(i, j + 1): steps.get(stop) for j, stop in enumerate(stops)})
        legs[(i, "finish")] = distances(grid, cell, blocked)[0].get(finish)
    best = held_karp(len(stops), lambda visited, last, nxt: legs[(last, nxt)])
    full = (1 << len(stops)) - 1
    done = [(best[(full, last)][0] + legs[(last, "finish")], last) for last in range(len(ends))
            if (full, last) in best and legs[(last, "finish")] is not None]
    if not done:
        return None
    order, visited, last = [], full, min(done)[1]
    while last:
        order.append(ends[last])
        visited, last = visited & ~(1 << (last - 1)), best[(visited, last)][1]
    walk, at = [], start
    for cell in order[::-1]:
        walk += shortest_path(grid, at, cell, blocked | {finish})
        at = cell
    return walk + shortest_path(grid, at, finish, blocked)


def decisions(grid, start, route):
    """The junctions on `route` (from `start`) where a way off it matters: it leads back to the
    route (a choice of loops) or into a dead end at least DECISION_DEPTH cells deep."""
    on_route = set(route) | {start}
    count = 0
    for cell in [start] + route[:-1]:
        for side in neighbours(grid, cell):
            if side in on_route:
                continue
            steps, _ = distances(grid, side, frozenset({cell}))
            if any(other in on_route for other in steps) or max(steps.values()) + 1 >= DECISION_DEPTH:
                count += 1
                break
    return count


def held_karp(count, leg):
    """Held and Karp over `count` stops (1 to count; 0 is the start): best[(visited, last)] is the
    length of the shortest walk through the stops in `visited` (a bit set) ending at stop `last`,
    and the stop it came from; `leg(visited, last, next)` is a leg's length, or None."""
    best = {(0, 0): (0, None)}
    for visited in range(1 << count):
        for last in range(count + 1):
            if (visited, last) not in best:
                continue
            length = best[(visited, last)][0]
            for nxt in range(1, count + 1):
                bit = 1 << (nxt - 1)
                if visited & bit:
                    continue
                n = leg(visited, last, nxt)
                if n is None:
                    continue
                key = (visited | bit, nxt)
                if key not in best or length + n < best[key][0]:
                    best[key] = (length + n, last)
    return best


def reachable(grid, start):
    """The set of non-wall cells reachable from `start` through side-by-side steps."""
    return set(distances(grid, start)[0])


def check(grid, number):
    """Raises ValueError unless the grid is a closed, solvable level of odd size."""
    where = f"level {number}"
    if not grid or len(grid) % 2 == 0 or any(len(line) != len(grid[0]) for line in grid) \
            or len(grid[0]) % 2 == 0:
        raise ValueError(f"{where}: the grid must be a rectangle of odd sides")
    if any(ch not in "#.SFC" for line in grid for ch in line):
        raise ValueError(f"{where}: unknown cell")
    border = grid[0] + grid[-1] + "".join(line[0] + line[-1] for line in grid)
    if set(border) != {WALL}:
        raise ValueError(f"{where}: the border must be wall")
    try:
        start, finish = one_cell(grid, START), one_cell(grid, FINISH)
    except ValueError as e:
        raise ValueError(f"{where}: {e}") from None
    open_cells = reachable(grid, start)
    if finish not in open_cells:
        raise ValueError(f"{where}: the finish cannot be reached")
    lost = [cell for cell in cells(grid, COIN) if cell not in open_cells]
    if lost:
        raise ValueError(f"{where}: coins out of reach at {lost}")


def check_curve(levels, step=0.9):
    """Raises ValueError when a level's route drags a shorter way than its predecessor's by more
    than a small step (a tenth)."""
    for before, level in zip(levels, levels[1:]):
        if level.route_units() < step * before.route_units():
            raise ValueError(f"level {level.number}: a route of {level.route_units():.1f} world units after "
                             f"{before.route_units():.1f}")


def wall_pieces(grid):
    """Walls as rectangles (col, row, width, height) in cells: horizontal runs of two or more
    first, then the remaining cells joined into vertical runs."""
    columns, rows = len(grid[0]), len(grid)
    taken = set()
    pieces = []
    for r, line in enumerate(grid):
        c = 0
        while c < len(line):
            if line[c] != WALL:
                c += 1
                continue
            end = c
            while end + 1 < len(line) and line[end + 1] == WALL:
                end += 1
            if end > c:
                pieces.append((c, r, end - c + 1, 1))
                taken.update((x, r) for x in range(c, end + 1))
            c = end + 1
    for c in range(columns):
        r = 0
        while r < rows:
            if grid[r][c] != WALL or (c, r) in taken:
                r += 1
                continue
            end = r
            while end + 1 < rows and grid[end + 1][c] == WALL and (c, end + 1) not in taken:
                end += 1
            pieces.append((c, r, 1, end - r + 1))
            r = end + 1
    return pieces


# --- Generation ----------------------------------------------------------------------------------

def carve(columns, rows, rng, branching):
    """A perfect maze by the growing-tree method: rooms at odd cells, carved from the newest room
    (long corridors) or, with chance `branching`, from a random one (more dead ends and junctions)."""
    grid = [[WALL] * columns for _ in range(rows)]
    first = (1 + 2 * rng.randrange((columns - 1) // 2), 1 + 2 * rng.randrange((rows - 1) // 2))
    grid[first[1]][first[0]] = FLOOR
    active = [first]
    while active:
        at = rng.randrange(len(active)) if rng.random() < branching else len(active) - 1
        c, r = active[at]
        ways = [(dc, dr) for dc, dr in ((2, 0), (-2, 0), (0, 2), (0, -2))
                if 0 < c + dc < columns - 1 and 0 < r + dr < rows - 1 and grid[r + dr][c + dc] == WALL]
        if not ways:
            active.pop(at)
            continue
        dc, dr = rng.choice(ways)
        grid[r + dr // 2][c + dc // 2] = FLOOR
        grid[r + dr][c + dc] = FLOOR
        active.append((c + dc, r + dr))
    return grid


def knock_through(grid, rng, count):
    """Opens `count` walls between two floor cells in line, making loops."""
    rows, columns = len(grid), len(grid[0])
    candidates = [(c, r) for r in range(1, rows - 1) for c in range(1, columns - 1)
                  if grid[r][c] == WALL and (
                      (grid[r][c - 1] != WALL and grid[r][c + 1] != WALL and grid[r - 1][c] == WALL
                       and grid[r + 1][c] == WALL) or
                      (grid[r - 1][c] != WALL and grid[r + 1][c] != WALL and grid[r][c - 1] == WALL
                       and grid[r][c + 1] == WALL))]
    for c, r in rng.sample(candidates, min(count, len(candidates))):
        grid[r][c] = FLOOR


def target_route(index, columns, rows):
    """Route length in cells that drags the level's target_units."""
    return round(target_units(index) / scale_of(columns, rows))


def least_decisions(index):
    """The fewest decisions on a level's route its maze is chosen for (none asked on the first
    page, whose mazes stay as they always were)."""
    return DECISIONS[index // PER_PAGE]


def coin_walk_limit(index):
    """World units the walk through every coin to the finish may take at most: rising page to page,
    and at the proof's 3 units a second well inside the countdown. None on the first page, whose
    coins stay where they always were."""
    return COIN_WALKS[index // PER_PAGE]


def place_coins(grid, route, rng, count, detour=None):
    """Half the coins along the route, the rest at the ends of side branches that the start reaches
    without passing the finish (touching it ends the level). With `detour` (cells), a side coin
    only where going there and back from the route fits in what is left of it; the others go on
    the route too."""
    on_route = route[1:-1]
    start = one_cell(grid, START)
    before_finish = distances(grid, start, {route[-1]})[0]
    ends = [cell for cell in floor_cells(grid)
            if len(neighbours(grid, cell)) == 1 and cell not in route and grid[cell[1]][cell[0]] == FLOOR
            and cell in before_finish]
    rng.shuffle(ends)
    wanted = count - count // 2
    if detour is None:
        side = ends[:wanted]
    else:
        depth = depths_off(grid, [start] + route[:-1], route[-1])
        side = []
        for cell in ends:
            if len(side) < wanted and 2 * depth[cell] <= detour:
                side.append(cell)
                detour -= 2 * depth[cell]
    along = [on_route[(k + 1) * len(on_route) // (count - len(side) + 1)] for k in range(count - len(side))]
    for c, r in side + along:
        grid[r][c] = COIN


def depths_off(grid, way, blocked):
    """Steps from the nearest cell of `way` to every floor cell reached without entering `blocked`."""
    steps = {cell: 0 for cell in way}
    queue = list(way)
    for cell in queue:
        for nxt in neighbours(grid, cell):
            if nxt not in steps and nxt != blocked:
                steps[nxt] = steps[cell] + 1
                queue.append(nxt)
    return steps


def shipped_seed(index):
    """The first seed the shipped level `index` (0-based) tries."""
    return SEED_BASE + index * 1000


def generate(index, seed=None):
    """Level `index`: of ATTEMPTS mazes seeded `seed`, `seed` + 1, ... (default: the shipped
    seed), the one whose route comes nearest its target."""
    first_seed = shipped_seed(index) if seed is None else seed
    columns, rows = grid_size(index)
    page = index // PER_PAGE
    target = target_route(index, columns, rows)
    least = least_decisions(index)
    best = None
    for attempt in range(ATTEMPTS):
        seed = first_seed + attempt
        rng = random.Random(seed)
        grid = carve(columns, rows, rng, branching(page))
        if loop_count(page, columns):
            knock_through(grid, rng, loop_count(page, columns))
        start = (1 + 2 * rng.randrange((columns - 1) // 2), rows - 2)
        steps, _ = distances(grid, start)
        rooms = [cell for cell in steps if cell[0] % 2 and cell[1] % 2]
        finish = min(rooms, key=lambda cell: (abs(steps[cell] - target), cell[1], cell[0]))
        miss = abs(steps[finish] - target)
        # Rooms lie an even number of steps apart, so a miss of 1 is as near as an odd target gets.
        short = max(0, least - decisions(grid, start, shortest_path(grid, start, finish))) if least else 0
        score = (max(0, miss - 1), short, miss)
        if best is None or score < best[0]:
            best = (score, seed, grid, start, finish, rng)
        if score[:2] == (0, 0):
            break
    _, seed, grid, start, finish, rng = best
    grid[start[1]][start[0]] = START
    grid[finish[1]][finish[0]] = FINISH
    route = shortest_path(grid, start, finish)
    limit = coin_walk_limit(index)
    detour = None if limit is None else max(0, int((limit - target_units(index)) / scale_of(columns, rows)))
    place_coins(grid, route, rng, 3 + page, detour)
    return Level(index, ["".join(line) for line in grid], seed)

