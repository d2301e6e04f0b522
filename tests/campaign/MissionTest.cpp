#include "campaign/Mission.h"

#include "tests/campaign/TurnFixture.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Mission, MadeNineReadsTheChainWithoutItsBlocks) {
    struct Case {
        const char* chain;
        bool made;
    };
    const Case cases[] = {
        {"4 + 5", true},
        {"9 - 3 + 3", true},
        {"2 x 3 + 3", true},
        {"4 # + # 5 #", true},   // blocks play no part, wherever they stand
        {"4 5", false},          // two cells are too few
        {"9 # #", false},        // blocks do not make up the three
        {"9 x 1 +", false},      // ends on an operator
        {"1 + 2 x 4", false},    // 12, read left to right
        {"3 - 5", false},
        {"x 3 3", false},        // 0 x 3 x 3
        {"2 3 + 4", true},       // two numbers in a row both take the pending plus
        // 8^11 + 9 would wrap a 32-bit int to exactly 9; its true value is far from it.
        {"8 x 8 x 8 x 8 x 8 x 8 x 8 x 8 x 8 x 8 x 8 + 9", false},
    };
    for (const Case& c : cases) {
        const Turn turn = turnOf(c.chain);
        EXPECT_EQ(Mission::madeNine(turn.removed, turn.board), c.made) << c.chain;
    }
    const Turn missing = turnOf("4 + 5");
    EXPECT_FALSE(Mission::madeNine({0, 1, 99}, missing.board));  // 99 is no cell: no number last
}

TEST(Mission, CountsRemovedCellsByCellEquality) {
    const Turn turn = turnOf("3 x 3 + 3 - 3 # #");
    const QuontaNode three = QuontaNode::numberCell(3, /*isGold=*/true);  // gold plays no part
    EXPECT_EQ(Mission::occurancesOfNodeInAnswer(three, turn.removed, turn.board), 4);
    EXPECT_EQ(Mission::occurancesOfNodeInAnswer(QuontaNode::blockCell(StoneLeft), turn.removed,
                                                turn.board),
              2);
    EXPECT_EQ(Mission::occurancesOfNodeInAnswer(QuontaNode::operatorCell(OpMultiply),
                                                turn.removed, turn.board),
              1);
    EXPECT_TRUE(Mission::findNodeInAnswer(three, 4, turn.removed, turn.board));
    EXPECT_FALSE(Mission::findNodeInAnswer(three, 5, turn.removed, turn.board));
    EXPECT_TRUE(Mission::nodesAreNotInAnswer({QuontaNode::numberCell(9)}, turn.removed, turn.board));
    EXPECT_FALSE(Mission::nodesAreNotInAnswer(
        {QuontaNode::numberCell(9), QuontaNode::operatorCell(OpMinus)}, turn.removed, turn.board));
}

TEST(Mission, FindsARowOrColumnCoveredByTheRemovedIndexes) {
    struct Case {
        std::vector<int> removed;
        int width;
        bool row;
        bool column;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, 5, true, false},
        {{24, 22, 20, 23, 21}, 5, true, false},       // the top row, in any order
        {{4, 9, 14, 19, 24}, 5, false, true},         // the right column
        {{0, 5, 10, 15, 20, 1, 2, 3, 4}, 5, true, true},
        {{0, 1, 2, 3, 5}, 5, false, false},           // five cells across two rows
        {{0, 1, 2, 3, 3, 3}, 5, false, false},        // repeats do not fill a gap
        {{}, 5, false, false},
        {{0, 1, 2, 3, 4}, 0, false, false},           // no width, no line
        {{-5, -4, -3, -2, -1}, 5, false, false},      // no such cells
        {{0, 1, 3, 4}, 4, false, false},
        {{0, 1, 2, 3}, 4, true, false},
    };
    const Board board = turnOf("").board;
    for (const Case& c : cases) {
        EXPECT_EQ(Mission::removedARow(c.removed, board, c.width), c.row)
            << ::testing::PrintToString(c.removed) << " width " << c.width;
        EXPECT_EQ(Mission::removedAColumn(c.removed, board, c.width), c.column)
            << ::testing::PrintToString(c.removed) << " width " << c.width;
    }
}
