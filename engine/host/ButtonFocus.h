#pragma once
// Keyboard reach of the buttons: Tab moves a visible focus ring along the buttons a player can
// reach now (those of the top-most overlay, or of the screen without one, as SceneProbe finds
// them) and Enter presses the focused one by a tap at its centre, the tap a finger would make.
// The ring is a child of the button, so it follows the button and leaves with it.
// An arrow, Backspace or Escape hands the keys back to the screen and hides the ring.
// The listener runs after the screens' own (fixed priority above 0), so a screen that also
// answers Enter asks isShowing() first and leaves the key to the ring while it shows.
// Main thread only.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/FocusRing.h"

namespace engine {

class ButtonFocus {
public:
    static ButtonFocus& shared();

    // Registers the keyboard listener on the director's dispatcher; again while it is registered
    // changes nothing (after a director reset it registers anew).
    void install();

    // Whether the ring shows on the running screen now.
    bool isShowing() const;
    // The title of the focused button, empty when the ring is hidden.
    const std::string& focusedTitle() const { return title_; }

    void keyPressed(KeyCode key);
    void hide();

private:
    ButtonFocus() = default;
    void moveFocus();
    void pressFocused();

    RefPtr<EventListenerKeyboard> listener_;
    RefPtr<FocusRing> ring_;
    std::string title_;
    std::string overlay_;  // the top-most overlay (or screen) the focus was on
    int position_ = -1;    // among that overlay's enabled buttons
};

}  // namespace engine
