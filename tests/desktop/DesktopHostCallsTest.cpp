/*
 * Checks how the desktop host carries out calls that the game makes through its bridge classes:
 * window colour, the rate-and-share flag, sharing text and opening the options panel. Some tests
 * call the host directly, others install it and go through NativeBridge or SocialShare to cover
 * the whole path. The Director, the bridge and the video backend are shared by the process, so
 * tests that change them put them back at the end.
 */
#include "desktop/DesktopHostCalls.h"

#include "bridge/NativeBridge.h"
#include "bridge/SocialShare.h"
#include "engine/backend/Clipboard.h"
#include "engine/backend/Platform.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::Color4B;
using engine::Director;

// The desktop program's host, installed as main() installs it, for the life of a test.
struct InstalledDesktopHost {
    // The body runs after the members are constructed, so calls is ready when its address is
    // handed out, although it is declared last.
    InstalledDesktopHost() { HostCalls::setInstance(&calls); }
    // Runs before calls is destroyed, so the shared pointer is cleared while the object it points
    // to still exists.
    ~InstalledDesktopHost() { HostCalls::setInstance(nullptr); }
    DesktopHostCalls calls;
};

TEST(DesktopHostCalls, TheBackgroundColourBecomesTheWindowsSurround) {
    struct Case {
        int alpha, red, green, blue;
        Color4B expected;
    };
    // The host takes alpha first, while Color4B takes it last: alpha 128 with 0, 10, 20 becomes
    // Color4B(0, 10, 20, 128).
    const Case cases[] = {
        {255, 133, 199, 221, Color4B(133, 199, 221, 255)},
        {128, 0, 10, 20, Color4B(0, 10, 20, 128)},
        {300, -5, 256, 7, Color4B(0, 255, 7, 255)},  // out-of-range channels are clamped
    };
    InstalledDesktopHost installed;
    DesktopHostCalls& host = installed.calls;
    for (const Case& c : cases) {
        host.setBackgroundColor(c.alpha, c.red, c.green, c.blue);
        EXPECT_EQ(Director::getInstance().getClearColor(), c.expected) << c.red << "," << c.green;
    }
    // The same result must come through the bridge, which reaches the host installed above.
    NativeBridge::getInstance().setBackgroundColor(Color4B(33, 66, 99, 255));
    EXPECT_EQ(Director::getInstance().getClearColor(), Color4B(33, 66, 99, 255));
    Director::getInstance().reset();
}

TEST(DesktopHostCalls, RemembersWhetherTheRateAndShareViewWasAskedFor) {
    DesktopHostCalls host;
    EXPECT_FALSE(host.isRateAndShareVisible());
    host.showRateAndShareView();
    EXPECT_TRUE(host.isRateAndShareVisible());
    host.hideRateAndShareView();
    EXPECT_FALSE(host.isRateAndShareVisible());
}

// Runs headless first (no clipboard), then with the dummy video driver's clipboard.
TEST(DesktopHostCalls, ShareLogsTextAndPictureAndCopiesTheTextWhenAWindowCanExist) {
    const InstalledDesktopHost installed;
    {
        engine::LogCapture log;
        SocialShare::getInstance().share("res/android-share.jpg", "I'm addicted to Quonta.");
        EXPECT_TRUE(log.contains("I'm addicted to Quonta.")) << "the text is logged";
        EXPECT_TRUE(log.contains("res/android-share.jpg")) << "the picture path is logged";
        EXPECT_TRUE(log.contains("not copied")) << "a headless run says it has no clipboard";
        EXPECT_EQ(engine::backend::clipboardText(), "");
    }
    // The dummy driver keeps its clipboard in the process: the user's own is never touched.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver has to be chosen before this call, because SDL reads the variable when video
    // starts. The rest of the test needs a clipboard, so a failure here ends it.
    ASSERT_TRUE(engine::backend::initialiseVideo()) << engine::backend::lastError();
    {
        engine::LogCapture log;
        SocialShare::getInstance().share("", "Just reached new high score 42 in Quonta!");
        EXPECT_TRUE(log.contains("on the clipboard"));
        EXPECT_EQ(engine::backend::clipboardText(), "Just reached new high score 42 in Quonta!");
    }
    // With a scene on screen, a note says so for a moment, then goes; a second share replaces it.
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance().runWithScene(scene);
    SocialShare::getInstance().share("", "first");
    SocialShare::getInstance().share("", "second");
    engine::Node* note = scene->getChildByName(DesktopHostCalls::kCopiedNoteName);
    ASSERT_NE(note, nullptr);
    // A step of zero seconds finishes the frame without using up any of the second note's time.
    Director::getInstance().mainLoop(0);  // the replaced note leaves at the end of the frame
    size_t notes = 0;
    for (engine::Node* child : scene->getChildren()) notes += child->getName() == DesktopHostCalls::kCopiedNoteName;
    EXPECT_EQ(notes, 1u);
    // At most 60 steps of 1/30 s, so the note has two seconds to go; the loop stops as soon as it
    // does.
    for (int frame = 0; frame < 60 && scene->getChildByName(DesktopHostCalls::kCopiedNoteName); ++frame)
        Director::getInstance().mainLoop(1.f / 30);
    EXPECT_EQ(scene->getChildByName(DesktopHostCalls::kCopiedNoteName), nullptr) << "gone after two seconds";
    // The order matters: the Director is reset first, then the fonts are closed, and only then is
    // the backend shut down.
    Director::getInstance().reset();
    engine::TextRenderer::getInstance().clear();  // its fonts close before the font library does
    engine::backend::shutdown();
}

}  // namespace

namespace {

TEST(DesktopHostCalls, TheOKeyOpensTheOptionsPanelOnce) {
    Director& director = Director::getInstance();
    director.reset();
    director.runWithScene(engine::Scene::create());
    int builds = 0;
    // The builder counts its calls and, like a real panel, adds a node to the running scene. It
    // captures locals by reference, so it must be removed before the test returns.
    NativeBridge::getInstance().setOptionsPanelBuilder([&](const NativeBridge::OptionsPanel&) {
        ++builds;
        engine::Node* panel = engine::Node::create();
        director.getRunningScene()->addChild(panel);
        return panel;
    });
    DesktopHostCalls host;
    host.installOptionsKey();
    host.installOptionsKey();  // still one listener
    director.getEventDispatcher().dispatchKey(engine::KeyCode::KeyP, true);
    EXPECT_EQ(builds, 0);
    // Each round is a full press, a release and one frame. The first opens the panel, and the
    // second finds it still shown, so builds stays at 1.
    for (int press = 0; press < 2; ++press) {
        director.getEventDispatcher().dispatchKey(engine::KeyCode::KeyO, true);
        director.getEventDispatcher().dispatchKey(engine::KeyCode::KeyO, false);
        director.mainLoop(1.f / 60);
    }
    EXPECT_EQ(builds, 1) << "a second press while the panel is shown does nothing";
    EXPECT_TRUE(NativeBridge::getInstance().isShowingOptions());
    NativeBridge::getInstance().setOptionsPanelBuilder(nullptr);
    director.reset();
}

}  // namespace
