/*
 * Tests Renderer::fillRect without a graphics backend. A recording subclass overrides the drawing
 * calls and keeps the vertices, so the tests can check what the base class hands to drawTriangles.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Keeps the vertices of every queued batch.
class VertexRecorder : public Renderer {
public:
    std::vector<std::vector<Vertex>> batches;
    void beginFrame(const ViewMapping&, Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t*, int,
                       BlendMode) override {
        // Filled rectangles are flat colour, so no texture may arrive. The indices are not
        // recorded.
        EXPECT_EQ(texture, nullptr);
        batches.emplace_back(vertices, vertices + vertexCount);
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    const ViewMapping& mapping() const override { return mapping_; }

private:
    ViewMapping mapping_;
};

TEST(RendererFillRect, QueuesOneFlatQuadThroughTheTransform) {
    VertexRecorder r;
    AffineTransform toWorld;
    toWorld.tx = 10.f;
    toWorld.ty = 20.f;
    const Color4B c(1, 2, 3, 4);
    r.fillRect(toWorld, Size(30, 40), c);
    ASSERT_EQ(r.batches.size(), 1u);
    const auto& v = r.batches[0];
    ASSERT_EQ(v.size(), 4u);
    // Size (30, 40) moved by (10, 20) ends at (40, 60). The order matters: bottom-left,
    // bottom-right, top-right, top-left.
    const Vec2 corners[4] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position.x, corners[i].x) << i;
        EXPECT_EQ(v[i].position.y, corners[i].y) << i;
        EXPECT_EQ(v[i].color, c) << i;
    }
}

TEST(RendererFillRect, QueuesNothingWhenFullyTransparent) {
    VertexRecorder r;
    // With alpha 0 nothing could be seen, so no batch may be queued.
    r.fillRect(AffineTransform::identity(), Size(30, 40), Color4B(255, 255, 255, 0));
    EXPECT_TRUE(r.batches.empty());
}

}  // namespace
}  // namespace engine
