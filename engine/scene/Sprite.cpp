/*
 * Shows a rectangle of a texture as a node. Every way of choosing a picture ends in applyFrame,
 * which stores the geometry in texture pixels and derives the content size in points; draw
 * converts back to points and builds one quad. frame_ is a companion to that state: it holds the
 * frame last set, is dropped when a texture or rectangle is set directly, and is rebuilt on
 * request by getSpriteFrame.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
// Falls back to 1 for a factor that is not positive, since callers divide by the result.
float pixelsPerPoint() {
    float f = Director::getInstance().getContentScaleFactor();
    return f > 0 ? f : 1.f;
}
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& filename) {
    // A failed load gives a null texture, which createWithTexture turns into a null sprite.
    return createWithTexture(TextureCache::getInstance().addImage(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture* t = TextureCache::getInstance().addImage(filename);
    return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    Sprite* s = create();
    // Assigned directly because setTextureRect keeps whatever texture_ holds and fills in the rest
    // of the geometry.
    s->texture_ = texture;
    s->setTextureRect(rect, rotated);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// [SECTION] Picture

void Sprite::applyFrame(Texture* texture, const Rect& rectPx, bool rotated, Vec2 offsetPx, Size originalPx) {
    texture_ = texture;
    rectPx_ = rectPx;
    rotated_ = rotated;
    offsetPx_ = offsetPx;
    originalPx_ = originalPx;
    setContentSize(originalPx * (1.f / pixelsPerPoint()));
}

bool Sprite::setTexture(const std::string& filename) {
    Texture* t = TextureCache::getInstance().addImage(filename);
    if (!t) return false;
    setTexture(t);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    frame_.reset();
    if (!texture) {
        applyFrame(nullptr, Rect(), false, Vec2(), Size());
        return;
    }
    Size px = texture->pixelSize();
    applyFrame(texture, Rect(Vec2(), px), false, Vec2(), px);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) { setTextureRect(rect, rotated, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    frame_.reset();
    float k = pixelsPerPoint();
    // The public rectangle is in points and is scaled to pixels here; getTextureRect does the
    // reverse.
    applyFrame(texture_.get(), Rect(rect.origin * k, rect.size * k), rotated, Vec2(), untrimmedSize * k);
}

Rect Sprite::getTextureRect() const {
    float k = 1.f / pixelsPerPoint();
    return Rect(rectPx_.origin * k, rectPx_.size * k);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    RefPtr<SpriteFrame> keep(frame);  // the frame may be the one we hold already
    applyFrame(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(),
               frame->getOriginalSizeInPixels());
    frame_ = std::move(keep);
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() {
    // A sprite made from a bare texture has no frame until someone asks; the one built here is
    // kept for later calls.
    if (!frame_ && texture_) frame_ = SpriteFrame::create(texture_.get(), rectPx_, rotated_, offsetPx_, originalPx_);
    return frame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // Separate frame objects count as equal when texture, rectangle, rotation and offset match;
    // the untrimmed size is not compared.
    return frame->getTexture() == texture_.get() && frame->getRectInPixels() == rectPx_ &&
           frame->isRotated() == rotated_ && frame->getOffsetInPixels() == offsetPx_;
}

// [SECTION] Drawing

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    uint8_t alpha = getDisplayedOpacity();
    if (!texture_ || alpha == 0 || rectPx_.size.width <= 0 || rectPx_.size.height <= 0) return;

    const float k = 1.f / pixelsPerPoint();
    const Size content = originalPx_ * k;
    const float w = rectPx_.size.width * k, h = rectPx_.size.height * k;
    // The trimmed picture is centred in the untrimmed box, then shifted. With a box 100 wide, a
    // picture 60 wide and an offset of 5, x0 is 25; flipping mirrors it within the box to 15.
    float x0 = (content.width - w) * 0.5f + offsetPx_.x * k;
    float y0 = (content.height - h) * 0.5f + offsetPx_.y * k;
    if (flippedX_) x0 = content.width - (x0 + w);
    if (flippedY_) y0 = content.height - (y0 + h);

    // Texture coordinates of the picture's corners: bottom-left, bottom-right, top-right, top-left.
    const float tw = float(texture_->pixelWidth()), th = float(texture_->pixelHeight());
    const float x = rectPx_.minX(), y = rectPx_.minY();
    Vec2 uv[4];
    if (!rotated_) {
        float u0 = x / tw, u1 = (x + rectPx_.size.width) / tw, v0 = y / th, v1 = (y + rectPx_.size.height) / th;
        // v grows downwards from the texture's top row, so the bottom corners take the larger v1.
        uv[0] = {u0, v1}; uv[1] = {u1, v1}; uv[2] = {u1, v0}; uv[3] = {u0, v0};
    } else {
        // Stored a quarter turn clockwise: the picture's top-left sits at the stored top-right.
        float u0 = x / tw, u1 = (x + rectPx_.size.height) / tw, v0 = y / th, v1 = (y + rectPx_.size.width) / th;
        // rectPx_ holds the upright size, so width and height trade places in the texture: a 30 by
        // 50 picture covers 50 across and 30 down.
        uv[0] = {u0, v0}; uv[1] = {u0, v1}; uv[2] = {u1, v1}; uv[3] = {u1, v0};
    }
    // The uv entries are ordered by the picture's corners, so these swaps mirror rotated and
    // upright pictures alike.
    if (flippedX_) { std::swap(uv[0], uv[1]); std::swap(uv[2], uv[3]); }
    if (flippedY_) { std::swap(uv[0], uv[3]); std::swap(uv[1], uv[2]); }

    const Color4B c(getDisplayedColor(), alpha);
    Vertex quad[4] = {
        {nodeToWorld.apply({x0, y0}), c, uv[0]},
        {nodeToWorld.apply({x0 + w, y0}), c, uv[1]},
        {nodeToWorld.apply({x0 + w, y0 + h}), c, uv[2]},
        {nodeToWorld.apply({x0, y0 + h}), c, uv[3]},
    };
    renderer.drawQuad(texture_.get(), quad, blend_);
}

}  // namespace engine
