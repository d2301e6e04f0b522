/*
 * Turns world-space meshes into canvas pixels and submits them in batches. A mesh given to
 * drawTriangles() is first tested against the clip and the backdrop shortcut, then mapped by
 * toPixel() and appended to the shared vertex and index buffers, which flush() hands to the
 * backend. What is queued belongs to the current batch texture, blend and clip, so flush() must
 * run before one of these changes. The clip stack and the frame's counters live from beginFrame()
 * to endFrame(), and the counters also steer the backdrop shortcut.
 */
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int kMaxBatchVertices = 65535;  // indices are 16-bit

backend::Blend toBackend(const BlendMode& mode) { return {mode.source, mode.destination, mode.premultiplied}; }

// True when `vertices`/`indices` are one rectangle of one colour, drawn as two triangles in
// drawQuad's order, that covers the whole `width` x `height` canvas (pixels).
bool coversCanvasInOneColour(const backend::PixelVertex* v, int vertexCount, const uint16_t* indices,
                             int indexCount, int width, int height) {
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertexCount != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
    for (int i = 1; i < 4; ++i) {
        if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
    }
    // Consecutive corners share an x or a y, and opposite ones share neither: an upright rectangle.
    for (int i = 0; i < 4; ++i) {
        const auto& a = v[i];
        const auto& b = v[(i + 1) % 4];
        // Equal answers mean either a repeated corner (both coordinates match) or a slanted side
        // (neither does). The comparison is exact, so a slightly rotated fill fails here and is
        // drawn as ordinary triangles.
        if ((a.x == b.x) == (a.y == b.y)) return false;
    }
    if (v[0].x == v[2].x || v[0].y == v[2].y) return false;
    const float x0 = std::min(v[0].x, v[2].x), x1 = std::max(v[0].x, v[2].x);
    const float y0 = std::min(v[0].y, v[2].y), y1 = std::max(v[0].y, v[2].y);
    // A fill larger than the canvas qualifies, but one that stops short of an edge must not, since
    // a clear would also paint the strip it leaves bare.
    return x0 <= 0.f && y0 <= 0.f && x1 >= float(width) && y1 >= float(height);
}

// Rectangles that do not meet give a size of 0, not a negative one: x 0 to 100 against x 150 to
// 200 gives x1 - x0 = -50, stored as width 0. drawTriangles() looks for that 0 to skip meshes.
backend::PixelRect intersect(const backend::PixelRect& a, const backend::PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(backend::Canvas* canvas) : canvas_(canvas) {
    assert(canvas_ && "SdlRenderer needs a canvas: create one with backend::createOffscreenCanvas or createWindowCanvas");
    // Room for 1024 quads at 4 vertices and 6 indices each; larger batches still work, the vectors
    // just grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
    clips_.reserve(8);
}

void SdlRenderer::beginFrame(const ViewMapping& mapping, Color4B clearColor) {
    assert(!inFrame_ && "beginFrame() twice: call endFrame() after each frame");
    mapping_ = mapping;
    inFrame_ = true;
    // Besides starting the count afresh, this lets the backdrop shortcut apply again, as it
    // requires drawCalls to be 0.
    stats_ = {};
    clips_.clear();
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    backend::clearCanvas(canvas_, clearColor);
    backend::setClip(canvas_, nullptr);
}

void SdlRenderer::endFrame() {
    assert(inFrame_ && "endFrame() without beginFrame()");
    // Submitted while the last clip is still set and before the counters are copied to lastStats_,
    // so the final batch is clipped and counted like the others.
    flush();
    if (!clips_.empty()) {
        log("renderer: %zu clip rectangles were pushed and not popped this frame", clips_.size());
        clips_.clear();
    }
    backend::setClip(canvas_, nullptr);
    inFrame_ = false;
    lastStats_ = stats_;
    ++framesDrawn_;
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendMode blend) {
    assert(inFrame_ && "draw calls belong between beginFrame() and endFrame()");
    // Also protects isOutside(), which reads the first vertex without checking the count.
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (vertexCount > kMaxBatchVertices) {
        log("renderer: %d vertices in one call is more than %d; split the mesh", vertexCount, kMaxBatchVertices);
        return;
    }
    if (indexCount % 3 != 0) {
        // SDL refuses a whole submission with a part triangle: keep it out of the shared batch.
        log("renderer: %d indices do not make whole triangles; the mesh is skipped", indexCount);
        return;
    }
    if (!clips_.empty() && (clips_.back().w == 0 || clips_.back().h == 0)) return;  // clipped away
    // A mesh wholly outside the clip (a page of a page view off to the side) would draw no pixel:
    // it is left out before its texture is uploaded, which would copy the picture for nothing.
    if (!clips_.empty() && isOutside(clips_.back(), vertices, vertexCount)) return;

    auto* surface = texture ? static_cast<backend::Surface*>(texture->backendHandle()) : nullptr;
    // The clip stack must be empty because the fill would otherwise reach only part of the canvas.
    // Meshes queued but not yet submitted do not prevent the shortcut; they are dropped as hidden.
    if (!surface && blend == BlendMode::BlendNone && clips_.empty() && stats_.drawCalls == 0 &&
        clearsAsBackdrop(vertices, vertexCount, indices, indexCount)) {
        return;
    }
    // With 65531 vertices queued a quad still fits (65535); with 65532 it would not, and the batch
    // goes out first. The flush comes before the two assignments because it draws with the old
    // texture and blend.
    if (surface != batchTexture_ || blend != batchBlend_ ||
        vertices_.size() + size_t(vertexCount) > size_t(kMaxBatchVertices)) {
        flush();
        batchTexture_ = surface;
        batchBlend_ = blend;
    }

    // Shifts the mesh's own indices past the vertices already queued: after one quad base is 4, so
    // a second quad's 0, 1, 2, 0, 2, 3 are stored as 4, 5, 6, 4, 6, 7.
    const auto base = uint16_t(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) vertices_.push_back(toPixel(vertices[i]));
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        if (index >= vertexCount) {
            // A bad mesh must not read past the vertices: drop this call's triangles.
            vertices_.resize(base);
            // Exactly i indices of this mesh were added before the bad one, so earlier meshes in
            // the batch stay whole.
            indices_.resize(indices_.size() - size_t(i));
            log("renderer: index %u is outside %d vertices; the mesh is skipped", unsigned(index), vertexCount);
            return;
        }
        indices_.push_back(uint16_t(base + index));
    }
}

bool SdlRenderer::clearsAsBackdrop(const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                   int indexCount) {
    // Keeps the loop below within the four-element array.
    if (vertexCount != 4) return false;
    backend::PixelVertex mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = toPixel(vertices[i]);
    int width = 0, height = 0;
    backend::canvasSize(canvas_, &width, &height);
    if (!coversCanvasInOneColour(mapped, vertexCount, indices, indexCount, width, height)) return false;
    // Nothing has reached the canvas yet and this opaque fill hides all that was queued:
    // clearing to its colour gives the same pixels without filling the screen a second time.
    const backend::PixelVertex& c = mapped[0];
    vertices_.clear();
    indices_.clear();
    backend::clearCanvas(canvas_, Color4B(c.r, c.g, c.b, c.a));
    stats_.backdropsCleared += 1;
    return true;
}

// The y axis flips here: with pixelHeight 960, scale 2 and offset.y 20, world y 100 lands at 960 -
// (20 + 200) = 740.
backend::PixelVertex SdlRenderer::toPixel(const Vertex& v) const {
    const float s = mapping_.scale;
    return {mapping_.offset.x + v.position.x * s, float(mapping_.pixelHeight) - (mapping_.offset.y + v.position.y * s),
            v.color.r, v.color.g, v.color.b, v.color.a, v.texCoord.x, v.texCoord.y};
}

void SdlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    backend::drawGeometry(canvas_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                          int(indices_.size()), toBackend(batchBlend_));
    stats_.drawCalls += 1;
    stats_.triangles += int(indices_.size() / 3);
    stats_.vertices += int(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

// Compares bounding boxes only, so a mesh whose box meets the clip is kept even if its triangles
// miss it. Because y flips, the largest world y gives the top edge.
bool SdlRenderer::isOutside(const backend::PixelRect& clip, const Vertex* vertices, int vertexCount) const {
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    const float s = mapping_.scale, h = float(mapping_.pixelHeight);
    const float left = mapping_.offset.x + minX * s, right = mapping_.offset.x + maxX * s;
    const float top = h - (mapping_.offset.y + maxY * s), bottom = h - (mapping_.offset.y + minY * s);
    // A pixel of margin: a mesh touching the clip's edge is drawn as before.
    return right < float(clip.x) - 1.f || left > float(clip.x + clip.w) + 1.f || bottom < float(clip.y) - 1.f ||
           top > float(clip.y + clip.h) + 1.f;
}

// Rounds the edges rather than the size, so neighbours sharing a world edge share a pixel edge: at
// scale 1.5 and no offset, x 1 to 3 becomes 2 to 5, and 3 to 5 becomes 5 to 8.
backend::PixelRect SdlRenderer::toPixels(const Rect& r) const {
    const float s = mapping_.scale;
    int x0 = int(std::lround(mapping_.offset.x + r.minX() * s));
    int x1 = int(std::lround(mapping_.offset.x + r.maxX() * s));
    int top = int(std::lround(float(mapping_.pixelHeight) - (mapping_.offset.y + r.maxY() * s)));
    int bottom = int(std::lround(float(mapping_.pixelHeight) - (mapping_.offset.y + r.minY() * s)));
    return {std::min(x0, x1), std::min(top, bottom), std::abs(x1 - x0), std::abs(bottom - top)};
}

bool SdlRenderer::blendsExactly(const BlendMode& blend) const {
    return backend::canvasBlendsExactly(canvas_, toBackend(blend));
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    assert(inFrame_ && "pushClipRect() belongs between beginFrame() and endFrame()");
    // Triangles already queued were meant for the outer clip and would be cut by the new one.
    flush();
    backend::PixelRect r = toPixels(worldRect);
    // The top entry is already cut by all clips around it, so intersecting with it alone is
    // enough, and a pop needs no recalculation.
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip();
}

void SdlRenderer::popClipRect() {
    assert(!clips_.empty() && "popClipRect() without a matching pushClipRect()");
    // Where asserts are compiled out, this keeps pop_back() from running on an empty vector.
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) backend::setClip(canvas_, nullptr);
    else backend::setClip(canvas_, &clips_.back());
}

}  // namespace engine
