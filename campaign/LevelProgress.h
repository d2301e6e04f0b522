#pragma once
// The campaign's progress as the settings store keeps it, read and written by plain functions so
// that any screen (the title screen, the play screen, the menu) can ask without building a game.
// `prefix` is the mode's key prefix ("" for the campaign). Each function that writes commits what
// it wrote in one flush and returns whether that flush reached the disk (on failure the store
// keeps the values staged and retries at its next flush).
//
// Mission progress keys hold numbers that are written as ints (the saved game) and as floats (a
// full clear); they are read through either getter, which converts.

#include <optional>
#include <string>
#include <string_view>

#include "campaign/GameLevel.h"

namespace engine {
class SettingsStore;
}

namespace LevelProgress {

inline constexpr int kLevelReward = 10;  // gold coins for a level completed the first time

// The stored progress of `mission` on `levelNumber` (0 when never stored).
int storedProgress(const engine::SettingsStore& store, std::string_view prefix, int levelNumber,
                   MissionIdentifier mission);

// True when every mission of the last level has reached its target in the store. A streak under
// way (1 of 60) is not done.
bool hasCompletedAllLevels(const engine::SettingsStore& store, std::string_view prefix);

// Starts the campaign again from level 1: forgets the board, score, turns and stored level, and
// stores 0.0 under every mission key of levels 1..13. Reward flags stay, so replaying pays nothing.
bool clearAllLevelsProgress(engine::SettingsStore& store, std::string_view prefix);

// Stores `level` as the current level and forgets the running streaks of its missions (missions
// whose target is not 1); completed single-step missions keep their progress.
bool resetGameLevelProgress(engine::SettingsStore& store, std::string_view prefix, const GameLevel& level);

// Pays the reward of a completed campaign level once: when it was never paid, marks it paid and
// stores `gold` + 10 (kept within the counters' range) as the gold balance in the same commit,
// and returns the new balance; otherwise (paid before, or not a completed campaign level) changes nothing and returns nullopt.
std::optional<int> claimLevelReward(engine::SettingsStore& store, std::string_view prefix,
                                    const GameLevel& level, int gold);

// True once per campaign level: the first call marks the level's goals as shown (flushed) and
// returns true; later calls, and levels outside 1..13, return false.
bool takeFirstTimeGoals(engine::SettingsStore& store, std::string_view prefix, int levelNumber);

}  // namespace LevelProgress
