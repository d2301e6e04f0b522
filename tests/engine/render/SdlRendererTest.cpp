/*
 * Draws small scenes on an offscreen canvas and checks the renderer from two sides: the pixels
 * read back, and the per-frame counts of draw calls, triangles and cleared backdrops. A test sets
 * the mapping if it needs to, begins a frame, queues geometry, ends the frame, and only then
 * captures the canvas or reads the counts. Geometry is given in design points with y up while
 * pixels are read with y down, so on the 30-pixel-high canvas a low design y shows up at a high
 * pixel row.
 */
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ImageTexture.h"

namespace engine {
namespace {

// Backend handles are released through the backend's own functions, not `delete`; these two let
// unique_ptr do that even when an assertion leaves a test early.
struct CanvasDeleter { void operator()(backend::Canvas* c) const { backend::destroyCanvas(c); } };
struct SurfaceDeleter { void operator()(backend::Surface* s) const { backend::destroySurface(s); } };
using SurfacePtr = std::unique_ptr<backend::Surface, SurfaceDeleter>;

// A small offscreen canvas, 40 × 30 pixels, one pixel per point unless a test maps otherwise.
class SdlRendererTest : public ::testing::Test {
protected:
    // The canvas comes first because the renderer is built on its raw pointer. The assertion stops
    // the test before a renderer is made on a null canvas.
    void SetUp() override {
        canvas.reset(backend::createOffscreenCanvas(40, 30));
        ASSERT_TRUE(canvas) << backend::lastError();
        renderer = std::make_unique<SdlRenderer>(canvas.get());
        mapping.pixelWidth = 40;
        mapping.pixelHeight = 30;
    }
    // The pool is drained while the fixture's renderer and canvas still exist, since members are
    // destroyed only after TearDown.
    void TearDown() override { AutoreleasePool::current().drain(); }

    void quad(const Rect& r, Color4B c, const Texture* t = nullptr, BlendMode b = BlendMode::BlendAlpha) {
        // Corners run from bottom left, counter-clockwise with y up. The texture's v runs the
        // other way, 1 at the bottom and 0 at the top, so that a picture stored top row first
        // stands upright.
        Vertex v[4] = {{{r.minX(), r.minY()}, c, {0, 1}}, {{r.maxX(), r.minY()}, c, {1, 1}},
                       {{r.maxX(), r.maxY()}, c, {1, 0}}, {{r.minX(), r.maxY()}, c, {0, 0}}};
        renderer->drawQuad(t, v, b);
    }
    // Each call makes a new copy of the canvas, owned by the caller. Queued geometry is in it only
    // once endFrame has run.
    SurfacePtr capture() { return SurfacePtr(backend::readCanvas(canvas.get())); }

    // Declared before the renderer so that it is destroyed after it: members go in reverse order,
    // and the renderer holds this canvas's raw pointer.
    std::unique_ptr<backend::Canvas, CanvasDeleter> canvas;
    std::unique_ptr<SdlRenderer> renderer;
    ViewMapping mapping;
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
};

TEST_F(SdlRendererTest, MapsDesignPointsWithYUpToPixelsWithYDown) {
    renderer->beginFrame(mapping, black);
    quad(Rect(0, 0, 10, 10), red);  // bottom-left corner of the design area
    renderer->endFrame();
    auto shot = capture();
    ASSERT_TRUE(shot);
    // The square covers pixel rows 20 to 29. Without the flip it would cover rows 0 to 9, and the
    // next check, at row 2, would find red.
    EXPECT_EQ(backend::surfacePixel(shot.get(), 2, 27), red);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 2, 2), black);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 15, 27), black);
}

TEST_F(SdlRendererTest, AppliesScaleAndOffsetOfTheMapping) {
    mapping.scale = 2.f;
    mapping.offset = Vec2(10, 0);
    renderer->beginFrame(mapping, black);
    quad(Rect(0, 0, 5, 5), red);  // pixels x 10..20, y 20..30
    renderer->endFrame();
    auto shot = capture();
    // Design x 5 lands on 10 + 5 x 2 = 20, and y 5 reaches 10 pixels up from the bottom, row 20.
    // The two black probes lie just left of the offset and just above the scaled top.
    EXPECT_EQ(backend::surfacePixel(shot.get(), 12, 25), red);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 8, 25), black);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 12, 18), black);
}

TEST_F(SdlRendererTest, BatchesUntilTheTextureOrBlendModeChanges) {
    uint8_t white[4] = {255, 255, 255, 255};
    // Both textures hold the same white pixel, so the split between them shows that batches go by
    // texture object and not by content.
    RefPtr<Texture> a = ImageTexture::createWithPixels(1, 1, white);
    RefPtr<Texture> b = ImageTexture::createWithPixels(1, 1, white);
    struct Case { const char* name; std::vector<std::pair<Texture*, BlendMode>> draws; int calls; };
    // The alternating row expects three calls, not two: gathering the two draws of the first
    // texture would change which quad lies on top.
    const Case cases[] = {
        {"same texture", {{a.get(), BlendMode::BlendAlpha}, {a.get(), BlendMode::BlendAlpha}, {a.get(), BlendMode::BlendAlpha}}, 1},
        {"alternating textures", {{a.get(), BlendMode::BlendAlpha}, {b.get(), BlendMode::BlendAlpha}, {a.get(), BlendMode::BlendAlpha}}, 3},
        {"blend change", {{a.get(), BlendMode::BlendAlpha}, {a.get(), BlendMode::BlendAdditive}}, 2},
        {"flat colour", {{nullptr, BlendMode::BlendAlpha}, {nullptr, BlendMode::BlendAlpha}}, 1},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(mapping, black);
        for (auto [t, blend] : c.draws) quad(Rect(1, 1, 4, 4), red, t, blend);
        renderer->endFrame();
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, c.calls) << c.name;
        // Two triangles per quad must be counted however the quads are batched, so merging may not
        // lose geometry: three draws in one call still give 6.
        EXPECT_EQ(renderer->lastFrameStats().triangles, int(c.draws.size()) * 2) << c.name;
    }
}

TEST_F(SdlRendererTest, TexturesAreTintedByVertexColourAndBlendedByAlpha) {
    uint8_t white[4] = {255, 255, 255, 255};
    RefPtr<Texture> t = ImageTexture::createWithPixels(1, 1, white);
    renderer->beginFrame(mapping, black);
    quad(Rect(0, 0, 40, 30), blue, t.get());
    quad(Rect(0, 0, 40, 30), Color4B(255, 0, 0, 128));  // half-transparent red over blue
    renderer->endFrame();
    // The temporary surface lives until the end of this full expression, long enough for the pixel
    // to be copied out. Alpha 128/255 is about 0.502, so red comes to 128 and the blue beneath
    // keeps about 127.
    Color4B p = backend::surfacePixel(capture().get(), 20, 15);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 127, 3);
}

TEST_F(SdlRendererTest, AnOpaqueBackdropOverTheWholeCanvasBecomesTheClearColour) {
    renderer->beginFrame(mapping, black);
    quad(Rect(1, 1, 5, 5), blue);                               // hidden by the backdrop
    // The rectangle spans x -8 to 42 and y -4 to 36, so covering the canvas is what counts, not
    // matching its size. The blue square before it is still queued and can be dropped along with
    // the fill.
    quad(Rect(-8, -4, 50, 40), red, nullptr, BlendMode::BlendNone);  // past every edge
    quad(Rect(10, 10, 4, 4), blue);
    renderer->endFrame();
    auto shot = capture();
    EXPECT_EQ(backend::surfacePixel(shot.get(), 2, 27), red);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 39, 0), red);
    // Design y 10 to 14 is pixel rows 16 to 19, so this probe is inside the square drawn after the
    // backdrop, which must survive the clear.
    EXPECT_EQ(backend::surfacePixel(shot.get(), 11, 18), blue);
    EXPECT_EQ(renderer->lastFrameStats().backdropsCleared, 1);
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1) << "only the square on top is drawn";
}

TEST_F(SdlRendererTest, FillsThatMustShowWhatIsUnderThemAreDrawnAsFills) {
    uint8_t white[4] = {255, 255, 255, 255};
    RefPtr<Texture> t = ImageTexture::createWithPixels(1, 1, white);
    const Rect whole(0, 0, 40, 30);
    struct Case {
        const char* name;
        Rect rect;
        const Texture* texture;
        BlendMode blend;
        bool drawnFirst;  // a square reaches the canvas before the fill (a clip change submits it)
        bool clipped;
    };
    // Each row breaks one condition of the clear shortcut and keeps the others: full cover, no
    // texture, no blending, nothing yet on the canvas, no clip.
    const Case cases[] = {
        {"short of the right edge", Rect(0, 0, 39, 30), nullptr, BlendMode::BlendNone, false, false},
        {"textured", whole, t.get(), BlendMode::BlendNone, false, false},
        {"blended", whole, nullptr, BlendMode::BlendAlpha, false, false},
        {"after something reached the canvas", whole, nullptr, BlendMode::BlendNone, true, false},
        {"inside a clip", whole, nullptr, BlendMode::BlendNone, false, true},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(mapping, black);
        if (c.drawnFirst) {
            quad(Rect(1, 1, 5, 5), blue, t.get());
            // The clip covers the whole canvas, so it changes no pixels and serves only to push
            // the queued square out. It is popped again before the fill, which keeps this case
            // apart from the clipped one.
            renderer->pushClipRect(whole);
            renderer->popClipRect();
        }
        if (c.clipped) renderer->pushClipRect(Rect(0, 0, 20, 30));
        quad(c.rect, red, c.texture, c.blend);
        if (c.clipped) renderer->popClipRect();
        renderer->endFrame();
        EXPECT_EQ(renderer->lastFrameStats().backdropsCleared, 0) << c.name;
        auto shot = capture();
        EXPECT_EQ(backend::surfacePixel(shot.get(), 10, 15), red) << c.name;
        const Color4B rightEdge = backend::surfacePixel(shot.get(), 39, 15);
        // A fill 39 wide leaves column 39 untouched, and the clip ends at x 20, so both must show
        // the black clear there. Had either become a clear, this pixel would be red.
        EXPECT_EQ(rightEdge, c.rect.size.width < 40 || c.clipped ? black : red) << c.name;
    }
    // Two colours across the rectangle make a gradient, never one clear colour.
    Vertex v[4] = {{{0, 0}, red, {}}, {{40, 0}, red, {}}, {{40, 30}, blue, {}}, {{0, 30}, blue, {}}};
    renderer->beginFrame(mapping, black);
    renderer->drawQuad(nullptr, v, BlendMode::BlendNone);
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().backdropsCleared, 0) << "gradient";
    // The lower corners are red and the upper ones blue, so the top and bottom rows must differ.
    EXPECT_NE(backend::surfacePixel(capture().get(), 20, 0), backend::surfacePixel(capture().get(), 20, 29));
}

TEST_F(SdlRendererTest, ClipRectsNestByIntersectionAndPopBack) {
    renderer->beginFrame(mapping, black);
    renderer->pushClipRect(Rect(0, 0, 20, 30));   // left half
    renderer->pushClipRect(Rect(10, 0, 30, 15));  // intersected: x 10..20, bottom half
    quad(Rect(0, 0, 40, 30), red);
    renderer->popClipRect();
    quad(Rect(0, 20, 40, 10), blue);  // top band, clipped to the left half only
    renderer->popClipRect();
    renderer->endFrame();
    auto shot = capture();
    EXPECT_EQ(backend::surfacePixel(shot.get(), 15, 25), red);
    // This point is inside the outer clip only, so black shows that the inner clip applies. The
    // next probe is inside the inner rectangle only, so black there shows that the outer clip
    // still holds.
    EXPECT_EQ(backend::surfacePixel(shot.get(), 5, 25), black);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 25, 25), black);
    // The blue band is drawn after one pop: it reaches x 15 at the top, which the inner clip would
    // have cut off, yet still stops at the left half.
    EXPECT_EQ(backend::surfacePixel(shot.get(), 15, 5), blue);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 25, 5), black);
}

TEST_F(SdlRendererTest, AnEmptyClipDrawsNothing) {
    renderer->beginFrame(mapping, black);
    renderer->pushClipRect(Rect(0, 0, 10, 10));
    // The intersection is empty, which must mean that nothing is drawn, and must not be mistaken
    // for having no clip.
    renderer->pushClipRect(Rect(20, 20, 10, 10));  // no overlap
    quad(Rect(0, 0, 40, 30), red);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0);
    EXPECT_EQ(backend::surfacePixel(capture().get(), 5, 25), black);
}

TEST_F(SdlRendererTest, MeshesWhollyOutsideTheClipAreLeftOutAndTheRestDrawAsBefore) {
    uint8_t white[4] = {255, 255, 255, 255};
    RefPtr<Texture> t = ImageTexture::createWithPixels(1, 1, white);
    // Only meshes wholly beyond an edge are dropped. One that starts exactly at x 10, where the
    // clip ends, is still submitted with its 2 triangles although it paints nothing inside.
    const struct {
        const char* name;
        Rect quad;
        int triangles;
        bool paintsTheClipsMiddle;  // the pixel at x 5, design y 5
    } cases[] = {
        {"beside the clip, as the next page of a page view", Rect(20, 0, 20, 30), 0, false},
        {"above it", Rect(0, 20, 20, 10), 0, false},
        {"across its edge", Rect(5, 0, 10, 10), 2, true},
        {"touching its edge", Rect(10, 0, 5, 5), 2, false},
        {"around it", Rect(-10, -10, 60, 60), 2, true},
    };
    for (const auto& c : cases) {
        renderer->beginFrame(mapping, black);
        renderer->pushClipRect(Rect(0, 0, 10, 10));
        quad(c.quad, red, t.get());
        renderer->popClipRect();
        renderer->endFrame();
        EXPECT_EQ(renderer->lastFrameStats().triangles, c.triangles) << c.name;
        EXPECT_EQ(renderer->lastFrameStats().drawCalls, c.triangles > 0 ? 1 : 0) << c.name;
        auto shot = capture();
        EXPECT_EQ(backend::surfacePixel(shot.get(), 5, 25), c.paintsTheClipsMiddle ? red : black) << c.name;
        // Design x 25 lies within the first and last quads, so the last row also shows that a mesh
        // kept for its overlap is still cut at the clip.
        EXPECT_EQ(backend::surfacePixel(shot.get(), 25, 5), black) << c.name << ": nothing outside the clip";
    }
}

TEST_F(SdlRendererTest, AMeshWithAnIndexOutsideItsVerticesIsSkipped) {
    Vertex v[3] = {{{0, 0}, red, {}}, {{10, 0}, red, {}}, {{0, 10}, red, {}}};
    const uint16_t good[3] = {0, 1, 2}, bad[3] = {0, 1, 7};
    LogCapture log;
    renderer->beginFrame(mapping, black);
    renderer->drawTriangles(nullptr, v, 3, good, 3);
    // Index 7 points past the three vertices. The good triangle queued just before must still be
    // counted, and the refusal must be logged.
    renderer->drawTriangles(nullptr, v, 3, bad, 3);
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().triangles, 1);
    EXPECT_TRUE(log.contains("outside"));
}

TEST_F(SdlRendererTest, AMeshWithAPartTriangleIsSkippedAndSparesTheRestOfItsBatch) {
    Vertex v[3] = {{{0, 0}, red, {}}, {{10, 0}, red, {}}, {{0, 10}, red, {}}};
    const uint16_t good[3] = {0, 1, 2}, partial[4] = {0, 1, 2, 0};
    LogCapture log;
    renderer->beginFrame(mapping, black);
    renderer->drawTriangles(nullptr, v, 3, good, 3);
    // Four indices are one triangle and a leftover. The whole mesh is refused, its complete
    // triangle included, so the count stays at 1. Let in, it would bring the batch to 7 indices,
    // no longer a multiple of 3.
    renderer->drawTriangles(nullptr, v, 3, partial, 4);
    renderer->endFrame();
    auto shot = capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(backend::surfacePixel(shot.get(), 2, 27), red);
    EXPECT_EQ(renderer->lastFrameStats().triangles, 1);
    EXPECT_TRUE(log.contains("triangles"));
}

TEST_F(SdlRendererTest, LargeSubmissionsSplitIntoSeveralBatches) {
    renderer->beginFrame(mapping, black);
    // 80,000 is more than the 65,536 vertices a uint16_t index, the type drawTriangles takes, can
    // tell apart. The run must therefore split although texture and blend never change, and the
    // 40,000 triangles show that no quad is lost at the split.
    for (int i = 0; i < 20000; ++i) quad(Rect(1, 1, 2, 2), red);  // 80,000 vertices
    renderer->endFrame();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer->lastFrameStats().triangles, 40000);
}

}  // namespace
}  // namespace engine
