/*
 * Builds the options panel over the running scene and wires its buttons. install() hands build()
 * to the bridge, which calls it with a handle for the panel being opened. Three buttons invert a
 * stored switch through StoredSwitch and then retitle themselves; CREDITS and CANCEL act on the
 * panel only through their own copy of the handle. The title functions read the store each time
 * they are called, so a button has to toggle first and ask for its title afterwards.
 */
#include "ui/OptionsPanel.h"

#include "core/SceneRoutes.h"
#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/LocalizedString.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "ui/AlertLayer.h"
#include "ui/StoredSwitch.h"

using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;

void OptionsPanel::install() { NativeBridge::getInstance().setOptionsPanelBuilder(&OptionsPanel::build); }

std::string OptionsPanel::soundEffectString() {
    return StoredSwitch::title("SOUND EFFECT", StoredKeys::PLAY_SOUND_KEY);
}

std::string OptionsPanel::backgroundMusicString() {
    return StoredSwitch::title("MUSIC", StoredKeys::PLAY_BACKGROUND_MUSIC_KEY);
}

std::string OptionsPanel::highContrastString() {
    return StoredSwitch::title("HIGH CONTRAST", StoredKeys::HIGH_CONTRAST_KEY);
}

std::string OptionsPanel::keysString() {
    return LocalizedString::localizedString(
        "Keys: arrows move over the board, Space or Enter adds the tile, T takes the chain, Backspace takes its "
        "last tile off, Tab moves among the buttons and Enter presses one, Escape goes back, O opens this panel.");
}

engine::Node* OptionsPanel::build(const NativeBridge::OptionsPanel& handle) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene) return nullptr;

    Button* sound = Utilities::createButton(soundEffectString(), kSwitchButtonImage);
    sound->addTouchEventListener([](Widget* sender, TouchEventType type) {
        // A press reports several touch phases. Acting on the end alone makes one press invert the
        // switch once; reacting to the others too could flip it straight back.
        if (type != TouchEventType::TouchEventEnded) return;
        StoredSwitch::toggle(StoredKeys::PLAY_SOUND_KEY);
        Utilities::playButtonEffect();  // heard only when sound is now on
        // The title is computed here from the value just stored: a press on a switch that was on
        // stores false, and the button then reads the translated "SOUND EFFECT: OFF".
        StoredSwitch::retitle(sender, soundEffectString());
    });

    Button* music = Utilities::createButton(backgroundMusicString(), kSwitchButtonImage);
    music->addTouchEventListener([](Widget* sender, TouchEventType type) {
        if (type != TouchEventType::TouchEventEnded) return;
        // Besides storing the new value this starts or stops the music itself, which a plain
        // toggle() would not do. The path is used only when the switch turns on.
        StoredSwitch::toggleMusic(kBackgroundMusic);
        Utilities::playButtonEffect();
        StoredSwitch::retitle(sender, backgroundMusicString());
    });

    Button* contrast = Utilities::createButton(highContrastString(), kSwitchButtonImage);
    contrast->addTouchEventListener([](Widget* sender, TouchEventType type) {
        if (type != TouchEventType::TouchEventEnded) return;
        StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);  // the board redraws as it hears it
        Utilities::playButtonEffect();
        StoredSwitch::retitle(sender, highContrastString());
    });

    Button* credits = Utilities::createButton(LocalizedString::localizedString("CREDITS"), kSwitchButtonImage);
    // The handle is captured by value because the listener runs after build() has returned, when
    // its reference parameter may no longer be valid.
    credits->addTouchEventListener([handle](Widget*, TouchEventType type) {
        if (type != TouchEventType::TouchEventEnded) return;
        Utilities::playButtonEffect();
        // The credits sit above this toolkit, so the route table builds them.
        engine::Scene* next = SceneRoutes::shared().create(SceneRoute::SceneRouteCredits);
        // Tested before leave() is called, so that without a scene to go to the panel closes
        // normally and the running scene stays.
        if (!next) {
            engine::log("options: there is no credits scene to open; the panel closes");
            handle.close();
            return;
        }
        // The panel stays in the old scene and goes with it at the end of the frame.
        if (handle.leave()) engine::Director::getInstance().replaceScene(next);
    });

    Button* cancel = Utilities::createButton(LocalizedString::localizedString("CANCEL"), kCancelButtonImage);
    cancel->addTouchEventListener([handle](Widget*, TouchEventType type) {
        if (type != TouchEventType::TouchEventEnded) return;
        Utilities::playButtonEffect();
        handle.close();
    });

    // The choice of message is made while building: showKeyboardKeys() affects panels built after
    // the call, not one already open. Without it the message is an empty string.
    AlertLayer* alert = AlertLayer::showAlert("", keysShown() ? keysString() : std::string(), std::vector<Widget*>{sound, music, contrast, credits, cancel}, scene);
    alert->showWithAnimation(true);
    return alert;
}
