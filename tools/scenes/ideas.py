"""The five ideas of pages 2 to 6 (doors, holes, gates, portals, movers): the planner that walks a
level through them, the checks that a level stays fair with them, and their placing on a
generated maze.

The planner's moves, cell to cell (levels' grid, rows down):
- a door's cell is closed until its switch's cell has been entered, then open for good;
- a hole's cell is never entered (the ball would go back to the start);
- a gate's cell is never left against its way (towards the cell behind it);
- entering a portal's cell puts the ball on its partner's cell (a jump: the walk lists both);
- a mover's line is closed but for its `to` cell, which is crossed when the block is away
  (the timing is enemy_windows.WallMover's).

    walk(level, stops, blocked)   the shortest walk through `stops` to the finish, or None
    problems(level)               why a level cannot be won fairly with its ideas ([] when it can)
    place(level, rng)             the level with its page's ideas placed, or None

Python 3 standard library only; the output is deterministic.
"""

import levels

WAYS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
FIRST_PAGE = 1            # 0-based: page 2 brings the first idea
ORDER = ("doors", "holes", "gates", "portals", "movers")  # the idea each page from FIRST_PAGE brings
NEAR_START = 4            # steps: no idea this near the ball's start
SPACING = 2               # cells (either axis) between the cells of two entries
SHORTCUT = 4              # steps a knocked wall must save to tempt
MOVER_SPEEDS = (1.5, 2.5)  # cells a second at levels.LEAST_CELL: the page's first level, the later ones
MOVER_WAITS = (1.3, 1.5)   # seconds
WALL_WINDOW = 0.6          # seconds: the least window a moving wall leaves a drag crossing its way
MAX_POCKET = 1            # cells a mover's block travels: a one-cell pocket
PORTAL_STRETCH = 1.05      # the route and the coin walk through a portal, to their lengths before
LONGER_BY = 1.35          # a portal's or a switch's route at most this much longer than before
LONGER_PLUS = 10          # ... plus these steps
# The coin walk, at the every-level proof's pace (world units a second) after a moment to start,
# takes at most the first share of the timed mode's countdown (make_levels.TIMED_SHARE), and with
# its holds and waits at most the second.
FIT_PACE = 3.0
FIT_START = 2.0
FIT_SHARES = (0.8, 0.9)


def step_of(way):
    return WAYS[way]


class Moves:
    """The planner's graph of one level: states (cell, doors open as a bit set)."""

    def __init__(self, level, blocked=frozenset()):
        self.grid = level.grid
        closed = set(level.holes) | set(blocked)
        for m in level.movers:
            closed.update(line_cells(m["from"], m["to"])[:-1])
        self.closed = closed
        self.door_bit = {d["door"]: 1 << i for i, d in enumerate(level.doors)}
        self.switch_bit = {d["switch"]: 1 << i for i, d in enumerate(level.doors)}
        self.no_step = {(g["at"], (g["at"][0] - step_of(g["way"])[0], g["at"][1] - step_of(g["way"])[1]))
                        for g in level.gates}
        self.partner = {}
        for p in level.portals:
            self.partner[p["from"]], self.partner[p["to"]] = p["to"], p["from"]

    def steps(self, cell, mask):
        """[(next cell, next mask, cells the walk lists)] from state (cell, mask)."""
        out = []
        for nxt in levels.neighbours(self.grid, cell):
            if nxt in self.closed or (cell, nxt) in self.no_step:
                continue
            if nxt in self.door_bit and not mask & self.door_bit[nxt]:
                continue
            m = mask | self.switch_bit.get(nxt, 0)
            if nxt in self.partner:
                out.append((self.partner[nxt], m, (nxt, self.partner[nxt])))
            else:
                out.append((nxt, m, (nxt,)))
        return out

    def search(self, start, mask, avoid=frozenset()):
        """Breadth first from (start, mask), never entering `avoid`: {state: (steps, state before,
        cells listed)}."""
        found = {(start, mask): (0, None, ())}
        queue = [(start, mask)]
        for state in queue:
            n = found[state][0]
            for cell, m, listed in self.steps(*state):
                if (cell, m) not in found and not avoid & set(listed):
                    found[(cell, m)] = (n + 1, state, listed)
                    queue.append((cell, m))
        return found


def line_cells(a, b):
    """The cells from a to b along a straight line, both included."""
    steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]))
    return [(a[0] + (b[0] - a[0]) * i // steps, a[1] + (b[1] - a[1]) * i // steps) for i in range(steps + 1)]


def _leg(found, goal):
    """(steps, mask at the goal, cells listed) of the shortest way in a search's `found` to
    `goal`, with any doors open, or None."""
    ends = [(v[0], state) for state, v in found.items() if state[0] == goal]
    if not ends:
        return None
    n, state = min(ends)
    mask, listed = state[1], []
    while found[state][1] is not None:
        listed[:0] = found[state][2]
        state = found[state][1]
    return n, mask, listed


def walk(level, stops, blocked=frozenset()):
    """The shortest walk (cells, start excluded; a portal jump lists the portal then its partner)
    from the start through every cell of `stops` to the finish, pressing the switches it needs,
    never entering `blocked`; the finish only at the end. None when there is none.

    Held and Karp over the stops and the switches (each optional): a leg is searched with the
    doors of the switches taken so far; a switch pressed by the way only opens more."""
    # The enemies' placing asks again and again with the same stops and keep-out.
    cache = level.__dict__.setdefault("_walks", {})
    key = (tuple(stops), frozenset(blocked))
    if key not in cache:
        cache[key] = _walk(level, list(stops), frozenset(blocked))
    return None if cache[key] is None else list(cache[key])


def _walk(level, stops, blocked):
    moves = Moves(level, blocked)
    switches = [d["switch"] for d in level.doors]
    points = list(stops) + switches
    required = (1 << len(stops)) - 1
    ends = [level.start] + points
    legs, searches = {}, {}

    def leg(i, mask, goal):
        key = (i, mask, goal)
        if key not in legs:
            last = goal == level.finish
            if (i, mask, last) not in searches:
                avoid = frozenset() if last else frozenset({level.finish})
                searches[(i, mask, last)] = moves.search(ends[i], mask, avoid)
            legs[key] = _leg(searches[(i, mask, last)], goal)
        return legs[key]

    def doors_of(visited):
        return sum(1 << k for k in range(len(switches)) if visited >> (len(stops) + k) & 1)

    def steps(visited, last, nxt):
        found = leg(last, doors_of(visited), ends[nxt])
        return None if found is None else found[0]
    best = levels.held_karp(len(points), steps)
    done = []
    for (visited, last), (length, _) in best.items():
        if visited & required == required:
            found = leg(last, doors_of(visited), level.finish)
            if found is not None:
                done.append((length + found[0], visited, last))
    if not done:
        return None
    _, visited, last = min(done)
    chain = []
    while last:
        chain.append((visited, last))
        before = best[(visited, last)][1]
        visited, last = visited & ~(1 << (last - 1)), before
    cells, at, seen = [], 0, 0
    for visited, last in chain[::-1]:
        cells += leg(at, doors_of(seen), ends[last])[2]
        at, seen = last, visited
    return cells + leg(at, doors_of(seen), level.finish)[2]


def states(level, blocked=frozenset()):
    """Every state the ball can reach from the start, and the moves between them."""
    moves = Moves(level, blocked)
    graph = {(level.start, 0): []}
    queue = [(level.start, 0)]
    for state in queue:
        if state[0] == level.finish:
            continue
        for cell, m, _ in moves.steps(*state):
            graph[state].append((cell, m))
            if (cell, m) not in graph:
                graph[(cell, m)] = []
                queue.append((cell, m))
    return graph


def traps(level):
    """The cells the ball can reach from which the finish cannot be reached any more."""
    graph = states(level)
    back = {state: [] for state in graph}
    for state, nexts in graph.items():
        for nxt in nexts:
            back[nxt].append(state)
    won = [s for s in graph if s[0] == level.finish]
    seen = set(won)
    for state in won:
        for before in back[state]:
            if before not in seen:
                seen.add(before)
                won.append(before)
    return sorted({s[0] for s in graph if s not in seen})


def problems(level):
    """Why `level` cannot be won fairly with its ideas: the finish or a coin out of reach, a trap."""
    out = []
    reached = {s[0] for s in states(level)}
    if level.finish not in reached:
        out.append("the finish cannot be reached through the ideas")
    lost = [c for c in levels.cells(level.grid, levels.COIN) if c not in reached]
    if lost:
        out.append(f"coins out of reach through the ideas at {lost}")
    if not out and walk(level, levels.cells(level.grid, levels.COIN)) is None:
        out.append("no walk takes every coin to the finish")
    if not out and (trapped := traps(level)):
        out.append(f"the ball can be trapped at {trapped[:4]}")
    return out


def fits(level):
    """Whether the coin walk through the ideas leaves the timed mode's countdown room (FIT_SHARES):
    a moment to start, the drag at FIT_PACE, a second a portal, the longest a moving wall can bar
    the way."""
    cells = walk(level, levels.cells(level.grid, levels.COIN))
    if cells is None:
        return False
    beats = sum(2 * (len(line_cells(m["from"], m["to"])) - 1) / m["speed"] + m["wait"] for m in level.movers)
    dragged = FIT_START + len(cells) * level.scale / FIT_PACE
    return dragged <= FIT_SHARES[0] * level.countdown and \
        dragged + len(jumps(cells)) + beats <= FIT_SHARES[1] * level.countdown


def used_cells(level):
    """Every cell an idea takes: doors and switches, holes, gates, portals, the movers' lines."""
    cells = set(level.holes)
    cells.update(c for d in level.doors for c in (d["switch"], d["door"]))
    cells.update(g["at"] for g in level.gates)
    cells.update(c for p in level.portals for c in (p["from"], p["to"]))
    cells.update(c for m in level.movers for c in line_cells(m["from"], m["to"]))
    return cells


def solid_cells(level):
    """The cells where an idea is solid to enemies: doors and the movers' lines."""
    return {d["door"] for d in level.doors} | {c for m in level.movers for c in line_cells(m["from"], m["to"])}


def jumps(walk_cells):
    """The indices in a walk of the cells a portal jump lands on (not beside the cell before)."""
    return {k for k in range(1, len(walk_cells))
            if abs(walk_cells[k][0] - walk_cells[k - 1][0]) + abs(walk_cells[k][1] - walk_cells[k - 1][1]) > 1}


# --- Placing ---------------------------------------------------------------------------------------

class Draft:
    """A level being furnished: a grid of lists and the ideas so far."""

    def __init__(self, level):
        self.index, self.seed = level.index, level.seed
        self.scale, self.follows = level.scale, level.follows
        self.grid = [list(row) for row in level.grid]
        self.ideas = {key: list(getattr(level, key)) for key in levels.IDEAS}

    def level(self, grid=None, **more):
        ideas = {key: self.ideas[key] + more.get(key, []) for key in levels.IDEAS}
        return levels.Level(self.index, ["".join(r) for r in (grid or self.grid)], self.seed, **ideas)


def schedule(index):
    """[(idea, entries)] the level `index` (0-based) is given, in placing order: the page's own
    idea (once on its first level, more later), and from the second level of the page on, a
    growing share of the earlier pages' ideas, one entry each."""
    page, k = divmod(index, levels.PER_PAGE)
    if page < FIRST_PAGE:
        return []
    own = ORDER[page - FIRST_PAGE]
    earlier = list(ORDER[:page - FIRST_PAGE])
    counts = {own: 1 if k == 0 else 1 + (k >= 10)}
    if k and earlier:
        share = min(len(earlier), 1 + (k - 1) * len(earlier) // (levels.PER_PAGE - 1))
        counts.update({earlier[(k + j) % len(earlier)]: 1 for j in range(share)})
    # Cutting and knocking first: they change the maze the others are placed on.
    return [(idea, counts[idea]) for idea in ("portals", "holes", "gates", "movers", "doors") if idea in counts]


def place(level, rng):
    """`level` (a levels.Level without ideas) with its schedule's ideas placed, each mattering for
    the route and the level staying fair (`problems`), and the bare maze as its `maze`; None when
    one cannot be placed."""
    draft = Draft(level)
    later = level.index % levels.PER_PAGE > 0
    for idea, count in schedule(level.index):
        for _ in range(count):
            if not PLACERS[idea](draft, rng, later):
                return None
    done = draft.level()
    if problems(done):
        return None
    done.maze = level
    return done


def _free(draft, cell, level, steps):
    """Whether an idea may take `cell`: plain floor, far enough from the start, off the finish's
    side, and SPACING from every other idea's cells."""
    c, r = cell
    if draft.grid[r][c] != levels.FLOOR or steps.get(cell, 0) < NEAR_START:
        return False
    if abs(c - level.finish[0]) + abs(r - level.finish[1]) <= 1:
        return False
    return all(max(abs(c - u[0]), abs(r - u[1])) >= SPACING for u in used_cells(level))


def _route_cells(level):
    jumped = jumps(level.route)
    return [cell for k, cell in enumerate(level.route)
            if k not in jumped and not (k + 1 in jumped)]


def _degree(grid, cell):
    return len(levels.neighbours(["".join(r) for r in grid], cell))


def _accept(draft, candidate, check=None):
    """Keeps `candidate` ((grid, ideas to add)) when the level stays fair and `check` holds."""
    grid, more = candidate
    trial = draft.level(grid, **more)
    if trial.route is None or (check and not check(trial)) or problems(trial) or not fits(trial):
        return False
    draft.grid = grid
    for key, entries in more.items():
        draft.ideas[key] += entries
    return True


def _not_longer(before, after):
    return len(after.route) <= LONGER_BY * len(before.route) + LONGER_PLUS


def place_doors(draft, rng, later):
    """A door on the route, its switch in a side branch the route does not pass, so that the walk
    goes to the switch first; a second pair goes on the way to the first switch (nested)."""
    level = draft.level()
    steps = levels.distances(level.grid, level.start)[0]
    route = _route_cells(level)
    on_route = set(level.route)
    first_switch = [d["switch"] for d in level.doors]
    before_switch = route[:route.index(first_switch[0])] if first_switch and first_switch[0] in route else []
    doors = [c for c in route if _free(draft, c, level, steps) and _degree(draft.grid, c) == 2]
    rng.shuffle(doors)
    doors.sort(key=lambda c: c not in before_switch)
    grid_rows = ["".join(r) for r in draft.grid]
    switches = [c for c in levels.floor_cells(grid_rows) if c not in on_route and _free(draft, c, level, steps)]
    rng.shuffle(switches)
    switches.sort(key=lambda c: _degree(draft.grid, c) != 1)  # dead ends first
    for door in doors[:12]:
        for switch in switches[:16]:
            entry = {"switch": switch, "door": door}

            def matters(trial, entry=entry):
                route = trial.route
                return (entry["switch"] in route and entry["door"] in route
                        and route.index(entry["switch"]) < route.index(entry["door"])
                        and _not_longer(level, trial))
            if _accept(draft, ([list(r) for r in draft.grid], {"doors": [entry]}), matters):
                return True
    return False


def _shortcuts(draft):
    """Walls whose knocking opens a way that saves SHORTCUT steps or more on the route: [(wall,
    grid with it knocked, the new level)], in a shuffled order the caller gives."""
    rows, columns = len(draft.grid), len(draft.grid[0])
    out = []
    for r in range(1, rows - 1):
        for c in range(1, columns - 1):
            g = draft.grid
            if g[r][c] != levels.WALL:
                continue
            across = g[r][c - 1] != levels.WALL and g[r][c + 1] != levels.WALL and \
                g[r - 1][c] == levels.WALL and g[r + 1][c] == levels.WALL
            down = g[r - 1][c] != levels.WALL and g[r + 1][c] != levels.WALL and \
                g[r][c - 1] == levels.WALL and g[r][c + 1] == levels.WALL
            if across or down:
                out.append((c, r))
    return out


def _knocked(draft, wall):
    grid = [list(r) for r in draft.grid]
    grid[wall[1]][wall[0]] = levels.FLOOR
    return grid


def place_holes(draft, rng, later):
    """Knocks a wall so that a shorter way opens, and puts a hole on the knocked cell: the
    tempting way sends the ball back, the safe way is the longer."""
    level = draft.level()
    steps = levels.distances(level.grid, level.start)[0]
    walls = _shortcuts(draft)
    rng.shuffle(walls)
    for wall in walls:
        grid = _knocked(draft, wall)
        opened = draft.level(grid)
        if wall not in opened.route or len(opened.route) > len(level.route) - SHORTCUT:
            continue
        steps_now = levels.distances(opened.grid, opened.start)[0]
        if steps_now.get(wall, 0) < NEAR_START or not _free_in(draft, grid, wall, level):
            continue
        if _accept(draft, (grid, {"holes": [wall]}), lambda trial: len(trial.route) >= len(level.route)):
            return True
    return False


def _free_in(draft, grid, cell, level):
    c, r = cell
    if abs(c - level.finish[0]) + abs(r - level.finish[1]) <= 1:
        return False
    return all(max(abs(c - u[0]), abs(r - u[1])) >= SPACING for u in used_cells(level))


def _way_name(step):
    return next(name for name, s in WAYS.items() if s == step)


def place_gates(draft, rng, later):
    """A gate on a loop of the route, pointing against it, so the shortest way is closed that way
    and the ball goes round; where the route has no loop, a knocked wall makes one whose
    shortcut the gate closes."""
    level = draft.level()
    steps = levels.distances(level.grid, level.start)[0]
    route = [level.start] + level.route
    jumped = jumps(level.route)
    options = []
    for k in range(1, len(route) - 1):
        cell, nxt = route[k], route[k + 1]
        if k in jumped or k + 1 in jumped or k - 1 in jumped:
            continue
        if _free(draft, cell, level, steps) and _degree(draft.grid, cell) == 2:
            options.append((draft.grid, cell, nxt))
    rng.shuffle(options)
    walls = _shortcuts(draft)
    rng.shuffle(walls)
    for wall in walls:
        grid = _knocked(draft, wall)
        opened = draft.level(grid)
        if wall in opened.route and len(opened.route) <= len(level.route) - SHORTCUT \
                and _free_in(draft, grid, wall, level) and steps.get(wall, NEAR_START) >= NEAR_START:
            k = opened.route.index(wall)
            if k + 1 < len(opened.route):
                options.append((grid, wall, opened.route[k + 1]))
    # The least way round first: a gate turns the route, it does not make the level a long one.
    trials = []
    for grid, cell, nxt in options[:40]:
        entry = {"at": cell, "way": _way_name((cell[0] - nxt[0], cell[1] - nxt[1]))}
        before, trial = draft.level(grid), draft.level(grid, gates=[entry])
        if trial.route is not None and len(trial.route) > len(before.route) and _not_longer(level, trial):
            trials.append((len(trial.route), len(trials), grid, entry))
    for _, _, grid, entry in sorted(trials, key=lambda t: t[:2]):
        if _accept(draft, ([list(r) for r in grid], {"gates": [entry]})):
            return True
    return False


def place_portals(draft, rng, later):
    """Cuts the maze in two with a hole across one passage of the route (the grid stays whole
    through its walls, as the game checks it), and joins a cell of each part (dead ends first) by
    a portal pair: the route goes through it, about as long as it was."""
    level = draft.level()
    steps = levels.distances(level.grid, level.start)[0]
    cuts = [c for c in _route_cells(level) if _free(draft, c, level, steps) and _degree(draft.grid, c) == 2]
    rng.shuffle(cuts)
    closed = Moves(level).closed
    coins = levels.cells(level.grid, levels.COIN)
    coin_walk = walk(level, coins) or ()
    for cut in cuts[:20]:
        near = levels.distances(level.grid, level.start, frozenset(closed | {cut}))[0]
        if level.finish in near:
            continue
        far = levels.distances(level.grid, level.finish, frozenset(closed | {cut}))[0]
        cut_level = draft.level(holes=[cut])
        ok = [c for c in levels.floor_cells(level.grid) if draft.grid[c[1]][c[0]] == levels.FLOOR
              and steps.get(c, NEAR_START) >= NEAR_START and _free(draft, c, cut_level, steps)]
        pairs = [(a, b) for a in ok if a in near for b in ok if b in far
                 if max(abs(a[0] - b[0]), abs(a[1] - b[1])) >= SPACING]
        rng.shuffle(pairs)
        # Dead ends first, then a route a little longer than it was (not shorter: the climb's distance
        # rises page to page).
        pairs.sort(key=lambda ab: (_degree(draft.grid, ab[0]) != 1 or _degree(draft.grid, ab[1]) != 1,
                                   abs(near[ab[0]] + far[ab[1]] + 1 - PORTAL_STRETCH * len(level.route)) // 4))
        for a, b in pairs[:12]:
            more = {"holes": [cut], "portals": [{"from": a, "to": b}]}
            if _accept(draft, ([list(r) for r in draft.grid], more),
                       lambda t: _not_longer(level, t) and len(walk(t, coins) or ()) <= PORTAL_STRETCH * len(coin_walk)):
                return True
    return False


def _pocket(grid, cell, side):
    """The cells of a one- or two-cell straight pocket off `cell` towards `side` (ending in a dead
    end), or a one-cell pocket to knock out of a wall closed on its other sides: (cells from the
    pocket's end to the cell beside `cell`, whether to knock), or None."""
    rows, columns = len(grid), len(grid[0])
    c, r = cell[0] + side[0], cell[1] + side[1]
    if not (0 < c < columns - 1 and 0 < r < rows - 1):
        return None
    if grid[r][c] == levels.WALL:
        around = [(c + dc, r + dr) for dc, dr in WAYS.values() if (c + dc, r + dr) != cell]
        if all(grid[y][x] == levels.WALL for x, y in around):
            return [(c, r)], True
        return None
    line = []
    while len(line) < MAX_POCKET:
        if grid[r][c] != levels.FLOOR:
            return None
        line.append((c, r))
        others = [n for n in levels.neighbours(["".join(x) for x in grid], (c, r)) if n not in line and n != cell]
        if not others:
            return line[::-1], False
        if others != [(c + side[0], r + side[1])]:
            return None
        c, r = c + side[0], r + side[1]
    return None


def place_movers(draft, rng, later):
    """A wall block in a pocket beside a corridor cell of the route: it slides out across the
    route, waits, and slides back, a door on a timer."""
    level = draft.level()
    steps = levels.distances(level.grid, level.start)[0]
    route = [level.start] + level.route
    jumped = {k + 1 for k in jumps(level.route)}
    options = []
    for k in range(1, len(route) - 1):
        cell = route[k]
        if k in jumped or k + 1 in jumped or steps.get(cell, 0) < NEAR_START + 2 \
                or not _free(draft, cell, level, steps):
            continue
        passing = {route[k - 1], route[k + 1]}
        beside = set(levels.neighbours(level.grid, cell)) - passing
        for side in WAYS.values():
            pocket_cell = (cell[0] + side[0], cell[1] + side[1])
            if pocket_cell in passing or not beside <= {pocket_cell}:
                continue
            found = _pocket(draft.grid, cell, side)
            if found:
                options.append((cell, found))
    rng.shuffle(options)
    speed, wait = levels.paced(draft, MOVER_SPEEDS[later]), MOVER_WAITS[later]
    for cell, (pocket, knock) in options[:30]:
        grid = [list(r) for r in draft.grid]
        if knock:
            grid[pocket[0][1]][pocket[0][0]] = levels.FLOOR
        if not all(_free_in(draft, grid, c, level) for c in pocket):
            continue
        entry = {"from": pocket[0], "to": cell, "speed": speed, "wait": wait}
        if _accept(draft, (grid, {"movers": [entry]}), _wall_windows):
            return True
    return False


def _wall_windows(level):
    """Whether the moving walls leave a drag at the proof's pace WALL_WINDOW or more to cross
    each stretch they threaten, on the coin walk and on the route."""
    import enemy_windows, gameplay_enemies  # they read this module's walk
    walls = enemy_windows.wall_movers(level)
    ways = [walk(level, levels.cells(level.grid, levels.COIN)), level.route]
    return all(window >= WALL_WINDOW for way in ways for window, _ in gameplay_enemies.crossings(level, way, walls))


PLACERS = {"doors": place_doors, "holes": place_holes, "gates": place_gates, "portals": place_portals,
           "movers": place_movers}
