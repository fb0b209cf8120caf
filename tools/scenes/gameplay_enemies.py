"""Enemies of the "GamePlay" levels: the objects placed in each level's "Enemies" group, which the
level set-up shows in the enemy mode only. Called by make_gameplay.py with a levels.Level:

    enemy_objects(level)                       -> [object, ...]
    enemy_objects(level, with_templates=True)  -> {"objects": [...], "templates": [...]}

The second form also gives the scene templates the level's wave spawners copy (each named
"WaveEnemy<level number>", so the templates of all levels can share the scene's list); the first
form leaves the spawners out, since their references to "@WaveEnemy<n>" would dangle without the
templates. `group_path` (default "Level<n>/Enemies") is the group's path from the scene root, for
the references between the enemies' objects. The group sits in the level's frame (a cell is one
unit, the level object scales it), so positions are cells; speeds and ray lengths, which are world
values, are scaled with the level, and so are the templates, which are copied at the scene's root.

Three kinds of enemy, each tagged "Enemy" with a trigger circle that fails the level when the ball
touches it:
- roamers: EnemyAI steering by a RaycastCollisions sensor with four ray groups of two markers.
  They start moving down, turn at corners and turn back at dead ends; the steering has no rule for
  running head-on into a T-junction, so a roamer is only placed where its whole route avoids that
  (checked here by running the rules cell by cell; a grid that breaks a route is an error).
- patrols: FollowPath on a closed path of two points, so they go back and forth along a straight
  corridor; a ghost (drawn as one) floats the same way across walls.
- spawners: WaveSpawner releasing copies of a roamer at a roamer's start, in two waves, then stops.

Where they go (`plan`): no enemy near the ball's start; the first levels have patrols, then roamers
join, then wave spawners, then mixes with ghosts. The enemies keep off the level's shortest route
and, for roamers, away from its sides, since a roamer's rays take the ball for a wall; only from
page 4, where loops appear, do guards patrol the shortest route itself, and then only where a way
round every enemy's beat (`beats`) is left: so every level can be won in the enemy mode.

Python 3 standard library only; the output is deterministic.
"""

import functools
import random

import levels

CELL = 1.0
ENEMY_SPEED = 2.0           # cells per second, for roamers and patrols alike
RAY_DISTANCE = 0.7          # cells: reaches the walls beside a corridor (0.5 away) but not the next ones
# A wall ahead is sensed RAY_DISTANCE from its face; the turn waits until the enemy is centred.
TURN_WAIT = round((RAY_DISTANCE - CELL / 2) / ENEMY_SPEED, 4)
MARKER_OFFSET = 0.15        # the two markers of a group, either side of the enemy's centre
SENSOR_SWITCH_SECONDS = 0.5
ENEMY_RADIUS = 0.3
ENEMY_SPRITE_SIZE = 0.72
ORDER_ENEMY = 8             # above coins and the finish, below the ball

WALL = "#"
_STEPS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}  # in grid rows
_ACROSS = {"up": ("left", "right"), "down": ("left", "right"), "left": ("up", "down"),
           "right": ("up", "down")}
_BACK = {"up": "down", "down": "up", "left": "right", "right": "left"}
_RAY_GROUPS = (("Up", (0, 1)), ("Down", (0, -1)), ("Left", (-1, 0)), ("Right", (1, 0)))

FAR_FROM_START = 6          # cells (steps) between the ball's start and any enemy
# Per page: patrols put on the shortest route itself where a loop leads round them.
GUARDS = [0, 0, 0, 1, 2, 2]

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


def _position(at, z=0.0):
    return [round(float(at[0]), 4), round(float(at[1]), 4), z]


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
    """Roamer starts, patrols (two end cells, through walls or not) and spawner starts of a level."""
    grid, rng = level.grid, random.Random(level.seed + 1)
    steps, _ = levels.distances(grid, level.start)
    route = set(level.route) | {level.start}
    near_start = {cell for cell, n in steps.items() if n < FAR_FROM_START}
    patrols_n, roamers_n, spawners_n, ghosts_n = _mix(level.index)
    roamable = _roamer_starts(grid, _near(grid, route) | near_start, steps)
    rng.shuffle(roamable)
    roamers = roamable[:roamers_n]
    spawners = roamable[roamers_n:roamers_n + spawners_n]
    corridors = _straight_runs(grid, route | near_start)
    # Longer corridors first, so a patrol sweeps; a few shorter ones mixed in.
    corridors.sort(key=lambda run: -abs(run[0][0] - run[1][0]) - abs(run[0][1] - run[1][1]))
    corridors = corridors[:max(8, len(corridors) // 4)]
    rng.shuffle(corridors)
    patrols = _apart(corridors, patrols_n + (roamers_n - len(roamers)) + (spawners_n - len(spawners)))
    # Where no corridor is free of the route, a ghost floats across the walls instead.
    ghosts_n = ghosts_n or int(not roamers and not patrols)
    ghosts = _apart(sorted(_straight_runs(grid, route | near_start, through_walls=True, shortest=5)),
                    ghosts_n, rng)
    plan = {"roamers": roamers, "spawners": spawners,
            "patrols": [(a, b) for a, b in patrols] + [(a, b, "through walls") for a, b in ghosts]}
    if not roamers and not plan["patrols"]:
        raise ValueError(f"level {level.number}: no place for an enemy")
    near_ends = near_start | _near(grid, [level.finish])
    _add_guards(level, plan, near_ends, rng, GUARDS[level.page])
    return plan


def beats(grid, placed):
    """The cells a ball must keep out of: each roamer's route and the cells beside it (its rays
    take the ball for a wall), each patrol's line."""
    cells = set()
    for start in placed["roamers"] + placed["spawners"]:
        cells |= _near(grid, roamer_route(grid, start))
    for a, b, *_ in placed["patrols"]:
        cells.update(_straight_cells(a, b)[0])
    return cells


def _add_guards(level, placed, keep_out, rng, count):
    """Up to `count` patrols across the shortest route, each only while a way round every enemy
    is left, so the enemy mode asks for a detour."""
    route = set(level.route)
    runs = [run for run in _straight_runs(level.grid, keep_out) if route & set(_straight_cells(*run)[0])]
    rng.shuffle(runs)
    for a, b in runs:
        if count == 0:
            break
        trial = {**placed, "patrols": placed["patrols"] + [(a, b)]}
        if levels.shortest_path(level.grid, level.start, level.finish, beats(level.grid, trial)):
            placed["patrols"] = trial["patrols"]
            count -= 1


def _apart(runs, count, rng=None):
    """Up to `count` runs that share no cell, in the order given (shuffled first when `rng`)."""
    if rng:
        runs = list(runs)
        rng.shuffle(runs)
    chosen, used = [], set()
    for a, b in runs:
        if len(chosen) == count:
            break
        cells = set(_straight_cells(a, b)[0])
        if cells & used:
            continue
        chosen.append((a, b))
        used |= cells
    return chosen


def _sprite(name, size, order):
    return {"type": "SpriteRenderer", "sprite": name, "size": [size, size], "sortingOrder": order}


def _hit_area():
    return {"type": "CircleCollider2D", "radius": ENEMY_RADIUS, "isTrigger": True}


def roamer(name, at, path, scale, template_scale=None):
    """A roaming enemy at `at` in its parent's frame; `path` is its own object path ("@Name" in
    templates). `scale` is the level's, for the world values; a template, copied at the scene's
    root, carries it as its own scale."""
    markers, groups = [], []
    for side, (dx, dy) in _RAY_GROUPS:
        points = []
        for k, sign in enumerate((-1, 1)):
            # Across the ray, either side of the centre: at a corridor's mouth one of the two
            # still sees the wall beside it.
            offset = (dy * sign * MARKER_OFFSET, dx * sign * MARKER_OFFSET)
            marker = f"Ray{side}{k + 1}"
            markers.append({"name": marker, "position": _position(offset)})
            points.append(f"{path}/{marker}")
        groups.append({"name": side, "rayPoints": points, "direction": [dx, dy]})
    sensors = [{"name": f"Sensor{side}", "position": _position((dx * 0.4, dy * 0.4)),
                "components": [{"type": "BoxCollider2D", "enabled": False, "isTrigger": True,
                                "size": [0.2, 0.2]}]}
               for side, (dx, dy) in _RAY_GROUPS]
    steering = {"type": "EnemyAI", "Enemy": path, "speed": round(ENEMY_SPEED * scale, 4), "raycast": path,
                "waitForEnemyMove": TURN_WAIT, "enable_DisableRaycast": SENSOR_SWITCH_SECONDS,
                "_Up": f"{path}/SensorUp", "_Down": f"{path}/SensorDown",
                "_Left": f"{path}/SensorLeft", "_Right": f"{path}/SensorRight"}
    enemy = {"name": name, "tag": "Enemy", "position": _position(at)}
    if template_scale:
        enemy["scale"] = [template_scale, template_scale, 1]
    enemy.update({
        "components": [
            _sprite("enemy", ENEMY_SPRITE_SIZE, ORDER_ENEMY),
            {"type": "PhysicsBody2D", "bodyType": "Kinematic", "gravityScale": 0},
            _hit_area(),
            {"type": "RaycastCollisions", "rayCastDirections": groups, "showRays": True,
             "rayDistance": round(RAY_DISTANCE * scale, 4)},
            steering,
        ],
        "children": markers + sensors,
    })
    return enemy


def _straight_cells(a, b):
    (c0, r0), (c1, r1) = a, b
    if c0 != c1 and r0 != r1:
        raise ValueError(f"patrol {a} -> {b} is not straight")
    steps = max(abs(c1 - c0), abs(r1 - r0))
    if steps == 0:
        raise ValueError(f"patrol {a} -> {b} has no length")
    return [(c0 + (c1 - c0) * i // steps, r0 + (r1 - r0) * i // steps) for i in range(steps + 1)], steps


def patrol(level, name, path_name, group_path, a, b, through_walls=False):
    """A patrol going back and forth between cells `a` and `b`: the path object and its follower.
    Only a ghost crosses walls, and it looks like one."""
    cells, steps = _straight_cells(a, b)
    if not through_walls and any(_is_wall(level.grid, *cell) for cell in cells):
        raise ValueError(f"patrol {a} -> {b} crosses a wall")
    ends = [levels.cell_to_local(level, *a), levels.cell_to_local(level, *b)]
    points = []
    for i, at in enumerate(ends):
        other = ends[1 - i]
        # Handles a third of the way to the other end keep the sections straight and even.
        toward = ((other[0] - at[0]) / 3, (other[1] - at[1]) / 3)
        points.append({"name": f"Point{i + 1}", "position": _position(at), "children": [
            {"name": "In", "position": _position(toward)},
            {"name": "Out", "position": _position(toward)},
        ]})
    path = {"name": path_name, "position": [0, 0, 0],
            "components": [{"type": "PathDefinition", "loopPath": True, "hidePathOnRuntime": False}],
            "children": points}
    follower = {
        "name": name,
        "tag": "Enemy",
        "position": _position(ends[0]),
        "components": [
            _sprite("ghost" if through_walls else "enemy", ENEMY_SPRITE_SIZE, ORDER_ENEMY),
            _hit_area(),
            {"type": "FollowPath", "path": f"{group_path}/{path_name}", "rotationType": "ON_2D_PATH",
             "moveSpeed": round(ENEMY_SPEED / (steps * CELL), 4)},
        ],
    }
    return [path, follower]


def spawner(name, at, template):
    wave = {"type": "WaveSpawner", "timeBetweenWaves": 3.0, "SpawnOnceDestroyed": False,
            "LoopWaves": False,
            "waves": [{"name": "First", "SpawnObject": template, "count": 1, "rate": 0.5},
                      {"name": "Second", "SpawnObject": template, "count": 1, "rate": 0.5}]}
    return {"name": name, "position": _position(at), "components": [wave]}


def enemy_objects(level, with_templates=False, group_path=None):
    """The objects of `level`'s enemy group (see the module's description)."""
    def at(cell):
        return levels.cell_to_local(level, *cell)

    placed = plan(level)
    group = group_path or f"Level{level.number}/Enemies"
    objects, templates = [], []
    for i, start in enumerate(placed["roamers"]):
        name = f"Enemy{i + 1}"
        objects.append(roamer(name, at(start), f"{group}/{name}", level.scale))
    for i, (a, b, *how) in enumerate(placed["patrols"]):
        objects += patrol(level, f"Patrol{i + 1}", f"PatrolPath{i + 1}", group, a, b,
                          through_walls="through walls" in how)
    if with_templates:
        template = f"WaveEnemy{level.number}"
        for i, start in enumerate(placed["spawners"]):
            if i == 0:
                templates.append(roamer(template, (0, 0), f"@{template}", level.scale, level.scale))
            objects.append(spawner(f"Spawner{i + 1}", at(start), f"@{template}"))
        return {"objects": objects, "templates": templates}
    return objects
