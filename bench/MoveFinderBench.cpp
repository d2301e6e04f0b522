// hasPath on three corpora: boards from the generator at each mode's odds, boards with no answer,
// and the adversarial fixtures. Each benchmark's time is per board (the corpus is walked in turn);
// the counters median_ns and worst_ns come from timing every board of the corpus on its own
// (best of several runs, so they show the search's cost rather than the machine's noise).

#include "rules/MoveFinder.h"
#include "rules/TileGenerator.h"
#include "tests/rules/fixtures/AdversarialBoards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

// Measures how long hasPath takes to decide whether a board can reach 9. A board is held as its
// pools of numbers and operators, so turning cells into pools is never part of the timing. Each
// corpus is built on first use from fixed seeds or fixtures and then kept, which gives repeated
// calls the same boards. walkCorpus runs the timed loop over a corpus and then has reportSpread
// time its boards one by one.
struct BenchBoard {
    std::vector<int> numbers;
    std::vector<Op> operators;
};

// Starts with a fresh path on each call, so the per-board times include any allocation the path
// needs, unlike the loop in walkCorpus, which reuses one.
bool answers(const BenchBoard& board) {
    std::vector<QuontaNode> path;
    return hasPath(9, board.numbers, board.operators, path);
}

BenchBoard fromCells(const std::vector<QuontaNode>& cells) {
    // poolsFromBoard takes a Board keyed by cell index, so the flat list is keyed by position
    // first.
    Board map;
    for (std::size_t i = 0; i < cells.size(); ++i) map[static_cast<int>(i)] = cells[i];
    const Pools pools = poolsFromBoard(map);
    return BenchBoard{pools.numbers, pools.operators};
}

// Gives 19 sets of odds: 14 campaign levels, the gold rush, and four stone chances paired with the
// same gold chance.
std::vector<TileOdds> everyModesOdds() {
    std::vector<TileOdds> modes;
    for (int level = 1; level <= 14; ++level) modes.push_back(campaignInitialOdds(level));
    modes.push_back(kGoldRushOdds);
    for (auto stone : {StoneChance10, StoneChance25, StoneChance50, StoneChance60}) modes.push_back({stone, GoldChance5});
    return modes;
}

const std::vector<BenchBoard>& generatedBoards() {
    static const std::vector<BenchBoard> boards = [] {
        std::vector<BenchBoard> list;
        // One source runs through all the modes, so adding or reordering odds changes the boards
        // of every mode after that point, and figures from before and after no longer compare like
        // with like.
        SeededRandomSource random(1);
        for (const TileOdds odds : everyModesOdds()) {
            // 500 boards for each of the 19 odds make a corpus of 9,500.
            for (int i = 0; i < 500; ++i) {
                std::vector<QuontaNode> cells;
                generateRandomNumbersAndOperators(25, cells, odds.stone == StoneChanceNone, odds.stone, odds.gold,
                                                  random);
                list.push_back(fromCells(cells));
            }
        }
        return list;
    }();
    return boards;
}

// Dead boards: block-heavy generated boards and random pools with no answer.
const std::vector<BenchBoard>& boardsWithNoAnswer() {
    static const std::vector<BenchBoard> boards = [] {
        std::vector<BenchBoard> list;
        SeededRandomSource random(2);
        // Boards that have an answer are thrown away, so this draws as many as it takes to keep
        // 2,000 dead ones.
        while (list.size() < 2000) {
            std::vector<QuontaNode> cells;
            generateRandomNumbersAndOperators(25, cells, false, StoneChance60, GoldChance5, random);
            BenchBoard board = fromCells(cells);
            if (!answers(board)) list.push_back(board);
        }
        std::mt19937 pools(3);
        static constexpr Op kinds[] = {OpPlus, OpMinus, OpMultiply};
        // The limit counts the whole list, so this adds 2,000 random pools to the 2,000 generated
        // boards.
        while (list.size() < 4000) {
            BenchBoard board;
            // Ranges are 3 to 13 numbers and 1 to 11 operators: a remainder of 10 gives 13 and 11.
            // The draws happen in the order written, so swapping them would change the corpus.
            const int numbers = 3 + static_cast<int>(pools() % 11), ops = 1 + static_cast<int>(pools() % 11);
            for (int i = 0; i < numbers; ++i) board.numbers.push_back(1 + static_cast<int>(pools() % 9));
            for (int i = 0; i < ops; ++i) board.operators.push_back(kinds[pools() % 3]);
            if (!answers(board)) list.push_back(board);
        }
        return list;
    }();
    return boards;
}

const std::vector<BenchBoard>& adversarialCorpus() {
    static const std::vector<BenchBoard> boards = [] {
        std::vector<BenchBoard> list;
        for (const auto& fixture : rules_fixtures::adversarialBoards())
            list.push_back(BenchBoard{fixture.numbers, fixture.operators});
        for (const auto& fixture : rules_fixtures::slowForTheMemoisedFinder())
            list.push_back(BenchBoard{fixture.numbers, fixture.operators});
        return list;
    }();
    return boards;
}

void reportSpread(benchmark::State& state, const std::vector<BenchBoard>& corpus) {
    std::vector<double> nanos;
    nanos.reserve(corpus.size());
    for (const BenchBoard& board : corpus) {
        // Larger than any real timing, so the first run always replaces it.
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(answers(board));
            const auto end = std::chrono::steady_clock::now();
            // Interruptions can only add time, so the smallest of the five runs is closest to the
            // search's own cost.
            best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count());
        }
        nanos.push_back(best);
    }
    std::sort(nanos.begin(), nanos.end());
    // With an even count this takes the upper of the two middle values: index 2000 of 4,000. The
    // corpus must hold at least one board, here and for the last element below.
    state.counters["median_ns"] = nanos[nanos.size() / 2];
    state.counters["worst_ns"] = nanos.back();
    state.counters["boards"] = static_cast<double>(corpus.size());
}

void walkCorpus(benchmark::State& state, const std::vector<BenchBoard>& corpus) {
    std::size_t next = 0;
    std::vector<QuontaNode> path;
    // Clearing keeps the capacity, so paths of up to 64 nodes cause no allocation inside the timed
    // loop.
    path.reserve(64);
    for (auto _ : state) {
        const BenchBoard& board = corpus[next];
        // Wraps by comparison instead of a remainder, which keeps a division out of the timed
        // loop; with 4,000 boards, 3999 is followed by 0.
        next = next + 1 == corpus.size() ? 0 : next + 1;
        path.clear();
        benchmark::DoNotOptimize(hasPath(9, board.numbers, board.operators, path));
        // Makes the compiler treat the path's contents as read, so the writes to it are not
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // Runs after the timed loop has ended, so the extra five passes per board don't count towards
    // the time per board.
    reportSpread(state, corpus);
}

// The goals beside each figure: typical boards no slower than before the cuts (0.17-0.25 us
// median on the generated boards), and no known board above 100 us.
void BM_HasPathGeneratedBoards(benchmark::State& state) {
    walkCorpus(state, generatedBoards());
    // The goal is only text printed beside the result; exceeding it does not fail the run.
    state.SetLabel("goal: median_ns <= 250, as before");
}
void BM_HasPathBoardsWithNoAnswer(benchmark::State& state) {
    walkCorpus(state, boardsWithNoAnswer());
    state.SetLabel("goal: worst_ns <= 100000");
}
void BM_HasPathAdversarialBoards(benchmark::State& state) {
    walkCorpus(state, adversarialCorpus());
    state.SetLabel("goal: worst_ns <= 100000");
}

BENCHMARK(BM_HasPathGeneratedBoards);
BENCHMARK(BM_HasPathBoardsWithNoAnswer);
BENCHMARK(BM_HasPathAdversarialBoards);

}  // namespace
