#pragma once
// Chooses the game's finger on a touch screen, since the engine dispatches one touch at a time:
// the finger that touches an empty screen is the game's until it lifts (or the touch is
// cancelled). Every other finger is ignored, and the next game finger is the next one to touch
// the screen once it is empty again.

#include <cstdint>
#include <optional>
#include <set>

namespace engine {

class FingerTracker {
public:
    enum class Action : uint8_t { Ignore, Began, Moved, Ended };

    Action down(int64_t finger);
    Action move(int64_t finger) const;
    Action up(int64_t finger);
    // Forgets every finger (the app left the screen; the dispatcher cancels the touch).
    void cancel();
    bool isTracking() const { return tracked_.has_value(); }

private:
    std::optional<int64_t> tracked_;
    std::set<int64_t> ignored_;  // fingers that came down while another was the game's
};

}  // namespace engine
