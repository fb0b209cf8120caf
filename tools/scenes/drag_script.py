"""Input script lines of a finger dragging through world points, for `rollmaze --script`.
Python 3 standard library only."""


def drag_lines(points, first_frame, step):
    """`touchw` lines of a finger that begins on points[0] at `first_frame`, moves through the
    other points `step` world units a frame and lifts on the last; and the frame it lifts on."""
    finger, frame = points[0], first_frame
    lines = [f"{frame} touchw began {finger[0]:.4f} {finger[1]:.4f}"]
    for target in points[1:]:
        while finger != target:
            dx, dy = target[0] - finger[0], target[1] - finger[1]
            length = (dx * dx + dy * dy) ** 0.5
            finger = target if length <= step else (finger[0] + dx * step / length, finger[1] + dy * step / length)
            frame += 1
            lines.append(f"{frame} touchw moved {finger[0]:.4f} {finger[1]:.4f}")
    frame += 1
    lines.append(f"{frame} touchw ended {finger[0]:.4f} {finger[1]:.4f}")
    return lines, frame


def place_lines(places, first_frame, scale, lifted):
    """`touchw` lines of a finger on places[k] at frame first_frame + k: down on the first, moved on
    each frame it moves, lifted on the last; at a portal (a place more than a cell, `scale` world
    units, from the one before) it lifts where it was and touches the partner `lifted` frames
    later. And the frame it lifts on at the end."""
    frame = first_frame
    lines = [f"{frame} touchw began {places[0][0]:.4f} {places[0][1]:.4f}"]
    for before, place in zip(places, places[1:]):
        frame += 1
        if ((place[0] - before[0]) ** 2 + (place[1] - before[1]) ** 2) ** 0.5 > 1.5 * scale:
            lines.append(f"{frame} touchw ended {before[0]:.4f} {before[1]:.4f}")
            lines.append(f"{frame + lifted} touchw began {place[0]:.4f} {place[1]:.4f}")
        elif place != before:
            lines.append(f"{frame} touchw moved {place[0]:.4f} {place[1]:.4f}")
    frame += 1
    lines.append(f"{frame} touchw ended {places[-1][0]:.4f} {places[-1][1]:.4f}")
    return lines, frame
