"""Reads back everything a run wrote and stops the run when a file would not work in the game:
a picture that does not decode or has another size than recorded, tile images of different
sizes, a stretchable picture whose middle is not uniform, a frame outside its sheet, a frame
list that skips a number, or a particle file without its keys or with an unreadable texture.
"""

import base64
import gzip
import io
import os
import plistlib
import re

from PIL import Image

PARTICLE_KEYS = [
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance",
    "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
    "radialAcceleration", "tangentialAcceleration",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "sourcePositionVariancex", "sourcePositionVariancey", "maxRadius", "minRadius",
    "rotatePerSecond", "blendFuncSource", "blendFuncDestination", "textureFileName", "textureImageData",
]

_RECT = re.compile(r"^\{\{(-?\d+),(-?\d+)\},\{(\d+),(\d+)\}\}$")
_SIZE = re.compile(r"^\{(\d+),(\d+)\}$")


def run(out):
    problems = []
    root = out.root
    for rel in out.files:
        full = os.path.join(root, rel)
        if not os.path.isfile(full) or os.path.getsize(full) == 0:
            problems.append("%s: missing or empty" % rel)
    groups = {}
    for rel, image, note in out.pictures:
        try:
            with Image.open(os.path.join(root, rel)) as im:
                im.load()
                size = im.size
        except Exception as e:  # any decoder failure is a broken file
            problems.append("%s: does not decode (%s)" % (rel, e))
            continue
        if size != image.size:
            problems.append("%s: %dx%d on disk, %dx%d drawn" % ((rel,) + size + image.size))
        group = note.split(":")[0]
        if group in ("tile", "title logo"):
            groups.setdefault(group, set()).add(size)
        if note.startswith("nine-slice"):
            problems += _check_stretchable(rel, image)
    for group, sizes in groups.items():
        if len(sizes) != 1:
            problems.append("%s pictures come in %d sizes: %s" % (group, len(sizes), sorted(sizes)))
    for rel, texture, _, names in out.sheets:
        problems += _check_sheet(root, rel, names)
    for rel, texture, _ in out.particles:
        problems += _check_particle(root, rel)
    if problems:
        raise SystemExit("pictures: the files written would not work:\n  " + "\n  ".join(problems))


def _check_stretchable(rel, image):
    """The middle half of the picture, across and down, must be the same line repeated, so
    that a nine-slice cut anywhere in it stretches without a visible seam."""
    im = image.convert("RGBA")
    w, h = im.size
    px = im.load()
    mid_col = [px[w // 2, y] for y in range(h)]
    mid_row = [px[x, h // 2] for x in range(w)]
    for x in range(w // 4, 3 * w // 4 + 1):
        if [px[x, y] for y in range(h)] != mid_col:
            return ["%s: column %d differs from the middle one; it would not stretch cleanly" % (rel, x)]
    for y in range(h // 4, 3 * h // 4 + 1):
        if [px[x, y] for x in range(w)] != mid_row:
            return ["%s: row %d differs from the middle one; it would not stretch cleanly" % (rel, y)]
    return []


def _check_sheet(root, rel, names):
    problems = []
    with open(os.path.join(root, rel), "rb") as f:
        sheet = plistlib.load(f)
    meta = sheet.get("metadata", {})
    texture = os.path.join(os.path.dirname(os.path.join(root, rel)), meta.get("textureFileName", ""))
    if meta.get("format") != 2 or not os.path.isfile(texture):
        return ["%s: metadata must have format 2 and name a texture beside it" % rel]
    with Image.open(texture) as im:
        tw, th = im.size
    if meta.get("size") != "{%d,%d}" % (tw, th):
        problems.append("%s: metadata size %s, texture is %dx%d" % (rel, meta.get("size"), tw, th))
    frames = sheet.get("frames", {})
    expected = list(names)  # the frame names the manifest lists
    if sorted(frames) != sorted(expected):
        problems.append("%s: frames %s, expected %s" % (rel, sorted(frames), expected))
    for name, frame in frames.items():
        m = _RECT.match(frame.get("frame", ""))
        src = _SIZE.match(frame.get("sourceSize", ""))
        if not m or not src or frame.get("rotated") is not False:
            problems.append("%s: frame %s is malformed" % (rel, name))
            continue
        x, y, w, h = map(int, m.groups())
        if x < 0 or y < 0 or x + w > tw or y + h > th:
            problems.append("%s: frame %s lies outside the %dx%d texture" % (rel, name, tw, th))
    return problems


def _check_particle(root, rel):
    with open(os.path.join(root, rel), "rb") as f:
        effect = plistlib.load(f)
    missing = [k for k in PARTICLE_KEYS if k not in effect]
    if missing:
        return ["%s: lacks %s" % (rel, ", ".join(missing))]
    problems = []
    if effect["emitterType"] not in (0, 1):
        problems.append("%s: emitterType %r" % (rel, effect["emitterType"]))
    beside = os.path.join(os.path.dirname(os.path.join(root, rel)), effect["textureFileName"])
    if not os.path.isfile(beside):
        problems.append("%s: texture %s is not beside it" % (rel, effect["textureFileName"]))
    try:
        png = gzip.decompress(base64.b64decode(effect["textureImageData"]))
        with Image.open(io.BytesIO(png)) as im:
            im.load()
    except Exception as e:
        problems.append("%s: embedded texture does not decode (%s)" % (rel, e))
    return problems
