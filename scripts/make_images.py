#!/usr/bin/env python3
"""Draws the program's icons, logo and busy animations into resources/images/.

Shapes are signed distance functions rendered with analytic anti-aliasing;
Pillow writes the files. Every icon is drawn twice, at its size and at twice
its size ("name@2x.png"), which Qt picks for scaled displays. The program's
mark goes into app.ico and, for the desktop's icon theme, into app_<size>.png.
The output is deterministic, so running the script again changes no file.

Run by hand when a drawing changes; it needs Debian's python3-pil:

    apt-get install python3-pil
    /usr/bin/python3 scripts/make_images.py [output folder]   (default: resources/images)
"""

import math
import os
import sys

from PIL import Image

# --------------------------------------------------------------------------
# Shapes. Coordinates are in design units: 32 units across an icon whatever
# its pixel size, so one drawing serves 16, 32 and 48 pixel versions.


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


class Shape:
    bbox = (-1e9, -1e9, 1e9, 1e9)

    def d(self, x, y):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def d(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    """Approximate distance; good enough for anti-aliasing near the edge."""

    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def d(self, x, y):
        px, py = (x - self.cx) / self.rx, (y - self.cy) / self.ry
        k = math.hypot(px, py)
        if k == 0:
            return -min(self.rx, self.ry)
        gx, gy = px / self.rx, py / self.ry
        return (k - 1.0) * k / math.hypot(gx, gy)


class RRect(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = (x1 - x0) / 2, (y1 - y0) / 2
        self.r = min(r, self.hx, self.hy)
        self.bbox = (x0, y0, x1, y1)

    def d(self, x, y):
        qx = abs(x - self.cx) - self.hx + self.r
        qy = abs(y - self.cy) - self.hy + self.r
        return (math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0)
                - self.r)


class Seg(Shape):
    """A stroke from a to b of width w with round ends."""

    def __init__(self, ax, ay, bx, by, w):
        self.a, self.b, self.h = (ax, ay), (bx, by), w / 2
        self.bbox = (min(ax, bx) - self.h, min(ay, by) - self.h,
                     max(ax, bx) + self.h, max(ay, by) + self.h)

    def d(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        ee = ex * ex + ey * ey
        t = clamp((wx * ex + wy * ey) / ee) if ee else 0.0
        return math.hypot(wx - ex * t, wy - ey * t) - self.h


class Poly(Shape):
    def __init__(self, pts):
        self.pts = list(pts)
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def d(self, x, y):
        pts = self.pts
        best = float("inf")
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            ee = ex * ex + ey * ey
            t = clamp((wx * ex + wy * ey) / ee) if ee else 0.0
            dx, dy = wx - ex * t, wy - ey * t
            best = min(best, dx * dx + dy * dy)
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / ey:
                inside = not inside
            j = i
        dist = math.sqrt(best)
        return -dist if inside else dist


class Arc(Shape):
    """Stroke of width w along a circle from angle a0 to a1 (degrees,
    clockwise on screen, 0 = right, 90 = down), with round ends."""

    def __init__(self, cx, cy, r, w, a0, a1):
        self.cx, self.cy, self.r, self.h = cx, cy, r, w / 2
        self.a0, self.span = a0 % 360, (a1 - a0) % 360 or 360
        self.ends = [(cx + r * math.cos(math.radians(a)),
                      cy + r * math.sin(math.radians(a))) for a in (a0, a1)]
        e = r + self.h
        self.bbox = (cx - e, cy - e, cx + e, cy + e)

    def d(self, x, y):
        a = math.degrees(math.atan2(y - self.cy, x - self.cx))
        if (a - self.a0) % 360 <= self.span:
            return abs(math.hypot(x - self.cx, y - self.cy) - self.r) - self.h
        return min(math.hypot(x - ex, y - ey) for ex, ey in self.ends) - self.h


class Stroke(Shape):
    """The outline of a shape, w wide, centred on its edge."""

    def __init__(self, shape, w):
        self.s, self.h = shape, w / 2
        x0, y0, x1, y1 = shape.bbox
        self.bbox = (x0 - self.h, y0 - self.h, x1 + self.h, y1 + self.h)

    def d(self, x, y):
        return abs(self.s.d(x, y)) - self.h


class Grow(Shape):
    """The shape made larger by k (smaller for negative k)."""

    def __init__(self, shape, k):
        self.s, self.k = shape, k
        x0, y0, x1, y1 = shape.bbox
        m = max(k, 0.0)
        self.bbox = (x0 - m, y0 - m, x1 + m, y1 + m)

    def d(self, x, y):
        return self.s.d(x, y) - self.k


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes
        self.bbox = (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                     max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes))

    def d(self, x, y):
        return min(s.d(x, y) for s in self.shapes)


class Diff(Shape):
    def __init__(self, a, *cut):
        self.a, self.cut = a, cut
        self.bbox = a.bbox

    def d(self, x, y):
        return max([self.a.d(x, y)] + [-c.d(x, y) for c in self.cut])


class Inter(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def d(self, x, y):
        return max(self.a.d(x, y), self.b.d(x, y))


class Rotate(Shape):
    """The shape turned by deg degrees (clockwise on screen) about (cx, cy)."""

    def __init__(self, shape, deg, cx=16, cy=16):
        self.s, self.cx, self.cy = shape, cx, cy
        t = math.radians(deg)
        self.c, self.sn = math.cos(t), math.sin(t)
        x0, y0, x1, y1 = shape.bbox
        corners = [self._fwd(px, py) for px in (x0, x1) for py in (y0, y1)]
        self.bbox = (min(p[0] for p in corners), min(p[1] for p in corners),
                     max(p[0] for p in corners), max(p[1] for p in corners))

    def _fwd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return (self.cx + dx * self.c - dy * self.sn, self.cy + dx * self.sn + dy * self.c)

    def d(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.s.d(self.cx + dx * self.c + dy * self.sn,
                        self.cy - dx * self.sn + dy * self.c)


# --------------------------------------------------------------------------
# Colours and the canvas


def rgb(h):
    return (int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(v * f for v in c)
    t = f - 1
    return tuple(v + (255 - v) * t for v in c)


def vgrad(top, bottom, y0, y1):
    def colour(_x, y):
        t = clamp((y - y0) / (y1 - y0)) if y1 != y0 else 0.0
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


BLUE = rgb("#2f6fbf")
NAVY = rgb("#24466e")
GREEN = rgb("#3c9d3c")
RED = rgb("#cf3a2f")
ORANGE = rgb("#e58b1c")
YELLOW = rgb("#f3c233")
GREY = rgb("#5b6675")
STEEL = rgb("#8794a3")
LIGHT = rgb("#d5dbe2")
WHITE = (255, 255, 255)
INK = rgb("#2b2f36")


class Canvas:
    def __init__(self, w, h=None, units=32.0):
        self.w, self.h = w, h if h is not None else w
        self.k = w / units          # pixels per design unit
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.w * self.h)]

    def fill(self, shape, colour, opacity=1.0):
        k = self.k
        x0, y0, x1, y1 = shape.bbox
        ix0 = max(0, int(math.floor(x0 * k)) - 1)
        iy0 = max(0, int(math.floor(y0 * k)) - 1)
        ix1 = min(self.w, int(math.ceil(x1 * k)) + 1)
        iy1 = min(self.h, int(math.ceil(y1 * k)) + 1)
        for py in range(iy0, iy1):
            y = (py + 0.5) / k
            row = py * self.w
            for px in range(ix0, ix1):
                x = (px + 0.5) / k
                cov = clamp(0.5 - shape.d(x, y) * k) * opacity
                if cov <= 0.0:
                    continue
                c = colour(x, y) if callable(colour) else colour
                p = self.px[row + px]
                a = p[3]
                na = cov + a * (1 - cov)
                for i in range(3):
                    p[i] = (c[i] * cov + p[i] * a * (1 - cov)) / na
                p[3] = na

    def body(self, shape, colour, border=None, bw=1.0, light=1.18):
        """A filled shape with a darker rim and a soft top-to-bottom
        gradient: the one look every icon shares."""
        x0, y0, x1, y1 = shape.bbox
        self.fill(shape, border or shade(colour, 0.72))
        self.fill(Grow(shape, -bw), vgrad(shade(colour, light), colour, y0, y1))

    def rgba8(self):
        out = bytearray()
        for r, g, b, a in self.px:
            out += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
        return bytes(out)


# --------------------------------------------------------------------------
# Writers: the canvases go to Pillow, which does the file formats.


def image_of(cv):
    return Image.frombytes("RGBA", (cv.w, cv.h), cv.rgba8())


def write_png(path, cv):
    image_of(cv).save(path, "PNG", optimize=True)


def write_ico(path, canvases):
    """One entry per canvas, as drawn (not scaled down from the largest):
    the tray needs the small sizes crisp. BMP entries, which every reader
    of the format takes."""
    images = [image_of(cv) for cv in canvases]
    largest = max(images, key=lambda im: im.width)
    largest.save(path, "ICO", sizes=[im.size for im in images],
                 append_images=[im for im in images if im is not largest],
                 bitmap_format="bmp")


def write_gif(path, frames, delay_ms=100, matte=(240, 240, 240), loop=True):
    """Frames of equal size on a transparent ground, one palette for all.
    Partly covered edge pixels are blended onto the matte (the colour of
    the window behind); a pixel less than 40 % covered is transparent."""
    w, h = frames[0].w, frames[0].h
    flat = []
    for cv in frames:
        ground = Image.new("RGBA", (w, h), matte + (255,))
        rgba = image_of(cv)
        flat.append((Image.alpha_composite(ground, rgba).convert("RGB"),
                     rgba.getchannel("A").point(lambda a: 255 if a < 102 else 0)))
    strip = Image.new("RGB", (w, h * len(flat)))
    for i, (rgb_frame, _) in enumerate(flat):
        strip.paste(rgb_frame, (0, i * h))
    palette = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                             dither=Image.Dither.NONE)
    colours = palette.getpalette()[:255 * 3]
    colours += list(matte) * (256 - len(colours) // 3)
    transparent = 255
    indexed = []
    for rgb_frame, clear in flat:
        p = rgb_frame.quantize(palette=palette, dither=Image.Dither.NONE)
        p.putpalette(colours)
        p.paste(transparent, (0, 0, w, h), clear)
        indexed.append(p)
    extra = {"loop": 0} if loop and len(indexed) > 1 else {}
    indexed[0].save(path, "GIF", save_all=len(indexed) > 1, append_images=indexed[1:],
                    duration=delay_ms, transparency=transparent, disposal=2,
                    optimize=False, **extra)


def write_jpeg(path, cv, quality=92, ground=WHITE):
    base = Image.new("RGBA", (cv.w, cv.h), ground + (255,))
    Image.alpha_composite(base, image_of(cv)).convert("RGB").save(
        path, "JPEG", quality=quality, optimize=True)


# --------------------------------------------------------------------------
# The drawings. Each takes a canvas and draws in its 32-unit square.


def disc(cv, colour):
    cv.body(Circle(16, 16, 14.5), colour)


def draw_plus(cv):
    disc(cv, GREEN)
    cv.fill(Union(Seg(9, 16, 23, 16, 4.6), Seg(16, 9, 16, 23, 4.6)), WHITE)


def draw_minus(cv):
    disc(cv, RED)
    cv.fill(Seg(9, 16, 23, 16, 4.6), WHITE)


def draw_plus2(cv):
    cross = Union(RRect(12, 3, 20, 29, 1.5), RRect(3, 12, 29, 20, 1.5))
    cv.body(cross, GREEN, bw=2.0)


def draw_turn(cv):
    disc(cv, BLUE)
    cv.fill(Arc(16, 17, 7.5, 3.4, -50, 230), WHITE)
    cv.fill(Seg(16, 7.5, 16, 15, 3.4), WHITE)


def draw_edit(cv):
    # a pencil drawn upright, then turned to write towards the lower left
    body = RRect(12.5, 3, 19.5, 21, 0.8)
    eraser = RRect(12.5, 1, 19.5, 5, 1.6)
    ferrule = RRect(12.2, 4.5, 19.8, 7.5, 0.5)
    wood = Poly([(12.5, 21), (19.5, 21), (16, 28.5)])
    lead = Poly([(14.6, 25.5), (17.4, 25.5), (16, 28.5)])
    parts = [(eraser, rgb("#e98a9a")), (body, YELLOW), (ferrule, STEEL),
             (wood, rgb("#f1d3a2"))]
    for shape, colour in parts:
        cv.body(Rotate(shape, 45, 16, 15), colour)
    cv.fill(Rotate(lead, 45, 16, 15), INK)
    cv.fill(Rotate(Seg(16, 8, 16, 20.5, 1.2), 45, 16, 15), shade(YELLOW, 0.8))


def draw_control_object(cv):
    fob = RRect(9, 2.5, 23, 29.5, 6)
    cv.body(fob, GREY)
    cv.fill(Circle(16, 6.5, 1.4), rgb("#ff5a4a"))
    for x, y in ((12.8, 12.5), (19.2, 12.5), (12.8, 19.5), (19.2, 19.5)):
        cv.body(Circle(x, y, 2.6), LIGHT, bw=0.8)
    cv.fill(RRect(13, 25, 19, 26.4, 0.7), shade(GREY, 1.35))


def draw_sliders(cv):
    for x, knob in ((8, 20), (16, 10), (24, 16)):
        cv.fill(Seg(x, 4, x, 28, 2.4), STEEL)
        cv.body(RRect(x - 4.2, knob - 3, x + 4.2, knob + 3, 1.6), BLUE)


def draw_box(cv):
    cv.fill(Seg(23, 10, 23, 3.5, 1.8), GREY)
    cv.body(Circle(23, 3.2, 1.9), GREY, bw=0.7)
    case = RRect(3.5, 9.5, 28.5, 28.5, 3)
    cv.body(case, STEEL)
    cv.body(RRect(7, 13, 20, 19, 1.2), rgb("#a9d7a0"), border=GREY, bw=0.8)
    cv.fill(Circle(24.5, 14.5, 1.6), rgb("#48c248"))
    cv.fill(Circle(24.5, 19.5, 1.6), rgb("#f4a43a"))
    for x in (8, 12, 16, 20, 24):
        cv.fill(Seg(x, 23.5, x, 25.5, 1.6), shade(STEEL, 0.7))


def draw_plane(cv):
    plane = Union(
        Seg(16, 3.5, 16, 26, 4.2),
        Poly([(16, 11), (30, 19.5), (30, 22), (16, 17.5), (2, 22), (2, 19.5)]),
        Poly([(16, 23), (22, 27.5), (22, 29.5), (16, 27.5), (10, 29.5), (10, 27.5)]))
    cv.body(Rotate(plane, 35, 16, 16), BLUE)


def gear_shape(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Diff(Grow(Poly(pts), 0.6), Circle(cx, cy, hole))


def draw_configuration(cv):
    cv.body(gear_shape(16, 16, 14, 10.5, 8, 4.2), STEEL)


def draw_journal(cv):
    cover = RRect(7, 2.5, 27, 29.5, 2.2)
    cv.body(cover, NAVY)
    cv.fill(RRect(11, 7, 24, 13, 1), shade(NAVY, 1.75))
    for y in (17, 20.5, 24):
        cv.fill(Seg(12, y, 23, y, 1.4), shade(NAVY, 1.5))
    for y in (6, 11, 16, 21, 26):
        cv.fill(Stroke(RRect(4, y - 1.6, 10, y + 1.6, 1.6), 1.3), STEEL)


def page(cv, fold=7.0):
    sheet = Poly([(6, 2.5), (26 - fold, 2.5), (26, 2.5 + fold), (26, 29.5), (6, 29.5)])
    cv.body(sheet, WHITE, border=GREY, light=1.0)
    cv.body(Poly([(26 - fold, 2.5), (26, 2.5 + fold), (26 - fold, 2.5 + fold)]), LIGHT,
            border=GREY, bw=0.8)


def draw_script(cv):
    page(cv)
    for y, x1, c in ((13, 21, BLUE), (17, 18, GREEN), (21, 22, BLUE), (25, 16, ORANGE)):
        cv.fill(Seg(10, y, x1, y, 2), c)


def draw_details(cv):
    disc(cv, BLUE)
    cv.fill(Circle(16, 9.5, 2.3), WHITE)
    cv.fill(RRect(13.9, 13.5, 18.1, 24, 1), WHITE)


def draw_cancel_search(cv):
    cv.fill(Seg(19, 19, 28, 28, 4.4), GREY)
    cv.fill(Circle(13, 13, 9.5), shade(LIGHT, 1.3), opacity=0.85)
    cv.body(Stroke(Circle(13, 13, 9), 3.2), GREY, bw=0.6)
    cv.body(Circle(22.5, 22.5, 7.5), RED)
    cv.fill(Union(Seg(19.6, 19.6, 25.4, 25.4, 2.4), Seg(25.4, 19.6, 19.6, 25.4, 2.4)), WHITE)


def draw_yes(cv):
    tick = Union(Seg(5.5, 16.5, 12.5, 24, 6), Seg(12.5, 24, 26.5, 8, 6))
    cv.body(tick, GREEN, bw=1.2)


def draw_fail(cv):
    cross = Union(Seg(7, 7, 25, 25, 6), Seg(25, 7, 7, 25, 6))
    cv.body(cross, RED, bw=1.2)


def draw_selected(cv):
    disc(cv, BLUE)
    cv.fill(Union(Seg(9, 16, 21, 16, 3.6), Seg(15.5, 10, 21.5, 16, 3.6),
                  Seg(15.5, 22, 21.5, 16, 3.6)), WHITE)


def draw_warning(cv):
    tri = Grow(Poly([(16, 4.5), (28.5, 26.5), (3.5, 26.5)]), 1.8)
    cv.body(tri, YELLOW, border=shade(ORANGE, 0.8), bw=1.2)
    cv.fill(Seg(16, 12, 16, 19.5, 3.2), INK)
    cv.fill(Circle(16, 24, 1.9), INK)


def arrow_head(cx, cy, r, angle, size):
    """Triangle at the end of a clockwise arc, pointing along it."""
    a = math.radians(angle)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)            # clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    return Poly([(px + tx * size, py + ty * size),
                 (px + nx * size * 0.95, py + ny * size * 0.95),
                 (px - nx * size * 0.95, py - ny * size * 0.95)])


def draw_refresh(cv):
    col = BLUE
    for a0 in (200, 20):
        cv.fill(Arc(16, 16, 10, 4.2, a0, a0 + 125), shade(col, 0.72))
        cv.fill(Grow(arrow_head(16, 16, 10, a0 + 125, 5.5), 0.6), shade(col, 0.72))
    for a0 in (200, 20):
        cv.fill(Arc(16, 16, 10, 2.6, a0, a0 + 125), col)
        cv.fill(arrow_head(16, 16, 10, a0 + 125, 5.5), col)


def draw_priority(level, colour):
    def draw(cv):
        for i, (x, top) in enumerate(((4, 22), (13, 14), (22, 6))):
            bar = RRect(x, top, x + 7, 28, 1.2)
            if i < level:
                cv.body(bar, colour, bw=2.0)
            else:
                cv.body(bar, rgb("#e3e7ec"), border=STEEL, bw=2.0, light=1.0)
    return draw


def draw_mark(cv):
    """The program's mark: the radio stick sending, on a blue tile."""
    cv.body(RRect(1.5, 1.5, 30.5, 30.5, 6.5), BLUE, border=NAVY, bw=1.2, light=1.3)
    cv.fill(Stroke(RRect(4.6, 21.2, 9.5, 26.3, 0.6), 1.7), WHITE)
    cv.fill(RRect(9, 19.3, 27.5, 28, 2.4), WHITE)
    cv.fill(Circle(23.5, 23.65, 1.5), BLUE)
    for r in (5.5, 10.5):
        cv.fill(Arc(17, 17, r, 2.8, 222, 318), WHITE)


def draw_stick(cv):
    """USB stick lying at the bottom, for the search animation."""
    cv.body(RRect(2, 22.5, 8, 28.5, 0.6), LIGHT, border=GREY, bw=0.8, light=1.0)
    cv.fill(RRect(3.5, 24.2, 5, 25.2, 0.2), GREY)
    cv.fill(RRect(3.5, 26.0, 5, 27.0, 0.2), GREY)
    cv.body(RRect(7.5, 21, 28, 30, 2.5), NAVY)
    cv.fill(Circle(24, 25.5, 1.3), rgb("#58d058"))


def connect_frames(size=32, steps=8):
    frames = []
    for n in range(steps):
        cv = Canvas(size)
        draw_stick(cv)
        # waves grow out of the stick one by one, then fade together
        shown = min(n, 3)
        fade = 1.0 if n < 5 else 1.0 - (n - 4) / 4.0
        for i in range(shown):
            r = 5 + 5.5 * i
            cv.fill(Arc(17.5, 19, r, 2.6, 215, 325), BLUE, opacity=max(fade, 0.0))
        frames.append(cv)
    return frames


def wait_frames(size=48, dots=12):
    frames = []
    for n in range(dots):
        cv = Canvas(size, units=48)
        for i in range(dots):
            a = 2 * math.pi * i / dots - math.pi / 2
            age = (n - i) % dots          # 0 = the leading dot
            t = age / (dots - 1)
            colour = tuple(b + (l - b) * t for b, l in zip(BLUE, rgb("#c9d3de")))
            r = 4.4 - 1.6 * t
            cv.fill(Circle(24 + 17 * math.cos(a), 24 + 17 * math.sin(a), r), colour)
        frames.append(cv)
    return frames


def draw_logo_picture(w=160, h=200):
    cv = Canvas(w, h, units=w)
    cv.fill(RRect(0, 0, w, h), vgrad(WHITE, rgb("#e7eef7"), 0, h))
    tile = Canvas(80)
    draw_mark(tile)
    # paste the mark at 40, 26 (integral offset, whole pixels)
    for y in range(80):
        for x in range(80):
            src = tile.px[y * 80 + x]
            if src[3] <= 0:
                continue
            dst = cv.px[(y + 26) * w + x + 40]
            a = src[3]
            for i in range(3):
                dst[i] = src[i] * a + dst[i] * (1 - a)
    # the maker's name in strokes
    sw, top, bot = 6.5, 128, 156
    mid = (top + bot) / 2
    word = Union(
        Seg(20, top, 20, bot, sw), Seg(42, top, 21, mid, sw), Seg(26, mid - 3, 43, bot, sw),
        Seg(56, top, 56, bot, sw),
        Seg(68, top, 80.5, bot, sw), Seg(80.5, bot, 93, top, sw),
        Stroke(Ellipse(123, mid, 14.5, 14), sw))
    cv.fill(word, NAVY)
    cv.fill(Seg(20, 174, 140, 174, 2.2), BLUE)
    return cv


ICONS = {
    "plus.png": (32, draw_plus),
    "minus.png": (32, draw_minus),
    "plus2.png": (16, draw_plus2),
    "edit.png": (32, draw_edit),
    "turn.png": (32, draw_turn),
    "control_object.png": (32, draw_control_object),
    "sliders.png": (32, draw_sliders),
    "box.png": (32, draw_box),
    "plane.png": (32, draw_plane),
    "configuration.png": (32, draw_configuration),
    "journal.png": (32, draw_journal),
    "script.png": (32, draw_script),
    "details.png": (32, draw_details),
    "cancel_search.png": (32, draw_cancel_search),
    "yes.png": (32, draw_yes),
    "fail.png": (32, draw_fail),
    "selected.png": (32, draw_selected),
    "warning.png": (32, draw_warning),
    "refresh.png": (32, draw_refresh),
    "priority_no.png": (16, draw_priority(0, STEEL)),
    "priority_low.png": (16, draw_priority(1, GREEN)),
    "priority_medium.png": (16, draw_priority(2, ORANGE)),
    "priority_critical.png": (16, draw_priority(3, RED)),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, (size, draw) in ICONS.items():
        stem, ext = os.path.splitext(name)
        for scale, suffix in ((1, ""), (2, "@2x")):
            cv = Canvas(size * scale)
            draw(cv)
            write_png(os.path.join(out, stem + suffix + ext), cv)
    marks = {}
    for size in (16, 32, 48, 64):
        cv = Canvas(size)
        draw_mark(cv)
        marks[size] = cv
    write_ico(os.path.join(out, "app.ico"), list(marks.values()))
    # The same drawings for the desktop's icon theme (hicolor), which takes
    # PNG files, one size each; they are installed, not built in.
    for size, cv in marks.items():
        write_png(os.path.join(out, "app_%d.png" % size), cv)
    write_gif(os.path.join(out, "logo.gif"), [marks[32]])
    write_gif(os.path.join(out, "logo@2x.gif"), [marks[64]])
    write_jpeg(os.path.join(out, "kivo.jpg"), draw_logo_picture())
    write_gif(os.path.join(out, "connect_anim.gif"), connect_frames(), delay_ms=180)
    write_gif(os.path.join(out, "wait_anim.gif"), wait_frames(), delay_ms=80)


if __name__ == "__main__":
    main()
