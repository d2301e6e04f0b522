// The model's counters at the limits of what a store may hold: every addition a turn makes
// saturates at Counters::kMaxCounter (run under UBSan, an overflow would abort).
#include "game/PlayModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/Counters.h"
#include "tests/game/BoardRows.h"

namespace {

using Counters::kMaxCounter;

TEST(PlayModelAtTheLimits, TurnsScoreAndGoldStopAtTheLargestCount) {
    const std::vector<QuontaNode> fourPlusFive{QuontaNode::numberCell(4), QuontaNode::operatorCell(OpPlus),
                                               QuontaNode::numberCell(5)};
    // INT_MAX never comes from a load (counters are clamped there) but must not overflow either.
    for (int start : {kMaxCounter - 1, kMaxCounter, INT_MAX}) {
        PlayModel model;
        model.board = play::boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "8 + 1 x 9", "4* + 5 - 2"});
        model.gameLevel = std::make_unique<GameLevel>(1);
        model.turns = start;
        model.score = start;
        model.goldCount = start;
        EXPECT_EQ(model.countTurn(), kMaxCounter) << start;
        EXPECT_EQ(model.countTurn(), kMaxCounter) << start;
        EXPECT_EQ(model.addScore(fourPlusFive), kMaxCounter) << start;
        std::vector<int> goldCell{0};
        model.removeCells(goldCell, true);
        EXPECT_EQ(model.goldCount, kMaxCounter) << start;
    }
}

}  // namespace
