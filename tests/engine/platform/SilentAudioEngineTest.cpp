#include "engine/platform/SilentAudioEngine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The game asks the engine whether music plays before it starts the track, so a silent run must
// answer as a real one would, or headless runs would take other paths than the window's.
TEST(SilentAudioEngine, MusicPlaysPausesAndStopsAsAskedWhileNothingIsHeard) {
    SilentAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();  // nothing started: nothing to pause
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("res/backgroundmusic.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // a stopped track stays stopped
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("res/backgroundmusic.wav");
    audio.end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(SilentAudioEngine, EffectsEndAsTheyStart) {
    SilentAudioEngine audio;
    audio.preloadEffect("res/coin.mp3");
    const AudioEngine::EffectId id = audio.playEffect("res/coin.mp3", /*loop=*/true);
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

}  // namespace
}  // namespace engine
