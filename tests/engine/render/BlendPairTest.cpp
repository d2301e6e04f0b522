// Blend pairs as particle files write them: read and carried as written, drawn exactly where the
// renderer can (SDL's own modes where one is the same arithmetic, a composed mode on GL), and
// with SDL's nearest mode, reported once per file, where it cannot (the software renderer).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenFrame.h"
#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/ImageTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {
namespace {

using backend::BuiltinBlend;

// The path is relative, so the disk fixture is found from the source root. The tests that parse
// from memory also put this folder before an invented file name, which gives the effect a name to
// be reported under.
const std::string kFixtures = "tests/engine/render/fixtures/";

// A particle file of a few particles whose blending is `keys` (plist dictionary entries).
std::string particleFile(const std::string& keys) {
    // `keys` goes last inside the dictionary, so it may be empty or hold several entries. Start
    // and finish alpha are both 1, so fading adds nothing to what the blend pair does.
    return "<plist><dict><key>maxParticles</key><integer>4</integer>"
           "<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>8</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>"
           "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorAlpha</key><real>1</real><key>textureFileName</key><string>dot.png</string>" +
           keys + "</dict></plist>";
}

// The numbers are written in decimal whatever base the caller uses: pair(0x306, 0) yields 774 and
// 0, as a plist integer has to read. Nothing is range-checked, which lets a test write -1 or
// 99999.
std::string pair(int source, int destination) {
    return "<key>blendFuncSource</key><integer>" + std::to_string(source) +
           "</integer><key>blendFuncDestination</key><integer>" + std::to_string(destination) + "</integer>";
}

class BlendPairTest : public ::testing::Test {
protected:
    // The texture cache, the director and the autorelease pool outlive a single test, so they are
    // emptied here to keep one test's textures and nodes out of the next. The pool goes last, so
    // it also takes whatever the first two steps left in it.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
};

TEST_F(BlendPairTest, AParticleFileKeepsItsPairAsWritten) {
    struct Case { const char* name; std::string keys; BlendMode blend; };
    // Decimal 770 and 771 are GL's 0x302 and 0x303. ONE as source with ONE or ONE_MINUS_SRC_ALPHA
    // as destination is what marks a pair as premultiplied; the other pairs stay straight. Both
    // numbers outside the factors must become 0xffff. For 99999 this rules out plain truncation to
    // 16 bits, which would leave 34463, while -1 would truncate to 0xffff anyway.
    const Case cases[] = {
        {"no pair: source-over", "", BlendMode::BlendAlpha},
        {"SRC_ALPHA/ONE_MINUS_SRC_ALPHA", pair(770, 771), BlendMode::BlendAlpha},
        {"SRC_ALPHA/ONE", pair(770, 1), BlendMode::BlendAdditive},
        {"ONE/ONE_MINUS_SRC_ALPHA, for premultiplied colours", pair(1, 771), {gl::kOne, gl::kOneMinusSrcAlpha, true}},
        {"ONE/ONE, for premultiplied colours", pair(1, 1), {gl::kOne, gl::kOne, true}},
        {"DST_COLOR/ZERO", pair(0x306, 0), {gl::kDstColor, gl::kZero, false}},
        {"ONE_MINUS_DST_COLOR/ONE", pair(0x307, 1), {gl::kOneMinusDstColor, gl::kOne, false}},
        {"ZERO/ONE_MINUS_SRC_COLOR", pair(0, 0x301), {gl::kZero, gl::kOneMinusSrcColor, false}},
        {"blendAdditive over a pair", pair(1, 771) + "<key>blendAdditive</key><true/>", BlendMode::BlendAdditive},
        {"a number no factor has", pair(99999, 771), {0xffff, gl::kOneMinusSrcAlpha, false}},
        {"a negative number", pair(-1, 771), {0xffff, gl::kOneMinusSrcAlpha, false}},
    };
    for (const Case& c : cases) {
        const std::string text = particleFile(c.keys);
        // The length is passed along with the pointer, and `text` is a named local so the bytes
        // stay alive during parsing.
        RefPtr<ParticleSystem> p = ParticleSystem::createWithData(text.data(), text.size(), kFixtures + "inline.plist");
        ASSERT_TRUE(p) << c.name;
        const BlendMode got = p->getBlendMode();
        // The three fields are compared one by one so that a failure names the field that differs,
        // not just the case.
        EXPECT_EQ(got.source, c.blend.source) << c.name;
        EXPECT_EQ(got.destination, c.blend.destination) << c.name;
        EXPECT_EQ(got.premultiplied, c.blend.premultiplied) << c.name;
    }
    // The same premultiplied pair read from a file on disk must give the same factors and the same
    // flag as the text parsed from memory.
    RefPtr<ParticleSystem> file = ParticleSystem::create(kFixtures + "particles/blend-premultiplied.plist");
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->getBlendMode() == (BlendMode{gl::kOne, gl::kOneMinusSrcAlpha, true}));
}

TEST_F(BlendPairTest, TheSoftwareRendererUsesSdlsExactEquivalentOrElseTheNearest) {
    struct Case { const char* name; backend::Blend blend; BuiltinBlend mode; bool exact; };
    // The factors are raw GL numbers here. Both modulate rows are one sum: source x destination +
    // 0 equals 0 + destination x source. The premultiplied flag can decide exactness alone: {1,
    // 0x303} matches source-over only when the source is multiplied by its alpha first, and a
    // premultiplied copy must write colour x alpha where SDL's copy writes the colour untouched.
    const Case cases[] = {
        {"source-over", {0x302, 0x303, false}, BuiltinBlend::BlendAlpha, true},
        {"premultiplied source-over", {1, 0x303, true}, BuiltinBlend::BlendAlpha, true},
        {"additive", {0x302, 1, false}, BuiltinBlend::BlendAdditive, true},
        {"premultiplied additive", {1, 1, true}, BuiltinBlend::BlendAdditive, true},
        {"copy", {1, 0, false}, BuiltinBlend::BlendNone, true},
        {"modulate by the pixel", {0x306, 0, false}, BuiltinBlend::BlendModulate, true},
        {"modulate the pixel", {0, 0x300, false}, BuiltinBlend::BlendModulate, true},
        {"multiply", {0x306, 0x303, false}, BuiltinBlend::BlendMultiply, true},
        // No SDL mode gives these colours: the nearest look.
        {"straight ONE/ONE_MINUS_SRC_ALPHA", {1, 0x303, false}, BuiltinBlend::BlendAlpha, false},
        {"straight ONE/ONE", {1, 1, false}, BuiltinBlend::BlendAdditive, false},
        {"screen", {0x307, 1, false}, BuiltinBlend::BlendAdditive, false},
        {"premultiplied copy", {1, 0, true}, BuiltinBlend::BlendNone, false},
        {"premultiplied multiply", {0x306, 0x303, true}, BuiltinBlend::BlendMultiply, false},
        {"darken by the source colour", {0, 0x301, false}, BuiltinBlend::BlendAlpha, false},
        {"unknown factor", {0xffff, 0x303, false}, BuiltinBlend::BlendAlpha, false},
    };
    for (const Case& c : cases) {
        // Only the table lookup is exercised, so no canvas is needed. Mode and exactness are
        // checked apart, because an inexact pair must still name a usable mode.
        const backend::BlendFallback got = backend::builtinBlendFor(c.blend);
        EXPECT_EQ(got.mode, c.mode) << c.name;
        EXPECT_EQ(got.exact, c.exact) << c.name;
    }
}

// One texel `texel` under vertex colour `tint`, drawn with `blend` over `under`, and what the
// pair makes of it, channel by channel (0..1): the source is texel x tint, premultiplied by its
// alpha when the pair is written for premultiplied colours.
struct PixelCase {
    const char* name;
    BlendMode blend;
    Color4B tint;
    // False means the software canvas must admit it cannot draw the pair, and the pixel comparison
    // is then left out there.
    bool exactOnSoftware;
    // `source` arrives straight, not yet multiplied by alpha, so a formula for a premultiplied
    // pair multiplies by `sourceAlpha` itself. That is why the premultiplied and straight
    // source-over rows share one formula.
    float (*expected)(float source, float sourceAlpha, float destination);
};

// Different values in each channel make swapped channels visible, and the half alpha separates
// formulas that would agree on an opaque texel. Source-over in red gives 200 x 128/255 + 40 x
// 127/255, about 120.
constexpr Color4B kTexel{200, 100, 50, 128};
constexpr Color4B kUnder{40, 80, 160, 255};

// Every tint keeps its colour channels at 255, because the expected source is built from the texel
// alone and the tint enters only through alpha. The fading row has alpha 128/255 x 128/255, about
// 0.25, so its red comes to about 50 + 30 = 80.
const PixelCase kPixelCases[] = {
    {"source-over", BlendMode::BlendAlpha, {255, 255, 255, 255}, true,
     [](float s, float a, float d) { return s * a + d * (1 - a); }},
    {"premultiplied ONE/ONE_MINUS_SRC_ALPHA", {gl::kOne, gl::kOneMinusSrcAlpha, true}, {255, 255, 255, 255}, true,
     [](float s, float a, float d) { return s * a + d * (1 - a); }},
    {"premultiplied ONE/ONE_MINUS_SRC_ALPHA, fading particle", {gl::kOne, gl::kOneMinusSrcAlpha, true},
     {255, 255, 255, 128}, true, [](float s, float a, float d) { return s * a + d * (1 - a); }},
    {"additive", BlendMode::BlendAdditive, {255, 255, 255, 255}, true,
     [](float s, float a, float d) { return s * a + d; }},
    {"premultiplied ONE/ONE", {gl::kOne, gl::kOne, true}, {255, 255, 255, 255}, true,
     [](float s, float a, float d) { return s * a + d; }},
    {"DST_COLOR/ZERO", {gl::kDstColor, gl::kZero, false}, {255, 255, 255, 255}, true,
     [](float s, float, float d) { return s * d; }},
    {"DST_COLOR/ONE_MINUS_SRC_ALPHA", {gl::kDstColor, gl::kOneMinusSrcAlpha, false}, {255, 255, 255, 255}, true,
     [](float s, float a, float d) { return s * d + d * (1 - a); }},
    // Only a renderer that composes modes draws these as written.
    {"ONE_MINUS_DST_COLOR/ONE (screen)", {gl::kOneMinusDstColor, gl::kOne, false}, {255, 255, 255, 255}, false,
     [](float s, float, float d) { return s * (1 - d) + d; }},
    {"premultiplied ZERO/ONE_MINUS_SRC_ALPHA", {gl::kZero, gl::kOneMinusSrcAlpha, true}, {255, 255, 255, 255}, false,
     [](float, float a, float d) { return d * (1 - a); }},
};

// Draws every case on `canvas` (8 x 8 pixels) and checks the middle pixel's colour channels.
void checkPixels(backend::Canvas* canvas, bool composesModes) {
    const uint8_t texel[4] = {kTexel.r, kTexel.g, kTexel.b, kTexel.a};
    // With a single texel, any sampling position and any filter give the same colour, so only the
    // blending can change the result.
    RefPtr<Texture> texture = ImageTexture::createWithPixels(1, 1, texel);
    SdlRenderer renderer(canvas);
    ViewMapping mapping;
    mapping.pixelWidth = mapping.pixelHeight = 8;
    for (const PixelCase& c : kPixelCases) {
        // The renderer's own answer is checked for every case, including those not drawn. A pair
        // it draws with the nearest mode is skipped afterwards, as its pixels need not follow the
        // formula.
        const bool exact = c.exactOnSoftware || composesModes;
        EXPECT_EQ(renderer.blendsExactly(c.blend), exact) << c.name;
        if (!exact) continue;
        // The clear colour serves as the destination of the blend, so each case starts from a
        // fresh kUnder and not from the previous case's result.
        renderer.beginFrame(mapping, kUnder);
        const Vertex quad[4] = {{{0, 0}, c.tint, {0, 1}}, {{8, 0}, c.tint, {1, 1}},
                                {{8, 8}, c.tint, {1, 0}}, {{0, 8}, c.tint, {0, 0}}};
        renderer.drawQuad(texture.get(), quad, c.blend);
        renderer.endFrame();
        // The picture is read after endFrame, when the queued quad has been submitted. The surface
        // belongs to this loop and is destroyed as soon as the one pixel is copied out.
        backend::Surface* shot = backend::readCanvas(canvas);
        ASSERT_TRUE(shot) << backend::lastError();
        const Color4B got = backend::surfacePixel(shot, 4, 4);
        backend::destroySurface(shot);
        const float a = kTexel.a / 255.f * (c.tint.a / 255.f);
        const uint8_t source[3] = {kTexel.r, kTexel.g, kTexel.b}, under[3] = {kUnder.r, kUnder.g, kUnder.b};
        const uint8_t drawn[3] = {got.r, got.g, got.b};
        for (int k = 0; k < 3; ++k) {
            // The clamp mirrors an 8-bit channel, which cannot hold a sum above 1. The margin of 3
            // steps out of 255 allows for rounding in the texel, the tint and the blend.
            const float want = std::clamp(c.expected(source[k] / 255.f, a, under[k] / 255.f), 0.f, 1.f) * 255.f;
            EXPECT_NEAR(drawn[k], want, 3.f) << c.name << ", channel " << k;
        }
    }
}

TEST_F(BlendPairTest, TheSoftwareCanvasDrawsEachPairItHasAnEquivalentForToTheColoursThePairGives) {
    backend::Canvas* canvas = backend::createOffscreenCanvas(8, 8);
    ASSERT_TRUE(canvas) << backend::lastError();
    // The driver name is pinned because the expectations passed below hold for the software
    // renderer only.
    EXPECT_EQ(backend::canvasDriverName(canvas), "software");
    checkPixels(canvas, /*composesModes=*/false);
    backend::destroyCanvas(canvas);
}

TEST_F(BlendPairTest, APairTheRendererCannotDrawExactlyIsReportedOncePerFile) {
    testing::OffscreenFrame frame(40, 40);
    LogCapture log;
    const std::string screen = particleFile(pair(0x307, 1)), plain = particleFile(pair(1, 771));
    const std::string screenName = kFixtures + "screen-pair.plist", plainName = kFixtures + "premultiplied-pair.plist";
    // The second round builds new particle systems under the same names, so a once-only mark kept
    // inside the effect would fail here. The screen pair is drawn four times in all and may log
    // once; the premultiplied pair has an exact mode and must log nothing.
    for (int effect = 0; effect < 2; ++effect) {
        RefPtr<ParticleSystem> p = ParticleSystem::createWithData(screen.data(), screen.size(), screenName);
        RefPtr<ParticleSystem> q = ParticleSystem::createWithData(plain.data(), plain.size(), plainName);
        ASSERT_TRUE(p && q);
        // Twenty steps make a third of a second, less than the one-second lifespan, so particles
        // emitted on the way are still alive when drawn.
        for (int f = 0; f < 20; ++f) p->update(1.f / 60), q->update(1.f / 60);
        frame.draw(p.get());
        frame.draw(p.get());
        frame.draw(q.get());
    }
    // The count is asserted fatally because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u) << "one line for the file, however often its effects are drawn";
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find(screenName), std::string::npos) << line;
    EXPECT_NE(line.find("ONE_MINUS_DST_COLOR/ONE"), std::string::npos) << line;
}

// The GL path needs SDL's offscreen video driver with a GL library behind it (Mesa): where
// there is none, or it only gives the software renderer, there is nothing to check here.
TEST_F(BlendPairTest, AGlCanvasComposesThePairsSdlHasNoModeFor) {
    // SDL reads the variable when video starts, so it has to be set before initialiseVideo. It
    // stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!backend::initialiseVideo()) GTEST_SKIP() << "no offscreen video driver: " << backend::lastError();
    // The window stays open until the process ends (held here): closing it unloads the GL driver,
    // whose own allocations the leak checker would then find with nothing pointing at them.
    static backend::Window* window = nullptr;
    static backend::Canvas* canvas = nullptr;
    window = backend::createWindow("blend", 8, 8);
    if (!window) GTEST_SKIP() << "no offscreen window: " << backend::lastError();
    canvas = backend::createWindowCanvas(window, /*vsync=*/false);
    if (!canvas) {
        // A skip returns at once, so what has been opened so far is closed before it.
        backend::destroyWindow(window);
        GTEST_SKIP() << "no canvas on the offscreen window: " << backend::lastError();
    }
    const std::string driver = backend::canvasDriverName(canvas);
    // rfind with position 0 matches only at the start of the string, so "opengl" and names that
    // continue it, such as "opengles2", both pass.
    if (driver.rfind("opengl", 0) != 0) {
        backend::destroyCanvas(canvas);
        backend::destroyWindow(window);
        GTEST_SKIP() << "the offscreen window draws with '" << driver << "', not GL";
    }
    // With composed modes no case is left out: the two rows that the software canvas skips are
    // drawn and compared here too.
    checkPixels(canvas, /*composesModes=*/true);
}

}  // namespace
}  // namespace engine
