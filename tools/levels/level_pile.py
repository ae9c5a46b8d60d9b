"""A level pile as the level scripts draw and check it: layers of cells with a
shift type, and the game's removal rules over them.

Layers are drawn as text, one line per row, '#' for a block and '.' for an
empty cell. Two blocks of neighbouring layers overlap when their areas do: a
layer's shift type moves its whole grid by half a cell, which is all the
game's cover table encodes.
"""

# Shift type: the layer's offset in half cells (columns to the right, rows down).
OFFSETS = {1: (1, 1), 2: (0, 1), 3: (1, 0), 4: (0, 0)}
WHOLE, HALF, HALF_ROW, HALF_COLUMN = 4, 1, 2, 3


class Layer:
    def __init__(self, shift, art):
        rows = [line.strip() for line in art.strip().splitlines()]
        if len({len(row) for row in rows}) != 1 or any(set(row) - set("#.") for row in rows):
            raise ValueError(f"a layer must be a rectangle of '#' and '.':\n{art}")
        self.shift = shift
        self.cells = [[1 if c == "#" else 0 for c in row] for row in rows]
        self.rows = len(rows)
        self.columns = len(rows[0])

    def holds(self, x, z):
        return 0 <= z < self.rows and 0 <= x < self.columns and self.cells[z][x] == 1

    def blocks(self):
        return [(x, z) for z in range(self.rows) for x in range(self.columns) if self.cells[z][x]]


def whole(art):
    """A layer without offset."""
    return Layer(WHOLE, art)


def half(art):
    """A layer half a column right and half a row down: each block rests on four."""
    return Layer(HALF, art)


def half_row(art):
    """A layer half a row down."""
    return Layer(HALF_ROW, art)


def half_column(art):
    """A layer half a column right."""
    return Layer(HALF_COLUMN, art)


def mirrored(*layers):
    """The layers from the back face to the middle, then the same again outward: a pile that
    reads alike from both faces."""
    return list(layers) + list(reversed(layers[:-1]))


class Pile:
    def __init__(self, name, layers):
        self.name = name
        self.layers = layers

    def block_count(self):
        return sum(len(layer.blocks()) for layer in self.layers)

    def overlapping(self, y, x, z, a):
        """The cells of layer a (in its grid or not) whose area overlaps block (x, z) of layer y."""
        bx, bz = OFFSETS[self.layers[y].shift]
        ax, az = OFFSETS[self.layers[a].shift]
        return [(x + dx, z + dz) for dz in (-1, 0, 1) for dx in (-1, 0, 1)
                if abs(2 * dx + ax - bx) < 2 and abs(2 * dz + az - bz) < 2]

    def covered(self, y, x, z, a):
        return any(self.layers[a].holds(cx, cz) for cx, cz in self.overlapping(y, x, z, a))

    def free(self, y, x, z, single):
        layer = self.layers[y]
        sideways = x in (0, layer.columns - 1) or not layer.holds(x - 1, z) or not layer.holds(x + 1, z)
        front = y == len(self.layers) - 1 or not self.covered(y, x, z, y + 1)
        back = y == 0 or not self.covered(y, x, z, y - 1)
        return sideways and (front or (back and not single))

    def free_blocks(self, single):
        return [(y, x, z) for y, layer in enumerate(self.layers) for x, z in layer.blocks()
                if self.free(y, x, z, single)]

    def hidden_behind_a_gap(self):
        """Blocks that a layer two or more steps away overlaps while a layer between does not."""
        hidden = []
        for y, layer in enumerate(self.layers):
            for x, z in layer.blocks():
                for step in (1, -1):
                    over = [self.covered(y, x, z, a) for a in range(y + step, len(self.layers) if step > 0 else -1, step)]
                    if True in over and False in over[:len(over) - over[::-1].index(True)]:
                        hidden.append(describe(y, x, z))
        return hidden

    def unsupported(self):
        """Blocks above layer 0 that do not sit wholly on blocks of the layer under them."""
        return [describe(y, x, z) for y in range(1, len(self.layers)) for x, z in self.layers[y].blocks()
                if not all(self.layers[y - 1].holds(cx, cz) for cx, cz in self.overlapping(y, x, z, y - 1))]


def describe(y, x, z):
    return f"layer {y} row {z} column {x}"
