"""Level files: content/levels/NNN.json, one small JSON object a level (NNN its number).

    load(path)        -> LevelFile (a levels.Level with its look, par, enemies and ideas)
    parse(text, name) -> LevelFile, `name` naming the file in errors
    dump(level)       -> the file's text: one grid row and one enemy a line, LF, deterministic

A level file is checked as it is read; a fault raises ValueError naming the file and the field
("grid[3]", "enemies[1].from", ...), with the same rules as levels.check: a rectangle of odd sides
walled all round, one start, one finish, every coin and the finish reachable from the start
(through the walls alone: whether the ideas let a ball win is the planner's, ideas.py). The ideas'
cells ("doors[0].switch", "holes[2]", "movers[1].to", ...) lie inside the grid on plain floor
(not the start, the finish or a coin), no cell serves two entries, and a mover's line is straight
along floor.

Python 3 standard library only.
"""

import json
import math
import pathlib

import levels

FORMAT = 1
LOOKS = 6
DEFAULT_SPEED = 2.0          # cells a second, when an enemy names none
MAX_SPEED = 100.0
MAX_PAR = 3600.0
MAX_SIDE = 401               # cells, border included
MAX_ENEMIES = 256
MAX_IDEAS = 256              # entries a key of the ideas, like the enemies
DEFAULT_MOVER_SPEED = 1.5    # cells a second
DEFAULT_MOVER_WAIT = 1.0     # seconds at each end
MAX_WAIT = 60.0
WAYS = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}  # grid steps, rows down
IDEA_KEYS = ("doors", "holes", "gates", "portals", "movers")
LINE_KINDS = ("patrol", "ghost")
CELL_KINDS = ("roamer", "spawner")
TOP_KEYS = ("format", "look", "par", "grid", "enemies") + IDEA_KEYS


class LevelFile(levels.Level):
    """A level read from its file: the grid queries of levels.Level, plus `look` (1 to 6), `par`
    (seconds, None when the file gives none), `enemies` (dicts: kind, from/to or at as
    (column, row) tuples, speed in cells a second) and the ideas (levels.Level's lists)."""

    def __init__(self, number, grid, look, par, enemies, **ideas):
        super().__init__(number - 1, grid, seed=None, **ideas)
        self.look = look
        self.par = par
        self.enemies = enemies

    def plan(self):
        """The enemies in gameplay_enemies' plan shape: roamers, spawners, patrols (ghosts as
        (a, b, "through walls"))."""
        placed = {"roamers": [], "spawners": [], "patrols": []}
        for e in self.enemies:
            if e["kind"] == "roamer":
                placed["roamers"].append(e["at"])
            elif e["kind"] == "spawner":
                placed["spawners"].append(e["at"])
            elif e["kind"] == "patrol":
                placed["patrols"].append((e["from"], e["to"]))
            else:
                placed["patrols"].append((e["from"], e["to"], "through walls"))
        return placed


def number_of(path):
    """The level number a file's name gives ("017.json": 17); ValueError for any other name."""
    stem = pathlib.Path(path).stem
    if not (len(stem) == 3 and stem.isdigit() and int(stem) > 0 and pathlib.Path(path).suffix == ".json"):
        raise ValueError(f"{path}: a level file is named by its number, 001.json to 999.json")
    return int(stem)


def file_name(number):
    return f"{number:03d}.json"


def load(path):
    """The level of the file at `path`; ValueError naming the file for a bad name or content,
    OSError when it cannot be read."""
    path = pathlib.Path(path)
    return parse(path.read_text(encoding="utf-8"), str(path), number_of(path))


def load_folder(folder):
    """Every level file of `folder`, by number; ValueError when the numbers are not 1 to N."""
    paths = sorted(pathlib.Path(folder).glob("*.json"))
    found = [load(p) for p in paths]
    for expected, level in enumerate(found, 1):
        if level.number != expected:
            raise ValueError(f"{folder}: level {expected} is missing")
    return found


def _fail(name, field, what):
    raise ValueError(f"{name}: {field}: {what}" if field else f"{name}: {what}")


def _number(name, value, field, low, high, whole=False):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or (whole and not isinstance(value, int)):
        _fail(name, field, "expected a whole number" if whole else "expected a number")
    if not (math.isfinite(value) and low <= value <= high):
        _fail(name, field, f"must be from {low:g} to {high:g}")
    return value


def _grid(name, rows):
    if not isinstance(rows, list) or not rows:
        _fail(name, "grid", "expected a list of rows")
    if len(rows) > MAX_SIDE:
        _fail(name, "grid", f"more than {MAX_SIDE} rows")
    for r, line in enumerate(rows):
        field = f"grid[{r}]"
        if not isinstance(line, str):
            _fail(name, field, "expected a row of text")
        if len(line) > MAX_SIDE:
            _fail(name, field, f"more than {MAX_SIDE} columns")
        if len(line) != len(rows[0]):
            _fail(name, field, f"the row has {len(line)} cells, the first {len(rows[0])}")
        for c, ch in enumerate(line):
            if ch not in "#.SFC":
                _fail(name, field, f"column {c}: unknown cell (walls '#', floor '.', start 'S', finish 'F', "
                                   "coins 'C')")
            if (r in (0, len(rows) - 1) or c in (0, len(line) - 1)) and ch != levels.WALL:
                _fail(name, field, f"column {c}: the border must be wall")
    if len(rows) % 2 == 0 or len(rows[0]) % 2 == 0 or len(rows) < 3 or len(rows[0]) < 3:
        _fail(name, "grid", "the grid must be a rectangle of odd sides, at least 3 x 3")
    for kind, what in ((levels.START, "start"), (levels.FINISH, "finish")):
        found = levels.cells(rows, kind)
        if len(found) != 1:
            _fail(name, "grid", f"expected one {what} {kind!r}, found {len(found)}")
    reached = levels.reachable(rows, levels.one_cell(rows, levels.START))
    for cell in [levels.one_cell(rows, levels.FINISH)] + levels.cells(rows, levels.COIN):
        if cell not in reached:
            _fail(name, "grid", f"the start cannot reach {list(cell)}")
    return rows


def _cell(name, value, field, grid):
    if not (isinstance(value, list) and len(value) == 2
            and all(isinstance(v, int) and not isinstance(v, bool) for v in value)):
        _fail(name, field, "expected a cell [column, row]")
    c, r = value
    if not (0 <= r < len(grid) and 0 <= c < len(grid[0])):
        _fail(name, field, f"cell {value} is outside the {len(grid[0])} x {len(grid)} grid")
    return (c, r)


def _enemy(name, value, at, grid):
    if not isinstance(value, dict):
        _fail(name, at, "expected an enemy object")
    kind = value.get("kind")
    if kind not in LINE_KINDS + CELL_KINDS:
        _fail(name, f"{at}.kind", 'expected "patrol", "ghost", "roamer" or "spawner"')
    places = ("from", "to") if kind in LINE_KINDS else ("at",)
    for key in value:
        if key not in ("kind", "speed") + places:
            _fail(name, f"{at}.{key}", "unknown key for this kind of enemy")
    enemy = {"kind": kind, "speed": DEFAULT_SPEED}
    if "speed" in value:
        enemy["speed"] = float(_number(name, value["speed"], f"{at}.speed", 0.01, MAX_SPEED))
    for key in places:
        if key not in value:
            _fail(name, f"{at}.{key}", "missing")
        enemy[key] = _cell(name, value[key], f"{at}.{key}", grid)
    if kind in CELL_KINDS:
        if grid[enemy["at"][1]][enemy["at"][0]] == levels.WALL:
            _fail(name, f"{at}.at", f"the cell {list(enemy['at'])} is a wall")
        return enemy
    (c0, r0), (c1, r1) = enemy["from"], enemy["to"]
    if c0 != c1 and r0 != r1:
        _fail(name, at, "the line must be straight")
    if (c0, r0) == (c1, r1):
        _fail(name, at, "the line has no length")
    if kind == "patrol":
        steps = max(abs(c1 - c0), abs(r1 - r0))
        for i in range(steps + 1):
            c, r = c0 + (c1 - c0) * i // steps, r0 + (r1 - r0) * i // steps
            if grid[r][c] == levels.WALL:
                _fail(name, at, f"the patrol crosses the wall at {[c, r]}")
    return enemy


def _idea_cell(name, value, field, grid, used):
    """A cell of an idea: inside the grid, plain floor, used by no other entry."""
    cell = _cell(name, value, field, grid)
    ch = grid[cell[1]][cell[0]]
    if ch != levels.FLOOR:
        what = {levels.WALL: "is a wall", levels.START: "is the start", levels.FINISH: "is the finish",
                levels.COIN: "holds a coin"}[ch]
        _fail(name, field, f"the cell {list(cell)} {what}")
    if cell in used:
        _fail(name, field, f"the cell {list(cell)} is taken by {used[cell]}")
    used[cell] = field
    return cell


def _entries(name, doc, key, kind):
    entries = doc.get(key, [])
    if not isinstance(entries, list):
        _fail(name, key, "expected a list")
    if len(entries) > MAX_IDEAS:
        _fail(name, key, f"more than {MAX_IDEAS} entries")
    for i, entry in enumerate(entries):
        if kind is dict and not isinstance(entry, dict):
            _fail(name, f"{key}[{i}]", "expected an object")
    return entries


def _keys(name, entry, at, required, optional=()):
    for key in entry:
        if key not in required + optional:
            _fail(name, f"{at}.{key}", f"unknown key ({', '.join(required + optional)})")
    for key in required:
        if key not in entry:
            _fail(name, f"{at}.{key}", "missing")


def _ideas(name, doc, grid):
    """The five ideas' lists of a file's object, checked (see the module's text)."""
    used = {}
    doors, gates, portals, movers = [], [], [], []
    for i, entry in enumerate(_entries(name, doc, "doors", dict)):
        at = f"doors[{i}]"
        _keys(name, entry, at, ("switch", "door"))
        doors.append({key: _idea_cell(name, entry[key], f"{at}.{key}", grid, used) for key in ("switch", "door")})
    holes = [_idea_cell(name, cell, f"holes[{i}]", grid, used)
             for i, cell in enumerate(_entries(name, doc, "holes", list))]
    for i, entry in enumerate(_entries(name, doc, "gates", dict)):
        at = f"gates[{i}]"
        _keys(name, entry, at, ("at", "way"))
        cell = _idea_cell(name, entry["at"], f"{at}.at", grid, used)
        if not isinstance(entry["way"], str) or entry["way"] not in WAYS:
            _fail(name, f"{at}.way", 'expected "up", "down", "left" or "right"')
        gates.append({"at": cell, "way": entry["way"]})
    for i, entry in enumerate(_entries(name, doc, "portals", dict)):
        at = f"portals[{i}]"
        _keys(name, entry, at, ("from", "to"))
        start = _idea_cell(name, entry["from"], f"{at}.from", grid, used)
        if _cell(name, entry["to"], f"{at}.to", grid) == start:
            _fail(name, f"{at}.to", f"the portal leads to its own cell {list(start)}")
        portals.append({"from": start, "to": _idea_cell(name, entry["to"], f"{at}.to", grid, used)})
    for i, entry in enumerate(_entries(name, doc, "movers", dict)):
        movers.append(_mover(name, entry, f"movers[{i}]", grid, used))
    return {"doors": doors, "holes": holes, "gates": gates, "portals": portals, "movers": movers}


def _mover(name, entry, at, grid, used):
    _keys(name, entry, at, ("from", "to"), ("speed", "wait"))
    ends = [_cell(name, entry[key], f"{at}.{key}", grid) for key in ("from", "to")]
    (c0, r0), (c1, r1) = ends
    if c0 != c1 and r0 != r1:
        _fail(name, at, "the line must be straight")
    if (c0, r0) == (c1, r1):
        _fail(name, at, "the line has no length")
    steps = max(abs(c1 - c0), abs(r1 - r0))
    line = [(c0 + (c1 - c0) * i // steps, r0 + (r1 - r0) * i // steps) for i in range(steps + 1)]
    for i, cell in enumerate(line):
        field = f"{at}.from" if i == 0 else f"{at}.to" if i == steps else at
        _idea_cell(name, list(cell), field, grid, used)
    mover = {"from": ends[0], "to": ends[1], "speed": DEFAULT_MOVER_SPEED, "wait": DEFAULT_MOVER_WAIT}
    if "speed" in entry:
        mover["speed"] = float(_number(name, entry["speed"], f"{at}.speed", 0.01, MAX_SPEED))
    if "wait" in entry:
        mover["wait"] = float(_number(name, entry["wait"], f"{at}.wait", 0, MAX_WAIT))
    return mover


def parse(text, name, number):
    """The level in `text` (a file's content); ValueError naming `name` and the field at fault."""
    try:
        doc = json.loads(text)
    except json.JSONDecodeError as e:
        _fail(name, "", f"invalid JSON at line {e.lineno}: {e.msg}")
    if not isinstance(doc, dict):
        _fail(name, "", 'expected a JSON object with "grid"')
    for key in ("format", "grid"):
        if key not in doc:
            _fail(name, key, "missing")
    for key in doc:
        if key not in TOP_KEYS:
            _fail(name, key, f"unknown key ({', '.join(TOP_KEYS)})")
    _number(name, doc["format"], "format", FORMAT, FORMAT, whole=True)
    grid = _grid(name, doc["grid"])
    look = _number(name, doc.get("look", 1), "look", 1, LOOKS, whole=True)
    par = float(_number(name, doc["par"], "par", 0, MAX_PAR)) if "par" in doc else None
    enemies = doc.get("enemies", [])
    if not isinstance(enemies, list):
        _fail(name, "enemies", "expected a list")
    if len(enemies) > MAX_ENEMIES:
        _fail(name, "enemies", f"more than {MAX_ENEMIES} enemies")
    enemies = [_enemy(name, e, f"enemies[{i}]", grid) for i, e in enumerate(enemies)]
    return LevelFile(number, list(grid), look, par, enemies, **_ideas(name, doc, grid))


def _enemy_text(enemy):
    out = {"kind": enemy["kind"]}
    for key in ("from", "to", "at"):
        if key in enemy:
            out[key] = list(enemy[key])
    if enemy.get("speed", DEFAULT_SPEED) != DEFAULT_SPEED:
        out["speed"] = enemy["speed"]
    return json.dumps(out, separators=(", ", ": "))


def dump(level):
    """The file text of `level` (a LevelFile, or anything with grid, look, par and enemies)."""
    lines = ["{", f'  "format": {FORMAT},', f'  "look": {level.look},']
    if level.par is not None:
        lines.append(f'  "par": {json.dumps(level.par)},')
    lines.append('  "grid": [')
    lines += [f"    {json.dumps(row)}," for row in level.grid]
    lines[-1] = lines[-1].rstrip(",")
    listed = [("enemies", [_enemy_text(e) for e in level.enemies])]
    listed += [(key, [_idea_text(key, entry) for entry in getattr(level, key, [])]) for key in IDEA_KEYS]
    for key, texts in listed:
        if texts:
            lines += ["  ],", f'  "{key}": [']
            lines += [f"    {text}," for text in texts]
            lines[-1] = lines[-1].rstrip(",")
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def _idea_text(key, entry):
    if key == "holes":
        return json.dumps(list(entry))
    out = {k: list(v) if isinstance(v, tuple) else v for k, v in entry.items()}
    if key == "movers":
        for k, default in (("speed", DEFAULT_MOVER_SPEED), ("wait", DEFAULT_MOVER_WAIT)):
            if out[k] == default:
                del out[k]
    return json.dumps(out, separators=(", ", ": "))


def enemies_of_plan(placed, roamer_speed=DEFAULT_SPEED, line_speed=DEFAULT_SPEED):
    """File enemies (dicts) of a gameplay_enemies plan, in the order the scene names them:
    roamers, then patrols and ghosts, then spawners; patrols and ghosts at `line_speed`, the
    others at `roamer_speed`."""
    out = [{"kind": "roamer", "at": tuple(cell)} for cell in placed["roamers"]]
    for a, b, *how in placed["patrols"]:
        out.append({"kind": "ghost" if how else "patrol", "from": tuple(a), "to": tuple(b)})
    out += [{"kind": "spawner", "at": tuple(cell)} for cell in placed["spawners"]]
    return [{**e, "speed": line_speed if e["kind"] in LINE_KINDS else roamer_speed} for e in out]
