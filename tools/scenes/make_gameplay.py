#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json: a level object for each level file of content/levels/, the
ball, the camera and backgrounds, and the level screens on the canvas. The level files are the
levels' source; the game builds a level's maze and enemies from its file when it is played.

    python3 tools/scenes/make_gameplay.py [--steering DragPlayer|FingerDragPlayer|PlayerMovement]
                                          [--output FILE] [--scripts DIR]

Besides the scene it writes input scripts for `rollmaze --script` that drag the ball of levels 1
and 2 through every coin to the finish (level<n>_win.script, for the drag steering), and the
levels' table and chart into docs/.

The ball carries one touch steering component. DragPlayer and FingerDragPlayer react to the
ball's own contacts (finish, walls, enemies), so the ball's PlayerController then sits on a child
object without a collider: it still serves the wall sensors, but only the steering component sees
the finish and decides between the rating prompt and the win. PlayerMovement has no contact
handling, so with it the PlayerController sits on the ball itself and decides.

Each level's "Enemies" group (shown in the enemy mode only) receives the enemies its file lists.

Python 3 standard library only; the output is deterministic.
"""

import argparse
import json
import pathlib

import drag_script
import enemy_windows
import level_docs
import level_file
import levels
from scene_parts import INK, SOFT_INK, WHITE, animator, box, circle, element, label, press, sprite

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
DEFAULT_OUTPUT = ROOT / "content" / "scenes" / "GamePlay.json"
LEVEL_FILES = ROOT / "content" / "levels"
SCRIPTED_LEVELS = (1, 2, 120)
DRAG_PACE = 3.0     # world units a second, through a level's ideas
FRAME = 0.0166667   # seconds
DEFAULT_DOCS = ROOT / "docs"

STEERINGS = ("DragPlayer", "FingerDragPlayer", "PlayerMovement")
DEFAULT_STEERING = "DragPlayer"

BALL_DESIGNS = 11
BACKGROUNDS = 6
# Half the visible height: the maze and the top bar in the canvas above the banner's strip.
CAMERA_SIZE = levels.CAMERA_SIZE
ORDER_ARROW = 20

# Colours
DIM = "#0b0d2acc"
FAIL_RED = "#d9423b"

# Draw order of world sprites
ORDER_BACKGROUND, ORDER_VEIL, ORDER_BOARD, ORDER_WALL = -100, -90, -50, 0
ORDER_START, ORDER_FINISH, ORDER_OUTER, ORDER_COIN, ORDER_BALL = 1, 2, 3, 4, 10

BALL_SIZE = 0.7
BALL_RADIUS = 0.33


# --- Building blocks -------------------------------------------------------------------------

def obj(name, position=(0, 0), components=(), children=(), tag=None, active=True, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["position"] = [round(float(v), 4) for v in (list(position) + [0])[:3]]
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def ui_press(method, back=False, focus_loss=False, focusable=True):
    """A button calling the canvas's UI."""
    return press("Canvas", "UI", method, back=back, focus_loss=focus_loss, focusable=focusable)


def text_button(name, position, caption, method, image="button", width=540, **keys):
    """`keys`: those of ui_press."""
    return obj(name, position, [element((width, 132), image), ui_press(method, **keys)],
               [obj("Caption", (0, 6), [label(caption, 54)])])


def icon_button(name, position, icon, method, image="button_round", size=124, **keys):
    """`keys`: those of ui_press."""
    return obj(name, position, [element((size, size), image), ui_press(method, **keys)],
               [obj("Icon", (0, 4), [element((size * 0.52, size * 0.52), icon)])])


def dim():
    return obj("Dim", (0, 0), [element((1080, 1920), "white", DIM)])


# --- World -------------------------------------------------------------------------------------

# One look a page, in one style: the walls tinted, the board and a veil over the background in
# the page's hue, and the page's own finish.
LOOKS = [
    {"wall": "#d8f0ff", "board": "#0d103359", "veil": None, "finish": "finish"},
    {"wall": "#b8f5c8", "board": "#0a2a2266", "veil": "#0f3b3055", "finish": "finish_2"},
    {"wall": "#ffe39a", "board": "#2e220a66", "veil": "#4a360c55", "finish": "finish_3"},
    {"wall": "#ffb8a8", "board": "#33100c66", "veil": "#5a1c1255", "finish": "finish_4"},
    {"wall": "#e2b8ff", "board": "#240c3366", "veil": "#3e115c55", "finish": "finish_5"},
    {"wall": "#a8b4ff", "board": "#05071a80", "veil": "#05081f77", "finish": "finish_6"},
]


def look(level):
    return LOOKS[level.page]


def level_object(number):
    """Level `number`: its file (content/levels/NNN.json) gives everything when the level is
    played (LevelBuilder), the markers included."""
    builder = {"type": "LevelBuilder", "level": f"{number:03d}", "style": "GameManager"}
    return obj(f"Level{number}", levels.MAZE_CENTRE, [builder], active=False)


def level_markers():
    """The template of what every built level holds for other components to find by name; the
    builder places each copy where the level's file says."""
    outer = [obj(name, components=[sprite("ball_outer_01", (1.45, 1.45), ORDER_OUTER, tint)], active=False)
             for name, tint in (("OuterClassic", None), ("OuterTime", "#fff1b8"), ("OuterEnemy", "#ffc2c2"))]
    return obj("LevelMarkers", children=[
        obj("Start", components=[sprite("start", (1.0, 1.0), ORDER_START)]),
        obj("Finish", components=[sprite(LOOKS[0]["finish"], (1.15, 1.15), ORDER_FINISH), circle(0.2, trigger=True)],
            tag="Finish"),
        *outer,
        obj("Enemies", active=False),
    ])


def level_style():
    """The board the levels are fitted onto and the page looks their files pick."""
    return {"type": "LevelStyle", "board": [levels.BOARD_WIDTH, levels.BOARD_HEIGHT], "screen": [11.0, 19.6],
            "leastCell": levels.LEAST_CELL, "followedCell": levels.FOLLOWED_CELL,
            "wallColors": [look["wall"] for look in LOOKS],
            "boardColors": [look["board"] for look in LOOKS],
            "veilColors": [look["veil"] or "#00000000" for look in LOOKS],
            "finishSprites": [look["finish"] for look in LOOKS],
            "markers": "@LevelMarkers"}


def level_numbers():
    """The numbers of the level files, in order; they must run from 1 without a gap."""
    numbers = sorted(int(path.stem) for path in LEVEL_FILES.glob("[0-9][0-9][0-9].json"))
    if numbers != list(range(1, len(numbers) + 1)):
        raise ValueError(f"{LEVEL_FILES}: level files must be numbered 001 onwards without a gap")
    return numbers


def ball_object(steering):
    sensors = {
        "Left": ("LeftCollision", (-0.42, 0), (0.18, 0.3),
                 {"down_Coll": "Ball/Down", "up_Coll": "Ball/Up", "right_Coll": "Ball/Right"}),
        "Right": ("RightCollision", (0.42, 0), (0.18, 0.3),
                  {"up_Coll": "Ball/Up", "down_Coll": "Ball/Down", "left_Coll": "Ball/Left"}),
        "Up": ("UpCollision", (0, 0.42), (0.3, 0.18),
               {"down_Coll": "Ball/Down", "left_Coll": "Ball/Left", "right_Coll": "Ball/Right"}),
        "Down": ("DownCollision", (0, -0.42), (0.3, 0.18),
                 {"left_Coll": "Ball/Left", "up_Coll": "Ball/Up", "right_Coll": "Ball/Right"}),
    }
    steering_decides = steering in ("DragPlayer", "FingerDragPlayer")
    controller_path = "Ball/Controller" if steering_decides else "Ball"
    sensor_objects = [
        obj(name, offset, [box(size, trigger=True), {"type": kind, **refs, "pController": controller_path}])
        for name, (kind, offset, size, refs) in sensors.items()
    ]
    controller = {"type": "PlayerController", "player": "Ball", "sp": "Ball", "speed": 6, "cornerSpeed": 6,
                  "playerStopTime": 0.1, "d_collision": "Ball/Down", "u_collision": "Ball/Up",
                  "l_collision": "Ball/Left", "r_collision": "Ball/Right"}
    steer = {"type": steering}
    if steering == "FingerDragPlayer":
        steer.update({"speed": 15, "player": "Ball"})
    components = [
        {"type": "PhysicsBody2D", "bodyType": "Dynamic", "gravityScale": 0, "fixedRotation": True},
        circle(BALL_RADIUS),
        {"type": "CoinManager"},
        steer,
        # The look carries the sprite, so that it rolls and shakes while the body stays upright; its
        # light, on a child, stays upright too.
        {"type": "BallRoll", "look": "Ball/Look", "light": "Ball/Look/Light", "radius": BALL_SIZE / 2},
        {"type": "BallFeedback", "look": "Ball/Look"},
    ]
    light = obj("Light", components=[sprite("ball_light", (BALL_SIZE, BALL_SIZE), ORDER_BALL + 1)])
    look = obj("Look", components=[sprite("ball_pattern_01", (BALL_SIZE, BALL_SIZE), ORDER_BALL)], children=[light])
    children = [look] + sensor_objects
    if steering_decides:
        children.insert(0, obj("Controller", components=[controller]))
    else:
        components.append(controller)
    return obj("Ball", first_start(), components, children)


def first_start():
    """World point of the first level's start, where the ball rests until a level places it."""
    grid = json.loads((LEVEL_FILES / "001.json").read_text())["grid"]
    columns, rows = len(grid[0]), len(grid)
    row = next(r for r, line in enumerate(grid) if levels.START in line)
    scale = levels.scale_of(columns, rows)
    x, y = grid[row].index(levels.START) - (columns - 1) / 2, (rows - 1) / 2 - row
    return (levels.MAZE_CENTRE[0] + x * scale, levels.MAZE_CENTRE[1] + y * scale)


def world_objects(steering):
    numbers = level_numbers()
    level_objects = [level_object(number) for number in numbers]
    backgrounds = [obj(f"Bg{i + 1}", components=[sprite(f"bg_{i + 1:02d}", (11.0, 19.6), ORDER_BACKGROUND)])
                   for i in range(BACKGROUNDS)]
    names = [f"Level{number}" for number in numbers]
    manager = {
        "type": "LevelSelection",
        "player": "Ball",
        # The per-level markers (start, enemy group, the ball's rings) are the built levels' own.
        "levels": names,
        "playerBalls": [f"ball_pattern_{i + 1:02d}" for i in range(BALL_DESIGNS)],
        "playerBallsOuter": [f"ball_outer_{i + 1:02d}" for i in range(BALL_DESIGNS)],
        "timeObj": "Canvas/TopBar/TimePanel/Time",
    }
    return [
        obj("Main Camera", (0, 0, -10),
            [{"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": "#1d2450",
              "clearOfBanner": True},
             {"type": "CameraFollow", "player": "Ball", "levelSetUp": "GameManager", "style": "GameManager",
              "backdrop": "Backgrounds", "arrow": "FinishArrow", "overview": "Canvas/Overview"}]),
        obj("Backgrounds", children=backgrounds),
        obj("GameManager", components=[manager, {"type": "LevelManager"}, level_style()]),
        obj("Sounds", components=[{"type": "AudioSource", "playOnAwake": False},
                                  {"type": "SoundManager", "cointTarget": "Canvas/TopBar/CoinIcon",
                                   "coin": "coin", "fail": "fail", "bump": "bump", "tick": "tick"}]),
        obj("Music", active=False,
            components=[{"type": "AudioSource", "clip": "music_game", "loop": True, "volume": 0.6}]),
        *level_objects,
        ball_object(steering),
        # Shown by the camera's follow while the finish is off the screen.
        obj("FinishArrow", components=[sprite("finish_arrow", (0.9, 0.9), ORDER_ARROW)], active=False),
    ]


# --- Canvas ------------------------------------------------------------------------------------

def top_bar():
    # The countdown (timed mode) and the clock with its par (other modes) share one place.
    time_panel = obj("TimePanel", (110, 0), [element((240, 104), "panel_small", "#ffffffee")], [
        obj("TimerIcon", (-74, 0), [element((60, 60), "icon_timer", "#5a4fcf")]),
        obj("Time", (28, 0), [label(levels.COUNTDOWN_TEXT, 56, INK), {"type": "TimeCounter", "time": "Canvas/TopBar/TimePanel/Time"}]),
    ], active=False)
    clock_panel = obj("ClockPanel", (110, 0), [element((240, 104), "panel_small", "#ffffffee")], [
        obj("Clock", (0, 14), [label("0.0", 50, INK)]),
        obj("Par", (0, -30), [label("PAR", 28, SOFT_INK)]),
    ])
    level_coins = obj("LevelCoins", (-110, 0), [element((180, 84), "panel_small", "#ffffff33")], [
        obj("Count", (0, 2), [label("0 / 0", 44, WHITE)]),
    ])
    goals = {"type": "LevelGoals", "coins": "Canvas/TopBar/LevelCoins/Count", "clockPanel": "Canvas/TopBar/ClockPanel",
             "clock": "Canvas/TopBar/ClockPanel/Clock", "par": "Canvas/TopBar/ClockPanel/Par",
             "levelSetUp": "GameManager"}
    return obj("TopBar", (540, 1846), [element((1080, 148), "white", "#14173dcc"), goals], [
        obj("CoinIcon", (-466, 0), [element((76, 76), "icon_coin")]),
        obj("Score", (-316, 0), [element((200, 96)), label(" 0", 56, WHITE, "Left")]),
        level_coins,
        time_panel,
        clock_panel,
        # The keys steer in play, so the focus keeps to the panels.
        icon_button("Restart", (322, 0), "icon_restart", "onRestart", size=112, focusable=False),
        icon_button("Pause", (462, 0), "icon_pause", "onPause", size=112, focusable=False, back=True,
                    focus_loss=True),
    ])


def pause_panel():
    return obj("PausePanel", (540, 960), [animator("Scale", duration=0.25)], [
        dim(),
        obj("Box", (0, 0), [element((760, 960), "panel")]),
        obj("Title", (0, 345), [label("PAUSED", 96, INK)]),
        text_button("Resume", (0, 160), "RESUME", "onResume", back=True),
        text_button("Restart", (0, 0), "RESTART", "onRestart", "button_orange"),
        text_button("Levels", (0, -160), "LEVELS", "onLevel", "button_blue"),
        text_button("MainMenu", (0, -320), "MAIN MENU", "onMainMenu", "button_red"),
    ], active=False)


WIN_STAR_PLACES = ((-230, 235), (0, 265), (230, 235))
# What each star stands for, in the order of WIN_STAR_PLACES.
WIN_STAR_NAMES = ("FINISH", "ALL COINS", "UNDER PAR")


def win_panel():
    # The empty stars stay; the earned ones (shown by the UI, 1 to 3) land on them.
    empty = [obj(f"WinStarEmpty{i + 1}", at, [element((150, 150), "icon_star_empty")])
             for i, at in enumerate(WIN_STAR_PLACES)]
    stars = [obj(f"WinStar{i + 1}", at, [element((150, 150), "icon_star"), animator("Scale", 0.35 + 0.15 * i, 0.3)])
             for i, at in enumerate(WIN_STAR_PLACES)]
    # Under each star what it stands for and whether this run earned it.
    names = [obj(f"StarName{i + 1}", (x, 132), [label(name, 34, SOFT_INK)])
             for i, ((x, _), name) in enumerate(zip(WIN_STAR_PLACES, WIN_STAR_NAMES))]
    states = [obj(f"StarState{i + 1}", (x, 90), [label("", 34, INK)]) for i, (x, _) in enumerate(WIN_STAR_PLACES)]
    times = [obj(name, (x, 10), [label(name.upper(), 42, INK)])
             for name, x in (("RunTime", -250), ("Par", 0), ("Best", 250))]
    box_path = "Canvas/WinPanel/Box"
    summary = {"type": "WinSummary", "runTime": f"{box_path}/RunTime", "par": f"{box_path}/Par",
               "best": f"{box_path}/Best", "starStates": [f"{box_path}/StarState{i + 1}" for i in range(3)]}
    box = obj("Box", (0, 0), [element((800, 1040), "panel"), animator("Top", duration=0.45, distance=1400), summary], [
        obj("Title", (0, 420), [label("LEVEL COMPLETE", 74, INK)]),
        *empty,
        *stars,
        *names,
        *states,
        *times,
        obj("CoinIcon", (-70, -70), [element((76, 76), "icon_coin")]),
        obj("Coins", (60, -70), [element((200, 90)), label(" 0", 60, INK, "Left")]),
        text_button("Next", (0, -200), "NEXT LEVEL", "onNext", width=580),
        icon_button("Restart", (-200, -385), "icon_restart", "onRestart"),
        icon_button("Levels", (0, -385), "icon_levels", "onLevel", back=True),
        icon_button("MainMenu", (200, -385), "icon_home", "onMainMenu"),
    ])
    return obj("WinPanel", (540, 960), [], [dim(), box], active=False)


def fail_panel():
    box = obj("Box", (0, 0), [element((800, 900), "panel"), animator("Top", duration=0.45, distance=1400)], [
        obj("Title", (0, 340), [label("LEVEL FAILED", 78, FAIL_RED)]),
        obj("Reason", (0, 245), [label("", 52, INK)]),
        obj("Hint", (0, 170), [label("So close - try again!", 44, SOFT_INK, bold=False)]),
        text_button("Restart", (0, 40), "TRY AGAIN", "onRestart", "button_orange", width=580),
        icon_button("Levels", (-200, -200), "icon_levels", "onLevel", back=True),
        icon_button("Modes", (0, -200), "icon_modes", "Mode"),
        icon_button("MainMenu", (200, -200), "icon_home", "onMainMenu"),
    ])
    return obj("FailPanel", (540, 960), [], [dim(), box], active=False)


def end_panel():
    """After the last level of a mode, in place of a next level: the mode's stars as kept."""
    box = obj("Box", (0, 0), [element((800, 900), "panel"), animator("Top", duration=0.45, distance=1400)], [
        obj("Title", (0, 330), [label("ALL LEVELS DONE!", 70, INK)]),
        obj("Mode", (0, 230), [label("", 50, SOFT_INK)]),
        obj("StarIcon", (-150, 80), [element((130, 130), "icon_star")]),
        obj("Stars", (40, 80), [element((300, 110)), label("0 / 0", 68, INK, "Left")]),
        obj("Hint", (0, -40), [label("Replay any level for more stars", 40, SOFT_INK, bold=False)]),
        icon_button("Levels", (-200, -220), "icon_levels", "onLevel", back=True),
        icon_button("Modes", (0, -220), "icon_modes", "Mode"),
        icon_button("MainMenu", (200, -220), "icon_home", "onMainMenu"),
    ])
    return obj("EndPanel", (540, 960), [], [dim(), box], active=False)


def rate_panel():
    xs = (-260, -130, 0, 130, 260)
    empty = [obj(f"Empty{i + 1}", (x, 50), [element((120, 120), "icon_star_empty")]) for i, x in enumerate(xs)]
    stars = [obj(f"Star{i + 1}", (x, 50), [element((120, 120), "icon_star"), animator("Scale", 0.08 * i, 0.3)])
             for i, x in enumerate(xs)]
    box = obj("Box", (0, 0), [element((840, 840), "panel"), animator("Bottom", duration=0.4, distance=1400)], [
        obj("Title", (0, 310), [label("ENJOYING ROLLMAZE?", 56, INK)]),
        obj("Text", (0, 215), [label("Give us five stars!", 46, SOFT_INK, bold=False)]),
        *empty,
        *stars,
        text_button("RateNow", (0, -130), "RATE NOW", "Rate", "button_orange"),
        text_button("Later", (0, -290), "LATER", "Later", "button_blue", back=True),
    ])
    return obj("RatePanel", (540, 960), [], [dim(), box], active=False)


def canvas():
    box = "Canvas/RatePanel/Box"
    ui = {
        "type": "UI",
        "pausePanel": "Canvas/PausePanel",
        "winPanel": "Canvas/WinPanel",
        "failPanel": "Canvas/FailPanel",
        "pauseButton": "Canvas/TopBar/Pause",
        "bgImages": [f"Backgrounds/Bg{i + 1}" for i in range(BACKGROUNDS)],
        "timePanel": "Canvas/TopBar/TimePanel",
        "ratePanel": "Canvas/RatePanel",
        "retryButton": "Canvas/TopBar/Restart",
        "gamePlaySound": "Music",
        "Score": "Canvas/TopBar/Score",
        "onComScore": "Canvas/WinPanel/Box/Coins",
        "pause": "Canvas/PausePanel",
        "win": "Canvas/WinPanel/Box",
        "fail": "Canvas/FailPanel/Box",
        "rate": box,
        **{f"star{i + 1}": f"{box}/Star{i + 1}" for i in range(5)},
        "FiveStars": [f"{box}/Star{i + 1}" for i in range(5)],
        "audio": "Sounds",
        "winStars": [f"Canvas/WinPanel/Box/WinStar{i + 1}" for i in range(len(WIN_STAR_PLACES))],
        "levelSetUp": "GameManager",
        "winSummary": "Canvas/WinPanel/Box",
        "failReason": "Canvas/FailPanel/Box/Reason",
        "endPanel": "Canvas/EndPanel",
        "end": "Canvas/EndPanel/Box",
        "endMode": "Canvas/EndPanel/Box/Mode",
        "endStars": "Canvas/EndPanel/Box/Stars",
    }
    return obj("Canvas", (0, 0), [ui], [top_bar(), overview_button(), pause_panel(), win_panel(), fail_panel(), end_panel(),
                                        rate_panel(), focus()])


def overview_button():
    """Shows the whole maze for a moment; the camera's follow shows the button on levels it follows."""
    return obj("Overview", (984, 1694), [element((104, 104), "button_round"),
                                         press("Main Camera", "CameraFollow", "ShowWholeMaze", focusable=False)],
               [obj("Icon", (0, 4), [element((54, 54), "icon_levels")])], active=False)


def focus():
    """The keyboard and gamepad focus over the panels' buttons, drawn over everything."""
    first = ["Canvas/PausePanel/Resume", "Canvas/WinPanel/Box/Next", "Canvas/FailPanel/Box/Restart",
             "Canvas/EndPanel/Box/Levels", "Canvas/RatePanel/Box/RateNow"]
    highlight = obj("Highlight", (540, 960), [element((200, 200), "focus_ring")], active=False)
    return obj("Focus", (0, 0), [{"type": "ButtonFocus", "highlight": "Canvas/Focus/Highlight", "first": first}],
               [highlight])


def scene(steering):
    return {"objects": world_objects(steering) + [canvas()], "templates": [level_markers()]}


# --- Input script for level 1 ------------------------------------------------------------------

def level_script(number, first_frame=5, step=0.08, settle_frames=90):
    level = level_file.load(LEVEL_FILES / level_file.file_name(number))
    lines = [
        f"# Drags the ball of \"GamePlay\" level {number} from its start through every coin to the finish, then",
        "# waits for the win panel.",
        "# Written by tools/scenes/make_gameplay.py. Run on a fresh data folder D:",
        f"#   rollmaze prefs --data-dir D set \"Mode Selection\" 1 && rollmaze prefs --data-dir D set LevelID {number - 1}",
        f"#   rollmaze --data-dir D --headless --fixed-dt 0.0166667 --scene GamePlay --script level{number}_win.script",
        "#   rollmaze prefs --data-dir D get Ads                    (1)",
        "#   rollmaze prefs --data-dir D get UnlockedLevelStandard  (1)",
    ]
    if level.has_ideas():
        drag, frame = idea_drag(level, first_frame, settle_frames)
    else:
        walk = levels.tour(level.grid, level.start, levels.cells(level.grid, levels.COIN), level.finish)
        points = [levels.cell_to_world(level, *cell) for cell in [level.start] + walk]
        drag, frame = drag_script.drag_lines(points, first_frame, step)
    lines += drag
    frame += settle_frames
    lines.append(f"{frame} quit")
    return "\n".join(lines) + "\n"


def idea_drag(level, first_frame, settle_frames):
    """The drag of a level with ideas, as the every-level test drags it: through the ideas
    (switches first, round holes and gates, lifting at portals) at DRAG_PACE, waiting on a safe
    cell for each moving wall."""
    walk = enemy_windows.walk_cells(level)
    points = enemy_windows.finger_points(level, walk, DRAG_PACE, FRAME)
    reach = enemy_windows.reach_of(DRAG_PACE, FRAME, level.scale)
    # The moving walls' clock reads one frame ahead of the frame's number.
    indices, _ = enemy_windows.timeline(points, enemy_windows.wall_movers(level), (first_frame + 1) * FRAME, FRAME,
                                        reach, settle_frames)
    places = [levels.cell_to_world(level, *points[k]) for k in indices]
    return drag_script.place_lines(places, first_frame, level.scale, enemy_windows.LIFTED)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--steering", choices=STEERINGS, default=DEFAULT_STEERING,
                        help="the touch steering component the ball carries")
    parser.add_argument("--output", type=pathlib.Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--scripts", type=pathlib.Path, default=HERE, help="folder for the level scripts")
    parser.add_argument("--docs", type=pathlib.Path, default=DEFAULT_DOCS,
                        help="folder for the levels' table and chart")
    args = parser.parse_args()
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(json.dumps(scene(args.steering), indent=1) + "\n")
    print(f"wrote {args.output}")
    for number in SCRIPTED_LEVELS:
        script = args.scripts / f"level{number}_win.script"
        script.write_text(level_script(number))
        print(f"wrote {script}")
    level_docs.write(args.docs)
    print(f"wrote {args.docs / 'levels.md'} and its chart")


if __name__ == "__main__":
    main()
