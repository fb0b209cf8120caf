#!/usr/bin/env python3
"""Generates Rollmaze's shipped content: sprites, sounds and fonts.

Run from anywhere: python3 tools/make_content.py [STEP...]
Writes into content/ next to this tools/ folder; with step names (balls, tiles, markers, looks,
panels, focus, modes, icons, logo, backgrounds, effects, bump, tick, no_coins, music, fonts, hole_portal_sprites, hole_portal_sounds,
doors, door_sound, mover, mover_sound) it makes only those, and an unknown name is an error. Only the Python standard library is used,
with Debian's oggenc (vorbis-tools) for the music and pyftsubset (fonttools) for the fonts, and
every run produces the same bytes, so the generated files can be committed and regenerated
without noise in the history. The drawing and the sounds live in the content/ package beside
this file, one module per kind of thing made.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content import backgrounds, balls, fonts, holes_portals, icons, logo, movers, pieces, sounds, ui  # noqa: E402
from content import doors  # noqa: E402
from content.paths import FONTS, SOUNDS, SPRITES  # noqa: E402

STEPS = [("balls", balls.make_balls), ("tiles", pieces.make_tiles), ("markers", pieces.make_markers),
         ("looks", pieces.make_level_looks), ("panels", ui.make_panels), ("focus", ui.make_focus_ring),
         ("modes", ui.make_mode_cards), ("icons", icons.make_icons), ("logo", logo.make_logo),
         ("backgrounds", backgrounds.make_backgrounds), ("effects", sounds.make_effects),
         ("bump", sounds.make_bump), ("tick", sounds.make_tick),
         ("no_coins", sounds.make_no_coins_sound), ("music", sounds.make_music),
         ("fonts", fonts.make_fonts),
         ("hole_portal_sprites", holes_portals.make_hole_portal_sprites),
         ("hole_portal_sounds", holes_portals.make_hole_portal_sounds),
         ("doors", doors.make_doors), ("door_sound", doors.make_door_sound),
         ("mover", movers.make_mover_sprite), ("mover_sound", movers.make_mover_sound)]


def main():
    only = set(sys.argv[1:])
    unknown = only - {name for name, _ in STEPS}
    if unknown:
        sys.exit("unknown step(s): %s; steps: %s" % (", ".join(sorted(unknown)),
                                                     ", ".join(name for name, _ in STEPS)))
    for d in (SPRITES, SOUNDS, FONTS):
        d.mkdir(parents=True, exist_ok=True)
    for name, fn in STEPS:
        if not only or name in only:
            fn()


if __name__ == "__main__":
    main()
