#pragma once
// A picture drawn over the node's whole content size: stretched, or sliced into nine parts so
// the corners keep their size and only the edges and the middle stretch. Cap insets name the
// middle part: a rectangle in design points of the picture, origin at its top-left corner, y
// down; an empty rectangle means the middle third. When the content is smaller than the corners
// together they shrink in proportion, so they never overlap. The picture is tinted by the
// displayed colour and opacity; its natural size is the frame's untrimmed size in points.
// A horizontal crop shows only part of the picture (loading bars). Widgets use it as their
// renderer; it can also be used on its own.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::ui {

class NineSliceImage : public Node {
public:
    // An autoreleased image with no picture (draws nothing).
    static NineSliceImage* create();

    // [SECTION] Picture
    // The image file through the texture cache; false (picture unchanged) when it cannot load.
    bool setTexture(const std::string& filename);
    // A frame of a loaded sheet; false (picture unchanged) when no frame has that name.
    bool setSpriteFrameName(const std::string& name);
    // Shows `frame` (retained; null clears the picture).
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool hasPicture() const { return frame_ != nullptr; }
    // The picture's untrimmed size in design points (zero without a picture).
    Size getNaturalSize() const;

    // [SECTION] Slicing and cropping
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // Shows the horizontal part [from, to] (fractions of the picture's width, 0..1) over the
    // whole content size. Without slicing this crops; with slicing it is ignored.
    void setHorizontalCrop(float from, float to);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    NineSliceImage();
    ~NineSliceImage() override;

private:
    Vec2 texCoord(float u, float v) const;
    void drawPlain(Renderer& renderer, const AffineTransform& toWorld, Color4B color);
    void drawSliced(Renderer& renderer, const AffineTransform& toWorld, Color4B color);

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    bool scale9_ = false;
    float cropFrom_ = 0.f, cropTo_ = 1.f;
};

}  // namespace engine::ui
