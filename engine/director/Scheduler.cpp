/*
 * Runs node updates and keyed timers from two lists, updates first, once per update() call.
 * Removal only marks a timer dead through kill(), and additions made while updating_ is set wait
 * in pending_; mergeAndCompact() later moves those in and destroys the dead. The timers of one
 * target share a TargetState, which holds the pause flag and a count of live timers and is erased
 * by a compaction once that count is zero. Code that walks the lists has to skip dead timers,
 * which can stay there until the next compaction.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Node.h"

namespace engine {

Scheduler::Scheduler() {
    updates_.reserve(64);
    timers_.reserve(64);
    pending_.reserve(16);
}

Scheduler::~Scheduler() = default;

// An entry whose timers are all dead survives until the next compaction, so replacing the last
// timer of a paused target keeps the pause, whatever `paused` says.
Scheduler::TargetState* Scheduler::stateFor(const void* target, bool paused) {
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    return &it->second;
}

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key, bool update) const {
    auto match = [&](const std::unique_ptr<Timer>& t) {
        // Updates ignore the key and keyed timers ignore updates, so an empty key cannot match a
        // node's update callback. Dead timers are passed over, which frees a key as soon as its
        // timer is killed.
        return !t->dead && t->target == target && (update ? t->updateNode != nullptr : (t->updateNode == nullptr && t->key == key));
    };
    for (const auto* list : {&updates_, &timers_, &pending_})
        for (const auto& t : *list)
            if (match(t)) return t.get();
    return nullptr;
}

void Scheduler::kill(Timer& timer) {
    // Killing twice must not lower the live count twice, or the target's entry could be erased
    // while other timers still point at it.
    if (timer.dead) return;
    timer.dead = true;
    hasDead_ = true;
    --timer.state->live;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    assert(target && "schedule() needs a target (the node or object that owns the timer)");
    assert(callback && "schedule() needs a callback");
    if (!target || !callback) return;
    // The old timer is marked dead first, so find() can see at most one live timer per target and
    // key. The new one starts with no progress.
    if (Timer* old = find(target, key, false)) kill(*old);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->state = stateFor(target, paused);
    timer->order = nextOrder_++;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval < 0.f ? 0.f : interval;
    timer->delay = delay < 0.f ? 0.f : delay;
    timer->inDelay = timer->delay > 0.f;
    timer->repeat = repeat;
    ++timer->state->live;
    if (updating_) pending_.push_back(std::move(timer));
    else timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = find(target, key, false)) kill(*t);
    if (!updating_) mergeAndCompact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&updates_, &timers_, &pending_})
        for (auto& t : *list)
            if (t->target == target) kill(*t);
    if (!updating_) mergeAndCompact();
}

void Scheduler::scheduleUpdate(Node* node, int priority, bool paused) {
    assert(node && "scheduleUpdate() needs a node");
    if (!node) return;
    if (Timer* old = find(node, {}, true)) {
        // Asking for the same priority keeps the node's place; another priority queues it behind
        // the nodes that already have that priority.
        if (old->priority == priority) return;
        kill(*old);
    }
    auto timer = std::make_unique<Timer>();
    timer->target = node;
    timer->state = stateFor(node, paused);
    timer->updateNode = node;
    timer->priority = priority;
    timer->order = nextOrder_++;
    timer->repeat = kRepeatForever;
    ++timer->state->live;
    if (updating_) {
        pending_.push_back(std::move(timer));
        return;
    }
    // Inserting after equal priorities keeps them in scheduling order: a new 0 added to -1, 0, 5
    // lands between 0 and 5.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), timer, [](const auto& a, const auto& b) {
        return a->priority < b->priority;
    });
    updates_.insert(at, std::move(timer));
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (Timer* t = find(node, {}, true)) kill(*t);
    if (!updating_) mergeAndCompact();
}

bool Scheduler::isUpdateScheduled(const Node* node) const { return find(node, {}, true) != nullptr; }

void Scheduler::pauseTarget(const void* target) {
    // A target without an entry is not remembered as paused; a later schedule() then goes by its
    // own argument.
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::fire(Timer& t, float dt) {
    t.callback(dt);
    // The callback may have unscheduled or replaced this very timer, in which case its count no
    // longer matters.
    if (t.dead) return;
    // The count goes up after the call, so repeat 2 gives three calls: fired reaches 3 on the
    // third, which exceeds 2 and kills the timer.
    if (t.repeat != kRepeatForever && ++t.fired > t.repeat) kill(t);
}

void Scheduler::runTimer(Timer& t, float dt) {
    if (t.updateNode) {
        t.updateNode->update(dt);
        return;
    }
    t.elapsed += dt;
    bool firedDelay = false;
    if (t.inDelay) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        // Time beyond the delay counts towards the first interval. With delay 1, interval 0.5 and
        // 1.6 s elapsed, the callback gets 1, then 0.5, and 0.1 s is left. The clamp stops a
        // firing just before the due time from leaving a negative rest.
        t.elapsed = std::max(0.f, t.elapsed - t.delay);
        t.inDelay = false;
        firedDelay = true;
        fire(t, t.delay);
        if (t.dead) return;
    }
    if (t.interval == 0.f) {
        // Every frame, with the frame's dt (not twice in the frame that ended the delay).
        float passed = t.elapsed;
        t.elapsed = 0.f;
        if (!firedDelay) fire(t, passed);
        return;
    }
    // Catch up on every interval that fell due in this frame, each with the interval as dt.
    while (t.elapsed + kTimeEpsilon >= t.interval) {
        t.elapsed = std::max(0.f, t.elapsed - t.interval);
        fire(t, t.interval);
        // A callback that unschedules its timer, or reaches its last repeat, also ends the
        // catch-up for this frame.
        if (t.dead) return;
    }
}

void Scheduler::update(float dt) {
    if (dt < 0.f) dt = 0.f;
    dt *= timeScale_;
    // From here on additions go to pending_ and removals only mark, so the timer whose callback is
    // running is not destroyed under it.
    updating_ = true;
    // Index loops over lists that only grow at their pending end: callbacks cannot invalidate them.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Timer& t = *updates_[i];
        // Checked just before each run, so a target paused or unscheduled by an earlier callback
        // is already skipped in this frame.
        if (!t.dead && !t.state->paused) runTimer(t, dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (!t.dead && !t.state->paused) runTimer(t, dt);
    }
    updating_ = false;
    mergeAndCompact();
}

void Scheduler::mergeAndCompact() {
    if (updating_) return;
    // Pending timers join the lists before the sweep, so those killed while still waiting are
    // swept with the rest.
    for (auto& t : pending_) {
        if (t->updateNode) {
            auto at = std::upper_bound(updates_.begin(), updates_.end(), t, [](const auto& a, const auto& b) {
                return a->priority < b->priority;
            });
            updates_.insert(at, std::move(t));
        } else {
            timers_.push_back(std::move(t));
        }
    }
    pending_.clear();
    if (!hasDead_) return;
    hasDead_ = false;
    auto sweep = [this](std::vector<std::unique_ptr<Timer>>& list) {
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->dead) graveyard_.push_back(std::move(list[i]));
            else list[kept++] = std::move(list[i]);
        }
        list.resize(kept);
    };
    sweep(updates_);
    sweep(timers_);
    for (auto it = targets_.begin(); it != targets_.end();) {
        // The entry can go only at zero, because timers hold plain pointers to it.
        if (it->second.live == 0) it = targets_.erase(it);
        else ++it;
    }
    // Destroying a callback may release objects whose destructors schedule or unschedule:
    // do it with the lists consistent, and let such changes land in pending_.
    updating_ = true;
    graveyard_.clear();
    updating_ = false;
    // Destroyed callbacks may have added or killed timers in the meantime; go round again until
    // nothing is left to merge or sweep.
    if (!pending_.empty() || hasDead_) mergeAndCompact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_, &pending_})
        for (auto& t : *list) kill(*t);
    mergeAndCompact();
    targets_.clear();
}

size_t Scheduler::getScheduledCount() const {
    size_t n = 0;
    for (const auto* list : {&updates_, &timers_, &pending_})
        for (const auto& t : *list) n += t->dead ? 0 : 1;
    return n;
}

bool Scheduler::hasActiveTimers() const {
    // Pending timers count too, since they join the lists before the next frame runs.
    for (const auto* list : {&updates_, &timers_, &pending_})
        for (const auto& t : *list)
            if (!t->dead && !(t->state && t->state->paused)) return true;
    return false;
}

}  // namespace engine
