#include "engine/render/Renderer.h"

namespace engine {

void Renderer::fillRect(const AffineTransform& toWorld, Size size, Color4B color) {
    if (color.a == 0) return;
    Vertex quad[4] = {
        {toWorld.apply({0.f, 0.f}), color, {0.f, 1.f}},
        {toWorld.apply({size.width, 0.f}), color, {1.f, 1.f}},
        {toWorld.apply({size.width, size.height}), color, {1.f, 0.f}},
        {toWorld.apply({0.f, size.height}), color, {0.f, 0.f}},
    };
    // An opaque fill covers what is under it: drawn without blending, it costs the GPU (and the
    // software renderer) a plain write instead of a read and a blend per pixel.
    drawQuad(nullptr, quad, color.a == 255 ? BlendMode::BlendNone : BlendMode::BlendAlpha);
}

}  // namespace engine

namespace engine {

const char* blendFactorName(uint16_t factor) {
    switch (factor) {
        case gl::kZero: return "ZERO";
        case gl::kOne: return "ONE";
        case gl::kSrcColor: return "SRC_COLOR";
        case gl::kOneMinusSrcColor: return "ONE_MINUS_SRC_COLOR";
        case gl::kSrcAlpha: return "SRC_ALPHA";
        case gl::kOneMinusSrcAlpha: return "ONE_MINUS_SRC_ALPHA";
        case gl::kDstAlpha: return "DST_ALPHA";
        case gl::kOneMinusDstAlpha: return "ONE_MINUS_DST_ALPHA";
        case gl::kDstColor: return "DST_COLOR";
        case gl::kOneMinusDstColor: return "ONE_MINUS_DST_COLOR";
        default: return nullptr;
    }
}

}  // namespace engine
