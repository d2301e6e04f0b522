/*
 * Drives the options panel from outside, as the native host and a player would: the bridge opens
 * it, injected taps press its buttons, and results are read from the settings store, the recording
 * audio engine and the recorded host calls. The panel's nodes are fetched by position, so the
 * tests depend on the order sound, music, high contrast, credits, cancel. Closing the panel ends
 * the bridge's showing state and sends the host one call.
 */
#include "ui/OptionsPanel.h"

#include <string>
#include <utility>
#include <vector>

#include "core/StoredKeys.h"
#include "engine/ui/Button.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScopedSceneRoutes.h"
#include "tests/ui/UiSceneTest.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"
#include "ui/StoredSwitch.h"

namespace {

using bridge::test::RecordingHost;
using engine::ui::Button;
using ui_test::UiSceneTest;

// Keeps the recording host in place for the length of a test and installs the panel, so that the
// bridge's showOptions has something to open.
class OptionsPanelShown : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        host = std::make_unique<RecordingHost>();
        OptionsPanel::install();
    }
    void TearDown() override {
        // The flag is static and would outlive the test, putting the keys' paragraph into panels
        // opened by later tests.
        OptionsPanel::showKeyboardKeys(false);
        // The scene is torn down while the host still exists; the host goes last, in the reverse
        // order of SetUp.
        UiSceneTest::TearDown();
        host.reset();
    }
    // Opens the panel as the host does and returns its four buttons, top first.
    std::vector<Button*> open() {
        NativeBridge::getInstance().showOptions();
        // The cast gives null when the bridge has no panel, and the caller then gets an empty
        // list.
        panel = dynamic_cast<AlertLayer*>(NativeBridge::getInstance().getOptionsPanel());
        std::vector<Button*> buttons;
        if (!panel) return buttons;
        // Nodes that aren't buttons stay in the list as null, which keeps the positions equal to
        // those in the panel.
        for (const auto& node : panel->getPanel()->getNodes()) buttons.push_back(dynamic_cast<Button*>(node.get()));
        return buttons;
    }
    // Looks at live children only: a closed panel is freed at the end of the frame.
    bool panelOnScene() const {
        for (engine::Node* child : scene->getChildren())
            if (dynamic_cast<AlertLayer*>(child)) return true;
        return false;
    }
    // A key that was never stored reads as off, matching the OFF titles of a fresh store.
    static bool stored(const char* key) { return engine::SettingsStore::getInstance().getBool(key, false); }

    std::unique_ptr<RecordingHost> host;
    quonta::test::ScopedSceneRoutes routes;  // empty unless a test registers the credits
    AlertLayer* panel = nullptr;
};

TEST_F(OptionsPanelShown, IsFiveFullWidthButtonsOverTheRunningScene) {
    // Stored before opening, because the panel takes its titles from the store; the two other
    // switches are left unset and show OFF.
    setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
    std::vector<Button*> buttons = open();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(panel->getParent(), scene);
    std::vector<std::string> titles;
    float height = 0;
    for (Button* b : buttons) {
        ASSERT_NE(b, nullptr);
        titles.push_back(b->getTitleText());
        EXPECT_FLOAT_EQ(b->getContentSize().width, panel->getPanel()->getContentSize().width);
        height += b->getContentSize().height;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"SOUND EFFECT: ON", "MUSIC: OFF", "HIGH CONTRAST: OFF", "CREDITS", "CANCEL"}));
    EXPECT_FLOAT_EQ(panel->getPanel()->getContentSize().height, height) << "no title, no message, no gaps";
    // 18 steps of 1/60 s make 0.3 s, enough for the fade to reach its final opacity of 200.
    step(18);
    EXPECT_EQ(panel->getOpacity(), 200) << "it fades in";

    NativeBridge::getInstance().showOptions();
    EXPECT_EQ(NativeBridge::getInstance().getOptionsPanel(), panel) << "a second request shows no second panel";
}

TEST_F(OptionsPanelShown, WhereAKeyboardPlaysSaysTheKeysAboveTheSameFiveButtons) {
    OptionsPanel::showKeyboardKeys(true);
    std::vector<Button*> nodes = open();
    ASSERT_FALSE(nodes.empty());
    // The paragraph isn't a button, so its cast result is null. The list must be known not to be
    // empty before this entry is read.
    EXPECT_EQ(nodes[0], nullptr) << "the keys' paragraph comes first";
    std::vector<std::string> titles;
    for (Button* b : nodes) {
        if (b) titles.push_back(b->getTitleText());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"SOUND EFFECT: OFF", "MUSIC: OFF", "HIGH CONTRAST: OFF", "CREDITS", "CANCEL"}));
    const std::string keys = OptionsPanel::keysString();
    for (const char* key : {"arrows", "Space", "Enter", "T takes", "Backspace", "Tab", "Escape"}) {
        EXPECT_NE(keys.find(key), std::string::npos) << key;
    }
}

TEST_F(OptionsPanelShown, SoundButtonTogglesTheStoredSwitchAndIsHeardOnlyWhenTurnedOn) {
    setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
    // at() throws if the panel failed to open, so the test fails there instead of reading outside
    // the list.
    Button* sound = open().at(0);
    tap(centreOf(sound));
    EXPECT_FALSE(stored(StoredKeys::PLAY_SOUND_KEY));
    EXPECT_EQ(sound->getTitleText(), "SOUND EFFECT: OFF");
    EXPECT_TRUE(audio->effectsPlayed().empty()) << "turning sound off is silent";
    tap(centreOf(sound));
    EXPECT_TRUE(stored(StoredKeys::PLAY_SOUND_KEY));
    EXPECT_EQ(sound->getTitleText(), "SOUND EFFECT: ON");
    // The list holds the sounds of both taps, so a single entry shows that just the second one was
    // heard.
    EXPECT_EQ(audio->effectsPlayed(), (std::vector<std::string>{"res/button.mp3"}));
}

TEST_F(OptionsPanelShown, MusicButtonStartsAndStopsTheTrack) {
    Button* music = open().at(1);
    tap(centreOf(music));
    EXPECT_TRUE(stored(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY));
    // Sound effects are off in the fresh store, which shows that the two switches work
    // independently.
    EXPECT_EQ(audio->currentMusic(), "res/backgroundmusic.wav") << "starts at once, even with sound off";
    EXPECT_EQ(music->getTitleText(), "MUSIC: ON");
    tap(centreOf(music));
    EXPECT_FALSE(stored(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY));
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(music->getTitleText(), "MUSIC: OFF");
}

TEST_F(OptionsPanelShown, HighContrastSwitchIsStoredAndToldToTheListeningScreens) {
    std::vector<std::pair<std::string, bool>> heard;
    // Only the address is used, as the key under which the listener is registered and later
    // removed.
    int owner = 0;
    StoredSwitch::listen(&owner, [&heard](const std::string& key, bool on) { heard.emplace_back(key, on); });
    Button* contrast = open().at(2);
    tap(centreOf(contrast));
    EXPECT_TRUE(stored(StoredKeys::HIGH_CONTRAST_KEY));
    EXPECT_EQ(contrast->getTitleText(), "HIGH CONTRAST: ON");
    tap(centreOf(contrast));
    // Besides setting up the last check, this removes the callback before the local list it
    // captures by reference goes out of scope.
    StoredSwitch::stopListening(&owner);
    tap(centreOf(contrast));  // heard by nobody now
    // Three taps switch on, off and on. The first two are heard, while the third shows up in the
    // store alone.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{StoredKeys::HIGH_CONTRAST_KEY, true},
                                                                 {StoredKeys::HIGH_CONTRAST_KEY, false}}));
    EXPECT_TRUE(stored(StoredKeys::HIGH_CONTRAST_KEY));
}

TEST_F(OptionsPanelShown, CancelClosesItsPanelAndBringsTheHostsViewBack) {
    Button* cancel = open().at(4);
    // Forgets the calls made while opening, so that the comparison below covers just what the tap
    // causes.
    host->clear();
    tap(centreOf(cancel));
    // The kept panel pointer may already be dangling after the tap's two frames, so the scene's
    // children are searched instead.
    EXPECT_FALSE(panelOnScene());
    EXPECT_FALSE(NativeBridge::getInstance().isShowingOptions());
    EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::showRateAndShare()}));
    EXPECT_EQ(open().size(), 5u) << "the panel can be opened again";
}

TEST_F(OptionsPanelShown, CreditsReplacesTheSceneAtOnce) {
    engine::Scene* credits = nullptr;
    // The route's factory also hands the new scene to the test, which shows both that it was
    // called and which scene should be running.
    routes.routes.set(SceneRoute::SceneRouteCredits, [&credits] { return credits = engine::Scene::create(); });
    Button* button = open().at(3);
    host->clear();
    tap(centreOf(button));
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), credits);
    EXPECT_FALSE(NativeBridge::getInstance().isShowingOptions());
    EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::showRateAndShare()}));
}

TEST_F(OptionsPanelShown, CreditsWithoutACreditsSceneClosesThePanel) {
    // No credits route is registered here, so the button falls back to closing the panel and the
    // running scene stays.
    Button* button = open().at(3);
    tap(centreOf(button));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), scene);
    EXPECT_FALSE(panelOnScene());
    EXPECT_FALSE(NativeBridge::getInstance().isShowingOptions());
}

}  // namespace
