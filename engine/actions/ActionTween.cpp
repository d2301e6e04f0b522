/*
 * Feeds the target a float that moves linearly between two ends, along with a key. Starting looks
 * up the delegate on the target once, and each update then sends its value through that pointer.
 */
#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    auto* tween = new ActionTween(duration, key, from, to);
    tween->autorelease();
    return tween;
}

Action* ActionTween::clone() const { return create(duration_, key_, from_, to_); }

Action* ActionTween::reverse() const { return create(duration_, key_, to_, from_); }

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
    if (!delegate_) log("ActionTween: the target of the tween of \"%s\" is not an ActionTweenDelegate", key_.c_str());
}

void ActionTween::update(float t) {
    if (!target_ || !delegate_) return;
    // The end value is passed as stored, since the sum could round slightly off it.
    delegate_->updateTweenAction(t == 1.f ? to_ : from_ + (to_ - from_) * t, key_);
}

}  // namespace engine
