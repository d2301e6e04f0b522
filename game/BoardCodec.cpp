/*
 * Turns a board into two byte blobs and back through putInt32 and getInt32, which fix the byte
 * order by shifting instead of copying memory. The field order in encode and the offsets in decode
 * must change together, along with kCellBytes.
 */
#include "game/BoardCodec.h"

#include <algorithm>

namespace {

// Writes 4 bytes at `at` and returns the byte after them.
std::uint8_t* putInt32(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 258 is written as 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) *at++ = static_cast<std::uint8_t>(bits >> shift);
    return at;
}

std::int32_t getInt32(const std::uint8_t* bytes) {
    // Assembled unsigned, so a top byte of 128 or more does not shift into a sign bit.
    const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

BoardCodec::Blobs BoardCodec::encode(const Board& board) {
    Blobs blobs;
    // Sized exactly beforehand, because putInt32 writes through a bare pointer and checks no
    // bounds.
    blobs.indexes.resize(board.size() * kIndexBytes);
    blobs.cells.resize(board.size() * kCellBytes);
    std::uint8_t* index = blobs.indexes.data();
    std::uint8_t* field = blobs.cells.data();
    for (const auto& [key, cell] : board) {
        index = putInt32(index, key);
        field = putInt32(field, static_cast<std::int32_t>(cell.op));
        field = putInt32(field, cell.number);
        field = putInt32(field, static_cast<std::int32_t>(cell.stoneDirection));
        field = putInt32(field, cell.spare);
        field = putInt32(field, cell.gold);
    }
    return blobs;
}

Board BoardCodec::decode(std::span<const std::uint8_t> indexes, std::span<const std::uint8_t> cells) {
    // Division drops partial records: 10 index bytes and 45 cell bytes give two pairs.
    const std::size_t pairs = std::min(indexes.size() / kIndexBytes, cells.size() / kCellBytes);
    Board board;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::int32_t index = getInt32(indexes.data() + i * kIndexBytes);
        if (index < 0 || index >= kBoardCellCount) continue;
        const std::uint8_t* c = cells.data() + i * kCellBytes;
        board[index] = QuontaNode{static_cast<Op>(getInt32(c)), getInt32(c + 4),
                                  static_cast<StoneDirections>(getInt32(c + 8)), getInt32(c + 12),
                                  getInt32(c + 16)};
    }
    return board;
}
