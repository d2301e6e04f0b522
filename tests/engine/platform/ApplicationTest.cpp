/*
 * Checks the base class that passes launch and lifecycle changes on to a game. A recording
 * subclass notes each notification, and the tests call the public methods in awkward orders:
 * twice, too early, or after a failed launch. The expected lists show that the base class keeps
 * its own state and filters repeats, so a game's overrides need no guards of their own.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Application;

namespace {

// Records every notification in order.
class RecordingApp : public Application {
public:
    // The argument is what the launch callback will return, so a test can make the launch fail.
    explicit RecordingApp(bool launchResult = true) : launchResult_(launchResult) {}
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return launchResult_;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;

private:
    bool launchResult_;
};

using Calls = std::vector<std::string>;

// Construction registers the object and destruction clears it again. The first check also requires
// that no other application is alive in the process.
TEST(Application, IsTheInstanceWhileItLives) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, AsksForAnEightBitSurfaceWithDepthAndStencil) {
    RecordingApp app;
    auto a = app.getSurfaceAttributes();
    // Compared as one list so that a failure prints all six sizes together.
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));
}

TEST(Application, LaunchesOnceAndHearsEachLifecycleChangeOnce) {
    RecordingApp app;
    // Dropped and not remembered: the launch below does not start in the background, so the
    // enterForeground after it has nothing to report either.
    app.enterBackground();  // before launch: nothing to pause yet
    EXPECT_TRUE(app.launch());
    EXPECT_TRUE(app.launch());
    app.enterForeground();  // already in the foreground
    app.enterBackground();
    app.enterBackground();  // minimise and focus loss both reported
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    // Eight calls lead to three notifications, one for each real change of state.
    EXPECT_EQ(app.calls, (Calls{"launch", "background", "foreground"}));
    EXPECT_FALSE(app.isInBackground());
}

TEST(Application, AFailedLaunchGetsNoLifecycleNotifications) {
    RecordingApp app(false);
    EXPECT_FALSE(app.launch());
    // The failure is remembered: the second call answers false without running the callback again,
    // which is why the list holds a single launch.
    EXPECT_FALSE(app.launch());
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(app.calls, (Calls{"launch"}));
    EXPECT_FALSE(app.isLaunched());
}

} // namespace
