#pragma once
// A running scene for widget tests: the director is reset around each test, time is stepped
// 1/60 s at a time and touches are injected at world points (design points, y up).

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace engine::ui::test {

class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { Director::getInstance().reset(); }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(1.f / 60.f);
    }
    static void touch(TouchPhase phase, Vec2 p, int id = 1) {
        Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, p);
    }
    static void tap(Vec2 p) {
        touch(TouchPhase::TouchBegan, p);
        step();
        touch(TouchPhase::TouchEnded, p);
        step();
    }
    // A finger moving from `from` to `to` in `frames` equal steps, one frame apart, then lifted.
    static void drag(Vec2 from, Vec2 to, int frames, bool lift = true) {
        touch(TouchPhase::TouchBegan, from);
        for (int i = 1; i <= frames; ++i) {
            step();
            touch(TouchPhase::TouchMoved, from + (to - from) * (float(i) / float(frames)));
        }
        if (lift) touch(TouchPhase::TouchEnded, to);
    }

    Scene* scene = nullptr;  // borrowed: the director holds it
};

}  // namespace engine::ui::test
