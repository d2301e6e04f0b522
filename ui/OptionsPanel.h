#pragma once
// The options panel the host opens from its own menu: five full-width buttons on the standard
// dialog panel over the running scene (sound on/off, music on/off, high contrast on/off, CREDITS, CANCEL), as an alert
// with no title and no message (where a keyboard plays, the message says the keys). The two switches are stored and flushed at once and retitle
// their button. CANCEL closes the panel; CREDITS leaves it and replaces the running scene with
// the credits (the route table's credits route, or what stands in for it), at once; with no
// scene to open it closes the panel like CANCEL. Which panel is open, and that there is only
// one, is the bridge's business (NativeBridge::OptionsPanel): each button closes its own panel,
// once.

#include <string>

#include "bridge/NativeBridge.h"

namespace engine {
class Node;
}  // namespace engine

class OptionsPanel {
public:
    // Registers build() as the bridge's options panel builder. Call once at launch.
    static void install();
    // Where a keyboard plays the game (the desktop program), the panel says the keys.
    static void showKeyboardKeys(bool shown) { keysShown() = shown; }
    // The sentence that says the keys, translated.
    static std::string keysString();
    // Builds the panel over the running scene, starts its appear animation and returns it (its
    // parent owns it), or null when no scene runs. `handle` is what its buttons close.
    static engine::Node* build(const NativeBridge::OptionsPanel& handle);

    // "SOUND EFFECT: ON" / "SOUND EFFECT: OFF", translated, by the stored sound switch.
    static std::string soundEffectString();
    // "MUSIC: ON" / "MUSIC: OFF", translated, by the stored music switch.
    static std::string backgroundMusicString();
    // "HIGH CONTRAST: ON" / "HIGH CONTRAST: OFF", translated, by the stored switch.
    static std::string highContrastString();

private:
    static bool& keysShown() {
        static bool shown = false;
        return shown;
    }

public:
    static constexpr const char* kBackgroundMusic = "res/backgroundmusic.wav";
    static constexpr const char* kSwitchButtonImage = "res/fill-button-green-bottom-line.png";
    static constexpr const char* kCancelButtonImage = "res/fill-button-dark-green.png";
};
