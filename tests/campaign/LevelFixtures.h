#pragma once
// Levels in a chosen state for the campaign tests: some goals complete, some under way.

#include <cstddef>
#include <vector>

#include "campaign/GameLevel.h"

namespace campaign_test {

// Level `number` with the missions at the places `done` complete (listed in that order) and the
// others at the progress given by place in `progress` (0 beyond it).
inline GameLevel levelWith(int number, const std::vector<std::size_t>& done, const std::vector<int>& progress = {}) {
    GameLevel level(number);
    for (std::size_t i = 0; i < level.missions.size() && i < progress.size(); ++i) level.missions[i].progress = progress[i];
    for (std::size_t i : done) {
        level.missions[i].progress = level.missions[i].target;
        level.completedMissions.push_back(level.missions[i].identifier);
    }
    return level;
}

// Level `number` with every mission complete.
inline GameLevel completedLevel(int number) {
    std::vector<std::size_t> all(GameLevel(number).missions.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    return levelWith(number, all);
}

}  // namespace campaign_test
