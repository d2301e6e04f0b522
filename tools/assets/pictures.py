#!/usr/bin/python3
"""Draws every picture, sprite sheet and particle file the game loads, writes the manifests
that list them and a contact sheet that shows them all on one page.

Usage: python3 tools/assets/pictures.py [--out ROOT] [--density PX_PER_POINT] [--check]

  --out ROOT      repository root to write into (default: this checkout)
  --density D     pixels per design point (default 2.34375, the phone content scale factor)
  --check         draw everything into a scratch folder and compare with the files in ROOT;
                  exits 1 and lists the differences when any file is stale or missing

Output is deterministic: the same tools give the same bytes on every run. Every run reads its
files back and stops with a list of problems when one would not work in the game.
Files written: res/*.png, res/*.jpg, res/*.plist, tools/assets/manifest/{pictures,sheets,
particles}.tsv, docs/assets/contact-sheet.png.
"""

import os
import sys

try:
    import PIL  # noqa: F401
except ImportError:
    # A Python of its own (a version manager's) may come first on PATH without Pillow; the
    # system one has Debian's python3-pil.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise SystemExit("pictures: Pillow is missing; install Debian's python3-pil")

import argparse
import filecmp
import io
import math
import plistlib
import shutil
import struct
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

from art import gacha, kit, particles, share, tiles, tutorial, ui, verify  # noqa: E402
from art.kit import px  # noqa: E402
import packsheet  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Sizes in design points of the pictures whose size the layout leaves to us.
TILE_PT = 48          # board tiles: five across plus 2 points fit the 270-point-wide phone view
LOGO_PT = 56          # title logo tiles: four across with 2-point gaps
BUTTON_PT = (210, 40)  # fill buttons: the dialog panel's width (a 270-point view less 60)
OUTLINE_BUTTON_PT = (60, 30)
ITEM_ROW_PT = (60, 40)
COIN_PT = 13
BIG_COIN_PT = 32
SIDE_ICON_PT = 18
ARROW_PT = 14
INFO_PT = 22
CLOSE_PT = 24
DOT_PT = 8
PROGRESS_PT = (240, 6)
TRACK_PT = (40, 4)
LEVEL_MARKER_PT = 14
LEVEL_END_PT = 18
RAYS_PT = 200

OPERATORS = ["+", "-", "x"]
DIRECTIONS = ["up", "left", "bottom", "right"]
CAMPAIGN_LEVELS_WITH_OVERLAY = range(1, 13)  # the last level ends in the closing scene instead


class Output:
    """Collects every file with its manifest line and, for pictures, the picture itself for the
    contact sheet."""

    def __init__(self, root):
        self.root = root
        self.pictures = []   # (path, image, note)
        self.sheets = []     # (path, texture, frame size, frame names)
        self.particles = []  # (path, texture, emitter type)
        self.files = []      # every path written, relative to root

    def _full(self, rel):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        self.files.append(rel)
        return full

    def picture(self, rel, image, note="-", unfiltered=False):
        """unfiltered: rows stored as they are (PNG filter 0), which decodes in half the time of
        the adaptive filters at about the same size on flat art: for the big sheets a screen
        decodes while the player waits."""
        full = self._full(rel)
        if rel.endswith(".jpg"):
            image.convert("RGB").save(full, "JPEG", quality=90, optimize=True)
        elif unfiltered:
            write_unfiltered_png(full, kit.bleed_edges(image))
        else:
            kit.bleed_edges(image).save(full, "PNG", optimize=True)
        self.pictures.append((rel, image, note))

    def data(self, rel, payload):
        with open(self._full(rel), "wb") as f:
            f.write(payload)


def draw_board(out):
    s = px(TILE_PT)
    note = "tile: every tile image has this one size"
    for d in range(1, 10):
        out.picture("res/%d.png" % d, tiles.number_tile(s, d), note)
    for d in range(1, 10):
        out.picture("res/%d-star.png" % d, tiles.number_tile(s, d, gold=True), note)
    for op in OPERATORS:
        out.picture("res/%s.png" % op, tiles.operator_tile(s, op), note)
    for op in OPERATORS:
        out.picture("res/%s-star.png" % op, tiles.operator_tile(s, op, gold=True), note)
    for direction in DIRECTIONS:
        out.picture("res/stone-%s.png" % direction, tiles.stone(s, direction), note)
    for direction in DIRECTIONS:
        out.picture("res/stone-%s-yellow.png" % direction, tiles.stone(s, direction, yellow=True), note)
    out.picture("res/selected.png", tiles.selected_marker(s), "laid over a tile at the tile's size")
    out.picture("res/selected-gold.png", tiles.selected_marker(s, gold=True), "laid over a tile at the tile's size")
    out.picture("res/hint-layer.png", tiles.hint_layer(s), "laid on a tile's lower-left corner")


def draw_status(out):
    out.picture("res/gold-coin.png", tiles.coin(px(COIN_PT), "gold"))
    out.picture("res/silver-coin.png", tiles.coin(px(COIN_PT), "silver"))
    out.picture("res/gold-coin-big.png", tiles.coin(px(BIG_COIN_PT), "gold"))
    out.picture("res/progress-bar.png", ui.progress_bar(px(PROGRESS_PT[0]), px(PROGRESS_PT[1])))
    side = px(SIDE_ICON_PT)
    out.picture("res/menu-side-icon.png", ui.menu_icon(side, kit.AZURE_LIGHT))
    out.picture("res/hint-side-icon.png", ui.hint_icon(side, kit.AZURE_LIGHT))
    out.picture("res/items-side-icon.png", ui.items_icon(side, kit.AZURE_LIGHT))
    out.picture("res/left-arrow.png", ui.arrow(px(ARROW_PT), "left"))
    out.picture("res/right-arrow.png", ui.arrow(px(ARROW_PT), "right"))
    out.picture("res/info.png", ui.info_icon(px(INFO_PT)))
    out.picture("res/close-white.png", ui.close_icon(px(CLOSE_PT)))


def draw_buttons(out):
    w, h = px(BUTTON_PT[0]), px(BUTTON_PT[1])
    note = "nine-slice: uniform edges, corners within a quarter of the height"
    for name, (face, lip) in ui.FILL_BUTTONS.items():
        out.picture("res/fill-button-%s.png" % name, ui.fill_button(w, h, face, lip), note)
    out.picture("res/fill-button-green-bottom-line.png", ui.fill_button_bottom_line(w, h), note)
    out.picture("res/button-blue.png",
                ui.outline_button(px(OUTLINE_BUTTON_PT[0]), px(OUTLINE_BUTTON_PT[1])), note)
    rw, rh = px(ITEM_ROW_PT[0]), px(ITEM_ROW_PT[1])
    out.picture("res/item-row-blue.png", ui.item_row(rw, rh, kit.BLUE, kit.BLUE_DEEP), note)
    out.picture("res/item-row-yellow.png", ui.item_row(rw, rh, (240, 170, 20), (196, 120, 10)), note)


def draw_overlays(out):
    out.picture("res/rays.png", ui.rays(px(RAYS_PT)))
    tw, th = px(TRACK_PT[0]), px(TRACK_PT[1])
    stretch = "stretched by a scale: no caps"
    out.picture("res/level-line-remaining.png", ui.track_line(tw, th, kit.rgba(kit.WHITE, 110)), stretch)
    out.picture("res/level-line-ongoing.png", ui.track_line(tw, th, kit.HONEY), stretch)
    out.picture("res/level-ongoing.png", ui.level_marker(px(LEVEL_MARKER_PT)))
    out.picture("res/level-end.png", ui.level_end_marker(px(LEVEL_END_PT)))
    out.picture("res/page-indicator.png", ui.dot(px(DOT_PT), kit.MIST))
    out.picture("res/page-indicator-current.png", ui.dot(px(DOT_PT), kit.SKY))


def draw_gacha(out):
    out.picture("res/gacha-normal-box.png", gacha.box("normal"))
    out.picture("res/gacha-rare-box.png", gacha.box("rare"))
    for colour in ("red", "green", "blue", "yellow"):
        out.picture("res/gacha-%s.png" % colour, gacha.ball(colour))
    out.picture("res/gacha-stick.png", gacha.stick(gacha.STICK_PT))
    out.picture("res/gacha-stick-hold.png", gacha.knob())
    out.picture("res/gacha-stick-small.png", gacha.stick(gacha.SMALL_STICK_PT))


def draw_logo(out):
    s = px(LOGO_PT)
    note = "title logo: the twelve tiles share one size"
    for colour in ("green", "blue", "dark-blue", "yellow"):
        out.picture("res/%s-rect.png" % colour, ui.logo_tile(s, colour), note)
    for word in ("MATH", "TILE"):
        for colour, letter in zip(("green", "blue", "dark-blue", "yellow"), word):
            out.picture("res/%s-rect-%s.png" % (colour, letter), ui.logo_tile(s, colour, letter), note)


def write_unfiltered_png(path, image):
    """An 8-bit RGBA PNG whose every row has filter type 0, compressed at zlib's level 9."""
    rgba = image.convert("RGBA")
    w, h = rgba.size
    pixels = rgba.tobytes()
    stride = 4 * w
    rows = b"".join(b"\x00" + pixels[y * stride:(y + 1) * stride] for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def write_sheet(out, base, prefix, frames):
    """Packs same-sized frames into one texture (a grid with 2 pixels between frames) and
    writes the frame list beside it."""
    fw, fh = frames[0].size
    pad = 2
    cols = min(len(frames), 4 if len(frames) > 4 else 2)
    rows = int(math.ceil(len(frames) / float(cols)))
    W = cols * fw + (cols - 1) * pad
    H = rows * fh + (rows - 1) * pad
    texture = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    entries = {}
    names = []
    for k, frame in enumerate(frames):
        r, c = divmod(k, cols)
        x, y = c * (fw + pad), r * (fh + pad)
        texture.alpha_composite(frame, (x, y))
        name = "%s-%d.png" % (prefix, k + 1)
        names.append(name)
        entries[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, fw, fh),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (fw, fh),
            "sourceSize": "{%d,%d}" % (fw, fh),
        }
    texture_name = os.path.basename(base) + ".png"
    out.picture(base + ".png", texture, "sprite-sheet texture of %s.plist" % os.path.basename(base), unfiltered=True)
    plist = {
        "frames": entries,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": "{%d,%d}" % (W, H),
            "textureFileName": texture_name,
        },
    }
    out.data(base + ".plist", plistlib.dumps(plist, fmt=plistlib.FMT_XML, sort_keys=True))
    out.sheets.append((base + ".plist", base + ".png", "%dx%d" % (fw, fh), names))


def draw_tutorial(out):
    write_sheet(out, "res/tutorial-1-sprite", "tutorial1", tutorial.page1())
    write_sheet(out, "res/tutorial-2-sprite", "tutorial2", tutorial.page2())
    write_sheet(out, "res/tutorial-3-sprite", "tutorial3", tutorial.page3())
    out.picture("res/tutorial-score.png", tutorial.score_page())
    out.picture("res/tutorial4.png", tutorial.game_over_page())


def draw_tile_sheet(out):
    """The board's pictures again on one texture, each frame named by its file, untrimmed and
    upright: the tiles and their markers then share a texture and the board is one draw call."""
    board = [(rel, image) for rel, image, note in out.pictures
             if note.startswith("tile:") or rel in packsheet.TILE_OVERLAYS]
    frames = [packsheet.Frame(rel, image.convert("RGBA"), False, trim=False) for rel, image in board]
    texture = packsheet.pack_grid(frames, 6)  # near square: phones limit a texture's side
    out.picture("res/tiles.png", texture, "sprite-sheet texture of tiles.plist")
    sheet = {"frames": {f.name: packsheet.frame_entry(f, 2) for f in frames},
             "metadata": {"format": 2, "realTextureFileName": "tiles.png", "size": "{%d,%d}" % texture.size,
                          "textureFileName": "tiles.png"}}
    out.data("res/tiles.plist", plistlib.dumps(sheet, fmt=plistlib.FMT_XML, sort_keys=True))
    w, h = frames[0].source_size
    out.sheets.append(("res/tiles.plist", "res/tiles.png", "%dx%d" % (w, h), [f.name for f in frames]))


def draw_particles(out):
    textures = {}
    for key, (name, fn) in particles.TEXTURES.items():
        picture = fn()
        out.picture("res/" + name, picture, "particle texture")
        textures[key] = particles.png_bytes(kit.bleed_edges(picture))
    by_name = {name: key for key, (name, _) in particles.TEXTURES.items()}
    effects = particles.effects()
    assert len(effects) == 14
    for i, effect in enumerate(effects, start=1):
        effect = dict(effect)
        effect["textureImageData"] = particles.embedded(textures[by_name[effect["textureFileName"]]])
        rel = "res/nine_%d.plist" % i
        out.data(rel, plistlib.dumps(effect, fmt=plistlib.FMT_XML, sort_keys=True))
        kind = "radial" if effect["emitterType"] == 1 else "gravity"
        out.particles.append((rel, "res/" + effect["textureFileName"], kind))


def draw_share(out):
    out.picture("res/android-share.jpg", share.game_card(), "share picture")
    for level in CAMPAIGN_LEVELS_WITH_OVERLAY:
        out.picture("res/level-%d-completed.jpg" % level, share.level_card(level),
                    "shared from the level-completed overlay")


def write_manifests(out):
    d = kit.DENSITY
    lines = ["# path\tkind\tpixels\tpoints\tnote   (points = pixels / %g, the phone content scale "
             "factor; kind is always picture)" % d]
    for rel, image, note in out.pictures:
        w, h = image.size
        lines.append("%s\tpicture\t%dx%d\t%sx%s\t%s" % (rel, w, h, _pt(w / d), _pt(h / d), note))
    out.data("tools/assets/manifest/pictures.tsv", ("\n".join(lines) + "\n").encode("utf-8"))

    lines = ["# path\tkind\ttexture\tframe_pixels\tframes   (frames: the frame names in play order, "
             "comma-separated; kind is always sheet)"]
    for rel, texture, size, names in out.sheets:
        lines.append("%s\tsheet\t%s\t%s\t%s" % (rel, texture, size, ",".join(names)))
    out.data("tools/assets/manifest/sheets.tsv", ("\n".join(lines) + "\n").encode("utf-8"))

    lines = ["# path\tkind\ttexture\temitter   (texture: the picture named by textureFileName, "
             "also embedded as textureImageData; kind is always particle)"]
    for rel, texture, emitter in out.particles:
        lines.append("%s\tparticle\t%s\t%s" % (rel, texture, emitter))
    out.data("tools/assets/manifest/particles.tsv", ("\n".join(lines) + "\n").encode("utf-8"))


def _pt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def write_contact_sheet(out):
    """Every picture on one page, each over a checkerboard (so white and clear parts show)
    with its file name under it."""
    cell, label, margin, cols = 150, 30, 12, 10
    n = len(out.pictures)
    rows = int(math.ceil(n / float(cols)))
    header = 56
    W = margin + cols * (cell + margin)
    H = header + rows * (cell + label + margin) + margin
    sheet = Image.new("RGBA", (W, H), kit.rgba(kit.INK_DEEP))
    draw = ImageDraw.Draw(sheet)
    title = kit.font("black", 26)
    small = kit.font("regular", 12)
    draw.text((margin, 14), "Quonta pictures: %d files (%g px per point)" % (n, kit.DENSITY),
              font=title, fill=kit.rgba(kit.WHITE))
    checker = _checker(cell)
    for i, (rel, image, _) in enumerate(out.pictures):
        r, c = divmod(i, cols)
        x = margin + c * (cell + margin)
        y = header + r * (cell + label + margin)
        sheet.paste(checker, (x, y))
        thumb = image.convert("RGBA")
        scale = min(1.0, (cell - 8) / float(max(thumb.size)))
        if scale < 1.0:
            thumb = thumb.resize((max(1, int(thumb.width * scale)), max(1, int(thumb.height * scale))),
                                 Image.LANCZOS)
        sheet.alpha_composite(thumb, (x + (cell - thumb.width) // 2, y + (cell - thumb.height) // 2))
        name = rel[len("res/"):] if rel.startswith("res/") else rel
        size = "%dx%d" % image.size
        draw.text((x + cell // 2, y + cell + 8), name, font=small, fill=kit.rgba(kit.CLOUD), anchor="mm")
        draw.text((x + cell // 2, y + cell + 22), size, font=small, fill=kit.rgba(kit.SILVER_DARK), anchor="mm")
    buf = io.BytesIO()
    sheet.convert("RGB").save(buf, "PNG", optimize=True)
    out.data("docs/assets/contact-sheet.png", buf.getvalue())


def _checker(size, step=10):
    im = Image.new("RGBA", (size, size), (104, 116, 128, 255))
    d = ImageDraw.Draw(im)
    for yy in range(0, size, step):
        for xx in range(0, size, step):
            if (xx // step + yy // step) % 2:
                d.rectangle([xx, yy, xx + step - 1, yy + step - 1], fill=(124, 136, 148, 255))
    return im


def generate(root):
    out = Output(root)
    draw_board(out)
    draw_status(out)
    draw_buttons(out)
    draw_overlays(out)
    draw_gacha(out)
    draw_logo(out)
    draw_tutorial(out)
    draw_tile_sheet(out)
    draw_particles(out)
    draw_share(out)
    names = [p[0] for p in out.pictures] + [s[0] for s in out.sheets] + [p[0] for p in out.particles]
    if len(names) != len(set(names)):
        raise SystemExit("pictures: a file name is made twice")
    write_manifests(out)
    write_contact_sheet(out)
    verify.run(out)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=REPO)
    parser.add_argument("--density", type=float, default=kit.DENSITY)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.density <= 0:
        raise SystemExit("pictures: --density must be positive")
    kit.set_density(args.density)
    if not args.check:
        out = generate(args.out)
        print("pictures: wrote %d files under %s" % (len(out.files), args.out))
        return 0
    scratch = tempfile.mkdtemp(prefix="quonta-pictures-")
    try:
        out = generate(scratch)
        stale = [rel for rel in out.files
                 if not os.path.exists(os.path.join(args.out, rel))
                 or not filecmp.cmp(os.path.join(scratch, rel), os.path.join(args.out, rel), shallow=False)]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if stale:
        print("pictures: %d of %d files differ from a fresh run:" % (len(stale), len(out.files)))
        for rel in stale:
            print("  " + rel)
        return 1
    print("pictures: all %d files are up to date" % len(out.files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
