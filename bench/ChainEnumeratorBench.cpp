// chainsMaking (every chain to 9 on a board, as the bot asks once a turn) on typical boards from
// the generator at the campaign's odds, on block-heavy boards of the last level, and on the
// move finder's worst pools laid out as full boards. Time is per board; `chains` is the mean
// number of chains found, `cut` the share of boards where the per-length budget was reached.

#include "rules/ChainEnumerator.h"
#include "rules/RandomSource.h"
#include "tests/rules/fixtures/FixtureBoards.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<Board> generated(StonePossibilities stone, std::uint32_t seed) {
    std::vector<Board> boards;
    SeededRandomSource random(seed);
    for (int i = 0; i < 200; ++i) boards.push_back(rules_fixtures::generatedBoard(stone, random));
    return boards;
}

void walk(benchmark::State& state, const std::vector<Board>& boards) {
    std::size_t next = 0, chains = 0, cut = 0, runs = 0;
    for (auto _ : state) {
        const ChainSearch search = chainsMaking(9, boards[next]);
        next = next + 1 == boards.size() ? 0 : next + 1;
        chains += search.chains.size();
        cut += search.complete ? 0 : 1;
        ++runs;
        benchmark::DoNotOptimize(search.chains.data());
    }
    state.counters["chains"] = double(chains) / double(runs);
    state.counters["cut"] = double(cut) / double(runs);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_ChainsTypicalBoards(benchmark::State& state) {
    static const std::vector<Board> boards = generated(StoneChance10, 11);
    walk(state, boards);
    state.SetLabel("goal: under a frame (16.7 ms)");
}
void BM_ChainsBlockHeavyBoards(benchmark::State& state) {
    static const std::vector<Board> boards = generated(StoneChance60, 12);
    walk(state, boards);
}
void BM_ChainsBoardsWithoutBlocks(benchmark::State& state) {
    static const std::vector<Board> boards = generated(StoneChanceNone, 13);
    walk(state, boards);
    state.SetLabel("goal: under a frame (16.7 ms)");
}
void BM_ChainsWorstPools(benchmark::State& state) {
    static const std::vector<Board> boards = rules_fixtures::adversarialBoardsLaidOut();
    walk(state, boards);
    state.SetLabel("goal: under 100 ms");
}

BENCHMARK(BM_ChainsTypicalBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainsBlockHeavyBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainsBoardsWithoutBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainsWorstPools)->Unit(benchmark::kMillisecond);

}  // namespace
