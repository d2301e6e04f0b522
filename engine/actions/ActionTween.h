#pragma once
// Tweens a named property: each step hands the target a value going linearly from `from` to
// `to`, with the key, through ActionTweenDelegate::updateTweenAction. The target must implement
// the delegate (a node class that also derives from ActionTweenDelegate); a target that does not
// logs one line and the tween does nothing.

#include <string>

#include "engine/actions/Action.h"

namespace engine {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    // Called once per step with the current value; the last call has exactly `to`.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

class ActionTween : public ActionInterval {
public:
    // An autoreleased tween of `key` from `from` to `to` over `duration` seconds.
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const std::string& getKey() const { return key_; }

protected:
    ActionTween(float duration, const std::string& key, float from, float to)
        : ActionInterval(duration), key_(key), from_(from), to_(to) {}
    std::string key_;
    float from_, to_;
    ActionTweenDelegate* delegate_ = nullptr;  // borrowed: the target, while running
};

}  // namespace engine
