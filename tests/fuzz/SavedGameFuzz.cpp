// Feeds arbitrary bytes as the two stored board blobs through the saved-game load. The first two
// bytes choose where the rest splits into the index blob and the cell blob. Whatever the bytes,
// the loaded board holds only indexes 0..24, every cell is one the game can draw and score, the
// coins come back untouched, saving the loaded board and loading it again changes nothing, and
// the board built from it has all 25 cells.

#include "engine/platform/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "game/BoardCodec.h"
#include "game/BoardRepair.h"
#include "game/SavedGame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Written out here rather than taken from BoardRepair so the fuzzer checks the rule itself.
bool drawableAndScorable(const QuontaNode& c) {
    const bool numberCell = c.number >= 1 && c.number <= 9 && c.op == OpNone;
    const bool operatorCell =
        c.number == 0 && (c.op == OpPlus || c.op == OpMinus || c.op == OpMultiply) && c.gold == 0;
    const bool blockCell = c.number == -1 && c.op == OpNone && c.gold == 0 &&
                           c.stoneDirection >= StoneUp && c.stoneDirection <= StoneRight;
    return numberCell || operatorCell || blockCell;
}

void check(const Board& board) {
    for (const auto& [index, cell] : board) {
        if (index < 0 || index >= kBoardCellCount) __builtin_trap();
        if (!drawableAndScorable(cell)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto [indexes, cells] = fuzz::twoBlobs(data, size);

    fuzz::memoryStore().setBlob("SEQUENCES_KEY_KEY", indexes);
    fuzz::memoryStore().setBlob("SEQUENCES_VALUE_KEY", cells);
    fuzz::memoryStore().setInt("NUM_OF_STARS_KEY", 77);
    fuzz::memoryStore().setInt("NUM_OF_SILVERS_KEY", 5);
    const LoadedGame game = SavedGame(fuzz::memoryStore(), "").load(1);
    if (!game.board || game.gold != 77 || game.silver != 5) __builtin_trap();

    const Board& board = *game.board;
    check(board);
    if (board.size() > std::min(indexes.size() / 4, cells.size() / 20)) __builtin_trap();

    // A repaired board is a fixed point of save and load.
    const BoardCodec::Blobs again = BoardCodec::encode(board);
    const Board reloaded = SavedGame::boardFromBlobs(again.indexes, again.cells);
    if (reloaded.size() != board.size()) __builtin_trap();
    for (const auto& [index, cell] : board) {
        const QuontaNode& other = reloaded.at(index);
        if (other.op != cell.op || other.number != cell.number ||
            other.stoneDirection != cell.stoneDirection || other.spare != cell.spare ||
            other.gold != cell.gold) {
            __builtin_trap();
        }
    }

    const Board built = BoardRepair::completedBoard(board);
    if (built.size() != static_cast<std::size_t>(kBoardCellCount)) __builtin_trap();
    check(built);
    return 0;
}
