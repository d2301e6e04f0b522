#!/usr/bin/python3
"""A small sprite-sheet packer: trims each picture to its visible pixels, stores chosen ones
turned a quarter clockwise, packs them on one texture and writes the sheet plist in any of the
four formats (0 to 3) the engine's sprite-frame cache reads.

Usage: python3 tools/assets/packsheet.py [--out FOLDER]

tools/assets/pictures.py also packs the board's pictures with it (res/tiles.plist).

Without arguments it writes the engine's test sheets to tests/engine/render/fixtures/sheets/:
pictures/<name>.png (each picture unpacked) and format<N>.plist + format<N>.png for N = 0..3,
where every frame the format can turn is turned and every picture with a transparent border is
trimmed. Output is deterministic.
"""

import argparse
import os
import plistlib
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PADDING = 1  # transparent pixels between packed frames, so no frame samples its neighbour


class Frame:
    """One picture as packed: its trimmed part, where it sits and how it was stored."""

    def __init__(self, name, picture, rotate, aliases=(), trim=True):
        self.name = name
        self.picture = picture
        self.aliases = list(aliases)
        box = (picture.getbbox() or (0, 0, 1, 1)) if trim else (0, 0) + picture.size
        self.trim = box  # left, top, right, bottom in the picture, y down
        self.trimmed = picture.crop(box)
        self.rotated = rotate
        # Stored turned a quarter clockwise: the packed area is height x width.
        self.stored = self.trimmed.transpose(Image.Transpose.ROTATE_270) if rotate else self.trimmed
        self.x = self.y = 0

    @property
    def size(self):
        return self.trimmed.size

    @property
    def source_size(self):
        return self.picture.size

    @property
    def offset(self):
        """The trimmed part's centre from the untrimmed centre, in pixels with y up."""
        left, top, right, bottom = self.trim
        w, h = self.source_size
        dx = (left + right) / 2 - w / 2
        dy = h / 2 - (top + bottom) / 2
        if dx != int(dx) or dy != int(dy):
            raise SystemExit("packsheet: %s trims to a half-pixel offset; trim it evenly" % self.name)
        return int(dx), int(dy)


def pack(frames):
    """Places the stored frames left to right on one row; returns the texture."""
    x = 0
    height = 0
    for f in frames:
        f.x, f.y = x, 0
        x += f.stored.size[0] + PADDING
        height = max(height, f.stored.size[1])
    texture = Image.new("RGBA", (x - PADDING, height), (0, 0, 0, 0))
    for f in frames:
        texture.paste(f.stored, (f.x, f.y))
    return texture


def pack_grid(frames, columns):
    """Places the stored frames on a grid of equal cells, `columns` wide, so the texture stays
    near square (phones limit a texture's side); returns the texture."""
    cell_w = max(f.stored.size[0] for f in frames) + PADDING
    cell_h = max(f.stored.size[1] for f in frames) + PADDING
    rows = (len(frames) + columns - 1) // columns
    texture = Image.new("RGBA", (columns * cell_w - PADDING, rows * cell_h - PADDING), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        f.x, f.y = (i % columns) * cell_w, (i // columns) * cell_h
        texture.paste(f.stored, (f.x, f.y))
    return texture


def pair(a, b):
    return "{%d,%d}" % (a, b)


def rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def frame_entry(f, fmt):
    w, h = f.size
    sw, sh = f.source_size
    ox, oy = f.offset
    left, top = f.trim[0], f.trim[1]
    if fmt == 0:
        return {"x": f.x, "y": f.y, "width": w, "height": h, "offsetX": float(ox), "offsetY": float(oy),
                "originalWidth": sw, "originalHeight": sh}
    if fmt == 1:
        return {"frame": rect(f.x, f.y, w, h), "offset": pair(ox, oy), "sourceSize": pair(sw, sh)}
    if fmt == 2:
        # The frame has the picture's upright size; a turned one occupies h x w on the texture.
        return {"frame": rect(f.x, f.y, w, h), "offset": pair(ox, oy), "rotated": f.rotated,
                "sourceColorRect": rect(left, top, w, h), "sourceSize": pair(sw, sh)}
    stored_w, stored_h = f.stored.size
    # The texture rectangle is the area as stored; the upright size is spriteSize.
    return {"aliases": f.aliases, "spriteOffset": pair(ox, oy), "spriteSize": pair(w, h),
            "spriteSourceSize": pair(sw, sh), "spriteTrimmed": f.trim != (0, 0, sw, sh),
            "textureRect": rect(f.x, f.y, stored_w, stored_h), "textureRotated": f.rotated}


def write_sheet(folder, base, frames, fmt, texture=None):
    texture = texture or pack(frames)
    texture.save(os.path.join(folder, base + ".png"), optimize=True)
    metadata = {"format": fmt, "textureFileName": base + ".png", "realTextureFileName": base + ".png",
                "size": pair(*texture.size)}
    sheet = {"frames": {f.name: frame_entry(f, fmt) for f in frames}, "metadata": metadata}
    with open(os.path.join(folder, base + ".plist"), "wb") as out:
        plistlib.dump(sheet, out, sort_keys=True)


def test_pictures():
    """Small pictures whose every pixel differs from its neighbours, so a frame drawn turned,
    mirrored, shifted or stretched by one pixel shows. Borders are trimmed evenly (whole-pixel
    offsets) but unequally on each side."""

    def picture(w, h, box, seed):
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        left, top, right, bottom = box
        for y in range(top, bottom):
            for x in range(left, right):
                img.putpixel((x, y), ((seed + 37 * x) % 256, (seed * 3 + 53 * y) % 256,
                                      (seed * 7 + 17 * x * y) % 256, 255))
        return img

    return [
        # name, picture, turned where the format can, aliases
        ("arrow.png", picture(12, 8, (3, 0, 11, 6), 40), True, ["arrow-alias.png"]),  # trimmed
        ("tall.png", picture(6, 10, (0, 0, 6, 10), 90), True, []),                     # untrimmed
        ("badge.png", picture(9, 9, (2, 1, 9, 8), 150), False, ["badge-a.png", "badge-b.png"]),
    ]


TILE_OVERLAYS = ["res/selected.png", "res/selected-gold.png"]  # laid over tiles, so packed with them


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "tests", "engine", "render", "fixtures", "sheets"))
    args = parser.parse_args()
    os.makedirs(os.path.join(args.out, "pictures"), exist_ok=True)
    pictures = test_pictures()
    for name, img, _, _ in pictures:
        img.save(os.path.join(args.out, "pictures", name), optimize=True)
    for fmt in range(4):
        # Formats 0 and 1 cannot say a frame is turned; only 3 lists aliases.
        frames = [Frame(name, img, rotate and fmt >= 2, aliases if fmt == 3 else ())
                  for name, img, rotate, aliases in pictures]
        write_sheet(args.out, "format%d" % fmt, frames, fmt)
    return 0


if __name__ == "__main__":
    sys.exit(main())
