#!/usr/bin/env python3
"""Packs the content for the browser build in two Emscripten data packages, so that the main
menu's first frame waits only for what it shows:

  menu.data (+ menu.data.js)  content.json, the launch scene, the fonts, and the sprites and
                              sounds the launch scene names
  rest.data (+ rest.data.js)  everything else, fetched by the page once the menu is up

Usage: pack_web_content.py FILE_PACKAGER CONTENT_DIR SITE_DIR
Exits 1 naming the problem when the content has no launch scene or the packager fails.
"""

import json
import subprocess
import sys
from pathlib import Path


def strings_of(value):
    """Every string anywhere in a parsed JSON value."""
    out, stack = set(), [value]
    while stack:
        v = stack.pop()
        if isinstance(v, str):
            out.add(v)
        elif isinstance(v, list):
            stack.extend(v)
        elif isinstance(v, dict):
            stack.extend(v.values())
    return out


def launch_scene(content):
    settings = content / "content.json"
    name = "MainMenu"
    if settings.exists():
        name = json.loads(settings.read_text(encoding="utf-8")).get("launchScene", name)
    scene = content / "scenes" / (name + ".json")
    if not scene.is_file():
        sys.exit("pack_web_content: no launch scene %s" % scene)
    return scene


def menu_files(content):
    """The files the launch scene needs, relative to the content folder."""
    scene = launch_scene(content)
    named = strings_of(json.loads(scene.read_text(encoding="utf-8")))
    files = {scene.relative_to(content)}
    if (content / "content.json").exists():
        files.add(Path("content.json"))
    files.update(f.relative_to(content) for f in (content / "fonts").glob("*") if f.is_file())
    for folder in ("sprites", "sounds"):
        files.update(f.relative_to(content) for f in (content / folder).glob("*")
                     if f.is_file() and f.stem in named)
    return files


def pack(packager, content, site, name, files):
    args = [sys.executable, str(packager), str(site / (name + ".data")), "--js-output=" + str(site / (name + ".data.js")),
            "--preload"] + ["%s@/content/%s" % (content / f, f.as_posix()) for f in sorted(files)]
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("pack_web_content: %s failed: %s" % (name, result.stderr.strip()))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: pack_web_content.py FILE_PACKAGER CONTENT_DIR SITE_DIR")
    packager, content, site = (Path(a).resolve() for a in sys.argv[1:])
    every = {f.relative_to(content) for f in content.rglob("*") if f.is_file()}
    menu = menu_files(content)
    pack(packager, content, site, "menu", menu)
    pack(packager, content, site, "rest", every - menu)


if __name__ == "__main__":
    main()
