"""Paints the UI atlas assets/textures/ui.png and its index ui.json.

ui.json is {"size": [W, H], "sprites": {name: [x, y, w, h]}} in pixels from the
top-left. The look is red lacquer with gold rims and ivory icons, to sit with
the ivory tiles on both skies. Sprites meant to be stretched (selected, mark,
mark_far, focus, panel, button, caption) keep their corners inside a fixed border, given in
SLICES and in the README beside the atlas, so a 9-slice draw keeps them round.
The atlas is saved in 256 colours with their alpha.
"""
import json
import math
import sys

import numpy as np
from PIL import Image

import paint as p

PAD = 4  # transparent pixels around every sprite, so filtering never bleeds

GOLD = p.rgb("#e6b957")
GOLD_DARK = p.rgb("#9a6a1f")
LACQUER = p.rgb("#b3372c")
LACQUER_DARK = p.rgb("#6a1812")
JADE = p.rgb("#2f8a5a")
JADE_DARK = p.rgb("#154a30")
STONE = p.rgb("#8a8d92")
STONE_DARK = p.rgb("#4b4e54")
IVORY = p.rgb("#fbf3df")
AMBER = p.rgb("#ffb21e")
INK = p.rgb("#2a2118")

# 9-slice borders (pixels kept unstretched on each side) of the stretchable sprites.
SLICES = {"selected": 40, "mark": 40, "mark_far": 40, "focus": 40, "panel": 64, "button": 56, "button_pressed": 56, "caption": 30}


def vertical(s, top, bottom, y0, y1):
    """A top-to-bottom gradient between two colours over rows y0..y1."""
    t = np.clip((s.g.y - y0) / (y1 - y0), 0, 1)
    return p.mix(top, bottom, t)


def disc_button(s, base, dark, rim=GOLD, pressed=False):
    """A round lacquered button filling the sprite: shadow, gold rim, glossy face."""
    cx, cy = s.w / 2, s.h / 2
    r = s.w / 2 - 6
    body = p.circle(s.g, cx, cy, r)
    s.shadow(s.cover(body), 0, 3, 3, 0.45)
    s.fill(body, vertical(s, rim * 1.05, GOLD_DARK, cy - r, cy + r))
    face = p.circle(s.g, cx, cy, r - 5)
    light, shade = (dark, base) if pressed else (base, dark)
    s.fill(face, vertical(s, light, shade, cy - r, cy + r))
    gloss = np.maximum(p.ellipse(s.g, cx, cy - r * 0.45, r * 0.72, r * 0.42), face)
    s.fill(gloss, np.ones(3, np.float32), 0.16)
    return cx, cy, r


def icon(s, field, colour=IVORY):
    """An icon shape on a button, with a small dark shadow below it."""
    m = s.cover(field)
    s.shadow(m, 0, 2, 1.5, 0.5)
    s.c.fill(m, colour)


def polyline(g, points, r):
    return p.union(*[p.capsule(g, *points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def cubic(a, b, c, d, n=24):
    """Points along a cubic Bezier curve."""
    out = []
    for i in range(n + 1):
        t = i / n
        k = [(1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3]
        out.append((sum(w * q[0] for w, q in zip(k, (a, b, c, d))), sum(w * q[1] for w, q in zip(k, (a, b, c, d)))))
    return out


def arrow_head(g, tip, direction, size):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    back = (tip[0] - dx * size, tip[1] - dy * size)
    return p.polygon(g, [tip, (back[0] - dy * size * 0.7, back[1] + dx * size * 0.7),
                         (back[0] + dy * size * 0.7, back[1] - dx * size * 0.7)])


def shuffle_arrows(g, cx, cy, r):
    """Two arrows that cross, pointing right: the usual shuffle sign."""
    w = r * 0.62
    h = r * 0.36
    t = r * 0.085
    a = cubic((cx - w, cy - h), (cx - w * 0.1, cy - h), (cx + w * 0.0, cy + h), (cx + w * 0.62, cy + h))
    b = cubic((cx - w, cy + h), (cx - w * 0.1, cy + h), (cx + w * 0.0, cy - h), (cx + w * 0.62, cy - h))
    heads = [arrow_head(g, (cx + w * 1.02, cy + h), (1, 0), r * 0.3),
             arrow_head(g, (cx + w * 1.02, cy - h), (1, 0), r * 0.3)]
    return p.union(polyline(g, a, t), polyline(g, b, t), *heads)


def arc(g, cx, cy, radius, width, a0, a1):
    """A ring segment between angles a0 and a1 (radians, y down), round-ended."""
    ang = np.arctan2(g.y - cy, g.x - cx)
    inside = (ang >= a0) & (ang <= a1)
    band = np.abs(np.hypot(g.x - cx, g.y - cy) - radius) - width / 2
    caps = [p.circle(g, cx + math.cos(a) * radius, cy + math.sin(a) * radius, width / 2) for a in (a0, a1)]
    return np.minimum(np.where(inside, band, np.inf), p.union(*caps))


def speaker(g, cx, cy, r):
    body = p.box(g, cx - r * 0.42, cy, r * 0.13, r * 0.17, r * 0.03)
    cone = p.polygon(g, [(cx - r * 0.32, cy - r * 0.17), (cx - r * 0.05, cy - r * 0.42),
                         (cx - r * 0.05, cy + r * 0.42), (cx - r * 0.32, cy + r * 0.17)])
    return p.union(body, cone)


# ---- the sprites -------------------------------------------------------------

def mark_sprite(size=160):
    """The free-block rim: a bright band edged in dark teal, so that it reads on ivory tiles, in
    the gaps between them and on both skies, at the size of a small tile on a phone."""
    s = p.Sprite(size, size)
    c = size / 2
    outline = p.box(s.g, c, c, c - 20, c - 20, 18)
    s.fill(p.ring(outline, 13), p.rgb("#0d3f4a"), 0.9)
    rim = s.cover(p.ring(outline, 8))
    s.glow(rim, 3, p.rgb("#7ff4ff"), 0.6)
    s.c.fill(rim, p.rgb("#8ff6ff"), 1.0)
    return s.image()


def dashed_ring(s, outline, width, dash):
    """A ring along `outline` cut into dashes of `dash` pixels, measured along the nearer edge."""
    band = p.ring(outline, width)
    c = s.w / 2
    along = np.where(np.abs(s.g.x - c) > np.abs(s.g.y - c), s.g.y, s.g.x)
    gap = np.where(np.floor(along / dash) % 2 == 0, -np.inf, np.inf)
    return np.maximum(band, gap)


def turn_arrow(g, cx, cy, r, t):
    """A ring three quarters round with a head at its end: turn the pile over."""
    ring = arc(g, cx, cy, r, t, -math.pi * 0.95, math.pi * 0.45)
    end = math.pi * 0.45
    tip = (cx + math.cos(end) * r, cy + math.sin(end) * r)
    head = arrow_head(g, (tip[0] - math.sin(end) * t * 1.6, tip[1] + math.cos(end) * t * 1.6),
                      (-math.sin(end), math.cos(end)), t * 1.9)
    return p.union(ring, head)


def mark_far_sprite(size=160):
    """The sign of a block free only from the far side of the pile: a thin dashed rim, paler than
    the free rim, and a small turn-over arrow on its corner."""
    s = p.Sprite(size, size)
    c = size / 2
    outline = p.box(s.g, c, c, c - 20, c - 20, 18)
    s.fill(dashed_ring(s, outline, 8, 14), p.rgb("#0d3f4a"), 0.85)
    s.fill(dashed_ring(s, outline, 3.5, 14), p.rgb("#8ff6ff"), 1.0)
    arrow = turn_arrow(s.g, size - 36, size - 36, 16, 7)
    s.fill(arrow - 3, p.rgb("#0d3f4a"), 0.95)
    s.fill(arrow, p.rgb("#8ff6ff"))
    return s.image()


def turn_sprite(size=160):
    """The turn-over sign of the note that the pile must be turned."""
    s = p.Sprite(size, size)
    c = size / 2
    arrow = turn_arrow(s.g, c, c, 30, 11)
    s.shadow(s.cover(arrow), 0, 2, 2, 0.5)
    s.fill(arrow - 4, IVORY, 0.95)
    s.fill(arrow, INK)
    return s.image()


def turn_badge_sprite(width=160, height=216):
    """The hint's turn-over sign: a small ivory badge with a dark turning arrow at the lower right
    of the face, where the far-side mark keeps its own arrow, leaving the tile's picture in sight.
    As tall as a block's face is to its width, so the badge stays round when stretched over it."""
    s = p.Sprite(width, height)
    cx, cy, r = width - 47, height - 47, 28
    disc = p.circle(s.g, cx, cy, r)
    s.shadow(s.cover(disc), 0, 2, 2, 0.5)
    s.fill(disc, IVORY, 0.97)
    s.fill(p.ring(disc, 2.5), INK, 0.9)
    s.fill(turn_arrow(s.g, cx, cy, 13.5, 6), INK)
    return s.image()


def selected_sprite(size=160):
    """The selected block: a warm wash over the whole face inside a heavy amber rim, so that it is
    told from the thin free rim at any size."""
    s = p.Sprite(size, size)
    c = size / 2
    outline = p.box(s.g, c, c, c - 20, c - 20, 18)
    s.fill(outline, AMBER, 0.38)
    rim = s.cover(p.ring(outline, 11))
    s.glow(rim, 6, AMBER, 0.8)
    s.fill(p.ring(outline, 14), p.rgb("#5a3004"), 0.85)
    s.c.fill(rim, p.mix(AMBER, np.ones(3, np.float32), 0.25), 1.0)
    return s.image()


def focus_sprite(size=160):
    """The keys' focus: a heavy white rim, tinted where it is used, edged in dark on both sides so
    that it reads over the free rim, over the selection and on both skies."""
    s = p.Sprite(size, size)
    c = size / 2
    outline = p.box(s.g, c, c, c - 20, c - 20, 18)
    s.fill(p.ring(outline, 15), p.rgb("#0a1a2e"), 0.9)
    s.c.fill(s.cover(p.ring(outline, 9)), np.ones(3, np.float32), 1.0)
    return s.image()


def pile_icon():
    """A small stepped pile seen side on, ivory on a dark disc; drawn upside down for the back."""
    s = p.Sprite(64, 64)
    g = s.g
    s.fill(p.circle(g, 32, 32, 29), p.rgb("#1a1410"), 0.9)
    s.fill(p.ring(p.circle(g, 32, 32, 28), 1.5), GOLD)
    steps = p.union(p.box(g, 32, 44, 18, 5, 1.5), p.box(g, 32, 33, 12, 5, 1.5), p.box(g, 32, 22, 6, 5, 1.5))
    s.fill(steps, IVORY)
    return s.image()


def dot_sprite():
    s = p.Sprite(32, 32)
    s.fill(p.circle(s.g, 16, 16, 12) - 2, p.rgb("#5a3004"))
    s.fill(p.circle(s.g, 16, 16, 12), AMBER)
    return s.image()


def menu_button():
    s = p.Sprite(128, 128)
    cx, cy, r = disc_button(s, LACQUER, LACQUER_DARK)
    bars = p.union(*[p.capsule(s.g, cx - r * 0.42, cy + dy * r, cx + r * 0.42, cy + dy * r, r * 0.085)
                     for dy in (-0.3, 0, 0.3)])
    icon(s, bars)
    return s.image()


def shuffle_button(size=128):
    s = p.Sprite(size, size)
    cx, cy, r = disc_button(s, LACQUER, LACQUER_DARK)
    icon(s, shuffle_arrows(s.g, cx - r * 0.08, cy, r))
    return s.image()


def hint_button():
    s = p.Sprite(128, 128)
    cx, cy, r = disc_button(s, LACQUER, LACQUER_DARK)
    g = s.g
    bulb = p.union(p.circle(g, cx, cy - r * 0.14, r * 0.33),
                   p.polygon(g, [(cx - r * 0.22, cy + r * 0.05), (cx + r * 0.22, cy + r * 0.05),
                                 (cx + r * 0.14, cy + r * 0.3), (cx - r * 0.14, cy + r * 0.3)]))
    s.glow(s.cover(bulb), 6, p.rgb("#ffe27a"), 0.7)
    icon(s, bulb, p.rgb("#ffe07a"))
    base = p.union(*[p.box(g, cx, cy + r * (0.36 + i * 0.12), r * 0.15, r * 0.045, r * 0.04) for i in range(2)])
    icon(s, base, IVORY)
    s.fill(p.capsule(g, cx, cy + r * 0.54, cx, cy + r * 0.56, r * 0.06), IVORY)
    filament = polyline(g, [(cx - r * 0.1, cy - r * 0.02), (cx - r * 0.05, cy - r * 0.16),
                            (cx, cy - r * 0.04), (cx + r * 0.05, cy - r * 0.16), (cx + r * 0.1, cy - r * 0.02)],
                        r * 0.025)
    s.fill(filament, p.rgb("#c47a10"))
    for a in (-math.pi / 2, -math.pi / 2 - 0.75, -math.pi / 2 + 0.75, math.pi, 0):
        d0, d1 = r * 0.45, r * 0.58
        ox, oy = cx, cy - r * 0.14
        icon(s, p.capsule(g, ox + math.cos(a) * d0, oy + math.sin(a) * d0,
                          ox + math.cos(a) * d1, oy + math.sin(a) * d1, r * 0.035), p.rgb("#ffe07a"))
    return s.image()


def undo_button():
    """A hooked arrow turning back to the left: take the last move back."""
    s = p.Sprite(128, 128)
    cx, cy, r = disc_button(s, LACQUER, LACQUER_DARK)
    g = s.g
    t = r * 0.085
    hook = arc(g, cx + r * 0.05, cy + r * 0.05, r * 0.34, t * 2, -math.pi / 2, math.pi / 2)
    tail = p.capsule(g, cx + r * 0.05, cy + r * 0.39, cx - r * 0.3, cy + r * 0.39, t)
    stem = p.capsule(g, cx + r * 0.05, cy - r * 0.29, cx - r * 0.22, cy - r * 0.29, t)
    head = arrow_head(g, (cx - r * 0.55, cy - r * 0.29), (-1, 0), r * 0.3)
    icon(s, p.union(hook, tail, stem, head))
    return s.image()


def sound_button(on):
    s = p.Sprite(128, 128)
    cx, cy, r = disc_button(s, LACQUER, LACQUER_DARK)
    g = s.g
    shape = speaker(g, cx - r * 0.08, cy, r)
    if on:
        waves = p.union(*[arc(g, cx - r * 0.08, cy, r * k, r * 0.07, -0.75, 0.75) for k in (0.2, 0.38)])
        shape = p.union(shape, waves)
    icon(s, shape)
    if not on:
        cross = p.union(p.capsule(g, cx + r * 0.12, cy - r * 0.2, cx + r * 0.46, cy + r * 0.2, r * 0.07),
                        p.capsule(g, cx + r * 0.12, cy + r * 0.2, cx + r * 0.46, cy - r * 0.2, r * 0.07))
        icon(s, cross, p.rgb("#ffcf6a"))
    return s.image()


def hand_sprite():
    """A pointing hand, index finger up, as a white glove with a dark outline."""
    s = p.Sprite(160, 192)
    g = s.g
    palm = p.box(g, 84, 128, 38, 36, 18)
    index = p.capsule(g, 66, 24, 66, 110, 12.5)
    fingers = p.union(*[p.capsule(g, x, 92 + k, x, 118, 11.5) for x, k in ((91, 2), (113, 8), (132, 18))])
    thumb = p.capsule(g, 44, 132, 26, 104, 12)
    cuff = p.box(g, 88, 176, 34, 12, 4)
    hand = p.union(palm, index, fingers, thumb)
    outline = p.union(hand, cuff) - 4.5
    s.shadow(s.cover(outline), 3, 4, 4, 0.35)
    s.fill(outline, INK)
    skin = vertical(s, np.ones(3, np.float32), p.rgb("#e2ddd3"), 20, 180)
    s.fill(hand, skin)
    s.fill(cuff, p.rgb("#d8d2c6"))
    for x, y0, y1 in ((78, 96, 112), (102, 100, 116), (122, 108, 122)):
        s.fill(p.capsule(g, x, y0, x, y1, 1.3), INK, 0.6)
    s.fill(p.ellipse(g, 66, 32, 7, 8), p.rgb("#d9d4ca"))
    return s.image()


def panel_sprite():
    s = p.Sprite(256, 256)
    g = s.g
    outer = p.box(g, 128, 128, 120, 120, 40)
    s.shadow(s.cover(outer), 0, 4, 5, 0.4)
    s.fill(outer, vertical(s, LACQUER, LACQUER_DARK, 8, 248), 0.96)
    s.fill(p.ring(p.box(g, 128, 128, 113, 113, 34), 3), GOLD)
    inner = p.box(g, 128, 128, 106, 106, 28)
    s.fill(inner, vertical(s, p.rgb("#fdf6e4"), p.rgb("#efe2c2"), 20, 236), 0.93)
    return s.image()


def pill_sprite(pressed):
    s = p.Sprite(320, 112)
    g = s.g
    dy = 3 if pressed else 0
    body = p.box(g, 160, 54 + dy, 152, 46, 46)
    s.shadow(s.cover(body), 0, 2 if pressed else 5, 3, 0.45)
    s.fill(body, vertical(s, GOLD * 1.05, GOLD_DARK, 8 + dy, 100 + dy))
    face = p.box(g, 160, 54 + dy, 146, 40, 40)
    top, bottom = (LACQUER_DARK, LACQUER * 0.9) if pressed else (LACQUER * 1.08, LACQUER_DARK)
    s.fill(face, vertical(s, top, bottom, 14 + dy, 94 + dy))
    if not pressed:
        gloss = np.maximum(p.box(g, 160, 34, 130, 16, 16), face)
        s.fill(gloss, np.ones(3, np.float32), 0.14)
    return s.image()


def caption_sprite(opacity=0.58):
    s = p.Sprite(160, 64)
    body = p.box(s.g, 80, 32, 74, 26, 24)
    s.fill(body, p.rgb("#1a1410"), opacity)
    s.fill(p.ring(p.box(s.g, 80, 32, 72, 24, 22), 1.5), GOLD, 0.85)
    return s.image()


def padlock(g, cx, cy, k):
    body = p.box(g, cx, cy + 6 * k, 15 * k, 12 * k, 3 * k)
    shackle = np.maximum(p.ring(p.circle(g, cx, cy - 4 * k, 9.5 * k), 4.5 * k), g.y - (cy + 2 * k))
    return p.union(body, shackle)


def star_shape(g, cx, cy, r, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return p.polygon(g, pts)


def level_button(state):
    s = p.Sprite(128, 128)
    g = s.g
    if state == "locked":
        cx, cy, r = disc_button(s, STONE, STONE_DARK, rim=p.rgb("#b8bcc2"))
        lock = padlock(g, cx + r * 0.5, cy + r * 0.46, 1.15)
        s.shadow(s.cover(lock), 0, 1.5, 1.5, 0.5)
        s.fill(lock - 3, p.rgb("#3a3d42"))
        s.fill(lock, p.rgb("#e8c668"))
    elif state == "open":
        disc_button(s, LACQUER, LACQUER_DARK)
    else:
        cx, cy, r = disc_button(s, JADE, JADE_DARK)
        st = star_shape(g, cx + r * 0.55, cy - r * 0.55, r * 0.34)
        s.shadow(s.cover(st), 0, 1.5, 1.5, 0.5)
        s.fill(st - 2.5, GOLD_DARK)
        s.fill(st, vertical(s, p.rgb("#ffe58a"), GOLD, cy - r, cy - r * 0.2))
    return s.image()


def arrow_sprite(direction):
    s = p.Sprite(96, 128)
    g = s.g
    sx = 1 if direction == "right" else -1
    cx = 48
    pts = [(cx - sx * 14, 22), (cx + sx * 18, 64), (cx - sx * 14, 106)]
    outline = polyline(g, pts, 15)
    s.shadow(s.cover(outline), 0, 3, 3, 0.45)
    s.fill(outline, GOLD_DARK)
    s.fill(polyline(g, pts, 11.5), vertical(s, p.rgb("#ffe6a0"), GOLD, 16, 112))
    return s.image()


def star_sprite():
    s = p.Sprite(96, 96)
    g = s.g
    st = star_shape(g, 48, 51, 42)
    s.shadow(s.cover(st), 0, 3, 3, 0.4)
    s.fill(st, GOLD_DARK)
    s.fill(star_shape(g, 48, 51, 37), vertical(s, p.rgb("#fff0a8"), p.rgb("#e0a634"), 10, 90))
    # a facet per arm: the half on the light side is brighter
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        tip = (48 + math.cos(a) * 37, 51 + math.sin(a) * 37)
        side = (48 + math.cos(a + math.pi / 5) * 16.6, 51 + math.sin(a + math.pi / 5) * 16.6)
        s.fill(p.polygon(g, [(48, 51), tip, side]), np.ones(3, np.float32), 0.22)
    return s.image()


def white_sprite():
    return Image.new("RGBA", (8, 8), (255, 255, 255, 255))


SPRITES = {
    "selected": selected_sprite,
    "mark": mark_sprite,
    "mark_far": mark_far_sprite,
    "focus": focus_sprite,
    "turn": turn_sprite,
    "turn_badge": turn_badge_sprite,
    "pile": pile_icon,
    "dot": dot_sprite,
    "button_menu": menu_button,
    "button_shuffle": shuffle_button,
    "button_hint": hint_button,
    "button_undo": undo_button,
    "shuffle_icon": lambda: shuffle_button(256),
    "hand": hand_sprite,
    "panel": panel_sprite,
    "button": lambda: pill_sprite(False),
    "button_pressed": lambda: pill_sprite(True),
    "caption": caption_sprite,
    "caption_solid": lambda: caption_sprite(1.0),
    "level_locked": lambda: level_button("locked"),
    "level_open": lambda: level_button("open"),
    "level_solved": lambda: level_button("solved"),
    "arrow_left": lambda: arrow_sprite("left"),
    "arrow_right": lambda: arrow_sprite("right"),
    "sound_on": lambda: sound_button(True),
    "sound_off": lambda: sound_button(False),
    "star": star_sprite,
    "white": white_sprite,
}


def pack(images, width):
    """Shelf packing, tallest first; returns positions and the atlas height."""
    order = sorted(images, key=lambda n: (-images[n].height, n))
    x = y = shelf = 0
    places = {}
    for name in order:
        w, h = images[name].size
        if x + w + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + PAD, y + PAD)
        x += w + 2 * PAD
        shelf = max(shelf, h + 2 * PAD)
    height = y + shelf
    return places, (height + 63) // 64 * 64


def main(png_path, json_path):
    images = {name: make() for name, make in SPRITES.items()}
    width = 1024
    places, height = pack(images, width)
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, img in images.items():
        atlas.paste(img, places[name])
    p.save_png(atlas, png_path, colours=256)
    sprites = {name: [*places[name], *images[name].size] for name in SPRITES}
    with open(json_path, "w", encoding="utf-8") as out:
        out.write('{"size": [%d, %d], "sprites": {\n' % (width, height))
        out.write(",\n".join('  "%s": %s' % (n, json.dumps(v)) for n, v in sprites.items()))
        out.write("\n}}\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
