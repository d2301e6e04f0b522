/*
 * Inverts stored booleans, turns them into button titles and tells registered listeners about each
 * change. toggle() is the centre: it writes the store, flushes it and then calls the listeners, so
 * a listener that reads the switch already sees the new value. toggleMusic() goes through it as
 * well.
 */
#include "ui/StoredSwitch.h"

#include <map>
#include <utility>

#include "bridge/LocalizedString.h"
#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "ui/Utilities.h"

namespace {
std::map<const void*, StoredSwitch::Listener>& listeners() {
    static std::map<const void*, StoredSwitch::Listener> all;
    return all;
}
}  // namespace

// Assigning by key means that a second call with the same owner replaces its earlier listener.
void StoredSwitch::listen(const void* owner, Listener listener) { listeners()[owner] = std::move(listener); }

void StoredSwitch::stopListening(const void* owner) { listeners().erase(owner); }

bool StoredSwitch::isOn(const char* key) { return engine::SettingsStore::getInstance().getBool(key, false); }

bool StoredSwitch::toggle(const char* key) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    // A key never written counts as false, so its first toggle stores true.
    const bool now = !store.getBool(key, false);
    store.setBool(key, now);
    store.flush();  // a failed flush logs and stays staged for the next one
    // A copy: a listener may stop listening (or start) while it is told.
    const std::map<const void*, Listener> told = listeners();
    // Since the copy is walked, a listener added during this round first hears the next toggle,
    // and one removed during it is still called this time.
    for (const auto& [owner, listener] : told) {
        if (listener) listener(key, now);
    }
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
