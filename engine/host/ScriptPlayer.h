#pragma once
// Plays a HostScript frame by frame against a host's controls: before each frame the host calls
// beforeFrame(), which performs the commands due then (a tap presses in one frame and releases
// in the next; waits and drags span several frames). Screenshots and dumps are taken before the
// frame, so they show the frame drawn last.

#include <cstddef>
#include <functional>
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
    // Screenshots and dumps that could not be written so far.
    int failures() const { return failures_; }
    // What `dump FILE` does: the game writes its state to the path and says whether it could.
    // Without a handler every dump counts as a failure.
    using DumpHandler = std::function<bool(const std::string& path)>;
    void setDumpHandler(DumpHandler handler) { dumpHandler_ = std::move(handler); }

private:
    enum class Pending : uint8_t { None, Release, Drag, Wait, KeyUp };

    HostScript script_;
    HostControls& controls_;
    size_t next_ = 0;
    Pending pending_ = Pending::None;
    int framesLeft_ = 0;
    int dragFrames_ = 0;
    const HostCommand* current_ = nullptr;
    int failures_ = 0;
    DumpHandler dumpHandler_;
};

}  // namespace engine
