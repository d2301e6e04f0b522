#pragma once
// The old scene fades into a flat colour (black by default) during the first half, then the new
// scene fades out of it during the second half.

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    // An autoreleased fade to `scene` through `color` lasting `duration` seconds.
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::BLACK);

protected:
    TransitionFade(float duration, Scene* scene, Color3B color);
    void drawTransition(Renderer& renderer, float t) override;

private:
    Color3B color_;
};

}  // namespace engine
