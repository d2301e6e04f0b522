/*
 * Encodes boards to two blobs and compares exact bytes or decodes them again, which fixes both the
 * saved layout and the round trip. The first test pins the bytes themselves, because a round trip
 * alone would still pass if encode and decode changed together.
 */
#include "game/BoardCodec.h"

#include "CellFixtures.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BoardCodec, WritesIndexesAndCellsAsLittleEndianInt32sWithNoHeader) {
    // Cell 3 goes in before cell 1, yet index 1 is expected first in both blobs, so the order is
    // by index and not by insertion.
    Board board;
    board[3] = cellOf(OpNone, -1, StoneRight, 0x01020304, 0);
    board[1] = cellOf(OpMinus, 0, StoneUp, -2, 0);

    const BoardCodec::Blobs blobs = BoardCodec::encode(board);

    EXPECT_EQ(blobs.indexes, (std::vector<std::uint8_t>{1, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(blobs.cells, (std::vector<std::uint8_t>{
                               4, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0xfe, 0xff, 0xff, 0xff,  0, 0, 0, 0,
                               5, 0, 0, 0,  0xff, 0xff, 0xff, 0xff,  3, 0, 0, 0,  4, 3, 2, 1,  0, 0, 0, 0}));
}

TEST(BoardCodec, AFullBoardTakes100And500BytesAndReadsBackFieldForField) {
    Board board = fullBoard();
    board[12] = cellOf(INT_MIN, INT_MAX, 3, INT_MIN, INT_MAX);  // every bit of every field kept

    const BoardCodec::Blobs blobs = BoardCodec::encode(board);

    // 25 cells take 4 bytes each for the index and 5 fields of 4 bytes for the content: 25 * 4 =
    // 100 and 25 * 20 = 500.
    EXPECT_EQ(blobs.indexes.size(), 100u);
    EXPECT_EQ(blobs.cells.size(), 500u);
    EXPECT_TRUE(sameBoard(board, BoardCodec::decode(blobs.indexes, blobs.cells)));
}

TEST(BoardCodec, AnEmptyBoardIsTwoEmptyBlobs) {
    const BoardCodec::Blobs blobs = BoardCodec::encode(Board{});
    EXPECT_TRUE(blobs.indexes.empty());
    EXPECT_TRUE(blobs.cells.empty());
    EXPECT_TRUE(BoardCodec::decode(blobs.indexes, blobs.cells).empty());
}
