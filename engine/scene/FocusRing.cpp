#include "engine/scene/FocusRing.h"

#include "engine/scene/LayerColor.h"

namespace engine {

namespace {
constexpr float kGap = 1.f;     // between the rectangle and the ring
constexpr float kBright = 2.f;  // the orange bar's thickness
constexpr float kRim = 1.f;     // the dark rim on each side of it
const Color4B kBrightColor(255, 150, 0, 255);
const Color4B kRimColor(20, 20, 20, 255);
}  // namespace

FocusRing* FocusRing::create() {
    auto* ring = new FocusRing();
    if (!ring->initBars()) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

bool FocusRing::initBars() {
    for (int i = 0; i < 8; ++i) {
        bars_[i] = LayerColor::create(i < 4 ? kRimColor : kBrightColor, 0, 0);
        if (!bars_[i]) return false;
        addChild(bars_[i], i < 4 ? 0 : 1);
    }
    return true;
}

void FocusRing::setRect(const Rect& rect) {
    rect_ = rect;
    // Each bar set is a frame of `thickness` around the rectangle grown by `out`.
    auto frame = [&](LayerColor* const* bars, float out, float thickness) {
        const float x = rect.minX() - out - thickness, y = rect.minY() - out - thickness;
        const float w = rect.size.width + 2 * (out + thickness), h = rect.size.height + 2 * (out + thickness);
        bars[0]->setPosition(x, y);
        bars[0]->setContentSize(Size(w, thickness));
        bars[1]->setPosition(x, y + h - thickness);
        bars[1]->setContentSize(Size(w, thickness));
        bars[2]->setPosition(x, y);
        bars[2]->setContentSize(Size(thickness, h));
        bars[3]->setPosition(x + w - thickness, y);
        bars[3]->setContentSize(Size(thickness, h));
    };
    frame(bars_, kGap, kRim + kBright + kRim);
    frame(bars_ + 4, kGap + kRim, kBright);
}

}  // namespace engine
