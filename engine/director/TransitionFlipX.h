#pragma once
// A horizontal flip: the old scene turns edge-on about the vertical centre line in the first
// half, then the new scene turns in from edge-on in the second half (drawn as a horizontal squash).

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionFlipX : public TransitionScene {
public:
    // An autoreleased flip to `scene` lasting `duration` seconds.
    static TransitionFlipX* create(float duration, Scene* scene);

protected:
    using TransitionScene::TransitionScene;
    void drawTransition(Renderer& renderer, float t) override;
};

}  // namespace engine
