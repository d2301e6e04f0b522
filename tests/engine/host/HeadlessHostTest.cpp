/*
 * Checks the host that runs a game without a window: frames of fixed length, injected touches and
 * keys, lifecycle calls, reading pixels and saving screenshots. Most tests create a host, launch a
 * small application on it and then look at what its recorder heard or what state the Director is
 * in. The application sets the design size and runs a one-colour scene whose listeners write into
 * that recorder. Director, texture cache and autorelease pool are shared by the whole process, so
 * the fixture clears them after each test.
 */
#include "engine/host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A scene of one colour that records the touches and keys it hears.
struct Recorder {
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<KeyCode> keys;
};

// Builds a layer as large as the design area, so a touch anywhere in it is heard and any point
// drawn has the given colour. The design size must be set before the call, since the layer takes
// its size from it. The callbacks hold a reference to r, so no event may be delivered once r is
// gone.
Scene* recordingScene(Recorder& r, Color4B colour, bool keys) {
    Scene* scene = Scene::create();
    Size win = Director::getInstance().getWinSize();
    LayerColor* layer = LayerColor::create(colour, win.width, win.height);
    scene->addChild(layer);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&r](const Touch& t) { r.touches.push_back({TouchPhase::TouchBegan, t.getLocation()}); return true; };
    touch->onTouchMoved = [&r](const Touch& t) { r.touches.push_back({TouchPhase::TouchMoved, t.getLocation()}); };
    touch->onTouchEnded = [&r](const Touch& t) { r.touches.push_back({TouchPhase::TouchEnded, t.getLocation()}); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
    // Without this listener key presses leave no trace in the recorder, so a test that checks keys
    // has to ask for it.
    if (keys) {
        auto* keyboard = EventListenerKeyboard::create();
        keyboard->onKeyPressed = [&r](KeyCode k) { r.keys.push_back(k); };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keyboard, layer);
    }
    return scene;
}

class TestApplication : public Application {
public:
    explicit TestApplication(bool keys = false) : keys_(keys) {}
    bool applicationDidFinishLaunching() override {
        // Comes first because recordingScene reads the window size that this call decides.
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        Director::getInstance().runWithScene(recordingScene(recorder, Color4B(33, 214, 178, 255), keys_));
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    Recorder recorder;
    int backgrounds = 0, foregrounds = 0;

private:
    bool keys_;
};

class HeadlessHostTest : public ::testing::Test {
protected:
    // Runs after the test's local host and application have been destroyed, so what is left to
    // clear is the shared state. Draining comes last, to take in what the reset released.
    void TearDown() override {
        Director::getInstance().reset();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::current().drain();
    }
};

TEST_F(HeadlessHostTest, LaunchesTheGameAndStepsWithAFixedDt) {
    HeadlessHost host;
    ASSERT_TRUE(host.isReady());
    TestApplication app;
    ASSERT_TRUE(host.launch(app));
    // The colour layer is the first child that recordingScene gave the scene.
    Node* layer = Director::getInstance().getRunningScene()->getChildren()[0];
    layer->runAction(FadeTo::create(0.3f, 0));
    // 17 frames of 1/60 s make about 0.283 s, just short of the fade's 0.3 s.
    host.step(17);
    EXPECT_GT(layer->getOpacity(), 0);
    host.step();  // the 18th frame of 1/60 s ends the 0.3 s fade
    EXPECT_EQ(layer->getOpacity(), 0);
    host.advance(1.f);
    // 17 + 1 + 60 frames: advancing one second runs 60 of them, and launching counts none.
    EXPECT_EQ(host.framesRun(), 78u);
}

TEST_F(HeadlessHostTest, InjectsTapsAndDragsAtDesignPoints) {
    HeadlessHost host;
    TestApplication app;
    host.launch(app);
    Recorder& r = app.recorder;
    host.tap(Vec2(100, 200));
    // A tap has returned only after both its press and its release were delivered, so no extra
    // step is needed here.
    ASSERT_EQ(r.touches.size(), 2u);
    EXPECT_EQ(r.touches[0].first, TouchPhase::TouchBegan);
    EXPECT_EQ(r.touches[1].first, TouchPhase::TouchEnded);
    EXPECT_EQ(r.touches[1].second, Vec2(100, 200));
    r.touches.clear();
    host.drag(Vec2(0, 0), Vec2(60, 30), 0.05f);  // three frames of 1/60 s
    // One start, three moves and one end. Index 2 is the second move, two thirds of the way from
    // (0, 0) to (60, 30), which is (40, 20). The comparison allows a small error because thirds
    // are not exact in floating point.
    ASSERT_EQ(r.touches.size(), 5u);
    EXPECT_NEAR(r.touches[2].second.x, 40.f, 1e-3f);
    EXPECT_NEAR(r.touches[2].second.y, 20.f, 1e-3f);
    EXPECT_EQ(r.touches[4].first, TouchPhase::TouchEnded);
    EXPECT_EQ(r.touches[4].second, Vec2(60, 30));
}

TEST_F(HeadlessHostTest, InjectsKeysAndLifecycleChanges) {
    HeadlessHost host;
    TestApplication app(true);
    host.launch(app);
    host.pressKey(KeyCode::KeyBack);
    host.pressKey(KeyCode::KeyO);
    // The recorder listens for presses and not releases, so each injected key gives one entry.
    EXPECT_EQ(app.recorder.keys, (std::vector<KeyCode>{KeyCode::KeyBack, KeyCode::KeyO}));
    host.enterBackground();
    host.enterForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST_F(HeadlessHostTest, DrawsFramesThatCanBeReadAndSavedAsPng) {
    HeadlessHost host;
    TestApplication app;
    host.launch(app);
    // A frame has to be drawn before there is a pixel to read.
    host.step();
    // The point is in design coordinates, here the middle of the 320 x 480 area.
    EXPECT_EQ(host.pixelAt(Vec2(160, 240)), Color4B(33, 214, 178, 255));
    const std::string path = std::string(QUONTA_BINARY_DIR) + "/headless-host-test.png";
    // Clears a picture left by an earlier run, which could otherwise satisfy the size check below.
    std::filesystem::remove(path);
    ASSERT_TRUE(host.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    // Catches the message of the expected failure, which has to name the path that could not be
    // written.
    LogCapture log;
    EXPECT_FALSE(host.saveScreenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.contains("/no/such/folder/shot.png"));
}

TEST_F(HeadlessHostTest, WithoutRenderingNothingIsDrawnAndScreenshotsSaySo) {
    HeadlessHostConfig config;
    config.render = false;
    HeadlessHost host(config);
    TestApplication app;
    host.launch(app);
    host.step(3);
    // With rendering off the director has no renderer at all, so code that draws must cope with
    // null.
    EXPECT_EQ(Director::getInstance().getRenderer(), nullptr);
    LogCapture log;
    EXPECT_FALSE(host.saveScreenshot("never.png"));
    EXPECT_TRUE(log.contains("rendering is off"));
}

TEST_F(HeadlessHostTest, TakesItsRendererBackFromTheDirectorWhenDestroyed) {
    {
        // The inner scope ends the host's life before the last check. The director is left with no
        // renderer rather than a pointer to a destroyed one.
        HeadlessHost host;
        EXPECT_NE(Director::getInstance().getRenderer(), nullptr);
    }
    EXPECT_EQ(Director::getInstance().getRenderer(), nullptr);
}

}  // namespace
}  // namespace engine
