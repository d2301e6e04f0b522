#pragma once
// The host calls as the desktop window answers them. The window's margins take the background
// colour (it becomes the director's clear colour, which also fills whatever the scene leaves
// uncovered); a share writes its text and picture path to the log and copies the text to the
// clipboard when a window is open. The desktop has no rate-and-share view: its visibility is
// only remembered, for the game's own display or a test to read.

#include "bridge/HostCalls.h"

class DesktopHostCalls final : public HostCalls {
public:
    void showRateAndShareView() override { rateAndShareVisible_ = true; }
    void hideRateAndShareView() override { rateAndShareVisible_ = false; }
    // Channels outside 0..255 are clamped.
    void setBackgroundColor(int alpha, int red, int green, int blue) override;
    void share(const std::string& imagePath, const std::string& text) override;

    // What the last show or hide asked for (hidden at start).
    bool isRateAndShareVisible() const { return rateAndShareVisible_; }

private:
    bool rateAndShareVisible_ = false;
};
