#pragma once
// The saved board's byte layout: two blobs, no header, every integer 32-bit two's complement
// little-endian whatever the host's byte order. The index blob holds the board's indexes in
// ascending order, 4 bytes each; the cell blob holds the cells in the same order, 20 bytes each
// (op, number, stoneDirection, spare, gold). A full board is 100 + 500 bytes.
// Decoding trusts nothing: the bytes may be damaged or written by another version.

#include "rules/Board.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class BoardCodec {
public:
    static constexpr std::size_t kIndexBytes = 4;
    static constexpr std::size_t kCellBytes = 20;

    struct Blobs {
        std::vector<std::uint8_t> indexes;
        std::vector<std::uint8_t> cells;
    };

    // Both blobs of `board`, entry i of one naming the index of cell i of the other.
    static Blobs encode(const Board& board);

    // The board the blobs describe, cells exactly as stored (not repaired). Only the first
    // min(indexes / 4, cells / 20) pairs are read, so trailing bytes and surplus records are
    // ignored; pairs whose index is outside 0..24 are dropped; a later duplicate index overwrites
    // an earlier one. The spans are read during the call only.
    static Board decode(std::span<const std::uint8_t> indexes, std::span<const std::uint8_t> cells);
};
