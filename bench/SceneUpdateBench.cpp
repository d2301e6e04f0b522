// One frame of the engine's logic with 1,000 nodes, each running an action: the director's
// mainLoop without a renderer (scheduler, actions, scene-change check, pool drain). Also reports
// heap allocations per frame, which must be 0 in the steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counting replacement of the global allocator. GCC cannot see that these deletes pair with the
// malloc-based new above and warns; the pairing is right by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

// 1,000 nodes in a few layers, each with a looping action like the game's tiles and labels.
Scene* buildScene(int nodes) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Node* layer = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % 100 == 0) {
            layer = Node::create();
            scene->addChild(layer, i / 100);
        }
        Node* n = Node::create();
        n->setPosition(float(i % 25) * 10.f, float(i / 25) * 10.f);
        layer->addChild(n, i % 7);
        ActionInterval* loop = nullptr;
        switch (i % 4) {
            case 0: loop = Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f), DelayTime::create(0.1f)}); break;
            case 1: loop = Sequence::create({FadeOut::create(0.5f), FadeIn::create(0.5f)}); break;
            case 2: loop = Sequence::create({EaseElasticOut::create(RotateBy::create(0.5f, 90.f), 0.5f),
                                             MoveBy::create(0.3f, Vec2(2, 0)), MoveBy::create(0.3f, Vec2(-2, 0))}); break;
            default: loop = Spawn::create({RotateBy::create(1.f, 30.f), EaseBounceOut::create(MoveBy::create(1.f, Vec2(0, 1)))}); break;
        }
        n->runAction(RepeatForever::create(loop));
    }
    return scene;
}

void BM_SceneUpdate1000NodesWithActions(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    buildScene(int(state.range(0)));
    for (int i = 0; i < 120; ++i) director.mainLoop(1.f / 60.f);  // warm up: reach the steady state
    long before = gAllocations.load();
    long frames = 0;
    for (auto _ : state) {
        director.mainLoop(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(gAllocations.load() - before) / double(frames ? frames : 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director.reset();
}
BENCHMARK(BM_SceneUpdate1000NodesWithActions)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Touch dispatch through a scene of 1,000 nodes with a listener on every tenth one (the walk
// that finds front-most listeners), a tap per iteration.
void BM_TouchDispatchThrough1000Nodes(benchmark::State& state) {
    Director& director = Director::getInstance();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    EventDispatcher& dispatcher = director.getEventDispatcher();
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 5);
        if (i % 10 == 0) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [](const Touch&) { return false; };
            dispatcher.addEventListenerWithSceneGraphPriority(l, n);
        }
    }
    auto* claimer = EventListenerTouchOneByOne::create();
    claimer->onTouchBegan = [](const Touch&) { return true; };
    dispatcher.addEventListenerWithFixedPriority(claimer, 30);
    director.mainLoop(1.f / 60.f);
    for (int i = 0; i < 10; ++i) {
        dispatcher.dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
        dispatcher.dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(1, 1));
    }
    long before = gAllocations.load();
    long taps = 0;
    for (auto _ : state) {
        dispatcher.dispatchTouch(TouchPhase::TouchBegan, 0, Vec2(1, 1));
        dispatcher.dispatchTouch(TouchPhase::TouchMoved, 0, Vec2(2, 1));
        dispatcher.dispatchTouch(TouchPhase::TouchEnded, 0, Vec2(2, 1));
        ++taps;
    }
    state.counters["allocs_per_tap"] = double(gAllocations.load() - before) / double(taps ? taps : 1);
    director.reset();
}
BENCHMARK(BM_TouchDispatchThrough1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
