/*
 * Fades in a window-sized colour layer: a tagged tween produces the values, and updateTweenAction
 * receives each one and turns it into the layer's opacity.
 */
#include "ui/LayerAppearAnimation.h"

#include "engine/director/Director.h"
#include "ui/Utilities.h"

LayerAppearAnimation* LayerAppearAnimation::create(engine::Color4B color) {
    auto* layer = new LayerAppearAnimation(color);
    layer->autorelease();
    return layer;
}

LayerAppearAnimation::LayerAppearAnimation(engine::Color4B color)
    : LayerColor(color, engine::Director::getInstance().getWinSize()) {}

LayerAppearAnimation::~LayerAppearAnimation() = default;

void LayerAppearAnimation::showWithAnimation(bool /*animated*/) {
    // Two fades at once would fight over the opacity: the newer one wins.
    stopActionByTag(kAppearActionTag);
    engine::ActionTween* tween = engine::ActionTween::create(kAppearSeconds, "opacity", 0.f, kShownOpacity);
    // The tag is how the next call finds this tween to stop it; untagged, a repeated call would
    // leave both running.
    tween->setTag(kAppearActionTag);
    runAction(tween);
}

void LayerAppearAnimation::updateTweenAction(float value, const std::string& /*key*/) {
    setOpacity(Utilities::byteFromFloat(value));
}
