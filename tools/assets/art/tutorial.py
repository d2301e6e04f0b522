"""The tutorial's pictures: the frames of its three animated pages and its two still pages.

Each frame is a small scene drawn with the board's own tiles: the chain picked so far as small
tiles with its running total, a part of a board, and a finger mark on the tile tapped next.
Nothing in them is written in words, so the pictures suit every language of the captions.
"""

import functools

from . import kit, tiles
from .kit import Canvas, px

FRAME_PT = (220, 180)
TILE_PT = 40
CHIP_PT = 24


@functools.lru_cache(maxsize=None)
def _tile_picture(token, side, yellow=False):
    if token is None:
        return None
    if token.startswith("S"):
        direction = {"^": "up", "<": "left", ">": "right", "v": "bottom"}[token[1]]
        return tiles.stone(side, direction, yellow)
    if token in ("+", "-", "x"):
        return tiles.operator_tile(side, token)
    return tiles.number_tile(side, int(token))


class Frame:
    """One tutorial picture being drawn, in design points from its top-left corner."""

    def __init__(self):
        self.p = kit.DENSITY
        self.c = Canvas(px(FRAME_PT[0]), px(FRAME_PT[1]))

    def X(self, pt):
        return pt * self.p

    def board(self, rows, top, selected=(), yellow=(), pointer=None, refused=False, gone=()):
        """Draws rows of tokens (top row first) as tiles of TILE_PT, centred across the frame.
        `selected`, `yellow`, `gone` are (row, column) pairs; `pointer` marks the tile tapped
        next, crossed out in red when `refused`."""
        side = px(TILE_PT)
        cols = len(rows[0])
        left = (FRAME_PT[0] - cols * TILE_PT) / 2.0
        marker = tiles.selected_marker(side)
        for r, row in enumerate(rows):
            for col, token in enumerate(row):
                x = self.X(left + col * TILE_PT)
                y = self.X(top + r * TILE_PT)
                if (r, col) in gone:
                    self._burst(x + side / 2, y + side / 2, side)
                    continue
                picture = _tile_picture(token, side, (r, col) in yellow)
                if picture is None:
                    continue
                self.c.paste(picture, x, y)
                if (r, col) in selected:
                    self.c.paste(marker, x, y)
        if pointer is not None:
            r, col = pointer
            cx = self.X(left + col * TILE_PT + TILE_PT * 0.76)
            cy = self.X(top + r * TILE_PT + TILE_PT * 0.78)
            self._finger(cx, cy, refused)

    def _finger(self, cx, cy, refused):
        X = self.X
        self.c.ring(cx, cy, X(13), X(2), kit.rgba(kit.INK, 70))
        self.c.circle(cx, cy, X(8.5), kit.rgba(kit.INK, 120))
        self.c.ring(cx, cy, X(8.5), X(2), kit.WHITE)
        if refused:
            bx, by = cx + X(9), cy - X(11)
            self.c.circle(bx, by, X(8), kit.WHITE)
            self.c.circle(bx, by, X(6.5), kit.RED)
            h = X(2.8)
            self.c.stroke([(bx - h, by - h), (bx + h, by + h)], X(1.8), kit.WHITE)
            self.c.stroke([(bx - h, by + h), (bx + h, by - h)], X(1.8), kit.WHITE)

    def _burst(self, cx, cy, side):
        X = self.X
        self.c.rrect(cx - side * 0.42, cy - side * 0.42, cx + side * 0.42, cy + side * 0.42,
                     side * 0.14, kit.rgba(kit.HONEY, 60))
        g = kit.rng("burst-%d-%d" % (int(cx), int(cy)))
        for _ in range(4):
            sx = cx + g.uniform(-0.3, 0.3) * side
            sy = cy + g.uniform(-0.3, 0.3) * side
            r = X(g.uniform(3, 6))
            self.c.polygon(kit.star_points(sx, sy, r, r * 0.42), kit.HONEY)

    def chain(self, tokens, total=None, state="normal", top=8):
        """The chain picked so far as small tiles, then "= total" when a total is shown.
        state: "normal" (sky blue), "nine" (turquoise) or "wrong" (red, with a cross)."""
        X = self.X
        chip = px(CHIP_PT)
        gap = 2.5
        colour = {"normal": kit.SKY, "nine": kit.TURQUOISE, "wrong": kit.RED}[state]
        text = None if total is None else "= %d" % total
        text_w = 0.0
        size = X(21)
        if text:
            f = kit.font("black", size * kit.SS)
            text_w = f.getlength(text) / kit.SS / self.p + 6
        cross_w = 22 if state == "wrong" else 0
        n = len(tokens)
        width = n * CHIP_PT + max(0, n - 1) * gap + text_w + cross_w
        x = (FRAME_PT[0] - width) / 2.0
        if n == 0:
            # An empty chain: a faint slot, so the strip is there before the first tap.
            self.c.rrect(X(FRAME_PT[0] / 2 - 40), X(top + 4), X(FRAME_PT[0] / 2 + 40),
                         X(top + CHIP_PT - 4), X(8), kit.rgba(kit.MIST, 255))
            return
        for token in tokens:
            self.c.paste(_tile_picture(token, chip), X(x), X(top))
            x += CHIP_PT + gap
        if text:
            self.c.text(X(x + 3 + (text_w - 6) / 2), X(top + CHIP_PT / 2 - 1), text, "black", size, colour)
            x += text_w
        if state == "wrong":
            bx, by = X(x + 11), X(top + CHIP_PT / 2)
            self.c.circle(bx, by, X(9), kit.RED)
            h = X(3.4)
            self.c.stroke([(bx - h, by - h), (bx + h, by + h)], X(2.2), kit.WHITE)
            self.c.stroke([(bx - h, by + h), (bx + h, by - h)], X(2.2), kit.WHITE)

    def banner(self, cx, top, width, height, text):
        """The combo banner of the play screen: honey bar, white points."""
        X = self.X
        self.c.rrect(X(cx - width / 2), X(top), X(cx + width / 2), X(top + height), X(5), kit.HONEY)
        self.c.text(X(cx), X(top + height / 2), text, "black", X(height * 0.62), kit.WHITE,
                    shadow=(0, X(0.8), kit.rgba(kit.ORANGE, 160)))

    def finish(self):
        return self.c.finish()


BOARD_TOP = 44

PAGE1 = [["3", "x", "7", "+"],
         ["4", "+", "5", "2"],
         ["6", "-", "1", "8"]]


def page1():
    """Tap numbers and operators to make nine: 4, +, 5."""
    frames = []
    steps = [((), (), (1, 0)),
             (("4",), ((1, 0),), (1, 1)),
             (("4", "+"), ((1, 0), (1, 1)), (1, 2)),
             (("4", "+", "5"), ((1, 0), (1, 1), (1, 2)), None)]
    for i, (chain, sel, pointer) in enumerate(steps):
        f = Frame()
        total = 9 if len(chain) == 3 else None
        f.chain(list(chain), total, "nine" if total == 9 else "normal")
        f.board(PAGE1, BOARD_TOP, selected=sel, pointer=pointer)
        frames.append(f.finish())
    return frames


PAGE2 = [["1", "+", "2", "x"],
         ["4", "-", "6", "3"],
         ["+", "7", "x", "5"]]


def page2():
    """No operator precedence: 1 + 2 x 4 is 12, not 9."""
    cells = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 0)]
    tokens = ["1", "+", "2", "x", "4"]
    totals = [None, None, None, 3, 3, 12]
    frames = []
    for k in range(6):
        f = Frame()
        chain = tokens[:k]
        f.chain(chain, totals[k])
        f.board(PAGE2, BOARD_TOP, selected=cells[:k], pointer=cells[k] if k < 5 else None)
        frames.append(f.finish())
    f = Frame()
    f.chain(tokens, 12, "wrong")
    f.board(PAGE2, BOARD_TOP, selected=cells)
    frames.append(f.finish())
    return frames


PAGE3 = [["2", "x", "3", "-"],
         ["4", "+", "5", "S<"],
         ["7", "-", "8", "1"]]
PAGE3_REFILLED = [["6", "+", "9", "x"],
                  ["2", "x", "3", "-"],
                  ["7", "-", "8", "1"]]


def page3():
    """A block cannot be tapped; it goes with the tile its dot points at."""
    chain_cells = [(1, 0), (1, 1), (1, 2)]
    stone = (1, 3)
    frames = []
    f = Frame()
    f.chain([])
    f.board(PAGE3, BOARD_TOP, pointer=stone)
    frames.append(f.finish())
    f = Frame()
    f.chain([])
    f.board(PAGE3, BOARD_TOP, pointer=stone, refused=True)
    frames.append(f.finish())
    for k, chain in ((1, ["4"]), (2, ["4", "+"])):
        f = Frame()
        f.chain(chain)
        f.board(PAGE3, BOARD_TOP, selected=chain_cells[:k], pointer=chain_cells[k])
        frames.append(f.finish())
    f = Frame()
    f.chain(["4", "+", "5"], 9, "nine")
    f.board(PAGE3, BOARD_TOP, selected=chain_cells, yellow=(stone,))
    frames.append(f.finish())
    f = Frame()
    f.chain(["4", "+", "5"], 9, "nine")
    f.board(PAGE3, BOARD_TOP, gone=chain_cells + [stone])
    frames.append(f.finish())
    f = Frame()
    f.chain([])
    f.board(PAGE3_REFILLED, BOARD_TOP)
    frames.append(f.finish())
    return frames


def score_page():
    """A longer chain is worth more: 4 + 5 against 2 + 3 x 2 - 1."""
    f = Frame()
    f.chain(["4", "+", "5"], 9, "nine", top=10)
    f.banner(FRAME_PT[0] / 2, 40, 64, 24, "+70")
    f.chain(["2", "+", "3", "x", "2", "-", "1"], None, top=84)
    f.banner(FRAME_PT[0] / 2, 116, 110, 40, "+240")
    X = f.X
    for dx in (-70, 70):
        cx = FRAME_PT[0] / 2 + dx
        f.c.polygon(kit.star_points(X(cx), X(136), X(11), X(4.8)), kit.HONEY)
    return f.finish()


GAME_OVER_BOARD = [["S^", "7", "S<", "8"],
                   ["6", "S>", "4", "S^"],
                   ["Sv", "9", "S^", "5"]]


def game_over_page():
    """No operator left that could join two numbers: the game is over."""
    f = Frame()
    top = 24
    f.board(GAME_OVER_BOARD, top)
    X = f.X
    left = (FRAME_PT[0] - 4 * TILE_PT) / 2.0
    f.c.rrect(X(left), X(top), X(left + 4 * TILE_PT), X(top + 3 * TILE_PT), X(6), kit.rgba(kit.INK, 110))
    cx, cy = X(FRAME_PT[0] / 2), X(top + 1.5 * TILE_PT)
    f.c.circle(cx, cy + X(1.5), X(31), kit.rgba(kit.INK, 90))
    f.c.circle(cx, cy, X(31), kit.WHITE)
    f.c.text(cx, cy, "9", "black", X(36), kit.TURQUOISE)
    f.c.ring(cx, cy, X(27), X(5), kit.RED)
    h = X(19)
    f.c.stroke([(cx - h, cy + h), (cx + h, cy - h)], X(5), kit.RED)
    return f.finish()
