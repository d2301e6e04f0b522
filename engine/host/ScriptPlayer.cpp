/*
 * Turns script commands into touches, keys and app events, one frame's worth per beforeFrame()
 * call. Each call first finishes what pending_ holds over from an earlier frame, then takes
 * commands from the list until one needs a frame of its own. current_ stays on the command taken
 * last, so the later frames of a drag, key or press can still read its values. A press asks
 * pressLocator_ for a point and then shares the release step of a tap. Once error_ is set, no
 * further command runs.
 */
#include "engine/host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/host/SceneProbe.h"

namespace engine {

ScriptPlayer::ScriptPlayer(HostScript script, HostControls& controls) : script_(std::move(script)), controls_(controls) {}

bool ScriptPlayer::beforeFrame() {
    // Finish what the previous command left for this frame.
    switch (pending_) {
        case Pending::Release:
            // A press lands on a looked-up point and not on the command's own, so the release
            // reads releaseAt_.
            controls_.injectTouch(TouchPhase::TouchEnded, releaseAt_);
            pending_ = Pending::None;
            return true;
        case Pending::KeyUp:
            controls_.injectKey(current_->key, false);
            pending_ = Pending::None;
            return true;
        case Pending::Drag: {
            --framesLeft_;
            // Of 30 frames, the first leaves 29 and gives t = 1/30, so the drag already moves on
            // its first frame.
            float t = dragFrames_ > 0 ? 1.f - float(framesLeft_) / float(dragFrames_) : 1.f;
            Vec2 p = current_->from + (current_->to - current_->from) * t;
            if (framesLeft_ > 0) {
                controls_.injectTouch(TouchPhase::TouchMoved, p);
            } else {
                // The last step uses the exact end point, free of rounding in t, and lifts the
                // finger before the same frame.
                controls_.injectTouch(TouchPhase::TouchMoved, current_->to);
                controls_.injectTouch(TouchPhase::TouchEnded, current_->to);
                pending_ = Pending::None;
            }
            return true;
        }
        case Pending::Wait:
            // The frame on which the wait was read counts too: with 3, three frames run and the
            // next command is played before the fourth.
            if (--framesLeft_ > 0) return true;
            pending_ = Pending::None;
            break;
        case Pending::Press:
            pending_ = Pending::None;
            press();
            // press() also returns false while it waits, so error_ tells a wait, which needs
            // another frame, from a stop.
            return error_.empty();
        case Pending::None: break;
    }
    if (!error_.empty()) return false;

    // Instant commands run back to back; the first one that needs frames ends this call.
    while (next_ < script_.commands.size()) {
        current_ = &script_.commands[next_++];
        const HostCommand& c = *current_;
        const float dt = std::max(controls_.frameSeconds(), 1e-4f);
        switch (c.kind) {
            case HostCommand::Kind::KindTap:
                controls_.injectTouch(TouchPhase::TouchBegan, c.from);
                releaseAt_ = c.from;
                pending_ = Pending::Release;
                return true;
            case HostCommand::Kind::KindPress:
                pressWaits_ = 0;
                press();
                return error_.empty();
            case HostCommand::Kind::KindDrag:
                controls_.injectTouch(TouchPhase::TouchBegan, c.from);
                // The small subtraction keeps float noise from adding a frame: 30.00001 still
                // gives 30. A drag of 0 seconds gets one frame.
                dragFrames_ = framesLeft_ = std::max(1, int(std::ceil(c.seconds / dt - 1e-4f)));
                pending_ = Pending::Drag;
                return true;
            case HostCommand::Kind::KindDown: controls_.injectTouch(TouchPhase::TouchBegan, c.from); return true;
            case HostCommand::Kind::KindMove: controls_.injectTouch(TouchPhase::TouchMoved, c.from); return true;
            case HostCommand::Kind::KindUp: controls_.injectTouch(TouchPhase::TouchEnded, c.from); return true;
            case HostCommand::Kind::KindWait:
            case HostCommand::Kind::KindFrames: {
                int n = c.kind == HostCommand::Kind::KindFrames ? c.frames : int(std::lround(c.seconds / dt));
                // A wait that rounds to no frames, such as 0.005 s at 60 frames per second (0.3),
                // lets the next command run at once.
                if (n <= 0) continue;
                framesLeft_ = n;
                pending_ = Pending::Wait;
                return true;
            }
            case HostCommand::Kind::KindKey:
                controls_.injectKey(c.key, true);
                pending_ = Pending::KeyUp;
                return true;
            case HostCommand::Kind::KindScreenshot:
                if (!controls_.saveScreenshot(c.file)) ++failures_;
                continue;
            case HostCommand::Kind::KindDump:
                if (!dumpHandler_ || !dumpHandler_(c.file)) ++failures_;
                continue;
            case HostCommand::Kind::KindBackground: controls_.enterBackground(); continue;
            case HostCommand::Kind::KindForeground: controls_.enterForeground(); continue;
        }
    }
    return false;
}

bool ScriptPlayer::press() {
    // A transition lasts seconds at most; a screen that never settles is an error, not a hang.
    constexpr int kMostFramesToWait = 600;
    const HostCommand& c = *current_;
    PressLookup found = pressLocator_ ? pressLocator_(c.file) : PressLookup{{}, false, "nothing can press"};
    // The first 600 busy answers each cost a frame; the 601st falls through and, having no point,
    // becomes the error below.
    if (found.busy && ++pressWaits_ <= kMostFramesToWait) {
        pending_ = Pending::Press;
        return false;
    }
    if (!found.point) {
        error_ = "line " + std::to_string(c.line) + ": press " + jsonString(c.file) + ": " +
                 (found.busy ? "the screen is still changing" : found.why);
        return false;
    }
    controls_.injectTouch(TouchPhase::TouchBegan, *found.point);
    releaseAt_ = *found.point;
    pending_ = Pending::Release;
    return true;
}

ScriptPlayer::PressLookup ScriptPlayer::lookUpOnRunningScene(const std::string& title) {
    const SceneProbe probe = SceneProbe::ofRunningScene();
    PressLookup found;
    if (probe.inTransition) {
        found.busy = true;
        return found;
    }
    const ProbedButton* button = probe.find(title);
    // Gives "TitleScreen", or "TitleScreen under PauseMenu" when an overlay is up.
    const std::string where = (probe.scene.empty() ? std::string("nothing") : probe.scene) +
                              (probe.overlays.empty() ? "" : " under " + probe.overlays.back());
    if (!button) {
        found.why = "no such button on " + where + "; buttons there: " + probe.listing();
    } else if (!button->enabled) {
        found.why = "the button is disabled on " + where;
    } else {
        found.point = button->centre;
    }
    return found;
}

}  // namespace engine
