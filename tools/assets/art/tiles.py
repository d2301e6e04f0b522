"""Board tiles: numbers, operators, their gold forms, blocks (stones) and the markers laid over
a tile. Every function takes the side in pixels so the tutorial can draw the same tiles smaller.

Numbers are blue, operators green and gold tiles yellow, each a rounded key with a darker lower
lip. Stones have no lip: their shading is the same on every side, because a falling stone is
turned by rotating its sprite and the picture must still look lit the same way. The four stone
pictures are exact quarter turns of one another for the same reason.
"""


from PIL import Image

from . import kit
from .kit import Canvas


def geometry(s):
    """Margin, corner radius and lip height of a tile of side s pixels."""
    return 0.04 * s, 0.14 * s, 0.06 * s


NUMBER = (kit.BLUE, kit.BLUE_DEEP)
OPERATOR = (kit.GREEN, kit.GREEN_DEEP)
GOLD = ((247, 199, 28), kit.ORANGE_DEEP)


def _key(c, s, face, lip):
    m, r, d = geometry(s)
    c.rrect(m, m, s - m, s - m, r, lip)
    c.rrect(m, m, s - m, s - m - d, r, face)
    # A faint lighter band along the top gives the key some body without a gradient.
    top = c.rrect_mask(m, m, s - m, s - m - d, r)
    c.rrect(m, m, s - m, m + 0.10 * s, 0, kit.rgba(kit.WHITE, 28), mask=top)
    return (m, m, s - m, s - m - d)


def _star_badge(c, face_box, s):
    x0, y0, x1, y1 = face_box
    cx, cy = x1 - 0.15 * s, y0 + 0.15 * s
    c.polygon(kit.star_points(cx, cy + 0.01 * s, 0.105 * s, 0.045 * s), kit.rgba(kit.ORANGE_DEEP, 150))
    c.polygon(kit.star_points(cx, cy, 0.105 * s, 0.045 * s), kit.WHITE)


def number_tile(s, digit, gold=False):
    face, lip = GOLD if gold else NUMBER
    c = Canvas(s, s)
    box = _key(c, s, face, lip)
    cx = (box[0] + box[2]) / 2
    cy = (box[1] + box[3]) / 2
    c.text(cx, cy, str(digit), "black", 0.60 * s, kit.WHITE,
           shadow=(0, 0.025 * s, kit.rgba(kit.darker(face, 0.35), 160)))
    if gold:
        _star_badge(c, box, s)
    return c.finish()


def operator_glyph(c, op, cx, cy, s, colour, dy=0.0):
    t = 0.12 * s
    half = 0.2 * s
    cy += dy
    if op == "+":
        c.stroke([(cx - half, cy), (cx + half, cy)], t, colour)
        c.stroke([(cx, cy - half), (cx, cy + half)], t, colour)
    elif op == "-":
        c.stroke([(cx - half, cy), (cx + half, cy)], t, colour)
    elif op == "x":
        h = half * 0.82
        c.stroke([(cx - h, cy - h), (cx + h, cy + h)], t, colour)
        c.stroke([(cx - h, cy + h), (cx + h, cy - h)], t, colour)
    else:
        raise ValueError(op)


def operator_tile(s, op, gold=False):
    face, lip = GOLD if gold else OPERATOR
    c = Canvas(s, s)
    box = _key(c, s, face, lip)
    cx = (box[0] + box[2]) / 2
    cy = (box[1] + box[3]) / 2
    operator_glyph(c, op, cx, cy, s, kit.rgba(kit.darker(face, 0.35), 160), dy=0.025 * s)
    operator_glyph(c, op, cx, cy, s, kit.WHITE)
    if gold:
        _star_badge(c, box, s)
    return c.finish()


# face, rim, light speckle, dark speckle
STONE_PLAIN = (kit.STONE, kit.STONE_DARK, kit.rgba(kit.STONE_LIGHT, 120), kit.rgba(kit.STONE_DARK, 130))
STONE_YELLOW = ((250, 204, 80), kit.ORANGE, kit.rgba((255, 236, 170), 110), kit.rgba((226, 168, 52), 90))


def stone_up(s, yellow=False):
    """A block with its dot on the upper side."""
    face, rim, speck_light, speck_dark = STONE_YELLOW if yellow else STONE_PLAIN
    c = Canvas(s, s)
    m, r, _ = geometry(s)
    c.rrect(m, m, s - m, s - m, r, rim)
    inner = 0.055 * s
    c.rrect(m + inner, m + inner, s - m - inner, s - m - inner, r - inner * 0.6, face)
    clip = c.rrect_mask(m + inner, m + inner, s - m - inner, s - m - inner, r - inner * 0.6)
    # Speckles and a few soft blotches: one seed for both colours, so a block keeps its grain when it
    # lights up as "will be removed".
    g = kit.rng("stone-grain")
    for _ in range(34):
        x = g.uniform(m, s - m)
        y = g.uniform(m, s - m)
        rr = g.uniform(0.012, 0.034) * s
        tone = speck_light if g.random() < 0.5 else speck_dark
        c.circle(x, y, rr, tone, mask=clip)
    for _ in range(5):
        x = g.uniform(0.25, 0.75) * s
        y = g.uniform(0.4, 0.8) * s
        c.ellipse(x - 0.07 * s, y - 0.045 * s, x + 0.07 * s, y + 0.045 * s, kit.rgba(speck_dark[:3], 40), mask=clip)
    # The dot: dark with a light rim, close to the upper edge.
    cx, cy = s / 2, m + inner + 0.16 * s
    c.circle(cx, cy, 0.135 * s, kit.rgba(kit.WHITE, 200))
    c.circle(cx, cy, 0.105 * s, kit.INK)
    c.circle(cx - 0.03 * s, cy - 0.03 * s, 0.03 * s, kit.rgba(kit.WHITE, 90))
    return c.finish()


# Quarter turns clockwise from "up", in the engine's clockwise-degrees convention.
STONE_TURNS = {"up": 0, "right": 1, "bottom": 2, "left": 3}


def stone(s, direction, yellow=False):
    picture = stone_up(s, yellow)
    for _ in range(STONE_TURNS[direction]):
        picture = picture.transpose(Image.Transpose.ROTATE_270)
    return picture


def selected_marker(s, gold=False):
    """The marker laid over a selected tile: a bold orange ring with a thin white line inside
    it, visible on the white and the night board alike. Gold rush, whose numbers are all
    yellow, uses a red ring instead."""
    c = Canvas(s, s)
    m, r, _ = geometry(s)
    ring = kit.RED if gold else kit.ORANGE
    w = 0.075 * s
    c.rrect_ring(m, m, s - m, s - m, r, w, ring)
    c.rrect_ring(m + w, m + w, s - m - w, s - m - w, r - w, 0.028 * s, kit.rgba(kit.WHITE, 230))
    return c.finish()


def hint_layer(s):
    """The hint badge laid on a tile: a turquoise ring and a white disc in the upper right
    corner where the scene writes the step number (anchored 5 points in from the right and
    2 points down from the top, at 12 points)."""
    c = Canvas(s, s)
    m, r, _ = geometry(s)
    c.rrect_ring(m, m, s - m, s - m, r, 0.06 * s, kit.TURQUOISE)
    pt = kit.DENSITY
    # Centre of the number's ink: about 8.5 points from the right edge, 10 from the top.
    cx = s - 8.5 * pt
    cy = 10.0 * pt
    radius = min(9.0 * pt, s - cx - 1, cy - 1)
    c.circle(cx, cy + 0.6, radius, kit.rgba(kit.INK, 70))
    c.circle(cx, cy, radius, kit.WHITE)
    c.ring(cx, cy, radius, max(1.5, 0.12 * radius), kit.RED)
    return c.finish()


def coin(s, metal):
    """A coin seen from the front: rim, face and an embossed star."""
    if metal == "gold":
        base, rim, emboss, shine = (247, 199, 28), kit.ORANGE, (255, 226, 120), (255, 244, 200)
    else:
        base, rim, emboss, shine = kit.SILVER, kit.SILVER_DARK, kit.CLOUD, kit.WHITE
    c = Canvas(s, s)
    cx = cy = s / 2
    R = s / 2 - 0.02 * s
    c.circle(cx, cy + 0.03 * s, R, kit.darker(rim, 0.15))
    c.circle(cx, cy, R, rim)
    c.circle(cx, cy, R * 0.84, base)
    c.ring(cx, cy, R * 0.72, max(1.0, R * 0.05), kit.rgba(rim, 170))
    star = kit.star_points(cx, cy + R * 0.03, R * 0.46, R * 0.2)
    c.polygon(kit.star_points(cx, cy + R * 0.08, R * 0.46, R * 0.2), kit.rgba(rim, 200))
    c.polygon(star, emboss)
    # A soft shine on the upper left of the face.
    face = c.ellipse_mask(cx - R * 0.84, cy - R * 0.84, cx + R * 0.84, cy + R * 0.84)
    c.ellipse(cx - R * 0.9, cy - R * 1.05, cx + R * 0.3, cy - R * 0.1, kit.rgba(shine, 70), mask=face)
    return c.finish()
