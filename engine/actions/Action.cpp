/*
 * Keeps the clock shared by timed and instant actions: a start binds the target and rewinds, steps
 * turn seconds into progress, and done_ blocks further updates until the next start.
 */
#include "engine/actions/Action.h"

#include <cassert>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt < 0.f ? 0.f : dt;
    float t = 1.f;
    // Halfway through 0.3 s, t is 0.15 / 0.3 = 0.5; a zero duration skips the division and
    // finishes on its first step.
    if (duration_ > kTimeEpsilon && elapsed_ + kTimeEpsilon < duration_) t = elapsed_ / duration_;
    if (t >= 1.f) {
        // Mark first: update(1) may stop this action, and a stopped action must read as done.
        done_ = true;
        t = 1.f;
    }
    update(t);
}

bool ActionInterval::isDone() const { return done_; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    done_ = true;
    update(1.f);
}

}  // namespace engine
