/*
 * Shows a list of sprite frames over the time of an interval action. Animation holds the frames
 * and their delay, which give Animate its duration; update() then turns progress into a frame
 * index.
 */
#include "engine/scene/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* a = new Animation(frames, delayPerUnit);
    a->autorelease();
    return a;
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delay) : delay_(std::max(0.f, delay)) {
    for (SpriteFrame* f : frames) {
        if (f) frames_.emplace_back(f);
    }
}

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

// The base is built before animation_, so the duration is read from the parameter, which create()
// has checked for null.
Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {}

Action* Animate::clone() const { return create(animation_.get()); }

Action* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it) frames.push_back(it->get());
    return create(Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgets the last index so that a new run sets its first frame even if that index was shown
    // last.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    int n = int(frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which is clamped to 3.
    int index = std::clamp(int(std::floor(t * float(n))), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[size_t(index)].get());
}

}  // namespace engine
