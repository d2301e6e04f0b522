/*
 * Plays effects and music by path through SDL_mixer, with all state in one State object. Each play
 * or preload call first goes through ensureDevice, which opens the audio device on demand. An
 * effect then passes from file to decoded chunk to an optional pitched copy to the first idle
 * channel, and the id handed back is matched against a per-channel table later. Music has a single
 * slot that holds the current track. releaseAll undoes everything in reverse, and a later play
 * call opens the device again.
 */
#include "engine/backend/AudioMixer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine::backend {

namespace {

constexpr int kChannels = 32;
// After clamping and rounding to hundredths, pitch runs from 25 to 400, so one path can have at
// most 375 resampled copies (100 uses the original).
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

// A decoded effect. A pitched copy owns its samples; SDL_mixer only points at them.
struct Sound {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;
    // The body runs before the members are destroyed, so the chunk is gone before the samples it
    // may point at.
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Music streams from memory, so its bytes live as long as the track.
struct Track {
    std::string path;
    std::vector<uint8_t> bytes;
    Mix_Music* music = nullptr;
    // The music is freed first and the bytes after it, because the decoder may read them until
    // then.
    ~Track() {
        if (music) Mix_FreeMusic(music);
    }
};

// While alive, the process's stderr goes nowhere: without a sound device the sound libraries
// print a dozen lines of their own (ALSA's), where one line of ours says what it means.
class QuietStderr {
public:
    QuietStderr() {
        // Flushes text buffered earlier so that it still reaches the real stderr and not
        // /dev/null.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Without a saved descriptor the redirect is skipped, since the destructor could not undo
        // it.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Pushes out what was written meanwhile while the descriptor still points at /dev/null;
        // otherwise it would appear after the restore.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

struct AudioMixer::State {
    const FileUtils& files;
    bool opened = false;
    bool unavailable = false;  // the device failed to open: stay silent, log no more
    bool channelsFullLogged = false;
    // The format the device really opened with, filled by ensureDevice. It may differ from the one
    // requested, and decoded chunks are in this format, so resampling relies on it.
    int frequency = 0;
    int channelsPerFrame = 0;
    Uint16 format = 0;
    std::unordered_map<std::string, std::unique_ptr<Sound>> effects;
    // Pitched copies, keyed by path and pitch in hundredths.
    std::map<std::pair<std::string, int>, std::unique_ptr<Sound>> pitched;
    // Effects and music share this set, and releaseAll leaves it alone: a path that failed once is
    // not tried again, even after the device is reopened.
    std::set<std::string> failed;  // paths already reported as missing or damaged
    std::unique_ptr<Track> track;
    // The id last started on each channel, 0 for none. A sound that ends by itself leaves its id
    // here until the channel is reused, so a match alone does not mean it is playing.
    EffectId channelIds[kChannels] = {};
    EffectId nextId = 1;

    explicit State(const FileUtils& f) : files(f) {}

    // Has three outcomes: already open, failed before (no retry), or a first attempt. A successful
    // open followed by releaseAll leads to a fresh attempt, because only a failure sets
    // `unavailable`.
    bool ensureDevice() {
        if (opened) return true;
        if (unavailable) return false;
        bool started = false, open = false;
        {
            // Lives only for this block, so stderr is back before either failure is logged below.
            QuietStderr quiet;
            started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            if (started) Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
            open = started && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        if (!started) {
            engine::log("AudioMixer: no audio (%s); sounds are silent", SDL_GetError());
            unavailable = true;
            return false;
        }
        if (!open) {
            engine::log("AudioMixer: no sound device could be opened (%s); sounds are silent", Mix_GetError());
            // The audio subsystem did start in this case, so it is shut down again; the branch
            // above has nothing to undo.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            unavailable = true;
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_QuerySpec(&frequency, &format, &channelsPerFrame);
        // Ids from before an earlier end() must not match channels of the new device.
        std::fill(std::begin(channelIds), std::end(channelIds), 0u);
        opened = true;
        return true;
    }

    void reportOnce(const std::string& path, const char* what) {
        if (failed.insert(path).second) engine::log("AudioMixer: '%s' %s; it plays nothing", path.c_str(), what);
    }

    // Returns the cached chunk or decodes the file now; null means missing or undecodable. The map
    // holds unique_ptrs, so the returned pointer stays valid until releaseAll even when the map
    // grows.
    Sound* effect(const std::string& path) {
        auto it = effects.find(path);
        if (it != effects.end()) return it->second.get();
        if (failed.count(path)) return nullptr;
        auto bytes = files.getDataFromFile(path);
        if (!bytes) {
            reportOnce(path, "was not found");
            return nullptr;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 makes the loader close the stream. The samples are fully decoded here, so `bytes`
        // may go out of scope afterwards.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            reportOnce(path, "cannot be decoded");
            return nullptr;
        }
        auto sound = std::make_unique<Sound>();
        sound->chunk = chunk;
        return effects.emplace(path, std::move(sound)).first->second.get();
    }

    Sound* pitchedEffect(const std::string& path, float pitch) {
        Sound* base = effect(path);
        // Rounding bounds the cache and merges close pitches: 1.004 becomes 100 and plays the
        // original, 1.256 becomes 126.
        int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
        if (!base || hundredths == 100) return base;
        auto key = std::make_pair(path, hundredths);
        auto it = pitched.find(key);
        if (it != pitched.end()) return it->second.get();
        bool isFloat = format == AUDIO_F32SYS;
        if (format != AUDIO_S16SYS && !isFloat) return base;  // never opened this way; play unpitched
        auto sound = std::make_unique<Sound>();
        // Resamples at the rounded pitch, not the requested one, so the copy agrees with its key
        // whichever call made it.
        sound->samples = detail::resampleForPitch(base->chunk->abuf, base->chunk->alen, channelsPerFrame, isFloat,
                                                  static_cast<float>(hundredths) / 100.0f);
        // When no copy can be made, the effect still plays, at its normal pitch.
        if (sound->samples.empty()) return base;
        sound->chunk = Mix_QuickLoad_RAW(sound->samples.data(), static_cast<Uint32>(sound->samples.size()));
        if (!sound->chunk) return base;
        return pitched.emplace(key, std::move(sound)).first->second.get();
    }

    // Id 0 is refused first because it marks an unused channel and would match one. The `opened`
    // test matters after releaseAll, which leaves old ids in the table.
    int channelOf(EffectId id) const {
        if (id == 0 || !opened) return -1;
        for (int c = 0; c < kChannels; ++c) {
            if (channelIds[c] == id) return c;
        }
        return -1;
    }

    // Playback stops first, then music and chunks are freed, and only then is the device closed,
    // since SDL_mixer must still be open when they are freed. Does nothing when no device is open,
    // so end() may be called repeatedly.
    void releaseAll() {
        if (!opened) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        track.reset();
        pitched.clear();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened = false;
    }
};

AudioMixer& AudioMixer::shared() {
    static AudioMixer mixer(FileUtils::getInstance());
    return mixer;
}

AudioMixer::AudioMixer(const FileUtils& files) : state_(std::make_unique<State>(files)) {}

AudioMixer::~AudioMixer() { end(); }

bool AudioMixer::hasDevice() const { return state_->opened; }

// [Effects]

void AudioMixer::preloadEffect(const std::string& path) {
    if (state_->ensureDevice()) state_->effect(path);
}

// Returns 0 whenever nothing was started. Non-finite arguments fall back to normal pitch, centre
// pan and full gain; others are clamped.
AudioEngine::EffectId AudioMixer::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    State& s = *state_;
    if (!s.ensureDevice()) return 0;
    if (!std::isfinite(pitch)) pitch = 1.0f;
    Sound* sound = s.pitchedEffect(path, std::clamp(pitch, kMinPitch, kMaxPitch));
    if (!sound) return 0;
    int channel = -1;
    // The channel is picked here instead of letting SDL_mixer choose, because volume and panning
    // need its number before playback starts.
    for (int c = 0; c < kChannels && channel < 0; ++c) {
        if (!Mix_Playing(c)) channel = c;
    }
    if (channel < 0) {
        if (!s.channelsFullLogged) engine::log("AudioMixer: all %d channels busy; '%s' skipped", kChannels, path.c_str());
        s.channelsFullLogged = true;
        return 0;
    }
    // Volume and panning are set before the channel starts, so the first samples are right.
    float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan -1 gives left
    // 255 and right 0, and the centre keeps both at 255.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, sound->chunk, loop ? -1 : 0) < 0) return 0;
    EffectId id = s.nextId++;
    // When the counter wraps it skips 0, which means "no effect".
    if (s.nextId == 0) s.nextId = 1;
    // Overwrites the id of the sound that used this channel before, so the old id no longer finds
    // a channel.
    s.channelIds[channel] = id;
    return id;
}

void AudioMixer::stopEffect(EffectId id) {
    int channel = state_->channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        state_->channelIds[channel] = 0;
    }
}

void AudioMixer::stopAllEffects() {
    if (!state_->opened) return;
    Mix_HaltChannel(-1);
    std::fill(std::begin(state_->channelIds), std::end(state_->channelIds), 0u);
}

bool AudioMixer::isEffectPlaying(EffectId id) const {
    int channel = state_->channelOf(id);
    // The id may belong to a sound that has already finished, so the channel itself is asked too.
    return channel >= 0 && Mix_Playing(channel);
}

// [Background music]

void AudioMixer::playBackgroundMusic(const std::string& path, bool loop) {
    State& s = *state_;
    if (!s.ensureDevice()) return;
    // The same path keeps its loaded track and just starts it again.
    if (!s.track || s.track->path != path) {
        // The old music goes before the new path is checked, so a path that cannot be played
        // leaves silence.
        Mix_HaltMusic();
        s.track.reset();
        if (s.failed.count(path)) return;
        auto bytes = s.files.getDataFromFile(path);
        if (!bytes) {
            s.reportOnce(path, "was not found");
            return;
        }
        auto track = std::make_unique<Track>();
        track->path = path;
        // The bytes move into the track before the stream is made over them. Moving the unique_ptr
        // later does not move the Track, so the stream's pointer stays good.
        track->bytes = std::move(*bytes);
        SDL_RWops* rw = SDL_RWFromConstMem(track->bytes.data(), static_cast<int>(track->bytes.size()));
        track->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!track->music) {
            s.reportOnce(path, "cannot be decoded");
            return;
        }
        s.track = std::move(track);
    }
    // Loops: -1 forever; 1 plays the track once.
    if (Mix_PlayMusic(s.track->music, loop ? -1 : 1) != 0) {
        engine::log("AudioMixer: cannot play '%s' (%s)", path.c_str(), Mix_GetError());
    }
}

void AudioMixer::stopBackgroundMusic(bool releaseData) {
    if (!state_->opened) return;
    Mix_HaltMusic();
    // Without `releaseData` the track stays loaded, and playing the same path again skips the
    // file.
    if (releaseData) state_->track.reset();
}

void AudioMixer::pauseBackgroundMusic() {
    if (state_->opened && Mix_PlayingMusic()) Mix_PauseMusic();
}

void AudioMixer::resumeBackgroundMusic() {
    if (state_->opened && Mix_PlayingMusic() && Mix_PausedMusic()) Mix_ResumeMusic();
}

bool AudioMixer::isBackgroundMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so both calls are needed.
    return state_->opened && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioMixer::end() { state_->releaseAll(); }

// [Pitch]

namespace detail {

// Output frame f is read from input position f * step. With step 1.5 and 4 input frames there are
// 2 output frames; the second lies at 1.5, halfway between input frames 1 and 2.
template <typename Sample>
std::vector<uint8_t> resample(const Sample* in, size_t frames, int channels, double step) {
    if (frames == 0) return {};
    auto outFrames = static_cast<size_t>(static_cast<double>(frames) / step);
    // A very short sound still yields one frame: 1 frame at step 4 would otherwise give 0.
    if (outFrames == 0) outFrames = 1;
    std::vector<uint8_t> out(outFrames * static_cast<size_t>(channels) * sizeof(Sample));
    auto* o = reinterpret_cast<Sample*>(out.data());
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = static_cast<double>(f) * step;
        auto i0 = std::min(static_cast<size_t>(pos), frames - 1);
        // Past the last frame both neighbours are the same, so the last sample is held. At step
        // 0.5 with 4 frames, output frame 7 lies at 3.5 and takes frame 3.
        size_t i1 = std::min(i0 + 1, frames - 1);
        double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels; ++c) {
            double a = in[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            double b = in[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            o[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<Sample>(a + (b - a) * t);
        }
    }
    return out;
}

std::vector<uint8_t> resampleForPitch(const uint8_t* data, size_t bytes, int channels, bool isFloat, float pitch) {
    // Written as a negation so that a NaN pitch is refused as well.
    if (!data || channels <= 0 || !(pitch > 0.0f)) return {};
    size_t sampleSize = isFloat ? sizeof(float) : sizeof(int16_t);
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo make 2 frames of 4 bytes.
    size_t frames = bytes / (sampleSize * static_cast<size_t>(channels));
    // Copy into aligned storage: the chunk's buffer carries no alignment promise.
    if (isFloat) {
        std::vector<float> in(frames * static_cast<size_t>(channels));
        std::memcpy(in.data(), data, in.size() * sizeof(float));
        return resample(in.data(), frames, channels, pitch);
    }
    std::vector<int16_t> in(frames * static_cast<size_t>(channels));
    std::memcpy(in.data(), data, in.size() * sizeof(int16_t));
    return resample(in.data(), frames, channels, pitch);
}

} // namespace detail

} // namespace engine::backend
