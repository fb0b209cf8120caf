#!/usr/bin/env python3
"""The level generator's climb (tools/scenes/levels.py): the decisions a route holds, the cell size
the game builds a grid at, the side coins kept within a detour, and the shipped levels, whose
distance, decisions, coin walk and countdown share rise page to page, with room left in the timed
mode."""

import json
import pathlib
import random
import statistics
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import enemy_windows  # noqa: E402
import level_file  # noqa: E402
import levels  # noqa: E402
import make_levels  # noqa: E402

LEVELS_DIR = ROOT / "content" / "levels"


def decisions_of(grid):
    start, finish = levels.one_cell(grid, levels.START), levels.one_cell(grid, levels.FINISH)
    return levels.decisions(grid, start, levels.shortest_path(grid, start, finish))


class DecisionsTest(unittest.TestCase):
    def test_a_junction_counts_when_its_wrong_way_is_deep_or_loops_back(self):
        cases = {
            "a straight corridor": (["#######", "#S...F#", "#######"], 0),
            "a dead end of two cells": (["#######", "#S...F#", "###.###", "###.###", "#######"], 0),
            "a dead end of three cells": (["#######", "#S...F#", "###.###", "###.###", "###.###", "#######"], 1),
            "a bent dead end of three cells": (["#######", "#S...F#", "###.###", "###..##", "#######"], 1),
            "a loop beside the route": (["#######", "#S...F#", "#.###.#", "#.....#", "#######"], 1),
            "deep dead ends off the start and a later junction": (
                ["#########", "#S..F...#", "#.#.#####", "#.#.#####", "#.#.#####", "#########"], 2),
            "two deep dead ends off one junction": (
                ["#######", "###.###", "###.###", "###.###", "#S...F#", "###.###", "###.###", "###.###",
                 "#######"], 1),
        }
        for name, (grid, expected) in cases.items():
            with self.subTest(name):
                self.assertEqual(decisions_of(grid), expected)

    def test_a_dead_end_past_the_finish_is_no_decision(self):
        grid = ["#########", "#S..F...#", "#########"]
        self.assertEqual(decisions_of(grid), 0)


class ScaleTest(unittest.TestCase):
    def test_a_grid_is_fitted_unless_that_draws_it_under_the_least_cell(self):
        for (columns, rows), expected in [((9, 15), 1.0), ((11, 19), 0.8182), ((11, 21), levels.FOLLOWED_CELL),
                                          ((401, 401), levels.FOLLOWED_CELL)]:
            with self.subTest(grid=(columns, rows)):
                self.assertEqual(levels.scale_of(columns, rows), expected)

    def test_the_scene_builds_at_the_generators_least_cell(self):
        scene = json.loads((ROOT / "content" / "scenes" / "GamePlay.json").read_text())
        styles = [c for o in walk(scene["objects"]) for c in o.get("components", []) if c["type"] == "LevelStyle"]
        self.assertEqual([(s["leastCell"], s["followedCell"]) for s in styles],
                         [(levels.LEAST_CELL, levels.FOLLOWED_CELL)])


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


class CoinsTest(unittest.TestCase):
    def test_side_coins_keep_within_the_detour(self):
        for detour in (0, 4, 10, 1000):
            with self.subTest(detour=detour):
                rng = random.Random(5)
                grid = levels.carve(21, 31, rng, 0.3)
                start, finish = (1, 29), (19, 1)
                grid[start[1]][start[0]], grid[finish[1]][finish[0]] = levels.START, levels.FINISH
                route = levels.shortest_path(grid, start, finish)
                levels.place_coins(grid, route, rng, 8, detour)
                coins = levels.cells(grid, levels.COIN)
                self.assertEqual(len(coins), 8)
                walk_cells = levels.tour(grid, start, coins, finish)
                self.assertLessEqual(len(walk_cells), len(route) + detour)


class ShippedClimbTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.levels = level_file.load_folder(LEVELS_DIR)
        cls.pages = [[l for l in cls.levels if l.page == page] for page in range(levels.PAGES)]

    def test_distance_decisions_and_coin_walk_rise_page_to_page(self):
        measures = {
            "distance": lambda l: l.route_units(),
            "decisions": lambda l: l.decisions(),
            "coin walk": lambda l: len(enemy_windows.walk_cells(l)) * l.scale,
            "countdown share": lambda l: l.route_seconds() / l.countdown,
        }
        for name, measure in measures.items():
            means = [statistics.mean(measure(l) for l in page) for page in self.pages]
            with self.subTest(name, means=[round(m, 1) for m in means]):
                self.assertEqual(means, sorted(set(means)))

    def test_the_timed_mode_leaves_room_for_the_coin_walk(self):
        for level in self.levels:
            with self.subTest(level=level.number):
                make_levels.check_timed(level)

    def test_the_first_page_fits_and_every_later_maze_is_followed_at_a_fingertips_corridor(self):
        for level in self.levels:
            corridor_px = level.scale / levels.world_per_pixel(*levels.PHONE)
            with self.subTest(level=level.number, corridor_px=round(corridor_px, 1)):
                self.assertEqual(level.follows, level.page > 0)
                self.assertGreaterEqual(corridor_px, 43.9 if level.follows else 29)

    def test_the_files_stay_small(self):
        sizes = [path.stat().st_size for path in LEVELS_DIR.glob("*.json")]
        self.assertLessEqual(max(sizes), 8 * 1024)
        self.assertLessEqual(sum(sizes), 400 * 1024)


if __name__ == "__main__":
    unittest.main()
