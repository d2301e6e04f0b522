#pragma once
// The Renderer on an SDL canvas (a window or an offscreen software surface). Triangles are
// mapped to pixels as they arrive and gathered into one batch while the texture and blend mode
// stay the same; a change of either, a clip change or endFrame() submits the batch with one
// SDL_RenderGeometry call. Buffers are kept between frames, so a steady scene allocates nothing.
// An opaque flat rectangle over the whole canvas, before anything has been submitted, becomes
// the clear colour rather than a second full-screen fill (the play screen's backdrop).

#include <cstdint>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer final : public Renderer {
public:
    // What the last finished frame cost (for tests and the statistics display).
    struct FrameStats {
        int drawCalls = 0;   // batches submitted
        int triangles = 0;
        int vertices = 0;
        int backdropsCleared = 0;  // opaque full-canvas fills drawn as the clear colour instead
    };

    // Draws onto `canvas`, which is borrowed and must outlive this renderer.
    explicit SdlRenderer(backend::Canvas* canvas);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const ViewMapping& mapping, Color4B clearColor) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount, BlendMode blend = BlendMode::BlendAlpha) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    const ViewMapping& mapping() const override { return mapping_; }
    bool blendsExactly(const BlendMode& blend) const override;

    const FrameStats& lastFrameStats() const { return lastStats_; }
    // Frames finished since the renderer was made.
    int framesDrawn() const { return framesDrawn_; }
    backend::Canvas* canvas() const { return canvas_; }
    // The pixel rectangle a world rectangle covers under the current mapping.
    backend::PixelRect toPixels(const Rect& worldRect) const;

private:
    void flush();
    // Turns the mesh into the clear colour, dropping what was queued under it, when it is one
    // flat rectangle over the whole canvas (the caller checks it is opaque and comes first);
    // false, with nothing changed, otherwise.
    bool clearsAsBackdrop(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount);
    backend::PixelVertex toPixel(const Vertex& v) const;
    void applyClip();
    // True when no vertex's pixel comes within a pixel of `clip`, so the mesh would draw nothing.
    bool isOutside(const backend::PixelRect& clip, const Vertex* vertices, int vertexCount) const;

    backend::Canvas* canvas_;  // borrowed, see constructor
    ViewMapping mapping_;
    bool inFrame_ = false;

    backend::Surface* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::BlendAlpha;
    std::vector<backend::PixelVertex> vertices_;
    std::vector<uint16_t> indices_;

    std::vector<backend::PixelRect> clips_;  // intersected, innermost last
    FrameStats stats_, lastStats_;
    int framesDrawn_ = 0;
};

}  // namespace engine
