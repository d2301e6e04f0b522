/*
 * Checks the points paid for each kind of cell, and that a chain is worth the plain sum of its
 * cells.
 */
#include "rules/Score.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A gold 7 pays the same 10 as a plain one, and a cell with number 0 and op value 0 pays nothing,
// unlike one built by blockCell.
TEST(Score, PaysEachKindOfCell) {
    struct Case {
        QuontaNode cell;
        int points;
    } cases[] = {
        {QuontaNode::numberCell(7), 10},
        {QuontaNode::numberCell(7, true), 10},
        {QuontaNode::blockCell(StoneRight), 1},
        {QuontaNode::operatorCell(OpMultiply), 100},
        {QuontaNode::operatorCell(OpPlus), 50},
        {QuontaNode::operatorCell(OpMinus), 50},
        {QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Score::scoreForNode(c.cell), c.points) << c.cell.stringRepresentation();
}

TEST(Score, SumsAChain) {
    EXPECT_EQ(Score::scoreWithNodes({}), 0);
    // 10 + 100 + 10 makes 120; the values 7 and 2 themselves do not count.
    EXPECT_EQ(Score::scoreWithNodes({QuontaNode::numberCell(7), QuontaNode::operatorCell(OpMultiply),
                                     QuontaNode::numberCell(2)}),
              120);
    EXPECT_EQ(Score::scoreWithNodes({QuontaNode::numberCell(4), QuontaNode::operatorCell(OpPlus),
                                     QuontaNode::numberCell(5)}),
              70);
}

}  // namespace
