#pragma once
// The one drawing path. Nodes describe what they draw as coloured, textured triangles in world
// space (design points, y up); the renderer maps design points to pixels, batches by texture
// and blend mode, and submits through the backend (SDL_RenderGeometry on a window or on an
// offscreen software surface). Main thread only. Valid between beginFrame() and endFrame().

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;       // world space, design points
    Color4B color;       // straight alpha; multiplies the texture
    Vec2 texCoord;       // 0..1 across the texture, v = 0 at the top row of the image
};

// GL's numbers for blend factors, which particle files store as they are.
namespace gl {
inline constexpr uint16_t kZero = 0, kOne = 1;
inline constexpr uint16_t kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301;
inline constexpr uint16_t kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
inline constexpr uint16_t kDstAlpha = 0x0304, kOneMinusDstAlpha = 0x0305;
inline constexpr uint16_t kDstColor = 0x0306, kOneMinusDstColor = 0x0307;
}  // namespace gl

// How a draw combines with the pixels under it, as GL's pair of factors: pixel = source colour
// x `source` + pixel x `destination`, the source colour being the texel times the vertex colour.
// Colours are straight alpha; `premultiplied` says the pair was written for colours already
// multiplied by their alpha (the renderer draws it as those colours would look).
struct BlendMode {
    uint16_t source = gl::kSrcAlpha;
    uint16_t destination = gl::kOneMinusSrcAlpha;
    bool premultiplied = false;

    static const BlendMode BlendAlpha;     // normal source-over
    static const BlendMode BlendAdditive;  // light added by alpha (sparks)
    static const BlendMode BlendNone;      // the source replaces the pixel

    friend constexpr bool operator==(const BlendMode&, const BlendMode&) = default;
};
inline constexpr BlendMode BlendMode::BlendAlpha{gl::kSrcAlpha, gl::kOneMinusSrcAlpha, false};
inline constexpr BlendMode BlendMode::BlendAdditive{gl::kSrcAlpha, gl::kOne, false};
inline constexpr BlendMode BlendMode::BlendNone{gl::kOne, gl::kZero, false};

// GL's name of a factor ("ONE_MINUS_SRC_ALPHA"), or null for a number GL has no such factor for.
const char* blendFactorName(uint16_t factor);

// How design points map to pixels: pixel.x = offset.x + x * scale,
// pixel.y = pixelHeight - (offset.y + y * scale) (the window's y axis points down).
struct ViewMapping {
    int pixelWidth = 320;
    int pixelHeight = 480;
    float scale = 1.f;
    Vec2 offset;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const ViewMapping& mapping, Color4B clearColor) = 0;
    // Submits everything queued. Screenshots read pixels after this and before present.
    virtual void endFrame() = 0;

    // Queues triangles; `texture` may be null for flat colour. `indices` index into `vertices`,
    // three to a triangle; a mesh with a part triangle or an index out of range is skipped.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount,
                               BlendMode blend = BlendMode::BlendAlpha) = 0;
    // Convenience: one quad, vertices in the order bottom-left, bottom-right, top-right, top-left.
    void drawQuad(const Texture* texture, const Vertex quad[4], BlendMode blend = BlendMode::BlendAlpha) {
        static constexpr uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
        drawTriangles(texture, quad, 4, kIndices, 6, blend);
    }
    // Convenience: a flat rectangle from (0, 0) to `size` in the space `toWorld` maps to world;
    // queues nothing when the colour is fully transparent.
    void fillRect(const AffineTransform& toWorld, Size size, Color4B color);

    // Clipping to an axis-aligned world rectangle; nested clips intersect. Balanced push/pop.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;

    virtual const ViewMapping& mapping() const = 0;

    // False when this renderer can only draw `blend` approximately (a canvas that takes none
    // but SDL's own modes, for a pair that has no exact equivalent among them).
    virtual bool blendsExactly(const BlendMode& blend) const {
        (void)blend;
        return true;
    }
};

}  // namespace engine
