"""Paints the game's icon: a small pyramid of tiles on the skins' colours.

Writes into the folder given: pyramids-N.png for the desktop and the page (N in SIZES),
pyramids-maskable-512.png (a full-bleed square whose picture keeps inside the central
80 % circle, so a phone may cut it to any shape) and pyramids.svg, the same motif drawn
with SVG shapes. The motif is one list of shapes in icon units (0..1 of the side), which
both the painter and the SVG writer read, so the two stay one picture.
"""
import math
import os
import sys

import numpy as np

import paint as p

SIZES = (48, 64, 128, 192, 256, 512)
MASKABLE = 512
SS = 2  # painting scale before the final downsampling

# The skins: the bamboo wood's greens by day above, the page's deep green below, gold trim.
LEAF = "#9cc858"
FOREST = "#3d8a2a"
DEEP = "#14291f"
GOLD = "#e6b957"
IVORY = "#f7f0dc"
IVORY_EDGE = "#e9dcbb"
SLAB = "#2f8a5a"  # the jade back of a tile, seen as its thickness
SLAB_DARK = "#154a30"
COINS = ("#c4252b", "#1f4f9e", "#1f7f3c")  # the dots' red, blue and green

TILE_W, TILE_H = 0.2, 0.27
DEPTH = 0.035  # the slab seen below and to the right of a face
RADIUS = 0.03
ROW_STEP = 0.215  # a row rests on the one below, covering the top of its faces

# The pyramid's rows from the bottom: (tiles, coin colour index of each).
ROWS = ((0, 1, 2), (1, 0), (0,))


def tiles(scale=1.0):
    """The tiles as (cx, cy, coin colour) in icon units, bottom row first, drawn in that order.

    scale shrinks the pyramid about the icon's centre (the maskable icon keeps it in its
    safe circle).
    """
    gap = 0.012
    height = TILE_H + (len(ROWS) - 1) * ROW_STEP + DEPTH
    bottom = 0.5 + height / 2 - DEPTH - TILE_H / 2
    out = []
    for level, coins in enumerate(ROWS):
        n = len(coins)
        for i, coin in enumerate(coins):
            cx = 0.5 - DEPTH / 2 + (i - (n - 1) / 2) * (TILE_W + gap)
            cy = bottom - level * ROW_STEP
            out.append((0.5 + (cx - 0.5) * scale, 0.5 + (cy - 0.5) * scale, COINS[coin]))
    return out


def coin_rings(r):
    """The rings of a coin on a face, as (radius, colour or None for ivory), outermost first."""
    return ((r, 0), (r * 0.72, None), (r * 0.5, 0), (r * 0.2, None))


def paint_icon(size, maskable):
    """The icon as a size x size RGBA image."""
    s = p.Sprite(size, size, SS)
    g = s.g
    u = size  # pixels per icon unit
    full = np.ones(g.x.shape, np.float32)
    t = np.clip(g.y / size, 0, 1)
    sky = p.mix(p.mix(p.rgb(LEAF), p.rgb(FOREST), np.clip(t * 1.6, 0, 1)), p.rgb(DEEP),
                np.clip(t * 1.6 - 0.6, 0, 1))
    if maskable:
        s.c.fill(full, sky)
        scale = 0.74
    else:
        plate = p.box(g, u / 2, u / 2, u * 0.46, u * 0.46, u * 0.12)
        s.shadow(s.cover(plate), 0, u * 0.01, u * 0.012, 0.4)
        s.fill(plate, p.rgb(GOLD))
        s.fill(p.box(g, u / 2, u / 2, u * 0.44, u * 0.44, u * 0.1), sky)
        scale = 0.86
    w, h, d, r = (TILE_W * scale * u / 2, TILE_H * scale * u / 2, DEPTH * scale * u,
                  RADIUS * scale * u)
    pile = np.zeros(g.x.shape, np.float32)
    laid = tiles(scale)
    for cx, cy, _ in laid:
        pile = np.maximum(pile, s.cover(p.box(g, cx * u + d / 2, cy * u + d / 2, w + d / 2, h + d / 2, r)))
    s.shadow(pile, u * 0.012, u * 0.02, u * 0.02, 0.45)
    for cx, cy, coin in laid:
        x, y = cx * u, cy * u
        slab = p.box(g, x + d / 2, y + d / 2, w + d / 2, h + d / 2, r)
        s.fill(slab, p.mix(p.rgb(SLAB), p.rgb(SLAB_DARK), np.clip((g.x - x) / (2 * w), 0, 1)))
        edge = p.smoothstep(0.5, 1.1, np.hypot((g.x - x) / w, (g.y - y) / h) / math.sqrt(2))
        s.fill(p.box(g, x, y, w, h, r), p.mix(p.rgb(IVORY), p.rgb(IVORY_EDGE), edge))
        for radius, colour in coin_rings(w * 0.62):
            s.fill(p.circle(g, x, y, radius), p.rgb(coin) if colour == 0 else p.rgb(IVORY))
    return s.image()


def svg_icon():
    """The regular icon as SVG text, drawn on a 512 unit square."""
    u = 512
    scale = 0.86
    w, h, d, r = TILE_W * scale * u, TILE_H * scale * u, DEPTH * scale * u, RADIUS * scale * u

    def n(v):
        return f"{v:.1f}".rstrip("0").rstrip(".")

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {u} {u}" width="{u}" height="{u}">',
           "<defs>",
           f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{LEAF}"/>'
           f'<stop offset="0.62" stop-color="{FOREST}"/><stop offset="1" stop-color="{DEEP}"/></linearGradient>',
           f'<linearGradient id="slab" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{SLAB}"/>'
           f'<stop offset="1" stop-color="{SLAB_DARK}"/></linearGradient>',
           "</defs>",
           f'<rect x="{n(u * 0.04)}" y="{n(u * 0.04)}" width="{n(u * 0.92)}" height="{n(u * 0.92)}" '
           f'rx="{n(u * 0.12)}" fill="{GOLD}"/>',
           f'<rect x="{n(u * 0.06)}" y="{n(u * 0.06)}" width="{n(u * 0.88)}" height="{n(u * 0.88)}" '
           f'rx="{n(u * 0.1)}" fill="url(#sky)"/>']
    for cx, cy, coin in tiles(scale):
        x, y = cx * u - w / 2, cy * u - h / 2
        out.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(w + d)}" height="{n(h + d)}" rx="{n(r)}" '
                   'fill="url(#slab)"/>')
        out.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" '
                   f'fill="{IVORY}" stroke="{IVORY_EDGE}" stroke-width="{n(u * 0.004)}"/>')
        for radius, colour in coin_rings(w / 2 * 0.62):
            out.append(f'<circle cx="{n(cx * u)}" cy="{n(cy * u)}" r="{n(radius)}" '
                       f'fill="{coin if colour == 0 else IVORY}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for size in SIZES:
        p.save_png(paint_icon(size, False), os.path.join(out_dir, f"pyramids-{size}.png"), colours=256)
    p.save_png(paint_icon(MASKABLE, True), os.path.join(out_dir, f"pyramids-maskable-{MASKABLE}.png"),
               colours=256)
    with open(os.path.join(out_dir, "pyramids.svg"), "w", encoding="utf-8") as f:
        f.write(svg_icon())


if __name__ == "__main__":
    main(sys.argv[1])
