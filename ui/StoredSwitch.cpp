#include "ui/StoredSwitch.h"

#include "bridge/LocalizedString.h"
#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "ui/Utilities.h"

bool StoredSwitch::isOn(const char* key) { return engine::SettingsStore::getInstance().getBool(key, false); }

bool StoredSwitch::toggle(const char* key) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const bool now = !store.getBool(key, false);
    store.setBool(key, now);
    store.flush();  // a failed flush logs and stays staged for the next one
    return now;
}

std::string StoredSwitch::title(const char* label, const char* key) {
    return std::string(LocalizedString::localizedString(label)) + ": " +
           LocalizedString::localizedString(isOn(key) ? "ON" : "OFF");
}

bool StoredSwitch::toggleMusic(const std::string& music) {
    const bool on = toggle(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY);
    if (on) {
        Utilities::playBackgroundMusic(music);
    } else {
        Utilities::stopBackgroundMusic();
    }
    return on;
}

void StoredSwitch::retitle(engine::ui::Widget* sender, const std::string& title) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(sender)) button->setTitleText(title);
}
