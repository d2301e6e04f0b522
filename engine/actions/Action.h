#pragma once
// An action changes a node over time. Run it with Node::runAction: the action manager retains the
// action and its target until the action is done or stopped. An action runs on one target at a
// time; to run the same animation on several nodes, clone() it.
//
// Life of an action: startWithTarget(node) once, then step(dt) once per frame (seconds) until
// isDone(), then stop(). Interval actions map their elapsed time to a progress t in 0..1 and call
// update(t); update(1) is always the last call, so end values are exact. Instant actions do
// their one thing on their first step. stop() may come early (Node::stopAction); after it the
// target is null and no further update comes.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new autoreleased action equal to this one before it started.
    virtual Action* clone() const = 0;
    // A new autoreleased action that undoes this one, or null when it has no reverse.
    virtual Action* reverse() const { return nullptr; }

    // Binds the action to `target` (borrowed: the action manager retains it while running).
    virtual void startWithTarget(Node* target);
    // Unbinds the target. Called by the action manager when done or stopped.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress `t` (0..1, may overshoot inside eases).
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;

    // The node the action is running on, or null when it is not running.
    Node* getTarget() const { return target_; }
    // The node given to startWithTarget, kept after stop() (null before the first start).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    ~Action() override;

    Node* target_ = nullptr;          // borrowed: retained by the action manager while running
    Node* originalTarget_ = nullptr;  // borrowed: may be gone after stop()
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds < 0.f ? 0.f : seconds; }

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.f;
};

// Runs for its duration; each step adds dt to the elapsed time and calls update(elapsed / duration).
// It is done once the elapsed time reaches the duration (within 1e-4 s, so 18 steps of 1/60 s
// finish a 0.3 s action). Subclasses override update(t) and usually startWithTarget.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

    static constexpr float kTimeEpsilon = 1e-4f;

protected:
    explicit ActionInterval(float duration) { setDuration(duration); }
    float elapsed_ = 0.f;
    bool done_ = false;
};

// Does its work at once, on its first step (update(1)).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() = default;
    bool done_ = false;
};

}  // namespace engine
