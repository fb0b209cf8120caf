#!/usr/bin/env python3
"""Renders every scene of a content folder headless, the same way every time, as PNG pictures.

    render_references.py BINARY CONTENT_DIR OUT_DIR

BINARY is a rollmaze executable. Each scene is shot at frames 1 and 120 ("<Scene>_f1.png"); the
play scene also in each of its three modes on one level ("GamePlay_mode2_f120.png"). Run with the
drawing code of an older build to make the references; the ReferenceFrames test renders the same
with the current build and compares them pixel for pixel.
"""

import pathlib
import subprocess
import sys
import tempfile

FRAMES = (1, 120)
PLAY_SCENE = "GamePlay"
PLAY_LEVEL = 7  # 0-based: the eighth level, the heaviest of the first page
MODES = (1, 2, 3)


def file_stem(scene):
    return scene.replace(" ", "_")


def run(binary, args):
    done = subprocess.run([binary] + args, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{binary} {' '.join(args)}: exit {done.returncode}\n{done.stderr}")


def render(binary, content, out, scene, stem, prefs):
    with tempfile.TemporaryDirectory() as data:
        for key, value in prefs:
            run(binary, ["prefs", "--data-dir", data, "set", key, str(value)])
        script = pathlib.Path(data) / "shots.script"
        script.write_text("".join(f"{f} screenshot {out / f'{stem}_f{f}.png'}\n" for f in FRAMES))
        run(binary, ["--headless", "--fixed-dt", "0.0166667", "--seed", "1", "--ads", "nofill",
                     "--network", "off", "--content", str(content), "--data-dir", data,
                     "--scene", scene, "--frames", str(max(FRAMES) + 1), "--script", str(script)])


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    binary, content, out = argv[1], pathlib.Path(argv[2]), pathlib.Path(argv[3])
    out.mkdir(parents=True, exist_ok=True)
    for scene_file in sorted((content / "scenes").glob("*.json")):
        scene = scene_file.stem
        render(binary, content, out, scene, file_stem(scene), [])
        if scene != PLAY_SCENE:
            continue
        for mode in MODES:
            render(binary, content, out, scene, f"{file_stem(scene)}_mode{mode}",
                   [("Mode Selection", mode), ("LevelID", PLAY_LEVEL)])


if __name__ == "__main__":
    main(sys.argv)
