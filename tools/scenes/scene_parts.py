"""Component records that every scene generator here writes the same way: UI elements, text
labels, animators, buttons, sprites, colliders and the shared colours. Python 3 standard library
only."""

INK = "#3b2f8f"
SOFT_INK = "#6b6890"
WHITE = "#ffffff"

# An animated element slides in from this far (canvas units) over this long (seconds) unless told.
SLIDE = 1600
DURATION = 0.45


def element(size, image=None, color=None):
    c = {"type": "UiElement", "size": [size[0], size[1]]}
    if image:
        c["image"] = image
    if color:
        c["color"] = color
    return c


def label(text, size, color=WHITE, align=None, bold=True):
    c = {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "bold": bold}
    if align:
        c["alignment"] = align
    return c


def animator(source, delay=0.0, duration=DURATION, distance=SLIDE):
    """An element coming in from `source` (Top, Bottom, Left, Right, or Scale, which grows it in
    place and so writes no distance) after `delay` seconds."""
    c = {"type": "UiAnimator", "from": source, "duration": duration}
    if source != "Scale":
        c["distance"] = distance
    if delay:
        c["delay"] = round(delay, 3)
    return c


def press(target, component, method, pass_self=False, back=False, focus_loss=False, focusable=True):
    """A button calling `method` of `component` on the object `target` (a path, or a node the
    generator turns into one). `pass_self`: the method takes the button; `back`: the back key
    presses it while it is the topmost such on show; `focus_loss`: losing the window's focus
    presses it; `focusable` False: the keyboard focus passes it by."""
    c = {"type": "Button", "target": target, "component": component, "method": method}
    if pass_self:
        c["passSelf"] = True
    if not focusable:
        c["focusable"] = False
    if back:
        c["backKey"] = True
    if focus_loss:
        c["focusLoss"] = True
    return c


def sprite(name, size, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "size": list(size), "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def _collider(c, trigger):
    if trigger:
        c["isTrigger"] = True
    return c


def box(size, trigger=False):
    return _collider({"type": "BoxCollider2D", "size": [round(size[0], 4), round(size[1], 4)]}, trigger)


def circle(radius, trigger=False):
    return _collider({"type": "CircleCollider2D", "radius": radius}, trigger)
