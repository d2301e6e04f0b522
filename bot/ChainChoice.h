#pragma once
// How the bot picks its chain: among every chain to 9 on the board it sees, the one that does the
// most for the level's goals still open (each goal it completes counts far more than anything
// else), then for the score and for keeping the board playable (blocks destroyed, blocks left).
// Plain values in and out, so the choice is tested on a record alone.

#include <optional>
#include <vector>

#include "bot/GoalRule.h"
#include "bot/ScreenRecord.h"
#include "rules/Board.h"

namespace bot {

// What taking one chain does, as far as goals go: counted on the chain and the blocks it takes.
struct ChainTraits {
    int cells = 0;  // the chain's own cells
    int numbers = 0;
    int pluses = 0, minuses = 0, multiplies = 0;
    int threes = 0;
    int blocks = 0;  // blocks that go with it
    int gold = 0;
    int points = 0;  // what the turn scores
    bool row = false, column = false;
};

ChainTraits traitsOf(const Board& board, const std::vector<int>& chain);

// True when taking a chain with `traits` completes `goal`, the game standing at `score` points
// after `turns` turns before it.
bool completes(const GoalRule& goal, const ChainTraits& traits, int score, int turns);

struct ChainChoice {
    std::vector<int> chain;
    double value = 0;
    int goalsCompleted = 0;
};

// The best of `chains` (each a chain to 9 on `screen.board`) for the goals on `screen`; nullopt
// when there is none.
std::optional<ChainChoice> chooseChain(const ScreenRecord& screen, const std::vector<std::vector<int>>& chains);

}  // namespace bot
