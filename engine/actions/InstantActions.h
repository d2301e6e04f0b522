#pragma once
// Actions that act once, on their first step: call a function, show, hide, toggle visibility,
// place, remove the target from its parent. Inside a sequence they run when the sequence reaches
// them. Every create() returns an autoreleased action.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Calls a function. The target stays alive during the call even if the function removes it.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;

protected:
    explicit CallFunc(std::function<void()> f) : function_(std::move(f)) {}
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    Action* clone() const override;
    void update(float t) override;

protected:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

// Removes the target from its parent (with cleanup by default: its other actions and timers stop).
// The node is released at the end of the frame, not during the step.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    Action* clone() const override;
    void update(float t) override;

protected:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace engine
