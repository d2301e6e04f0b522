#pragma once
// The new scene appears over the old one with its opacity going from 0 to 1.

#include <memory>

#include "engine/director/TransitionScene.h"

namespace engine {

class TransitionCrossFade : public TransitionScene {
public:
    // An autoreleased cross-fade to `scene` lasting `duration` seconds.
    static TransitionCrossFade* create(float duration, Scene* scene);

protected:
    TransitionCrossFade(float duration, Scene* scene);
    ~TransitionCrossFade() override;
    void drawTransition(Renderer& renderer, float t) override;

private:
    class FadingRenderer;
    std::unique_ptr<FadingRenderer> fading_;
};

}  // namespace engine
