"""The time star's limit of a level ("par" of its file), one for all modes, so that a drag a person
holds earns it with every coin in the enemy mode too:

    par = PAR_START + (the enemy mode's coin walk) / PAR_PACE + (the holds at its portals)
          + (the longest wait of each stretch a patrol, ghost or moving wall threatens),
          rounded up to a tenth of a second

The coin walk is the shortest from the start through every coin to the finish round the roamers'
beats, through the level's ideas (switches before their doors, round holes and gates; the classic
and timed modes' walk is never longer); the longest wait of a stretch is the longest run of
departures that a patrol or moving wall leaves no way through (enemy_windows). The every-level test
drags at 3 world units a second and earns the star on every level and mode.

Python 3 standard library only."""

import math

import enemy_windows
import gameplay_enemies
import ideas

PAR_PACE = 2.0   # world units a second: a relaxed drag
PAR_START = 2.0  # seconds: a moment to start


def par(level):
    """Seconds, to a tenth, of a level_file.LevelFile; ValueError when the enemy mode's coin walk
    cannot be made or a stretch has no window."""
    walk = gameplay_enemies.enemy_walk(level, level.plan())
    movers = enemy_windows.movers_of(level) + enemy_windows.wall_movers(level)
    found = gameplay_enemies.crossings(level, walk, movers) if walk else None
    if found is None or any(window <= 0 for window, _ in found):
        raise ValueError(f"level {level.number}: the enemy mode's coin walk cannot be made")
    holds = len(ideas.jumps(walk)) * (enemy_windows.JUMP_HOLD + enemy_windows.LANDING_HOLD) * gameplay_enemies.FRAME
    seconds = PAR_START + len(walk) * level.scale / PAR_PACE + holds + sum(wait for _, wait in found)
    return math.ceil(seconds * 10 - 1e-9) / 10
