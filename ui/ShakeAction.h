#pragma once
// Trembles its target around where it stood when the action started: every frame it moves the
// target to a random point within ±(frames so far × strength) points of that spot on each axis,
// so the tremble grows with time (and with the frame rate). When the action ends or is stopped
// the target is back exactly where it started. Random values come from the process-wide lrand48
// sequence (fgRangeRand).

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

// A random value in [min, max) from the next lrand48 value.
float fgRangeRand(float min, float max);

class ShakeAction : public engine::ActionInterval {
public:
    // A new, autoreleased shake of `seconds` with `strength` points per frame on both axes.
    static ShakeAction* create(float seconds, float strength);
    static ShakeAction* create(float seconds, float strengthX, float strengthY);

    // A fresh shake with the same duration and strengths (its frame count starts at 0).
    engine::Action* clone() const override;
    void startWithTarget(engine::Node* target) override;
    // The progress is ignored: each call is one more frame of trembling.
    void update(float t) override;
    void stop() override;

    int getTicks() const { return ticks_; }

protected:
    ShakeAction(float seconds, float strengthX, float strengthY)
        : ActionInterval(seconds), strengthX_(strengthX), strengthY_(strengthY) {}

private:
    int ticks_ = 0;  // frames so far; only grows, also across restarts
    engine::Vec2 initial_;
    float strengthX_, strengthY_;
};
