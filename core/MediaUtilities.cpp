/*
 * Checks the stored switches each time a sound or the music is started, chooses fonts by device
 * language, and turns calendar times into seconds by counting days. Stopping ignores the switches,
 * so playback begun before a switch went off can still be ended. my_timegm takes its seconds from
 * utcSeconds and then rewrites the caller's fields from them.
 */
#include "core/MediaUtilities.h"

#include <cassert>
#include <cstdlib>
#include <optional>

#include "core/StoredKeys.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/SettingsStore.h"

namespace {

bool isSwitchedOn(const char* key) { return engine::SettingsStore::getInstance().getBool(key, false); }

bool isEnglish() { return engine::Device::getLanguageCode() == "en"; }

// Days from 1970-01-01 to the given proleptic Gregorian date (month 1..12), for any year.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, so the leap day falls at the end of a year and shifts no later
    // month. January and February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so a negative year is shifted by 399 to round down:
    // year -1 gives era -1 and yearOfEra 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;                                   // 0..399
    // March is month 0 here, and (153 * m + 2) / 5 is the number of days before month m: for
    // April, m = 1 and 155 / 5 = 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // 0..365
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Check with 1970-01-01: the year becomes 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra
    // 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

MediaUtilities::EffectId MediaUtilities::playSoundEffect(const std::string& file, bool loop) {
    if (!isSwitchedOn(StoredKeys::PLAY_SOUND_KEY)) return 0;
    return engine::AudioEngine::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void MediaUtilities::playButtonEffect() { playSoundEffect("res/button.mp3", false); }

void MediaUtilities::stopSoundEffect(EffectId id) { engine::AudioEngine::getInstance().stopEffect(id); }

void MediaUtilities::preloadSoundEffects() {
    static const char* const effects[] = {
        "res/tap-on-tile.wav",      "res/backgroundmusic.wav", "res/button.mp3",
        "res/tap-on-nine.mp3",      "res/clock-ticking.mp3",   "res/coin.mp3",
        "res/notquonta.mp3",        "res/levelcompleted.mp3",  "res/mission.mp3",
        "res/normalgachaget.mp3",   "res/raregachaget.mp3",    "res/gameover.mp3",
    };
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const char* effect : effects) audio.preloadEffect(effect);
}

void MediaUtilities::playBackgroundMusic(const std::string& file) {
    if (!isSwitchedOn(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY)) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (audio.isBackgroundMusicPlaying()) return;
    audio.playBackgroundMusic(file, true);
}

void MediaUtilities::stopBackgroundMusic() { engine::AudioEngine::getInstance().stopBackgroundMusic(false); }

std::string MediaUtilities::normalFont() { return isEnglish() ? "fonts/OpenSans-Regular.ttf" : ""; }

std::string MediaUtilities::biryaniFont() { return isEnglish() ? "fonts/Biryani-Heavy.ttf" : ""; }

std::string MediaUtilities::fullPathForFileName(const std::string& name) { return "res/" + name; }

int32_t MediaUtilities::my_timegm(std::tm* time) {
    assert(time && "my_timegm needs a calendar time to convert; pass the address of a std::tm");
    // By arithmetic, not by switching the process's TZ around mktime: the environment is shared
    // with every thread (the Android host's among them) and setenv is not safe against them.
    const std::time_t seconds = static_cast<std::time_t>(utcSeconds(*time));
    // Filled separately, so a failed conversion leaves the caller's fields as they were.
    std::tm normalised{};
    if (!gmtime_r(&seconds, &normalised)) return -1;
    *time = normalised;
    return static_cast<int32_t>(seconds);
}

int64_t MediaUtilities::utcSeconds(const std::tm& time) {
    // Carry months into years first, flooring, so month -1 is December of the year before.
    const int64_t months = (int64_t{time.tm_year} + 1900) * 12 + time.tm_mon;
    // Subtracting 11 rounds a negative count down: -1 month gives year -1 and month 11, where
    // plain division would give year 0 and month -1.
    const int64_t year = months >= 0 ? months / 12 : (months - 11) / 12;
    const int64_t month = months - year * 12;  // 0..11
    // The day is added outside the calendar formula, so any value carries over: day 0 of March is
    // the last day of February.
    const int64_t days = daysFromCivil(year, month + 1, 1) + (int64_t{time.tm_mday} - 1);
    return days * 86400 + int64_t{time.tm_hour} * 3600 + int64_t{time.tm_min} * 60 + time.tm_sec;
}
