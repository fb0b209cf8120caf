"""The time star's limit of a level ("par" of its file). Python 3 standard library only."""

# The shortest route at a relaxed drag, plus a moment to start.
PAR_SPEED = 3.0  # world units a second
PAR_START = 2.0  # seconds


def par(level):
    """Seconds, to a tenth, for a levels.Level-like `level` (route in cells, scale in world units)."""
    return round(PAR_START + len(level.route) * level.scale / PAR_SPEED, 1)
