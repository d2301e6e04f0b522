/*
 * Steps the running actions and decides when they and their nodes are let go. addAction() retains
 * both and files an entry, update() steps the entries of unpaused targets, and stopEntry() only
 * marks an entry dead. compact() alone takes dead entries out, forgets idle targets and releases
 * references; while updating_ is set it returns at once, so entries_ keeps its layout during the
 * walk. Entries of one node share a state in targets_ with its pause flag and live count.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() {
    entries_.reserve(256);
    pending_.reserve(32);
    released_.reserve(32);
}

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action && target && "addAction() needs an action and a target");
    assert(!action->getTarget() && "this action is already running; clone() it to run it on another node");
    if (!action || !target || action->getTarget()) return;
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    ++it->second.live;
    // Retained before startWithTarget() runs, so both outlive whatever that call lets go of.
    action->retain();
    target->retain();
    Entry entry{action, target, &it->second, false};
    action->startWithTarget(target);
    if (updating_) pending_.push_back(entry);
    else entries_.push_back(entry);
}

void ActionManager::stopEntry(Entry& entry) {
    if (entry.dead) return;
    // Marked before stop() is called, so a nested attempt to stop the same entry returns early and
    // live drops only once.
    entry.dead = true;
    hasDead_ = true;
    --entry.state->live;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list)
            if (e.action == action && !e.dead) {
                stopEntry(e);
                // During update() this does nothing, and the dead entry waits for the compaction
                // at the end of the frame.
                compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || it->second.live == 0) return;
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list)
            if (e.target == target) stopEntry(e);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list)
            if (!e.dead && e.target == target && e.action->getTag() == tag) {
                stopEntry(e);
                compact();
                return;
            }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto* list : {&entries_, &pending_})
        for (const Entry& e : *list)
            if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second.live;
}

// A node without actions has no state here, so its pause is not remembered; addAction() takes the
// flag for that case.
void ActionManager::pauseTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Index loop: entries_ does not grow during the walk (new actions go to pending_).
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.state->paused) continue;
        e.action->step(dt);
        // The step may have stopped this very entry, so dead is tested again before asking
        // isDone().
        if (!e.dead && e.action->isDone()) stopEntry(e);
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    if (updating_) return;
    for (Entry& e : pending_) entries_.push_back(e);
    pending_.clear();
    if (!hasDead_) return;
    hasDead_ = false;
    size_t kept = 0;
    // Survivors slide down in order: with A, dead B and C, B goes to released_, C moves to slot 1
    // and kept ends at 2.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) released_.push_back(entries_[i]);
        else entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);
    // No remaining entry points at a state whose live count is 0, so erasing it leaves no dangling
    // pointer.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.live == 0) it = targets_.erase(it);
        else ++it;
    }
    // Releasing may destroy nodes and actions whose destructors reach back here: treat that as
    // an update in progress, so it only queues, and release from a private copy.
    updating_ = true;
    size_t count = released_.size();
    for (size_t i = 0; i < count; ++i) {
        released_[i].action->release();
        released_[i].target->release();
    }
    released_.erase(released_.begin(), released_.begin() + long(count));
    updating_ = false;
    // Destructors may have queued or stopped actions in the meantime; go round again until nothing
    // is left over.
    if (!pending_.empty() || hasDead_) compact();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list) stopEntry(e);
    compact();
}

size_t ActionManager::getRunningActionCount() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &pending_})
        for (const Entry& e : *list) n += e.dead ? 0 : 1;
    return n;
}

// Two live actions on a paused node count as 2 in getRunningActionCount(), yet give false here.
bool ActionManager::hasActiveActions() const {
    for (const auto* list : {&entries_, &pending_})
        for (const Entry& e : *list)
            if (!e.dead && !(e.state && e.state->paused)) return true;
    return false;
}

}  // namespace engine
