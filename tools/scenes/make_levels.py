#!/usr/bin/env python3
"""Writes new level files from the level generator (levels.py, gameplay_enemies.py).

    python3 tools/scenes/make_levels.py --level 17 [--seed 1234] --output FILE [--force]
    python3 tools/scenes/make_levels.py --all --output-dir DIR [--force] [--jobs N]

One level: the generator's level `--level` (its grid size, coins and enemy mix), its maze drawn
from `--seed` (default: the shipped seed of that level; docs/levels.md gives the seed rule). All
levels: the whole shipped set, named 001.json to 120.json. An existing file is never overwritten
without --force, so the committed levels under content/levels/ change only when asked to.

Python 3 standard library only; the output is deterministic.
"""

import argparse
import concurrent.futures
import pathlib
import random
import sys

import enemy_windows
import gameplay_enemies
import ideas
import level_file
import levels
import par_time

LOOK_OF_PAGE = [page + 1 for page in range(levels.PAGES)]
# Seed ranges tried for a level whose enemies find no guard for the shortest route.
SEED_RANGES = 8
# The most of the timed mode's countdown that the walk through every coin may take, dragged at the
# proof's pace after a moment to start: the rest is the player's room.
TIMED_SHARE = 0.8


def generate(index, seed=None):
    """The generator's level `index` from `seed` (default: the shipped seed): the first of
    SEED_RANGES ranges of ATTEMPTS seeds (levels.generate) whose maze takes its page's ideas
    (ideas.place, drawing from the maze's seed + 2) and, from TEETH_FROM on, has an enemy on its
    shortest route; else the last range's. ValueError when no range takes the ideas."""
    first = levels.shipped_seed(index) if seed is None else seed
    furnished = None
    for k in range(SEED_RANGES):
        generated = levels.generate(index, first + k * levels.ATTEMPTS)
        if ideas.schedule(index):
            generated = ideas.place(generated, random.Random(generated.seed + 2))
            if generated is None:
                continue
        furnished = generated
        if index < gameplay_enemies.TEETH_FROM or gameplay_enemies.guards_on_route(
                generated, gameplay_enemies.plan(generated)):
            break
    if furnished is None:
        raise ValueError(f"level {index + 1}: no maze of {SEED_RANGES} seed ranges takes its ideas")
    return furnished


def level_of(generated):
    """The file form of a generated levels.Level, its enemies from the generator's plan."""
    enemies = level_file.enemies_of_plan(gameplay_enemies.plan(generated), gameplay_enemies.ROAMER_SPEED,
                                         gameplay_enemies.line_speed(generated))
    level = level_file.LevelFile(generated.number, generated.grid, LOOK_OF_PAGE[generated.page], None, enemies,
                                 **{key: getattr(generated, key) for key in levels.IDEAS})
    level.par = par_time.par(level)
    check_timed(level)
    return level


def check_timed(level):
    """ValueError unless the walk through every coin, dragged at the proof's pace, leaves room in
    the timed mode's countdown."""
    seconds = par_time.PAR_START + len(enemy_windows.walk_cells(level)) * level.scale / gameplay_enemies.DRAG_PACE
    if seconds > TIMED_SHARE * level.countdown:
        raise ValueError(f"level {level.number}: the coin walk takes {seconds:.1f} s of a "
                         f"{level.countdown} s countdown")


def write(path, level, force):
    """Writes `level` to `path`; refuses (False) an existing file unless `force`."""
    if path.exists() and not force:
        print(f"{path} exists: not overwritten (--force overwrites it)", file=sys.stderr)
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(level_file.dump(level).encode("utf-8"))
    print(f"wrote {path}")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    which = parser.add_mutually_exclusive_group(required=True)
    which.add_argument("--level", type=int, help=f"the level number, 1 to {levels.LEVEL_COUNT}")
    which.add_argument("--all", action="store_true", help="every level, into --output-dir")
    parser.add_argument("--seed", type=int, help="the maze's seed (default: the level's shipped seed)")
    parser.add_argument("--output", type=pathlib.Path, help="the level file to write (with --level)")
    parser.add_argument("--output-dir", type=pathlib.Path, help="the folder to write (with --all)")
    parser.add_argument("--force", action="store_true", help="overwrite existing files")
    parser.add_argument("--jobs", type=int, help="processes making the levels of --all (default: one a core)")
    args = parser.parse_args()
    if args.level is not None:
        if not 1 <= args.level <= levels.LEVEL_COUNT:
            parser.error(f"--level must be from 1 to {levels.LEVEL_COUNT}")
        if args.output is None:
            parser.error("--level needs --output")
        generated = generate(args.level - 1, args.seed)
        return 0 if write(args.output, level_of(generated), args.force) else 1
    if args.output_dir is None or args.seed is not None:
        parser.error("--all needs --output-dir and takes no --seed")
    if args.jobs is not None and args.jobs < 1:
        parser.error("--jobs must be 1 or more")
    # Each level is made on its own, so the set is the same made in any order.
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        generated = list(pool.map(generate, range(levels.LEVEL_COUNT)))
        made = list(pool.map(level_of, generated))
    # The curve is the mazes': an idea's detour or shortcut is the idea's, not the climb's.
    levels.check_curve([getattr(g, "maze", g) for g in generated])
    written = [write(args.output_dir / level_file.file_name(level.number), level, args.force) for level in made]
    return 0 if all(written) else 1


if __name__ == "__main__":
    sys.exit(main())
