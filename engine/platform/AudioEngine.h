#pragma once
// Sound effects and one background music track. Files are named as resources ("res/coin.mp3")
// and resolved through FileUtils. Playing an effect returns an id that names that one playback;
// 0 means nothing is playing (no device, a missing or damaged file, every channel busy). A
// missing or damaged file logs one line the first time and then plays nothing; with no audio
// device every call works and nothing is heard. getInstance() is the engine the game's media
// helpers use: the SDL_mixer engine unless a test installs another. Main thread only.

#include <string>

namespace engine {

class AudioEngine {
public:
    // Names one playback of an effect; 0 is never a playback.
    using EffectId = unsigned int;

    // The current engine. Valid until setInstance() installs another.
    static AudioEngine& getInstance();
    // Installs `engine` (borrowed; it must outlive its use, and uninstalls itself when destroyed)
    // as the current one; null goes back to the SDL_mixer engine.
    static void setInstance(AudioEngine* engine);

    virtual ~AudioEngine();

    // [Effects]
    // Loads an effect so its first play starts without delay.
    virtual void preloadEffect(const std::string& path) = 0;
    // Plays an effect: `loop` repeats it until stopped; `pitch` 1 is the recorded speed (0.25..4,
    // changes speed and length); `pan` -1 left .. 0 centre .. 1 right; `gain` 0..1.
    virtual EffectId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Stops that playback; an id that already finished, or 0, does nothing.
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    // True while that playback is still sounding.
    virtual bool isEffectPlaying(EffectId id) const = 0;

    // [Background music] One track at a time; playing another replaces it.
    // Starts the track from its beginning, looping when `loop`.
    virtual void playBackgroundMusic(const std::string& path, bool loop = true) = 0;
    // Stops the track; `releaseData` also frees it (otherwise the next play of it starts at once).
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    // Pauses a playing track; resume continues where it was. Does nothing when nothing plays.
    virtual void pauseBackgroundMusic() = 0;
    // Continues a paused track; a stopped track stays stopped.
    virtual void resumeBackgroundMusic() = 0;
    // True while a track is started and neither paused, stopped nor finished.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Stops everything and releases the device and all loaded sounds. A later call starts again.
    virtual void end() = 0;

protected:
    AudioEngine() = default;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
};

} // namespace engine
