#pragma once
// The screens' tests run on the UI tests' scene fixture at the game's art scale (750 / 320 pixels
// a point), with host calls recorded, sound on, and a route table of their own whose scenes are
// empty stand-ins named after their route ("title", "campaign", "endless", "credits"); a test
// registers the real screen it looks at. Time is stepped, touches injected.

#include <memory>
#include <string>
#include <vector>

#include "core/SceneRoutes.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScopedSceneRoutes.h"
#include "tests/ui/UiSceneTest.h"

namespace screens_test {

inline constexpr float kArtScale = 750.f / 320.f;

class ScreensTest : public ui_test::UiSceneTest {
protected:
    ScreensTest() : UiSceneTest(kArtScale) {}

    void SetUp() override {
        UiSceneTest::SetUp();
        host = std::make_unique<bridge::test::RecordingHost>();
        setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
        for (auto [route, name] : {std::pair{SceneRoute::SceneRouteTitle, "title"},
                                   std::pair{SceneRoute::SceneRouteCampaign, "campaign"},
                                   std::pair{SceneRoute::SceneRouteEndless, "endless"},
                                   std::pair{SceneRoute::SceneRouteCredits, "credits"}}) {
            routes.routes.set(route, [this, name = std::string(name)] {
                built.push_back(name);
                engine::Scene* scene = engine::Scene::create();
                scene->setName(name);
                return scene;
            });
        }
    }
    void TearDown() override {
        UiSceneTest::TearDown();
        host.reset();
    }

    // Shows `next` in place of the running scene, without a transition, and lets it settle.
    static void show(engine::Scene* next) {
        engine::Director::getInstance().replaceScene(next);
        step(2);
    }
    static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }
    // The name of the running scene, or of the scene a transition is bringing in.
    static std::string runningName() {
        engine::Scene* scene = running();
        if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
        return scene ? scene->getName() : "";
    }
    // A finger put down at `from`, moved in `steps` even steps to `to`, then lifted there.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        touch(engine::TouchPhase::TouchBegan, from);
        step();
        for (int i = 1; i <= steps; ++i) {
            touch(engine::TouchPhase::TouchMoved, from + (to - from) * (float(i) / float(steps)));
            step();
        }
        touch(engine::TouchPhase::TouchEnded, to);
        step();
    }

    std::unique_ptr<bridge::test::RecordingHost> host;
    quonta::test::ScopedSceneRoutes routes;
    std::vector<std::string> built;  // the stand-in scenes made, in order
};

}  // namespace screens_test
