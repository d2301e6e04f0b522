#include "game/BoardChanges.h"

#include <gtest/gtest.h>

#include "tests/game/play/PlayFixture.h"

namespace {

using play::boardFromRows;

Board without(Board board, const std::vector<int>& indexes) {
    for (int i : indexes) board.erase(i);
    return board;
}

TEST(BoardChanges, BlocksGoOnlyWhenTheirDotPointsAtTheChain) {
    // Bottom row 4 + 5 at 0, 1, 2. Above them: at 5 a block pointing down at the 4 (goes), at 6 one
    // pointing up (stays), at 7 one pointing left at the block at 6 (not in the chain: stays).
    // At 3 a block pointing left at the 5 (goes); at 4 one pointing right, off the board (stays).
    const Board board = boardFromRows({
        "1 1 1 1 1",
        "1 1 1 1 1",
        "1 1 1 1 1",
        "B U L 1 1",
        "4 + 5 L R",
    });
    EXPECT_EQ(BoardChanges::blocksRemovedWith(board, {0, 1, 2}), (std::vector<int>{3, 5}));
    EXPECT_EQ(BoardChanges::blocksRemovedWith(board, {}), (std::vector<int>{}));
}

TEST(BoardChanges, RemainingCellsFallByTheGapsBelowThem) {
    const Board full = boardFromRows({
        "1 2 3 4 5",
        "6 7 8 9 1",
        "2 3 4 5 6",
        "7 8 9 1 2",
        "3 4 5 6 7",
    });
    struct Case {
        const char* what;
        std::vector<int> removed;
        std::vector<TileFall> falls;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a top cell leaves nothing to fall", {24}, {}},
        {"the bottom of a column", {0}, {{5, 0, 1}, {10, 5, 2}, {15, 10, 3}, {20, 15, 4}}},
        {"two apart in one column", {1, 11},
         {{6, 1, 1}, {16, 6, 3}, {21, 11, 4}}},
        {"a row across three columns", {0, 1, 2},
         {{5, 0, 1}, {10, 5, 2}, {15, 10, 3}, {20, 15, 4},
          {6, 1, 1}, {11, 6, 2}, {16, 11, 3}, {21, 16, 4},
          {7, 2, 1}, {12, 7, 2}, {17, 12, 3}, {22, 17, 4}}},
        {"a column's middle, in any order", {13, 8},
         {{18, 8, 3}, {23, 13, 4}}},
    };
    for (const Case& c : cases) {
        Board board = without(full, c.removed);
        EXPECT_EQ(BoardChanges::fallsAfterRemoving(board, c.removed), c.falls) << c.what;
        BoardChanges::applyFalls(board, c.falls);
        // Afterwards exactly the top cells of the processed columns are empty.
        std::vector<int> expectedEmpty;
        for (int col = 0; col < kBoardColumns; ++col) {
            int gaps = 0;
            for (int i : c.removed) gaps += i % kBoardColumns == col;
            for (int row = kBoardRows - gaps; row < kBoardRows; ++row) expectedEmpty.push_back(row * 5 + col);
        }
        std::sort(expectedEmpty.begin(), expectedEmpty.end());
        EXPECT_EQ(BoardChanges::emptyIndexes(board), expectedEmpty) << c.what;
    }
}

TEST(BoardChanges, AFallingBlockTurnsOnceHoweverFarItFalls) {
    Board board = boardFromRows({
        "U 1 1 1 1",
        "1 1 1 1 1",
        "1 1 1 1 1",
        "1 1 1 1 1",
        "1 1 1 1 1",
    });
    const std::vector<int> removed = {0, 5, 10};  // the block at 20 falls three rows, to 5
    board = without(board, removed);
    BoardChanges::applyFalls(board, BoardChanges::fallsAfterRemoving(board, removed));
    ASSERT_TRUE(board.count(5));
    EXPECT_TRUE(board.at(5).isBlock());
    EXPECT_EQ(board.at(5).stoneDirection, StoneRight);
    EXPECT_EQ(BoardChanges::blockCount(board), 1);
}

}  // namespace
