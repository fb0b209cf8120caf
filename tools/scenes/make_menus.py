#!/usr/bin/env python3
"""Writes the four menu scenes into content/scenes/ and content/content.json:

    "MainMenu"         MainMenus: logo, play, rate, more games, sound, settings and exit panels
    "Mode Selection"   ModeSelection: three mode cards paged with arrows
    "Ball Selection"   BallSelection: eleven ball cards with prices, locks and the buy button
    "Level Selection"  LevelS_UI: one button per level of the GamePlay scene on six pages

    python3 tools/scenes/make_menus.py [--output-dir DIR] [--ads-testing]

Layout is in canvas units (1080 x 1920, origin bottom-left). Objects are placed here by their
canvas centre; the scene files get positions relative to the parent, as the loader expects.
The number of levels comes from levels.py beside this file (the GamePlay scene's levels).

Python 3 standard library only; the output is deterministic.
"""

import argparse
import json
import math
import pathlib

from scene_parts import INK, SOFT_INK, WHITE, animator, element, label, press

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
DEFAULT_OUTPUT = ROOT / "content"

# The GamePlay scene's level count, used only when levels.py is not there to say it.
FALLBACK_LEVEL_COUNT = 120

# Shipped scenes choose the live ad identifiers of the build; --ads-testing chooses the test set.
ADS_TESTING = False

BALL_COUNT = 11
# Ball 1 is free; the others grow dearer.
BALL_PRICES = [0, 25, 50, 75, 100, 150, 200, 250, 300, 400, 500]
# Named for their designs (tools/make_content.py draws them); the dearest look the finest.
BALL_NAMES = ["Cherry", "Ocean", "Sunny", "Tennis", "Basketball", "Football",
              "Eight Ball", "Beach Ball", "Candy Swirl", "Rainbow", "Gold Star"]
PAGES = 6
# Level grids tried in turn (columns, rows) until six pages hold every level.
LEVEL_GRIDS = [(3, 4), (4, 5), (5, 6)]

# Colours
GOLD = "#ffd54a"
VEIL = "#2a2550c8"

# Animation timing: elements slide in one after another; panels from further away.
PANEL_SLIDE = 2200
STAGGER = 0.07


def level_count():
    """The number of level files (content/levels/NNN.json), or FALLBACK_LEVEL_COUNT without them."""
    return len(list((ROOT / "content" / "levels").glob("[0-9][0-9][0-9].json"))) or FALLBACK_LEVEL_COUNT


# --- Scene tree ----------------------------------------------------------------------------------

class Node:
    """A scene object placed by its canvas (or world) centre; references to nodes become paths."""

    def __init__(self, name, at=(0, 0), components=(), children=(), active=True, z=0):
        self.name = name
        self.at = (float(at[0]), float(at[1]))
        self.z = z
        self.components = list(components)
        self.children = []
        self.parent = None
        self.active = active
        for child in children:
            self.add(child)

    def add(self, child):
        child.parent = self
        self.children.append(child)
        return child

    @property
    def path(self):
        return self.name if self.parent is None else self.parent.path + "/" + self.name

    def to_json(self):
        px, py = self.parent.at if self.parent else (0.0, 0.0)
        o = {"name": self.name}
        if not self.active:
            o["active"] = False
        o["position"] = [round(self.at[0] - px, 3), round(self.at[1] - py, 3), self.z]
        if self.components:
            o["components"] = [resolve(c) for c in self.components]
        if self.children:
            o["children"] = [c.to_json() for c in self.children]
        return o


def resolve(value):
    if isinstance(value, Node):
        return value.path
    if isinstance(value, dict):
        return {k: resolve(v) for k, v in value.items()}
    if isinstance(value, list):
        return [resolve(v) for v in value]
    return value


def scene(*roots):
    for root in roots:
        assert root.parent is None
    return {"objects": [root.to_json() for root in roots]}


# --- Components ----------------------------------------------------------------------------------



def focus(first):
    """The keyboard and gamepad focus, drawn over everything: last in the scene. `first`: the
    buttons that take the focus first, in order of preference."""
    highlight = Node("Highlight", (540, 960), [element((200, 200), "focus_ring")], active=False)
    return Node("Focus", (540, 960), [{"type": "ButtonFocus", "highlight": highlight, "first": list(first)}],
                [highlight])


def audio(clip, loop=True, volume=0.6):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": True, "loop": loop, "volume": volume}


# --- Building blocks ------------------------------------------------------------------------------

def background(image):
    return Node("Background", (540, 960), [element((1080, 1920), image)])


def camera(colour):
    return Node("Main Camera", (0, 0), [{"type": "Camera", "backgroundColor": colour}], z=-10)


def text(name, at, caption, size, color=WHITE, extra=()):
    return Node(name, at, [label(caption, size, color)] + list(extra))


def icon(at, image, size, colour=None):
    return Node("Icon", at, [element((size, size), image, colour)])


def round_button(name, at, image, glyph, button, size=150, extra=(), active=True):
    return Node(name, at, [element((size, size), image), button] + list(extra),
                [icon((at[0], at[1] + size * 0.03), glyph, size * 0.5)], active=active)


def wide_button(name, at, caption, button, image="button", size=(520, 170), font=72, extra=(),
                glyph=None):
    children = []
    if glyph:
        children.append(icon((at[0] - size[0] * 0.3, at[1] + 4), glyph, size[1] * 0.5))
        children.append(text("Caption", (at[0] + size[1] * 0.36, at[1] + 6), caption, font))
    else:
        children.append(text("Caption", (at[0], at[1] + 6), caption, font))
    return Node(name, at, [element(size, image), button] + list(extra), children)


def ads_objects():
    return Node("Ads", (0, 0), [{"type": "UserPreferences", "testing": ADS_TESTING},
                                {"type": "AdsNetwork"}])


def page_dots(centre, count, current, colour=WHITE, spacing=44):
    dots = Node("Dots", centre)
    first = centre[0] - spacing * (count - 1) / 2
    for i in range(count):
        size = 26 if i == current else 18
        dots.add(Node("Dot%d" % (i + 1), (first + spacing * i, centre[1]),
                      [element((size, size), "white", colour if i == current else colour + "66")]))
    return dots


# --- MainMenu -------------------------------------------------------------------------------------

def main_menu():
    menu = Node("Menu")
    select = press(menu, "MainMenus", "_OnSelect", pass_self=True)
    select_on_back = press(menu, "MainMenus", "_OnSelect", pass_self=True, back=True)

    def on_menu(method):
        return press(menu, "MainMenus", method)

    logo = Node("Logo", (540, 1440), [element((860, 430), "logo"), animator("Top", 0.0)],
                [text("Title", (540, 1150), "ROLLMAZE", 118, WHITE),
                 text("Tagline", (540, 1060), "roll the ball to the flag", 44, "#ffffffcc")])
    play = wide_button("Play", (540, 780), "PLAY", select, size=(600, 210), font=96,
                       extra=[animator("Scale", STAGGER * 1)], glyph="icon_play")
    # The bottom row; Exit sits at its end, away from the top-left corner where the other screens
    # keep Back, so that tapping Back there again never lands on it.
    rate = round_button("Rate", (210, 450), "button_round", "icon_rate", select, 170,
                        [animator("Bottom", STAGGER * 2)])
    rate.add(text("Caption", (210, 330), "RATE", 36))
    mute = Node("Mute", (430, 450), [element((170, 170), "button_round"), on_menu("SoundOff")],
                [icon((430, 455), "icon_sound_on", 85)])
    unmute = Node("UnMute", (430, 450), [element((170, 170), "button_red"), on_menu("SoundOn")],
                  [icon((430, 455), "icon_sound_off", 85)], active=False)
    sound = Node("Sound", (430, 450), [animator("Bottom", STAGGER * 3)],
                 [mute, unmute, text("Caption", (430, 330), "SOUND", 36)])
    more = round_button("MoreGames", (650, 450), "button_round", "icon_more", select, 170,
                        [animator("Bottom", STAGGER * 4)])
    more.add(text("Caption", (650, 330), "MORE", 36))
    setting = round_button("Setting", (975, 1815), "button_round", "icon_settings", select, 140,
                           [animator("Right", STAGGER * 2, distance=400)])
    exit_button = round_button("Exit", (870, 450), "button_red", "icon_exit", select_on_back, 170,
                               [animator("Bottom", STAGGER * 5)])
    exit_button.add(text("Caption", (870, 330), "EXIT", 36))
    main = Node("Main", (540, 960), children=[logo, play, rate, sound, more, setting, exit_button])

    # The panels show over the background alone (the main panel is hidden meanwhile) and slide
    # well off the canvas when they close, so their buttons are out of every finger's way.
    yes = wide_button("Yes", (355, 830), "YES", select, "button_red", (300, 130), 60)
    no = wide_button("No", (725, 830), "NO", select_on_back, "button", (300, 130), 60)
    exit_content = Node("Content", (540, 990), [element((820, 560), "panel"),
                                                animator("Bottom", distance=PANEL_SLIDE)], [
        text("Title", (540, 1170), "Leaving already?", 66, INK),
        text("Question", (540, 1060), "Do you want to quit the game?", 42, SOFT_INK),
        yes, no])
    exit_panel = Node("ExitPanel", (540, 960), children=[exit_content])

    # Settings: sound and music switches, each one button shown per state.
    def switch(name, at, on_state, glyph, method):
        image = "button" if on_state else "button_red"
        caption = "ON" if on_state else "OFF"
        return Node(name, at, [element((280, 120), image), on_menu(method)], [
            icon((at[0] - 78, at[1] + 4), glyph, 66),
            text("Caption", (at[0] + 40, at[1] + 5), caption, 52)],
            active=on_state)

    sound_on = switch("SoundOn", (700, 1080), False, "icon_sound_off", "SoundOn")
    sound_off = switch("SoundOff", (700, 1080), True, "icon_sound_on", "SoundOff")
    music_on = switch("MusicOn", (700, 900), False, "icon_music_off", "musicOn")
    music_off = switch("MusicOff", (700, 900), True, "icon_music_on", "musicOff")
    # Steering: the finger or the device's tilt, one button shown per choice.
    steer_drag = wide_button("SteerDrag", (700, 720), "DRAG", on_menu("SteerByTilt"), "button", (280, 120), 52)
    steer_tilt = wide_button("SteerTilt", (700, 720), "TILT", on_menu("SteerByDrag"), "button_blue", (280, 120), 52)
    back = wide_button("Back", (540, 530), "DONE", select_on_back, "button_blue", (360, 130), 60)
    setting_content = Node("Content", (540, 960), [element((820, 1020), "panel"),
                                                   animator("Bottom", distance=PANEL_SLIDE)], [
        text("Title", (540, 1370), "SETTINGS", 72, INK),
        text("SoundLabel", (380, 1085), "Sound", 56, INK),
        text("MusicLabel", (380, 905), "Music", 56, INK),
        text("SteerLabel", (380, 725), "Steer", 56, INK),
        sound_on, sound_off, music_on, music_off, steer_drag, steer_tilt, back])
    setting_panel = Node("SettingPanel", (540, 960), children=[setting_content])

    sound_source = Node("Audio", (0, 0), [audio("music_menu")])
    menu.components.append({
        "type": "MainMenus",
        "ePanel": exit_panel, "mainPanel": main, "settingPanel": setting_panel,
        "audio": sound_source, "unMute": unmute, "mute": mute,
        "soundOn": sound_on, "soundOff": sound_off,
        "musicOnB": music_on, "musicOffB": music_off,
        "steerDrag": steer_drag, "steerTilt": steer_tilt,
        "settingP": setting_content, "exit": exit_content,
        "settingButton": setting, "exitButton": exit_button, "rateButton": rate,
        "muteButton": sound, "logo": logo, "playButton": play})
    return scene(camera("#4a5bf0"), background("bg_01"), main, exit_panel, setting_panel, menu,
                 sound_source, ads_objects(), focus([play, no, back]))


# --- Mode Selection -------------------------------------------------------------------------------

MODES = [
    # card object, animator field, button, method, image, title, line, slides from
    ("Classic", "classic", "ClassicMode", "StandardMode", "mode_classic", "CLASSIC",
     "Roll to the flag, no hurry", "Left"),
    ("Timed", "time", "TimedMode", "TimedMode", "mode_timed", "TIMED",
     "Beat the clock to the flag", "Right"),
    ("Enemy", "enemy", "EnemyMode", "EnemyMode", "mode_enemy", "ENEMIES",
     "Dodge the spiky rollers", "Left"),
]


def mode_selection():
    modes = Node("Modes")

    def on_modes(method, back=False):
        return press(modes, "ModeSelection", method, back=back)

    # Cards: 600 x 800 at (540, 900); the title and line sit in the card's white foot.
    cards = Node("Cards", (540, 900), [animator("Bottom", STAGGER * 4)])
    fields = {}
    plays = []
    for index, (name, field, button, method, image, title, line, side) in enumerate(MODES):
        plays.append(wide_button(button, (540, 390), "PLAY", on_modes(method), size=(440, 150), font=68,
                                 glyph="icon_play"))
        content = Node("Content", (540, 900), [element((600, 800), image), animator(side)], [
            text("Title", (540, 708), title, 68, INK),
            text("Line", (540, 600), line, 32, SOFT_INK),
            plays[-1],
            page_dots((540, 265), len(MODES), index)])
        card = cards.add(Node(name, (540, 900), children=[content], active=index == 0))
        fields[field + "Object"] = card
        fields[field] = content

    back = round_button("Back", (105, 1815), "button_round", "icon_back", on_modes("onBack", True), 140,
                        [animator("Left", 0.0, distance=400)])
    left = round_button("Left", (75, 900), "button_blue", "icon_left", on_modes("onLeft"), 120,
                        [animator("Left", STAGGER * 1, distance=400)])
    right = round_button("Right", (1005, 900), "button_blue", "icon_right", on_modes("onRight"), 120,
                         [animator("Right", STAGGER * 1, distance=400)])
    title = text("Title", (540, 1560), "SELECT MODE", 84, WHITE, [element((700, 110)),
                                                                   animator("Top", STAGGER * 2)])
    logo = Node("Logo", (540, 1720), [element((440, 220), "logo"), animator("Top", STAGGER * 3)])
    sound_source = Node("Audio", (0, 0), [audio("music_menu")])
    modes.components.append({
        "type": "ModeSelection",
        "classicMode": fields["classicObject"], "timeMode": fields["timeObject"],
        "enemyMode": fields["enemyObject"], "audio": sound_source,
        "classic": fields["classic"], "time": fields["time"], "enemy": fields["enemy"],
        "backButton": back, "left": left, "right": right, "text": title,
        "modeButton": cards, "mode": logo})
    return scene(camera("#4a5bf0"), background("bg_02"), logo, title, cards, back, left, right,
                 modes, sound_source, focus(plays))


# --- Ball Selection -------------------------------------------------------------------------------

def ball_selection():
    assert len(BALL_PRICES) == BALL_COUNT and len(BALL_NAMES) == BALL_COUNT
    balls = Node("Balls")

    def on_balls(method, pass_self=False, back=False):
        return press(balls, "BallSelection", method, pass_self, back)

    centre = (540, 1000)
    cards = Node("Cards", centre)
    totel_balls, locks, in_use, picks = [], [], [], []
    fields = {}
    for n in range(1, BALL_COUNT + 1):
        x, y = centre
        # Odd cards slide on the left, even ones on the right, so the card leaving and the card
        # arriving always travel the same way.
        card = Node("Ball%d" % n, centre, [element((660, 660), "ball_card"),
                                           animator("Left" if n % 2 else "Right")],
                    active=n == 1)
        card.add(Node("Ring", (x, y + 40), [element((430, 430), "ball_outer_%02d" % n)]))
        card.add(Node("Ball", (x, y + 40), [element((330, 330), "ball_%02d" % n)]))
        card.add(text("Name", (x, y - 250), BALL_NAMES[n - 1], 52, INK))
        picks.append(card.add(wide_button(str(n), (x, y - 450), "SELECT", on_balls("_OnBallSelect", True),
                                          size=(420, 140), font=62, glyph="icon_check")))
        in_use.append(card.add(Node("InUse", (x + 190, y + 270), [element((250, 84), "button", GOLD)], [
            text("Caption", (x + 190, y + 274), "IN USE", 44, INK)], active=False)))
        lock = card.add(Node("Lock", (x, y - 95), [element((660, 850), "white", VEIL)], [
            icon((x, y + 60), "icon_lock", 170),
            text("Caption", (x, y - 110), "LOCKED", 58, WHITE)]))
        cards.add(card)
        totel_balls.append(card)
        locks.append(lock)
        fields["ball%d" % n] = card

    price = text("Price", (680, 246), " 0", 64, WHITE)
    price_tag = Node("PriceTag", (540, 244), children=[text("Caption", (420, 246), "BUY", 66, WHITE),
                                                       icon((560, 244), "icon_coin", 76), price])
    owned = text("Owned", (540, 246), "OWNED", 66, WHITE)
    buy = Node("Buy", (540, 240), [element((520, 160), "button_orange"), on_balls("onClickBallLock")],
               [price_tag, owned])
    short = Node("NotEnough", (540, 385), [element((560, 96), "button_red")],
                 [text("Caption", (540, 391), "Not enough coins", 50, WHITE)], active=False)
    denied = Node("Denied", (0, 0), [{"type": "AudioSource", "playOnAwake": False}])
    coins = Node("Coins", (880, 1815), [element((300, 110), "panel_small", "#ffffffe6")], [
        icon((780, 1815), "icon_coin", 80),
        text("Balance", (900, 1815), " 0", 58, INK)])
    balance = coins.children[1]

    back = round_button("Back", (105, 1815), "button_round", "icon_back", on_balls("onBack", back=True), 140,
                        [animator("Left", 0.0, distance=400)])
    left = round_button("Left", (75, 1040), "button_blue", "icon_left", on_balls("onLeft"), 120,
                        [animator("Left", STAGGER * 1, distance=400)])
    right = round_button("Right", (1005, 1040), "button_blue", "icon_right", on_balls("onRight"), 120,
                         [animator("Right", STAGGER * 1, distance=400)])
    logo = Node("Logo", (540, 1620), [element((700, 110)), animator("Top", STAGGER * 2)], [
        text("Title", (540, 1620), "CHOOSE YOUR BALL", 76, WHITE)])
    sound_source = Node("Audio", (0, 0), [audio("music_menu")])
    component = {
        "type": "BallSelection",
        "TotelBalls": totel_balls, "BallLock": locks, "BallAmount": BALL_PRICES,
        "leftArrow": left, "rightArrow": right, "totelA": balance, "ballA": price,
        "audio": sound_source}
    component.update(fields)
    component.update({"left": left, "right": right, "back": back, "logo": logo,
                      "inUse": in_use, "ownedMark": owned, "priceTag": price_tag,
                      "notEnough": short, "deniedSound": denied, "denied": "no_coins"})
    balls.components.append(component)
    return scene(camera("#4a5bf0"), background("bg_03"), logo, coins, cards, short, buy, back, left, right,
                 balls, sound_source, denied, focus(picks + [buy]))


# --- Level Selection ------------------------------------------------------------------------------

def level_grid(levels):
    for columns, rows in LEVEL_GRIDS:
        if columns * rows * PAGES >= levels:
            return columns, rows
    raise SystemExit("make_menus: %d levels do not fit on %d pages" % (levels, PAGES))


def won_badges(button, at, size):
    """A won level shows, besides its number, a check in a badge on its corner (stars unknown)
    or a row of its best stars below the number (one row for each count, shown alone): shapes a
    locked or open button lacks."""
    x, y = at
    badge = size * 0.42
    check = button.add(Node("Check", (x + size * 0.36, y + size * 0.36), [
        element((badge, badge), "button_round", "#35c26b")],
        [icon((x + size * 0.36, y + size * 0.37), "icon_check", badge * 0.7)], active=False))
    star, y_stars = size * 0.3, y - size * 0.34
    rows = []
    for count, name in enumerate(("One", "Two", "Three"), 1):
        row = Node(name, (x, y_stars), active=False)
        for k in range(count):
            row.add(Node("Star%d" % (k + 1), (x + (k - (count - 1) / 2) * star * 0.95, y_stars),
                         [element((star, star), "icon_star")]))
        rows.append(row)
    stars = button.add(Node("Stars", (x, y_stars), [], rows, active=False))
    return check, stars


def level_selection(levels):
    screen = Node("Levels")

    def on_levels(method, pass_self=False, back=False):
        return press(screen, "LevelS_UI", method, pass_self, back)

    columns, rows = level_grid(levels)
    per_page = columns * rows
    board_centre = (540, 935)
    board_size = (840, 1000)
    cell = min((board_size[0] - 100) / columns, (board_size[1] - 190) / rows)
    button_size = round(cell * 0.8)
    pages, buttons, locks, markers, checks, star_rows = [], [], [], [], [], []
    for p in range(PAGES):
        page = Node("Page%d" % (p + 1), board_centre, [element(board_size, "panel")],
                    active=p == 0)
        page.add(text("Heading", (540, board_centre[1] + board_size[1] / 2 - 70),
                      "PAGE %d OF %d" % (p + 1, PAGES), 40, SOFT_INK))
        first = p * per_page
        on_page = max(0, min(per_page, levels - first))
        for slot in range(on_page):
            number = first + slot + 1
            column, row = slot % columns, slot // columns
            x = 540 + (column - (columns - 1) / 2) * cell
            y = board_centre[1] + 20 + ((rows - 1) / 2 - row) * cell
            button = Node(str(number), (x, y), [
                element((button_size, button_size), "level_button"),
                label(str(number), round(button_size * 0.42), WHITE),
                on_levels("_OnLevelSelect", True)])
            lock = button.add(Node("Lock", (x, y), [
                element((button_size, button_size), "level_button", "#8d8fb0")],
                [icon((x, y + 4), "icon_lock", round(button_size * 0.5))]))
            marker = button.add(Node("Marker", (x, y), [
                element((button_size * 1.22, button_size * 1.22), "level_marker")], active=False))
            check, stars = won_badges(button, (x, y), button_size)
            page.add(button)
            buttons.append(button)
            locks.append(lock)
            markers.append(marker)
            checks.append(check)
            star_rows.append(stars)
        page.add(page_dots((540, board_centre[1] - board_size[1] / 2 + 60), PAGES, p, INK))
        pages.append(page)
    board = Node("Pages", board_centre, children=pages)

    # Above the ad banner's strip at the bottom of the screen.
    nxt = wide_button("Next", (540, 270), "PLAY", on_levels("onNextBack", True), size=(520, 170),
                      font=76, glyph="icon_play")
    back = round_button("Back", (105, 1815), "button_round", "icon_back",
                        on_levels("onNextBack", True, True), 140, [animator("Left", 0.0, distance=400)])
    left = round_button("Left", (70, 915), "button_blue", "icon_left", on_levels("onLeft"), 110,
                        [animator("Left", STAGGER * 1, distance=400)])
    right = round_button("Right", (1010, 915), "button_blue", "icon_right", on_levels("onRight"), 110,
                         [animator("Right", STAGGER * 1, distance=400)])
    logo = Node("Logo", (540, 1640), [element((440, 220), "logo"), animator("Top", STAGGER * 2)], [
        text("Title", (540, 1490), "SELECT LEVEL", 76, WHITE)])
    # A won level's best time, while the keys' focus is on it or a finger holds it.
    best_text = text("Text", (540, 396), "", 38, INK)
    best_strip = Node("BestStrip", (540, 396), [element((600, 64), "panel_small", "#ffffffee")], [best_text],
                      active=False)
    sound_source = Node("Audio", (0, 0), [audio("music_menu")])
    key_focus = focus([nxt])
    screen.components.append({
        "type": "LevelS_UI",
        "levels": buttons, "locks": locks, "unlocks": markers, "levelPanels": pages,
        "checks": checks, "stars": star_rows,
        "leftArrow": left, "rightArrow": right, "audio": sound_source,
        "left": left, "right": right, "back": back, "logo": logo,
        "keyFocus": key_focus, "bestStrip": best_strip, "bestText": best_text})
    return scene(camera("#4a5bf0"), background("bg_04"), logo, board, best_strip, nxt, back, left, right,
                 screen, sound_source, ads_objects(), key_focus)


# --- Output ---------------------------------------------------------------------------------------

def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")


def main():
    global ADS_TESTING
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output-dir", type=pathlib.Path, default=DEFAULT_OUTPUT,
                        help="content folder to write into (default: the repository's)")
    parser.add_argument("--ads-testing", action="store_true",
                        help="choose the ad service's test identifiers")
    args = parser.parse_args()
    ADS_TESTING = args.ads_testing

    scenes = args.output_dir / "scenes"
    write(scenes / "MainMenu.json", main_menu())
    write(scenes / "Mode Selection.json", mode_selection())
    write(scenes / "Ball Selection.json", ball_selection())
    write(scenes / "Level Selection.json", level_selection(level_count()))
    write(args.output_dir / "content.json", {"launchScene": "MainMenu"})


if __name__ == "__main__":
    main()
