#!/usr/bin/env python3
"""Wins every level of content/levels with all three stars through the real `rollmaze`
executable, in the classic, timed and enemy modes, and the first level of each page by keys.

Each level is read from its file. The finger drags the ball from the start through every coin to
the finish along the corridors' centres at DRAG_PACE (3 world units a second, never faster in a
frame). In the enemy mode the walk keeps out of every roamer's beat (its cells by the steering
rules and the cells beside them, where its rays would take the ball for a wall), and crosses the
patrols' and ghosts' lines in their windows: their places are foretold from the file (back and
forth at their speed from the level's start) and the finger waits on a safe cell before each
threatened stretch until leaving gets it through. A state dump on the first frame of the enemy
mode checks the foretelling, the ball's start, and that no enemy starts within reach of the ball;
from the second page on, a patrol's or ghost's beat must cross the shortest route, and every
stretch of the coin walk and the route that one threatens must leave the page's least window.

The walk goes through the level's ideas (tools/scenes/ideas.py) in every mode: each switch before
its door, never over a hole, across gates only their way; at a portal the finger holds until the
ball has gone through, lifts while the camera catches up with it on the partner, and touches
there again; before a moving wall's corridor it waits on a safe cell for the block to be away
(foretold from the file as the patrols are).

By keys, the classic mode's walk is rolled with `key` lines alone: each turn's keys change when
the ball, tracked by state dumps of earlier tries, nears the turning cell; after a portal, as soon
as the ball is seen on the partner; a moving wall in the way holds the ball until it has gone.

Each run must open the win panel and not the fail panel, keep the timed mode's countdown short of
0:00, raise the mode's unlock counter by one and store 3 stars (every coin, within the file's
par). Runs are repeatable (`--fixed-dt`, `--seed`) and run in parallel.

    win_every_level.py --rollmaze build/app/rollmaze [--levels 1-120] [--level-dir DIR]
                       [--jobs N] [--keep DIR] [--content DIR] [--no-keys | --all-by-keys]

Exit status 0 when every run wins; otherwise 1, listing the failures. Prints the runs' time.
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import drag_script  # noqa: E402  (the finger's touchw lines)
import enemy_windows  # noqa: E402  (the patrols' beats and windows)
import gameplay_enemies  # noqa: E402  (the roamers' beats, the placing rules)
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
FORETOLD_FRAMES = (1, 457)  # the first frame, and one some turns of every patrol later
TEETH_FROM_PAGE = 1  # 0-based: from the second page on, an enemy's beat crosses every shortest route
# Keys: the names of the grid's steps (rows grow downwards), the turns' leads (world units before
# the turning cell's centre at which the keys change, tried in order: the steering eases into the
# new direction, so the ball runs on a little), the slowest roll a run may take, and the tracking.
KEYS = {(1, 0): "Right", (-1, 0): "Left", (0, -1): "Up", (0, 1): "Down"}
KEY_LEADS = (0.32, 0.22, 0.42, 0.12, 0.0, 0.55)
KEY_BACK_LEAD = 0.03  # world units: a turn back waits for the ball on the dead end's last cell
KEY_FINISH_LEAD = 0.45  # cells: the ball is on the finish
KEY_SLOWEST = 3.0  # world units a second
KEY_SPARE = 0.6    # seconds
KEY_TRACK_EVERY = 6
KEY_TRIES = 4      # tracking runs a turn, on average
KEY_LONGEST = 20.0  # seconds: the longest a run is tracked
KEY_ROLLING = 0.005  # world units between tracked frames: the ball still rolls


# The game's content folder (--content), None for the installed one.
CONTENT = None


def run(exe, data, *args, script=None):
    command = [str(exe), "--data-dir", str(data), *args]
    if CONTENT is not None and not args:
        command += ["--content", str(CONTENT)]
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
    """Problems between the file and the game in the enemy mode: the ball's start, an enemy
    starting within reach of the ball, and each patrol's and ghost's place as foretold, on the
    first frame and after some turns back and forth."""
    data = work / f"read{level.number}"
    set_prefs(exe, data, {"Mode Selection": ENEMY_MODE, "LevelID": level.index})
    dumps = {frame: work / f"read{level.number}_{frame}.json" for frame in FORETOLD_FRAMES}
    script = work / f"read{level.number}.script"
    script.write_text("".join(f"{f} state {d}\n" for f, d in dumps.items()) + f"{FORETOLD_FRAMES[-1]} quit\n")
    run(exe, data, script=script)
    problems = []
    for frame, dump in dumps.items():
        objects = json.loads(dump.read_text())["objects"]
        dump.unlink()
        prefix = f"Level{level.number}/Enemies/"
        enemies = [o for o in objects if o["path"].startswith(prefix) and o["path"].count("/") == 2
                   and "PathDefinition" not in o["components"]]
        if frame == FORETOLD_FRAMES[0]:
            problems += first_frame_problems(level, objects, enemies)
        followers = [cell_of(level, o["position"]) for o in enemies if "FollowPath" in o["components"]]
        foretold = [m.at(mover_time(frame)) for m in enemy_windows.movers_of(level)]
        if len(followers) != len(foretold):
            problems.append(f"{len(followers)} path followers, the file has {len(foretold)} patrols and ghosts")
        for place in foretold:
            if not any(math.dist(place, f) <= FORETOLD_WITHIN for f in followers):
                problems.append(f"frame {frame}: no patrol at {[round(v, 3) for v in place]} as foretold")
    return problems


def first_frame_problems(level, objects, enemies):
    """The ball off its start, or an enemy starting within reach of it."""
    problems = []
    ball = next(o for o in objects if o["path"] == "Ball")
    if math.dist(cell_of(level, ball["position"]), level.start) > FORETOLD_WITHIN:
        problems.append(f"the ball starts at {ball['position'][:2]}, not on {list(level.start)}")
    steps = levels.distances(level.grid, level.start)[0]
    for o in enemies:
        at = cell_of(level, o["position"])
        near = steps.get((round(at[0]), round(at[1])), 0) < gameplay_enemies.FAR_FROM_START
        if near or math.dist(at, level.start) < gameplay_enemies.START_ROOM:
            problems.append(f"{o['path']} starts within reach of the ball, at {[round(v, 2) for v in at]}")
    return problems


# --- Planning and playing a level -----------------------------------------------------------------

def plan(level, mode):
    """(the finger's world place each frame from FIRST_FRAME, seconds waited), or a problem text."""
    enemy = mode == ENEMY_MODE
    keep_out = gameplay_enemies.roamer_beats(level.grid, level.plan()) - {level.start} if enemy else frozenset()
    walk = enemy_windows.walk_cells(level, keep_out)
    if walk is None:
        return "no walk through every coin to the finish keeps out of the roamers"
    points = enemy_windows.finger_points(level, walk, DRAG_PACE, DT)
    movers = (enemy_windows.movers_of(level) if enemy else []) + enemy_windows.wall_movers(level)
    reach = enemy_windows.reach_of(DRAG_PACE, DT, level.scale)
    timed = enemy_windows.timeline(points, movers, mover_time(FIRST_FRAME), DT, reach, SETTLE_FRAMES)
    if timed is None:
        return "a patrol or a moving wall leaves no window on the walk"
    indices, waited = timed
    return [world(level, points[k]) for k in indices], waited


def drag_lines(places, scale):
    """touchw lines of the finger on `places` from FIRST_FRAME (drag_script.place_lines)."""
    return drag_script.place_lines(places, FIRST_FRAME, scale, enemy_windows.LIFTED)[0]


def stored(exe, data, key):
    """The stored value of `key`, or None."""
    command = [str(exe), "--data-dir", str(data), "prefs", "--data-dir", str(data), "get", key]
    done = subprocess.run(command, capture_output=True, text=True, timeout=60)
    return done.stdout.strip() if done.returncode == 0 else None


def outcome(exe, data, level, mode, lines, dump):
    """Plays the script `lines` (input up to the ball's rest on the finish), dumps the state
    SETTLE_FRAMES later and returns the problems of a three-star win."""
    frame = int(lines[-1].split()[0]) + SETTLE_FRAMES
    script = dump.with_suffix(".script")
    script.write_text("\n".join(lines + [f"{frame} state {dump}", f"{frame} quit"]) + "\n")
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
    counter, name = MODES[mode]
    if (unlocked := stored(exe, data, counter)) != str(level.number):
        problems.append(f"{counter} is {unlocked}, not {level.number}")
    if (stars := stored(exe, data, f"BestStars{name}{level.number}")) != "3":
        took = stored(exe, data, f"BestTime{name}{level.number}")
        problems.append(f"BestStars{name}{level.number} is {stars}, not 3 (best time {took} ms, par {level.par} s)")
    return problems


def start_in(exe, work, level, mode, what):
    """A fresh data folder with `level` of `mode` to play next."""
    data = work / f"{what}{level.number}_{mode}"
    set_prefs(exe, data, {"Mode Selection": mode, "LevelID": level.index, MODES[mode][0]: level.index})
    return data


def play(exe, work, level, mode):
    """One drag; returns None on a three-star win, else what went wrong."""
    planned = plan(level, mode)
    if isinstance(planned, str):
        return planned
    places, _ = planned
    data = start_in(exe, work, level, mode, "play")
    return "; ".join(outcome(exe, data, level, mode, drag_lines(places, level.scale), data / "won.json")) or None


# --- Steering by keys ------------------------------------------------------------------------------

def legs(start, walk):
    """The walk as straight runs: [(grid step, last cell of the run, cells in the run)]; a portal
    jump is a run of its own, (None, the partner's cell, 0)."""
    out, at = [], start
    for cell in walk:
        step = (cell[0] - at[0], cell[1] - at[1])
        if abs(step[0]) + abs(step[1]) > 1:
            out.append((None, cell, 0))
        elif out and out[-1][0] == step:
            out[-1] = (step, cell, out[-1][2] + 1)
        else:
            out.append((step, cell, 1))
        at = cell
    return out


def key_frames(level, cells):
    """Frames enough for the keys to roll the ball `cells` cells."""
    return round((cells * level.scale / KEY_SLOWEST + KEY_SPARE) / DT)


def ball_track(exe, start, events, frames):
    """The ball's world place at each of `frames` under the key `events` [(frame, command)],
    played on a copy of the data folder `start`, which keeps no trace of the try."""
    data = start.with_name(start.name + "_try")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(start, data)
    dumps = {f: data / f"track{f}.json" for f in frames}
    lines = [f"{f} {command}" for f, command in sorted(events + [(f, f"state {dumps[f]}") for f in frames],
                                                     key=lambda e: e[0])]
    script = data / "track.script"
    script.write_text("\n".join(lines + [f"{frames[-1]} quit"]) + "\n")
    run(exe, data, script=script)
    track = {}
    for f, dump in dumps.items():
        track[f] = next(o for o in json.loads(dump.read_text())["objects"] if o["path"] == "Ball")["position"][:2]
        dump.unlink()
    return track


def turn_frame(level, track, step, end, lead):
    """The first frame at which the ball is within `lead` world units of `end`'s centre along
    `step` (linear between the tracked frames), or None; and whether the ball was still rolling
    toward it at the last tracked frame."""
    centre = world(level, end)
    direction = (step[0], -step[1])  # grid rows grow downwards, world y upwards
    left = [((centre[0] - track[f][0]) * direction[0] + (centre[1] - track[f][1]) * direction[1], f)
            for f in sorted(track)]
    for (before, f0), (after, f1) in zip(left, left[1:]):
        if after <= lead:
            if before <= lead:
                return f0, True
            return f0 + math.ceil((before - lead) / (before - after) * (f1 - f0)), True
    return None, len(left) > 1 and left[-2][0] - left[-1][0] > KEY_ROLLING


def jump_frame(level, track, partner):
    """The first tracked frame with the ball out of a portal on `partner`'s cell, or None; and
    whether the ball was still rolling at the last."""
    centre = world(level, partner)
    for f in sorted(track):
        if math.dist(track[f], centre) < 0.5 * level.scale:
            return f, True
    frames = sorted(track)
    return None, len(frames) > 1 and math.dist(track[frames[-1]], track[frames[-2]]) > KEY_ROLLING


def key_events(exe, data, level, runs):
    """[(frame, "key down NAME" or "key up NAME")] rolling the ball along the straight `runs` by
    keys alone to the finish, found run by run: each try holds the keys so far and tracks the ball
    until it nears the next turn, where the keys change; a turn tries KEY_LEADS in order, and a
    later turn that never comes takes the next lead of the one before. A turn back (out of a dead
    end) waits for the ball at the end; the last run, for the ball on the finish. None when no
    leads serve."""
    events = [(FIRST_FRAME, f"key down {KEYS[runs[0][0]]}")]
    tried = [0] * len(runs)
    i, budget = 0, KEY_TRIES * len(runs)
    while True:
        budget -= 1
        if budget < 0:
            return None
        step, end, cells = runs[i]
        last = i == len(runs) - 1
        jump = not last and runs[i + 1][0] is None
        back = not last and not jump and runs[i + 1][0] == (-step[0], -step[1])
        frame = None
        if tried[i] < (1 if back or last or jump else len(KEY_LEADS)):
            lead = KEY_FINISH_LEAD * level.scale if last else KEY_BACK_LEAD if back else KEY_LEADS[tried[i]]
            begun, frames, rolling = events[-1][0], key_frames(level, cells), True
            # A slower roll than foreseen (a moving wall in the way) is tracked further.
            while frame is None and rolling and frames * DT <= KEY_LONGEST:
                if jump:
                    # Every frame: the keys turn as soon as the ball comes out of the partner.
                    track = ball_track(exe, data, events, list(range(begun, begun + frames)))
                    frame, rolling = jump_frame(level, track, runs[i + 1][1])
                else:
                    track = ball_track(exe, data, events, list(range(begun, begun + frames, KEY_TRACK_EVERY)))
                    frame, rolling = turn_frame(level, track, step, end, lead)
                # A ball at rest may be waiting for a moving wall to go.
                rolling = rolling or bool(level.movers)
                frames *= 2
        if frame is None:
            # The ball never nears this turn: the turn before it goes otherwise.
            tried[i] = 0
            i -= 2 if i > 1 and runs[i - 1][0] is None else 1
            if i < 0:
                return None
            tried[i] += 1
            events = events[:-2]
            continue
        if last:
            return events + [(frame + round(KEY_SPARE / DT), f"key up {KEYS[step]}")]
        after = i + 2 if jump else i + 1
        if jump and after == len(runs):
            return events + [(frame + round(KEY_SPARE / DT), f"key up {KEYS[step]}")]
        events += [(frame, f"key up {KEYS[step]}"), (frame, f"key down {KEYS[runs[after][0]]}")]
        i = after


def play_by_keys(exe, work, level):
    """A three-star win of the classic mode by the direction keys alone; None, or the problem."""
    mode = 1
    data = start_in(exe, work, level, mode, "keys")
    events = key_events(exe, data, level, legs(level.start, enemy_windows.walk_cells(level)))
    if events is None:
        return "no timing of the keys rolls the ball along the walk to the finish"
    lines = [f"{f} {command}" for f, command in events]
    return "; ".join(outcome(exe, data, level, mode, lines, data / "won.json")) or None


def enemy_mode_problems(level):
    """The enemy mode without teeth from the second page on, or a window under its page's least."""
    problems = []
    if level.page >= TEETH_FROM_PAGE and not gameplay_enemies.guards_on_route(level, level.plan()):
        problems.append("no patrol's or ghost's beat crosses the shortest route")
    window = gameplay_enemies.tightest_window(level)
    if window is not None and window < gameplay_enemies.MIN_WINDOWS[level.page]:
        problems.append(f"a stretch leaves a window of {window:.2f} s, under the page's "
                        f"{gameplay_enemies.MIN_WINDOWS[level.page]} s")
    return problems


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
            problems = [play(exe, work, level, mode)]
        except Exception as e:
            problems = [str(e)]
        if mode == ENEMY_MODE:
            problems += enemy_mode_problems(level)
        results.append((level.number, mode, "; ".join(p for p in problems if p) or None))
    return results


def check_keys(exe, work, path):
    """The keys' run of one level file: [(number, "keys", problem or None)]."""
    try:
        level = level_file.load(path)
        return [(level.number, "keys", play_by_keys(exe, work, level))]
    except Exception as e:
        return [(path.stem, "keys", str(e))]


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rollmaze", type=pathlib.Path, required=True)
    parser.add_argument("--levels", type=level_range, default=range(1, 121))
    parser.add_argument("--level-dir", type=pathlib.Path, default=ROOT / "content" / "levels")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    keys = parser.add_mutually_exclusive_group()
    keys.add_argument("--no-keys", dest="keys", action="store_false",
                      help="leave out the keys' runs (the first level of each page won by keys)")
    keys.add_argument("--all-by-keys", action="store_true", help="win every level by keys too (minutes)")
    parser.add_argument("--keep", type=pathlib.Path, help="keep the runs' files in this folder")
    parser.add_argument("--content", type=pathlib.Path,
                        help="the game's content folder, whose levels/ are --level-dir's (default: the installed one)")
    args = parser.parse_args()
    global CONTENT
    CONTENT = args.content
    began = time.monotonic()
    paths = [args.level_dir / level_file.file_name(n) for n in args.levels]
    firsts = {}
    for n in args.levels:
        firsts.setdefault((n - 1) // levels.PER_PAGE, n)
    by_keys = args.levels if args.all_by_keys else firsts.values() if args.keys else []
    key_paths = [args.level_dir / level_file.file_name(n) for n in by_keys]
    exe = args.rollmaze.resolve()
    with tempfile.TemporaryDirectory(prefix="rollmaze-levels-") as temp:
        work = args.keep or pathlib.Path(temp)
        work.mkdir(parents=True, exist_ok=True)
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            # The keys' runs are the longest: they go first.
            jobs = [pool.submit(check_keys, exe, work, p) for p in key_paths]
            jobs += [pool.submit(check_level, exe, work, p) for p in paths]
            results = [r for job in jobs for r in job.result()]
    failures = [r for r in results if r[2]]
    for number, mode, problem in failures:
        print(f"level {number}, mode {mode}: {problem}")
    print(f"{len(results) - len(failures)} of {len(results)} runs won with three stars "
          f"in {time.monotonic() - began:.0f} s ({args.jobs} processes)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
