#pragma once
// A node that shows a picture: a whole texture, a rectangle of one, or a sprite frame from a
// sheet. Its content size is the picture's untrimmed size in design points (pixels divided by
// the director's content scale factor); the anchor defaults to the centre. The picture is tinted
// by the displayed colour and opacity. Factories return null when the image cannot be loaded,
// so the caller decides what to show instead.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite with no picture yet (draws nothing until given one).
    static Sprite* create();
    // The image file (through the texture cache); null when missing or damaged.
    static Sprite* create(const std::string& filename);
    // A rectangle (design points, y down from the image's top-left) of the image file.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sheet (SpriteFrameCache); null when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // [SECTION] Picture
    // Shows the whole image file; false (picture unchanged) when it cannot be loaded.
    bool setTexture(const std::string& filename);
    // Shows the whole texture (null clears the picture).
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Shows a rectangle of the current texture (design points, y down); content size follows.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The rectangle shown, in design points of the texture.
    Rect getTextureRect() const;
    bool isTextureRectRotated() const { return rotated_; }
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sheet by name; false (picture unchanged) when it is unknown.
    bool setSpriteFrame(const std::string& name);
    // The frame shown (made from the texture rectangle when it was not set from a frame).
    SpriteFrame* getSpriteFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // [SECTION] Looks
    // Mirrors the picture about its vertical (x) or horizontal (y) centre line.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    void applyFrame(Texture* texture, const Rect& rectPx, bool rotated, Vec2 offsetPx, Size originalPx);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last set, if the picture came from one
    Rect rectPx_;                // texture pixels, y down, upright size
    bool rotated_ = false;
    Vec2 offsetPx_;              // pixels, y up
    Size originalPx_;            // untrimmed size, pixels
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::BlendAlpha;
};

}  // namespace engine
