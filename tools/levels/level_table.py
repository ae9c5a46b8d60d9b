"""Measures every packaged level with the solver and writes the table at the end of
assets/Levels/README.md: 200 random deals of each, dealt as the game deals them, and 200
of the game's winnable dealings (the share of deals kept, the dealing times).

    python3 tools/levels/level_table.py [--tool build/tools/levels/pyramids-levels]

Standard library only. The double-sided and single-sided lists are measured side by side,
one process each. The section from its heading to the end of the README is replaced
whole; the times change from run to run, the rest only when a level or the solver does.
Levels below the bar are named on stderr and the exit code is 1 (the table is still written).
"""
import argparse
import json
import os
import re
import subprocess
import sys

DEALS = 200
WINNABLE_BAR = 0.90
WITH_SHUFFLES_BAR = 0.99
HEADING = "## Odds of the packaged levels"

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "Levels")


def level_files(letter):
    """The files of one kind in the order the game probes them: 1, 2, ... up to the first gap."""
    files = []
    while os.path.exists(os.path.join(LEVELS, f"{letter}{len(files) + 1}")):
        files.append(os.path.join(LEVELS, f"{letter}{len(files) + 1}"))
    return files


def start(tool, files, single):
    command = [tool, "solve", *files, "--deals", str(DEALS), "--json"] + (["--single"] if single else [])
    return subprocess.Popen(command, stdout=subprocess.PIPE, text=True)


def rows(kind, files, process):
    out, _ = process.communicate()
    if process.returncode != 0:
        sys.exit(f"pyramids-levels solve failed on the {kind} levels")
    for path, odds in zip(files, json.loads(out)):
        with open(path) as level:
            name = level.readline().rstrip("\n")
        yield os.path.basename(path), kind, name, odds


def table(measured):
    lines = [
        HEADING,
        "",
        f"Made by `python3 tools/levels/level_table.py`: {DEALS} random deals of each level, dealt as the",
        "game deals them and settled by `pyramids-levels solve` (a player who sees every tile). Without",
        "shuffles: the deal can be cleared as dealt. With shuffles: cleared with the game's three",
        "shuffles, each made where play got stuck. Unknown: the solver gave up on the deal (counted as",
        f"lost). The bar for a level is {WINNABLE_BAR:.0%} without and {WITH_SHUFFLES_BAR:.0%} with shuffles.",
        "",
        "The game deals only winnable boards (in the campaign always, in a free game unless the",
        "player turns it off): it deals again until the solver proves a deal, within its bounds.",
        f"Kept: the share of its deals it keeps; Dealing ms: the median and the slowest of {DEALS}",
        "whole dealings of the level (this machine, one core); Proved: the dealings that ended on a",
        "proved deal.",
        "",
        "| Level | Kind | Name | Blocks | Layers | Without shuffles | With shuffles | Unknown | Median ms "
        "| Kept | Proved | Dealing ms | Slowest dealing ms |",
        "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for file, kind, name, odds in measured:
        lines.append(f"| {file} | {kind} | {name} | {odds['blocks']} | {odds['layers']} | "
                     f"{100 * odds['winnable']:.1f} % | {100 * odds['winnableWithShuffles']:.1f} % | "
                     f"{odds['unknown']} | {odds['medianMs']:.2f} | {100 * odds['keptShare']:.1f} % | "
                     f"{odds['dealingsProved']} | {odds['dealingMedianMs']:.2f} | {odds['dealingSlowestMs']:.2f} |")
    return "\n".join(lines) + "\n"


def write_section(section):
    readme = os.path.join(LEVELS, "README.md")
    with open(readme) as current:
        text = current.read()
    at = text.find("\n" + HEADING + "\n")
    kept = text if at < 0 else text[:at + 1]
    with open(readme + ".tmp", "w", newline="\n") as out:
        out.write(kept.rstrip("\n") + "\n\n" + section)
    os.replace(readme + ".tmp", readme)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "tools", "levels", "pyramids-levels"))
    tool = parser.parse_args().tool
    kinds = [("double", level_files("d"), False), ("single", level_files("s"), True)]
    running = [(kind, files, start(tool, files, single)) for kind, files, single in kinds]
    measured = [row for kind, files, process in running for row in rows(kind, files, process)]
    write_section(table(measured))
    below = [f"{file} ({name})" for file, _, name, odds in measured
             if odds["winnable"] < WINNABLE_BAR or odds["winnableWithShuffles"] < WITH_SHUFFLES_BAR]
    if below:
        print("below the bar: " + ", ".join(below), file=sys.stderr)
        return 1
    print(f"{len(measured)} levels measured, every one at or above the bar")
    return 0


if __name__ == "__main__":
    sys.exit(main())
