"""Writes the packaged level files assets/Levels/d1, d2, ... and s1, s2, ...

The piles themselves are drawn in level_shapes.py; this script checks each one
against the rules for level authors (assets/Levels/README.md) and writes it in
the game's text format. It refuses to write anything while a pile breaks a
rule, and it removes numbered files that the lists no longer hold, so the
folder always matches the lists.

    python3 tools/levels/make_levels.py [OUTPUT_FOLDER]

Standard library only. After a change, check the odds of every pile with
tools/levels/level_table.py and commit the files together with the shapes.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ beside the scripts
import level_shapes  # noqa: E402

MAX_CELLS = 9  # the board scale table stops at 9 rows or columns
MIN_FREE = 8  # free blocks at the start
MAX_NAME = 16  # the level list shows short names


def faults(pile, single):
    """Every rule the pile breaks, as texts."""
    found = []
    if not pile.name or len(pile.name) > MAX_NAME or not all(" " <= c <= "~" for c in pile.name):
        found.append(f"the name must be 1 to {MAX_NAME} plain ASCII characters")
    base = pile.layers[0]
    if not (2 <= base.rows <= MAX_CELLS and 2 <= base.columns <= MAX_CELLS):
        found.append(f"layer 0 must have 2 to {MAX_CELLS} rows and columns")
    for y, layer in enumerate(pile.layers):
        if layer.rows > base.rows or layer.columns > base.columns:
            found.append(f"layer {y} is larger than layer 0")
        if layer.shift not in (1, 2, 3, 4):
            found.append(f"layer {y} has the unknown shift type {layer.shift}")
        if layer.shift in (1, 3) and layer.columns == base.columns and any(row[-1] for row in layer.cells):
            found.append(f"layer {y} sticks out half a column: empty its last column")
        if layer.shift in (1, 2) and layer.rows == base.rows and any(layer.cells[-1]):
            found.append(f"layer {y} sticks out half a row: empty its last row")
    if pile.block_count() % 2:
        found.append(f"an odd number of blocks ({pile.block_count()})")
    free = pile.free_blocks(single)
    if len(free) < MIN_FREE:
        found.append(f"only {len(free)} blocks free at the start")
    for block in pile.hidden_behind_a_gap():
        found.append(f"block {block} is covered across an empty layer")
    if single:
        for block in pile.unsupported():
            found.append(f"block {block} does not rest on the layer under it")
    return found


def level_text(pile):
    lines = [pile.name, str(len(pile.layers))]
    for layer in pile.layers:
        lines += [str(layer.rows), str(layer.columns), str(layer.shift)]
        lines += ["".join(str(c) for c in row) for row in layer.cells]
    return "\n".join(lines) + "\n"


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Levels")
    lists = {"d": (level_shapes.DOUBLE, False), "s": (level_shapes.SINGLE, True)}
    problems = []
    names = {}
    for kind, (piles, single) in lists.items():
        for number, pile in enumerate(piles, start=1):
            file = f"{kind}{number}"
            problems += [f"{file} ({pile.name}): {fault}" for fault in faults(pile, single)]
            if pile.name in names:
                problems.append(f"{file}: the name {pile.name!r} is taken by {names[pile.name]}")
            names[pile.name] = file
    # The largest double-sided pile is the benchmark's and the tests' full board.
    largest = level_shapes.DOUBLE[11]
    if largest.block_count() != 144 or len(largest.layers) != 5:
        problems.append("d12 must hold 144 blocks in 5 layers")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    for kind, (piles, _) in lists.items():
        for name in os.listdir(folder):
            match = re.fullmatch(kind + r"(\d+)", name)
            if match and not 1 <= int(match.group(1)) <= len(piles):
                os.remove(os.path.join(folder, name))
        for number, pile in enumerate(piles, start=1):
            path = os.path.join(folder, f"{kind}{number}")
            with open(path + ".tmp", "w", newline="\n") as out:
                out.write(level_text(pile))
            os.replace(path + ".tmp", path)
    print(f"{len(lists['d'][0])} double-sided and {len(lists['s'][0])} single-sided levels written to {folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
