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
