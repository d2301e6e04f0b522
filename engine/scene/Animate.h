#pragma once
// Frame-by-frame animation of a sprite: an Animation is an ordered list of sprite frames shown
// for `delayPerUnit` seconds each; Animate is the action that shows them on the sprite it runs
// on (on a node that is not a Sprite it does nothing). Repeat it for a looping animation.

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    // Retains each frame; null entries are skipped. Autoreleased.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    // Seconds for the whole list.
    float getDuration() const { return delay_ * float(frames_.size()); }

private:
    Animation(const std::vector<SpriteFrame*>& frames, float delay);
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
};

class Animate : public ActionInterval {
public:
    // Null when `animation` is null. Autoreleased.
    static Animate* create(Animation* animation);

    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
