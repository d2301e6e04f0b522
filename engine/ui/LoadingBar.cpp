/*
 * Shows progress by resizing, moving and cropping one child image. Direction, percent and texture
 * changes all end in adaptRenderers, which recomputes the image from the bar's current size, so
 * these setters can be called in any order.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    bar->autorelease();
    return bar;
}

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::TextureLocal, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (!bar->loadTexture(name, type)) return nullptr;
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() : renderer_(NineSliceImage::create()) {
    renderer_->setAnchorPoint(Vec2());
    // The negative order draws the picture behind children added with the default order.
    addChild(renderer_, -1);
    ignoreContentAdaptWithSize(true);
}

LoadingBar::~LoadingBar() = default;

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    if (!loadPicture(renderer_, name, type, "LoadingBar")) return false;
    // The bar's size may follow the new picture, so it is updated before the fill is computed from
    // it.
    updateContentSizeWithVirtualRenderer();
    adaptRenderers();
    return true;
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    adaptRenderers();
}

void LoadingBar::setPercent(float percent) {
    // std::clamp would pass not-a-number through, so it is tested first.
    percent_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
    adaptRenderers();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    renderer_->setScale9Enabled(enabled);
    sizeForScale9(enabled);
}

Size LoadingBar::getVirtualRendererSize() const { return renderer_->getNaturalSize(); }

// At width 200 and 25 percent the fill is 50 wide. Filling from the right puts it at x = 150 and
// crops to 0.75..1, so the picture is not squeezed.
void LoadingBar::adaptRenderers() {
    Size s = getContentSize();
    float f = percent_ / 100.f;
    float filled = s.width * f;
    renderer_->setContentSize(Size(filled, s.height));
    bool left = direction_ == Direction::DirectionLeft;
    renderer_->setPosition(left ? 0.f : s.width - filled, 0.f);
    if (left) renderer_->setHorizontalCrop(0.f, f);
    else renderer_->setHorizontalCrop(1.f - f, 1.f);
}

}  // namespace engine::ui
