#!/usr/bin/python3
"""Writes the particle files the engine's tests read as files made by other designers would be:
the emitter mode under particleType, blendAdditive instead of the blend pair, a premultiplying
format (TIFF) embedded as the texture, and embedded data that is damaged.

Usage: python3 tools/assets/particlecases.py [--out FOLDER]   (default tests/engine/render/fixtures/particles)
Each file starts from tests/engine/render/fixtures/ring.plist and changes only what its case is
about. Output is deterministic.
"""

import argparse
import base64
import gzip
import io
import os
import plistlib
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FIXTURES = os.path.join(ROOT, "tests", "engine", "render", "fixtures")


def soft_square_tiff():
    """A 4 x 4 picture of straight-alpha colours: opaque white corners, half-transparent orange
    (255, 128, 0, 128) inside. Saved as TIFF, which SDL_image decodes premultiplied."""
    img = Image.new("RGBA", (4, 4), (255, 128, 0, 128))
    for xy in ((0, 0), (3, 0), (0, 3), (3, 3)):
        img.putpixel(xy, (255, 255, 255, 255))
    out = io.BytesIO()
    img.save(out, format="TIFF")
    return out.getvalue()


def embedded(data):
    return base64.b64encode(gzip.compress(data, mtime=0)).decode("ascii")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(FIXTURES, "particles"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(FIXTURES, "ring.plist"), "rb") as f:
        ring = plistlib.load(f)

    def write(name, changes, remove=()):
        effect = dict(ring)
        for key in remove:
            effect.pop(key, None)
        effect.update(changes)
        with open(os.path.join(args.out, name), "wb") as out:
            plistlib.dump(effect, out, sort_keys=True)

    write("particle-type-radial.plist", {"particleType": 1}, remove=["emitterType"])
    write("blend-additive-flag.plist", {"blendAdditive": True, "blendFuncSource": 770, "blendFuncDestination": 771})
    write("blend-premultiplied.plist", {"blendFuncSource": 1, "blendFuncDestination": 771})
    write("embedded-tiff.plist", {"textureFileName": "soft-square.tiff", "textureImageData": embedded(soft_square_tiff())})
    damaged = bytearray(gzip.compress(b"not an image at all" * 8, mtime=0))
    damaged[20:28] = b"\xff" * 8  # the deflate stream no longer inflates
    write("embedded-damaged.plist", {"textureFileName": "spark-that-is-not-there.png",
                                     "textureImageData": base64.b64encode(bytes(damaged)).decode("ascii")})
    return 0


if __name__ == "__main__":
    sys.exit(main())
