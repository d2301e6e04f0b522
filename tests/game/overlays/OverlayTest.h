#pragma once
// A running scene for the overlay tests: the UI tests' scene (see UiSceneTest) with pictures at
// the game's scale for art made 750 pixels wide, sound switched on in the settings and host calls
// recorded.

#include <memory>
#include <string>

#include "core/StoredKeys.h"
#include "tests/support/RecordingHost.h"
#include "tests/ui/UiSceneTest.h"

namespace overlay_test {

class OverlayTest : public ui_test::UiSceneTest {
protected:
    static constexpr float kArtScale = 750.f / 320.f;

    OverlayTest() : UiSceneTest(kArtScale) {}

    void beforeSceneRuns() override {
        store().setBool(StoredKeys::PLAY_SOUND_KEY, true);
        host = std::make_unique<bridge::test::RecordingHost>();
    }
    void TearDown() override {
        UiSceneTest::TearDown();
        host.reset();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static void advance(float seconds) { step(int(seconds * 60.f + 0.5f)); }
    // How many times the button sound was played.
    int buttonSounds() const {
        int n = 0;
        for (const std::string& path : audio->effectsPlayed()) n += path == "res/button.mp3";
        return n;
    }

    std::unique_ptr<bridge::test::RecordingHost> host;
};

}  // namespace overlay_test
