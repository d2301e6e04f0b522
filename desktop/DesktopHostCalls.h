#pragma once
// The host calls as the desktop window answers them. The window's margins take the background
// colour (it becomes the director's clear colour, which also fills whatever the scene leaves
// uncovered); a share writes its text and picture path to the log and copies the text to the
// clipboard when a window is open, and then shows a short note on the screen that it did. The desktop has no rate-and-share view: its visibility is
// only remembered, for the game's own display or a test to read. Where the Android host has an
// options control, the desktop has the O key, once installOptionsKey() has run.

#include "bridge/HostCalls.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerKeyboard.h"

class DesktopHostCalls final : public HostCalls {
public:
    // The node name of the note a copied share shows on the running scene for two seconds.
    static constexpr const char* kCopiedNoteName = "clipboard-note";

    void showRateAndShareView() override { rateAndShareVisible_ = true; }
    void hideRateAndShareView() override { rateAndShareVisible_ = false; }
    // Channels outside 0..255 are clamped.
    void setBackgroundColor(int alpha, int red, int green, int blue) override;
    void share(const std::string& imagePath, const std::string& text) override;
    // Writes the address to the log: the desktop program starts no browser.
    void openURL(const std::string& url) override;

    // What the last show or hide asked for (hidden at start).
    bool isRateAndShareVisible() const { return rateAndShareVisible_; }

    // Makes a press of O open the options panel (NativeBridge::showOptions), through a keyboard
    // listener on the director's dispatcher. Call at launch; again while it is registered changes
    // nothing (after a director reset it registers anew).
    void installOptionsKey();

private:
    bool rateAndShareVisible_ = false;
    engine::RefPtr<engine::EventListenerKeyboard> optionsKey_;
};
