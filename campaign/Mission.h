#pragma once
// One goal of a campaign level: which goal it is, how far it has come and where it completes.
// A plain value, copied freely and held by value in a level's mission list. Progress changes only
// through update() and when the level loads stored progress. Event data is passed by reference
// for the call only: `removed` lists board indexes (the selection in picking order, then the
// blocks a successful turn removes, by ascending index) and `board` is the board as it stood
// before the event removed anything. An index missing from the board reads as an all-zero cell.

#include "campaign/GameEvent.h"
#include "campaign/MissionIdentifier.h"
#include "rules/Board.h"
#include "rules/QuontaNode.h"

#include <string>
#include <vector>

struct Mission {
    int progress = 0;
    int target = 1;
    MissionIdentifier identifier = MissionTwoThrees;

    // A fresh mission: progress 0 and the target of its kind.
    explicit Mission(MissionIdentifier identifier);

    // True when progress has reached the target.
    bool isComplete() const { return progress == target; }

    // The whole part of progress / target x 100, clamped to 0..100 (exact: 29 of 50 is 58).
    int progressPercentage() const;

    // The goal's localised, filled-in text ("Reach 10000 points score.").
    std::string stringRepresentation() const;

    // Judges one event by this mission's rule and returns true when the mission is complete after
    // it. `width` is the board width (5). May change progress (streaks count up or fall to 0).
    bool update(int score, int turns, const std::vector<int>& removed, const Board& board,
                int width, GameEvent event);

    // [Predicates on the event data]
    // The removed cells that are not blocks number at least three, end on a number and, read
    // left to right, make exactly 9. Blocks in the list play no part.
    static bool madeNine(const std::vector<int>& removed, const Board& board);
    // At least `count` removed cells equal `cell` (numbers by value, operators by kind, any block).
    static bool findNodeInAnswer(const QuontaNode& cell, int count, const std::vector<int>& removed,
                                 const Board& board);
    // How many removed cells equal `cell`.
    static int occurancesOfNodeInAnswer(const QuontaNode& cell, const std::vector<int>& removed,
                                        const Board& board);
    // No removed cell equals any of `cells`.
    static bool nodesAreNotInAnswer(const std::vector<QuontaNode>& cells,
                                    const std::vector<int>& removed, const Board& board);
    // Every index of some row (index / width) is among the removed ones, in any order.
    static bool removedARow(const std::vector<int>& removed, const Board& board, int width);
    // Every index of some column (index % width) is among the removed ones; the board is square,
    // so a column has `width` cells.
    static bool removedAColumn(const std::vector<int>& removed, const Board& board, int width);
};
