#pragma once
// A progress bar: a picture shown from one side up to `percent` (0..100) of the bar's width.
// Without nine-slice the picture is cropped, so the visible part keeps the picture's look; with
// nine-slice the picture is sliced over the filled width. Direction left fills from the left
// edge, right from the right edge. The natural size is the picture's.

#include <string>

#include "engine/ui/ImageView.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction : uint8_t { DirectionLeft, DirectionRight };

    static LoadingBar* create();
    // An autoreleased bar of the picture; null (with a log line) when it cannot be loaded.
    static LoadingBar* create(const std::string& name, float percent = 0.f);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent);

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::TextureLocal);
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Clamped to 0..100; not-a-number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return renderer_->isScale9Enabled(); }
    void setCapInsets(const Rect& insets) { renderer_->setCapInsets(insets); }
    // The node that draws the filled part (a child of the bar), borrowed for the bar's life.
    NineSliceImage* getVirtualRenderer() const { return renderer_; }

    Size getVirtualRendererSize() const override;

protected:
    LoadingBar();
    ~LoadingBar() override;
    void adaptRenderers() override;

private:
    NineSliceImage* renderer_;  // owned as a child
    Direction direction_ = Direction::DirectionLeft;
    float percent_ = 100.f;
};

}  // namespace engine::ui
