"""Timing a way past the patrols and ghosts of a level: where they are at each moment, which stretches
of a walk they threaten, and when a finger dragging at a steady pace gets through each stretch.

Patrols and ghosts go back and forth between their two cells at their speed (cells a second),
starting at `from` when the level starts (FollowPath on a closed two-point path whose handles keep
both sections straight and even). Positions are in cells (column, row as floats).

    finger_points(level, walk, pace, dt)        the finger's place each frame along a walk
    crossings(points, movers, reach)            the stretches of those places the movers threaten
    departures(points, stretch, movers, ...)    the departure times that get through a stretch
    timeline(points, movers, first_time, dt)    the finger's place each frame, waiting for windows

Python 3 standard library only.
"""

import math

import ideas
import levels

# Centres of the ball and an enemy are kept this far apart, in cells: ball (0.33) and enemy (0.3)
# touch at 0.63, and the ball trails the finger by up to a physics step.
CLEARANCE = 1.05
# Frames the ball may trail the finger by.
LAG_FRAMES = 3
# The longest wait looked at before a stretch, in seconds.
LONGEST_WAIT = 30.0
# A moving wall's block is a cell square: the ball (0.33) touches it at 0.83 cells from its centre
# along either axis; a little more keeps them apart.
WALL_CLEARANCE = 0.92
# Frames the finger holds on a portal, for the ball to reach its middle; then it lifts for
# LIFTED frames, while the camera (which holds still under a finger) catches up with the ball on
# the partner, and touches the partner LANDING_HOLD - LIFTED frames before it moves on.
JUMP_HOLD, LANDING_HOLD, LIFTED = 15, 48, 42


class Mover:
    """A patrol or ghost of a level file: back and forth between `a` and `b` at `speed` cells a
    second, at `a` at time 0."""

    def __init__(self, enemy):
        self.a, self.b = enemy["from"], enemy["to"]
        self.length = abs(self.b[0] - self.a[0]) + abs(self.b[1] - self.a[1])
        self.period = 2 * self.length / enemy["speed"]

    def at(self, t):
        """The (column, row) at `t` seconds."""
        phase = (t % self.period) / self.period * 2
        share = phase if phase < 1 else 2 - phase
        return (self.a[0] + (self.b[0] - self.a[0]) * share, self.a[1] + (self.b[1] - self.a[1]) * share)

    def distance_to_line(self, point):
        """Distance from `point` to the nearest place the mover ever is."""
        (x0, y0), (x1, y1) = self.a, self.b
        x = min(max(point[0], min(x0, x1)), max(x0, x1))
        y = min(max(point[1], min(y0, y1)), max(y0, y1))
        return math.hypot(point[0] - x, point[1] - y)

    def touches(self, point, t):
        """Whether a ball at `point` is too near the mover at `t`."""
        x, y = self.at(t)
        return math.hypot(point[0] - x, point[1] - y) < CLEARANCE


class WallMover(Mover):
    """A moving wall of a level file: resting `wait` seconds at `from` from time 0, then to `to`
    at `speed` cells a second, resting there as long, and back; its block is a cell square."""

    def __init__(self, mover):
        super().__init__(mover)
        self.travel = self.length / mover["speed"]
        self.wait = mover["wait"]
        self.period = 2 * (self.travel + self.wait)

    def at(self, t):
        phase = t % self.period - self.wait
        share = (min(max(phase, 0.0), self.travel) if phase < self.travel + self.wait else
                 max(0.0, self.travel - (phase - self.travel - self.wait))) / self.travel
        return (self.a[0] + (self.b[0] - self.a[0]) * share, self.a[1] + (self.b[1] - self.a[1]) * share)

    def distance_to_line(self, point):
        """The square's distance from `point`, told in the enemies' clearance (as reaches are)."""
        (x0, y0), (x1, y1) = self.a, self.b
        x = min(max(point[0], min(x0, x1)), max(x0, x1))
        y = min(max(point[1], min(y0, y1)), max(y0, y1))
        return max(abs(point[0] - x), abs(point[1] - y)) + CLEARANCE - WALL_CLEARANCE

    def touches(self, point, t):
        x, y = self.at(t)
        return max(abs(point[0] - x), abs(point[1] - y)) < WALL_CLEARANCE


def movers_of(level):
    """The patrols and ghosts of a level file."""
    return [Mover(e) for e in level.enemies if e["kind"] in ("patrol", "ghost")]


def wall_movers(level):
    """The moving walls of a level, in every mode."""
    return [WallMover(m) for m in level.movers]


def finger_points(level, walk, pace, dt):
    """The finger's place (cells) each frame from the start through the cells of `walk`, moving
    `pace` world units a second (never more in one frame); index 0 is the start."""
    step = pace * dt / level.scale
    finger, points = level.start, Places([level.start])
    for target in walk:
        if abs(target[0] - finger[0]) + abs(target[1] - finger[1]) > 1.5:
            # A portal: the finger waits for the ball to go through, then lifts, and touches the
            # partner, where the ball came out, once the camera shows it.
            points += [finger] * JUMP_HOLD + [target] * LANDING_HOLD
            points.ball += [finger] * LAG_FRAMES + [target] * (JUMP_HOLD + LANDING_HOLD - LAG_FRAMES)
            finger = target
        while finger != target:
            dx, dy = target[0] - finger[0], target[1] - finger[1]
            length = math.hypot(dx, dy)
            finger = target if length <= step else (finger[0] + dx * step / length, finger[1] + dy * step / length)
            points.append(finger)
    return points


class Places(list):
    """The finger's places, and where the ball is at each (`ball`): the same but at a portal,
    where the ball comes out on the partner while the finger still holds on the portal."""

    def __init__(self, places):
        super().__init__(places)
        self.ball = list(places)

    def append(self, place):
        super().append(place)
        self.ball.append(place)


def ball_places(points):
    return getattr(points, "ball", points)


def reach_of(pace, dt, scale):
    """How near a mover's line a finger place counts as threatened: the clearance plus the ball's
    trail."""
    return CLEARANCE + LAG_FRAMES * pace * dt / scale


def crossings(points, movers, reach):
    """(first, last) index ranges of `points` within `reach` of a mover's line; the places between
    are never threatened, whatever the time."""
    threatened = [any(m.distance_to_line(p) < reach for m in movers) for p in ball_places(points)]
    runs, k = [], 0
    while k < len(points):
        if not threatened[k]:
            k += 1
            continue
        first = k
        while k + 1 < len(points) and threatened[k + 1]:
            k += 1
        runs.append((first, k))
        k += 1
    return runs


def clear(points, stretch, movers, start_time, dt, hold_frames=0):
    """Whether a finger leaving the place before `stretch` at `start_time`, one place a frame, and
    then holding on the last place `hold_frames` frames, keeps the ball clear of every mover."""
    first, last = stretch
    indices = list(range(first, last + 1)) + [last] * hold_frames
    for m, k in enumerate(indices):
        t = start_time + (m + 1) * dt
        trail = [ball_places(points)[max(0, k - lag)] for lag in range(LAG_FRAMES + 1)]
        for mover in movers:
            if any(mover.touches(p, t) for p in trail):
                return False
    return True


def _near(points, stretch, movers, reach):
    first, last = stretch
    ball = ball_places(points)
    return [m for m in movers if any(m.distance_to_line(ball[k]) < reach for k in range(first, last + 1))]


def departures(points, stretch, movers, reach, dt, hold_frames=0, stride=1):
    """Over one beat of the movers threatening `stretch` (at most LONGEST_WAIT seconds), every
    `stride` frames: whether leaving then gets through. Returns (window, longest wait) in seconds:
    the longest run of good departures and the longest run of bad ones, the beat taken round."""
    near = _near(points, stretch, movers, reach)
    beat = min(LONGEST_WAIT, _common_period([m.period for m in near]))
    step = stride * dt
    good = [clear(points, stretch, near, k * step, dt, hold_frames) for k in range(max(1, round(beat / step)))]
    return _longest(good, True) * step, _longest(good, False) * step


def _common_period(periods):
    """The least common multiple of periods given to a hundredth of a second."""
    whole = 1
    for p in periods:
        hundredths = max(1, round(p * 100))
        whole = whole * hundredths // math.gcd(whole, hundredths)
    return whole / 100


def _longest(flags, value):
    """The longest run of `value` in `flags`, taken round (all of them when every one is)."""
    if all(f == value for f in flags):
        return len(flags)
    doubled, run, best = flags + flags, 0, 0
    for f in doubled:
        run = run + 1 if f == value else 0
        best = max(best, min(run, len(flags)))
    return best


def timeline(points, movers, first_time, dt, reach, hold_frames=0):
    """The finger's place index each frame, from the start: one place a frame, waiting on a safe
    place before each threatened stretch until leaving gets through it; the last place is held
    `hold_frames` frames when threatened. `first_time` is the movers' time on the first frame.
    Returns (indices, waited seconds), or None when a stretch has no window within LONGEST_WAIT."""
    runs = crossings(points, movers, reach)
    if runs and runs[0][0] == 0:
        return None  # the start itself is threatened
    indices, waited, at = [0], 0, 0
    for first, last in runs:
        indices += list(range(at + 1, first))
        hold = hold_frames if last == len(points) - 1 else 0
        for wait in range(round(LONGEST_WAIT / dt)):
            if clear(points, (first, last), movers, first_time + (len(indices) - 1 + wait) * dt, dt, hold):
                break
        else:
            return None
        indices += [first - 1] * wait + list(range(first, last + 1))
        waited += wait * dt
        at = last
    indices += list(range(at + 1, len(points)))
    return indices, waited


def walk_cells(level, blocked=frozenset()):
    """The shortest walk from the start through every coin to the finish keeping out of `blocked`
    (levels.tour; through the level's ideas by ideas.walk), or None."""
    coins = levels.cells(level.grid, levels.COIN)
    if level.has_ideas():
        return ideas.walk(level, coins, blocked)
    return levels.tour(level.grid, level.start, coins, level.finish, blocked)
