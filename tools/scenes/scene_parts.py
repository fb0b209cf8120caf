"""Component records that every scene generator here writes the same way: UI elements, text
labels and the shared colours. Python 3 standard library only."""

INK = "#3b2f8f"
SOFT_INK = "#6b6890"
WHITE = "#ffffff"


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
