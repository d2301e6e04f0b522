// What items cost the frames they run in: loading the stored inventory (29 kinds), deciding an
// item's effect on a full board, one gacha draw, and building MY ITEMS with 29 rows as ITEMS
// does (logic only, no renderer: pictures are loaded and text measured, nothing is rasterised).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "items/Inventory.h"
#include "items/ItemEffect.h"
#include "items/ItemsScene.h"
#include "rules/RandomSource.h"
#include "rules/TileGenerator.h"

namespace {

std::vector<GameItemAndCount> everyKind() {
    std::vector<GameItemAndCount> entries;
    for (int t = 0; t < kGameItemTypeCount; ++t) entries.push_back({GameItem::itemForType(static_cast<GameItemType>(t)), t + 1});
    return entries;
}

void BM_LoadInventoryOfEveryKind(benchmark::State& state) {
    engine::SettingsStore::openSharedInMemory();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    Inventory::save(store, everyKind());
    for (auto _ : state) benchmark::DoNotOptimize(Inventory::load(store));
}
BENCHMARK(BM_LoadInventoryOfEveryKind)->Unit(benchmark::kMicrosecond);

// Kind given by the argument, on a full board with blocks.
void BM_PlanItemEffect(benchmark::State& state) {
    SeededRandomSource random(3);
    std::vector<QuontaNode> cells;
    generateRandomNumbersAndOperators(kBoardCellCount, cells, true, StoneChance25, GoldChance5, random);
    Board board;
    for (int i = 0; i < kBoardCellCount; ++i) board[i] = cells[static_cast<size_t>(i)];
    const auto type = static_cast<GameItemType>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ItemEffects::plan(type, board, random));
}
BENCHMARK(BM_PlanItemEffect)->Arg(GameItemTypeRemoveNumber)->Arg(GameItemTypeFiveTilesToNumber5)
    ->Arg(GameItemTypeThreeOperators)->Arg(GameItemTypeReplaceAllBlocks)->Unit(benchmark::kMicrosecond);

void BM_RareGachaDraw(benchmark::State& state) {
    SeededRandomSource random(9);
    for (auto _ : state) benchmark::DoNotOptimize(GameItem::randomItem(GameItemRarityRare, random));
}
BENCHMARK(BM_RareGachaDraw)->Unit(benchmark::kMicrosecond);

void BM_BuildMyItemsWithEveryKind(benchmark::State& state) {
    bench::startPhoneDirector();
    Inventory::save(engine::SettingsStore::getInstance(), everyKind());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ItemsScene::create());
        engine::AutoreleasePool::current().drain();
    }
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_BuildMyItemsWithEveryKind)->Unit(benchmark::kMicrosecond);

}  // namespace
