"""The fourteen particle effects of the closing scene, in the usual particle-designer plist form.

The closing scene shows all fourteen at once, centred and at half scale, on a white layer: so
every effect blends normally (source alpha, one minus source alpha), because additive light
vanishes on white, and distances are given at twice the points they should cover on screen.
Each plist names its texture (a picture beside it in res/) and also carries the same picture
inline (gzip, then base64), so an engine that cannot find the file still has the texture.
"""

import base64
import gzip
import io

from . import kit
from .kit import Canvas

GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

TEXTURE_SIZE = 64


def spark_texture():
    """A soft white dot: bright core, smooth falloff."""
    s = TEXTURE_SIZE
    c = Canvas(s, s)
    for i in range(12, 0, -1):
        r = s / 2 * i / 12.0
        c.circle(s / 2, s / 2, r, kit.rgba(kit.WHITE, int(255 * (1 - (i - 1) / 12.0) ** 1.6 * 0.55) + 8))
    c.circle(s / 2, s / 2, s * 0.2, kit.WHITE)
    return c.finish()


def star_texture():
    s = TEXTURE_SIZE
    c = Canvas(s, s)
    c.polygon(kit.star_points(s / 2, s / 2 + s * 0.03, s * 0.47, s * 0.2), kit.WHITE)
    return c.finish()


TEXTURES = {"spark": ("nine-spark.png", spark_texture), "star": ("nine-star.png", star_texture)}


def _rgb(colour):
    return tuple(v / 255.0 for v in colour)


def _effect(name, texture, colour, emitter, alpha=0.9, finish_colour=None, finish_alpha=0.0):
    """The full key set with neutral values, then the effect's own."""
    r, g, b = _rgb(colour)
    fr, fg, fb = _rgb(finish_colour or colour)
    e = {
        "configName": name,
        "emitterType": 0,
        "maxParticles": 60,
        "duration": -1.0,
        "particleLifespan": 2.0,
        "particleLifespanVariance": 0.5,
        "angle": 90.0,
        "angleVariance": 180.0,
        "speed": 100.0,
        "speedVariance": 30.0,
        "gravityx": 0.0,
        "gravityy": 0.0,
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": alpha,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
        "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.1,
        "finishColorRed": fr, "finishColorGreen": fg, "finishColorBlue": fb,
        "finishColorAlpha": finish_alpha,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
        "startParticleSize": 24.0,
        "startParticleSizeVariance": 8.0,
        "finishParticleSize": 8.0,
        "finishParticleSizeVariance": 4.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0,
        "sourcePositionVariancey": 0.0,
        "maxRadius": 0.0,
        "maxRadiusVariance": 0.0,
        "minRadius": 0.0,
        "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0,
        "rotatePerSecondVariance": 0.0,
        "rotationStart": 0.0,
        "rotationStartVariance": 0.0,
        "rotationEnd": 0.0,
        "rotationEndVariance": 0.0,
        "blendFuncSource": GL_SRC_ALPHA,
        "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
        "textureFileName": TEXTURES[texture][0],
    }
    e.update(emitter)
    return e


def _ring(name, texture, colour, radius, turn, particles=50, life=4.0, size=26.0, inner=0.7):
    """A radial emitter: particles start on a ring and drift inwards to `inner` of its radius
    while turning, so the middle, where the scene writes its text, stays clear."""
    return _effect(name, texture, colour, {
        "emitterType": 1, "maxParticles": particles, "particleLifespan": life,
        "particleLifespanVariance": life * 0.2, "angleVariance": 360.0,
        "maxRadius": float(radius), "maxRadiusVariance": radius * 0.08, "minRadius": radius * inner,
        "rotatePerSecond": float(turn), "rotatePerSecondVariance": abs(turn) * 0.25,
        "startParticleSize": size, "startParticleSizeVariance": size * 0.3,
        "finishParticleSize": size * 0.25,
    })


def effects():
    """The fourteen closing-scene effects, in file order (nine_1 to nine_14)."""
    sky_confetti = {"maxParticles": 40, "particleLifespan": 6.0, "particleLifespanVariance": 2.0,
                    "angle": 270.0, "angleVariance": 20.0, "speed": 30.0, "speedVariance": 15.0,
                    "gravityy": -40.0, "sourcePositionVariancex": 300.0, "sourcePositionVariancey": 480.0,
                    "startParticleSize": 22.0, "startParticleSizeVariance": 10.0,
                    "finishParticleSize": 14.0, "rotationStartVariance": 180.0,
                    "rotationEnd": 360.0, "rotationEndVariance": 180.0}
    return [
        _ring("nine_1", "spark", kit.GREEN, 380, 35),
        _ring("nine_2", "spark", kit.BLUE, 300, -45),
        _ring("nine_3", "star", (50, 96, 190), 230, 60, particles=36),
        _ring("nine_4", "star", kit.YELLOW, 440, -28, particles=60, life=5.0),
        _effect("nine_5", "star", kit.RED, {
            "maxParticles": 70, "particleLifespan": 1.8, "particleLifespanVariance": 0.4,
            "angle": 90.0, "angleVariance": 28.0, "speed": 520.0, "speedVariance": 90.0,
            "gravityy": -620.0, "startParticleSize": 8.0, "startParticleSizeVariance": 4.0,
            "finishParticleSize": 26.0, "finishParticleSizeVariance": 8.0,
            "rotationEnd": 360.0, "rotationEndVariance": 180.0}),
        _effect("nine_6", "spark", kit.TURQUOISE, {
            "maxParticles": 70, "particleLifespan": 1.6, "particleLifespanVariance": 0.4,
            "angle": 90.0, "angleVariance": 45.0, "speed": 440.0, "speedVariance": 90.0,
            "gravityy": -560.0, "startParticleSize": 6.0, "startParticleSizeVariance": 3.0,
            "finishParticleSize": 22.0}),
        _effect("nine_7", "spark", kit.HONEY, dict(sky_confetti), alpha=0.85, finish_alpha=0.3),
        _effect("nine_8", "spark", kit.SKY, dict(sky_confetti, speed=20.0, gravityy=-30.0),
                alpha=0.85, finish_alpha=0.3),
        _effect("nine_9", "star", kit.RED, dict(sky_confetti, maxParticles=24, gravityy=-50.0),
                alpha=0.8, finish_alpha=0.25),
        _effect("nine_10", "spark", kit.YELLOW_DARK, {
            "maxParticles": 80, "particleLifespan": 1.3, "particleLifespanVariance": 0.3,
            "speed": 340.0, "speedVariance": 60.0, "radialAcceleration": -120.0,
            "startParticleSize": 4.0, "startParticleSizeVariance": 2.0, "finishParticleSize": 18.0}),
        _effect("nine_11", "spark", kit.BLUE, {
            "maxParticles": 60, "particleLifespan": 2.4, "speed": 120.0,
            "tangentialAcceleration": 220.0, "tangentialAccelVariance": 40.0,
            "radialAcceleration": 30.0, "startParticleSize": 4.0, "startParticleSizeVariance": 2.0,
            "finishParticleSize": 18.0}),
        _effect("nine_12", "spark", kit.GREEN, {
            "maxParticles": 60, "particleLifespan": 2.4, "speed": 120.0,
            "tangentialAcceleration": -220.0, "tangentialAccelVariance": 40.0,
            "radialAcceleration": 30.0, "startParticleSize": 4.0, "startParticleSizeVariance": 2.0,
            "finishParticleSize": 18.0}),
        _effect("nine_13", "star", kit.HONEY, {
            "maxParticles": 30, "particleLifespan": 1.5, "particleLifespanVariance": 0.8,
            "speed": 0.0, "speedVariance": 10.0, "sourcePositionVariancex": 280.0,
            "sourcePositionVariancey": 440.0, "startParticleSize": 28.0,
            "startParticleSizeVariance": 14.0, "finishParticleSize": 0.0,
            "rotationEnd": 180.0, "rotationEndVariance": 90.0}, alpha=1.0),
        _ring("nine_14", "star", kit.SKY, 190, 25, particles=30, life=3.0, size=16.0, inner=0.85),
    ]


def png_bytes(picture):
    out = io.BytesIO()
    picture.save(out, "PNG", optimize=True)
    return out.getvalue()


def embedded(png):
    """The inline texture form: the PNG gzipped (with a fixed time stamp) and base64-encoded."""
    return base64.b64encode(gzip.compress(png, compresslevel=9, mtime=0)).decode("ascii")
