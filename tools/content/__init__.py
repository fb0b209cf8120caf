"""The content generator's parts, one module per kind of thing it makes (balls, maze pieces, UI,
icons, logo, backgrounds, sounds, fonts) over shared drawing modules (png, colours, shapes, paints,
canvas, treatments). tools/make_content.py runs them."""
