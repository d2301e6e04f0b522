/*
 * A touch begins only when there is neither a tracked finger nor an ignored one.
 */
#include "engine/host/FingerTracker.h"

namespace engine {

FingerTracker::Action FingerTracker::down(int64_t finger) {
    if (tracked_ == finger) return Action::Ignore;  // a repeated down changes nothing
    // With A and B down, lifting A does not free the screen: a new finger C is ignored too, until
    // B and C have both lifted.
    if (tracked_ || !ignored_.empty()) {
        ignored_.insert(finger);
        return Action::Ignore;
    }
    tracked_ = finger;
    return Action::Began;
}

FingerTracker::Action FingerTracker::move(int64_t finger) const {
    return tracked_ == finger ? Action::Moved : Action::Ignore;
}

FingerTracker::Action FingerTracker::up(int64_t finger) {
    if (tracked_ == finger) {
        tracked_.reset();
        return Action::Ended;
    }
    ignored_.erase(finger);
    return Action::Ignore;
}

void FingerTracker::cancel() {
    tracked_.reset();
    ignored_.clear();
}

}  // namespace engine
