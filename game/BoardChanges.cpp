/*
 * Works out a turn's removals and falls on a board keyed by index, where an absent key is an empty
 * cell. blocksRemovedWith needs the blocks still in place; after the erasing, fallsAfterRemoving
 * plans the moves, applyFalls carries them out and emptyIndexes then names the cells to refill.
 */
#include "game/BoardChanges.h"

#include <algorithm>
#include <array>

int BoardChanges::indexOfNeighborTile(int index, StoneDirections side) {
    if (index < 0 || index >= kBoardCellCount) return -1;
    return stoneNeighbourIndex(index, side);
}

std::vector<int> BoardChanges::blocksRemovedWith(const Board& board, const std::vector<int>& chain) {
    std::vector<int> blocks;
    for (const auto& [index, cell] : board) {
        if (!cell.isBlock()) continue;
        const int neighbour = indexOfNeighborTile(index, cell.stoneDirection);
        if (neighbour >= 0 && std::find(chain.begin(), chain.end(), neighbour) != chain.end()) {
            blocks.push_back(index);
        }
    }
    return blocks;
}

std::vector<TileFall> BoardChanges::fallsAfterRemoving(const Board& board, const std::vector<int>& removed) {
    // Flags rather than a count, so an index listed twice still opens one gap.
    std::array<bool, kBoardCellCount> gone{};
    std::array<bool, kBoardColumns> column{};
    for (int index : removed) {
        if (index < 0 || index >= kBoardCellCount) continue;
        gone[static_cast<size_t>(index)] = true;
        column[static_cast<size_t>(index % kBoardColumns)] = true;
    }
    std::vector<TileFall> falls;
    for (int col = 0; col < kBoardColumns; ++col) {
        if (!column[static_cast<size_t>(col)]) continue;
        // Gaps met so far below the current row, which is how far a cell drops. With 2 and 12
        // removed, 7 falls one row to 2 and 17 falls two rows to 7.
        int seen = 0;
        for (int row = 0; row < kBoardRows; ++row) {
            const int index = col + kBoardColumns * row;
            if (gone[static_cast<size_t>(index)]) {
                ++seen;
            } else if (seen > 0 && board.count(index)) {
                falls.push_back(TileFall{index, col + kBoardColumns * (row - seen), row});
            }
        }
    }
    return falls;
}

void BoardChanges::applyFalls(Board& board, const std::vector<TileFall>& falls) {
    // The order matters: in that example 7 must leave before 17 lands there, or 17 would overwrite
    // it and then be moved on in its place.
    for (const TileFall& fall : falls) {
        auto it = board.find(fall.from);
        if (it == board.end()) continue;
        QuontaNode cell = it->second;
        if (cell.isBlock()) {
            // A side outside the cycle starts it again from up, as the tile's turn does.
            const StoneDirections turned = turnedClockwise(cell.stoneDirection);
            cell.stoneDirection = turned == cell.stoneDirection ? StoneUp : turned;
        }
        board.erase(it);
        board[fall.to] = cell;
    }
}

std::vector<int> BoardChanges::emptyIndexes(const Board& board) {
    std::vector<int> empty;
    for (int index = 0; index < kBoardCellCount; ++index) {
        if (!board.count(index)) empty.push_back(index);
    }
    return empty;
}

int BoardChanges::blockCount(const Board& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(),
                                          [](const auto& entry) { return entry.second.isBlock(); }));
}
