#pragma once
// Cells compared field by field (QuontaNode's own == compares content only), readable in
// failure messages, and a full board that uses every kind of cell, with spare values and all four
// block directions, so a round trip that drops or swaps any field shows.

#include "rules/Board.h"
#include "rules/QuontaNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

inline QuontaNode cellOf(int op, int number, int direction, int spare, int gold) {
    return QuontaNode{static_cast<Op>(op), number, static_cast<StoneDirections>(direction), spare,
                      gold};
}

inline bool sameFields(const QuontaNode& a, const QuontaNode& b) {
    return a.op == b.op && a.number == b.number && a.stoneDirection == b.stoneDirection &&
           a.spare == b.spare && a.gold == b.gold;
}

inline std::ostream& operator<<(std::ostream& out, const QuontaNode& c) {
    return out << "{op " << static_cast<int>(c.op) << ", number " << c.number << ", direction "
               << static_cast<int>(c.stoneDirection) << ", spare " << c.spare << ", gold " << c.gold
               << "}";
}

// Fails with the first index whose entry differs (or is missing on one side).
inline ::testing::AssertionResult sameBoard(const Board& expected, const Board& actual) {
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure()
               << "expected " << expected.size() << " cells, got " << actual.size();
    }
    for (const auto& [index, cell] : expected) {
        const auto found = actual.find(index);
        if (found == actual.end()) return ::testing::AssertionFailure() << "index " << index << " missing";
        if (!sameFields(cell, found->second)) {
            return ::testing::AssertionFailure()
                   << "index " << index << ": expected " << cell << ", got " << found->second;
        }
    }
    return ::testing::AssertionSuccess();
}

// 25 sound cells: numbers 1..9 (some gold, some with spare), the three operators, and blocks
// pointing every way with distinct spare values.
inline Board fullBoard() {
    Board board;
    for (int i = 0; i < kBoardCellCount; ++i) {
        switch (i % 5) {
            case 0: board[i] = cellOf(OpNone, 1 + i % 9, StoneUp, i, i % 2); break;
            case 1: board[i] = cellOf(OpPlus, 0, StoneUp, 0, 0); break;
            case 2: board[i] = cellOf(OpNone, -1, i % 4, 1000 + i, 0); break;
            case 3: board[i] = cellOf(i % 2 ? OpMinus : OpMultiply, 0, StoneUp, -i, 0); break;
            default: board[i] = cellOf(OpNone, 9 - i % 9, StoneUp, 0, 1); break;
        }
    }
    return board;
}

// Little-endian bytes of 32-bit ints, the saved layout written out by hand.
inline std::vector<std::uint8_t> int32Bytes(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::int32_t v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(u >> s));
    }
    return out;
}
