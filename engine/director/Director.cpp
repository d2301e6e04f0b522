/*
 * Runs frames and turns requested scene changes into enter, exit and cleanup callbacks. Scene
 * requests edit stack_ or set a pending flag; applySceneChange() then compares the top of the
 * stack with running_ and moves from one to the other, so running_ may lag behind stack_ in
 * between. The view setters feed updateMapping(), whose scale and offset are read by the
 * visible-area and pixel conversions, so a change of frame size, design size or policy must be
 * followed by a call to it.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace engine {

Director& Director::getInstance() {
    static Director director;
    return director;
}

Director::Director() {
    // Made first, the pool is destroyed after the director, which still drains it on the way out.
    AutoreleasePool::current();
    stack_.reserve(4);
    updateMapping();
}

Director::~Director() {
    // At process exit: end the scenes and break the action/target cycles, so nothing leaks.
    endAll();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    dispatcher_.removeAllEventListeners();
    AutoreleasePool::current().drain();
}

// [SECTION] View

void Director::setFrameSize(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("Director: ignoring frame size %d x %d", widthPixels, heightPixels);
        return;
    }
    frameWidth_ = widthPixels;
    frameHeight_ = heightPixels;
    updateMapping();
}

Size Director::getFrameSize() const { return Size(float(frameWidth_), float(frameHeight_)); }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as !(x > 0) so that NaN is refused too; updateMapping() divides by both sides.
    if (!(width > 0.f) || !(height > 0.f)) {
        log("Director: ignoring design size %g x %g", double(width), double(height));
        return;
    }
    designSize_ = Size(width, height);
    gamePolicy_ = policy;
    updateMapping();
}

void Director::setHostResolutionPolicy(std::optional<ResolutionPolicy> policy) {
    hostPolicy_ = policy;
    updateMapping();
}

void Director::updateMapping() {
    needsDraw_ = true;
    // No border: the larger of the two ratios, so the design area covers the frame; show all:
    // the smaller, so it fits inside.
    const float across = float(frameWidth_) / designSize_.width, up = float(frameHeight_) / designSize_.height;
    // For an 800 x 480 frame and a 320 x 480 design the ratios are 2.5 and 1. ShowAll takes 1 and
    // leaves bars 240 pixels wide left and right; NoBorder takes 2.5 and the design becomes 1200
    // pixels high.
    const float scale = getResolutionPolicy() == ResolutionPolicy::ShowAll ? std::min(across, up) : std::max(across, up);
    mapping_.pixelWidth = frameWidth_;
    mapping_.pixelHeight = frameHeight_;
    mapping_.scale = scale;
    // Centres the scaled design area. The offset is negative on an axis where the design overhangs
    // the frame: (480 - 480 * 2.5) / 2 = -360 in the example above.
    mapping_.offset = Vec2((float(frameWidth_) - designSize_.width * scale) * 0.5f,
                           (float(frameHeight_) - designSize_.height * scale) * 0.5f);
}

Size Director::getVisibleSize() const {
    // The frame measured in points, capped at the design size so that bars do not count as
    // visible. At 800 x 480 and scale 2.5 this is 320 x 192 points, which puts the visible origin
    // at y = (480 - 192) / 2 = 144.
    return Size(std::min(designSize_.width, float(frameWidth_) / mapping_.scale),
                std::min(designSize_.height, float(frameHeight_) / mapping_.scale));
}

Vec2 Director::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f);
}

Vec2 Director::convertToDesign(Vec2 pixel) const {
    // Subtracting from the frame height flips y before the offset and scale are undone. With the
    // same 800 x 480 frame, the bottom edge at pixel y = 480 gives (480 - 480 + 360) / 2.5 = 144,
    // matching getVisibleOrigin().
    return Vec2((pixel.x - mapping_.offset.x) / mapping_.scale,
                (float(mapping_.pixelHeight) - pixel.y - mapping_.offset.y) / mapping_.scale);
}

void Director::setContentScaleFactor(float scale) {
    if (!(scale > 0.f)) {
        log("Director: ignoring content scale factor %g", double(scale));
        return;
    }
    contentScaleFactor_ = scale;
}

// [SECTION] Frame loop

void Director::setAnimationInterval(float seconds) {
    if (!(seconds > 0.f)) {
        log("Director: ignoring animation interval %g s", double(seconds));
        return;
    }
    animationInterval_ = seconds;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    needsDraw_ = true;
}

void Director::setClearColor(Color4B color) {
    if (color != clearColor_) needsDraw_ = true;
    clearColor_ = color;
}

bool Director::needsFrame() const {
    // Checked first, so a stopped or ended director reports false even with a draw or scene change
    // outstanding.
    if (!animating_ || ended_) return false;
    return needsDraw_ || displayStats_ || sceneChangePending_ || endPending_ || isInTransition() ||
           scheduler_.hasActiveTimers() || actionManager_.hasActiveActions();
}

void Director::mainLoop(float dt) {
    assert(!inMainLoop_ && "mainLoop() called from inside a frame: it is not re-entrant");
    // Where asserts are compiled out, a nested call returns here without draining the pool, which
    // the outer frame may still rely on.
    if (inMainLoop_) return;
    inMainLoop_ = true;
    if (animating_ && !ended_) {
        // Catches NaN as well as negative values.
        if (!(dt > 0.f)) dt = 0.f;
        deltaTime_ = dt * scheduler_.getTimeScale();
        ++totalFrames_;
        // A running average that takes 5% of the new dt; 0 means no sample yet, so the first dt is
        // taken whole. From 0.016, a slow frame of 0.036 moves it only to 0.017.
        statsAverageDt_ = statsAverageDt_ == 0.f ? dt : statsAverageDt_ * 0.95f + dt * 0.05f;
        // The scheduler is given the raw dt, while the actions get the one already multiplied by
        // the time scale.
        scheduler_.update(dt);
        actionManager_.update(deltaTime_);
        // Comes after the updates, so their callbacks finish in the old scene, and before drawing,
        // so the new scene is shown in this same frame.
        if (sceneChangePending_ || endPending_) applySceneChange();
        if (renderer_ && running_) {
            renderer_->beginFrame(mapping_, clearColor_);
            // A new root (after a change or a transition) has stale cached placements.
            bool rootChanged = lastDrawn_ != running_.get();
            lastDrawn_ = running_.get();
            // Showing all, what lies outside the design area stays out of the bars beside it.
            const bool clip = getResolutionPolicy() == ResolutionPolicy::ShowAll;
            if (clip) renderer_->pushClipRect(Rect(0.f, 0.f, designSize_.width, designSize_.height));
            running_->visit(*renderer_, AffineTransform::identity(), rootChanged);
            if (displayStats_) drawStats(*renderer_);
            if (clip) renderer_->popClipRect();
            renderer_->endFrame();
            needsDraw_ = false;
        }
    }
    // Scenes dropped during the frame may be destroyed here. inMainLoop_ is still set, so a
    // destructor cannot start another frame.
    AutoreleasePool::current().drain();
    inMainLoop_ = false;
}

// [SECTION] Scenes

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene(nullptr): check the scene factory");
    assert(stack_.empty() && !running_ && "runWithScene() starts the first scene; use replaceScene() afterwards");
    if (!scene) return;
    if (!stack_.empty() || running_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    stack_.emplace_back(scene);
    sceneChangePending_ = true;
    // Inside a frame the change waits for mainLoop() to reach it; outside one it is applied now.
    if (!inMainLoop_) applySceneChange();
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene(nullptr): check the scene factory");
    if (!scene) return;
    if (stack_.empty()) {
        stack_.emplace_back(scene);
    } else {
        Scene* dropped = stack_.back().get();
        // Whoever asked may be running inside the dropped scene: keep it until the frame ends.
        dropped->retain();
        dropped->autorelease();
        stack_.back() = scene;
    }
    // A scene requested after end() in the same frame cancels the ending; pushScene() does the
    // same, popScene() does not.
    endPending_ = false;
    sceneChangePending_ = true;
}

void Director::pushScene(Scene* scene) {
    assert(scene && "pushScene(nullptr): check the scene factory");
    if (!scene) return;
    stack_.emplace_back(scene);
    endPending_ = false;
    sceneChangePending_ = true;
}

void Director::popScene() {
    if (stack_.size() <= 1) {
        end();
        return;
    }
    Scene* dropped = stack_.back().get();
    dropped->retain();
    dropped->autorelease();
    stack_.pop_back();
    sceneChangePending_ = true;
}

void Director::end() { endPending_ = true; }

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

void Director::applySceneChange() {
    needsDraw_ = true;
    // Ending wins over a scene change pending in the same frame.
    if (endPending_) {
        endAll();
        return;
    }
    sceneChangePending_ = false;
    if (stack_.empty()) return;
    // These local references keep both scenes alive while stack_ and running_ are rewritten below.
    RefPtr<Scene> next = stack_.back();
    RefPtr<Scene> old = running_;
    // A push followed by a pop within one frame ends up here, and no callbacks run.
    if (next == old) return;

    auto onStack = [this](Scene* s) {
        return std::any_of(stack_.begin(), stack_.end(), [s](const RefPtr<Scene>& e) { return e.get() == s; });
    };
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());

    if (oldTransition && !oldTransition->isFinished() && oldTransition->getInScene() != next.get()) {
        // Another change cuts the running transition short: its outgoing scene leaves now and
        // its incoming scene becomes the scene being left.
        RefPtr<Scene> in = oldTransition->getInScene();
        // If a scene was pushed over the transition, the transition is still on the stack below
        // it; swapping in its incoming scene makes a later pop return to that scene.
        for (RefPtr<Scene>& entry : stack_)
            if (entry.get() == oldTransition) entry = in;
        oldTransition->cutShort();
        running_ = in;
        oldTransition->onExit();
        oldTransition->cleanup();
        old = in;
        oldTransition = nullptr;
    }

    if (oldTransition && oldTransition->isFinished() && oldTransition->getInScene() == next.get()) {
        // The normal end of a transition: the incoming scene is already running.
        running_ = next;
        oldTransition->onExit();
        oldTransition->cleanup();
        dispatcher_.setEnabled(true);
        next->onEnterTransitionDidFinish();
        return;
    }

    if (nextTransition) {
        // Input stays off until the transition hands over.
        dispatcher_.setEnabled(false);
        // True after a push, where the old scene stays on the stack to be returned to; false after
        // a replace or pop.
        bool keepOld = old && onStack(old.get());
        running_ = next;
        nextTransition->begin(old.get(), keepOld);
        nextTransition->onEnter();
        return;
    }

    if (old) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        // A scene that was pushed over keeps its actions and timers, since popScene() may bring it
        // back.
        if (!onStack(old.get())) old->cleanup();
    }
    dispatcher_.setEnabled(true);
    running_ = next;
    if (!next->isRunning()) next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionScene* transition) {
    // The transition holds the top of the stack; the incoming scene takes its place.
    for (RefPtr<Scene>& entry : stack_)
        if (entry.get() == transition) entry = transition->getInScene();
    // running_ still holds the transition; applySceneChange() sees its incoming scene on top of
    // the stack and completes the hand-over.
    sceneChangePending_ = true;
}

void Director::endAll() {
    endPending_ = false;
    sceneChangePending_ = false;
    RefPtr<Scene> old = running_;
    // Cleared before the callbacks, so getRunningScene() is already null while the old scene
    // exits.
    running_.reset();
    if (old && old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (old) old->cleanup();
    std::vector<RefPtr<Scene>> stack;
    // Emptying stack_ into a local first means a cleanup callback that touches the stack cannot
    // disturb the loop below.
    stack.swap(stack_);
    for (RefPtr<Scene>& scene : stack)
        if (scene != old) scene->cleanup();
    stack.clear();
    old.reset();
    dispatcher_.setEnabled(true);
    // A later scene could be allocated at the freed scene's address and would then pass for
    // already drawn.
    lastDrawn_ = nullptr;
    ended_ = true;
}

void Director::reset() {
    assert(!inMainLoop_ && "reset() is for tests, between frames");
    endAll();
    AutoreleasePool::current().drain();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    dispatcher_.removeAllEventListeners();
    dispatcher_.setEnabled(true);
    // The second drain releases whatever the removals above handed to the pool.
    AutoreleasePool::current().drain();
    // Undoes the flag that endAll() has just set, without which mainLoop() would do nothing but
    // drain the pool.
    ended_ = false;
    frameWidth_ = 320;
    frameHeight_ = 480;
    designSize_ = Size(320.f, 480.f);
    gamePolicy_ = ResolutionPolicy::NoBorder;
    hostPolicy_.reset();
    // Must follow the sizes and policies it is derived from; the defaults give scale 1 and offset
    // 0.
    updateMapping();
    contentScaleFactor_ = 1.f;
    animationInterval_ = 1.f / 60.f;
    deltaTime_ = 0.f;
    statsAverageDt_ = 0.f;
    totalFrames_ = 0;
    animating_ = true;
    displayStats_ = false;
    renderer_ = nullptr;
    clearColor_ = Color4B(0, 0, 0, 255);
    scheduler_.setTimeScale(1.f);
}

}  // namespace engine
