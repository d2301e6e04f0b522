#pragma once
// The media helpers every screen uses: sound effects, the one music track, fonts, resource names
// and one calendar conversion. No code plays a sound or starts the music except through these, so
// the player's two switches in the settings store ("PLAY_SOUND_KEY", "PLAY_BACKGROUND_MUSIC_KEY",
// both off when never written) are always respected. Sounds go to the engine's current audio
// engine; resource names are relative to the resource root ("res/coin.mp3"). Main thread only.

#include <cstdint>
#include <ctime>
#include <string>

// The game reaches these through `Utilities` (ui/Utilities.h), which joins them with the UI
// helpers; code below the UI layer calls them as MediaUtilities.
class MediaUtilities {
public:
    using EffectId = unsigned int;  // 0 names no playback

    // [Sound effects]
    // Plays `file` once (or until stopped, with `loop`) at pitch 1, centred, full gain, and returns
    // its id; returns 0 and plays nothing while sound is switched off.
    static EffectId playSoundEffect(const std::string& file, bool loop = false);
    // The sound of every button: "res/button.mp3", once.
    static void playButtonEffect();
    // Stops that playback; 0 or a finished one does nothing.
    static void stopSoundEffect(EffectId id);
    // Loads every effect of the game, so the first play of each starts at once. Run at launch.
    static void preloadSoundEffects();

    // [Background music]
    // Starts `file` looping, unless music is switched off or a track is already playing (the
    // running track is never restarted).
    static void playBackgroundMusic(const std::string& file);
    // Stops the music and keeps its data, so the next start begins at once, from the beginning.
    static void stopBackgroundMusic();

    // [Fonts] A font file for English; "" for any other language, which text widgets take as the
    // system font (it has the letters the bundled faces lack).
    static std::string normalFont();
    static std::string biryaniFont();

    // [Resources]
    // `name` as a path relative to the resources: "res/" + name (never an absolute path, since
    // the host resolves it inside its own package).
    static std::string fullPathForFileName(const std::string& name);

    // [Time]
    // Seconds since the epoch of `time` read as UTC, narrowed to 32 bits as stored callers expect.
    // It leaves the process's environment (TZ) alone, so any thread may read the time zone
    // meanwhile. `time`'s fields are normalised as mktime does; -1 when the conversion fails.
    static int32_t my_timegm(std::tm* time);
    // The same reading of `time` as UTC in 64-bit seconds, by arithmetic alone: it leaves the
    // environment alone, never fails, works past 2038, and does not change `time` (out-of-range
    // fields carry over as mktime's would: month 12 is January of the next year).
    static int64_t utcSeconds(const std::tm& time);
};
