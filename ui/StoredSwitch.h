#pragma once
// The game's stored on/off switches as the options panel and the in-game menu show them: a
// button titled "SOUND EFFECT: ON" that inverts its stored bool at once (flushed) and retitles
// itself. Texts are translated. Main thread only.

#include <functional>
#include <string>

namespace engine::ui {
class Widget;
}

class StoredSwitch {
public:
    // The stored value of `key` (false when never written).
    static bool isOn(const char* key);
    // Inverts `key` and flushes the store; returns the new value.
    static bool toggle(const char* key);
    // The translated `label`, ": ", then the translated "ON" or "OFF" by `key`.
    static std::string title(const char* label, const char* key);
    // Inverts the music switch; stops the music when it turns off, starts `music` when it turns
    // on. Returns the new value.
    static bool toggleMusic(const std::string& music);
    // Shows `title` on `sender` when it is a button.
    static void retitle(engine::ui::Widget* sender, const std::string& title);

    // Tells `listener` the key and its new value after every toggle, until removed; one listener
    // for each `owner` (borrowed, only compared). A screen that draws by a switch listens while it shows.
    using Listener = std::function<void(const std::string& key, bool on)>;
    static void listen(const void* owner, Listener listener);
    static void stopListening(const void* owner);
};
