#pragma once
// Plays a HostScript frame by frame against a host's controls: before each frame the host calls
// beforeFrame(), which performs the commands due then (a tap presses in one frame and releases
// in the next; waits and drags span several frames). Screenshots and dumps are taken before the
// frame, so they show the frame drawn last. A `press` that finds no button stops the script:
// error() then says why and which buttons were there.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/host/HostControls.h"
#include "engine/host/HostScript.h"

namespace engine {

class ScriptPlayer {
public:
    // `script` is copied; `controls` is borrowed and must outlive the player.
    ScriptPlayer(HostScript script, HostControls& controls);

    // Performs what is due before the next frame. False once every command has been played.
    bool beforeFrame();
    bool isFinished() const { return next_ >= script_.commands.size() && pending_ == Pending::None; }
    // Why the script stopped before its end ("line 3: ..."), or empty.
    const std::string& error() const { return error_; }
    // Screenshots and dumps that could not be written so far.
    int failures() const { return failures_; }
    // What `dump FILE` does: the game writes its state to the path and says whether it could.
    // Without a handler every dump counts as a failure.
    using DumpHandler = std::function<bool(const std::string& path)>;
    void setDumpHandler(DumpHandler handler) { dumpHandler_ = std::move(handler); }
    // Where `press TITLE` taps: a point, or why there is none; `busy` asks to look again next
    // frame (a scene transition runs). The default looks at the running scene (SceneProbe).
    struct PressLookup {
        std::optional<Vec2> point;
        bool busy = false;
        std::string why;
    };
    using PressLocator = std::function<PressLookup(const std::string& title)>;
    void setPressLocator(PressLocator locator) { pressLocator_ = std::move(locator); }
    static PressLookup lookUpOnRunningScene(const std::string& title);

private:
    enum class Pending : uint8_t { None, Release, Drag, Wait, KeyUp, Press };

    // Presses the button of the current `press` command; false when it must wait or stopped.
    bool press();

    HostScript script_;
    HostControls& controls_;
    size_t next_ = 0;
    Pending pending_ = Pending::None;
    int framesLeft_ = 0;
    int dragFrames_ = 0;
    const HostCommand* current_ = nullptr;
    Vec2 releaseAt_;
    int failures_ = 0;
    int pressWaits_ = 0;
    std::string error_;
    DumpHandler dumpHandler_;
    PressLocator pressLocator_ = lookUpOnRunningScene;
};

}  // namespace engine
