#pragma once
// Runs the game in a resizable desktop window (540 × 960 by default, made smaller to fit the
// display's usable area) with SDL's default, accelerated renderer, at the director's frame
// interval (60 Hz). The mouse is the single touch (left button), Escape is the back key;
// minimising or losing focus sends the app to the background, restoring or regaining focus brings
// it back. The whole design area always shows (ResolutionPolicy::ShowAll, whatever the game asks
// for): resizing changes the director's frame size, and the bars beside the design area show the
// surround colour the game asks for. Frames are drawn only while something can change (see
// Director::needsFrame); otherwise the loop sleeps until the next event. One host at a time
// (current()). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/host/DirectorHostControls.h"

namespace engine {

namespace backend { struct Canvas; struct Window; }
class ScriptPlayer;
class SdlRenderer;

struct DesktopHostConfig {
    int width = 540;    // window size in screen points
    int height = 960;
    bool fitToDisplay = true;  // shrink the size (same shape) to fit the display's usable area
    std::string title = "Quonta";
    bool vsync = true;
};

class DesktopHost final : public DirectorHostControls {
public:
    explicit DesktopHost(const DesktopHostConfig& config = {});
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The host that has a window open, or null.
    static DesktopHost* current();

    // Opens the window and its renderer, with the surface the running Application asks for;
    // false, with error() saying why, when there is no display.
    bool open();
    const std::string& error() const { return error_; }
    // Runs frames until the window is closed, the director ends, `maxFrames` frames have run
    // (-1: no limit) or, with a `script` (borrowed), the script has been played. With a script,
    // every frame lasts exactly the frame interval so replays are repeatable. Only an open-ended
    // run without a script sleeps while nothing changes. Returns the frames run.
    int run(int maxFrames = -1, ScriptPlayer* script = nullptr);
    // The same with any player of the game (a bot) called before each frame, stopping the run
    // when it returns false; frames last exactly the frame interval, as with a script.
    using FrameHook = std::function<bool()>;
    int run(int maxFrames, const FrameHook& beforeFrame);

    // The colour shown around and behind the scene (the director's clear colour).
    void setSurroundColor(Color4B color);
    // The window size that fits `width` × `height` (screen points) into a usable display area of
    // `usableWidth` × `usableHeight`, room left for the window's frame, keeping its shape.
    static void fitToUsableArea(int usableWidth, int usableHeight, int* width, int* height);

    // [SECTION] HostControls
    bool saveScreenshot(const std::string& path) override;
    float frameSeconds() const override;

private:
    void handleEvents(bool* quit);

    DesktopHostConfig config_;
    backend::Window* window_ = nullptr;  // owned
    backend::Canvas* canvas_ = nullptr;  // owned
    std::unique_ptr<SdlRenderer> renderer_;
    std::string error_;
    bool pointerDown_ = false;
};

}  // namespace engine
