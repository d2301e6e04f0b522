/*
 * Exercises the game's calls to the program around it, and the options panel that this program can
 * ask for. A RecordingHost stands in as the process-wide HostCalls, so what NativeBridge and
 * SocialShare send can be compared call by call. The AppVersion tests read the stored version back
 * through a second store, and the OptionsPanelTest group follows a panel from builder to handle to
 * removal. Bridge, director and settings store are shared by the whole process, so the fixtures
 * put them back after each test.
 */
#include "bridge/NativeBridge.h"

#include "bridge/SocialShare.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using bridge::test::HostCall;
using bridge::test::RecordingHost;
using engine::Color4B;
using engine::Director;

static_assert(!std::is_copy_constructible_v<NativeBridge>, "one bridge per process");
static_assert(!std::is_copy_constructible_v<SocialShare>, "one share object per process");

TEST(NativeBridge, EachOperationReachesTheHostWithItsExactArguments) {
    struct Case {
        const char* what;
        std::function<void()> call;
        // An empty list demands that the call does not reach the host at all.
        std::vector<HostCall> expected;
    };
    NativeBridge& bridge = NativeBridge::getInstance();
    const Case cases[] = {
        {"colour goes as alpha, red, green, blue",
         [&] { bridge.setBackgroundColor(Color4B(133, 199, 221, 255)); },
         {RecordingHost::backgroundColor(255, 133, 199, 221)}},
        {"a translucent colour keeps its alpha",
         [&] { bridge.setBackgroundColor(Color4B(1, 2, 3, 0)); },
         {RecordingHost::backgroundColor(0, 1, 2, 3)}},
        {"visible", [&] { bridge.setShareAndRateVisible(true); }, {RecordingHost::showRateAndShare()}},
        {"hidden", [&] { bridge.setShareAndRateVisible(false); }, {RecordingHost::hideRateAndShare()}},
        {"closing the options brings the view back", [&] { bridge.didCloseOption(); },
         {RecordingHost::showRateAndShare()}},
        {"modal colour stays in the game", [&] { bridge.setModalLayerColor(Color4B(0, 0, 0, 200)); }, {}},
        {"hiding the modal colour too", [&] { bridge.hideModalLayerColor(); }, {}},
        {"the last level tells the host nothing", [&] { bridge.didReachMaxLevel(); }, {}},
        {"a link goes to the host as it is", [&] { bridge.openURL("https://example.org/a?b=c"); },
         {RecordingHost::openedURL("https://example.org/a?b=c")}},
        {"a picture and a text, in that order",
         [] { SocialShare::getInstance().share("res/android-share.jpg", "I finished a level! #quonta"); },
         {RecordingHost::shared("res/android-share.jpg", "I finished a level! #quonta")}},
        {"text alone", [] { SocialShare::getInstance().share("", "Just reached new high score 120"); },
         {RecordingHost::shared("", "Just reached new high score 120")}},
        {"text bytes pass untouched",
         [] { SocialShare::getInstance().share("", "\xF0\x9F\x8E\x89 caf\xC3\xA9"); },
         {RecordingHost::shared("", "\xF0\x9F\x8E\x89 caf\xC3\xA9")}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the calls of earlier cases out of this one's list. It
        // is the installed host only while it lives, so it must exist before the call is made.
        RecordingHost host;
        c.call();
        EXPECT_EQ(host.calls(), c.expected) << c.what;
    }
}

TEST(SocialShare, TheStorePageAddressIsAWebAddress) {
    const std::string address = SocialShare::storePageAddress();
    EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_EQ(address.find(' '), std::string::npos) << address;
}

// The bridge brings no host of its own: until the program around the game installs one, the
// calls go nowhere, and a share the player asked for says in the log that it was lost.
TEST(HostCalls, WithoutAnInstalledHostCallsGoNowhereAndALostShareIsLogged) {
    engine::LogCapture log;
    NativeBridge::getInstance().setBackgroundColor(engine::Color4B(1, 2, 3, 255));
    NativeBridge::getInstance().setShareAndRateVisible(true);
    // Colour and visibility calls are dropped without a word. Only the share and the link, checked
    // next, leave a line in the log.
    EXPECT_TRUE(log.lines().empty());
    SocialShare::getInstance().share("", "I'm addicted to Quonta.");
    EXPECT_TRUE(log.contains("no host is installed")) << (log.lines().empty() ? "" : log.lines()[0]);
    HostCalls::getInstance().openURL("https://example.org/");
    EXPECT_TRUE(log.contains("https://example.org/ is not opened"));
}

// Recorders nest like the blocks they live in: each one puts back the host it found, so they must
// be destroyed in the reverse order of their creation. The checks compare addresses, since it is
// the very same object that has to come back.
TEST(HostCalls, ARecordingHostStepsBackForTheOneItReplaced) {
    HostCalls& before = HostCalls::getInstance();
    {
        RecordingHost outer;
        {
            RecordingHost inner;
            EXPECT_EQ(&HostCalls::getInstance(), &inner);
        }
        EXPECT_EQ(&HostCalls::getInstance(), &outer);
    }
    EXPECT_EQ(&HostCalls::getInstance(), &before);
}

// Gives each test a settings store in a folder of its own. The store is shared by the process, so
// TearDown moves it back into memory before the fixture's TempFolder member is destroyed.
class AppVersion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        dir = temp.path();
        ASSERT_TRUE(engine::SettingsStore::openShared(dir.string()));
    }
    void TearDown() override { engine::SettingsStore::openSharedInMemory(); }
    // What a fresh process would read from the store file.
    std::string storedVersion(const std::string& fallback) const {
        // A separate store object sees only what has reached the folder; a value still staged in
        // the shared store would not show up here.
        engine::SettingsStore reopened;
        EXPECT_TRUE(reopened.open(dir.string()));
        return reopened.getString(NativeBridge::kAppVersionKey, fallback);
    }
    quonta::test::TempFolder temp{"bridge"};
    fs::path dir;
};

TEST_F(AppVersion, IsStoredAndOnDiskBeforeTheCallReturns) {
    // The loop variable is a std::string built from each literal, so the accented version is
    // passed on as its raw UTF-8 bytes.
    for (const std::string version : {"1.4.2 (37)", "", "2.0-\xC3\xA9t\xC3\xA9"}) {
        NativeBridge::getInstance().setAppVersionString(version);
        EXPECT_EQ(engine::SettingsStore::getInstance().stagedCount(), 0u) << version;
        // The fallback differs from each tested version, so an entry that was never written reads
        // as "unset" and cannot pass for the empty version.
        EXPECT_EQ(storedVersion("unset"), version) << "an empty version is stored, not skipped";
    }
    EXPECT_STREQ(NativeBridge::kAppVersionKey, "APP_VERSION_KEY");
}

// [Options panel]

class OptionsPanelTest : public ::testing::Test {
protected:
    // The scene has to be running before a panel is requested, because the builder adds its node
    // to the running scene. The builder plays the game's part: it counts the request, keeps the
    // handle that a panel's buttons would use, and returns the node for the bridge to keep track
    // of.
    void SetUp() override {
        Director::getInstance().reset();
        Director::getInstance().runWithScene(engine::Scene::create());
        NativeBridge::getInstance().setOptionsPanelBuilder([this](const NativeBridge::OptionsPanel& panel) {
            ++builds;
            handles.push_back(panel);
            engine::Node* node = engine::Node::create();
            Director::getInstance().getRunningScene()->addChild(node, 1000);
            nodes.push_back(node);
            return node;
        });
    }
    void TearDown() override {
        // The builder captured this fixture, so it has to leave the process-wide bridge before the
        // fixture is destroyed; a later request would otherwise run it on a dead object.
        NativeBridge::getInstance().setOptionsPanelBuilder(nullptr);
        nodes.clear();
        handles.clear();
        Director::getInstance().reset();
    }
    // The frame's end, where the director swaps scenes and drains released nodes.
    void step() { Director::getInstance().mainLoop(1.f / 60); }
    // The scenes made here start empty, so each child counted is a panel.
    size_t panelsOnScreen() const { return Director::getInstance().getRunningScene()->getChildrenCount(); }

    NativeBridge& bridge = NativeBridge::getInstance();
    // Being a member, it is installed before SetUp runs and records for the whole test.
    RecordingHost host;
    int builds = 0;
    std::vector<NativeBridge::OptionsPanel> handles;
    std::vector<engine::RefPtr<engine::Node>> nodes;  // kept alive so tests can look at them
};

TEST_F(OptionsPanelTest, ASecondRequestWhileAPanelIsShownDoesNothing) {
    bridge.showOptions();
    bridge.showOptions();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(panelsOnScreen(), 1u);
    EXPECT_TRUE(bridge.isShowingOptions());
    EXPECT_EQ(bridge.getOptionsPanel(), nodes[0].get());
    // Opening a panel tells the host nothing; the host hears from the bridge when the panel is
    // closed or left.
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(OptionsPanelTest, CancelClosesItsPanelOnceAndBringsTheHostViewBack) {
    bridge.showOptions();
    // The result tells whether this call did the closing, so only the first of two taps gets true.
    EXPECT_TRUE(handles[0].close());
    EXPECT_FALSE(handles[0].close()) << "a second tap on CANCEL must not act again";
    EXPECT_EQ(panelsOnScreen(), 0u);
    EXPECT_FALSE(handles[0].isOpen());
    EXPECT_FALSE(bridge.isShowingOptions());
    EXPECT_EQ(bridge.getOptionsPanel(), nullptr);
    EXPECT_EQ(host.calls(), std::vector<HostCall>{RecordingHost::showRateAndShare()});
    step();
    bridge.showOptions();
    EXPECT_EQ(builds, 2) << "a closed panel can be opened again";
}

TEST_F(OptionsPanelTest, CreditsForgetsThePanelAndLeavesItToTheSceneChange) {
    bridge.showOptions();
    // leave() differs from close() in that the node stays in the scene: the bridge forgets the
    // panel and the host view comes back, but one child remains. After that the handle is spent,
    // so both a second leave() and a close() return false.
    EXPECT_TRUE(handles[0].leave());
    EXPECT_FALSE(handles[0].leave()) << "the caller must not change the scene twice";
    EXPECT_FALSE(handles[0].close());
    EXPECT_EQ(panelsOnScreen(), 1u) << "the panel goes with the old scene";
    EXPECT_FALSE(bridge.isShowingOptions());
    EXPECT_EQ(host.calls(), std::vector<HostCall>{RecordingHost::showRateAndShare()});
}

TEST_F(OptionsPanelTest, APanelThatLeftWithItsSceneIsForgotten) {
    bridge.showOptions();
    Director::getInstance().replaceScene(engine::Scene::create());
    // replaceScene only asks for the change; the old scene, and the panel with it, goes at the end
    // of this frame.
    step();
    EXPECT_FALSE(bridge.isShowingOptions());
    bridge.showOptions();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(bridge.getOptionsPanel(), nodes[1].get());
    // The old panel's CANCEL closes the old panel only.
    EXPECT_TRUE(handles[0].close());
    // A handle acts on the panel it was made for, not on the one shown now, so the second panel
    // keeps its parent.
    EXPECT_TRUE(bridge.isShowingOptions());
    EXPECT_EQ(nodes[1]->getParent(), Director::getInstance().getRunningScene());
}

TEST_F(OptionsPanelTest, APanelRemovedByOthersNoLongerBlocksANewOne) {
    bridge.showOptions();
    // Neither close() nor leave() is called, so the bridge gets no notice and has to find out at
    // the next request that the panel is gone.
    nodes[0]->removeFromParent();
    bridge.showOptions();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(panelsOnScreen(), 1u);
}

TEST_F(OptionsPanelTest, ABuilderAskingForOptionsAgainIsIgnored) {
    bridge.setOptionsPanelBuilder([this](const NativeBridge::OptionsPanel&) {
        ++builds;
        // At this point the outer request has no node yet, so a check for a shown panel alone
        // could not stop the inner one, and the two would call each other without end.
        bridge.showOptions();
        engine::Node* node = engine::Node::create();
        Director::getInstance().getRunningScene()->addChild(node);
        return node;
    });
    bridge.showOptions();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(bridge.isShowingOptions());
}

TEST_F(OptionsPanelTest, WithoutAPanelNothingIsShownAndALineSaysWhy) {
    struct Case {
        const char* what;
        NativeBridge::OptionsPanelBuilder builder;
        const char* logged;
    };
    const Case cases[] = {
        {"no builder", nullptr, "no panel builder"},
        {"a builder that fails", [](const NativeBridge::OptionsPanel&) { return nullptr; },
         "could not be built"},
    };
    for (const Case& c : cases) {
        bridge.setOptionsPanelBuilder(c.builder);
        // Started afresh for each case, so a line logged for the first case cannot satisfy the
        // second.
        engine::LogCapture log;
        bridge.showOptions();
        EXPECT_FALSE(bridge.isShowingOptions()) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_TRUE(host.calls().empty()) << c.what;
    }
}

}  // namespace
