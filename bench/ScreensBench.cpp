// What the tutorial, the in-game menu and the credits cost the frame they open in: building each
// at the game's design size with its pictures, sheets and texts (the texture and frame caches
// warm after the first build, as in play), then letting it go. Logic only (no renderer): text is
// measured, not rasterised.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "screens/CreditsScene.h"
#include "screens/MenuLayer.h"
#include "screens/TutorialScene.h"

namespace {

using engine::Director;

void BM_BuildTutorial(benchmark::State& state) {
    bench::startPhoneDirector();
    for (auto _ : state) {
        engine::Scene* scene = TutorialScene::createSceneWithNextPage("CAMPAIGN_PAGE_KEY");
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_BuildTutorial)->Unit(benchmark::kMicrosecond);

void BM_OpenMenuOverAScene(benchmark::State& state) {
    bench::startPhoneDirector();
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene);
    for (auto _ : state) {
        MenuLayer* menu = MenuLayer::create();
        scene->addChild(menu, 1000);
        menu->showWithAnimation(true);
        benchmark::DoNotOptimize(menu->getPanel());
        menu->removeFromParent();
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_OpenMenuOverAScene)->Unit(benchmark::kMicrosecond);

void BM_BuildCredits(benchmark::State& state) {
    bench::startPhoneDirector();
    for (auto _ : state) {
        engine::Scene* scene = CreditsScene::createScene();
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_BuildCredits)->Unit(benchmark::kMicrosecond);

}  // namespace
