// The overlays drawn as a player sees them, over a stand-in board, in a phone-shaped frame
// (PictureFrame); the checks read back the pixels that matter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/EndGameConfirmLayer.h"
#include "game/GameEndScene.h"
#include "game/GameOver.h"
#include "tests/game/overlays/PictureFrame.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"
#include "ui/MyVBox.h"

namespace {

using engine::Color4B;
using engine::Vec2;

class OverlayPictures : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        engine::SettingsStore::openSharedInMemory();
        audio = std::make_unique<engine::test::RecordingAudioEngine>();
        bridgeHost = std::make_unique<bridge::test::RecordingHost>();
        frame = std::make_unique<overlay_test::PictureFrame>();
        ASSERT_TRUE(frame->isReady());
        host = &frame->host();
    }
    void TearDown() override {
        frame.reset();
        engine::Director::getInstance().reset();
        bridgeHost.reset();
        audio.reset();
        engine::SettingsStore::openSharedInMemory();
    }

    // A white play screen with a few coloured tiles, so the backdrop has something to dim.
    engine::Scene* boardScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
        for (int i = 0; i < 25; ++i) {
            auto* tile = engine::LayerColor::create(Color4B(74, 177, 255, 255), 50, 50);
            tile->setPosition(Vec2(25 + 56 * float(i % 5), 95 + 56 * float(i / 5)));
            scene->addChild(tile);
        }
        engine::Director::getInstance().runWithScene(scene);
        return scene;
    }
    void save(const std::string& name) { frame->save(name); }
    static void expectNear(Color4B actual, Color4B expected, int tolerance, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    }
    static Vec2 nearCorner() { return overlay_test::PictureFrame::nearCorner(); }
    // A point of the panel's own colour: just inside its left edge, halfway up.
    static Vec2 panelEdge(const MyVBox* box) {
        const engine::Rect r = box->getBoundingBox();
        return Vec2(r.minX() + 4, r.midY());
    }

    static constexpr Color4B kPanel{133, 199, 221, 255};
    static constexpr Color4B kDimmedWhite{55, 55, 55, 255};  // white under black at 200 / 255

    std::unique_ptr<engine::test::RecordingAudioEngine> audio;
    std::unique_ptr<bridge::test::RecordingHost> bridgeHost;
    std::unique_ptr<overlay_test::PictureFrame> frame;
    engine::HeadlessHost* host = nullptr;  // the frame's
};

TEST_F(OverlayPictures, GameOverDimsTheBoardAndStepsAsideWhileHeld) {
    engine::SettingsStore::getInstance().setInt(StoredKeys::HIGH_SCORE_KEY, 4200);
    engine::Scene* scene = boardScene();
    GameLevel level(7);
    level.missions[0].progress = level.missions[0].target;
    level.completedMissions.push_back(level.missions[0].identifier);
    level.missions[2].progress = 3;
    GameOver* overlay = GameOver::create();
    overlay->setScoreAndLevel(1234, 56, level);
    scene->addChild(overlay, 1000);
    overlay->showWithAnimation(true);
    host->advance(0.5f);
    save("game-over");
    expectNear(host->pixelAt(nearCorner()), kDimmedWhite, 6, "backdrop");
    expectNear(host->pixelAt(panelEdge(overlay->getContentBox())), kPanel, 6, "panel");

    host->injectTouch(engine::TouchPhase::TouchBegan, nearCorner());
    host->step(2);
    save("game-over-held");
    const Color4B underPanel = host->pixelAt(panelEdge(overlay->getContentBox()));
    EXPECT_LT(underPanel.b, 120) << "the panel is gone while the finger rests";
    host->injectTouch(engine::TouchPhase::TouchEnded, nearCorner());
    host->step(2);
    expectNear(host->pixelAt(panelEdge(overlay->getContentBox())), kPanel, 6, "panel back");

    overlay->setScoreAndLevel(980, 31, GameLevel(14));
    host->step(2);
    save("game-over-best");
}

TEST_F(OverlayPictures, ConfirmationAndLevelCompleted) {
    engine::SettingsStore::getInstance().setInt(StoredKeys::HIGH_SCORE_KEY, 150);
    engine::Scene* scene = boardScene();
    EndGameConfirmLayer* confirm = EndGameConfirmLayer::create("");
    confirm->setCurrentScore(120);
    scene->addChild(confirm, 1000);
    confirm->showWithAnimation(true);
    host->advance(0.5f);
    save("confirm-new-game");
    expectNear(host->pixelAt(panelEdge(confirm->getContentBox())), kPanel, 6, "panel");
    confirm->removeFromParent();

    EndGameConfirmLayer* completed = EndGameConfirmLayer::create("level-3-completed.jpg");
    completed->setCelebratory(true);
    completed->setText("Level 3 COMPLETED\n\nCongratulations! Here are 10 gold coins for you!");
    scene->addChild(completed, 1000);
    completed->showWithAnimation(true);
    host->advance(1.5f);
    save("level-completed");
    expectNear(host->pixelAt(panelEdge(completed->getContentBox())), kPanel, 6, "panel over the rays");
}

TEST_F(OverlayPictures, ClosingScene) {
    engine::Director::getInstance().runWithScene(GameEndScene::createScene([] { return engine::Scene::create(); }));
    host->advance(1.f);
    save("the-end");
    expectNear(host->pixelAt(nearCorner()), Color4B(255, 255, 255, 255), 40, "white around the effects");
    host->tap(Vec2(40, 400));
    host->advance(1.f);
    save("the-end-first-touch");
}

}  // namespace
