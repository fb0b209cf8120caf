#!/usr/bin/env python3
"""The timing of a way past patrols and ghosts (tools/scenes/enemy_windows.py) and the walk
through every coin (levels.tour), on small hand-written levels: the foretold places, the
threatened stretches, the windows, and a finger's waits that are checked frame by frame against
the movers' places, independently of how they were found."""

import math
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "scenes"))
import enemy_windows  # noqa: E402
import level_file  # noqa: E402
import levels  # noqa: E402

DT = 1 / 60
PACE = 3.0

# Two corridors joined at the right; a ghost floats across both at column 4.
TWO_CORRIDORS = [
    "#########",
    "#S......#",
    "#######.#",
    "#F......#",
    "#########",
]
# A coin at the end of a dead end that a patrol sweeps whole.
SWEPT_DEAD_END = [
    "#########",
    "#S.....F#",
    "#.#######",
    "#.......#",
    "#######.#",
    "#C......#",
    "#########",
]


def level(grid, enemies):
    return level_file.LevelFile(1, grid, 1, None, enemies)


def ghost(a, b, speed):
    return {"kind": "ghost", "from": a, "to": b, "speed": speed}


class MoverTest(unittest.TestCase):
    def test_goes_back_and_forth_from_its_first_end(self):
        mover = enemy_windows.Mover({"from": (1, 1), "to": (4, 1), "speed": 2.0})
        for t, place in [(0.0, (1, 1)), (0.75, (2.5, 1)), (1.5, (4, 1)), (2.25, (2.5, 1)), (3.0, (1, 1)),
                         (4.5, (4, 1)), (7.5, (4, 1))]:
            with self.subTest(t=t):
                self.assertAlmostEqual(math.dist(mover.at(t), place), 0, places=6)

    def test_distance_to_its_line(self):
        mover = enemy_windows.Mover({"from": (2, 5), "to": (2, 1), "speed": 1.0})
        for point, distance in [((2, 3), 0), ((5, 3), 3), ((2, 8), 3), ((5, 9), 5)]:
            with self.subTest(point=point):
                self.assertAlmostEqual(mover.distance_to_line(point), distance)


class WindowsTest(unittest.TestCase):
    def setUp(self):
        self.level = level(TWO_CORRIDORS, [ghost((4, 1), (4, 3), 1.5)])
        self.walk = levels.shortest_path(self.level.grid, self.level.start, self.level.finish)
        self.points = enemy_windows.finger_points(self.level, self.walk, PACE, DT)
        self.movers = enemy_windows.movers_of(self.level)
        self.reach = enemy_windows.reach_of(PACE, DT, self.level.scale)

    def test_finger_keeps_the_pace_and_ends_on_the_finish(self):
        step = PACE * DT / self.level.scale
        self.assertEqual(self.points[0], self.level.start)
        self.assertEqual(self.points[-1], self.level.finish)
        self.assertTrue(all(math.dist(a, b) <= step + 1e-9 for a, b in zip(self.points, self.points[1:])))

    def test_threatened_stretches_are_the_places_within_reach(self):
        runs = enemy_windows.crossings(self.points, self.movers, self.reach)
        self.assertEqual(len(runs), 2)  # the ghost's column, crossed on each corridor
        inside = {k for first, last in runs for k in range(first, last + 1)}
        for k, p in enumerate(self.points):
            self.assertEqual(k in inside, self.movers[0].distance_to_line(p) < self.reach, k)
        self.assertEqual(enemy_windows.crossings(self.points, [], self.reach), [])

    def test_a_crossing_leaves_a_window_and_a_wait_within_the_beat(self):
        stretch = enemy_windows.crossings(self.points, self.movers, self.reach)[0]
        window, wait = enemy_windows.departures(self.points, stretch, self.movers, self.reach, DT)
        self.assertGreater(window, 0.2)
        self.assertGreater(wait, 0)
        self.assertLessEqual(window + wait, self.movers[0].period + DT)

    def test_a_dead_end_swept_whole_has_no_window(self):
        swept = level(SWEPT_DEAD_END, [{"kind": "patrol", "from": (7, 5), "to": (1, 5), "speed": 2.0}])
        walk = levels.tour(swept.grid, swept.start, levels.cells(swept.grid, levels.COIN), swept.finish)
        points = enemy_windows.finger_points(swept, walk, PACE, DT)
        movers = enemy_windows.movers_of(swept)
        reach = enemy_windows.reach_of(PACE, DT, swept.scale)
        stretch = enemy_windows.crossings(points, movers, reach)[0]
        self.assertEqual(enemy_windows.departures(points, stretch, movers, reach, DT)[0], 0)
        self.assertIsNone(enemy_windows.timeline(points, movers, 0.0, DT, reach))

    def test_the_waiting_finger_is_never_caught_where_a_steady_one_is(self):
        def caught(indices, first_time):
            return any(math.dist(self.points[k], m.at(first_time + n * DT)) < enemy_windows.CLEARANCE
                       for n, k in enumerate(indices) for m in self.movers)

        for first_time in (0.0, 0.4, 1.1, 2.0):
            with self.subTest(first_time=first_time):
                indices, waited = enemy_windows.timeline(self.points, self.movers, first_time, DT, self.reach)
                self.assertFalse(caught(indices, first_time))
                self.assertEqual(indices[0], 0)
                self.assertEqual(indices[-1], len(self.points) - 1)
                self.assertTrue(all(b - a in (0, 1) for a, b in zip(indices, indices[1:])))
                self.assertAlmostEqual(waited, (len(indices) - len(self.points)) * DT)
                if caught(range(len(self.points)), first_time):
                    self.assertGreater(waited, 0)


class TourTest(unittest.TestCase):
    def test_takes_every_coin_before_the_finish_and_keeps_out_of_blocked_cells(self):
        grid = ["#########",
                "#S..C...#",
                "#.#####.#",
                "#...F...#",
                "#########"]
        for blocked in (frozenset(), frozenset({(1, 2)}), frozenset({(7, 2)})):
            with self.subTest(blocked=sorted(blocked)):
                walk = levels.tour(grid, (1, 1), [(4, 1)], (4, 3), blocked)
                self.assertEqual(walk[-1], (4, 3))
                self.assertIn((4, 1), walk)
                self.assertLess(walk.index((4, 1)), walk.index((4, 3)))
                self.assertFalse(set(walk) & blocked)
                self.assertEqual(walk.count((4, 3)), 1)

    def test_a_coin_only_the_finish_leads_to_has_no_walk(self):
        grid = ["#######",
                "#S.F.C#",
                "#######"]
        self.assertIsNone(levels.tour(grid, (1, 1), [(5, 1)], (3, 1)))
        self.assertIsNone(levels.tour(TWO_CORRIDORS, (1, 1), [], (1, 3), frozenset({(7, 2)})))


if __name__ == "__main__":
    unittest.main()
