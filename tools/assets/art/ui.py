"""Buttons, icons, markers and backgrounds of the screens.

Stretchable pictures (buttons, rows, track lines) keep every edge uniform along its length and
their rounded corners small (under a quarter of the shorter side), so a nine-slice cut anywhere
between the corner and the middle stretches them cleanly; track lines have no caps at all
because the screens stretch them with a plain scale.
"""

import math

from PIL import Image, ImageDraw

from . import kit
from .kit import Canvas, px
from .tiles import operator_glyph

# Fill buttons: face colour and the darker lip along their lower edge.
FILL_BUTTONS = {
    "green": ((46, 204, 113), (34, 158, 86)),
    "dark-green": ((39, 174, 96), (27, 128, 68)),
    "light-green": ((98, 218, 150), (62, 178, 110)),
    "blue": (kit.BLUE, kit.BLUE_DEEP),
    "yellow": (kit.YELLOW, (205, 152, 8)),
    "dark-yellow": (kit.YELLOW_DARK, (198, 118, 10)),
    "red": (kit.RED, kit.RED_DARK),
}


def fill_button(w, h, face, lip):
    c = Canvas(w, h)
    r = px(4)
    d = px(1.5)
    c.rrect(0, 0, w, h, r, lip)
    c.rrect(0, 0, w, h - d, r, face)
    top = c.rrect_mask(0, 0, w, h - d, r)
    c.rrect(0, 0, w, px(1), 0, kit.rgba(kit.WHITE, 50), mask=top)
    return c.finish()


def fill_button_bottom_line(w, h):
    """The stacking variant used in the menu and options lists: square corners, so buttons
    placed edge to edge form one column, and a divider line along the lower edge."""
    face = FILL_BUTTONS["green"][0]
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, face)
    c.rrect(0, h - px(1), w, h, 0, (34, 158, 86))
    c.rrect(0, 0, w, px(0.75), 0, kit.rgba(kit.WHITE, 45))
    return c.finish()


def outline_button(w, h):
    """A light button with a sky-blue outline, for the blue title on the white tutorial."""
    c = Canvas(w, h)
    r = px(6)
    c.rrect(0, 0, w, h, r, kit.WHITE)
    c.rrect_ring(0, 0, w, h, r, px(1.5), kit.SKY)
    return c.finish()


def item_row(w, h, face, edge):
    c = Canvas(w, h)
    r = px(6)
    c.rrect(0, 0, w, h, r, edge)
    inset = px(1)
    c.rrect(inset, inset, w - inset, h - inset - px(1), r - inset, face)
    return c.finish()


# --- icons -----------------------------------------------------------------------------

def menu_icon(s, colour):
    c = Canvas(s, s)
    t = 0.14 * s
    for y in (0.27, 0.5, 0.73):
        c.stroke([(0.18 * s, y * s), (0.82 * s, y * s)], t, colour)
    return c.finish()


def hint_icon(s, colour):
    """A light bulb."""
    c = Canvas(s, s)
    cx = s / 2
    c.circle(cx, 0.40 * s, 0.27 * s, colour)
    c.polygon([(cx - 0.17 * s, 0.55 * s), (cx + 0.17 * s, 0.55 * s),
               (cx + 0.12 * s, 0.72 * s), (cx - 0.12 * s, 0.72 * s)], colour)
    c.stroke([(cx - 0.11 * s, 0.79 * s), (cx + 0.11 * s, 0.79 * s)], 0.07 * s, colour)
    c.stroke([(cx - 0.07 * s, 0.89 * s), (cx + 0.07 * s, 0.89 * s)], 0.07 * s, colour)
    # A shine so the bulb does not read as a plain dot.
    c.stroke([(cx - 0.13 * s, 0.36 * s), (cx - 0.06 * s, 0.25 * s)], 0.06 * s, kit.rgba(kit.WHITE, 190))
    return c.finish()


def items_icon(s, colour):
    """A gift box: what the gacha hands out."""
    c = Canvas(s, s)
    body = (0.17 * s, 0.44 * s, 0.83 * s, 0.9 * s)
    c.rrect(*body, 0.06 * s, colour)
    c.rrect(0.10 * s, 0.30 * s, 0.90 * s, 0.46 * s, 0.05 * s, colour)
    gap = kit.rgba(kit.WHITE, 230)
    c.rrect(0.45 * s, 0.30 * s, 0.55 * s, 0.9 * s, 0, gap)
    c.rrect(0.10 * s, 0.46 * s, 0.90 * s, 0.50 * s, 0, gap)
    # The bow.
    c.stroke([(0.5 * s, 0.29 * s), (0.33 * s, 0.12 * s), (0.26 * s, 0.24 * s), (0.5 * s, 0.29 * s)],
             0.07 * s, colour)
    c.stroke([(0.5 * s, 0.29 * s), (0.67 * s, 0.12 * s), (0.74 * s, 0.24 * s), (0.5 * s, 0.29 * s)],
             0.07 * s, colour)
    return c.finish()


def arrow(s, direction, colour=kit.WHITE):
    """A bold arrow with a shaft, pointing left or right."""
    c = Canvas(s, s)
    t = 0.17 * s
    tip, tail = 0.2 * s, 0.8 * s
    if direction == "right":
        tip, tail = tail, tip
    k = 1 if direction == "right" else -1
    c.stroke([(tail, s / 2), (tip, s / 2)], t, colour)
    c.stroke([(tip - k * 0.28 * s, 0.22 * s), (tip, s / 2), (tip - k * 0.28 * s, 0.78 * s)], t, colour)
    return c.finish()


def info_icon(s):
    c = Canvas(s, s)
    cx = cy = s / 2
    c.ring(cx, cy, s / 2 - 0.03 * s, 0.085 * s, kit.WHITE)
    c.circle(cx, 0.29 * s, 0.065 * s, kit.WHITE)
    c.stroke([(cx, 0.45 * s), (cx, 0.72 * s)], 0.12 * s, kit.WHITE)
    return c.finish()


def close_icon(s):
    c = Canvas(s, s)
    cx = cy = s / 2
    c.ring(cx, cy, s / 2 - 0.03 * s, 0.08 * s, kit.WHITE)
    h = 0.17 * s
    c.stroke([(cx - h, cy - h), (cx + h, cy + h)], 0.1 * s, kit.WHITE)
    c.stroke([(cx - h, cy + h), (cx + h, cy - h)], 0.1 * s, kit.WHITE)
    return c.finish()


def dot(s, colour):
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s / 2 - 0.04 * s, colour)
    return c.finish()


def progress_bar(w, h):
    c = Canvas(w, h)
    r = h / 2
    c.rrect(0, 0, w, h, r, kit.TURQUOISE)
    clip = c.rrect_mask(0, 0, w, h, r)
    c.rrect(0, 0, w, h * 0.42, 0, kit.rgba(kit.WHITE, 60), mask=clip)
    return c.finish()


def track_line(w, h, colour):
    """A plain bar: the screens stretch it with a scale, so it has no caps to distort."""
    c = Canvas(w, h)
    c.rrect(0, 0, w, h, 0, colour)
    return c.finish()


def level_marker(s):
    """The marker of the current level on the campaign track."""
    c = Canvas(s, s)
    cx = cy = s / 2
    c.circle(cx, cy, s / 2 - 0.02 * s, kit.WHITE)
    c.circle(cx, cy, s * 0.34, kit.HONEY)
    c.circle(cx, cy, s * 0.13, kit.WHITE)
    return c.finish()


def level_end_marker(s):
    """The end of the campaign track: a star in a white disc."""
    c = Canvas(s, s)
    cx = cy = s / 2
    c.circle(cx, cy, s / 2 - 0.02 * s, kit.WHITE)
    c.ring(cx, cy, s * 0.42, s * 0.05, kit.HONEY)
    c.polygon(kit.star_points(cx, cy + 0.02 * s, s * 0.3, s * 0.13), kit.YELLOW_DARK)
    return c.finish()


def rays(s):
    """Soft golden rays around a glow, shown turning behind a celebration panel."""
    c = Canvas(s, s)
    cx = cy = s / 2
    n = 16
    layer = c.layer()
    d = ImageDraw.Draw(layer)
    R = s * 0.75 * kit.SS
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n * 0.5)
        pts = [(cx * kit.SS, cy * kit.SS),
               (cx * kit.SS + R * math.cos(a0), cy * kit.SS + R * math.sin(a0)),
               (cx * kit.SS + R * math.cos(a1), cy * kit.SS + R * math.sin(a1))]
        d.polygon(pts, fill=(255, 236, 170, 150))
    fade = _radial_fade(layer.size, inner=0.04, outer=0.49)
    c.composite(layer, fade)
    glow = c.layer()
    ImageDraw.Draw(glow).rectangle([0, 0, glow.size[0], glow.size[1]], fill=(255, 244, 205, 120))
    c.composite(glow, _radial_fade(layer.size, inner=0.0, outer=0.22))
    return c.finish()


def _radial_fade(size, inner, outer):
    """An L mask: 255 within `inner` of the centre, fading to 0 at `outer` (fractions of the
    width), 0 beyond."""
    g = Image.radial_gradient("L")  # 256 x 256: 0 at the centre, 255 at the corners
    w, h = size
    big = g.resize((w, h), Image.BICUBIC)
    # A distance of f widths from the centre reads f * 256 / (128 * sqrt 2) * 255.
    per_width = 255.0 * 256.0 / (128.0 * math.sqrt(2.0))
    lo = inner * per_width
    hi = outer * per_width

    def ramp(v):
        if v <= lo:
            return 255
        if v >= hi:
            return 0
        t = (v - lo) / (hi - lo)
        return int(255 * (1 - t) * (1 - t))
    return big.point(ramp)


# --- the title logo --------------------------------------------------------------------

LOGO_COLOURS = {
    "green": ((46, 204, 113), (30, 150, 80)),
    "blue": (kit.BLUE, kit.BLUE_DEEP),
    "dark-blue": ((50, 96, 190), (33, 64, 138)),
    "yellow": (kit.YELLOW, (200, 140, 8)),
}


def logo_tile(s, colour, letter=None):
    face, lip = LOGO_COLOURS[colour]
    c = Canvas(s, s)
    m, r, d = 0.03 * s, 0.16 * s, 0.07 * s
    c.rrect(m, m, s - m, s - m, r, lip)
    c.rrect(m, m, s - m, s - m - d, r, face)
    top = c.rrect_mask(m, m, s - m, s - m - d, r)
    c.rrect(m, m, s - m, m + 0.1 * s, 0, kit.rgba(kit.WHITE, 30), mask=top)
    if letter:
        c.text(s / 2, (s - d) / 2 + m / 2, letter, "black", 0.58 * s, kit.WHITE,
               shadow=(0, 0.03 * s, kit.rgba(kit.darker(face, 0.4), 170)))
    return c.finish()


def operator_glyph_picture(s, op, colour):
    c = Canvas(s, s)
    operator_glyph(c, op, s / 2, s / 2, s, colour)
    return c.finish()
