#pragma once
// Plays a HostScript frame by frame against a host's controls: before each frame the host calls
// beforeFrame(), which performs the commands due then (a tap presses in one frame and releases
// in the next; waits and drags span several frames). Screenshots are taken before the frame,
// so they show the frame drawn last.

#include <cstddef>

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
    // Screenshots that could not be saved so far.
    int failures() const { return failures_; }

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
};

}  // namespace engine
