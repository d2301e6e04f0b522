/*
 * Checks the static media helpers by what they leave behind. Sound and music calls read their
 * switches from a temporary settings store and end up in a recording audio engine, whose list of
 * calls the tests compare; the helpers are not handed either object. The font tests depend on the
 * device language, which is shared by the whole program. The time tests change TZ, also shared,
 * through a guard that restores it, and check that calendar fields are read as UTC whatever the
 * zone.
 */
#include "core/MediaUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/StoredKeys.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempSettingsStore.h"
#include "tests/support/RecordingAudioEngine.h"

using engine::test::AudioCall;
using engine::test::RecordingAudioEngine;
using Strings = std::vector<std::string>;

namespace {

class MediaHelpers : public ::testing::Test {
protected:
    void switchSound(bool on) { settings.store().setBool(StoredKeys::PLAY_SOUND_KEY, on); }
    void switchMusic(bool on) { settings.store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, on); }
    // Counts requests to start music and not whether it is playing, which is how a restart of a
    // running track would show up.
    int musicStarts() const {
        int starts = 0;
        for (const AudioCall& call : audio.calls()) starts += call.op == "playBackgroundMusic";
        return starts;
    }

    TempSettingsStore settings;
    RecordingAudioEngine audio;
};

// [Sound effects]

TEST_F(MediaHelpers, SoundOffPlaysNothingAndGivesIdZeroUntilSwitchedOn) {
    EXPECT_EQ(MediaUtilities::playSoundEffect("res/coin.mp3", false), 0u) << "never written reads as off";
    switchSound(false);
    EXPECT_EQ(MediaUtilities::playSoundEffect("res/coin.mp3", true), 0u);
    // The button sound obeys the same switch, so the list of calls stays empty after this one too.
    MediaUtilities::playButtonEffect();
    EXPECT_TRUE(audio.calls().empty());

    switchSound(true);
    const MediaUtilities::EffectId id = MediaUtilities::playSoundEffect("res/coin.mp3", true);
    EXPECT_NE(id, 0u);
    // Fields not set here keep their defaults, and the whole call is compared, so an unexpected
    // pitch, pan or gain fails the test as well.
    AudioCall expected;
    expected.op = "playEffect";
    expected.path = "res/coin.mp3";
    expected.loop = true;
    expected.id = id;
    ASSERT_EQ(audio.calls().size(), 1u);
    EXPECT_EQ(audio.calls()[0], expected) << "pitch 1, centred, full gain";
}

TEST_F(MediaHelpers, ButtonSoundIsOneShotOfTheButtonFileAndStopNamesItsPlayback) {
    switchSound(true);
    MediaUtilities::playButtonEffect();
    ASSERT_EQ(audio.calls().size(), 1u);
    EXPECT_EQ(audio.calls()[0].path, "res/button.mp3");
    EXPECT_FALSE(audio.calls()[0].loop);

    const MediaUtilities::EffectId ticking = MediaUtilities::playSoundEffect("res/clock-ticking.mp3", true);
    EXPECT_TRUE(audio.isEffectPlaying(ticking));
    MediaUtilities::stopSoundEffect(ticking);
    EXPECT_FALSE(audio.isEffectPlaying(ticking));
    EXPECT_EQ(audio.calls().back().op, "stopEffect");
    // The stop must carry the id that the start returned, since the button sound was played
    // through the same engine just before.
    EXPECT_EQ(audio.calls().back().id, ticking);
}

TEST_F(MediaHelpers, PreloadsEveryEffectInOrderAndEachFileExists) {
    MediaUtilities::preloadSoundEffects();
    const Strings expected{"res/tap-on-tile.wav",    "res/backgroundmusic.wav", "res/button.mp3",
                           "res/tap-on-nine.mp3",    "res/clock-ticking.mp3",   "res/coin.mp3",
                           "res/notquonta.mp3",      "res/levelcompleted.mp3",  "res/mission.mp3",
                           "res/normalgachaget.mp3", "res/raregachaget.mp3",    "res/gameover.mp3"};
    Strings preloaded;
    for (const AudioCall& call : audio.calls()) {
        EXPECT_EQ(call.op, "preloadEffect");
        preloaded.push_back(call.path);
    }
    // Comparing whole lists catches a missing, extra, repeated or reordered file.
    EXPECT_EQ(preloaded, expected);
    for (const std::string& file : expected) {
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(file)) << file;
    }
}

// [Background music]

TEST_F(MediaHelpers, MusicOffStartsNothing) {
    // The switch has not been written yet at this point; the second call covers a switch that is
    // stored as off. Neither may reach the engine as a start.
    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    switchMusic(false);
    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    EXPECT_EQ(musicStarts(), 0);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(MediaHelpers, PlayingMusicIsNotRestartedButStartsAgainOnceStopped) {
    switchMusic(true);
    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    ASSERT_EQ(musicStarts(), 1);
    EXPECT_TRUE(audio.calls().back().loop);
    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    // The count still stands at 1 after the second request. After the stop below, the same request
    // raises it to 2.
    EXPECT_EQ(musicStarts(), 1) << "a running track is never restarted";

    MediaUtilities::stopBackgroundMusic();
    EXPECT_EQ(audio.calls().back().op, "stopBackgroundMusic");
    EXPECT_FALSE(audio.calls().back().releaseData) << "the track stays loaded";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    EXPECT_EQ(musicStarts(), 2);
    EXPECT_EQ(audio.currentMusic(), "res/backgroundmusic.wav");
}

// [Fonts and resource names]

TEST(MediaFonts, BundledFacesOnlyForEnglish) {
    struct Case {
        const char* language;
        const char* normal;
        const char* biryani;
    };
    const Case cases[] = {
        {"en", "fonts/OpenSans-Regular.ttf", "fonts/Biryani-Heavy.ttf"},
        {"fr", "", ""},
        {"de", "", ""},
    };
    for (const Case& c : cases) {
        // Set before the fonts are asked for, because the same two calls answer differently for
        // each language.
        engine::Device::setLanguageCode(c.language);
        EXPECT_EQ(MediaUtilities::normalFont(), c.normal) << c.language;
        EXPECT_EQ(MediaUtilities::biryaniFont(), c.biryani) << c.language;
    }
    // The table above ends on German, which has no bundled font names, so English is set again
    // before the files are looked for.
    engine::Device::setLanguageCode("en");
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(MediaUtilities::normalFont()));
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(MediaUtilities::biryaniFont()));
    // The language code is static and would otherwise stay at English for later tests in the same
    // program.
    engine::Device::setLanguageCode("");
}

// The helper takes a bare file name and puts "res/" in front; the result must also be a name that
// FileUtils can find.
TEST(MediaResourceNames, SharePictureIsNamedRelativeToTheResources) {
    EXPECT_EQ(MediaUtilities::fullPathForFileName("android-share.jpg"), "res/android-share.jpg");
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(MediaUtilities::fullPathForFileName("android-share.jpg")));
}

// [Time]

// Sets "TZ" (or unsets it, for nullopt) for one test and puts the previous value back.
class TimeZone {
public:
    explicit TimeZone(const std::optional<std::string>& zone) {
        // Copied into a string before apply() runs, because a later setenv or unsetenv may
        // invalidate the pointer from getenv. If TZ was unset, previous_ stays empty and the
        // destructor unsets it again.
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        apply(zone);
    }
    ~TimeZone() { apply(previous_); }
    static void apply(const std::optional<std::string>& zone) {
        if (zone) {
            setenv("TZ", zone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read TZ again, so that local time conversions follow the change at
        // once.
        tzset();
    }
    // Keeps an unset TZ (nullopt) apart from one set to an empty string; the restore check needs
    // that difference.
    static std::optional<std::string> current() {
        const char* tz = std::getenv("TZ");
        return tz ? std::optional<std::string>(tz) : std::nullopt;
    }

private:
    std::optional<std::string> previous_;
};

// Takes the year and month as people write them: 2024 and 1 become 124 and 0. Values out of range
// are passed on unchanged, so month 13 becomes tm_mon 12 and the conversions under test have to
// carry it over.
std::tm calendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(MediaTime, EpochIsZeroInEveryZoneAndTheZoneIsLeftAsItWas) {
    const std::optional<std::string> zones[] = {std::nullopt, "UTC", "EST5EDT", "<+0930>-9:30", "Asia/Tokyo", ""};
    for (const auto& zone : zones) {
        TimeZone setting(zone);
        std::tm epoch = calendar(1970, 1, 1);
        EXPECT_EQ(MediaUtilities::my_timegm(&epoch), 0) << zone.value_or("(unset)");
        EXPECT_EQ(TimeZone::current(), zone) << "unset stays unset, a set zone comes back";
        // The local conversion sees the zone again, not UTC.
        if (zone == "EST5EDT") {
            std::tm local = calendar(1970, 1, 1);
            // Midnight in a zone five hours behind UTC is 05:00 UTC, which is 18000 seconds. A
            // zone left at UTC would give 0.
            EXPECT_EQ(std::mktime(&local), 5 * 3600);
        }
    }
}

TEST(MediaTime, BothConversionsReadTheCalendarAsUtc) {
    // A zone five hours west of UTC, so a conversion that used local time by mistake would be off
    // by 18000 seconds in each case.
    TimeZone setting(std::string("<-05>5"));
    struct Case {
        std::tm time;
        int64_t seconds;
    };
    const Case cases[] = {
        {calendar(2000, 2, 29, 12, 34, 56), 951827696},
        {calendar(2024, 12, 31, 23, 59, 59), 1735689599},
        {calendar(2038, 1, 19, 3, 14, 7), 2147483647},   // the last second 32 bits hold
        {calendar(2023, 13, 1), 1704067200},              // month 13 is January of the next year
        {calendar(2024, 3, 0), 1709164800},               // day 0 is the last day of February
        {calendar(2024, 1, 1, 0, 0, -1), 1704067199},     // seconds carry backwards
    };
    for (const Case& c : cases) {
        // my_timegm writes to the struct it is given, so it gets a copy and the case stays intact
        // for utcSeconds.
        std::tm forTimegm = c.time;
        EXPECT_EQ(MediaUtilities::my_timegm(&forTimegm), c.seconds) << c.seconds;
        EXPECT_EQ(MediaUtilities::utcSeconds(c.time), c.seconds) << c.seconds;
    }
}

TEST(MediaTime, MyTimegmNormalisesTheFieldsItIsGiven) {
    // Month 13 of 2023 is January 2024, and its day 32 is 1 February. That gives tm_year 124,
    // tm_mon 1 and tm_mday 1.
    std::tm time = calendar(2023, 13, 32);
    MediaUtilities::my_timegm(&time);
    EXPECT_EQ(time.tm_year, 2024 - 1900);
    EXPECT_EQ(time.tm_mon, 1);
    EXPECT_EQ(time.tm_mday, 1);
}

TEST(MediaTime, UtcSecondsStaysRightPast2038AndBefore1970) {
    EXPECT_EQ(MediaUtilities::utcSeconds(calendar(2100, 1, 1)), int64_t{4102444800});
    // One second more than a signed 32-bit count can hold, so the result has to be 64 bits wide.
    EXPECT_EQ(MediaUtilities::utcSeconds(calendar(2038, 1, 19, 3, 14, 8)), int64_t{2147483648});
    // Here -1 is a real time, the second before the epoch, and not a sign of failure.
    EXPECT_EQ(MediaUtilities::utcSeconds(calendar(1969, 12, 31, 23, 59, 59)), -1);
    // 1900 was not a leap year: 1 March comes 59 days after 1 January, not 60.
    EXPECT_EQ(MediaUtilities::utcSeconds(calendar(1900, 3, 1)), int64_t{-2203891200});
    std::tm untouched = calendar(2023, 13, 32);
    MediaUtilities::utcSeconds(untouched);
    // Unlike my_timegm, utcSeconds leaves its argument alone: month 13 is still stored as 12.
    EXPECT_EQ(untouched.tm_mon, 12);
}

}  // namespace
