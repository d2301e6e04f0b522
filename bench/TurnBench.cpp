// What a turn costs on the main thread: the end of a turn on the play screen (removal with its
// blocks, scoring, the level's missions, the drop and the refill with their tiles and animations;
// the save is measured apart, by the saved game's own benchmark), and one whole frame of the play
// screen drawn to the offscreen surface at the window's default size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "core/GameRandom.h"
#include "game/HelloWorld.h"
#include "rules/MoveFinder.h"

namespace {

using engine::Director;

// The play screen with two doors for the benchmark: the chain is set directly, and the save is
// left out so that the store's commit does not hide the turn's own cost.
class BenchScreen final : public HelloWorld {
public:
    static BenchScreen* make() { return initialised(new BenchScreen()); }
    void choose(const std::vector<int>& chain) { model.selection = chain; }
    void saveGame(const Board&, int, int, const GameLevel*, int, int) override {}
};

// The view the game sets up (after the host has given the director its frame size).
void setUpDirector() {
    Director& director = Director::getInstance();
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director.setContentScaleFactor(750.f / 320.f);
}

void setUpGame() {
    Director::getInstance().reset();
    engine::FileUtils::getInstance().setResourceRoot(QUONTA_SOURCE_DIR);
    engine::SettingsStore::openSharedInMemory();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
    store.setInt(StoredKeys::HIGH_SCORE_KEY, 1 << 30);  // no high-score write inside the turn
    store.flush();
    GameRandom::useSeed(99);
}

// The chain the move finder proposes on the screen's board, as indexes.
std::vector<int> someChain(const HelloWorld& screen) {
    const Pools pools = poolsFromBoard(screen.getBoardCells());
    std::vector<QuontaNode> path;
    if (!hasPath(9, pools.numbers, pools.operators, path)) return {};
    return boardIndexesForPath(screen.getBoardCells(), path);
}

void BM_TurnEnd(benchmark::State& state) {
    setUpGame();
    engine::HeadlessHostConfig config;
    config.render = false;
    engine::HeadlessHost host(config);
    setUpDirector();
    BenchScreen* screen = nullptr;
    auto newGame = [&] {
        engine::Scene* scene = engine::Scene::create();
        screen = BenchScreen::make();
        scene->addChild(screen);
        if (Director::getInstance().getRunningScene()) {
            Director::getInstance().replaceScene(scene);
        } else {
            Director::getInstance().runWithScene(scene);
        }
        host.step();
    };
    newGame();
    int turns = 0, games = 1;
    for (auto _ : state) {
        state.PauseTiming();
        host.step(150);  // the previous turn's board settles
        std::vector<int> chain = someChain(*screen);
        if (chain.empty()) {  // the game is over: the next turn is on a new board
            newGame();
            ++games;
            chain = someChain(*screen);
        }
        screen->choose(chain);
        state.ResumeTiming();
        screen->timesUp(true);
        ++turns;
    }
    state.counters["turns"] = turns;
    state.counters["games"] = games;
    state.SetLabel("goal: <= 50 us a turn");
    Director::getInstance().reset();
}
BENCHMARK(BM_TurnEnd)->Unit(benchmark::kMicrosecond)->Iterations(400);

void BM_PlayScreenFrame(benchmark::State& state) {
    setUpGame();
    engine::HeadlessHostConfig config;
    config.pixelWidth = 540;
    config.pixelHeight = 960;
    engine::HeadlessHost host(config);
    if (!host.isReady()) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    setUpDirector();
    Director::getInstance().runWithScene(HelloWorld::createScene());
    host.step(60);  // past the opening pulses
    for (auto _ : state) host.step();
    Director::getInstance().reset();
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
