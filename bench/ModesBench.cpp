// What the gold rush costs on the main thread: taking a chain (removal, drop and refill with their
// tiles and animations, the coin count), renewing a whole board, and reading the hour of rest when
// the title screen's GOLD RUSH is tapped (a store read, a strict parse, 64-bit arithmetic).

#include <benchmark/benchmark.h>

#include <vector>

#include "core/GameRandom.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "modes/GoldRushScene.h"
#include "modes/WallClock.h"
#include "rules/MoveFinder.h"

namespace {

using engine::Director;

// The rush with a door for the benchmark: the chain is set directly.
class BenchRush final : public GoldRushScene {
public:
    static BenchRush* make() { return initialised(new BenchRush()); }
    void choose(const std::vector<int>& chain) { model.selection = chain; }
};

// A rush running on a phone-sized headless director, with no picture drawn.
class RushBench {
public:
    RushBench() : host_(config()) {
        Director::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(QUONTA_SOURCE_DIR);
        engine::SettingsStore::openSharedInMemory();
        GameRandom::useSeed(7);
        Director& director = Director::getInstance();
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(750.f / 320.f);
        engine::Scene* scene = engine::Scene::create();
        rush = BenchRush::make();
        scene->addChild(rush);
        director.runWithScene(scene);
        host_.step();
    }
    ~RushBench() { Director::getInstance().reset(); }
    // Lets the board settle (and renew itself when no chain is left).
    void settle() { host_.step(200); }

    BenchRush* rush = nullptr;  // borrowed: the running scene's

private:
    static engine::HeadlessHostConfig config() {
        engine::HeadlessHostConfig c;
        c.render = false;
        return c;
    }
    engine::HeadlessHost host_;
};

void BM_GoldRushTakesAChain(benchmark::State& state) {
    RushBench bench;
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.settle();
        const Pools pools = poolsFromBoard(bench.rush->getBoardCells());
        std::vector<QuontaNode> path;
        if (!hasPath(9, pools.numbers, pools.operators, path)) {
            state.SkipWithError("the board kept no chain after settling");
            break;
        }
        bench.rush->choose(boardIndexesForPath(bench.rush->getBoardCells(), path));
        state.ResumeTiming();
        bench.rush->didTapCurrentTotalLabel(nullptr, engine::ui::TouchEventType::TouchEventEnded);
        ++taken;
    }
    state.counters["coins"] = bench.rush->getCoinsCollected();
    state.counters["chains"] = taken;
}
BENCHMARK(BM_GoldRushTakesAChain)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_GoldRushRenewsTheBoard(benchmark::State& state) {
    RushBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.settle();
        state.ResumeTiming();
        bench.rush->dropAndFillWithNewTiles(0.f);
    }
}
BENCHMARK(BM_GoldRushRenewsTheBoard)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_GoldRushCooldown(benchmark::State& state) {
    engine::SettingsStore::openSharedInMemory();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, "2026-12-24 12:00:00");
    store.flush();
    WallClock::set([] { return 1798113600.0 + 1800; });
    for (auto _ : state) benchmark::DoNotOptimize(GoldRushScene::getRemainingGoldRushTime());
    WallClock::set(nullptr);
}
BENCHMARK(BM_GoldRushCooldown)->Unit(benchmark::kNanosecond);

}  // namespace
