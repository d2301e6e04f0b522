#pragma once
// An audio engine with no device, for runs nobody listens to (the desktop program headless):
// it opens nothing, decodes nothing and waits for no sound thread at exit. It answers as a device
// turned down to nothing would: the music plays, pauses, resumes and stops as asked; effects end
// as they start (id 0, never playing). Main thread only.

#include "engine/platform/AudioEngine.h"

namespace engine {

class SilentAudioEngine final : public AudioEngine {
public:
    void preloadEffect(const std::string&) override {}
    EffectId playEffect(const std::string&, bool = false, float = 1.0f, float = 0.0f, float = 1.0f) override { return 0; }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    bool isEffectPlaying(EffectId) const override { return false; }

    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void end() override;

private:
    bool started_ = false;  // a track was started and not stopped
    bool paused_ = false;
};

}  // namespace engine
