/*
 * Draws one sprite frame over the node's content size, either as a single quad or as a grid of
 * nine cells. The setters only store state; the geometry is rebuilt from it in each draw call.
 * draw checks the frame, texture, opacity and size before handing over to drawPlain or drawSliced,
 * which use the frame without checking it again. Both get their texture coordinates from texCoord,
 * which hides whether the frame is stored rotated.
 */
#include "engine/ui/NineSliceImage.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine::ui {

NineSliceImage* NineSliceImage::create() {
    auto* image = new NineSliceImage();
    image->autorelease();
    return image;
}

NineSliceImage::NineSliceImage() = default;
NineSliceImage::~NineSliceImage() = default;

bool NineSliceImage::setTexture(const std::string& filename) {
    Texture* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return false;
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
    return true;
}

bool NineSliceImage::setSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void NineSliceImage::setSpriteFrame(SpriteFrame* frame) { frame_ = frame; }

Size NineSliceImage::getNaturalSize() const {
    if (!frame_) return Size();
    Size original = frame_->getOriginalSize();
    // A frame without a usable untrimmed size falls back to the size of its stored rectangle.
    if (original.width > 0.f && original.height > 0.f) return original;
    return frame_->getRect().size;
}

void NineSliceImage::setHorizontalCrop(float from, float to) {
    cropFrom_ = std::clamp(from, 0.f, 1.f);
    // The lower bound is the already clamped start, so a reversed range collapses to zero width
    // instead of mirroring the picture.
    cropTo_ = std::clamp(to, cropFrom_, 1.f);
}

// (u, v): fractions across the upright picture, v from its top edge.
Vec2 NineSliceImage::texCoord(float u, float v) const {
    // The rectangle keeps the upright picture's width and height even for a rotated frame, which
    // is why the rotated case below spans the texture's x axis with the height and its y axis with
    // the width.
    const Rect& r = frame_->getRectInPixels();
    Size t = frame_->getTexture()->pixelSize();
    if (t.width <= 0.f || t.height <= 0.f) return Vec2();
    if (!frame_->isRotated()) return Vec2((r.origin.x + u * r.size.width) / t.width, (r.origin.y + v * r.size.height) / t.height);
    // Stored a quarter turn clockwise: the picture's top-left sits at the stored top-right.
    return Vec2((r.origin.x + (1.f - v) * r.size.height) / t.width, (r.origin.y + u * r.size.width) / t.height);
}

void NineSliceImage::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    uint8_t alpha = getDisplayedOpacity();
    Size s = getContentSize();
    if (alpha == 0 || s.width <= 0.f || s.height <= 0.f) return;
    Color4B color(getDisplayedColor(), alpha);
    if (scale9_) drawSliced(renderer, nodeToWorld, color);
    else drawPlain(renderer, nodeToWorld, color);
}

void NineSliceImage::drawPlain(Renderer& renderer, const AffineTransform& toWorld, Color4B color) {
    Size s = getContentSize();
    // A trimmed frame covers only its own part of the untrimmed picture.
    Size natural = getNaturalSize();
    // The offset runs from the centre of the untrimmed picture to the centre of the trimmed part.
    // With natural width 100, trimmed width 60, offset 10 and content width 200, the scale is 2,
    // so the quad starts at (20 + 10) * 2 = 60 and is 120 wide.
    Rect rect = frame_->getRect();
    Vec2 offset = frame_->getOffset();
    float kx = natural.width > 0.f ? s.width / natural.width : 1.f;
    float ky = natural.height > 0.f ? s.height / natural.height : 1.f;
    float x0 = ((natural.width - rect.size.width) * 0.5f + offset.x) * kx;
    float y0 = ((natural.height - rect.size.height) * 0.5f + offset.y) * ky;
    float w = rect.size.width * kx, h = rect.size.height * ky;
    // The crop narrows the picture and stretches what is left over the same area.
    float u0 = cropFrom_, u1 = cropTo_;
    // Node y grows upward while v counts down from the picture's top, so the bottom corners take v
    // = 1.
    Vertex quad[4] = {
        {toWorld.apply({x0, y0}), color, texCoord(u0, 1.f)},
        {toWorld.apply({x0 + w, y0}), color, texCoord(u1, 1.f)},
        {toWorld.apply({x0 + w, y0 + h}), color, texCoord(u1, 0.f)},
        {toWorld.apply({x0, y0 + h}), color, texCoord(u0, 0.f)},
    };
    renderer.drawQuad(frame_->getTexture(), quad);
}

void NineSliceImage::drawSliced(Renderer& renderer, const AffineTransform& toWorld, Color4B color) {
    Size s = getContentSize();
    // Slicing works on the stored rectangle alone: the untrimmed size and the offset play no part,
    // and the trimmed part fills the whole content area.
    Size p = frame_->getRect().size;
    if (p.width <= 0.f || p.height <= 0.f) return;
    Rect c = capInsets_;
    if (c.size.width <= 0.f || c.size.height <= 0.f) c = Rect(p.width / 3.f, p.height / 3.f, p.width / 3.f, p.height / 3.f);
    // Each far cap is limited to what the near cap leaves, so insets reaching outside the picture
    // cannot make two caps overlap in the texture.
    float left = std::clamp(c.origin.x, 0.f, p.width);
    float right = std::clamp(p.width - c.maxX(), 0.f, p.width - left);
    float top = std::clamp(c.origin.y, 0.f, p.height);
    float bottom = std::clamp(p.height - c.maxY(), 0.f, p.height - top);
    // Corners shrink together when the target is smaller than both caps.
    float kx = left + right > s.width ? s.width / (left + right) : 1.f;
    float ky = top + bottom > s.height ? s.height / (top + bottom) : 1.f;
    // Grid lines from left to right. Caps of 20 and 20 in a width of 30 are scaled by 0.75, giving
    // 0, 15, 15, 30: the middle column vanishes and the lines never cross.
    const float xs[4] = {0.f, left * kx, s.width - right * kx, s.width};
    const float ys[4] = {0.f, bottom * ky, s.height - top * ky, s.height};
    const float us[4] = {0.f, left / p.width, (p.width - right) / p.width, 1.f};
    // Runs from 1 down to 0 to match ys, which starts at the bottom, so the bottom cap comes
    // first.
    const float vs[4] = {1.f, (p.height - bottom) / p.height, top / p.height, 0.f};
    Vertex vertices[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices[row * 4 + col] = {toWorld.apply({xs[col], ys[row]}), color, texCoord(us[col], vs[row])};
    // Nine cells of two triangles need 9 * 6 = 54 indices into the 16 shared vertices.
    uint16_t indices[54];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Vertices are stored four to a row, so the one above is 4 further on: row 1, column 2
            // uses 6, 7, 10 and 11.
            auto bl = uint16_t(row * 4 + col), br = uint16_t(bl + 1), tl = uint16_t(bl + 4), tr = uint16_t(bl + 5);
            const uint16_t quad[6] = {bl, br, tr, bl, tr, tl};
            for (uint16_t i : quad) indices[n++] = i;
        }
    }
    renderer.drawTriangles(frame_->getTexture(), vertices, 16, indices, n);
}

}  // namespace engine::ui
