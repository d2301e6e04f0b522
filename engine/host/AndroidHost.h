#pragma once
// Runs the game on a phone: a full-screen window at the device's size, drawn with the resolution
// policy the game asks for (no border on the phone), fingers as the single touch (FingerTracker
// picks the game's finger), the back key as KeyBack, the system's lifecycle as background and
// foreground (the settings store is flushed on the way out), the app's private folder as the
// writable folder, and resources read from the package through SDL's file streams. What decides
// (events in, touches and calls out) is handle(), which any host can drive; only open() and run()
// need a phone. One host at a time. Main thread only.

#include <memory>
#include <string>

#include "engine/host/DirectorHostControls.h"
#include "engine/host/FingerTracker.h"

namespace engine {

namespace backend { struct Canvas; struct Window; struct InputEvent; }
class Application;
class FileUtils;
class SdlRenderer;

class AndroidHost final : public DirectorHostControls {
public:
    AndroidHost();
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // Points `files` at the package: resources through SDL's streams (`prefix` before each path,
    // empty on the phone) and the writable folder at `dataFolder` (the app's private folder when
    // empty; left to FileUtils' own choice when the system gives none).
    static void installFileAccess(FileUtils& files, const std::string& prefix = "",
                                  const std::string& dataFolder = "");

    // Opens the full-screen window and its renderer, with the surface the running Application
    // asks for; false, with error() saying why, when it cannot.
    bool open();
    const std::string& error() const { return error_; }
    // Launches `app` and runs frames in real time until the system ends the app, the director
    // ends, or the app cannot launch; returns the exit code (0, or 1 when the game cannot start).
    int run(Application& app);

    // One event from the system: fingers, keys, lifecycle, size. Sets quitRequested() on a quit.
    void handle(const backend::InputEvent& event);
    bool quitRequested() const { return quit_; }

    // [SECTION] HostControls
    void enterBackground() override;
    bool saveScreenshot(const std::string& path) override;
    float frameSeconds() const override;

private:
    backend::Window* window_ = nullptr;  // owned
    backend::Canvas* canvas_ = nullptr;  // owned
    std::unique_ptr<SdlRenderer> renderer_;
    FingerTracker fingers_;
    std::string error_;
    bool quit_ = false;
};

}  // namespace engine
