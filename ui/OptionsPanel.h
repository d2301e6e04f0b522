#pragma once
// The options panel the host opens from its own menu: four full-width buttons on the standard
// dialog panel over the running scene (sound on/off, music on/off, CREDITS, CANCEL), as an alert
// with no title and no message. The two switches are stored and flushed at once and retitle
// their button. CANCEL closes the panel; CREDITS leaves it and replaces the running scene with
// the credits, at once. Which panel is open, and that there is only one, is the bridge's
// business (NativeBridge::OptionsPanel): each button closes its own panel, once.

#include <functional>
#include <string>

#include "bridge/NativeBridge.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class OptionsPanel {
public:
    // Makes a new autoreleased credits scene, or null when it cannot.
    using SceneFactory = std::function<engine::Scene*()>;

    // Registers build() as the bridge's options panel builder. Call once at launch.
    static void install();
    // Builds the panel over the running scene, starts its appear animation and returns it (its
    // parent owns it), or null when no scene runs. `handle` is what its buttons close.
    static engine::Node* build(const NativeBridge::OptionsPanel& handle);

    // The scene CREDITS opens (registered by the credits screen; empty removes it). Without one,
    // CREDITS closes the panel like CANCEL and logs that there is no credits scene.
    static void setCreditsSceneFactory(SceneFactory factory);

    // "SOUND EFFECT: ON" / "SOUND EFFECT: OFF", translated, by the stored sound switch.
    static std::string soundEffectString();
    // "MUSIC: ON" / "MUSIC: OFF", translated, by the stored music switch.
    static std::string backgroundMusicString();

    static constexpr const char* kBackgroundMusic = "res/backgroundmusic.wav";
    static constexpr const char* kSwitchButtonImage = "res/fill-button-green-bottom-line.png";
    static constexpr const char* kCancelButtonImage = "res/fill-button-dark-green.png";
};
