#pragma once
// The audio engine on SDL_mixer. The device opens at the first call that needs it; when it
// cannot open (no sound card, SDL_AUDIODRIVER naming nothing usable) one line is logged and every
// call goes on silently. Sounds are read through a FileUtils and decoded once, then kept until
// end(). Effects play on 32 channels; pitch is applied by resampling a copy of the sound.
// Main thread only.

#include "engine/platform/AudioEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class FileUtils;
}

namespace engine::backend {

class AudioMixer final : public AudioEngine {
public:
    // The process-wide mixer, reading through FileUtils::getInstance().
    static AudioMixer& shared();

    // `files` is borrowed and must outlive the mixer.
    explicit AudioMixer(const FileUtils& files);
    ~AudioMixer() override;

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

    // True once the device is open (false before the first sound and with no device).
    bool hasDevice() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace detail {
// Interleaved samples (`channels` per frame, 16-bit signed or 32-bit float, native endian)
// resampled by linear interpolation to play `pitch` times faster: the result has about
// frames / pitch frames.
std::vector<uint8_t> resampleForPitch(const uint8_t* data, size_t bytes, int channels, bool isFloat, float pitch);
} // namespace detail

} // namespace engine::backend
