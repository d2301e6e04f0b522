#pragma once
// The host controls both desktop hosts share: touches and keys go to the director's event
// dispatcher, leaving or returning to the foreground goes to the running Application (nothing
// when none runs), and a screenshot is the canvas saved as PNG. Main thread only.

#include <string>

#include "engine/host/HostControls.h"

namespace engine {

namespace backend { struct Canvas; }

class DirectorHostControls : public HostControls {
public:
    void injectTouch(TouchPhase phase, Vec2 point) override;
    void injectKey(KeyCode key, bool pressed) override;
    void enterBackground() override;
    void enterForeground() override;

protected:
    // The engine's key for a backend key id (KeyNone for keys the game does not use); Escape
    // and the phone's back key are both KeyBack.
    static KeyCode keyCodeFor(int backendKey);

    // Saves what `canvas` (borrowed, non-null) holds as a PNG; false, with a log line, when it cannot.
    static bool saveCanvas(backend::Canvas* canvas, const std::string& path);
};

}  // namespace engine
