#pragma once
// The one door to the host around the game: the window or activity that owns the margins around
// the drawing surface, the rate-and-share view and the system share sheet. Each operation is one
// static method of the Android host activity; the desktop window and tests implement the same
// four. Colour channels are 0..255, straight alpha. Calls come from the engine's main thread.
//
// getInstance() is the host the bridge talks to: the one installed by the program around the game
// (the JNI side at library load, the desktop program at start, a test), else none: the calls go
// nowhere and a lost share is logged.

#include <string>

class HostCalls {
public:
    // The current host. Valid until setInstance() installs another.
    static HostCalls& getInstance();
    // Installs `host` (borrowed: it must stay alive while installed); null leaves no host.
    static void setInstance(HostCalls* host);

    virtual ~HostCalls() = default;

    // Shows the host's own rate-and-share view.
    virtual void showRateAndShareView() = 0;
    // Hides it.
    virtual void hideRateAndShareView() = 0;
    // Paints the host's margins around the drawing surface, arguments in the host's order.
    virtual void setBackgroundColor(int alpha, int red, int green, int blue) = 0;
    // Offers `text` (and the picture at `imagePath`, "" for none) to the system's share sheet.
    // Both strings are read during the call only.
    virtual void share(const std::string& imagePath, const std::string& text) = 0;
    // Opens the web address `url` (read during the call only). The Android host has no method for
    // it, so by default nothing happens; hosts that can show a page override it.
    virtual void openURL(const std::string& /*url*/) {}
};
