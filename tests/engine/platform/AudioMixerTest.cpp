/*
 * Checks the mixer that plays effects and music, mostly on devices that need no sound hardware.
 * Each mixer test first picks an SDL audio driver through the environment, then creates a mixer
 * over a FileUtils rooted at a temporary tree, or at the project's own sounds in the last test.
 * Dummy output covers ids, pausing and failures, while the disk driver writes the mix to a file
 * that is then searched for loud samples. Two tests need no mixer: one resamples a ramp, the other
 * puts a recording engine in the place of the global one.
 */
#include "engine/backend/AudioMixer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::AudioEngine;
using engine::FileUtils;
using engine::backend::AudioMixer;

namespace {

// A 16-bit mono PCM WAV file holding a square wave.
std::string squareWaveWav(int milliseconds, int rate = 22050) {
    // Whole frames, rounded down: 50 ms at 22050 Hz gives 1102, and 3 s gives 66150.
    int frames = rate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // The sign flips every 50 frames, so a full wave takes 100 frames, about 220 Hz at the
        // default rate.
        int16_t s = ((i / 50) % 2) ? 12000 : -12000;
        data.append(reinterpret_cast<const char*>(&s), 2);
    }
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make the 36. For 50 ms the data is 1102 * 2 = 2204 bytes and the field
    // holds 2240. One channel of 16 bits makes 2 bytes a frame, hence rate * 2 bytes a second.
    return "RIFF" + u32(static_cast<uint32_t>(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * 2)) + u16(2) + u16(16) + "data" +
           u32(static_cast<uint32_t>(data.size())) + data;
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. The
    // name is kept as a pointer, so the string passed in must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    // Tells a variable that was unset from one that was set to nothing, so that the destructor
    // restores the right one of the two.
    bool had_ = false;
    std::string old_;
};

// A resource root holding res/short.wav (50 ms), res/long.wav (3 s) and res/damaged.wav.
class AudioMixerTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        root = temp.path();
        fs::create_directories(root / "res");
        std::ofstream(root / "res" / "short.wav", std::ios::binary) << squareWaveWav(50);
        std::ofstream(root / "res" / "long.wav", std::ios::binary) << squareWaveWav(3000);
        // Begins like a WAV file but holds no sound that can be decoded.
        std::ofstream(root / "res" / "damaged.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunk";
        files.setResourceRoot(root.string());
    }

    quonta::test::TempFolder temp{"audio"};
    fs::path root;
    FileUtils files;
};

TEST_F(AudioMixerTree, PlaysAndStopsEffectsByIdOnTheDummyDevice) {
    // Must come before the first sound, since the driver is chosen when the device is opened.
    // Being declared before the mixer, it also outlives it.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer(files);
    mixer.preloadEffect("res/long.wav");
    ASSERT_TRUE(mixer.hasDevice());
    auto a = mixer.playEffect("res/long.wav", true);
    // The arguments after the loop flag are pitch, pan and gain. At pitch 1.5 the 3 s sound lasts
    // about 2 s, long enough to be still playing at the checks below.
    auto b = mixer.playEffect("res/long.wav", false, 1.5f, -0.5f, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer.isEffectPlaying(a));
    EXPECT_TRUE(mixer.isEffectPlaying(b));
    mixer.stopEffect(a);
    EXPECT_FALSE(mixer.isEffectPlaying(a));
    EXPECT_TRUE(mixer.isEffectPlaying(b));
    // 0 is the id a failed play returns, so callers may pass it on without checking.
    mixer.stopEffect(0);
    mixer.stopEffect(a);  // already stopped: nothing happens
    mixer.stopAllEffects();
    EXPECT_FALSE(mixer.isEffectPlaying(b));
}

TEST_F(AudioMixerTree, AShortEffectFinishesByItself) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer(files);
    auto id = mixer.playEffect("res/short.wav");
    ASSERT_NE(id, 0u);
    // The sound lasts 50 ms. The deadline keeps a mixer that never finishes it from hanging the
    // test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (mixer.isEffectPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.isEffectPlaying(id));
}

TEST_F(AudioMixerTree, AMissingOrDamagedSoundLogsOnceAndPlaysNothing) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer(files);
    // Absent, undecodable, and pointing outside the resource root. Four calls are made on each
    // path, so a single mixer line means the failure is remembered for that path.
    for (const char* path : {"res/missing.wav", "res/damaged.wav", "../escape.wav"}) {
        engine::LogCapture log;
        mixer.preloadEffect(path);
        EXPECT_EQ(mixer.playEffect(path), 0u) << path;
        EXPECT_EQ(mixer.playEffect(path, true), 0u) << path;
        mixer.playBackgroundMusic(path);
        EXPECT_FALSE(mixer.isBackgroundMusicPlaying()) << path;
        // FileUtils may add its own line for the first read; the mixer adds exactly one.
        int mixerLines = 0;
        // Finding the prefix at position 0 means the line starts with it, and the true or false
        // result is added as 1 or 0.
        for (const auto& line : log.lines()) mixerLines += line.rfind("AudioMixer:", 0) == 0;
        EXPECT_EQ(mixerLines, 1) << path;
    }
}

TEST_F(AudioMixerTree, MusicPausesResumesAndStaysStoppedWhenStopped) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer(files);
    mixer.pauseBackgroundMusic();  // nothing plays yet: no effect
    mixer.resumeBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.playBackgroundMusic("res/long.wav");
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.pauseBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.resumeBackgroundMusic();
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    mixer.stopBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    // Resuming applies to paused music; after a stop it must not bring the track back.
    mixer.resumeBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.playBackgroundMusic("res/long.wav");  // kept data: plays again at once
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    // Ending the mixer stops the music and gives up the device as well.
    mixer.end();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    EXPECT_FALSE(mixer.hasDevice());
}

TEST_F(AudioMixerTree, WithNoDeviceEverythingIsSilentAndLoggedOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioMixer mixer(files);
    // The capture begins after the mixer is built, so the one expected line has to come from its
    // first use. The calls that follow meet the same missing device and must add nothing.
    engine::LogCapture log;
    mixer.preloadEffect("res/short.wav");
    EXPECT_EQ(mixer.playEffect("res/short.wav"), 0u);
    mixer.playBackgroundMusic("res/long.wav");
    mixer.pauseBackgroundMusic();
    mixer.resumeBackgroundMusic();
    EXPECT_FALSE(mixer.isBackgroundMusicPlaying());
    mixer.stopEffect(1);
    mixer.stopAllEffects();
    mixer.end();
    EXPECT_FALSE(mixer.hasDevice());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioMixerTree, TheDiskDeviceReceivesTheMixedSound) {
    fs::path out = root / "mixed.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    // The disk driver writes its output to the file this variable names instead of playing it.
    ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
    {
        AudioMixer mixer(files);
        ASSERT_NE(mixer.playEffect("res/long.wav"), 0u);
        // Gives the device time to write some of the 3 s sound.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Closes the device before the file is read.
        mixer.end();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 4096u);
    int loud = 0;
    // Samples are taken two bytes at a time, and a lone byte at the end is left out.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        // The source swings between -12000 and 12000 and silence is 0, so a limit of 4000 tells
        // sound from silence and leaves room for changes made in mixing.
        loud += s > 4000 || s < -4000;
    }
    EXPECT_GT(loud, 1000);
}

// Sends a stereo ramp through at three pitches. Each frame's value is ten times its index, so the
// output shows which input frame it was read from.
TEST(AudioPitch, ResamplesToTheExpectedLength) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < 100; ++i) {
        ramp.push_back(static_cast<int16_t>(i * 10));   // left
        ramp.push_back(static_cast<int16_t>(-i * 10));  // right
    }
    auto bytes = reinterpret_cast<const uint8_t*>(ramp.data());
    size_t size = ramp.size() * 2;
    struct Case {
        float pitch;
        size_t frames;
    };
    for (const auto& c : {Case{2.0f, 50}, Case{0.5f, 200}, Case{1.0f, 100}}) {
        auto out = engine::backend::detail::resampleForPitch(bytes, size, 2, false, c.pitch);
        // A frame is two channels of two bytes. At pitch 2 the 100 frames shrink to 50, or 200
        // bytes; at 0.5 they grow to 200 frames.
        ASSERT_EQ(out.size(), c.frames * 4) << c.pitch;
        std::vector<int16_t> samples(out.size() / 2);
        std::memcpy(samples.data(), out.data(), out.size());
        // Frame 10 of the result sits at input frame 10 * pitch, with channels kept apart.
        EXPECT_EQ(samples[20], static_cast<int16_t>(10 * c.pitch * 10)) << c.pitch;
        // Samples alternate left and right, so 20 and 21 are frame 10. At pitch 2 it reads input
        // frame 20, giving 200 and -200; at 0.5 it reads frame 5, giving 50 and -50.
        EXPECT_EQ(samples[21], static_cast<int16_t>(-10 * c.pitch * 10)) << c.pitch;
    }
    // A pitch of zero would call for endless output, so the answer is no data.
    EXPECT_TRUE(engine::backend::detail::resampleForPitch(bytes, size, 2, false, 0.0f).empty());
}

TEST(AudioEngineInstance, ARecordingEngineReplacesTheMixerWhileItLives) {
    // Kept to show that the same engine comes back, not merely some other one, when the recording
    // ends.
    AudioEngine* before = &AudioEngine::getInstance();
    {
        engine::test::RecordingAudioEngine recording;
        EXPECT_EQ(&AudioEngine::getInstance(), &recording);
        auto& audio = AudioEngine::getInstance();
        audio.preloadEffect("res/coin.mp3");
        auto id = audio.playEffect("res/button.mp3");
        audio.playBackgroundMusic("res/backgroundmusic.wav");
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        audio.stopEffect(id);
        EXPECT_EQ(recording.ops(), (std::vector<std::string>{"preloadEffect", "playEffect", "playBackgroundMusic",
                                                             "pauseBackgroundMusic", "resumeBackgroundMusic",
                                                             "stopEffect"}));
        // Index 1 is the playEffect, after the preload. It was called with a path alone, so the
        // values below are the defaults: pitch 1, centred, full gain.
        const auto& play = recording.calls()[1];
        EXPECT_EQ(play.path, "res/button.mp3");
        EXPECT_EQ(play.id, id);
        EXPECT_EQ((std::vector<float>{play.pitch, play.pan, play.gain}), (std::vector<float>{1.0f, 0.0f, 1.0f}));
        EXPECT_EQ(recording.currentMusic(), "res/backgroundmusic.wav");
    }
    EXPECT_EQ(&AudioEngine::getInstance(), before);
}

} // namespace

namespace {

TEST(AudioMixerAssets, DecodesEveryMp3AndWavUnderRes) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    FileUtils files;
    files.setResourceRoot(QUONTA_SOURCE_DIR);
    AudioMixer mixer(files);
    engine::LogCapture log;
    int checked = 0;
    // Looks at files directly in res and does not go into folders below it.
    for (const auto& e : fs::directory_iterator(fs::path(QUONTA_SOURCE_DIR) / "res")) {
        auto ext = e.path().extension();
        if (ext != ".mp3" && ext != ".wav") continue;
        std::string name = "res/" + e.path().filename().string();
        auto id = mixer.playEffect(name);
        EXPECT_NE(id, 0u) << name;
        // Stopped at once so that effects do not pile up as the loop goes on.
        mixer.stopEffect(id);
        ++checked;
    }
    mixer.playBackgroundMusic("res/backgroundmusic.wav");
    EXPECT_TRUE(mixer.isBackgroundMusicPlaying());
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    // Without this, a folder with no sounds in it would let the loop pass while testing nothing.
    EXPECT_GT(checked, 0) << "the game's sounds are committed under res/";
}

} // namespace
