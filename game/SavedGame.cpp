/*
 * Keeps one game in the settings store and reads it back. Most keys carry the prefix, so games
 * with different prefixes stay apart, but the coin counts do not and are shared by all of them.
 * stage() only sets values and save() adds the flush, so whoever calls stage() directly has to
 * commit the store afterwards. Loading brings counters into range and repairs cells before the
 * game sees them.
 */
#include "game/SavedGame.h"

#include "core/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/BoardCodec.h"
#include "game/BoardRepair.h"
#include "core/Counters.h"

SavedGame::SavedGame(engine::SettingsStore& store, std::string_view keyPrefix)
    : store_(store), prefix_(keyPrefix) {}

std::string SavedGame::key(std::string_view name) const {
    return StoredKeys::prefixedKey(prefix_, name);
}

bool SavedGame::save(const Board& board, int score, int turns, const GameLevel& level, int gold,
                     int silver) const {
    stage(board, score, turns, level, gold, silver);
    // One commit for the whole turn: a board never lands without its score and coins.
    return store_.flush();
}

void SavedGame::stage(const Board& board, int score, int turns, const GameLevel& level, int gold,
                      int silver) const {
    // The board is split into two blobs, indexes and cells, that belong together; write both or
    // neither.
    const BoardCodec::Blobs blobs = BoardCodec::encode(board);
    store_.setBlob(key(StoredKeys::SEQUENCES_KEY_KEY), blobs.indexes);
    store_.setBlob(key(StoredKeys::SEQUENCES_VALUE_KEY), blobs.cells);
    store_.setInt(key(StoredKeys::CURRENT_SCORE_KEY), score);
    store_.setInt(key(StoredKeys::NUM_OF_SUCCESSES_KEY), turns);
    store_.setInt(key(StoredKeys::GAME_LEVEL_KEY), level.levelNumber);
    store_.setInt(StoredKeys::NUM_OF_STARS_KEY, gold);
    store_.setInt(StoredKeys::NUM_OF_SILVERS_KEY, silver);
    for (const Mission& mission : level.missions) {
        // The key includes the level number, so progress on one level does not overwrite that of
        // another.
        store_.setInt(StoredKeys::missionProgressKey(prefix_, mission.identifier, level.levelNumber),
                      mission.progress);
    }
}

LoadedGame SavedGame::load(int defaultLevel) const {
    LoadedGame game;
    const auto indexes = store_.getBlob(key(StoredKeys::SEQUENCES_KEY_KEY));
    const auto cells = store_.getBlob(key(StoredKeys::SEQUENCES_VALUE_KEY));
    // One blob without the other cannot be decoded, so the board then keeps its default.
    if (indexes && cells) game.board = boardFromBlobs(*indexes, *cells);

    // A damaged or foreign store may hold any number: each counter comes back in the range the
    // game can show and add to, negatives as 0.
    game.score = Counters::clamped(store_.getInt(key(StoredKeys::CURRENT_SCORE_KEY), 0));
    game.turns = Counters::clamped(store_.getInt(key(StoredKeys::NUM_OF_SUCCESSES_KEY), 0));
    game.gold = Counters::clamped(store_.getInt(StoredKeys::NUM_OF_STARS_KEY, 0));
    game.silver = Counters::clamped(store_.getInt(StoredKeys::NUM_OF_SILVERS_KEY, 0));

    int levelNumber = Counters::clamped(store_.getInt(key(StoredKeys::GAME_LEVEL_KEY), 0));
    // A missing, zero or negative stored level has become 0 by now, and all three take the
    // default.
    if (levelNumber == 0) levelNumber = defaultLevel;
    // The level is built first because it supplies the missions whose identifiers form the
    // progress keys.
    game.level = GameLevel(levelNumber);
    for (Mission& mission : game.level.missions) {
        mission.progress = Counters::clamped(
            store_.getInt(StoredKeys::missionProgressKey(prefix_, mission.identifier, levelNumber), 0));
        // Completed missions are not stored as a list; they are derived again from the progress
        // just read.
        if (mission.isComplete()) game.level.completedMissions.push_back(mission.identifier);
    }
    return game;
}

bool SavedGame::clear() const {
    // Only the board, score and turns are reset. The level number, mission progress and coins
    // stay, so the next game continues the same level.
    store_.clearBlob(key(StoredKeys::SEQUENCES_KEY_KEY));
    store_.clearBlob(key(StoredKeys::SEQUENCES_VALUE_KEY));
    store_.setInt(key(StoredKeys::CURRENT_SCORE_KEY), 0);
    store_.setInt(key(StoredKeys::NUM_OF_SUCCESSES_KEY), 0);
    return store_.flush();
}

Board SavedGame::boardFromBlobs(std::span<const std::uint8_t> indexes,
                                std::span<const std::uint8_t> cells) {
    Board board = BoardCodec::decode(indexes, cells);
    // Repairs the cells that were decoded but adds none; filling missing indexes is left to
    // PlayModel::completeBoard().
    for (auto& entry : board) entry.second = BoardRepair::repairedCell(entry.second);
    return board;
}

void SavedGame::printSequences(const Board& board) {
    for (const auto& [index, cell] : board) {
        engine::log("%d => %s", index, cell.stringRepresentation().c_str());
    }
}
