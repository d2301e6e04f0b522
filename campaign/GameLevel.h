#pragma once
// A campaign level as the game keeps it: its number, its missions in the level table's order
// (each with its own progress) and the identifiers of the missions found complete, in the order
// they were found. A plain value, copied freely. Levels 1..13 have missions; any other number
// (14 is endless mode and the campaign after its end) has none.

#include "campaign/GameEvent.h"
#include "campaign/Mission.h"
#include "campaign/MissionIdentifier.h"
#include "rules/Board.h"

#include <span>
#include <vector>

struct GameLevel {
    int levelNumber = 0;
    std::vector<Mission> missions;
    std::vector<MissionIdentifier> completedMissions;

    // The level's missions from the table, every progress 0, none completed.
    explicit GameLevel(int levelNumber);

    // The mission identifiers of a level in the table's order; empty outside 1..13.
    static std::span<const MissionIdentifier> missionsOfLevel(int levelNumber);

    // True when `identifier` is in completedMissions.
    bool hasCompleted(MissionIdentifier identifier) const;

    // Feeds one event (see Mission::update for the event data, borrowed for the call) to every
    // mission not yet completed, in order, and appends those that complete. Sets
    // *missionAchieved (when not null) to whether this call appended any.
    void update(int score, int turns, const std::vector<int>& removed, const Board& board,
                int width, GameEvent event, bool* missionAchieved);
};
