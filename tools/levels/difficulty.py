"""Measures how hard every packaged level is, and lays the campaign map out in that order.

    difficulty.py [--build DIR] [--jobs N] [--map-only]

Every packaged level (d1, d2, ... and s1, s2, ..., counted from 1 up to the first missing number,
as the game reads them) is given to the full-information solver and to the hint-following
autoplayer of the build in DIR (default: build/ of this tree), at most N (default 6) at a time.
The results go to assets/Levels/difficulty.json, which the campaign's order test reads, and to
difficulty.md beside it for people; then the map's path in assets/scenes/Map.json is laid out
anew from the table. --map-only skips the measuring and lays the map out from the table as it is.

    difficulty = ((1 - winnable) + (1 - autoplay win rate) + blocks / 144) / 3

winnable: the share of 200 seeded deals the solver clears without a shuffle; autoplay win rate: the
share of 200 seeded games won by a player who takes the hint's pair and shuffles when stuck;
blocks / 144: the pile's size against d12's, the largest. A dead deal, a lost game and a big pile
weigh alike: 0 would be a tiny pile never lost, 1 a pile of 144 blocks never won.

The campaign has POSITIONS positions in chapters of CHAPTER, their skins alternating "Outside" and
"Inside". The levels are put in order of difficulty; with more levels than positions, POSITIONS of
them spread evenly over that order are kept. Each chapter plays CHAPTER levels that follow one
another in the order, easiest first, and the chapters' windows slide evenly from the easiest
levels to the hardest: with as many levels as positions the windows tile the order and the path
is the order itself; with fewer, neighbouring chapters share levels, so a level comes back only
in a later chapter and never twice in one.

On the map, button 1 ("Level1") is the model of every new button, and the first banner of each
skin the model of that skin's banners: change a look there and run with --map-only. The buttons
continue the path's wave up the scroll, and the scroll ends where the last button rests near the top.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
import format_json  # noqa: E402  (the one layout of the scene files)

LEVELS = os.path.join(ROOT, "assets", "Levels")
TABLE = os.path.join(LEVELS, "difficulty.json")
REPORT = os.path.join(LEVELS, "difficulty.md")
MAP = os.path.join(ROOT, "assets", "scenes", "Map.json")

DEALS = 200
GAMES = 200
SEED = 1
LARGEST_PILE = 144
FORMULA = "difficulty = ((1 - winnable) + (1 - autoplayWinRate) + blocks / 144) / 3"

POSITIONS = 60
CHAPTER = 12
KINDS = (("d", "Dubleside"), ("s", "Singleside"))
SKINS = ("Outside", "Inside")
SKIN_TITLES = {"Outside": "bambooWoods", "Inside": "summerNignt"}  # the skins' names on the new-game screen

# The path: button i (from 0) sits on a wave up the scroll, as the first map's buttons always have.
PATH_AMPLITUDE = 1.45
PATH_TURN = 0.75  # radians of the wave from one button to the next
PATH_PHASE = -0.77
PATH_FIRST_Y = -3.0
PATH_STEP_Y = 1.3
BANNER_X = {"left": -1.0, "right": 1.1}  # a banner sits across the path from its chapter's first button
LAST_BUTTON_REST_Y = 2.6  # where the last button rests when the map is scrolled to its end


# --- the packaged levels ---

def packaged_levels():
    """(file, kind) of every level the game's catalogue finds, double-sided first."""
    found = []
    for letter, kind in KINDS:
        number = 1
        while os.path.isfile(os.path.join(LEVELS, letter + str(number))):
            found.append((letter + str(number), kind))
            number += 1
    return found


def fnv1a(data):
    """The 64-bit FNV-1a hash of the bytes, in hex: ties a table row to the file it measured."""
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


# --- measuring ---

def run(command):
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(" ".join(command) + " failed: " + done.stderr.strip())
    return done.stdout


def measure(build, name, kind):
    path = os.path.join(LEVELS, name)
    single = ["--single"] if kind == "Singleside" else []
    solved = json.loads(run([os.path.join(build, "tools", "levels", "pyramids-levels"), "solve", path, "--json",
                             "--deals", str(DEALS), "--seed", str(SEED)] + single))[0]
    played = run([os.path.join(build, "tools", "autoplay", "pyramids-autoplay"), "--level", name,
                  "--games", str(GAMES), "--seed", str(SEED)] + single)
    rate = re.search(r"^win rate: ([0-9.]+)$", played, re.MULTILINE)
    if not rate:
        raise RuntimeError("pyramids-autoplay --level " + name + " printed no win rate")
    with open(path, "rb") as f:
        content = fnv1a(f.read())
    row = {
        "file": name,
        "kind": kind,
        "blocks": solved["blocks"],
        "layers": solved["layers"],
        "winnable": solved["winnable"],
        "winnableWithShuffles": solved["winnableWithShuffles"],
        "unknown": round(solved["unknown"] / solved["deals"], 4),
        "medianMs": round(solved["medianMs"], 3),
        "autoplayWinRate": float(rate.group(1)),
    }
    row["difficulty"] = difficulty(row)
    row["fnv1a"] = content
    return row


def difficulty(row):
    return round(((1 - row["winnable"]) + (1 - row["autoplayWinRate"]) + row["blocks"] / LARGEST_PILE) / 3, 4)


def in_order(rows):
    """The rows from the easiest level to the hardest; equal difficulties by file name."""
    return sorted(rows, key=lambda row: (row["difficulty"], row["kind"], int(row["file"][1:])))


def measure_all(build, jobs):
    levels = packaged_levels()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        rows = list(pool.map(lambda level: measure(build, *level), levels))
    return {
        "formula": FORMULA,
        "measured": {"deals": DEALS, "games": GAMES, "seed": SEED},
        "levels": in_order(rows),
    }


# --- the campaign ---

def plan_campaign(rows, positions=POSITIONS, chapter=CHAPTER):
    """The path as (row, skin) per position, by the sliding chapters of the docstring."""
    if positions % chapter or positions < 2 * chapter:
        raise ValueError("the path needs two or more whole chapters")
    order = in_order(rows)
    if len(order) > positions:
        order = [order[int(i * (len(order) - 1) / (positions - 1) + 0.5)] for i in range(positions)]
    if len(order) < chapter:
        raise ValueError("a chapter of %d needs as many levels; the table has %d" % (chapter, len(order)))
    chapters = positions // chapter
    path = []
    for c in range(chapters):
        first = int(c * (len(order) - chapter) / (chapters - 1) + 0.5)
        path += [(row, SKINS[c % 2]) for row in order[first:first + chapter]]
    return path


# --- the map ---

def named(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = named(o.get("children", []), name)
        if found:
            return found
    return None


def component(o, kind):
    return next((c for c in o.get("components", []) if c["type"] == kind), None)


def renamed(model, old, new):
    """A copy of `model` in which every name and reference beginning with `old` (and not going on
    into another number) begins with `new` instead."""
    def rename(value):
        if isinstance(value, dict):
            return {key: rename(item) for key, item in value.items()}
        if isinstance(value, list):
            return [rename(item) for item in value]
        if isinstance(value, str) and value.startswith(old) and not value[len(old):len(old) + 1].isdigit():
            return new + value[len(old):]
        return value
    return rename(model)


def path_point(i):
    x = PATH_AMPLITUDE * math.sin(PATH_TURN * i + PATH_PHASE)
    return [round(x, 4), round(PATH_FIRST_Y + PATH_STEP_Y * i, 4), 0]


def banner_title(banner):
    for child in banner.get("children", []):
        label = component(child, "localizedLabel")
        if label:
            return label["fields"]["key"]
    return None


def lay_out_map(scene, path, chapter=CHAPTER):
    """Writes `path` into the map scene: the buttons in order, a banner per chapter, the scroll."""
    objects = scene["objects"]
    listed = named(objects, "LevelList")
    old = listed["children"]
    buttons = {o["name"]: o for o in old if component(o, "Level")}
    banners = [o for o in old if not component(o, "Level")]
    model = buttons["Level1"]
    banner_models = {skin: next(b for b in banners if banner_title(b) == SKIN_TITLES[skin]) for skin in SKINS}

    made_buttons = []
    for i, (row, skin) in enumerate(path):
        name = "Level%d" % (i + 1)
        button = buttons.get(name) or renamed(model, "Level1", name)
        button["position"] = path_point(i)
        fields = component(button, "Level")["fields"]
        fields["LevelName"] = int(row["file"][1:])
        fields["LevelType"] = row["kind"]
        fields["MapSkin"] = skin
        made_buttons.append(button)

    made_banners = []
    for c, first in enumerate(range(0, len(path), chapter)):
        skin = path[first][1]
        name = "chapter%dBanner" % (c + 1)
        banner = renamed(banner_models[skin], banner_models[skin]["name"], name)
        x, y, _ = path_point(first)
        banner["position"] = [BANNER_X["right"] if x < 0 else BANNER_X["left"], y, 0]
        made_banners.append(banner)

    listed["children"] = made_banners + made_buttons
    manager = component(named(objects, "Map"), "MapLevelManager")
    manager["fields"]["MapLevels"] = [button["name"] for button in made_buttons]
    touches = component(named(objects, "MapView"), "MapTouches")
    touches["fields"]["lowest"] = round(LAST_BUTTON_REST_Y - path_point(len(path) - 1)[1], 4)
    return scene


# --- writing ---

def write_json(path, value):
    format_json.write_atomically(path, format_json.layout(value) + "\n")


def report(table, path):
    """The table and the path as people read them."""
    lines = [
        "# How hard the packaged levels are",
        "",
        "Written by `tools/levels/difficulty.py`; do not edit by hand. Each level was dealt %d times for the"
        % table["measured"]["deals"],
        "solver and played %d times by the hint-following autoplayer (seed %d):"
        % (table["measured"]["games"], table["measured"]["seed"]),
        "",
        "    " + table["formula"],
        "",
        "| Rank | File | Kind | Blocks | Layers | Winnable | With shuffles | Unknown | Median ms | Autoplay wins | Difficulty |",
        "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for rank, row in enumerate(table["levels"], 1):
        lines.append("| %d | %s | %s | %d | %d | %.3f | %.3f | %.3f | %.3f | %.3f | %.4f |" % (
            rank, row["file"], row["kind"], row["blocks"], row["layers"], row["winnable"],
            row["winnableWithShuffles"], row["unknown"], row["medianMs"], row["autoplayWinRate"], row["difficulty"]))
    lines += ["", "## The campaign", "", "| Position | File | Skin | Difficulty |", "|---:|---|---|---:|"]
    for position, (row, skin) in enumerate(path, 1):
        lines.append("| %d | %s | %s | %.4f |" % (position, row["file"], skin, row["difficulty"]))
    return "\n".join(lines) + "\n"


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build with the two tools")
    parser.add_argument("--jobs", type=int, default=6, help="levels measured at once")
    parser.add_argument("--map-only", action="store_true", help="lay the map out from the committed table")
    options = parser.parse_args(arguments)

    if options.map_only:
        with open(TABLE, encoding="utf-8") as f:
            table = json.load(f)
    else:
        table = measure_all(options.build, max(1, options.jobs))
        write_json(TABLE, table)
    path = plan_campaign(table["levels"])
    with open(MAP, encoding="utf-8") as f:
        scene = json.load(f)
    write_json(MAP, lay_out_map(scene, path))
    format_json.write_atomically(REPORT, report(table, path))
    print("%d positions laid out from the %s table of %d levels" % (
        len(path), "committed" if options.map_only else "measured", len(table["levels"])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
