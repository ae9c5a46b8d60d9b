"""Small painting kit shared by the picture generators.

Shapes are signed distance fields over a pixel grid (negative inside), turned
into coverage with a one-pixel ramp, so every edge is antialiased without
supersampling tricks. A Canvas keeps premultiplied RGBA floats and composites
each shape "over" what is there; colours may be flat or per-pixel arrays, which
is how gradients and shading are done. Text comes from FreeType through PIL,
drawn large and scaled down, and is used as a coverage mask like any shape.
Pictures are painted at a working size and saved by save_png, which scales
them to the size they are shown at and may cut them to a palette.
"""
import math
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont, features

UKAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def rgb(hex_colour):
    """'#rrggbb' to a float triple in 0..1."""
    h = hex_colour.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], dtype=np.float32)


def mix(a, b, t):
    """Linear blend of two colours (or colour arrays) by t (scalar or array)."""
    t = np.asarray(t, dtype=np.float32)
    if t.ndim:
        t = t[..., None]
    return a * (1 - t) + b * t


def smoothstep(e0, e1, x):
    """Hermite ramp from 0 at e0 to 1 at e1."""
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


class Grid:
    """Pixel-centre coordinates of a w x h image, counted in units of `unit` pixels."""

    def __init__(self, w, h, unit=1.0):
        self.w, self.h = w, h
        self.y, self.x = (np.mgrid[0:h, 0:w].astype(np.float32) + 0.5) * unit


# ---- signed distance fields -------------------------------------------------

def circle(g, cx, cy, r):
    """Disc of radius r around (cx, cy)."""
    return np.hypot(g.x - cx, g.y - cy) - r


def box(g, cx, cy, hw, hh, r=0.0):
    """Rectangle of half sizes hw, hh with corner radius r."""
    qx = np.abs(g.x - cx) - (hw - r)
    qy = np.abs(g.y - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - r


def segment_t(g, ax, ay, bx, by):
    """Projection parameter (0..1) of each pixel on segment a-b, and the offset across it."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = np.clip(((g.x - ax) * dx + (g.y - ay) * dy) / length2, 0.0, 1.0)
    across = ((g.x - ax) * dy - (g.y - ay) * dx) / math.sqrt(length2)
    return t, across


def capsule(g, ax, ay, bx, by, r):
    """Segment a-b thickened to radius r (round caps)."""
    t, _ = segment_t(g, ax, ay, bx, by)
    px, py = ax + (bx - ax) * t, ay + (by - ay) * t
    return np.hypot(g.x - px, g.y - py) - r


def ellipse(g, cx, cy, rx, ry, angle=0.0):
    """Ellipse with radii rx, ry turned by angle (radians); distance is approximate."""
    c, s = math.cos(angle), math.sin(angle)
    dx, dy = g.x - cx, g.y - cy
    u = (dx * c + dy * s) / rx
    v = (-dx * s + dy * c) / ry
    return (np.hypot(u, v) - 1.0) * min(rx, ry)


def polygon(g, points):
    """Closed polygon through points (any winding)."""
    d = np.full(g.x.shape, np.inf, dtype=np.float32)
    inside = np.zeros(g.x.shape, dtype=bool)
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        t, _ = segment_t(g, ax, ay, bx, by)
        d = np.minimum(d, np.hypot(g.x - (ax + (bx - ax) * t), g.y - (ay + (by - ay) * t)))
        crosses = ((ay > g.y) != (by > g.y)) & (
            g.x < (bx - ax) * (g.y - ay) / ((by - ay) if by != ay else 1e-9) + ax)
        inside ^= crosses
    return np.where(inside, -d, d)


def union(*fields):
    return np.minimum.reduce(fields)


def ring(field, width):
    """A band of the given width along the outline of a field."""
    return np.abs(field) - width / 2


def coverage(field, soft=1.0):
    """Field to 0..1 coverage with an antialiasing ramp `soft` pixels wide."""
    return np.clip(0.5 - field / soft, 0.0, 1.0).astype(np.float32)


# ---- masks from text and blur ------------------------------------------------

def text_mask(g, text, font_path, box_xywh, colour_stroke=0, index=0, scale=4, fit="contain",
              align="centre"):
    """Coverage of `text` fitted (keeping its shape) and centred in the box (x, y, w, h).

    colour_stroke thickens the strokes by that many pixels of the grid,
    which gives a thin brush font the body of painted tile characters.
    fit "height" sizes by the box height alone; align "left" puts the text at
    the box's left edge instead of its centre.
    """
    x, y, w, h = box_xywh
    size = 400
    font = ImageFont.truetype(font_path, size, index=index)
    stroke = int(round(colour_stroke * scale))
    probe = Image.new("L", (1, 1))
    bbox = ImageDraw.Draw(probe).textbbox((0, 0), text, font=font, stroke_width=0)
    tw, th = bbox[2] - bbox[0], bbox[3] - bbox[1]
    target_w, target_h = w * scale, h * scale
    k = min((target_w - 2 * stroke) / tw, (target_h - 2 * stroke) / th)
    if fit == "height":
        k = (target_h - 2 * stroke) / th
    font = ImageFont.truetype(font_path, max(4, int(size * k)), index=index)
    bbox = ImageDraw.Draw(probe).textbbox((0, 0), text, font=font, stroke_width=stroke)
    tw, th = bbox[2] - bbox[0], bbox[3] - bbox[1]
    big = Image.new("L", (g.w * scale, g.h * scale), 0)
    ox = x * scale + (0 if align == "left" else (target_w - tw) / 2) - bbox[0]
    oy = y * scale + (target_h - th) / 2 - bbox[1]
    ImageDraw.Draw(big).text((ox, oy), text, font=font, fill=255,
                             stroke_width=stroke, stroke_fill=255)
    small = big.resize((g.w, g.h), Image.LANCZOS)
    return np.asarray(small, dtype=np.float32) / 255.0


def blur(mask, radius):
    """Gaussian blur of a 0..1 mask."""
    img = Image.fromarray(np.clip(mask * 255, 0, 255).astype(np.uint8))
    out = img.filter(ImageFilter.GaussianBlur(radius))
    return np.asarray(out, dtype=np.float32) / 255.0


def shift(mask, dx, dy):
    """Mask moved by whole pixels, filling with zero."""
    out = np.zeros_like(mask)
    h, w = mask.shape
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    out[yd, xd] = mask[ys, xs]
    return out


# ---- the canvas ----------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA float image with "over" compositing."""

    def __init__(self, w, h, background=None):
        self.g = Grid(w, h)
        self.rgb = np.zeros((h, w, 3), dtype=np.float32)
        self.a = np.zeros((h, w), dtype=np.float32)
        if background is not None:
            self.fill(np.ones((h, w), dtype=np.float32), background)

    def fill(self, mask, colour, opacity=1.0):
        """Paint colour (triple or h x w x 3 array) where mask covers, over the current image."""
        m = np.clip(mask * opacity, 0.0, 1.0)
        self.rgb = np.asarray(colour, dtype=np.float32) * m[..., None] + self.rgb * (1 - m[..., None])
        self.a = m + self.a * (1 - m)

    def shadow(self, mask, dx, dy, radius, opacity, colour=(0, 0, 0)):
        """A soft drop shadow of a mask, offset by (dx, dy) pixels."""
        self.fill(blur(shift(mask, dx, dy), radius), np.array(colour, dtype=np.float32), opacity)

    def image(self):
        """The canvas as a PIL RGBA image (straight alpha)."""
        a = np.clip(self.a, 0, 1)
        colour = np.where(a[..., None] > 1e-6, self.rgb / np.maximum(a[..., None], 1e-6), 0)
        data = np.dstack([np.clip(colour, 0, 1), a])
        return Image.fromarray((data * 255 + 0.5).astype(np.uint8), "RGBA")


def downsample(img, w, h):
    """RGBA image scaled to w x h with premultiplied filtering, so edges keep no dark fringe."""
    return img.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


class Sprite:
    """A w x h picture painted at `ss` times its size; every coordinate is in final pixels."""

    def __init__(self, w, h, ss=2):
        self.w, self.h, self.ss = w, h, ss
        self.c = Canvas(w * ss, h * ss)
        self.c.g = Grid(w * ss, h * ss, unit=1.0 / ss)
        self.g = self.c.g

    def cover(self, field):
        """Coverage of a field measured in final pixels."""
        return coverage(field * self.ss)

    def fill(self, field, colour, opacity=1.0):
        """Paint a field; returns its coverage mask."""
        m = self.cover(field)
        self.c.fill(m, colour, opacity)
        return m

    def shadow(self, mask, dx, dy, radius, opacity, colour=(0, 0, 0)):
        """Soft shadow of a mask, offset and blurred in final pixels."""
        self.c.shadow(mask, int(round(dx * self.ss)), int(round(dy * self.ss)), radius * self.ss,
                      opacity, colour)

    def glow(self, mask, radius, colour, opacity):
        """A blurred halo of a mask."""
        self.c.fill(blur(mask, radius * self.ss), colour, opacity)

    def text(self, text, font, box, stroke=0.0, fit="contain", align="centre"):
        """Coverage of text fitted into box (x, y, w, h); see text_mask."""
        s = self.ss
        x, y, w, h = box
        return text_mask(self.g, text, font, (x * s, y * s, w * s, h * s), colour_stroke=stroke * s,
                         fit=fit, align=align)

    def image(self):
        return downsample(self.c.image(), self.w, self.h)


def save_png(img, path, size=None, colours=None, method=Image.Quantize.LIBIMAGEQUANT):
    """Writes a picture as PNG, first scaled to `size` (Lanczos) and cut to a palette of `colours`.

    libimagequant, the default, dithers gently and keeps soft alpha edges, where Pillow's median
    cut bands the smooth gradients of faces and glows; on a busy picture the median cut's flat
    areas show less than the dither. Fully transparent entries are made black, as the painters
    leave them, so filtering at a sprite's edge blends in no stray colour.
    """
    if size and img.size != tuple(size):
        img = img.resize(size, Image.LANCZOS)
    if colours and method == Image.Quantize.LIBIMAGEQUANT:
        if not features.check_feature("libimagequant"):
            sys.exit("save_png: this Pillow has no libimagequant (Debian's python3-pil has it)")
        alpha = img.mode == "RGBA"
        img = img.convert("RGBA").quantize(colours, method=method)
        if alpha:
            palette = img.getpalette("RGBA")
            for i in range(0, len(palette), 4):
                if palette[i + 3] == 0:
                    palette[i:i + 3] = [0, 0, 0]
            img.putpalette(palette, "RGBA")
        else:
            # An opaque picture keeps a plain RGB palette and no transparency chunk.
            img.putpalette(img.getpalette("RGB"), "RGB")
            img.info.pop("transparency", None)
    elif colours:
        img = img.quantize(colours, method=method)
    img.save(path, optimize=True)
