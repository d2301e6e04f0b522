// What an overlay costs the frame it opens in: building the standard alert (dialog panel with a
// title, a wrapped message and two nine-slice buttons, modal backdrop) over a running scene at the
// game's design size, then taking it away; and inserting into a vertical box that re-adds its
// children in list order. Logic only (no renderer): text is measured, not rasterised.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

namespace {

using engine::Director;

engine::Scene* startScene() {
    bench::startPhoneDirector();
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene);
    return scene;
}

void BM_ShowStandardAlert(benchmark::State& state) {
    engine::Scene* scene = startScene();
    for (auto _ : state) {
        engine::ui::Button* gold = Utilities::createButton("GOLD RUSH", "res/fill-button-yellow.png");
        AlertLayer* alert = AlertLayer::showAlert("GET MORE COINS", "You can get more coins by entering the Gold Rush.",
                                                  std::vector<engine::ui::Widget*>{gold, Utilities::cancelButton()},
                                                  scene);
        alert->showWithAnimation(true);
        benchmark::DoNotOptimize(alert->getPanel()->getContentSize());
        alert->removeFromParent();
        engine::AutoreleasePool::current().drain();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_ShowStandardAlert)->Unit(benchmark::kMicrosecond);

void BM_VBoxInsertNearTheTop(benchmark::State& state) {
    engine::Scene* scene = startScene();
    const int nodes = int(state.range(0));
    MyVBox* box = MyVBox::create();
    box->setContentSize(engine::Size(260, 0));
    scene->addChild(box);
    for (int i = 0; i < nodes; ++i) box->addNode(Utilities::emptyWidgetWithSize(engine::Size(200, 20)));
    for (auto _ : state) {
        box->insertNodeAtIndex(Utilities::emptyWidgetWithSize(engine::Size(200, 20)), 1);
        box->hugContents();
        state.PauseTiming();
        box->getNodes()[1]->setTag(7);
        box->removeNodeWithTag(7);
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    Director::getInstance().reset();
}
BENCHMARK(BM_VBoxInsertNearTheTop)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
