// What the gacha costs the frames it runs in: building the scene (two pages, two machines of
// twelve balls, title bars) as the inventory's GET MORE ITEMS does, and one frame of a drag on
// the lever (the knob follows, the stick bends, every ball starts a jiggle). Logic only (no
// renderer): pictures are loaded and text measured, nothing is rasterised.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "items/GachaScene.h"
#include "items/GachaSprite.h"

namespace {

using engine::Director;

void BM_BuildGachaScene(benchmark::State& state) {
    bench::startPhoneDirector();
    for (auto _ : state) {
        engine::Scene* scene = GachaScene::createScene(12, 5, nullptr);
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_BuildGachaScene)->Unit(benchmark::kMicrosecond);

void BM_LeverDragFrame(benchmark::State& state) {
    bench::startPhoneDirector();
    engine::Scene* scene = GachaScene::createScene(12, 5, nullptr);
    Director::getInstance().runWithScene(scene);
    Director::getInstance().mainLoop(1.f / 60.f);
    GachaSprite* machine = GachaScene::fromScene(scene)->getNormalGachaSprite();
    const engine::Vec2 knob = machine->convertToWorldSpace(machine->getKnob()->getPosition());
    engine::EventDispatcher& touches = Director::getInstance().getEventDispatcher();
    touches.dispatchTouch(engine::TouchPhase::TouchBegan, 1, knob);
    float down = 0.f;
    for (auto _ : state) {
        down = down > 60.f ? 0.f : down + 3.f;  // back and forth, short of a full pull
        touches.dispatchTouch(engine::TouchPhase::TouchMoved, 1, knob - engine::Vec2(0.f, down));
        Director::getInstance().mainLoop(1.f / 60.f);
    }
    touches.cancelAllTouches();
    Director::getInstance().reset();
}
BENCHMARK(BM_LeverDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
