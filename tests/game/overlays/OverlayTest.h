#pragma once
// A running scene for the overlay tests: the director is reset around each test (320 × 480
// design points, nothing drawn, pictures at the game's scale for art made 750 pixels wide), the settings store lives in memory with sound switched on, and
// sounds and host calls are recorded. Time is stepped 1/60 s at a time; touches are injected at
// world points (design points, y up).

#include <gtest/gtest.h>

#include <memory>

#include "app/core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"

namespace overlay_test {

class OverlayTest : public ::testing::Test {
protected:
    static constexpr float kArtScale = 750.f / 320.f;

    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setContentScaleFactor(kArtScale);
        engine::SettingsStore::openSharedInMemory();
        store().setBool(StoredKeys::PLAY_SOUND_KEY, true);
        audio = std::make_unique<engine::test::RecordingAudioEngine>();
        host = std::make_unique<bridge::test::RecordingHost>();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        host.reset();
        audio.reset();
        engine::SettingsStore::openSharedInMemory();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance().mainLoop(1.f / 60.f);
    }
    static void advance(float seconds) { step(int(seconds * 60.f + 0.5f)); }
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
    // How many times the button sound was played.
    int buttonSounds() const {
        int n = 0;
        for (const std::string& path : audio->effectsPlayed()) n += path == "res/button.mp3";
        return n;
    }

    engine::Scene* scene = nullptr;  // borrowed: the director holds it
    std::unique_ptr<engine::test::RecordingAudioEngine> audio;
    std::unique_ptr<bridge::test::RecordingHost> host;
};

}  // namespace overlay_test
