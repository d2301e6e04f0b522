/*
 * Builds stored names from a mode prefix, a fixed stem and decimal numbers. The spelling is the
 * contract with values already saved: a changed separator or order would look them up under
 * another name, where they read as never written.
 */
#include "core/StoredKeys.h"

namespace StoredKeys {

std::string prefixedKey(std::string_view prefix, std::string_view key) {
    std::string name;
    name.reserve(prefix.size() + key.size());
    name.append(prefix).append(key);
    return name;
}

std::string missionProgressKey(std::string_view prefix, int missionIdentifier, int levelNumber) {
    const std::string mission = std::to_string(missionIdentifier);
    // The mission number appears on both sides of the level, and both are part of the name.
    return prefixedKey(prefix, MISSIONS_COMPLETED_PROGRESS_KEY) + "_" + mission + "_" +
           std::to_string(levelNumber) + "_" + mission;
}

std::string levelPrizeKey(std::string_view prefix, int levelNumber) {
    return prefixedKey(prefix, HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED) + "_" +
           std::to_string(levelNumber);
}

std::string levelGoalsSeenKey(std::string_view prefix, int levelNumber) {
    return prefixedKey(prefix, HAS_SEEN_LEVEL_GOALS_FIRST_TIME) + std::to_string(levelNumber);
}

}  // namespace StoredKeys
