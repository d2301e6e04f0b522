// What the settings store costs the game: a get (every screen reads many), a single-key set and
// flush (a switch in the menu), and a turn's save (about 40 keys and two 500-byte board blobs in
// one commit). Flushes run against a real file with synchronous=FULL; median and p99 per
// iteration are reported as counters, in microseconds.
#include "bench/BenchSupport.h"
#include "engine/platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using bench::reportPercentiles;
using bench::TempFolder;

// A store holding what a long-played game holds: a few hundred keys.
void fillLikeAGame(SettingsStore& store) {
    for (int i = 0; i < 300; ++i) store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_" + std::to_string(i), i);
    store.setBool("PLAY_SOUND_KEY", true);
    store.setString("LAST_PAGE_KEY", "CAMPAIGN_PAGE_KEY");
    store.setBlob("SEQUENCES_VALUE_KEY", std::vector<uint8_t>(500, 1));
}

// That store, committed to a file of its own that goes with it.
struct GameStore {
    GameStore() {
        store.open(dir.path);
        fillLikeAGame(store);
        store.flush();
    }
    TempFolder dir{"quonta-settings-bench"};
    SettingsStore store;
};

void BM_GetInt(benchmark::State& state) {
    GameStore game;
    SettingsStore& store = game.store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt("MISSIONS_COMPLETED_PROGRESS_KEY_150"));
    }
}
BENCHMARK(BM_GetInt);

void BM_GetBool(benchmark::State& state) {
    GameStore game;
    SettingsStore& store = game.store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getBool("PLAY_SOUND_KEY"));
    }
}
BENCHMARK(BM_GetBool);

void BM_SetAndFlushOneKey(benchmark::State& state) {
    GameStore game;
    SettingsStore& store = game.store;
    std::vector<double> samples;
    int value = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        store.setInt("NUM_OF_STARS_KEY", ++value);
        if (!store.flush()) state.SkipWithError("flush failed");
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_SetAndFlushOneKey)->UseRealTime()->Iterations(2000);

void BM_FlushTurnSizedBatch(benchmark::State& state) {
    GameStore game;
    SettingsStore& store = game.store;
    std::vector<std::string> keys;
    for (int k = 0; k < 40; ++k) keys.push_back("ENDLESS_MISSIONS_COMPLETED_PROGRESS_KEY_" + std::to_string(k) + "_3_10");
    std::vector<uint8_t> cells(500), indexes(500);
    std::vector<double> samples;
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(turn + i);
        indexes[static_cast<size_t>(turn) % indexes.size()] ^= 1;
        auto t0 = std::chrono::steady_clock::now();
        for (size_t k = 0; k < keys.size(); ++k) store.setInt(keys[k], turn * 40 + static_cast<int>(k));
        store.setBlob("ENDLESS_SEQUENCES_VALUE_KEY", cells);
        store.setBlob("ENDLESS_SEQUENCES_KEY_KEY", indexes);
        if (!store.flush()) state.SkipWithError("flush failed");
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, samples);
}
BENCHMARK(BM_FlushTurnSizedBatch)->UseRealTime()->Iterations(2000);

void BM_OpenAndLoad(benchmark::State& state) {
    GameStore game;
    game.store.close();
    for (auto _ : state) {
        SettingsStore store;
        benchmark::DoNotOptimize(store.open(game.dir.path));
    }
}
BENCHMARK(BM_OpenAndLoad)->UseRealTime();

} // namespace
