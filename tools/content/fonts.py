"""The fonts, copied from Debian's DejaVu package with their licence."""

import shutil
import sys
from pathlib import Path

from .paths import FONTS


def make_fonts():
    src = Path("/usr/share/fonts/truetype/dejavu")
    for name in ("DejaVuSans-Bold.ttf", "DejaVuSans.ttf"):
        if (src / name).exists():
            shutil.copyfile(src / name, FONTS / name)
        elif not (FONTS / name).exists():
            sys.exit("missing %s: apt-get install fonts-dejavu-core" % (src / name))
    copyright_file = Path("/usr/share/doc/fonts-dejavu-core/copyright")
    if copyright_file.exists():
        text = _vera_licence(copyright_file.read_text(encoding="utf-8"))
        (FONTS / "LICENSE-DejaVu.txt").write_text(text, encoding="utf-8")
    elif not (FONTS / "LICENSE-DejaVu.txt").exists():
        sys.exit("missing %s: apt-get install fonts-dejavu-core" % copyright_file)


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
