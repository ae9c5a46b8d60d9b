"""Paints the two sky panoramas.

The skies are equirectangular (longitude across, the zenith on the top row,
the nadir on the bottom row), seamless where the left and right edges meet,
and smooth towards the poles. The sky sphere is rolled in the game scene, so
any part of it may end up behind the board: the ground half is painted with
as much care as the sky half.

texture.png: a bamboo wood by day. Stalks stand at random distances; one seen
from the eye is a vertical band of constant angular width, its knots at the
latitudes atan(height / distance), so the wood stays in perspective.
texture2.png: a summer night: stars and the Milky Way, a moon, a line of trees
on the far shore of a still lake that mirrors it all, fireflies over the shore.

Both are painted at 2048 x 1024, so that stars, fireflies and knots keep
their angular sizes, and saved at 1280 x 640 to keep the page's download
small: the camera's 50 degrees then span some 180 rows, stretched over the
screen. The wood is cut to 256 colours (a median cut, whose flat areas its
leaves and litter hide); the night keeps all its colours, as any palette
rings the glow of the moon and the fireflies.
"""
import math
import sys

import numpy as np
from PIL import Image, ImageDraw

import paint as p

W, H = 2048, 1024
SAVED = (1280, 640)


class Sphere:
    """Longitude and latitude (radians) of every pixel of a W x H panorama."""

    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        x = (np.arange(w, dtype=np.float32) + 0.5) / w
        y = (np.arange(h, dtype=np.float32) + 0.5) / h
        self.lon = (x * 2 * math.pi)[None, :].repeat(h, 0)
        self.lat = ((0.5 - y) * math.pi)[:, None].repeat(w, 1)
        self.col = x * 2 * math.pi
        self.row_lat = (0.5 - y) * math.pi


def wrap(d):
    """Angle difference folded into -pi..pi."""
    return (d + math.pi) % (2 * math.pi) - math.pi


def periodic_noise(w, h, cells_x, cells_y, rng, octaves=4, wrap_y=False):
    """Fractal value noise in 0..1 that wraps across the left/right edge (and top/bottom if asked)."""
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        lattice = rng.random((cells_y + 2, cells_x)).astype(np.float32)
        if wrap_y:
            lattice[cells_y] = lattice[0]
        u = (np.arange(w, dtype=np.float32) + 0.5) / w * cells_x
        v = (np.arange(h, dtype=np.float32) + 0.5) / h * cells_y
        i0 = np.floor(u).astype(int) % cells_x
        i1 = (i0 + 1) % cells_x
        j0 = np.floor(v).astype(int)
        fu = p.smoothstep(0, 1, u - np.floor(u))[None, :]
        fv = p.smoothstep(0, 1, v - np.floor(v))[:, None]
        a = lattice[j0][:, i0] * (1 - fu) + lattice[j0][:, i1] * fu
        b = lattice[j0 + 1][:, i0] * (1 - fu) + lattice[j0 + 1][:, i1] * fu
        total += (a * (1 - fv) + b * fv) * amp
        norm += amp
        amp *= 0.5
        cells_x *= 2
        cells_y *= 2
    return total / norm


def to_pixels(lon, lat, w=W, h=H):
    return lon / (2 * math.pi) * w, (0.5 - lat / math.pi) * h


class ShapeLayer:
    """Antialiased polygons drawn on the panorama at twice its size, wrapped across the seam."""

    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.img = Image.new("L", (w * 2, h * 2), 0)
        self.draw = ImageDraw.Draw(self.img)

    def polygon(self, pts_px, value=255):
        for offset in (-self.w, 0, self.w):
            self.draw.polygon([(float(x + offset) * 2, float(y) * 2) for x, y in pts_px], fill=value)

    def leaf(self, lon, lat, length_deg, width_deg, angle):
        """A pointed leaf in the sky's local tangent plane (stretched by 1/cos(lat) on the panorama)."""
        pts = []
        for i in range(13):
            t = i / 12
            side = math.sin(t * math.pi) ** 0.8 * width_deg / 2
            pts.append((t * length_deg, side))
        pts += [(t, -s) for t, s in reversed(pts[1:-1])]
        c, s = math.cos(angle), math.sin(angle)
        stretch = 1 / max(math.cos(lat), 0.2)
        out = []
        for u, v in pts:
            du, dv = u * c - v * s, u * s + v * c
            lo = lon + math.radians(du) * stretch
            la = lat + math.radians(dv)
            out.append(to_pixels(lo, la, self.w, self.h))
        self.polygon(out)

    def mask(self):
        small = self.img.resize((self.w, self.h), Image.LANCZOS)
        return np.asarray(small, dtype=np.float32) / 255.0


def save(rgb, path, colours=None):
    img = Image.fromarray((np.clip(rgb, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")
    p.save_png(img, path, size=SAVED, colours=colours, method=Image.Quantize.MEDIANCUT)


# ---- a bamboo wood by day --------------------------------------------------------

def bamboo_wood(path):
    rng = np.random.default_rng(11)
    sp = Sphere()
    lat = sp.lat
    up = np.clip(lat / (math.pi / 2), -1, 1)

    # light through the canopy above, misty green at eye level, moss and leaf litter below
    zenith = p.rgb("#f4f8d8")
    canopy = p.rgb("#b9d98a")
    mist = p.rgb("#cfe3b4")
    floor_near = p.rgb("#7f8a44")
    floor_deep = p.rgb("#5a5a2c")
    sky = p.mix(mist, canopy, p.smoothstep(0.05, 0.55, up))
    sky = p.mix(sky, zenith, p.smoothstep(0.7, 1.0, up))
    ground = p.mix(mist, floor_near, p.smoothstep(0.0, -0.12, up))
    ground = p.mix(ground, floor_deep, p.smoothstep(-0.2, -0.9, up))
    img = np.where((up >= 0)[..., None], sky, ground)

    litter = periodic_noise(W, H, 48, 24, rng, 5)
    patches = periodic_noise(W, H, 12, 6, rng, 3)
    below = p.smoothstep(0.0, -0.1, up)
    img = img * (1 + (litter[..., None] - 0.5) * 0.5 * below[..., None])
    img = p.mix(img, p.rgb("#4f6a2a"), np.clip((0.45 - patches) * 3, 0, 1) * below * 0.6)
    # fallen leaves, seen more from above the nearer they lie
    fallen = [ShapeLayer() for _ in range(3)]
    for _ in range(9000):
        la = -math.asin(rng.uniform(0.03, 0.995))
        length = rng.uniform(1.0, 1.8) * (0.25 + 1.2 * abs(math.sin(la)))
        fallen[int(rng.integers(0, 3))].leaf(rng.uniform(0, 2 * math.pi), la, length,
                                            length * rng.uniform(0.18, 0.3), rng.uniform(-math.pi, math.pi))
    for shape, tone in zip(fallen, ("#b7a25a", "#8f7a3c", "#a9b35a")):
        img = p.mix(img, p.rgb(tone) * (0.9 + 0.2 * litter[..., None]), shape.mask() * below * 0.85)

    sun_lon, sun_lat = 1.1, math.radians(58)
    sun_cos = (np.sin(lat) * math.sin(sun_lat)
               + np.cos(lat) * math.cos(sun_lat) * np.cos(sp.lon - sun_lon))
    sun_angle = np.arccos(np.clip(sun_cos, -1, 1))

    # stalks, far to near: far ones thin and lost in the mist, near ones thick and deep green
    stalks = []
    for layer, (count, dist_range) in enumerate(((140, (18, 40)), (70, (8, 18)), (26, (3, 8)))):
        for _ in range(count):
            stalks.append((rng.uniform(*dist_range), rng.uniform(0, 2 * math.pi), layer))
    stalks.sort(key=lambda s: -s[0])
    eye = 1.6
    leaves = [ShapeLayer() for _ in range(3)]
    for dist, lon0, layer in stalks:
        radius = rng.uniform(0.05, 0.085)
        half = math.atan(radius / dist)
        d = wrap(sp.col - lon0)
        cols = np.abs(d) < half + 4 * math.pi / W
        if not cols.any():
            continue
        across = np.clip(d[cols] / half, -1.2, 1.2)
        edge = np.clip((half - np.abs(d[cols])) * W / (2 * math.pi) + 0.5, 0, 1)
        base_lat = -math.atan(eye / dist)
        top_lat = math.radians(rng.uniform(70, 84))
        rows = sp.row_lat
        vertical = p.smoothstep(base_lat - 0.004, base_lat + 0.004, rows) * p.smoothstep(top_lat, top_lat - 0.2, rows)
        haze = np.clip((dist - 3) / 40, 0, 0.85)
        hue = rng.uniform(-0.06, 0.06)
        green = p.rgb("#3f8f2f") + np.array([hue, hue * 0.5, -hue], np.float32)
        light = np.clip(0.55 + 0.45 * -across, 0.15, 1)[None, :, None] ** 1.3
        colour = green[None, None, :] * (0.55 + 0.75 * light)
        colour = colour + (np.array([0.9, 1.0, 0.75], np.float32) * np.exp(-((across + 0.45) ** 2) / 0.03)[None, :, None] * 0.22)
        # knots every ~0.35 m of height, a dark line and a pale ring under it
        heights = np.tan(rows) * dist + eye
        phase = (heights / 0.36 + lon0 * 7) % 1.0
        from_knot = np.minimum(phase, 1 - phase) * 0.36
        px_per_metre = H / math.pi * np.cos(rows) ** 2 / dist
        knot_half = 0.015 * px_per_metre
        knot = (np.clip(np.maximum(knot_half, 0.6) - from_knot * px_per_metre + 0.5, 0, 1)
                * np.minimum(1, knot_half / 0.6))
        colour = colour * (1 - 0.4 * knot)[:, None, None]
        colour = p.mix(colour, mist[None, None, :] * 1.02, haze)
        cover = (vertical[:, None] * edge[None, :])[..., None]
        block = img[:, cols]
        img[:, cols] = block * (1 - cover) + colour * cover
        # drooping twigs of leaves high up on the stalk; far stalks are left to the haze
        if layer == 0:
            continue
        for _ in range(int(rng.integers(10, 18) if layer == 1 else rng.integers(26, 40))):
            la = rng.uniform(math.radians(28), top_lat - 0.05)
            reach = dist / math.cos(la)
            side = rng.choice((-1, 1))
            twig_lon = lon0 + side * rng.uniform(0.3, 1.2) * half * 2
            for _ in range(int(rng.integers(4, 8))):
                length = math.degrees(rng.uniform(0.13, 0.22) / reach)
                leaves[layer].leaf(twig_lon + rng.normal(0, 0.5 * half), la + rng.normal(0, 0.012),
                                   length, length * 0.2,
                                   -math.pi / 2 + side * rng.uniform(0.2, 1.3))
    for layer, shape in enumerate(leaves):
        if layer == 0:
            continue
        m = shape.mask()
        tone = p.mix(p.rgb("#9cc858"), p.rgb("#3d8a2a"), layer - 1)
        tone = tone * (1 + (periodic_noise(W, H, 64, 32, rng, 2)[..., None] - 0.5) * 0.5)
        tone = p.mix(tone, mist, 0.35 - (layer - 1) * 0.25)
        img = p.mix(img, tone, m)

    # the canopy overhead: soft layers of foliage with bright gaps, paling into light at the zenith
    foliage = periodic_noise(W, H, 40, 20, rng, 5)
    canopy_cover = np.clip((foliage - 0.42) * 4, 0, 1) * p.smoothstep(0.3, 0.7, up) * (1 - p.smoothstep(0.88, 0.98, up))
    canopy_tone = p.mix(p.rgb("#7fb04a"), p.rgb("#c8e07a"), periodic_noise(W, H, 160, 80, rng, 2))
    img = p.mix(img, canopy_tone, canopy_cover * 0.85)

    # sunlight: a warm glow around the sun and long soft rays through the canopy
    glow = np.exp(-sun_angle ** 2 / 0.02) * 0.9 + np.exp(-sun_angle ** 2 / 0.25) * 0.35
    rays = periodic_noise(W, H, 90, 2, rng, 2)
    ray_fall = np.exp(-sun_angle ** 2 / 0.8) * p.smoothstep(-0.3, 0.4, up)
    light = glow + np.clip(rays - 0.5, 0, 1) * 1.2 * ray_fall
    img = img + np.array([1.0, 0.95, 0.7], np.float32) * light[..., None] * 0.45
    img = img + np.array([1, 1, 0.9], np.float32) * p.smoothstep(math.radians(1.6), 0, sun_angle)[..., None]

    # smooth out the poles, where the panorama's rows shrink to a point
    img = p.mix(img, img.mean(axis=1, keepdims=True).repeat(W, 1), p.smoothstep(0.93, 1.0, np.abs(up)))
    # the leaves make this one large as full colour; a 256-colour palette shows no banding here
    save(img, path, colours=256)


# ---- a summer night ------------------------------------------------------------------

def summer_night(path):
    rng = np.random.default_rng(23)
    sp = Sphere()
    lat, lon = sp.lat, sp.lon
    up = np.clip(lat / (math.pi / 2), -1, 1)

    zenith = p.rgb("#040a22")
    high = p.rgb("#0b1a4a")
    horizon = p.rgb("#2a4a8a")
    glow = p.rgb("#3f6aa0")
    sky = p.mix(horizon, high, p.smoothstep(0.0, 0.45, up))
    sky = p.mix(sky, zenith, p.smoothstep(0.45, 1.0, up))
    sky = p.mix(sky, glow, np.exp(-(up / 0.06) ** 2) * 0.6)
    img = sky.copy()

    # the Milky Way: a tilted great circle of faint cloudy light
    pole = np.array([math.cos(0.9) * math.cos(2.0), math.cos(0.9) * math.sin(2.0), math.sin(0.9)])
    v = np.stack([np.cos(lat) * np.cos(lon), np.cos(lat) * np.sin(lon), np.sin(lat)], -1)
    band = np.abs(v @ pole)
    clouds = periodic_noise(W, H, 32, 16, rng, 5)
    milky = np.exp(-(band / 0.16) ** 2) * (0.35 + clouds) * p.smoothstep(0.0, 0.15, up)
    img = img + np.array([0.55, 0.6, 0.85], np.float32) * milky[..., None] * 0.28

    # stars: many faint, few bright, thicker along the Milky Way, fading into the horizon haze
    n = 5200
    s_lon = rng.uniform(0, 2 * math.pi, n)
    s_lat = np.arcsin(rng.uniform(0.02, 1, n))
    keep = rng.random(n) < 0.35 + 0.65 * np.exp(-(np.abs(
        np.stack([np.cos(s_lat) * np.cos(s_lon), np.cos(s_lat) * np.sin(s_lon), np.sin(s_lat)], -1) @ pole) / 0.2) ** 2)
    s_lon, s_lat = s_lon[keep], s_lat[keep]
    mags = rng.pareto(2.2, len(s_lon)) * 0.25 + 0.15
    stars = np.zeros((H, W), np.float32)
    tint = np.zeros((H, W, 3), np.float32)
    for lo, la, m in zip(s_lon, s_lat, mags):
        x, y = to_pixels(lo, la)
        r = min(0.6 + m * 0.9, 2.6)
        stretch = 1 / max(math.cos(la), 0.25)
        x0, x1 = int(x - r * stretch - 2), int(x + r * stretch + 3)
        y0, y1 = max(int(y - r - 2), 0), min(int(y + r + 3), H)
        yy, xx = np.mgrid[y0:y1, x0:x1]
        d = np.hypot((xx + 0.5 - x) / stretch, yy + 0.5 - y)
        spot = np.clip(min(m, 1.6) * np.exp(-(d / r) ** 2 * 2.5), 0, 2)
        cols = xx % W
        stars[yy, cols] = np.maximum(stars[yy, cols], spot)
        colour = p.mix(p.rgb("#aac4ff"), p.rgb("#fff0d0"), rng.random())
        tint[yy, cols] = np.where((spot > 0.02)[..., None], colour, tint[yy, cols])
    fade = p.smoothstep(0.0, 0.18, up)
    img = img + tint * (stars * fade)[..., None]

    # the moon with a soft halo
    moon_lon, moon_lat = 4.1, math.radians(32)
    moon_cos = np.sin(lat) * math.sin(moon_lat) + np.cos(lat) * math.cos(moon_lat) * np.cos(lon - moon_lon)
    moon_angle = np.arccos(np.clip(moon_cos, -1, 1))
    radius = math.radians(3.6)
    halo = np.exp(-moon_angle ** 2 / 0.012) * 0.35 + np.exp(-moon_angle ** 2 / 0.12) * 0.18
    img = img + np.array([0.6, 0.7, 0.9], np.float32) * halo[..., None]
    disc = np.clip((radius - moon_angle) / (2 * math.pi / W) + 0.5, 0, 1)
    maria = periodic_noise(W, H, 110, 55, rng, 3)
    face = p.mix(p.rgb("#fff8e0"), p.rgb("#cfc9b4"), np.clip((maria - 0.45) * 3, 0, 1))
    img = p.mix(img, face, disc)

    # a line of trees and bamboo against the horizon glow
    treeline = periodic_noise(W, 1, 40, 1, rng, 5)[0]
    tops = math.radians(3) + (treeline - 0.3) * math.radians(9)
    crowns = periodic_noise(W, 1, 300, 1, rng, 3)[0] * math.radians(2.5)
    silhouette = tops + crowns
    sharp = np.clip((silhouette[None, :] - lat) / (math.pi / H) + 0.5, 0, 1)
    trees = p.rgb("#050912")
    img = p.mix(img, trees, sharp * (up >= 0))
    # a still lake below: the sky mirrored, darkened, broken by ripples that grow towards the eye
    upper = img[: H // 2][::-1]
    rows = np.arange(H // 2, dtype=np.float32)
    depth = (rows + 0.5) / (H // 2)
    waves = periodic_noise(W, H // 2, 64, 256, rng, 3) - 0.5
    offset = (waves * (2 + 40 * depth[:, None] ** 1.5)).astype(int)
    cols = (np.arange(W)[None, :] + offset) % W
    rows_src = np.clip(rows[:, None].astype(int) + (waves * 6 * depth[:, None]).astype(int), 0, H // 2 - 1)
    mirrored = upper[rows_src, cols]
    sheen = periodic_noise(W, H // 2, 24, 512, rng, 2)
    water = mirrored * (0.55 - 0.25 * depth[:, None, None]) * (0.85 + 0.3 * sheen[..., None])
    water = water + p.rgb("#02060f") * 0.5
    # the moon's glitter path: broken streaks below it, widening towards the eye
    dlon = wrap(sp.col[None, :] - moon_lon)
    width = 0.025 + 0.12 * depth[:, None]
    streaks = periodic_noise(W, H // 2, 160, 480, rng, 2)
    reach = np.exp(-((depth[:, None] - 0.2) / 0.35) ** 2)
    glitter = np.exp(-(dlon / width) ** 2) * np.clip((streaks - 0.5) * 4, 0, 1) * reach
    water = water + np.array([0.9, 0.9, 0.75], np.float32) * glitter[..., None] * 0.75
    img[H // 2:] = water
    shore = np.exp(-((lat + 0.003) / 0.006) ** 2)
    img = p.mix(img, trees, shore * 0.9)

    # fireflies: warm yellow-green sparks with halos, over the shore and in the water
    flies = np.zeros((H, W), np.float32)
    for _ in range(170):
        lo = rng.uniform(0, 2 * math.pi)
        la = abs(rng.normal(0.0, 0.1)) + 0.004
        x, y = to_pixels(lo, la)
        r = rng.uniform(1.2, 3.0)
        x0, y0 = int(x - 14), max(int(y - 14), 0)
        yy, xx = np.mgrid[y0:min(y0 + 29, H), x0:x0 + 29]
        d = np.hypot(xx + 0.5 - x, yy + 0.5 - y)
        spot = np.exp(-(d / r) ** 2) + 0.25 * np.exp(-(d / (r * 4)) ** 2)
        strength = rng.uniform(0.5, 1.0)
        flies[yy, xx % W] += spot * strength
        mirror_y = H - 1 - yy
        flies[mirror_y, xx % W] += spot * strength * 0.35
    img = img + np.array([0.85, 1.0, 0.35], np.float32) * np.clip(flies, 0, 1.5)[..., None]

    img = p.mix(img, img.mean(axis=1, keepdims=True).repeat(W, 1), p.smoothstep(0.94, 1.0, np.abs(up)))
    save(img, path)


def main(out_dir):
    bamboo_wood(f"{out_dir}/texture.png")
    summer_night(f"{out_dir}/texture2.png")


if __name__ == "__main__":
    main(sys.argv[1])
