"""The pictures handed to the host's share sheet: the game's card and one card per completed
campaign level. They leave the game, so they are drawn at a common social-card size rather than
in design points, and saved as JPEG.
"""

from . import kit, ui
from .kit import Canvas
from .tiles import number_tile, operator_tile, selected_marker

CARD = (1200, 630)
LOGO = [("green", "M"), ("blue", "A"), ("dark-blue", "T"), ("yellow", "H"),
        ("green", "T"), ("blue", "I"), ("dark-blue", "L"), ("yellow", "E")]


def _background(c):
    w, h = CARD
    c.rrect(0, 0, w, h, 0, kit.INK)
    g = kit.rng("share-background")
    glyphs = ["+", "-", "x"]
    for i in range(26):
        x = g.uniform(0, w)
        y = g.uniform(0, h)
        s = g.uniform(40, 90)
        op = glyphs[i % 3]
        picture = ui.operator_glyph_picture(int(s), op, kit.rgba(kit.WHITE, 14))
        c.paste(picture, x - s / 2, y - s / 2)


def _logo(c, left, top, side, gap):
    for i, (colour, letter) in enumerate(LOGO):
        row, col = divmod(i, 4)
        c.paste(ui.logo_tile(side, colour, letter), left + col * (side + gap), top + row * (side + gap))


def game_card():
    c = Canvas(*CARD)
    _background(c)
    side, gap = 124, 10
    _logo(c, 90, 120, side, gap)
    c.text(90 + (4 * side + 3 * gap) / 2, 440, "QUONTA", "black", 64, kit.SKY, tracking=14)
    # A chain that makes nine on the right.
    t = 118
    x0, y0 = 720, 190
    chain = [number_tile(t, 4), operator_tile(t, "+"), number_tile(t, 5)]
    marker = selected_marker(t)
    for i, picture in enumerate(chain):
        c.paste(picture, x0 + i * t, y0)
        c.paste(marker, x0 + i * t, y0)
    c.text(x0 + 1.5 * t, y0 + t + 80, "= 9", "black", 96, kit.TURQUOISE)
    return c.finish().convert("RGB")


def level_card(level):
    c = Canvas(*CARD)
    _background(c)
    w, h = CARD
    rays = ui.rays(760)
    c.paste(rays, w / 2 - 380, h / 2 - 400)
    side = 210
    c.paste(_level_tile(side, level), w / 2 - side / 2, 110)
    c.text(w / 2, 400, "LEVEL %d" % level, "black", 64, kit.WHITE, tracking=6)
    c.text(w / 2, 470, "COMPLETED", "black", 40, kit.HONEY, tracking=10)
    for dx in (-90, 0, 90):
        s = 34 if dx else 44
        c.polygon(kit.star_points(w / 2 + dx, 548, s, s * 0.44), kit.HONEY)
    return c.finish().convert("RGB")


def _level_tile(side, level):
    """A gold tile carrying the level number (one or two digits)."""
    c = Canvas(side, side)
    face, lip = (247, 199, 28), kit.ORANGE_DEEP
    m, r, d = 0.04 * side, 0.14 * side, 0.06 * side
    c.rrect(m, m, side - m, side - m, r, lip)
    c.rrect(m, m, side - m, side - m - d, r, face)
    size = 0.6 * side if level < 10 else 0.48 * side
    c.text(side / 2, (side - d) / 2, str(level), "black", size, kit.WHITE,
           shadow=(0, 0.025 * side, kit.rgba(kit.ORANGE_DEEP, 170)))
    return c.finish()
