#pragma once
// A running scene for the game's UI tests: the director is reset around each test (320 × 480
// design points at one pixel per point unless a subclass passes another content scale, nothing
// drawn), the settings store lives in memory, sounds go to a recording audio engine, time is
// stepped 1/60 s at a time and touches are injected at world points (design points, y up).

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingAudioEngine.h"

namespace ui_test {

class UiSceneTest : public ::testing::Test {
protected:
    // `contentScaleFactor` is in pixels of art per design point.
    explicit UiSceneTest(float contentScaleFactor = 1.f) : contentScaleFactor_(contentScaleFactor) {}

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setContentScaleFactor(contentScaleFactor_);
        engine::SettingsStore::openSharedInMemory();
        audio = std::make_unique<engine::test::RecordingAudioEngine>();
        beforeSceneRuns();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        audio.reset();
        engine::SettingsStore::openSharedInMemory();
    }

    // Called once the store and the audio engine are fresh, before the scene is made and run.
    virtual void beforeSceneRuns() {}

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().mainLoop(1.f / 60.f);
    }
    static void touch(engine::TouchPhase phase, engine::Vec2 p, int id = 1) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, p);
    }
    static void tap(engine::Vec2 p) {
        touch(engine::TouchPhase::TouchBegan, p);
        step();
        touch(engine::TouchPhase::TouchEnded, p);
        step();
    }
    // The centre of `node` in world points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    static void setSwitch(const char* key, bool on) {
        engine::SettingsStore::getInstance().setBool(key, on);
        engine::SettingsStore::getInstance().flush();
    }

    engine::Scene* scene = nullptr;  // borrowed: the director holds it
    std::unique_ptr<engine::test::RecordingAudioEngine> audio;

private:
    float contentScaleFactor_;
};

}  // namespace ui_test
