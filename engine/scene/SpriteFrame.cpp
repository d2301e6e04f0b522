/*
 * Keeps a frame's geometry in texture pixels and converts it to design points on each call, so
 * those getters follow a later change of the content scale factor.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
// A factor of 2 gives 0.5, so 100 pixels read as 50 points; a factor of zero or less counts as 1.
float pointsPerPixel() {
    float f = Director::getInstance().getContentScaleFactor();
    return f > 0 ? 1.f / f : 1.f;
}
}  // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    if (!texture) return nullptr;
    // If either side is zero or negative, the picture counts as untrimmed and takes the
    // rectangle's upright size.
    if (originalSize.width <= 0 || originalSize.height <= 0) originalSize = rect.size;
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->pixelSize()));
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

Rect SpriteFrame::getRect() const {
    float k = pointsPerPixel();
    return Rect(rect_.origin * k, rect_.size * k);
}
Vec2 SpriteFrame::getOffset() const { return offset_ * pointsPerPixel(); }
Size SpriteFrame::getOriginalSize() const { return originalSize_ * pointsPerPixel(); }

}  // namespace engine
