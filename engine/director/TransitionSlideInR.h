#pragma once
// The new scene slides in from the right edge over the old one, easing out (fast, then settling).

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionSlideInR : public TransitionScene {
public:
    // An autoreleased slide to `scene` lasting `duration` seconds.
    static TransitionSlideInR* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawTransition(Renderer& renderer, float t) override;
};

}  // namespace engine
