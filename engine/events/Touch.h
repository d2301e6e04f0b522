#pragma once
// One finger (or the mouse) on the screen, as listeners see it. Locations are in world space:
// design points, y up. A Touch given to a listener is valid only during that call; copy the
// values you need.

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

enum class TouchPhase : uint8_t {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCancelled,
};

class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location, Vec2 previous, Vec2 start)
        : id_(id), location_(location), previous_(previous), start_(start) {}

    // The host's id of the finger; stays the same from began to ended.
    int getId() const { return id_; }
    // Where the finger is now.
    Vec2 getLocation() const { return location_; }
    // Where it was at the previous event of this touch (equal to the location at began).
    Vec2 getPreviousLocation() const { return previous_; }
    // Where it went down.
    Vec2 getStartLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
