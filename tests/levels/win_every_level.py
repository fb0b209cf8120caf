#!/usr/bin/env python3
"""Wins every level of the shipped "GamePlay" scene through the real `rollmaze` executable, in the
classic, timed and enemy modes.

For each level it reads the level from a state dump (the active level's wall colliders, the ball
on its start, the finish, the enemies), plans a route through the corridors, drags the ball along
it with `touchw` lines and checks that the win panel opened, the fail panel did not, the timed
mode's countdown had not run out, and the mode's unlock counter went up by one. In the enemy mode
the route keeps out of every enemy's beat: a roamer's cells (by the steering rules) and the cells
beside them, where its rays would take the ball for a wall, and every patrol's and ghost's line.
Runs are repeatable (`--fixed-dt`, `--seed`) and run in parallel, one process a core.

    win_every_level.py --rollmaze build/app/rollmaze [--levels 1-120] [--jobs N] [--keep DIR]

Exit status 0 when every run wins; otherwise 1, listing the failures.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import drag_script  # noqa: E402  (the finger's touchw lines)
import gameplay_enemies  # noqa: E402  (the roamers' steering rules, cell by cell)
import levels  # noqa: E402  (the grid queries)

MODES = {1: "UnlockedLevelStandard", 2: "UnlockedLevelTime", 3: "UnlockedLevelEnemy"}
DT = 0.0166667
SIZE = "90x160"  # the smallest screen keeps the off-screen drawing cheap; touches stay exact
FIRST_FRAME = 5
SETTLE_FRAMES = 80  # the win routine waits a second before the panel opens
WALL = "#"


def run(exe, data, *args, script=None):
    command = [str(exe), "--data-dir", str(data), *args]
    if script is not None:
        command += ["--headless", "--fixed-dt", str(DT), "--seed", "7", "--size", SIZE,
                    "--scene", "GamePlay", "--script", str(script)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: exit {done.returncode}: {done.stderr.strip()[-400:]}")
    return done.stdout


def set_prefs(exe, data, values):
    for key, value in values.items():
        run(exe, data, "prefs", "--data-dir", str(data), "set", key, str(value))


# --- Reading a level from a state dump ------------------------------------------------------------

class Maze:
    """The active level as a grid of cells, rebuilt from its wall colliders' world bounds."""

    def __init__(self, objects, number):
        prefix = f"Level{number}/"
        level = next(o for o in objects if o["path"] == f"Level{number}")
        self.cell = level["scale"][0]
        walls = [c["bounds"] for o in objects if o["path"].startswith(prefix + "Walls/")
                 for c in o.get("colliders", [])]
        self.min_x = min(b[0] for b in walls)
        self.max_y = max(b[3] for b in walls)
        self.columns = round((max(b[2] for b in walls) - self.min_x) / self.cell)
        self.rows = round((self.max_y - min(b[1] for b in walls)) / self.cell)
        grid = [["."] * self.columns for _ in range(self.rows)]
        for b in walls:
            c0, r0 = self.at((b[0] + self.cell / 2, b[3] - self.cell / 2))
            c1, r1 = self.at((b[2] - self.cell / 2, b[1] + self.cell / 2))
            for r in range(r0, r1 + 1):
                for c in range(c0, c1 + 1):
                    grid[r][c] = WALL
        self.grid = ["".join(line) for line in grid]

    def at(self, point):
        """The cell holding a world point."""
        return (int((point[0] - self.min_x) // self.cell), int((self.max_y - point[1]) // self.cell))

    def centre(self, cell):
        return (self.min_x + (cell[0] + 0.5) * self.cell, self.max_y - (cell[1] + 0.5) * self.cell)


def enemy_beats(maze, objects, number):
    """Cells the route must keep out of in the enemy mode, from where the enemies are."""
    prefix = f"Level{number}/Enemies/"
    by_path = {o["path"]: o for o in objects}
    placed = {"roamers": [], "spawners": [], "patrols": []}
    for o in objects:
        if not o["path"].startswith(prefix) or o["path"].count("/") != 2:
            continue
        kinds = o["components"]
        if "EnemyAI" in kinds or "WaveSpawner" in kinds:
            placed["roamers"].append(maze.at(o["position"]))
        elif "PathDefinition" in kinds:
            placed["patrols"].append(tuple(maze.at(by_path[f"{o['path']}/Point{k}"]["position"]) for k in (1, 2)))
    return gameplay_enemies.beats(maze.grid, placed)


def read_level(exe, work, number):
    """Start, finish, the maze, the enemy beats and the countdown of level `number`."""
    data = work / f"read{number}"
    set_prefs(exe, data, {"Mode Selection": 3, "LevelID": number - 1})
    script = work / f"read{number}.script"
    dump = work / f"read{number}.json"
    script.write_text(f"1 state {dump}\n1 quit\n")
    run(exe, data, script=script)
    objects = json.loads(dump.read_text())["objects"]
    dump.unlink()
    maze = Maze(objects, number)
    ball = next(o for o in objects if o["path"] == "Ball")
    finish = next(o for o in objects if o["path"] == f"Level{number}/Finish")
    return {"maze": maze, "start": maze.at(ball["position"]), "finish": maze.at(finish["position"]),
            "beats": enemy_beats(maze, objects, number)}


# --- Playing a level ------------------------------------------------------------------------------

def script_text(maze, start, route, dump):
    """touchw lines along the cell centres of `route`, a brisk finger's step a frame, then the dump."""
    points = [maze.centre(cell) for cell in [start] + route]
    lines, frame = drag_script.drag_lines(points, FIRST_FRAME, min(0.08, 0.16 * maze.cell))
    frame += SETTLE_FRAMES
    return "\n".join(lines + [f"{frame} state {dump}", f"{frame} quit"]) + "\n"


def play(exe, work, number, mode, level):
    """One run; returns None on a win, else what went wrong."""
    keep_out = level["beats"] if mode == 3 else set()
    route = levels.shortest_path(level["maze"].grid, level["start"], level["finish"], keep_out - {level["start"]})
    if route is None:
        return "no route keeps out of the enemies' way"
    data = work / f"play{number}_{mode}"
    counter = MODES[mode]
    set_prefs(exe, data, {"Mode Selection": mode, "LevelID": number - 1, counter: number - 1})
    dump = work / f"play{number}_{mode}.json"
    script = work / f"play{number}_{mode}.script"
    script.write_text(script_text(level["maze"], level["start"], route, dump))
    run(exe, data, script=script)
    objects = {o["path"]: o for o in json.loads(dump.read_text())["objects"]}
    dump.unlink()
    problems = []
    if not objects["Canvas/WinPanel"]["activeInHierarchy"]:
        problems.append("no win panel")
    if objects["Canvas/FailPanel"]["activeInHierarchy"]:
        problems.append("the fail panel opened")
    if mode == 2 and objects["Canvas/TopBar/TimePanel/Time"].get("text") == "0:00":
        problems.append("the countdown ran out")
    stored = run(exe, data, "prefs", "--data-dir", str(data), "get", counter).strip()
    if stored != str(number):
        problems.append(f"{counter} is {stored}, not {number}")
    return "; ".join(problems) or None


def check_level(exe, work, number):
    """Results of the three modes of one level: [(number, mode, problem or None)]."""
    try:
        level = read_level(exe, work, number)
    except Exception as e:  # a level that cannot be read fails all its modes
        return [(number, mode, f"reading the level: {e}") for mode in MODES]
    results = []
    for mode in MODES:
        try:
            results.append((number, mode, play(exe, work, number, mode, level)))
        except Exception as e:
            results.append((number, mode, str(e)))
    return results


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rollmaze", type=pathlib.Path, required=True)
    parser.add_argument("--levels", type=level_range, default=range(1, 121))
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--keep", type=pathlib.Path, help="keep the runs' files in this folder")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="rollmaze-levels-") as temp:
        work = args.keep or pathlib.Path(temp)
        work.mkdir(parents=True, exist_ok=True)
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            jobs = [pool.submit(check_level, args.rollmaze.resolve(), work, n) for n in args.levels]
            results = [r for job in jobs for r in job.result()]
    failures = [r for r in results if r[2]]
    for number, mode, problem in failures:
        print(f"level {number}, mode {mode}: {problem}")
    print(f"{len(results) - len(failures)} of {len(results)} runs won")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
