#include "game/BoardCodec.h"

#include <algorithm>

namespace {

void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::int32_t getInt32(const std::uint8_t* bytes) {
    const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                               std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

BoardCodec::Blobs BoardCodec::encode(const Board& board) {
    Blobs blobs;
    blobs.indexes.reserve(board.size() * kIndexBytes);
    blobs.cells.reserve(board.size() * kCellBytes);
    for (const auto& [index, cell] : board) {
        putInt32(blobs.indexes, index);
        putInt32(blobs.cells, static_cast<std::int32_t>(cell.op));
        putInt32(blobs.cells, cell.number);
        putInt32(blobs.cells, static_cast<std::int32_t>(cell.stoneDirection));
        putInt32(blobs.cells, cell.spare);
        putInt32(blobs.cells, cell.gold);
    }
    return blobs;
}

Board BoardCodec::decode(std::span<const std::uint8_t> indexes, std::span<const std::uint8_t> cells) {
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
