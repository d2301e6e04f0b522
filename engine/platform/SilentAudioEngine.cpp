/*
 * Tracks music with two flags and no sound: it counts as playing while started and not paused, and
 * both starting and stopping clear the pause.
 */
#include "engine/platform/SilentAudioEngine.h"

namespace engine {

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool /*loop*/) {
    // An empty path starts nothing and ends the current track.
    started_ = !path.empty();
    paused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    started_ = false;
    paused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    if (started_) paused_ = true;
}

void SilentAudioEngine::resumeBackgroundMusic() { paused_ = false; }

bool SilentAudioEngine::isBackgroundMusicPlaying() const { return started_ && !paused_; }

void SilentAudioEngine::end() { stopBackgroundMusic(); }

}  // namespace engine
