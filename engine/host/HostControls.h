#pragma once
// What a script (or a test) can do to a running game, whichever host runs it: touches and keys
// at design points, screenshots, and the app leaving or returning to the foreground.

#include <string>

#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class HostControls {
public:
    virtual ~HostControls() = default;
    // One touch event of the single pointer, at a design point.
    virtual void injectTouch(TouchPhase phase, Vec2 point) = 0;
    virtual void injectKey(KeyCode key, bool pressed) = 0;
    // Saves the last frame drawn as a PNG; false (with a log line) when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Seconds one frame lasts.
    virtual float frameSeconds() const = 0;
};

}  // namespace engine
