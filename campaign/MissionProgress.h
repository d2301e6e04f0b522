#pragma once
// The rule by which each kind of mission judges one event: a pure function of the event data and
// the mission's own progress. It draws nothing and stores nothing. Single-step goals complete at
// progress 1; streaks count successive nines and fall back to 0 on any turn that is not one;
// hint and item events reach only the two goals that ask for them.

#include "campaign/GameEvent.h"
#include "campaign/Mission.h"
#include "rules/Board.h"

#include <vector>

class MissionProgress {
public:
    // Applies `mission`'s rule to the event (see Mission::update for the event data) and returns
    // true when the mission is complete after it. Identifiers outside 0..43 never succeed.
    static bool update(Mission& mission, int score, int turns, const std::vector<int>& removed,
                       const Board& board, int width, GameEvent event);
};
