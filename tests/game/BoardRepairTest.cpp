/*
 * Runs damaged and sound cells through the repair of one cell, then a sparse board through the
 * repair of a whole board. The cell table drives four checks per row: the repaired fields, their
 * soundness, that a second repair changes nothing, and that isSound agrees with whether the repair
 * had to change the stored cell. The board test then relies on the same cell rules and adds those
 * for missing and foreign indexes.
 */
#include "game/BoardRepair.h"

#include "CellFixtures.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct RepairCase {
    const char* what;
    QuontaNode stored;
    QuontaNode repaired;
};

// A number from 1 to 9 wins over the op, so plus on a 4 becomes a plain 4. With a number outside
// -1 and 1 to 9, a known operator wins and its number becomes 0; otherwise the cell is a block
// with number -1. The spare value is kept in each row, even INT_MIN.
const RepairCase kRepairs[] = {
    // Sound cells stay exactly as they are.
    {"a number", cellOf(OpNone, 7, StoneUp, 3, 0), cellOf(OpNone, 7, StoneUp, 3, 0)},
    {"a gold number", cellOf(OpNone, 9, StoneUp, 0, 1), cellOf(OpNone, 9, StoneUp, 0, 1)},
    {"an operator", cellOf(OpMinus, 0, StoneUp, 5, 0), cellOf(OpMinus, 0, StoneUp, 5, 0)},
    {"a block pointing right", cellOf(OpNone, -1, StoneRight, 8, 0), cellOf(OpNone, -1, StoneRight, 8, 0)},
    // The board build's own cases.
    {"op 0 and number 0 is a block", cellOf(0, 0, StoneLeft, 0, 0), cellOf(OpNone, -1, StoneLeft, 0, 0)},
    {"a minus with number 12 is a minus", cellOf(OpMinus, 12, StoneUp, 0, 0), cellOf(OpMinus, 0, StoneUp, 0, 0)},
    {"OpNone with number 0 is a block", cellOf(OpNone, 0, StoneBottom, 4, 0), cellOf(OpNone, -1, StoneBottom, 4, 0)},
    {"number 10 with an unknown op is a block", cellOf(77, 10, StoneUp, 0, 0), cellOf(OpNone, -1, StoneUp, 0, 0)},
    {"number -2 with plus is a plus", cellOf(OpPlus, -2, StoneUp, 0, 0), cellOf(OpPlus, 0, StoneUp, 0, 0)},
    {"the lowest int is a block", cellOf(INT_MIN, INT_MIN, StoneUp, INT_MIN, INT_MIN), cellOf(OpNone, -1, StoneUp, INT_MIN, 0)},
    // Fields the game could not draw or would score wrongly.
    {"a number carrying an operator kind takes OpNone", cellOf(OpPlus, 4, StoneUp, 0, 0), cellOf(OpNone, 4, StoneUp, 0, 0)},
    {"a block carrying an operator kind takes OpNone", cellOf(OpMultiply, -1, StoneUp, 0, 0), cellOf(OpNone, -1, StoneUp, 0, 0)},
    {"a block pointing 7 points up", cellOf(OpNone, -1, 7, 2, 0), cellOf(OpNone, -1, StoneUp, 2, 0)},
    {"a block pointing -1 points up", cellOf(OpNone, -1, -1, 0, 0), cellOf(OpNone, -1, StoneUp, 0, 0)},
    {"a gold operator loses its gold", cellOf(OpPlus, 0, StoneUp, 0, 1), cellOf(OpPlus, 0, StoneUp, 0, 0)},
    {"a gold block loses its gold", cellOf(OpNone, -1, StoneUp, 0, 5), cellOf(OpNone, -1, StoneUp, 0, 0)},
    {"a cell made a block loses its gold and bad direction", cellOf(9, 0, 12, 6, 1), cellOf(OpNone, -1, StoneUp, 6, 0)},
};

}  // namespace

TEST(BoardRepair, MakesEveryStoredCellOneTheGameCanDrawAndScore) {
    for (const RepairCase& c : kRepairs) {
        SCOPED_TRACE(c.what);
        const QuontaNode repaired = BoardRepair::repairedCell(c.stored);
        EXPECT_TRUE(sameFields(repaired, c.repaired)) << "got " << repaired;
        EXPECT_TRUE(BoardRepair::isSound(repaired));
        EXPECT_TRUE(sameFields(BoardRepair::repairedCell(repaired), repaired)) << "not idempotent";
        // Ties the two functions together: minus with number 12 is repaired to number 0, so
        // isSound must be false for the stored cell, while a plain 7 comes back unchanged and must
        // be sound.
        EXPECT_EQ(BoardRepair::isSound(c.stored), sameFields(c.stored, c.repaired));
    }
}

TEST(BoardRepair, CompletesABoardWithBlocksForMissingIndexesAndDropsOthers) {
    Board stored;
    stored[0] = cellOf(OpNone, 3, StoneUp, 0, 1);
    stored[7] = cellOf(OpMinus, 12, StoneUp, 0, 0);
    stored[24] = cellOf(OpNone, -1, StoneLeft, 9, 0);
    // 25 and -1 lie just outside the range 0 to 24. Both hold a sound 5, so they can only be
    // dropped for their index.
    stored[25] = cellOf(OpNone, 5, StoneUp, 0, 0);
    stored[-1] = cellOf(OpNone, 5, StoneUp, 0, 0);

    const Board board = BoardRepair::completedBoard(stored);

    ASSERT_EQ(board.size(), 25u);
    EXPECT_EQ(board.begin()->first, 0);
    EXPECT_EQ(board.rbegin()->first, 24);
    EXPECT_TRUE(sameFields(board.at(0), stored[0]));
    EXPECT_TRUE(sameFields(board.at(7), cellOf(OpMinus, 0, StoneUp, 0, 0)));
    EXPECT_TRUE(sameFields(board.at(24), stored[24]));
    // Index 1 was never stored, so it is filled with a block pointing up.
    EXPECT_TRUE(sameFields(board.at(1), QuontaNode::blockCell(StoneUp)));
    for (const auto& [index, cell] : board) EXPECT_TRUE(BoardRepair::isSound(cell)) << index;
}
