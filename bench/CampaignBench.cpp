// What the title screen and the goals overlay cost the frame they open in, and the title's logo
// per frame: building each at the game's design size with its pictures and texts (the texture
// caches warm after the first build, as in play), then letting it go. Logic only (no renderer):
// text is measured, not rasterised. Also the store reads the title makes for CAMPAIGN MODE.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "campaign/LevelProgress.h"
#include "campaign/MissionLayer.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "screens/TitleScreen.h"

namespace {

using engine::Director;

void BM_BuildTitleScreen(benchmark::State& state) {
    bench::startPhoneDirector();
    for (auto _ : state) {
        engine::Scene* scene = TitleScreen::createScene();
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_BuildTitleScreen)->Unit(benchmark::kMicrosecond);

void BM_TitleLogoFrame(benchmark::State& state) {
    bench::startPhoneDirector();
    TitleScreen* title = TitleScreen::create();
    title->retain();
    for (auto _ : state) {
        title->update(1.f / 60);
        benchmark::DoNotOptimize(title);
    }
    title->release();
    Director::getInstance().reset();
}
BENCHMARK(BM_TitleLogoFrame);

// Level 4 complete: five goals that wrap over two lines each, every line struck, both buttons.
void BM_OpenGoalsOverlay(benchmark::State& state) {
    bench::startPhoneDirector();
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene);
    GameLevel level(4);
    for (Mission& mission : level.missions) {
        mission.progress = mission.target;
        level.completedMissions.push_back(mission.identifier);
    }
    for (auto _ : state) {
        MissionLayer* goals = MissionLayer::create();
        goals->setGameLevel(level);
        scene->addChild(goals, 1000);
        goals->showWithAnimation(true);
        benchmark::DoNotOptimize(goals->getPanel());
        goals->removeFromParent();
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_OpenGoalsOverlay)->Unit(benchmark::kMicrosecond);

void BM_HasCompletedAllLevels(benchmark::State& state) {
    engine::SettingsStore::openSharedInMemory();
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setInt("MISSIONS_COMPLETED_PROGRESS_KEY_43_13_43", 60);
    for (auto _ : state) benchmark::DoNotOptimize(LevelProgress::hasCompletedAllLevels(store, ""));
}
BENCHMARK(BM_HasCompletedAllLevels);

}  // namespace
