#pragma once
// A campaign level as the game keeps it: its number, its title, its missions in the level table's
// order (each with its own progress) and the identifiers of the missions found complete, in the
// order they were found. A plain value, copied freely. Levels 1..13 have missions; any other
// number (14 is endless mode and the campaign after its end, 0 or less a damaged store) has none,
// never counts as complete and shows no percentage.

#include "campaign/GameEvent.h"
#include "campaign/Mission.h"
#include "campaign/MissionIdentifier.h"
#include "rules/Board.h"

#include <span>
#include <string>
#include <vector>

struct GameLevel {
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastCampaignLevel = 13;
    static constexpr int kEndlessLevel = 14;  // after the campaign, and the level of endless mode

    int levelNumber = 0;
    std::string title;  // translated when the level is made: "FINAL LEVEL" for 13, else "Level N"
    std::vector<Mission> missions;
    std::vector<MissionIdentifier> completedMissions;

    // The level's title and missions from the table, every progress 0, none completed.
    explicit GameLevel(int levelNumber);

    // The mission identifiers of a level in the table's order; empty outside 1..13.
    static std::span<const MissionIdentifier> missionsOfLevel(int levelNumber);
    // "FINAL LEVEL" for level 13, otherwise "Level" and the number, translated.
    static std::string titleFor(int levelNumber);
    // True for 1..13, the levels that have goals.
    static bool isCampaignLevel(int levelNumber);

    // True when `identifier` is in completedMissions.
    bool hasCompleted(MissionIdentifier identifier) const;
    // Completed missions, counted once each and never more than the level has.
    int completedCount() const;
    // A campaign level whose every mission is completed. A level without missions never is, so
    // the campaign never moves on past its end.
    bool isComplete() const;
    // The whole part of completed / missions x 100 (0..100); 0 for a level without missions.
    int completionPercentage() const;
    // The level bar's text: the title and " (Completed)" when complete, otherwise the title and
    // " (2 of 5 goals)" (translated); the title alone for a level without missions.
    std::string progressText() const;

    // Feeds one event (see Mission::update for the event data, borrowed for the call) to every
    // mission not yet completed, in order, and appends those that complete. Sets
    // *missionAchieved (when not null) to whether this call appended any.
    void update(int score, int turns, const std::vector<int>& removed, const Board& board,
                int width, GameEvent event, bool* missionAchieved);
};
