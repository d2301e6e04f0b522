// What keeping the game costs: the save at the end of every turn (two board blobs, counters, coins
// and a level's mission progress serialised and committed in one transaction to a real file) and
// the load when a play screen starts (from the open store, and from a store opened cold as at
// launch). Median and p99 per iteration are reported as counters, in microseconds.
#include "core/StoredKeys.h"
#include "bench/BenchSupport.h"
#include "engine/platform/SettingsStore.h"
#include "game/BoardCodec.h"
#include "game/SavedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using bench::reportPercentiles;
using bench::TempFolder;

Board boardForTurn(int turn) {
    Board board;
    for (int i = 0; i < kBoardCellCount; ++i) {
        const int k = (i + turn) % 5;
        board[i] = k == 1   ? QuontaNode::operatorCell(OpPlus)
                   : k == 3 ? QuontaNode::blockCell(static_cast<StoneDirections>(i % 4))
                            : QuontaNode::numberCell(1 + (i + turn) % 9, k == 4);
    }
    return board;
}

// A store as a long-played game leaves it: every level's mission keys and the usual settings.
void fillLikeAGame(SettingsStore& store) {
    for (int level = 1; level <= 13; ++level) {
        for (MissionIdentifier id : GameLevel::missionsOfLevel(level)) {
            store.setInt(StoredKeys::missionProgressKey("", id, level), 1);
            store.setInt(StoredKeys::missionProgressKey("ENDLESS_", id, level), 1);
        }
    }
    store.setBool("PLAY_SOUND_KEY", true);
    store.setString("LAST_PAGE_KEY", "CAMPAIGN_PAGE_KEY");
    store.flush();
}

void BM_SaveTurn(benchmark::State& state) {
    TempFolder dir{"quonta-saved-game-bench"};
    SettingsStore store;
    store.open(dir.path);
    fillLikeAGame(store);
    SavedGame saved(store, "");
    GameLevel level(2);  // six missions, the most of any level
    std::vector<double> samples;
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        const Board board = boardForTurn(turn);
        level.missions[static_cast<size_t>(turn) % level.missions.size()].progress = turn % 2;
        auto t0 = std::chrono::steady_clock::now();
        if (!saved.save(board, turn * 50, turn, level, turn / 7, turn / 10)) {
            state.SkipWithError("save did not commit");
        }
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_SaveTurn)->UseRealTime()->Iterations(2000);

void BM_LoadFromOpenStore(benchmark::State& state) {
    TempFolder dir{"quonta-saved-game-bench"};
    SettingsStore store;
    store.open(dir.path);
    fillLikeAGame(store);
    SavedGame saved(store, "");
    saved.save(boardForTurn(3), 1234, 12, GameLevel(2), 5, 6);
    std::vector<double> samples;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        LoadedGame game = saved.load(1);
        benchmark::DoNotOptimize(game);
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_LoadFromOpenStore)->UseRealTime()->Iterations(20000);

void BM_OpenStoreAndLoadAtLaunch(benchmark::State& state) {
    TempFolder dir{"quonta-saved-game-bench"};
    {
        SettingsStore store;
        store.open(dir.path);
        fillLikeAGame(store);
        SavedGame(store, "").save(boardForTurn(3), 1234, 12, GameLevel(2), 5, 6);
    }
    std::vector<double> samples;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SettingsStore store;
        store.open(dir.path);
        LoadedGame game = SavedGame(store, "").load(1);
        benchmark::DoNotOptimize(game);
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_OpenStoreAndLoadAtLaunch)->UseRealTime()->Iterations(500);

void BM_EncodeBoard(benchmark::State& state) {
    const Board board = boardForTurn(1);
    for (auto _ : state) benchmark::DoNotOptimize(BoardCodec::encode(board));
}
BENCHMARK(BM_EncodeBoard);

void BM_DecodeAndRepairBoard(benchmark::State& state) {
    const BoardCodec::Blobs blobs = BoardCodec::encode(boardForTurn(1));
    for (auto _ : state) benchmark::DoNotOptimize(SavedGame::boardFromBlobs(blobs.indexes, blobs.cells));
}
BENCHMARK(BM_DecodeAndRepairBoard);

}  // namespace
