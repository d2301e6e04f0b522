#pragma once
// A named part of a texture: the rectangle a sprite shows, as packed in a sprite sheet.
// Rectangles are in texture pixels with y down (as image files are stored); `rect` has the
// picture's upright size even when the packer stored it turned a quarter clockwise (`rotated`),
// where it occupies rect.height × rect.width pixels. Trimmed pictures keep their untrimmed
// `originalSize`; `offset` (pixels, y up) moves the trimmed part's centre from the untrimmed
// centre. Sizes in design points divide pixels by the director's content scale factor.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Autoreleased; null when `texture` is null.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                               Vec2 offsetInPixels = Vec2(), Size originalSizeInPixels = Size());
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }
    // The same in design points.
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
