"""Drawing kit shared by every picture: the palette, the point-to-pixel density, fonts and a
supersampled canvas.

Pictures are specified in design points and drawn at DENSITY pixels per point. The engine shows
a picture of N pixels as N / content-scale-factor points, and the launch code sets that factor
to 2.34375 on phones, so this density keeps every picture at the size the layout expects.

Shapes are drawn on a canvas SS times larger than the picture and averaged down, which gives
clean anti-aliased edges without any per-shape filtering. Translucent shapes are blended onto
what is already drawn (plain ImageDraw would replace the pixels instead).
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

# Pixels per design point (the phone content scale factor).
DENSITY = 2.34375
# Supersampling factor of every canvas.
SS = 4


def set_density(value):
    global DENSITY
    DENSITY = value


def px(points):
    """A length in design points as whole pixels at the current density (at least 1)."""
    return max(1, int(points * DENSITY + 0.5))


# One palette for the whole game. The named interface colours are the ones the screens use
# for their own layers and labels, so the pictures sit on them without clashing.
INK = (44, 62, 80)             # title screen, night mode, dark panels
INK_DEEP = (34, 49, 63)
PANEL = (133, 199, 221)        # every dialog panel
SKY = (135, 179, 233)          # running total, tutorial captions
AZURE = (74, 177, 255)         # score labels
AZURE_LIGHT = (108, 196, 255)  # side-button titles
TURQUOISE = (33, 214, 178)     # a chain that makes nine
HONEY = (253, 204, 86)         # combo banner, rare panels
GREEN = (46, 204, 113)
GREEN_DARK = (39, 174, 96)
GREEN_LIGHT = (95, 220, 150)
GREEN_DEEP = (30, 140, 80)
BLUE = (52, 152, 219)
BLUE_DARK = (41, 128, 185)
BLUE_DEEP = (31, 97, 141)
NAVY = (52, 73, 160)
NAVY_DEEP = (36, 52, 120)
YELLOW = (241, 196, 15)
YELLOW_DARK = (243, 156, 18)
ORANGE = (230, 126, 34)
ORANGE_DEEP = (196, 98, 16)
RED = (231, 76, 60)
RED_DARK = (192, 57, 43)
RED_DEEP = (150, 40, 30)
STONE = (149, 160, 166)
STONE_DARK = (110, 122, 130)
STONE_LIGHT = (189, 198, 203)
SILVER = (205, 212, 217)
SILVER_DARK = (146, 157, 165)
CLOUD = (236, 240, 241)
MIST = (214, 221, 226)
WHITE = (255, 255, 255)


def rgba(colour, alpha=255):
    return (colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(colour, t=0.2):
    return mix(colour, (0, 0, 0), t)


def lighter(colour, t=0.2):
    return mix(colour, WHITE, t)


_FONT_FILES = {
    "black": "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
    "heavy": "/usr/share/fonts/truetype/lato/Lato-Heavy.ttf",
    "bold": "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
    "extrabold": "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf",
    "regular": "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
}
_font_cache = {}


def font(kind, size_px):
    """A TrueType font of the given kind at a size in canvas pixels."""
    key = (kind, int(size_px))
    if key not in _font_cache:
        path = _FONT_FILES[kind]
        if not os.path.exists(path):
            raise SystemExit(
                "pictures: font %s is missing; install fonts-lato and fonts-open-sans" % path)
        _font_cache[key] = ImageFont.truetype(path, int(size_px))
    return _font_cache[key]


class Canvas:
    """A picture of w x h pixels drawn at SS times the size. All coordinates are in final
    pixels (floats allowed), y pointing down as in the image file."""

    def __init__(self, w, h, background=(0, 0, 0, 0)):
        self.w, self.h = int(w), int(h)
        self.img = Image.new("RGBA", (self.w * SS, self.h * SS), background)

    # --- blending helpers -------------------------------------------------------------
    def _box(self, x0, y0, x1, y1, pad=2):
        """Canvas-pixel bounds of a final-pixel rectangle, clamped to the canvas."""
        W, H = self.img.size
        a = max(0, int(math.floor(min(x0, x1) * SS)) - pad)
        b = max(0, int(math.floor(min(y0, y1) * SS)) - pad)
        c = min(W, int(math.ceil(max(x0, x1) * SS)) + pad)
        d = min(H, int(math.ceil(max(y0, y1) * SS)) + pad)
        return a, b, c, d

    def paint(self, bounds, draw_fn, mask=None):
        """Runs draw_fn(draw, ox, oy) on a transparent layer covering `bounds` (final pixels)
        and blends the layer onto the canvas. draw_fn receives canvas-pixel offsets to subtract.
        `mask`, if given, is a full-canvas L image that clips the layer."""
        a, b, c, d = self._box(*bounds)
        if c <= a or d <= b:
            return
        layer = Image.new("RGBA", (c - a, d - b), (0, 0, 0, 0))
        draw_fn(ImageDraw.Draw(layer), a, b)
        if mask is not None:
            alpha = ImageChops.multiply(layer.getchannel("A"), mask.crop((a, b, c, d)))
            layer.putalpha(alpha)
        self.img.alpha_composite(layer, dest=(a, b))

    def composite(self, layer, mask=None):
        """Blends a full-canvas RGBA layer, optionally clipped by an L mask."""
        if mask is not None:
            layer = layer.copy()
            layer.putalpha(ImageChops.multiply(layer.getchannel("A"), mask))
        self.img.alpha_composite(layer)

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.img.size, 0)

    # --- shapes (final pixel coordinates) ---------------------------------------------
    def rrect(self, x0, y0, x1, y1, r, fill, mask=None):
        def fn(d, ox, oy):
            d.rounded_rectangle([x0 * SS - ox, y0 * SS - oy, x1 * SS - ox - 1, y1 * SS - oy - 1],
                                radius=max(0, r * SS), fill=_c(fill))
        self.paint((x0, y0, x1, y1), fn, mask)

    def rrect_ring(self, x0, y0, x1, y1, r, width, fill, mask=None):
        """The outline of a rounded rectangle, `width` pixels thick, inside its bounds."""
        m = self.mask()
        md = ImageDraw.Draw(m)
        md.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], radius=r * SS, fill=255)
        w = width
        inner_r = max(0, r - w)
        if x1 - x0 > 2 * w and y1 - y0 > 2 * w:
            md.rounded_rectangle([(x0 + w) * SS, (y0 + w) * SS, (x1 - w) * SS - 1, (y1 - w) * SS - 1],
                                 radius=inner_r * SS, fill=0)
        if mask is not None:
            m = ImageChops.multiply(m, mask)
        self.fill_mask(m, fill)

    def ellipse(self, x0, y0, x1, y1, fill, mask=None):
        def fn(d, ox, oy):
            d.ellipse([x0 * SS - ox, y0 * SS - oy, x1 * SS - ox - 1, y1 * SS - oy - 1], fill=_c(fill))
        self.paint((x0, y0, x1, y1), fn, mask)

    def circle(self, cx, cy, r, fill, mask=None):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, mask)

    def ring(self, cx, cy, r, width, fill, mask=None):
        m = self.mask()
        md = ImageDraw.Draw(m)
        md.ellipse([(cx - r) * SS, (cy - r) * SS, (cx + r) * SS, (cy + r) * SS], fill=255)
        ri = r - width
        if ri > 0:
            md.ellipse([(cx - ri) * SS, (cy - ri) * SS, (cx + ri) * SS, (cy + ri) * SS], fill=0)
        if mask is not None:
            m = ImageChops.multiply(m, mask)
        self.fill_mask(m, fill)

    def polygon(self, points, fill, mask=None):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def fn(d, ox, oy):
            d.polygon([(x * SS - ox, y * SS - oy) for x, y in points], fill=_c(fill))
        self.paint((min(xs), min(ys), max(xs), max(ys)), fn, mask)

    def stroke(self, points, width, fill, mask=None, caps=True):
        """A polyline with round joints and, when `caps`, round ends."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        h = width / 2.0

        def fn(d, ox, oy):
            pts = [(x * SS - ox, y * SS - oy) for x, y in points]
            d.line(pts, fill=_c(fill), width=max(1, int(round(width * SS))), joint="curve")
            if caps:
                for x, y in (pts[0], pts[-1]):
                    d.ellipse([x - h * SS, y - h * SS, x + h * SS, y + h * SS], fill=_c(fill))
        self.paint((min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h), fn, mask)

    def fill_mask(self, m, fill):
        """Paints `fill` wherever the full-canvas L mask is set (its values scale the alpha)."""
        colour = _c(fill)
        bbox = m.getbbox()
        if bbox is None:
            return
        a, b, c, d = bbox
        layer = Image.new("RGBA", (c - a, d - b), colour)
        alpha = m.crop(bbox)
        if colour[3] != 255:
            alpha = alpha.point(lambda v, k=colour[3]: v * k // 255)
        layer.putalpha(alpha)
        self.img.alpha_composite(layer, dest=(a, b))

    def text(self, cx, cy, string, kind, size, fill, mask=None, shadow=None, tracking=0.0):
        """Text whose ink box is centred on (cx, cy); size in final pixels. `shadow` is an
        optional (dx, dy, colour) drawn first."""
        f = font(kind, size * SS)
        if tracking:
            self._tracked_text(cx, cy, string, f, fill, mask, shadow, tracking)
            return
        l, t, r, b = f.getbbox(string, anchor="ls")
        x = cx * SS - (l + r) / 2.0
        y = cy * SS - (t + b) / 2.0
        layers = []
        if shadow is not None:
            layers.append((shadow[0] * SS, shadow[1] * SS, shadow[2]))
        layers.append((0, 0, fill))
        for dx, dy, colour in layers:
            layer = self.layer()
            ImageDraw.Draw(layer).text((x + dx, y + dy), string, font=f, fill=_c(colour), anchor="ls")
            self.composite(layer, mask)

    def _tracked_text(self, cx, cy, string, f, fill, mask, shadow, tracking):
        widths = [f.getlength(ch) for ch in string]
        gap = tracking * SS
        total = sum(widths) + gap * (len(string) - 1)
        l, t, r, b = f.getbbox(string, anchor="ls")
        x = cx * SS - total / 2.0
        y = cy * SS - (t + b) / 2.0
        passes = []
        if shadow is not None:
            passes.append((shadow[0] * SS, shadow[1] * SS, shadow[2]))
        passes.append((0, 0, fill))
        for dx, dy, colour in passes:
            layer = self.layer()
            d = ImageDraw.Draw(layer)
            xx = x
            for ch, w in zip(string, widths):
                d.text((xx + dx, y + dy), ch, font=f, fill=_c(colour), anchor="ls")
                xx += w + gap
            self.composite(layer, mask)

    # --- masks built from shapes --------------------------------------------------------
    def rrect_mask(self, x0, y0, x1, y1, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1],
                                            radius=r * SS, fill=255)
        return m

    def ellipse_mask(self, x0, y0, x1, y1):
        m = self.mask()
        ImageDraw.Draw(m).ellipse([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=255)
        return m

    def paste(self, picture, x, y, mask=None):
        """Blends a finished picture (final pixels) with its top-left corner at (x, y)."""
        big = picture.resize((picture.width * SS, picture.height * SS), Image.BICUBIC)
        dx, dy = int(round(x * SS)), int(round(y * SS))
        if mask is None and dx >= 0 and dy >= 0 and dx + big.width <= self.img.width \
                and dy + big.height <= self.img.height:
            self.img.alpha_composite(big, dest=(dx, dy))
            return
        layer = self.layer()
        layer.alpha_composite(big, dest=(dx, dy))
        self.composite(layer, mask)

    def blur_shadow(self, shape_mask, dx, dy, radius, colour):
        """A soft drop shadow of a mask, offset by (dx, dy) final pixels."""
        m = ImageChops.offset(shape_mask, int(dx * SS), int(dy * SS))
        m = m.filter(ImageFilter.GaussianBlur(radius * SS))
        self.fill_mask(m, colour)

    def finish(self):
        """The picture at its final size."""
        return self.img.convert("RGBa").resize((self.w, self.h), Image.BOX).convert("RGBA")


def _c(colour):
    if len(colour) == 3:
        return (colour[0], colour[1], colour[2], 255)
    return tuple(colour)


def rng(name):
    """A random source that gives the same numbers for the same picture name on every run."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


def star_points(cx, cy, r_outer, r_inner, points=5, rotation=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        a = math.radians(rotation + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bleed_edges(img, passes=3):
    """Gives fully transparent pixels next to the drawing the colour of their nearest visible
    neighbours, so that linear filtering at the edges never pulls in black. Alpha is kept."""
    alpha = img.getchannel("A")
    if alpha.getextrema()[0] == 255:
        return img
    known = alpha.point(lambda v: 255 if v > 0 else 0)
    colour = img.copy()
    for _ in range(passes):
        carrier = colour.copy()
        carrier.putalpha(known)
        spread = carrier.convert("RGBa").filter(ImageFilter.BoxBlur(1)).convert("RGBA")
        reached = spread.getchannel("A").point(lambda v: 255 if v > 0 else 0)
        newly = ImageChops.multiply(ImageChops.invert(known), reached)
        colour.paste(spread, (0, 0), newly)
        known = ImageChops.lighter(known, newly)
    colour.putalpha(alpha)
    return colour
