/*
 * Reads and writes campaign progress through keys made of the mode's prefix, the mission and the
 * level. No state is kept here: each function works on the store it is given, and those that
 * change it stage all their values and then flush once. The one-time actions, paying a reward and
 * showing goals, each test a stored flag and set it before they report success.
 */
#include "campaign/LevelProgress.h"

#include "core/Counters.h"
#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"

namespace LevelProgress {

namespace {

// The level is part of the key, so the same mission on two levels, such as the streak of 60 on
// levels 12 and 13, is stored separately.
std::string missionKey(std::string_view prefix, int levelNumber, MissionIdentifier mission) {
    return StoredKeys::missionProgressKey(prefix, static_cast<int>(mission), levelNumber);
}

}  // namespace

int storedProgress(const engine::SettingsStore& store, std::string_view prefix, int levelNumber,
                   MissionIdentifier mission) {
    return store.getInt(missionKey(prefix, levelNumber, mission), 0);
}

bool hasCompletedAllLevels(const engine::SettingsStore& store, std::string_view prefix) {
    // Built only for its mission list and targets; the progress inside these fresh missions is 0
    // and is not looked at.
    const GameLevel last(GameLevel::kLastCampaignLevel);
    for (const Mission& mission : last.missions) {
        // Read as a float, as a full clear writes it; done only at the target, like everywhere else.
        const float progress = store.getFloat(missionKey(prefix, last.levelNumber, mission.identifier), 0.f);
        if (progress < static_cast<float>(mission.target)) return false;
    }
    // With no missions the loop would find nothing unfinished, so an empty list has to be refused
    // here.
    return !last.missions.empty();
}

bool clearAllLevelsProgress(engine::SettingsStore& store, std::string_view prefix) {
    store.clearBlob(StoredKeys::prefixedKey(prefix, StoredKeys::SEQUENCES_KEY_KEY));
    store.clearBlob(StoredKeys::prefixedKey(prefix, StoredKeys::SEQUENCES_VALUE_KEY));
    store.setInt(StoredKeys::prefixedKey(prefix, StoredKeys::CURRENT_SCORE_KEY), 0);
    store.setInt(StoredKeys::prefixedKey(prefix, StoredKeys::NUM_OF_SUCCESSES_KEY), 0);
    // Forgetting the level means storing 0, a number that isCampaignLevel rejects.
    store.setInt(StoredKeys::prefixedKey(prefix, StoredKeys::GAME_LEVEL_KEY), 0);
    for (int level = GameLevel::kFirstLevel; level <= GameLevel::kLastCampaignLevel; ++level) {
        for (MissionIdentifier mission : GameLevel::missionsOfLevel(level)) {
            store.setFloat(missionKey(prefix, level, mission), 0.f);
        }
    }
    return store.flush();
}

bool resetGameLevelProgress(engine::SettingsStore& store, std::string_view prefix, const GameLevel& level) {
    store.setInt(StoredKeys::prefixedKey(prefix, StoredKeys::GAME_LEVEL_KEY), level.levelNumber);
    for (const Mission& mission : level.missions) {
        // A target of 1 is either reached or not, so there is no running count to lose. A streak
        // stored as 12 of 20 goes back to 0.
        if (mission.target != 1) store.setInt(missionKey(prefix, level.levelNumber, mission.identifier), 0);
    }
    return store.flush();
}

std::optional<int> claimLevelReward(engine::SettingsStore& store, std::string_view prefix,
                                    const GameLevel& level, int gold) {
    if (!level.isComplete()) return std::nullopt;
    const std::string paid = StoredKeys::levelPrizeKey(prefix, level.levelNumber);
    // The flag belongs to the prefix and level, so completing the level again after a full clear
    // finds it set and pays nothing.
    if (store.getBool(paid, false)) return std::nullopt;
    const int balance = Counters::added(gold, kLevelReward);
    // The flag and the coins commit together: a process killed in between keeps neither.
    store.setBool(paid, true);
    // This key takes no prefix, unlike the flag above, so the balance is shared by all modes. A
    // balance of 95 is stored as 105.
    store.setInt(StoredKeys::NUM_OF_STARS_KEY, balance);
    store.flush();
    return balance;
}

bool takeFirstTimeGoals(engine::SettingsStore& store, std::string_view prefix, int levelNumber) {
    if (!GameLevel::isCampaignLevel(levelNumber)) return false;
    const std::string seen = StoredKeys::levelGoalsSeenKey(prefix, levelNumber);
    if (store.getBool(seen, false)) return false;
    // Marked before the caller shows anything, so asking again returns false even if the goals
    // were never displayed.
    store.setBool(seen, true);
    store.flush();
    return true;
}

}  // namespace LevelProgress
