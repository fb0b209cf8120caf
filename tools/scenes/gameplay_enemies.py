"""Enemies of the "GamePlay" levels: the objects placed in each level's "Enemies" group, which the
level set-up shows in the enemy mode only. Called by make_gameplay.py:

    enemy_objects(level_index, grid, cell_to_world)                       -> [object, ...]
    enemy_objects(level_index, grid, cell_to_world, with_templates=True)  -> {"objects": [...],
                                                                              "templates": [...]}

The second form also gives the scene templates the level's wave spawners copy (each named
"WaveEnemy<level number>", so the templates of all levels can share the scene's list); the first
form leaves the spawners out, since their references to "@WaveEnemy<n>" would dangle without the
templates. `group_path` (default "Level<n>/Enemies") is the group's path from the scene root, for
the references between the enemies' objects. The group is expected at the world origin, unscaled
and unturned, so that local positions are world positions.

Three kinds of enemy, each tagged "Enemy" with a trigger circle that fails the level when the ball
touches it:
- roamers: EnemyAI steering by a RaycastCollisions sensor with four ray groups of two markers.
  They start moving down, turn at corners and turn back at dead ends; the steering has no rule for
  running head-on into a T-junction, so a roamer is only placed where its whole route avoids that
  (checked here by running the rules cell by cell; a grid that breaks a route is an error).
- patrols: FollowPath on a closed path of two points, so they go back and forth along a straight
  corridor (or, as a ghost, across the corridors of a maze with no side corridors at all).
- spawners: WaveSpawner releasing copies of a roamer at a roamer's start, in two waves, then stops.

Python 3 standard library only; the output is deterministic.
"""

CELL = 1.0
ENEMY_SPEED = 2.0           # world units per second, for roamers and patrols alike
RAY_DISTANCE = 0.7          # reaches the walls beside a corridor (0.5 away) but not the next ones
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

# Per level (0-based): roamers by start cell (col, row), patrols by their two end cells, and the
# start cells of wave spawners (each copies the level's first roamer).
PLAN = {
    # One corridor with no side ways: a roamer would sweep all of it, so a ghost crosses it instead.
    0: {"patrols": [((4, 3), (4, 11), "through walls")]},
    # Down and up the right-hand column; the ball crosses three of its cells.
    1: {"roamers": [(7, 1)]},
    # Along the coin row, down the right side and along the bottom row to the start and back.
    2: {"roamers": [(3, 9)]},
    # Every route of the steering here ends head-on at a T, so the guard of row 5 is a patrol.
    3: {"patrols": [((1, 5), (7, 5))]},
    # From the finish down to the bottom right and back: enter the right column behind it.
    4: {"roamers": [(7, 1)]},
    5: {"patrols": [((3, 7), (3, 11))]},
    6: {"patrols": [((1, 8), (3, 8)), ((7, 3), (7, 13))]},
    # Guards of the coins in the bottom right, joined by two more from a spawner.
    7: {"roamers": [(3, 11)], "spawners": [(3, 11)]},
}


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


def _sprite(name, size, order):
    return {"type": "SpriteRenderer", "sprite": name, "size": [size, size], "sortingOrder": order}


def _hit_area():
    return {"type": "CircleCollider2D", "radius": ENEMY_RADIUS, "isTrigger": True}


def roamer(name, at, path):
    """A roaming enemy at world point `at`; `path` is its own object path ("@Name" in templates)."""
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
    steering = {"type": "EnemyAI", "Enemy": path, "speed": ENEMY_SPEED, "raycast": path,
                "waitForEnemyMove": TURN_WAIT, "enable_DisableRaycast": SENSOR_SWITCH_SECONDS,
                "_Up": f"{path}/SensorUp", "_Down": f"{path}/SensorDown",
                "_Left": f"{path}/SensorLeft", "_Right": f"{path}/SensorRight"}
    return {
        "name": name,
        "tag": "Enemy",
        "position": _position(at),
        "components": [
            _sprite("enemy", ENEMY_SPRITE_SIZE, ORDER_ENEMY),
            {"type": "PhysicsBody2D", "bodyType": "Kinematic", "gravityScale": 0},
            _hit_area(),
            {"type": "RaycastCollisions", "rayCastDirections": groups, "showRays": True,
             "rayDistance": RAY_DISTANCE},
            steering,
        ],
        "children": markers + sensors,
    }


def _straight_cells(grid, a, b):
    (c0, r0), (c1, r1) = a, b
    if c0 != c1 and r0 != r1:
        raise ValueError(f"patrol {a} -> {b} is not straight")
    steps = max(abs(c1 - c0), abs(r1 - r0))
    if steps == 0:
        raise ValueError(f"patrol {a} -> {b} has no length")
    return [(c0 + (c1 - c0) * i // steps, r0 + (r1 - r0) * i // steps) for i in range(steps + 1)], steps


def patrol(grid, cell_to_world, name, path_name, group_path, a, b, through_walls=False):
    """A patrol going back and forth between cells `a` and `b`: the path object and its follower."""
    cells, steps = _straight_cells(grid, a, b)
    if not through_walls and any(_is_wall(grid, *cell) for cell in cells):
        raise ValueError(f"patrol {a} -> {b} crosses a wall")
    ends = [cell_to_world(*a), cell_to_world(*b)]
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
            _sprite("enemy", ENEMY_SPRITE_SIZE, ORDER_ENEMY),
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


def enemy_objects(level_index, grid, cell_to_world, with_templates=False, group_path=None):
    """The objects of level `level_index`'s enemy group (see the module's description)."""
    plan = PLAN.get(level_index, {})
    group = group_path or f"Level{level_index + 1}/Enemies"
    objects, templates = [], []
    for i, start in enumerate(plan.get("roamers", [])):
        roamer_route(grid, start)
        name = f"Enemy{i + 1}"
        objects.append(roamer(name, cell_to_world(*start), f"{group}/{name}"))
    for i, (a, b, *how) in enumerate(plan.get("patrols", [])):
        objects += patrol(grid, cell_to_world, f"Patrol{i + 1}", f"PatrolPath{i + 1}", group, a, b,
                          through_walls="through walls" in how)
    if with_templates:
        for i, at in enumerate(plan.get("spawners", [])):
            template = f"WaveEnemy{level_index + 1}"
            if i == 0:
                roamer_route(grid, at)
                templates.append(roamer(template, (0, 0), f"@{template}"))
            objects.append(spawner(f"Spawner{i + 1}", cell_to_world(*at), f"@{template}"))
        return {"objects": objects, "templates": templates}
    return objects
