#pragma once
// The base of every dimming overlay (alerts, menus, goals, game over, inventory): a full-screen
// colour layer that fades its backdrop in from transparent to opacity 200 over 0.3 s, by a tween
// of the key "opacity". Only the backdrop fades; the overlay's panel and other children are drawn
// at their own opacity throughout. Overlays are dismissed by removing them from their parent
// (there is no fade-out).

#include <string>

#include "engine/actions/ActionTween.h"
#include "engine/scene/LayerColor.h"

class LayerAppearAnimation : public engine::LayerColor, public engine::ActionTweenDelegate {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kShownOpacity = 200.f;
    static constexpr int kAppearActionTag = 0x41505052;  // the running appear tween

    // A new, autoreleased layer of `color` (its alpha is the opacity) covering the win size.
    static LayerAppearAnimation* create(engine::Color4B color);

    // Fades the backdrop in from 0 to 200 over 0.3 s (restarting a fade already running). Every
    // caller passes true; the fade runs either way.
    void showWithAnimation(bool animated);
    // The tween's step: opacity = the whole part of `value` modulo 256. The key is not examined.
    void updateTweenAction(float value, const std::string& key) override;

protected:
    explicit LayerAppearAnimation(engine::Color4B color);
    ~LayerAppearAnimation() override;
};
