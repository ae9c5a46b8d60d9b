"""Paints the tile atlas assets/textures/tiles.png.

8 x 5 cells; tile N (1..39) is cell N - 1, row-major from the top-left, and
cell 39 is a blank face. Faces are painted on cells of 160 x 224 px and the
atlas is saved at half that, 80 x 112 px a cell, in 256 colours and without
alpha: a face is drawn at most some 60 px wide, so more pixels would only be
filtered away. A cell is only the ivory face: the
renderer draws the slab around it. Tiles 1..19 are the single-sided deal, so
they are chosen across the suits to differ most in colour and shape; 20..38
complete the set for the double-sided deal. Each face is painted at twice its
size and scaled down, and numbered suits carry a small index in the corner so
that a tile about 50 px wide on a phone still reads at a glance.
"""
import math
import sys

import numpy as np
from PIL import Image

import paint as p

CELL_W, CELL_H = 160, 224
COLUMNS, ROWS = 8, 5
SAVED_SCALE = 0.5  # the atlas file's cells against the painted ones
SS = 2  # painting scale before the final downsampling

IVORY = p.rgb("#f7f0dc")
IVORY_EDGE = p.rgb("#e9dcbb")
RED = p.rgb("#c4252b")
GREEN = p.rgb("#1f7f3c")
BLUE = p.rgb("#1f4f9e")
NAVY = p.rgb("#172a5e")
INK = p.rgb("#1d1d24")
ENGRAVING = (0.25, 0.18, 0.08)  # the brown of the soft shadow under every painted stroke

# Where the picture sits on a face with an index (top band left free) and on one without.
AREA_INDEXED = (14, 42, 132, 170)
AREA_FULL = (14, 16, 132, 192)

# The order of the faces: 1..19 span every suit, 20..38 complete the set, 39 is spare.
TILES = [
    ("dots", 1), ("bamboo", 1), ("characters", 1),
    ("dragon", "red"), ("dragon", "green"), ("dragon", "white"),
    ("wind", "E"), ("wind", "S"), ("wind", "W"), ("wind", "N"),
    ("season", 1), ("season", 2), ("season", 3), ("season", 4),
    ("dots", 5), ("bamboo", 4), ("characters", 5), ("dots", 9), ("bamboo", 8),
    ("dots", 2), ("dots", 3), ("dots", 4), ("dots", 6), ("dots", 7), ("dots", 8),
    ("bamboo", 2), ("bamboo", 3), ("bamboo", 5), ("bamboo", 6), ("bamboo", 7), ("bamboo", 9),
    ("characters", 2), ("characters", 3), ("characters", 4), ("characters", 6),
    ("characters", 7), ("characters", 8), ("characters", 9),
    ("flower", "chrysanthemum"),
]


class Face(p.Sprite):
    """One tile face being painted; coordinates are in cell pixels."""

    def __init__(self):
        super().__init__(CELL_W, CELL_H, SS)
        g = self.g
        u = (g.x / CELL_W - 0.5) * 2
        v = (g.y / CELL_H - 0.45) * 2
        edge = p.smoothstep(0.55, 1.25, (np.abs(u) ** 3 + np.abs(v) ** 3) ** (1 / 3))
        rng = np.random.default_rng(7)
        grain = p.blur(rng.random(g.x.shape).astype(np.float32), 1.2) - 0.5
        colour = p.mix(IVORY, IVORY_EDGE, edge) + grain[..., None] * 0.05
        self.c.fill(np.ones(g.x.shape, np.float32), colour)

    def paint(self, field, colour, opacity=1.0):
        """Fill a field with a soft engraved shadow below it; returns its coverage."""
        mask = self.cover(field)
        self.paint_mask(mask, colour, opacity)
        return mask

    def paint_mask(self, mask, colour, opacity=1.0):
        self.shadow(mask, 1, 1, 1.2, 0.22, colour=ENGRAVING)
        self.c.fill(mask, colour, opacity)

    def shade(self, colour, cy, r, light=0.18, dark=0.22):
        """Colour lit from the top: lighter above cy, darker below, over radius r."""
        t = np.clip((self.g.y - cy) / r, -1, 1)
        up = np.clip(-t, 0, 1)[..., None]
        down = np.clip(t, 0, 1)[..., None]
        return colour * (1 - dark * down) + (1 - colour) * light * up

    # ---- motifs ---------------------------------------------------------

    def coin(self, cx, cy, r, outer, inner=None, centre=None):
        """A dot: outer ring, a ring of petals and a centre boss with an ivory eye."""
        inner = outer if inner is None else inner
        centre = outer if centre is None else centre
        g = self.g
        body = self.cover(p.circle(g, cx, cy, r))
        self.shadow(body, 1, 1.5, 1.5, 0.25, colour=ENGRAVING)
        self.c.fill(body, self.shade(IVORY * 0.98, cy, r, 0.1, 0.08))
        self.fill(p.ring(p.circle(g, cx, cy, r * 0.9), r * 0.2), self.shade(outer, cy, r))
        petals = [p.ellipse(g, cx + math.cos(a) * r * 0.56, cy + math.sin(a) * r * 0.56, r * 0.17, r * 0.09, a)
                  for a in (i * math.pi / 4 + math.pi / 8 for i in range(8))]
        self.fill(p.union(*petals), self.shade(inner, cy, r))
        self.fill(p.circle(g, cx, cy, r * 0.34), self.shade(centre, cy, r))
        self.fill(p.ring(p.circle(g, cx, cy, r * 0.2), r * 0.05), IVORY, 0.9)
        self.fill(p.circle(g, cx, cy, r * 0.07), IVORY)

    def stick(self, ax, ay, bx, by, w, colour):
        """A bamboo stick from a to b, round in section, with knots at both ends and the middle."""
        g = self.g
        t, across = p.segment_t(g, ax, ay, bx, by)
        length = math.hypot(bx - ax, by - ay)
        body = p.capsule(g, ax, ay, bx, by, w * 0.36)
        # cylinder shading across the stick, a highlight left of the axis
        s = np.clip(across / (w * 0.5), -1, 1)
        light = np.exp(-((s + 0.35) ** 2) / 0.05)[..., None]
        dark = colour * 0.55
        col = p.mix(dark, colour, 1 - s ** 2) + (1 - colour) * 0.45 * light
        mask = self.cover(body)
        self.shadow(mask, 1, 1, 1.2, 0.28, colour=ENGRAVING)
        self.c.fill(mask, col)
        for at in (0.0, 0.5, 1.0):
            along = (t - at) * length
            knot = np.maximum(np.abs(along) - w * 0.09, np.abs(across) - w * 0.5)
            self.fill(np.maximum(knot, p.capsule(g, ax, ay, bx, by, w * 0.52)), col * 0.82)
            line = np.maximum(np.abs(along) - w * 0.03, np.abs(across) - w * 0.5)
            self.fill(np.maximum(line, body), dark * 0.7, 0.8)

    def glyph(self, text, box, colour, font=p.UKAI, stroke=1.6, fit="contain", align="centre"):
        """A painted character fitted into box (x, y, w, h), its strokes thickened by `stroke`."""
        mask = self.text(text, font, box, stroke, fit, align)
        self.paint_mask(mask, colour)
        return mask

    def index(self, label, colour):
        """The small corner index of numbered suits, winds and seasons."""
        self.glyph(str(label), (10, 9, 40, 27), colour, font=p.DEJAVU_BOLD, stroke=0.3, fit="height",
                   align="left")


def in_area(area, u, v):
    x, y, w, h = area
    return x + u * w, y + v * h


# ---- suits ------------------------------------------------------------------

DOT_LAYOUTS = {
    2: ([(0.5, 0.25), (0.5, 0.75)], 33, [GREEN, BLUE]),
    3: ([(0.2, 0.15), (0.5, 0.5), (0.8, 0.85)], 24, [BLUE, RED, GREEN]),
    4: ([(0.26, 0.24), (0.74, 0.24), (0.26, 0.76), (0.74, 0.76)], 28, [BLUE, GREEN, GREEN, BLUE]),
    5: ([(0.22, 0.17), (0.78, 0.17), (0.5, 0.5), (0.22, 0.83), (0.78, 0.83)], 24,
        [BLUE, GREEN, RED, GREEN, BLUE]),
    6: ([(0.27, 0.13), (0.73, 0.13), (0.27, 0.55), (0.73, 0.55), (0.27, 0.86), (0.73, 0.86)], 21,
        [GREEN, GREEN, RED, RED, RED, RED]),
    7: ([(0.17, 0.1), (0.5, 0.22), (0.83, 0.34), (0.29, 0.62), (0.71, 0.62), (0.29, 0.89), (0.71, 0.89)],
        18, [GREEN, GREEN, GREEN, RED, RED, RED, RED]),
    8: ([(u, v) for v in (0.11, 0.37, 0.63, 0.89) for u in (0.28, 0.72)], 20, [BLUE] * 8),
    9: ([(u, v) for v in (0.14, 0.5, 0.86) for u in (0.18, 0.5, 0.82)], 21,
        [BLUE] * 3 + [RED] * 3 + [GREEN] * 3),
}


def paint_dots(f, n):
    if n == 1:
        cx, cy = in_area(AREA_INDEXED, 0.5, 0.5)
        f.coin(cx, cy, 58, GREEN, RED, BLUE)
        # the one-dot's extra ring of studs between rim and petals
        studs = [p.circle(f.g, cx + math.cos(a) * 58 * 0.79, cy + math.sin(a) * 58 * 0.79, 58 * 0.045)
                 for a in (i * math.pi / 8 for i in range(16))]
        f.fill(p.union(*studs), IVORY)
    else:
        spots, r, colours = DOT_LAYOUTS[n]
        for (u, v), colour in zip(spots, colours):
            f.coin(*in_area(AREA_INDEXED, u, v), r, colour)
    f.index(n, BLUE)


def bamboo_layout(n):
    """Sticks of the n-bamboo as ((u0, v0, u1, v1), colour, width); u, v in the picture area.

    Stacked sticks are kept short enough that their knots never touch.
    """
    def upright(u, v, half):
        return (u, v - half, u, v + half)
    G, R = GREEN, RED
    if n == 2:
        return [(upright(0.5, v, 0.155), G, 24) for v in (0.25, 0.75)]
    if n == 3:
        return [(upright(0.5, 0.25, 0.155), G, 24), (upright(0.28, 0.75, 0.155), G, 24),
                (upright(0.72, 0.75, 0.155), G, 24)]
    if n == 4:
        return [(upright(u, v, 0.155), G, 24) for v in (0.25, 0.75) for u in (0.3, 0.7)]
    if n == 5:
        return ([(upright(u, v, 0.155), G, 24) for v in (0.25, 0.75) for u in (0.17, 0.83)]
                + [(upright(0.5, 0.5, 0.155), R, 24)])
    if n == 6:
        return [(upright(u, v, 0.155), G, 22) for v in (0.25, 0.75) for u in (0.2, 0.5, 0.8)]
    if n == 7:
        return ([(upright(0.5, 0.13, 0.09), R, 21)]
                + [(upright(u, v, 0.09), G, 21) for v in (0.5, 0.86) for u in (0.2, 0.5, 0.8)])
    if n == 8:
        # an M above a W: upright outer sticks, slanted inner ones
        return [(s, G, 19) for s in ((0.1, 0.05, 0.1, 0.43), (0.9, 0.05, 0.9, 0.43),
                                     (0.3, 0.43, 0.41, 0.06), (0.7, 0.43, 0.59, 0.06),
                                     (0.1, 0.57, 0.1, 0.95), (0.9, 0.57, 0.9, 0.95),
                                     (0.3, 0.57, 0.41, 0.94), (0.7, 0.57, 0.59, 0.94))]
    if n == 9:
        return [(upright(u, v, 0.1), R if u == 0.5 else G, 21)
                for v in (0.13, 0.5, 0.87) for u in (0.17, 0.5, 0.83)]
    raise ValueError(n)


def paint_bamboo(f, n):
    if n == 1:
        paint_bird(f)
    else:
        for (u0, v0, u1, v1), colour, width in bamboo_layout(n):
            a = in_area(AREA_INDEXED, u0, v0)
            b = in_area(AREA_INDEXED, u1, v1)
            f.stick(*a, *b, width, colour)
    f.index(n, GREEN)


def paint_bird(f):
    """The one-bamboo: a peacock on a bamboo twig."""
    g = f.g
    x0, y0, w, h = AREA_INDEXED

    def at(u, v):
        return x0 + u * w, y0 + v * h

    teal = p.rgb("#17806f")
    # tail fan behind the body, each feather ending in an eye
    feathers = []
    for a in np.linspace(0.25, 1.45, 5):
        bx, by = at(0.55, 0.58)
        length = 0.62 * w
        ex, ey = bx + math.cos(a) * length * 0.85, by + math.sin(a) * length * 0.55
        feathers.append((bx, by, ex, ey, a))
    for bx, by, ex, ey, a in feathers:
        ang = math.atan2(ey - by, ex - bx)
        mid = ((bx + ex) / 2, (by + ey) / 2)
        fl = math.hypot(ex - bx, ey - by)
        m = f.cover(p.ellipse(g, mid[0], mid[1], fl * 0.55, 9, ang))
        f.shadow(m, 1, 1, 1, 0.2)
        f.c.fill(m, p.mix(GREEN, teal, 0.5))
        f.fill(p.ring(p.ellipse(g, mid[0], mid[1], fl * 0.55, 9, ang), 1.2), GREEN * 0.6)
        f.fill(p.circle(g, ex - math.cos(ang) * 8, ey - math.sin(ang) * 8, 7), BLUE)
        f.fill(p.circle(g, ex - math.cos(ang) * 8, ey - math.sin(ang) * 8, 3.2),
               p.rgb("#e2b53a"))
    # twig and legs
    twig = p.capsule(g, *at(0.02, 0.93), *at(0.98, 0.86), 4)
    f.paint(twig, p.rgb("#7a5a2e"))
    for lx in (0.36, 0.46):
        f.paint(p.capsule(g, *at(lx, 0.66), *at(lx - 0.02, 0.9), 1.8), RED)
    leaf_spots = [(0.14, 0.84, -0.5), (0.86, 0.8, 0.4), (0.72, 0.95, 0.2)]
    for u, v, a in leaf_spots:
        f.paint(p.ellipse(g, *at(u, v), 14, 5, a), GREEN)
    # body, breast and wing
    bx, by = at(0.42, 0.52)
    body = p.ellipse(g, bx, by, 36, 25, -0.55)
    f.paint(body, f.shade(teal, by, 30))
    breast = np.maximum(p.ellipse(g, *at(0.34, 0.56), 24, 18, -0.9), body)
    f.fill(breast, f.shade(RED, by, 30))
    wing = p.ellipse(g, *at(0.5, 0.48), 26, 13, -0.35)
    f.fill(wing, GREEN * 0.85)
    for i in range(3):
        wx, wy = at(0.44 + i * 0.07, 0.47 + i * 0.015)
        f.fill(p.ring(p.ellipse(g, wx, wy, 9, 6, -0.35), 1.2), GREEN * 0.5)
    # neck and head
    f.paint(p.capsule(g, *at(0.3, 0.42), *at(0.25, 0.22), 9), f.shade(BLUE, 70, 30))
    hx, hy = at(0.24, 0.18)
    f.paint(p.circle(g, hx, hy, 14), f.shade(BLUE, hy, 14))
    beak = p.polygon(g, [(hx - 11, hy - 4), (hx - 27, hy + 3), (hx - 10, hy + 6)])
    f.paint(beak, p.rgb("#e0a526"))
    f.fill(p.circle(g, hx - 3, hy - 2, 4.6), IVORY)
    f.fill(p.circle(g, hx - 4, hy - 2, 2.4), INK)
    for a in (-1.9, -1.55, -1.2):
        tx, ty = hx + math.cos(a) * 26, hy + math.sin(a) * 24
        f.paint(p.capsule(g, hx + math.cos(a) * 10, hy + math.sin(a) * 10, tx, ty, 1.3), INK)
        f.fill(p.circle(g, tx, ty, 3.5), RED)


NUMERALS = "一二三四五六七八九"


def paint_characters(f, n):
    x, y, w, h = AREA_INDEXED
    f.glyph(NUMERALS[n - 1], (x + 14, y - 2, w - 28, 74), RED, stroke=2.2)
    f.glyph("萬", (x + 8, y + 78, w - 16, h - 76), INK, stroke=1.6)
    f.index(n, RED)


WINDS = {"E": "東", "S": "南", "W": "西", "N": "北"}


def paint_wind(f, letter):
    x, y, w, h = AREA_INDEXED
    f.glyph(WINDS[letter], (x + 6, y + 8, w - 12, h - 14), NAVY, stroke=2.4)
    f.index(letter, NAVY)


def paint_dragon(f, colour):
    x, y, w, h = AREA_FULL
    if colour == "red":
        f.glyph("中", (x + 4, y + 10, w - 8, h - 20), RED, stroke=3.0)
    elif colour == "green":
        f.glyph("發", (x + 2, y + 14, w - 4, h - 28), GREEN, stroke=2.6)
    else:
        g = f.g
        outer = p.box(g, 80, 112, 52, 80, 10)
        f.paint(p.ring(outer, 9), f.shade(BLUE, 112, 80, 0.15, 0.15))
        inner = p.box(g, 80, 112, 38, 66, 5)
        f.paint(p.ring(inner, 3.2), BLUE)
        for sx in (-1, 1):
            for sy in (-1, 1):
                f.paint(p.circle(g, (80 + sx * 38), (112 + sy * 66), 5), BLUE)


SEASONS = {1: ("春", p.rgb("#cf3f7d")), 2: ("夏", p.rgb("#d9901a")),
           3: ("秋", p.rgb("#c2401c")), 4: ("冬", p.rgb("#2565b4"))}


def paint_season(f, n):
    glyph, colour = SEASONS[n]
    f.glyph(glyph, (112, 8, 38, 32), colour, stroke=1.2)
    f.index(n, colour)
    {1: paint_blossoms, 2: paint_sun, 3: paint_maple, 4: paint_snowflake}[n](f, colour)


def five_petals(f, cx, cy, r, colour, centre):
    g = f.g
    petals = [p.circle(g, (cx + math.cos(a) * r * 0.55), (cy + math.sin(a) * r * 0.55), r * 0.5)
              for a in (i * 2 * math.pi / 5 - math.pi / 2 for i in range(5))]
    f.paint(p.union(*petals), f.shade(colour, cy, r, 0.35, 0.1))
    for a in (i * 2 * math.pi / 5 - math.pi / 2 + math.pi / 5 for i in range(5)):
        f.fill(p.capsule(g, cx, cy, (cx + math.cos(a) * r * 0.4),
                                      (cy + math.sin(a) * r * 0.4), 0.5), colour * 0.6)
    f.fill(p.circle(g, cx, cy, r * 0.22), centre)


def paint_blossoms(f, colour):
    g = f.g
    brown = p.rgb("#6b4a2a")
    for a, b, wdt in (((30, 206), (70, 150), 5), ((70, 150), (120, 70), 4), ((70, 150), (128, 150), 3),
                      ((96, 112), (60, 78), 2.5)):
        f.paint(p.capsule(g, a[0], a[1], b[0], b[1], wdt), brown)
    for u, v, a in ((104, 168, 0.6), (44, 118, -0.8)):
        f.paint(p.ellipse(g, u, v, 15, 6, a), GREEN)
    for cx, cy, r in ((62, 80, 24), (116, 78, 22), (122, 142, 20), (64, 164, 18)):
        five_petals(f, cx, cy, r, colour, p.rgb("#f2c230"))
    f.paint(p.circle(g, 92, 120, 6), colour)


def paint_sun(f, colour):
    g = f.g
    cx, cy = 80, 124
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        tip = (cx + math.cos(a) * 66, cy + math.sin(a) * 66)
        l = (cx + math.cos(a - 0.2) * 38, cy + math.sin(a - 0.2) * 38)
        r = (cx + math.cos(a + 0.2) * 38, cy + math.sin(a + 0.2) * 38)
        rays.append(p.polygon(g, [l, tip, r]))
    f.paint(p.union(*rays), colour)
    f.paint(p.circle(g, cx, cy, 40), f.shade(p.rgb("#f0b52a"), 124, 40, 0.3, 0.2))
    f.fill(p.circle(g, cx, cy, 24), RED)
    f.fill(p.ring(p.circle(g, cx, cy, 32), 2), RED, 0.8)


def paint_maple(f, colour):
    g = f.g
    cx, cy, s = 80, 118, 1.0
    # outline of a seven-lobed maple leaf, in polar form
    pts = []
    for i in range(140):
        a = -math.pi / 2 + i * 2 * math.pi / 140
        rel = ((a + math.pi / 2) % (2 * math.pi))
        lobes = abs(math.cos(rel * 3.5)) ** 0.6
        bottom = 1 - 0.75 * math.exp(-((rel - math.pi) ** 2) / 0.25)
        r = (26 + 40 * lobes) * bottom * s
        teeth = 1 + 0.05 * math.sin(rel * 28)
        pts.append(((cx + math.cos(a) * r * teeth), (cy + math.sin(a) * r * teeth)))
    leaf = p.polygon(g, pts)
    f.paint(leaf, f.shade(colour, cy, 60, 0.25, 0.2))
    vein = p.rgb("#8a2a10")
    for i in range(7):
        a = -math.pi / 2 + (i - 3) * 2 * math.pi / 7
        f.fill(np.maximum(p.capsule(g, cx, cy, (cx + math.cos(a) * 52),
                                                 (cy + math.sin(a) * 52), 1.2), leaf), vein, 0.8)
    f.paint(p.capsule(g, cx, cy, (cx + 6), (cy + 88), 2.4), vein)


def paint_snowflake(f, colour):
    g = f.g
    cx, cy = 80, 124
    parts = []
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        ex, ey = cx + math.cos(a) * 62, cy + math.sin(a) * 62
        parts.append(p.capsule(g, cx, cy, ex, ey, 4))
        for at, ln in ((0.45, 20), (0.75, 13)):
            bx, by = cx + math.cos(a) * 62 * at, cy + math.sin(a) * 62 * at
            for side in (-1, 1):
                b = a + side * math.pi / 3.2
                parts.append(p.capsule(g, bx, by, (bx + math.cos(b) * ln),
                                       (by + math.sin(b) * ln), 3))
        parts.append(p.circle(g, ex, ey, 6))
    f.paint(p.union(*parts), f.shade(colour, cy, 62, 0.2, 0.25))
    hexagon = p.polygon(g, [((cx + math.cos(i * math.pi / 3) * 13), (cy + math.sin(i * math.pi / 3) * 13))
                            for i in range(6)])
    f.fill(hexagon, IVORY)
    f.fill(p.circle(g, cx, cy, 5), colour)


def paint_flower(f, _name):
    """The spare face: a purple chrysanthemum with its glyph."""
    g = f.g
    purple = p.rgb("#7b3aa0")
    f.glyph("菊", (112, 8, 38, 32), purple, stroke=1.2)
    cx, cy = 80, 116
    for u, v, a in ((46, 184, -0.9), (112, 186, 0.9)):
        f.paint(p.ellipse(g, u, v, 24, 9, a), GREEN)
    f.paint(p.capsule(g, cx, cy, 80, 206, 3), GREEN * 0.8)
    for layer, (n, length, wdt, tint) in enumerate(((18, 54, 7, 0.0), (14, 38, 6.5, 0.25), (10, 22, 5, 0.5))):
        petals = []
        for i in range(n):
            a = i * 2 * math.pi / n + layer * 0.2
            petals.append(p.ellipse(g, (cx + math.cos(a) * length * 0.55), (cy + math.sin(a) * length * 0.55),
                                    length * 0.5, wdt, a))
        f.paint(p.union(*petals), p.mix(purple, p.rgb("#d9a8ea"), tint))
    f.fill(p.circle(g, cx, cy, 9), p.rgb("#f0c23a"))


PAINTERS = {"dots": paint_dots, "bamboo": paint_bamboo, "characters": paint_characters,
            "wind": paint_wind, "dragon": paint_dragon, "season": paint_season, "flower": paint_flower}


def face(kind, value):
    """The painted face of one tile as a 160 x 224 RGB image."""
    f = Face()
    PAINTERS[kind](f, value)
    return f.image()


def blank():
    return Face().image()


def main(out_path):
    atlas = Image.new("RGB", (CELL_W * COLUMNS, CELL_H * ROWS))
    faces = [face(kind, value) for kind, value in TILES] + [blank()]
    for i, img in enumerate(faces):
        atlas.paste(img, ((i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H))
    saved = (round(atlas.width * SAVED_SCALE), round(atlas.height * SAVED_SCALE))
    p.save_png(atlas, out_path, size=saved, colours=256)


if __name__ == "__main__":
    main(sys.argv[1])
