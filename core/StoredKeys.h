#pragma once
// Every name under which the game keeps a value in the settings store, spelled exactly as it is
// stored, and the builders of the names that carry a mode prefix or numbers. A per-mode key's full
// name is the mode's prefix followed by the key ("" for the campaign and gold rush, "ENDLESS_" for
// endless). Numbers in names are plain decimal without leading zeros. Types and defaults are noted
// on each key; a key never written reads as that default.

#include <string>
#include <string_view>

namespace StoredKeys {

// [Mode prefixes]
inline constexpr char CAMPAIGN_KEY_PREFIX[] = "";
inline constexpr char GOLD_RUSH_KEY_PREFIX[] = "";
inline constexpr char ENDLESS_KEY_PREFIX[] = "ENDLESS_";

// [Settings and routing] shared by every mode
inline constexpr char HAS_SEEN_TUTORIAL_KEY[] = "HAS_SEEN_TUTORIAL_KEY";          // bool, false
inline constexpr char PLAY_SOUND_KEY[] = "PLAY_SOUND_KEY";                        // bool, false
inline constexpr char PLAY_BACKGROUND_MUSIC_KEY[] = "PLAY_BACKGROUND_MUSIC_KEY";  // bool, false
inline constexpr char NIGHT_MODE_KEY[] = "NIGHT_MODE_KEY";                        // bool, false
inline constexpr char HIGH_CONTRAST_KEY[] = "HIGH_CONTRAST_KEY";                  // bool, false
inline constexpr char LAST_PAGE_KEY[] = "LAST_PAGE_KEY";                          // string, ""
inline constexpr char APP_VERSION_KEY[] = "APP_VERSION_KEY";                      // string, ""

// The values LAST_PAGE_KEY holds: the page the next launch opens.
inline constexpr char CAMPAIGN_PAGE_KEY[] = "CAMPAIGN_PAGE_KEY";
inline constexpr char ENDLESS_PAGE_KEY[] = "ENDLESS_PAGE_KEY";
inline constexpr char TITLE_PAGE_KEY[] = "TITLE_PAGE_KEY";  // title screen and gold rush

// [Coins and records] shared by every mode
inline constexpr char NUM_OF_STARS_KEY[] = "NUM_OF_STARS_KEY";      // int, 0: the gold coin balance
inline constexpr char NUM_OF_SILVERS_KEY[] = "NUM_OF_SILVERS_KEY";  // int, 0: the silver coins
inline constexpr char HIGH_SCORE_KEY[] = "HIGH_SCORE_KEY";          // int, 0

// [Game in progress] per mode: use with prefixedKey()
inline constexpr char SEQUENCES_KEY_KEY[] = "SEQUENCES_KEY_KEY";        // blob of int32 indexes, null
inline constexpr char SEQUENCES_VALUE_KEY[] = "SEQUENCES_VALUE_KEY";    // blob of 20-byte cells, null
inline constexpr char CURRENT_SCORE_KEY[] = "CURRENT_SCORE_KEY";        // int, 0
inline constexpr char NUM_OF_SUCCESSES_KEY[] = "NUM_OF_SUCCESSES_KEY";  // int, 0
inline constexpr char GAME_LEVEL_KEY[] = "GAME_LEVEL_KEY";  // int, 0 (read as the mode's default)
inline constexpr char IS_TIMER_RUNNING_KEY[] = "IS_TIMER_RUNNING_KEY";  // bool, false

// [Campaign progress] per mode: the stems of the names built below
inline constexpr char MISSIONS_COMPLETED_PROGRESS_KEY[] = "MISSIONS_COMPLETED_PROGRESS_KEY";
inline constexpr char HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED[] =
    "HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED";
inline constexpr char HAS_SEEN_LEVEL_GOALS_FIRST_TIME[] = "HAS_SEEN_LEVEL_GOALS_FIRST_TIME";

// [Hints already seen] per mode: use with prefixedKey()
inline constexpr char HAS_SEEN_TAP_ME_KEY[] = "HAS_SEEN_TAP_ME_KEY";              // bool, false
inline constexpr char HAS_SEEN_EARN_COINS_INFO[] = "HAS_SEEN_EARN_COINS_INFO";    // bool, false

// [Gold rush, items and gacha] shared by every mode
inline constexpr char LAST_GOLD_RUSH_DATE_KEY[] = "LAST_GOLD_RUSH_DATE_KEY";  // string, "" (ready)
inline constexpr char USER_ITEMS_KEY[] = "USER_ITEMS_KEY";              // blob of 16-byte items
inline constexpr char USER_ITEMS_COUNT_KEY[] = "USER_ITEMS_COUNT_KEY";  // blob of int32 counts
inline constexpr char HAS_DONE_RARE_GACHA_KEY[] = "HAS_DONE_RARE_GACHA_KEY";  // bool, false

// [Full names]
// The mode's prefix followed by the key: prefixedKey("ENDLESS_", CURRENT_SCORE_KEY) is
// "ENDLESS_CURRENT_SCORE_KEY".
std::string prefixedKey(std::string_view prefix, std::string_view key);

// Progress of one mission on one level (int; written as float 0.0 by a full clear, so read it
// through a getter that converts numbers): prefix + "MISSIONS_COMPLETED_PROGRESS_KEY_" + mission
// + "_" + level + "_" + mission. Mission 10 on level 3 of the campaign is
// "MISSIONS_COMPLETED_PROGRESS_KEY_10_3_10".
std::string missionProgressKey(std::string_view prefix, int missionIdentifier, int levelNumber);

// Whether the reward for completing a level was paid (bool, false):
// prefix + "HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_" + level.
std::string levelPrizeKey(std::string_view prefix, int levelNumber);

// Whether the level's goals were shown once on their own (bool, false):
// prefix + "HAS_SEEN_LEVEL_GOALS_FIRST_TIME" + level, with no separator before the number.
std::string levelGoalsSeenKey(std::string_view prefix, int levelNumber);

}  // namespace StoredKeys
