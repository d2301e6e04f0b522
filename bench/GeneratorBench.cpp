// The tile generator: a new 25-cell board and a single draw, with the game's own sources (lrand48
// and a fresh random-device-seeded MT19937 per operation) and with a seeded source.

#include "rules/TileGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_NewBoardWithGameSources(benchmark::State& state) {
    std::vector<QuontaNode> cells;
    cells.reserve(25);
    for (auto _ : state) {
        cells.clear();
        generateRandomNumbersAndOperators(25, cells, true, StoneChanceNone, GoldChance5);
        benchmark::DoNotOptimize(cells.data());
    }
}

void BM_NewBoardWithSeededSource(benchmark::State& state) {
    SeededRandomSource random(1);
    std::vector<QuontaNode> cells;
    cells.reserve(25);
    for (auto _ : state) {
        cells.clear();
        generateRandomNumbersAndOperators(25, cells, true, StoneChance50, GoldChanceAll, random);
        benchmark::DoNotOptimize(cells.data());
    }
}

void BM_SingleNumberWithGameSources(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generateRandomNumber());
}

BENCHMARK(BM_NewBoardWithGameSources);
BENCHMARK(BM_NewBoardWithSeededSource);
BENCHMARK(BM_SingleNumberWithGameSources);

}  // namespace
