/*
 * Runs a timed change between two scenes. begin() stores the outgoing scene and must come before
 * onEnter(), which starts the incoming one; update() then adds up time until the director is told,
 * and onExit() shuts the outgoing scene down. The finished_ flag decides whether onExit() leaves
 * the incoming scene running.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>
#include <cassert>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

TransitionScene::TransitionScene(float duration, Scene* inScene)
    : duration_(duration > 0.f ? duration : 0.f), inScene_(inScene) {
    assert(inScene && "a transition needs the scene it leads to");
}

TransitionScene::~TransitionScene() = default;

float TransitionScene::getProgress() const {
    // A zero duration counts as complete, which also avoids dividing by zero.
    if (finished_ || duration_ <= 0.f) return 1.f;
    return std::clamp(elapsed_ / duration_, 0.f, 1.f);
}

void TransitionScene::begin(Scene* outScene, bool outStaysOnStack) {
    outScene_ = outScene;
    outStaysOnStack_ = outStaysOnStack;
    elapsed_ = 0.f;
    finished_ = false;
}

void TransitionScene::cutShort() {
    // Marked finished so that a following onExit() does not stop the incoming scene.
    finished_ = true;
    unscheduleUpdate();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    // The outgoing scene only hears that its exit has begun; its own onExit() waits for the
    // transition's.
    if (outScene_ && outScene_->isRunning()) outScene_->onExitTransitionDidStart();
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ + Scheduler::kTimeEpsilon >= duration_) {
        // Set before the director is told, so that an exit it triggers keeps the incoming scene
        // running.
        finished_ = true;
        unscheduleUpdate();
        Director::getInstance().transitionFinished(this);
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Keep both scenes alive to the end of the frame: the caller may still hold them.
    if (outScene_) {
        Scene* out = outScene_.get();
        out->retain();
        out->autorelease();
        if (out->isRunning()) out->onExit();
        // A scene that stays on the stack may come back, so it is not cleaned up.
        if (!outStaysOnStack_) out->cleanup();
        outScene_.reset();
    }
    if (!finished_ && inScene_ && inScene_->isRunning()) {
        // Ended with the director (end()) before the incoming scene arrived.
        Scene* in = inScene_.get();
        in->retain();
        in->autorelease();
        in->onExitTransitionDidStart();
        in->onExit();
        in->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform&, bool) {
    if (!isVisible()) return;
    drawTransition(renderer, getProgress());
}

void TransitionScene::drawScene(Renderer& renderer, Scene* scene, const AffineTransform& transform) {
    // Passed as dirty because the transform can differ on each frame.
    if (scene) scene->visit(renderer, transform, true);
}

void TransitionScene::drawFill(Renderer& renderer, Color4B color) {
    renderer.fillRect(AffineTransform::identity(), getContentSize(), color);
}

}  // namespace engine
