#pragma once
// An audio engine for tests: plays nothing, records every call in order, and keeps the state a
// real engine would report (effect ids, whether music plays), so game code behaves as with sound.
// While alive it is the current AudioEngine (the one it replaced comes back when it is destroyed).

#include "engine/platform/AudioEngine.h"

#include <set>
#include <string>
#include <vector>

namespace engine::test {

// One call as the engine received it. Unused fields keep their defaults.
struct AudioCall {
    std::string op;    // the method's name: "playEffect", "pauseBackgroundMusic", ...
    std::string path;  // the sound named, or ""
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    unsigned id = 0;   // the id given (playEffect) or asked about (stopEffect)
    bool releaseData = false;  // stopBackgroundMusic's argument
    bool operator==(const AudioCall&) const = default;
};

class RecordingAudioEngine final : public AudioEngine {
public:
    RecordingAudioEngine();
    ~RecordingAudioEngine() override;

    void preloadEffect(const std::string& path) override;
    EffectId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    bool isEffectPlaying(EffectId id) const override;
    void playBackgroundMusic(const std::string& path, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void end() override;

    // Every call so far, oldest first (queries such as isBackgroundMusicPlaying are not recorded).
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The names of the calls, oldest first: {"preloadEffect", "playEffect", ...}.
    std::vector<std::string> ops() const;
    // The paths given to playEffect, oldest first.
    std::vector<std::string> effectsPlayed() const;
    // The music that is playing or paused ("" when none).
    const std::string& currentMusic() const { return music_; }
    void clear() { calls_.clear(); }

private:
    AudioEngine* previous_ = nullptr;
    std::vector<AudioCall> calls_;
    std::set<EffectId> looping_;
    EffectId nextId_ = 1;
    std::string music_;
    bool musicPaused_ = false;
};

} // namespace engine::test
