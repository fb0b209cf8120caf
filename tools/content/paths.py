"""Where the generated files go: content/ beside the tools/ folder."""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent / "content"
SPRITES = ROOT / "sprites"
SOUNDS = ROOT / "sounds"
FONTS = ROOT / "fonts"
