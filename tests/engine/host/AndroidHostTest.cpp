/*
 * Checks how phone events reach a game. A table of steps drives the finger tracker directly. The
 * fixture launches a small recording game on a headless host without rendering, then hands backend
 * events to the Android host and compares what the game's listeners, lifecycle counters and
 * settings file hold afterwards. Both hosts work on the one shared Director, which is how an event
 * given to the phone ends up in the game launched by the headless host. The last test needs no
 * game: it installs the phone's file access on a FileUtils and resolves names against a temporary
 * package folder.
 */
#include "engine/host/AndroidHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/host/FingerTracker.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Action = FingerTracker::Action;

// The phone's host sends what the system reports to the game the way the desktop hosts do; these
// tests feed it the backend's events on the headless director, since only the window needs a phone.

TEST(FingerTracker, TheFingerThatTouchesAnEmptyScreenIsTheGamesUntilTheScreenIsEmptyAgain) {
    struct Step {
        char what;  // d(own), m(ove), u(p), c(ancel)
        int64_t finger;
        Action expected;
    };
    // The steps run in order on one tracker, so each expectation depends on the rows before it.
    // Finger 9 is first ignored because 8 is still down, then begins a touch once 7, 8 and 9 have
    // all been lifted. After the cancel, 9 is forgotten without an up, so its move is ignored and
    // finger 3 can begin at once.
    const std::vector<Step> steps{
        {'d', 7, Action::Began},  {'d', 8, Action::Ignore}, {'m', 8, Action::Ignore},
        {'m', 7, Action::Moved},  {'d', 7, Action::Ignore}, {'u', 7, Action::Ended},
        {'m', 7, Action::Ignore}, {'d', 9, Action::Ignore},  // 8 is still down: 9 is a stray too
        {'u', 8, Action::Ignore}, {'u', 9, Action::Ignore}, {'d', 9, Action::Began},
        {'c', 0, Action::Ignore}, {'m', 9, Action::Ignore}, {'d', 3, Action::Began},
    };
    FingerTracker fingers;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Stays Ignore for a cancel, which returns no action to compare.
        Action got = Action::Ignore;
        if (s.what == 'd') got = fingers.down(s.finger);
        if (s.what == 'm') got = fingers.move(s.finger);
        if (s.what == 'u') got = fingers.up(s.finger);
        if (s.what == 'c') fingers.cancel();
        EXPECT_EQ(got, s.expected) << "step " << i << " " << s.what << s.finger;
    }
}

// Touch positions are kept in design points as the listener reports them, not in the pixels the
// events carry. Keys are noted on release.
struct Heard {
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<KeyCode> keys;
};

// Builds the scene at launch and writes what its listeners hear into its own members. The
// callbacks capture this, so the object has to outlive the scene's listeners.
class PhoneApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        director.setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touch = EventListenerTouchOneByOne::create();
        // Returning true claims the touch, which is what lets the later move and end reach this
        // listener.
        touch->onTouchBegan = [this](const Touch& t) { heard.touches.push_back({TouchPhase::TouchBegan, t.getLocation()}); return true; };
        touch->onTouchMoved = [this](const Touch& t) { heard.touches.push_back({TouchPhase::TouchMoved, t.getLocation()}); };
        touch->onTouchEnded = [this](const Touch& t) { heard.touches.push_back({TouchPhase::TouchEnded, t.getLocation()}); };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
        auto* keyboard = EventListenerKeyboard::create();
        keyboard->onKeyReleased = [this](KeyCode k) { heard.keys.push_back(k); };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keyboard, layer);
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    Heard heard;
    int backgrounds = 0, foregrounds = 0;
};

using quonta::test::TempFolder;

class AndroidHostEvents : public ::testing::Test {
protected:
    AndroidHostEvents() {
        HeadlessHostConfig config;
        // With 640 x 960 pixels for a 320 x 480 design the scale is 2 on both axes, so NoBorder
        // crops nothing and the expected points stay easy to work out.
        config.pixelWidth = 640;  // twice the design width, as a phone's pixels are
        config.pixelHeight = 960;
        config.render = false;
        headless = std::make_unique<HeadlessHost>(config);
        headless->launch(app);
        // One frame is run so that the scene and its listeners are in place before a test sends
        // events.
        headless->step();
    }
    // A destructor body runs before the members are destroyed, so the director lets go of the
    // scene while app, which the listeners point into, is still alive. The pool is drained after
    // the reset so that objects released by it can go too.
    ~AndroidHostEvents() override {
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
        SettingsStore::getInstance().close();
    }
    // Also used for the mouse event, since the position fields are the same. Coordinates are
    // window pixels counted from the top-left.
    static backend::InputEvent finger(backend::EventKind kind, int64_t id, int x, int y) {
        backend::InputEvent e;
        e.kind = kind;
        e.finger = id;
        e.x = x;
        e.y = y;
        return e;
    }
    static backend::InputEvent event(backend::EventKind kind, int key = backend::KeyIdUnknown) {
        backend::InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }

    // Declared before the host, so it is destroyed after it: the host was given this object at
    // launch.
    PhoneApplication app;
    std::unique_ptr<HeadlessHost> headless;
    AndroidHost phone;
};

TEST_F(AndroidHostEvents, OnlyTheFirstFingerTouchesTheGameAndTheSystemsMiceAreIgnored) {
    using K = backend::EventKind;
    phone.handle(finger(K::FingerDown, 1, 200, 300));
    phone.handle(finger(K::FingerDown, 2, 10, 10));
    // A touch screen can also be reported as a mouse. This press lands where finger 1 already is,
    // and passing it on would make the game hear a second touch.
    backend::InputEvent mouse = finger(K::PointerDown, 0, 200, 300);
    mouse.fromTouch = true;
    phone.handle(mouse);
    phone.handle(finger(K::FingerMove, 2, 20, 20));
    phone.handle(finger(K::FingerMove, 1, 240, 300));
    // Lifting the stray finger must not end the touch that finger 1 still holds.
    phone.handle(finger(K::FingerUp, 2, 20, 20));
    phone.handle(finger(K::FingerUp, 1, 240, 320));
    const auto& touches = app.heard.touches;
    // Seven events go in and three come out: the down, move and up of finger 1.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, TouchPhase::TouchBegan);
    EXPECT_EQ(touches[1].first, TouchPhase::TouchMoved);
    EXPECT_EQ(touches[2].first, TouchPhase::TouchEnded);
    // Pixels from the top-left, design points from the bottom-left at half the pixel scale.
    EXPECT_EQ(touches[0].second, Vec2(100, 330));
    // The end was at pixel (240, 320): x is 240 / 2 = 120 and y is 480 - 320 / 2 = 320. For the
    // first touch the same sum gives 200 / 2 = 100 and 480 - 300 / 2 = 330.
    EXPECT_EQ(touches[2].second, Vec2(120, 320));
}

TEST_F(AndroidHostEvents, TheBackKeyIsTheGamesBackKeyAndAQuitEndsTheRun) {
    phone.handle(event(backend::EventKind::KeyDown, backend::KeyIdBack));
    phone.handle(event(backend::EventKind::KeyUp, backend::KeyIdBack));
    // The listener notes releases, so the single entry comes from the KeyUp and the KeyDown adds
    // nothing.
    EXPECT_EQ(app.heard.keys, std::vector<KeyCode>{KeyCode::KeyBack});
    EXPECT_FALSE(phone.quitRequested());
    phone.handle(event(backend::EventKind::Quit));
    EXPECT_TRUE(phone.quitRequested());
}

TEST_F(AndroidHostEvents, LeavingTheScreenCancelsTheTouchTellsTheGameAndPutsTheSettingsOnDisk) {
    TempFolder folder{"android"};
    ASSERT_TRUE(SettingsStore::openShared(folder.string()));
    SettingsStore::getInstance().setInt("NUM_OF_STARS_KEY", 37);  // staged, not yet flushed
    phone.handle(finger(backend::EventKind::FingerDown, 4, 100, 100));
    phone.handle(event(backend::EventKind::WillEnterBackground));
    EXPECT_EQ(app.backgrounds, 1);
    // The finger that was down when the app left is no longer the game's.
    phone.handle(finger(backend::EventKind::FingerUp, 4, 100, 100));
    // The one entry is the start of the touch. The game has no callback for a cancelled touch, so
    // the cancel leaves no entry here, and an end would have made it two.
    EXPECT_EQ(app.heard.touches.size(), 1u);
    // A second store reads the folder afresh, so the 37 has to come from the file and not from the
    // value staged in the shared store.
    SettingsStore onDisk;
    ASSERT_TRUE(onDisk.open(folder.string()));
    EXPECT_EQ(onDisk.getInt("NUM_OF_STARS_KEY", 0), 37);
    phone.handle(event(backend::EventKind::DidEnterForeground));
    EXPECT_EQ(app.foregrounds, 1);
}

TEST(AndroidHostFiles, ResourcesComeThroughTheStreamsAndTheDataFolderIsTheAppsOwn) {
    TempFolder package{"android-package"};
    fs::create_directories(fs::path(package.string()) / "res");
    std::ofstream(fs::path(package.string()) / "res" / "tile.png", std::ios::binary) << "PNG!";
    // The file exists, directly beside res, so the refusals further down cannot be explained by a
    // missing file.
    std::ofstream(fs::path(package.string()) / "secret.txt") << "outside res";
    FileUtils files;
    // The package root is passed with a closing slash and the data folder without one. The
    // writable path comes back with the slash added, so callers can append a file name directly.
    AndroidHost::installFileAccess(files, package.string() + "/", package.string() + "/data");
    files.setSearchPaths({"res", ""});

    EXPECT_EQ(files.fullPathForFilename("tile.png"), "res/tile.png");
    EXPECT_EQ(files.fullPathForFilename("res/tile.png"), "res/tile.png");  // already resolved
    auto bytes = files.getDataFromFile("tile.png");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PNG!");
    EXPECT_FALSE(files.getDataFromFile("missing.png").has_value());
    // Nothing outside the package: no climbing out, no absolute paths.
    EXPECT_EQ(files.fullPathForFilename("../" + fs::path(package.string()).filename().string() + "/secret.txt"), "");
    // The name is the full path of an existing file, and is still not resolved.
    EXPECT_EQ(files.fullPathForFilename(package.string() + "/secret.txt"), "");
    EXPECT_EQ(files.getWritablePath(), package.string() + "/data/");
}

}  // namespace
}  // namespace engine
