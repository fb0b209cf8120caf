#!/usr/bin/env python3
"""Wins every level of content/levels with all three stars through the real `rollmaze`
executable, in the classic, timed and enemy modes.

Each level is read from its file. The finger drags the ball from the start through every coin to
the finish along the corridors' centres at DRAG_PACE (3 world units a second, never faster in a
frame). In the enemy mode the walk keeps out of every roamer's beat (its cells by the steering
rules and the cells beside them, where its rays would take the ball for a wall), and crosses the
patrols' and ghosts' lines in their windows: their places are foretold from the file (back and
forth at their speed from the level's start) and the finger waits on a safe cell before each
threatened stretch until leaving gets it through. A state dump on the first frame of the enemy
mode checks the foretelling and the ball's start against the game.

Each run must open the win panel and not the fail panel, keep the timed mode's countdown short of
0:00, raise the mode's unlock counter by one and store 3 stars (every coin, within the file's
par). Runs are repeatable (`--fixed-dt`, `--seed`) and run in parallel.

    win_every_level.py --rollmaze build/app/rollmaze [--levels 1-120] [--level-dir DIR]
                       [--jobs N] [--keep DIR]

Exit status 0 when every run wins; otherwise 1, listing the failures. Prints the runs' time.
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import enemy_windows  # noqa: E402  (the patrols' beats and windows)
import gameplay_enemies  # noqa: E402  (the roamers' beats)
import level_file  # noqa: E402  (the level files)
import levels  # noqa: E402  (the grid queries)

MODES = {1: ("UnlockedLevelStandard", "Standard"), 2: ("UnlockedLevelTime", "Time"),
         3: ("UnlockedLevelEnemy", "Enemy")}
ENEMY_MODE = 3
DT = 0.0166667
DRAG_PACE = 3.0  # world units a second: a finger a person holds
SIZE = "90x160"  # the smallest screen keeps the off-screen drawing cheap; touches stay exact
FIRST_FRAME = 5
SETTLE_FRAMES = 80  # the win routine waits a second before the panel opens
# The movers' time on a frame: they first move on frame 0, one frame ahead of its number.
MOVER_FRAME_OFFSET = 1
FORETOLD_WITHIN = 0.05  # cells between a foretold and a dumped place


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


def world(level, cell):
    return levels.cell_to_world(level, *cell)


def cell_of(level, point):
    """The (column, row) of a world point, as floats."""
    x = (point[0] - levels.MAZE_CENTRE[0]) / level.scale + (level.columns - 1) / 2
    y = (level.rows - 1) / 2 - (point[1] - levels.MAZE_CENTRE[1]) / level.scale
    return (x, y)


def mover_time(frame):
    return (frame + MOVER_FRAME_OFFSET) * DT


# --- The game against the file --------------------------------------------------------------------

def check_against_dump(exe, work, level):
    """Problems between the file and the game's first frame in the enemy mode: the ball's start
    and each patrol's and ghost's place as foretold."""
    data = work / f"read{level.number}"
    set_prefs(exe, data, {"Mode Selection": ENEMY_MODE, "LevelID": level.index})
    script, dump = work / f"read{level.number}.script", work / f"read{level.number}.json"
    script.write_text(f"1 state {dump}\n1 quit\n")
    run(exe, data, script=script)
    objects = json.loads(dump.read_text())["objects"]
    dump.unlink()
    problems = []
    ball = next(o for o in objects if o["path"] == "Ball")
    if math.dist(cell_of(level, ball["position"]), level.start) > FORETOLD_WITHIN:
        problems.append(f"the ball starts at {ball['position'][:2]}, not on {list(level.start)}")
    prefix = f"Level{level.number}/Enemies/"
    followers = [cell_of(level, o["position"]) for o in objects
                 if o["path"].startswith(prefix) and "FollowPath" in o["components"]]
    foretold = [m.at(mover_time(1)) for m in enemy_windows.movers_of(level)]
    if len(followers) != len(foretold):
        problems.append(f"{len(followers)} path followers, the file has {len(foretold)} patrols and ghosts")
    for place in foretold:
        if not any(math.dist(place, f) <= FORETOLD_WITHIN for f in followers):
            problems.append(f"no patrol at {[round(v, 3) for v in place]} as foretold")
    return problems


# --- Planning and playing a level -----------------------------------------------------------------

def roamer_beats(level):
    placed = level.plan()
    return gameplay_enemies.beats(level.grid, {**placed, "patrols": []})


def plan(level, mode):
    """(the finger's world place each frame from FIRST_FRAME, seconds waited), or a problem text."""
    enemy = mode == ENEMY_MODE
    walk = enemy_windows.walk_cells(level, roamer_beats(level) - {level.start} if enemy else frozenset())
    if walk is None:
        return "no walk through every coin to the finish keeps out of the roamers"
    points = enemy_windows.finger_points(level, walk, DRAG_PACE, DT)
    movers = enemy_windows.movers_of(level) if enemy else []
    reach = enemy_windows.reach_of(DRAG_PACE, DT, level.scale)
    timed = enemy_windows.timeline(points, movers, mover_time(FIRST_FRAME), DT, reach, SETTLE_FRAMES)
    if timed is None:
        return "a patrol leaves no window on the walk"
    indices, waited = timed
    return [world(level, points[k]) for k in indices], waited


def script_text(places, dump):
    """touchw lines: the finger down on the first place, moved on each frame it moves, lifted on
    the last; then the dump."""
    frame = FIRST_FRAME
    lines = [f"{frame} touchw began {places[0][0]:.4f} {places[0][1]:.4f}"]
    for before, place in zip(places, places[1:]):
        frame += 1
        if place != before:
            lines.append(f"{frame} touchw moved {place[0]:.4f} {place[1]:.4f}")
    frame += 1
    lines.append(f"{frame} touchw ended {places[-1][0]:.4f} {places[-1][1]:.4f}")
    frame += SETTLE_FRAMES
    return "\n".join(lines + [f"{frame} state {dump}", f"{frame} quit"]) + "\n"


def play(exe, work, level, mode):
    """One run; returns None on a three-star win, else what went wrong."""
    planned = plan(level, mode)
    if isinstance(planned, str):
        return planned
    places, _ = planned
    number = level.number
    data = work / f"play{number}_{mode}"
    counter, name = MODES[mode]
    set_prefs(exe, data, {"Mode Selection": mode, "LevelID": level.index, counter: level.index})
    dump, script = work / f"play{number}_{mode}.json", work / f"play{number}_{mode}.script"
    script.write_text(script_text(places, dump))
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
    stars = run(exe, data, "prefs", "--data-dir", str(data), "get", f"BestStars{name}{number}").strip()
    if stars != "3":
        took = len(places) * DT
        problems.append(f"BestStars{name}{number} is {stars}, not 3 (the drag took {took:.1f} s, par {level.par})")
    return "; ".join(problems) or None


def check_level(exe, work, path):
    """Results of the three modes of one level file: [(number, mode, problem or None)]."""
    try:
        level = level_file.load(path)
        found = check_against_dump(exe, work, level)
    except Exception as e:  # a level that cannot be read fails all its modes
        return [(path.stem, mode, f"reading the level: {e}") for mode in MODES]
    if found:
        return [(level.number, mode, "; ".join(found)) for mode in MODES]
    results = []
    for mode in MODES:
        try:
            results.append((level.number, mode, play(exe, work, level, mode)))
        except Exception as e:
            results.append((level.number, mode, str(e)))
    return results


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rollmaze", type=pathlib.Path, required=True)
    parser.add_argument("--levels", type=level_range, default=range(1, 121))
    parser.add_argument("--level-dir", type=pathlib.Path, default=ROOT / "content" / "levels")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--keep", type=pathlib.Path, help="keep the runs' files in this folder")
    args = parser.parse_args()
    began = time.monotonic()
    paths = [args.level_dir / level_file.file_name(n) for n in args.levels]
    with tempfile.TemporaryDirectory(prefix="rollmaze-levels-") as temp:
        work = args.keep or pathlib.Path(temp)
        work.mkdir(parents=True, exist_ok=True)
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            jobs = [pool.submit(check_level, args.rollmaze.resolve(), work, p) for p in paths]
            results = [r for job in jobs for r in job.result()]
    failures = [r for r in results if r[2]]
    for number, mode, problem in failures:
        print(f"level {number}, mode {mode}: {problem}")
    print(f"{len(results) - len(failures)} of {len(results)} runs won with three stars "
          f"in {time.monotonic() - began:.0f} s ({args.jobs} processes)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
