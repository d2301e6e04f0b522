"""The gacha machine: its two boxes, the four capsule balls and the three lever parts.

The machine scene places the balls behind the box inside the region 8 % to 77 % of the box
width and from 35 % of its height to the top, drops the won ball in front of the box at the
bottom centre, and hangs the lever (pivoting 50 points below the middle, 6 points in from the
right edge) behind the box until it is pulled far. The box is drawn to match: clear glass over
the ball region, an outlet at the bottom, a pivot hub for the lever and nothing above the hub,
so the lever behind it shows.
"""

from PIL import ImageChops

from . import kit
from .kit import Canvas, px

BOX_PT = (200, 260)
BALL_PT = 40
KNOB_PT = 24
STICK_PT = (8, 80)
SMALL_STICK_PT = (8, 14)

BODIES = {
    "normal": {"face": kit.BLUE, "lip": kit.BLUE_DEEP, "frame": kit.BLUE_DARK, "trim": kit.AZURE_LIGHT},
    "rare": {"face": (247, 199, 28), "lip": kit.ORANGE_DEEP, "frame": kit.YELLOW_DARK, "trim": (255, 232, 150)},
}


def box(kind):
    body = BODIES[kind]
    W, H = px(BOX_PT[0]), px(BOX_PT[1])
    p = kit.DENSITY

    def X(pt):
        return pt * p

    def Y(pt_up):
        return H - pt_up * p

    c = Canvas(W, H)
    # Glass over the ball region, with its frame.
    gx0, gx1 = X(12), X(158)
    gy0, gy1 = Y(258), Y(84)
    dome = X(34)
    c.rrect(gx0, gy0, gx1, gy1, dome, kit.rgba(body["frame"]))
    fw = X(4)
    glass = c.rrect_mask(gx0 + fw, gy0 + fw, gx1 - fw, gy1, dome - fw)
    # The inner glass must be see-through: cut the frame colour out, then tint lightly.
    _cut(c, glass)
    c.rrect(gx0, gy0, gx1, gy1, 0, kit.rgba(kit.WHITE, 38), mask=glass)
    c.stroke([(gx0 + X(14), gy0 + X(40)), (gx0 + X(14), gy1 - X(30))], X(6), kit.rgba(kit.WHITE, 120), mask=glass)
    c.stroke([(gx0 + X(26), gy0 + X(22)), (gx0 + X(40), gy0 + X(13))], X(4), kit.rgba(kit.WHITE, 110), mask=glass)
    # Cap on the dome.
    c.rrect(X(52), Y(260), X(118), Y(252), X(4), body["lip"])
    # Base.
    bx0, bx1 = X(4), X(166)
    by0, by1 = Y(96), Y(0)
    c.rrect(bx0, by0, bx1, by1, X(14), body["lip"])
    c.rrect(bx0, by0, bx1, by1 - X(6), X(14), body["face"])
    base = c.rrect_mask(bx0, by0, bx1, by1 - X(6), X(14))
    c.rrect(bx0, by0, bx1, by0 + X(4), 0, kit.rgba(kit.WHITE, 50), mask=base)
    # Outlet where the won ball comes out (centred 12 points left of the middle).
    ox = X(100 - 12)
    c.rrect(ox - X(24), Y(52), ox + X(24), Y(8), X(12), kit.darker(body["lip"], 0.35))
    c.rrect(ox - X(20), Y(48), ox + X(20), Y(12), X(10), kit.INK_DEEP)
    c.rrect(ox - X(20), Y(48), ox + X(20), Y(40), X(6), kit.rgba(kit.WHITE, 40))
    # Coin slot with a coin of the price's metal.
    sx = X(140)
    c.rrect(sx - X(12), Y(84), sx + X(12), Y(48), X(5), kit.darker(body["face"], 0.15))
    c.rrect(sx - X(2), Y(80), sx + X(2), Y(62), X(2), kit.INK_DEEP)
    metal = (247, 199, 28) if kind == "rare" else kit.SILVER
    rim = kit.ORANGE if kind == "rare" else kit.SILVER_DARK
    c.circle(sx, Y(55), X(5), rim)
    c.circle(sx, Y(55), X(3.8), metal)
    # Three lamps on the left of the base.
    for i, colour in enumerate((kit.RED, kit.GREEN, kit.HONEY if kind == "rare" else kit.AZURE_LIGHT)):
        cy = Y(78 - i * 18)
        c.circle(X(26), cy, X(6.5), kit.darker(body["face"], 0.3))
        c.circle(X(26), cy, X(5), colour)
        c.circle(X(24.5), cy - X(1.5), X(1.6), kit.rgba(kit.WHITE, 170))
    if kind == "rare":
        for cx, cy, r in ((X(48), Y(30), 6), (X(124), Y(26), 5)):
            c.polygon(kit.star_points(cx, cy, X(r), X(r) * 0.45), kit.rgba(kit.WHITE, 200))
    # Lever pivot: a bracket from the base to a hub 6 points in from the right edge.
    hx = W - X(4) - X(6)
    hy = Y(80)
    c.rrect(X(160), hy - X(7), hx, hy + X(7), X(3), kit.STONE_DARK)
    c.circle(hx, hy, X(11), kit.INK)
    c.circle(hx, hy, X(8.5), kit.STONE_DARK)
    c.circle(hx, hy, X(3.5), kit.STONE_LIGHT)
    return c.finish()


def _cut(c, mask):
    """Makes the canvas fully transparent wherever the mask is set."""
    alpha = c.img.getchannel("A")
    c.img.putalpha(ImageChops.subtract(alpha, mask))


BALL_COLOURS = {
    "red": kit.RED,
    "green": (46, 204, 113),
    "blue": kit.BLUE,
    "yellow": (247, 199, 28),
}


def ball(colour_name):
    """A capsule: coloured top half, white bottom half, a seam and a shine."""
    s = px(BALL_PT)
    colour = BALL_COLOURS[colour_name]
    c = Canvas(s, s)
    cx = cy = s / 2
    R = s / 2 - 0.03 * s
    c.circle(cx, cy, R, kit.darker(colour, 0.25))
    inner = c.ellipse_mask(cx - R * 0.93, cy - R * 0.93, cx + R * 0.93, cy + R * 0.93)
    c.rrect(0, 0, s, cy, 0, colour, mask=inner)
    c.rrect(0, cy, s, s, 0, kit.CLOUD, mask=inner)
    c.rrect(0, cy - 0.035 * s, s, cy + 0.035 * s, 0, kit.darker(colour, 0.3), mask=inner)
    c.ellipse(cx - R * 0.7, cy - R * 0.8, cx - R * 0.05, cy - R * 0.35, kit.rgba(kit.WHITE, 150), mask=inner)
    return c.finish()


def knob():
    s = px(KNOB_PT)
    c = Canvas(s, s)
    cx = cy = s / 2
    R = s / 2 - 0.03 * s
    c.circle(cx, cy, R, kit.RED_DARK)
    c.circle(cx - R * 0.08, cy - R * 0.08, R * 0.86, kit.RED)
    c.ellipse(cx - R * 0.6, cy - R * 0.7, cx - R * 0.0, cy - R * 0.2, kit.rgba(kit.WHITE, 170))
    return c.finish()


def stick(size_pt):
    w, h = px(size_pt[0]), px(size_pt[1])
    c = Canvas(w, h)
    r = w / 2
    c.rrect(0, 0, w, h, r, kit.SILVER_DARK)
    clip = c.rrect_mask(0, 0, w, h, r)
    c.rrect(w * 0.18, 0, w * 0.45, h, 0, kit.rgba(kit.CLOUD, 200), mask=clip)
    c.rrect(w * 0.72, 0, w, h, 0, kit.rgba(kit.STONE_DARK, 160), mask=clip)
    return c.finish()
