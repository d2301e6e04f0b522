#include "engine/host/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

ScriptPlayer::ScriptPlayer(HostScript script, HostControls& controls) : script_(std::move(script)), controls_(controls) {}

bool ScriptPlayer::beforeFrame() {
    // Finish what the previous command left for this frame.
    switch (pending_) {
        case Pending::Release:
            controls_.injectTouch(TouchPhase::TouchEnded, current_->from);
            pending_ = Pending::None;
            return true;
        case Pending::KeyUp:
            controls_.injectKey(current_->key, false);
            pending_ = Pending::None;
            return true;
        case Pending::Drag: {
            --framesLeft_;
            float t = dragFrames_ > 0 ? 1.f - float(framesLeft_) / float(dragFrames_) : 1.f;
            Vec2 p = current_->from + (current_->to - current_->from) * t;
            if (framesLeft_ > 0) {
                controls_.injectTouch(TouchPhase::TouchMoved, p);
            } else {
                controls_.injectTouch(TouchPhase::TouchMoved, current_->to);
                controls_.injectTouch(TouchPhase::TouchEnded, current_->to);
                pending_ = Pending::None;
            }
            return true;
        }
        case Pending::Wait:
            if (--framesLeft_ > 0) return true;
            pending_ = Pending::None;
            break;
        case Pending::None: break;
    }

    // Instant commands run back to back; the first one that needs frames ends this call.
    while (next_ < script_.commands.size()) {
        current_ = &script_.commands[next_++];
        const HostCommand& c = *current_;
        const float dt = std::max(controls_.frameSeconds(), 1e-4f);
        switch (c.kind) {
            case HostCommand::Kind::KindTap:
                controls_.injectTouch(TouchPhase::TouchBegan, c.from);
                pending_ = Pending::Release;
                return true;
            case HostCommand::Kind::KindDrag:
                controls_.injectTouch(TouchPhase::TouchBegan, c.from);
                dragFrames_ = framesLeft_ = std::max(1, int(std::ceil(c.seconds / dt - 1e-4f)));
                pending_ = Pending::Drag;
                return true;
            case HostCommand::Kind::KindDown: controls_.injectTouch(TouchPhase::TouchBegan, c.from); return true;
            case HostCommand::Kind::KindMove: controls_.injectTouch(TouchPhase::TouchMoved, c.from); return true;
            case HostCommand::Kind::KindUp: controls_.injectTouch(TouchPhase::TouchEnded, c.from); return true;
            case HostCommand::Kind::KindWait:
            case HostCommand::Kind::KindFrames: {
                int n = c.kind == HostCommand::Kind::KindFrames ? c.frames : int(std::lround(c.seconds / dt));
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

}  // namespace engine
