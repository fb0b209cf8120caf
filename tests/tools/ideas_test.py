#!/usr/bin/env python3
"""The five ideas in the level tools: the level file's keys (read, checked, written), the planner's
walk through doors, holes, gates, portals and moving walls (tools/scenes/ideas.py), a moving wall's
foretold place, and the shipped levels: each page's first level brings its idea, and every level
can be won fairly with its ideas."""

import json
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
import enemy_windows  # noqa: E402
import ideas  # noqa: E402
import level_file  # noqa: E402
import levels  # noqa: E402

LEVELS_DIR = ROOT / "content" / "levels"

# Two ways from the start (2, 5) to the finish (7, 1): left, up the left side and along the top
# (the long way, 11 steps), or right along the bottom and up the right side (the short way, 9).
# Side branches in the middle row end at (3, 3) and (5, 3).
TWO_WAYS = [
    "#########",
    "#......F#",
    "#.#####.#",
    "#...#...#",
    "#.#####.#",
    "#.S.....#",
    "#########",
]
# One way only, up the right side.
ONE_WAY = ["#########", "#######F#"] + TWO_WAYS[2:]


def doc_of(grid, **keys):
    return {"format": 1, "grid": grid, **keys}


def parse(doc):
    return level_file.parse(json.dumps(doc), "test.json", 1)


def level(grid, **keys):
    return parse(doc_of(grid, **keys))


class LevelFileTest(unittest.TestCase):
    ALL = {
        "doors": [{"switch": [3, 3], "door": [7, 4]}],
        "holes": [[4, 5]],
        "gates": [{"at": [1, 2], "way": "up"}],
        "portals": [{"from": [2, 3], "to": [6, 1]}],
        "movers": [{"from": [6, 3], "to": [7, 3], "speed": 2.5, "wait": 0}, {"from": [1, 3], "to": [1, 4]}],
    }

    def test_every_key_is_read_and_written_back_the_same(self):
        read = parse(doc_of(TWO_WAYS, **self.ALL))
        self.assertEqual(read.doors, [{"switch": (3, 3), "door": (7, 4)}])
        self.assertEqual(read.gates, [{"at": (1, 2), "way": "up"}])
        self.assertEqual(read.movers[1], {"from": (1, 3), "to": (1, 4), "speed": 1.5, "wait": 1.0})
        text = level_file.dump(read)
        again = level_file.parse(text, "again.json", 1)
        for key in levels.IDEAS:
            with self.subTest(key=key):
                self.assertEqual(getattr(again, key), getattr(read, key))
        self.assertEqual(level_file.dump(again), text)
        self.assertNotIn('"wait": 1.0', text)  # defaults are left out
        self.assertIn('{"from": [6, 3], "to": [7, 3], "speed": 2.5, "wait": 0.0}', text)

    def test_a_level_without_ideas_is_written_as_before(self):
        text = level_file.dump(level(TWO_WAYS))
        self.assertFalse(any(f'"{key}"' in text for key in levels.IDEAS))

    def test_faults_name_the_field(self):
        cases = {
            "a door on a wall": ({"doors": [{"switch": [3, 3], "door": [2, 2]}]}, "doors[0].door", "a wall"),
            "a switch on the start": ({"doors": [{"switch": [2, 5], "door": [7, 4]}]}, "doors[0].switch",
                                      "the start"),
            "a door without its switch": ({"doors": [{"door": [7, 4]}]}, "doors[0].switch", "missing"),
            "a hole outside": ({"holes": [[9, 1]]}, "holes[0]", "outside"),
            "a hole not a cell": ({"holes": [[1, 1, 1]]}, "holes[0]", "expected a cell"),
            "a hole on the finish": ({"holes": [[7, 1]]}, "holes[0]", "the finish"),
            "an unknown way": ({"gates": [{"at": [1, 2], "way": "north"}]}, "gates[0].way", "expected"),
            "a way not a text": ({"gates": [{"at": [1, 2], "way": ["up"]}]}, "gates[0].way", "expected"),
            "an unknown key": ({"gates": [{"at": [1, 2], "way": "up", "speed": 1}]}, "gates[0].speed",
                               "unknown key"),
            "a portal to itself": ({"portals": [{"from": [2, 3], "to": [2, 3]}]}, "portals[0].to",
                                   "leads to its own cell"),
            "a cell used by two keys": ({"holes": [[4, 5]], "gates": [{"at": [4, 5], "way": "up"}]},
                                        "gates[0].at", "taken by holes[0]"),
            "a crooked mover": ({"movers": [{"from": [6, 3], "to": [7, 4]}]}, "movers[0]", "straight"),
            "a mover through a wall": ({"movers": [{"from": [3, 3], "to": [5, 3]}]}, "movers[0]", "a wall"),
            "a mover of no length": ({"movers": [{"from": [1, 3], "to": [1, 3]}]}, "movers[0]", "no length"),
            "a mover too fast": ({"movers": [{"from": [6, 3], "to": [7, 3], "speed": 101}]}, "movers[0].speed",
                                 "from 0.01 to 100"),
            "a wait too long": ({"movers": [{"from": [6, 3], "to": [7, 3], "wait": 61}]}, "movers[0].wait",
                                "from 0 to 60"),
            "a list that is not": ({"holes": {"at": [4, 5]}}, "holes", "expected a list"),
            "an entry that is not an object": ({"portals": [[2, 3]]}, "portals[0]", "expected an object"),
            "too many entries": ({"holes": [[4, 5]] * 257}, "holes", "more than 256"),
        }
        for name, (keys, field, what) in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError) as caught:
                    parse(doc_of(TWO_WAYS, **keys))
                self.assertIn(f"test.json: {field}: ", str(caught.exception))
                self.assertIn(what, str(caught.exception))


class PlannerTest(unittest.TestCase):
    SHORT = levels.shortest_path(TWO_WAYS, (2, 5), (7, 1))

    def test_the_walk_goes_through_each_idea(self):
        cases = {
            "nothing in the way": ({}, self.SHORT),
            "a hole on the short way: round it": ({"holes": [[4, 5]]}, None),
            "a gate against the short way: round it": ({"gates": [{"at": [7, 3], "way": "down"}]}, None),
            "a gate with the short way: through it": ({"gates": [{"at": [7, 3], "way": "up"}]}, self.SHORT),
        }
        for name, (keys, expected) in cases.items():
            with self.subTest(name):
                walk = ideas.walk(level(TWO_WAYS, **keys), [])
                if expected is None:
                    self.assertEqual(walk[:2], [(1, 5), (1, 4)])  # the long way
                    self.assertEqual(len(walk), 11)
                else:
                    self.assertEqual(walk, expected)

    def test_a_door_sends_the_walk_to_its_switch_first(self):
        walk = ideas.walk(level(ONE_WAY, doors=[{"switch": [3, 3], "door": [7, 4]}]), [])
        self.assertLess(walk.index((3, 3)), walk.index((7, 4)))
        self.assertEqual(walk[-1], (7, 1))
        beyond = level(ONE_WAY, doors=[{"switch": [6, 3], "door": [7, 4]}])
        self.assertIsNone(ideas.walk(beyond, []))
        self.assertIn("the finish cannot be reached through the ideas", ideas.problems(beyond))

    def test_a_portal_is_a_jump_in_the_walk(self):
        cut = level(TWO_WAYS, holes=[[4, 5], [1, 4]], portals=[{"from": [1, 5], "to": [3, 3]}])
        walk = ideas.walk(cut, [])
        self.assertEqual(walk[:4], [(1, 5), (3, 3), (2, 3), (1, 3)])
        self.assertEqual(ideas.jumps(walk), {1})
        self.assertEqual(ideas.problems(cut), [])

    def test_a_moving_wall_closes_its_pocket_not_the_corridor(self):
        barred = level(TWO_WAYS, movers=[{"from": [6, 3], "to": [7, 3]}])
        self.assertIn((7, 3), ideas.walk(barred, []))
        self.assertIsNone(ideas.walk(barred, [(5, 3)]))

    def test_coins_behind_an_idea_and_traps_are_found(self):
        cases = {
            "a coin behind a hole": (["#########", "#......F#", "#.#######", "#S..C####", "#########"],
                                     {"holes": [[3, 3]]}, "coins out of reach"),
            "a gate into a dead end": (["#########", "#S.....F#", "#.#######", "#.......#", "#########"],
                                       {"gates": [{"at": [1, 2], "way": "down"}]}, "trapped"),
        }
        for name, (grid, keys, what) in cases.items():
            with self.subTest(name):
                self.assertTrue(any(what in p for p in ideas.problems(level(grid, **keys))))


class WallMoverTest(unittest.TestCase):
    def test_rests_goes_out_rests_and_comes_back(self):
        wall = enemy_windows.WallMover({"from": (2, 4), "to": (2, 2), "speed": 2.0, "wait": 0.5})
        self.assertAlmostEqual(wall.period, 3.0)
        for t, place in [(0, (2, 4)), (0.4, (2, 4)), (1.0, (2, 3)), (1.5, (2, 2)), (1.9, (2, 2)), (2.5, (2, 3)),
                         (2.75, (2, 3.5)), (3.2, (2, 4)), (4.0, (2, 3))]:
            with self.subTest(t=t):
                self.assertAlmostEqual(wall.at(t)[0], place[0])
                self.assertAlmostEqual(wall.at(t)[1], place[1])

    def test_a_ball_touches_its_square(self):
        wall = enemy_windows.WallMover({"from": (2, 4), "to": (2, 2), "speed": 2.0, "wait": 0.5})
        for point, touching in [((2, 4), True), ((2.95, 4.95), False), ((2.85, 4), True), ((3, 4), False),
                                ((2, 3.0), False), ((2, 3.1), True)]:
            with self.subTest(point=point):
                self.assertEqual(wall.touches(point, 0), touching)


class ShippedLevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.levels = level_file.load_folder(LEVELS_DIR)

    def test_each_page_brings_its_idea_on_its_first_level(self):
        for page in range(ideas.FIRST_PAGE, levels.PAGES):
            first = self.levels[page * levels.PER_PAGE]
            own = ideas.ORDER[page - ideas.FIRST_PAGE]
            with self.subTest(level=first.number):
                used = {key for key in levels.IDEAS if getattr(first, key)}
                self.assertIn(own, used)
                self.assertLessEqual(used - {own}, {"holes"} if own == "portals" else set())
                later = {key for l in self.levels[:page * levels.PER_PAGE] for key in levels.IDEAS if getattr(l, key)}
                self.assertNotIn(own, later)

    def test_every_level_is_won_fairly_with_its_ideas(self):
        for l in self.levels:
            with self.subTest(level=l.number):
                self.assertEqual(ideas.problems(l), [])
                self.assertEqual(l.has_ideas(), l.page >= ideas.FIRST_PAGE)

    def test_ideas_in_play_rise_page_to_page(self):
        means = [sum(l.idea_count() for l in self.levels[p * levels.PER_PAGE:(p + 1) * levels.PER_PAGE])
                 for p in range(levels.PAGES)]
        self.assertEqual(means, sorted(set(means)))


if __name__ == "__main__":
    unittest.main()
