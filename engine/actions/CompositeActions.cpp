/*
 * Runs groups of inner actions by turning one overall progress value into local progress for each
 * of them. The constructors work out a total duration, startWithTarget resets the bookkeeping, and
 * update multiplies progress by the duration to get the current time, then advances and stops
 * inner actions to match. An inner update may stop the whole group, so target_ is tested again
 * after it before anything else is touched. RepeatForever has no total and works on frame time in
 * step instead.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Copies the list without nulls (a failed factory); asserts in debug builds.
std::vector<FiniteTimeAction*> checked(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        // Debug builds halt here; with NDEBUG the test below drops the null and the other actions
        // still run.
        assert(a && "null action in a sequence or spawn: check the factory that made it");
        if (a) out.push_back(a);
    }
    return out;
}

// Reverses each action; null when one of them has no reverse.
bool reversedAll(const std::vector<RefPtr<FiniteTimeAction>>& actions, std::vector<FiniteTimeAction*>& out) {
    for (const auto& a : actions) {
        // dynamic_cast of null gives null, so a missing reverse and one that is not a
        // FiniteTimeAction both fail here. Callers then ignore the partly filled list.
        auto* r = dynamic_cast<FiniteTimeAction*>(a->reverse());
        if (!r) return false;
        out.push_back(r);
    }
    return true;
}
}  // namespace

// [SECTION] Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(checked(actions)));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.f) {
    float start = 0.f;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        // Each start is the sum of the durations before it: actions of 1, 0 and 2 seconds start at
        // 0, 1 and 1, for a total of 3.
        starts_.push_back(start);
        start += a->getDuration();
    }
    setDuration(start);
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Inner actions hold running state, so the clone gets its own copies instead of sharing them.
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedAll(actions_, reversed)) return nullptr;
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    // Past the end, so an update still on the call stack finds nothing left to run.
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t * duration_;
    // One step can finish several short actions, so the loop goes on until it meets one still in
    // progress.
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float start = starts_[current_];
        float d = a->getDuration();
        // At the end of the group whatever remains is finished, even if the float time falls
        // slightly short of the summed ends.
        if (t >= 1.f || now + kTimeEpsilon >= start + d) {
            a->update(1.f);
            // The action may have stopped this sequence (and with it `a`).
            if (!target_) return;
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // For an action that starts at 1 and lasts 2 seconds, time 2 gives (2 - 1) / 2 = 0.5.
        a->update(d > 0.f ? (now - start) / d : 1.f);
        return;
    }
}

// [SECTION] Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(checked(actions)));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0.f) {
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), 0);
    setDuration(longest);
}

Action* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Action* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reversedAll(actions_, reversed)) return nullptr;
    // All reverses start together at 0, so the list order is kept and a shorter one is not delayed
    // to mirror its original timing.
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    // Finished actions were already stopped by update, and one without a target is not running.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    std::fill(finished_.begin(), finished_.end(), 1);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        float d = a->getDuration();
        // In a 2 second spawn at t = 0.25 the time is 0.5: an action of 1 second gets 0.5 and one
        // of 0.5 seconds gets 1. A zero duration goes straight to 1, which also avoids dividing by
        // it.
        float local = (t >= 1.f || d <= 0.f || now + kTimeEpsilon >= d) ? 1.f : now / d;
        a->update(local);
        if (!target_) return;
        if (local >= 1.f) {
            a->stop();
            finished_[i] = 1;
        }
    }
}

// [SECTION] Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "Repeat of a null action: check the factory that made it");
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

// The action is dereferenced here, so it must not be null; create checks that first.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * float(times)), inner_(action), times_(times) {}

Action* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

Action* Repeat::reverse() const {
    auto* r = dynamic_cast<FiniteTimeAction*>(inner_->reverse());
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With 0 times the inner action is not started, and the loop condition in update keeps it from
    // being touched.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_ && inner_->getTarget()) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    float d = inner_->getDuration();
    float now = t * duration_;
    while (target_ && completed_ < times_) {
        float end = d * float(completed_ + 1);
        // For 3 rounds of 0.5 seconds at t = 0.5 the time is 0.75: round one ends at 0.5, and
        // round two gets (0.75 - 0.5) / 0.5 = 0.5. Rounds of zero length all run in a single
        // update.
        if (t >= 1.f || now + kTimeEpsilon >= end) {
            inner_->update(1.f);
            if (!target_) return;
            inner_->stop();
            ++completed_;
            // Restarted only while a round remains, so after the last one the inner action stays
            // stopped.
            if (completed_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(d > 0.f ? (now - d * float(completed_)) / d : 1.f);
        return;
    }
}

// [SECTION] RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "RepeatForever of a null action: check the factory that made it");
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

Action* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

Action* RepeatForever::reverse() const {
    auto* r = dynamic_cast<ActionInterval*>(inner_->reverse());
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // The inner step may have stopped this action, and a restart would then pass on a null target.
    if (!target_ || !inner_->isDone()) return;
    // Taken before the restart, while it still describes the finished round: 1.02 seconds elapsed
    // out of 1 leaves 0.02.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Carry the part of the frame past the end into the next round, so loops keep their period.
    if (over > ActionInterval::kTimeEpsilon) inner_->step(over);
}

}  // namespace engine
