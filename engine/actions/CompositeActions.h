#pragma once
// Actions made of actions. A Sequence runs its actions one after another (its duration is the
// sum), a Spawn runs them together (the longest sets the duration), Repeat runs one action a
// number of times and RepeatForever until it is stopped. Instant actions inside run at their
// moment, including at the very end. Each create() retains its inner actions and returns an
// autoreleased action; an inner action must not also run on its own.
// A composite stops cleanly when an inner action (a CallFunc, say) stops it or removes its target.
// Progress past 1 counts as the end: wrap overshooting eases (elastic, back) around single
// actions inside a sequence, not around the sequence.

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> starts_;  // start time of each action, seconds
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<uint8_t> finished_;
};

class Repeat : public ActionInterval {
public:
    // Runs `action` `times` times in a row (0 does nothing).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Restarts its action each time it ends, carrying the extra time over; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
