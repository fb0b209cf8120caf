"""The fonts, Debian's DejaVu cut to the characters the game draws, with their licence."""

import json
import subprocess
import sys
from pathlib import Path

from .paths import FONTS, ROOT

# Beside what the content holds: what the code writes (numbers, times, "x/y", coin totals) and
# a margin for text added later, all of printable ASCII.
MARGIN = "".join(chr(c) for c in range(0x20, 0x7F))


def make_fonts():
    src = Path("/usr/share/fonts/truetype/dejavu")
    text = glyph_text()
    for name in ("DejaVuSans-Bold.ttf", "DejaVuSans.ttf"):
        if not (src / name).exists():
            sys.exit("missing %s: apt-get install fonts-dejavu-core" % (src / name))
        _subset(src / name, FONTS / name, text)
    copyright_file = Path("/usr/share/doc/fonts-dejavu-core/copyright")
    if copyright_file.exists():
        text = _vera_licence(copyright_file.read_text(encoding="utf-8"))
        (FONTS / "LICENSE-DejaVu.txt").write_text(text, encoding="utf-8")
    elif not (FONTS / "LICENSE-DejaVu.txt").exists():
        sys.exit("missing %s: apt-get install fonts-dejavu-core" % copyright_file)


def glyph_text():
    """Every character of every string in the content's scenes and levels, and the margin."""
    chars = set(MARGIN)
    files = sorted(ROOT.glob("scenes/*.json")) + sorted(ROOT.glob("levels/**/*.json"))
    for f in files:
        stack = [json.loads(f.read_text(encoding="utf-8"))]
        while stack:
            v = stack.pop()
            if isinstance(v, str):
                chars.update(v)
            elif isinstance(v, list):
                stack.extend(v)
            elif isinstance(v, dict):
                stack.extend(v.values())
    return "".join(sorted(chars))


def _subset(src, dst, text):
    """The font cut to `text` with Debian's pyftsubset (fonttools); outlines, hinting and kerning
    of the kept glyphs stay as they are, so the text draws the same."""
    try:
        subprocess.run(["pyftsubset", str(src), "--output-file=" + str(dst), "--text=" + text,
                        "--layout-features=*", "--name-IDs=*", "--notdef-outline"], check=True)
    except FileNotFoundError:
        sys.exit("missing pyftsubset: apt-get install fonttools")


def _vera_licence(debian_copyright):
    """The font files' own section of the Debian copyright file, as plain text."""
    lines = debian_copyright.splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("Files: *"))
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("Files:")), len(lines))
    out = ["DejaVu fonts (https://dejavu-fonts.github.io/)", ""]
    for l in lines[start + 1:end]:
        if l.startswith("Copyright:"):
            out.append(l[len("Copyright:"):].strip())
        elif l.startswith("License:"):
            out += ["", "License: " + l[len("License:"):].strip(), ""]
        elif l.strip() == ".":
            out.append("")
        else:
            out.append(l.strip() if l.startswith(" ") else l)
    return "\n".join(out).rstrip() + "\n"
