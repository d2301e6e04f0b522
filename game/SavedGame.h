#pragma once
// The game in progress of one play mode, kept in the settings store so that it survives the
// process: the board, score, turns, level number and mission progress under the mode's key
// prefix ("" campaign and gold rush, "ENDLESS_" endless), and the gold and silver coins, which
// every mode shares, unprefixed. Each operation that writes commits everything it wrote in one
// store transaction, so a killed process finds either the whole save or the one before it.
// Stored values are untrusted: a damaged board loads as the cells that can be read, repaired.

#include "campaign/GameLevel.h"
#include "rules/Board.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

// What a load reads back; absent values are their defaults.
struct LoadedGame {
    std::optional<Board> board;  // nullopt when no board is stored (generate a new one)
    int score = 0;
    int turns = 0;
    int gold = 0;
    int silver = 0;
    GameLevel level{0};  // missions carry their stored progress; complete ones are listed
};

class SavedGame {
public:
    // Works on `store`, which must outlive this object, under `keyPrefix`.
    SavedGame(engine::SettingsStore& store, std::string_view keyPrefix);
    SavedGame(engine::SettingsStore&& store, std::string_view keyPrefix) = delete;

    // Stores every value of the game and the progress of each of the level's missions, then
    // flushes once. Returns whether the commit reached the disk (on failure the store keeps the
    // values staged and retries at its next flush).
    bool save(const Board& board, int score, int turns, const GameLevel& level, int gold,
              int silver) const;

    // The same values staged in the store without flushing, for an operation that commits them
    // with its own writes (the first save of a new board commits with the scene's entry).
    void stage(const Board& board, int score, int turns, const GameLevel& level, int gold,
               int silver) const;

    // Reads the game back. Every counter is clamped to 0..Counters::kMaxCounter. A stored level of
    // 0 (or none, or a negative one) reads as `defaultLevel`; a mission whose stored progress
    // equals its target is marked completed.
    LoadedGame load(int defaultLevel) const;

    // Forgets the board, score and turns of this mode (level, missions and coins stay), then
    // flushes once. Returns what the flush returns.
    bool clear() const;

    // The board two stored blobs describe: the readable pairs with indexes 0..24, each cell
    // repaired (see BoardCodec::decode and BoardRepair). The spans are read during the call only.
    static Board boardFromBlobs(std::span<const std::uint8_t> indexes,
                                std::span<const std::uint8_t> cells);

    // Writes each entry of `board` to the engine log as "index => cell text".
    static void printSequences(const Board& board);

    const std::string& keyPrefix() const { return prefix_; }

private:
    std::string key(std::string_view name) const;

    engine::SettingsStore& store_;
    std::string prefix_;
};
