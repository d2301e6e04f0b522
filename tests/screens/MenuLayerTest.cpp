/*
 * Opens a MenuLayer over a running scene, taps its buttons by title and checks what follows:
 * titles, stored switches, sounds, host calls, scene changes and delegate calls. The fixture's
 * open() builds the menu, runs its fade and then empties the audio and host recordings, so a test
 * sees just what its own presses cause. Switch values are read back through a second store opened
 * on the same temporary folder, which shows that a press reached the file. Tests that put up a new
 * scene must also update the fixture's scene member, because open() and menuShown() work on it.
 */
#include "screens/MenuLayer.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/SocialShare.h"
#include "core/MediaUtilities.h"
#include "engine/director/TransitionFlipX.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "game/EndGameConfirmLayerCallback.h"
#include "game/MenuLayerDelegate.h"
#include "tests/support/TempSettingsStore.h"
#include "tests/screens/ScreensTest.h"
#include "ui/AlertLayer.h"
#include "bridge/NativeBridge.h"
#include "ui/MyVBox.h"
#include "ui/OptionsPanel.h"
#include "ui/StoredSwitch.h"

namespace {

using bridge::test::RecordingHost;
using engine::ui::Button;
using screens_test::ScreensTest;

constexpr const char* kButtonSound = "res/button.mp3";

// Stands in for the play screen. One object takes both roles, because open() hands it over as the
// menu's delegate and as the confirmation's; a test can therefore compare the confirmation's
// delegate with this address.
class RecordingDelegates : public MenuLayerDelegate, public EndGameConfirmLayerCallback {
public:
    void didToggleNightMode(bool on) override { nightModes.push_back(on); }
    void didTapEndGame(EndGameConfirmLayer*) override { ++confirmed; }
    std::vector<bool> nightModes;
    int confirmed = 0;
};

class Menu : public ScreensTest {
protected:
    void SetUp() override {
        // The base runs first, since it makes the host recorder and registers the plain routes
        // that the tutorial route below is added to.
        ScreensTest::SetUp();
        disk = std::make_unique<TempSettingsStore>();
        // The base has already turned sound on, but before the temporary store was made, so it is
        // set again here.
        setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
        // The tutorial's maker takes the page to go to afterwards, so it is registered apart from
        // the base's routes. It notes that key in tutorialPages and adds nothing to built; a test
        // that wants to rule out both kinds of scene has to look at both lists.
        routes.routes.setTutorial([this](const std::string& nextPage) {
            tutorialPages.push_back(nextPage);
            engine::Scene* scene = engine::Scene::create();
            scene->setName("tutorial");
            return scene;
        });
    }
    void TearDown() override {
        ScreensTest::TearDown();
        // The temporary store goes last, so it is still there while the base takes the scene down.
        disk.reset();
    }

    // The menu as the play screen opens it: over the running scene, fading in.
    MenuLayer* open(const std::string& pageKey = StoredKeys::CAMPAIGN_PAGE_KEY, int score = 0, int level = 0) {
        MenuOpening opening;
        opening.pageKey = pageKey;
        opening.score = score;
        GameLevel gameLevel(level);
        // Level 0 stands for no level: the opening's gameLevel is then left unset.
        if (level > 0) opening.gameLevel = &gameLevel;
        opening.delegate = &delegates;
        opening.confirmDelegate = &delegates;
        menu = engine::RefPtr<MenuLayer>(MenuLayer::create(opening));
        scene->addChild(menu.get(), 1000);
        menu->showWithAnimation(true);
        // Twenty frames are a third of a second at 60 frames a second, which is enough for the
        // fade: the first test finds the backdrop at its full 200 right after open().
        step(20);
        // Drops whatever opening the menu caused, so the first effect or host call recorded from
        // here on belongs to the test's own press.
        audio->clear();
        host->clear();
        return menu.get();
    }
    // Finds a button by its whole title or by the part before a colon, so "MUSIC" finds both
    // "MUSIC: ON" and "MUSIC: OFF" and a test need not know the state beforehand. With no match it
    // records a failure and returns null, which press() turns into no tap.
    Button* button(const std::string& title) const {
        for (Button* b : menu->getButtons())
            if (b->getTitleText() == title || b->getTitleText().rfind(title + ":", 0) == 0) return b;
        ADD_FAILURE() << "no button " << title;
        return nullptr;
    }
    void press(const std::string& title) {
        if (Button* b = button(title)) tap(centreOf(b));
    }
    // The value as a relaunch would read it: from the store file, not this process's memory.
    bool onDisk(const char* key) const {
        engine::SettingsStore reader;
        reader.open(disk->folder());
        // A key that was not written reads as false, so an expected false says most when the
        // switch was set to true beforehand.
        return reader.getBool(key, false);
    }
    // Compares with the scene member, not with the director's running scene, so it answers for the
    // scene the menu was last opened on.
    bool menuShown() const { return menu->getParent() == scene; }
    template <class T>
    T* childOfMenu() const {
        // Looks at direct children and returns the first of type T, or null when there is none.
        for (engine::Node* child : menu->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    std::unique_ptr<TempSettingsStore> disk;
    RecordingDelegates delegates;
    std::vector<std::string> tutorialPages;
    engine::RefPtr<MenuLayer> menu;  // kept, so a test can look at a menu that has closed
};

TEST_F(Menu, StacksItsTenButtonsInOrderOnTheBluePanelEachAtItsPicturesSize) {
    // The switches are set before the menu opens and differ from one another, so a title that read
    // its neighbour's key would show: music is off while sound is on, night mode is on while high
    // contrast is off.
    setSwitch(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, false);
    setSwitch(StoredKeys::NIGHT_MODE_KEY, true);
    open();
    std::vector<std::string> titles;
    for (Button* b : menu->getButtons()) {
        titles.push_back(b->getTitleText());
        EXPECT_FALSE(b->isScale9Enabled());
        EXPECT_EQ(b->getContentSize(), b->getNormalTextureSize()) << b->getTitleText();
        EXPECT_EQ(b->getTitleColor(), engine::Color3B(255, 255, 255));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"TITLE SCREEN", "NIGHT MODE: ON", "HIGH CONTRAST: OFF",
                                                "SOUND EFFECT: ON", "MUSIC: OFF", "TUTORIAL", "ABOUT COINS", "SHARE TO FRIENDS", "CONTINUE PLAYING",
                                                "START NEW GAME"}));
    EXPECT_EQ(menu->getPanel()->getBackGroundColor(), engine::Color3B(133, 199, 221));
    EXPECT_EQ(centreOf(menu->getPanel()), (engine::Vec2(160, 240)));
    EXPECT_EQ(menu->getOpacity(), 200) << "the black backdrop has faded in";
}

TEST_F(Menu, ShrinksItsPanelOnAScreenShorterThanItsTenButtons) {
    engine::Director& director = engine::Director::getInstance();
    open();
    EXPECT_FLOAT_EQ(menu->getPanel()->getScale(), 1.f) << "the design height holds all ten";
    director.setFrameSize(720, 480);  // wide: the visible design area is short
    const float visible = director.getVisibleSize().height;
    // Checks the premise first: if the panel fitted this screen, the scale below would have no
    // reason to drop under 1.
    ASSERT_LT(visible, menu->getPanel()->getContentSize().height);
    open();
    EXPECT_LT(menu->getPanel()->getScale(), 1.f);
    // The scale is just large enough to fill the height: content height times scale comes back to
    // the visible height, within half a point.
    EXPECT_NEAR(menu->getPanel()->getContentSize().height * menu->getPanel()->getScale(), visible, 0.5f);
}

TEST_F(Menu, EachButtonDoesItsOneThing) {
    const std::string share = std::string("I'm addicted to Quonta. Have you tried it? ") + SocialShare::storePageAddress();
    struct Case {
        const char* button;
        std::function<void()> check;
    };
    // Each check runs straight after its button's press, on a fresh scene and menu, so the rows do
    // not depend on one another's order.
    const Case cases[] = {
        {"CONTINUE PLAYING", [this] { EXPECT_FALSE(menuShown()); }},
        {"START NEW GAME",
         [this] {
             // The question opens as a child of the menu, and the menu stays up beneath it.
             EXPECT_NE(childOfMenu<EndGameConfirmLayer>(), nullptr);
             EXPECT_TRUE(menuShown());
         }},
        {"TUTORIAL",
         [this] {
             // The page key the menu was opened with is passed on, so the tutorial knows where to
             // lead back to.
             EXPECT_EQ(tutorialPages, std::vector<std::string>{StoredKeys::ENDLESS_PAGE_KEY});
             // While the flip runs, the transition itself is the running scene; runningName()
             // looks through it to the scene coming in.
             auto* flip = dynamic_cast<engine::TransitionFlipX*>(running());
             ASSERT_NE(flip, nullptr) << "a horizontal flip";
             EXPECT_FLOAT_EQ(flip->getDuration(), 1.f);
             EXPECT_EQ(runningName(), "tutorial");
         }},
        {"TITLE SCREEN",
         [this] {
             EXPECT_NE(dynamic_cast<engine::TransitionFlipX*>(running()), nullptr);
             EXPECT_EQ(runningName(), "title");
         }},
        {"SHARE TO FRIENDS",
         [this, &share] {
             // The whole list is compared, so a second share or any other host call after open()
             // fails too.
             EXPECT_EQ(host->calls(), (std::vector<bridge::test::HostCall>{RecordingHost::shared(
                                            MediaUtilities::fullPathForFileName("android-share.jpg"), share)}));
         }},
        {"ABOUT COINS",
         [this] {
             AlertLayer* alert = childOfMenu<AlertLayer>();
             ASSERT_NE(alert, nullptr) << "the coins help opens over the menu";
             // With no delegate to act on the answer, the tap on OK below has to close the alert
             // by itself.
             EXPECT_EQ(alert->getDelegate(), nullptr);
             tap(centreOf(alert->getPanel()->getChildByTag(AlertLayer::kOkButtonTag)));
             EXPECT_EQ(childOfMenu<AlertLayer>(), nullptr) << "its OK closes it";
             EXPECT_TRUE(menuShown());
         }},
        {"SOUND EFFECT", [this] { EXPECT_FALSE(onDisk(StoredKeys::PLAY_SOUND_KEY)); }},
        {"MUSIC", [this] { EXPECT_FALSE(onDisk(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY)); }},
        {"NIGHT MODE", [this] { EXPECT_EQ(delegates.nightModes, std::vector<bool>{true}); }},
        {"HIGH CONTRAST", [this] { EXPECT_TRUE(onDisk(StoredKeys::HIGH_CONTRAST_KEY)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Seventy frames outlast the flip's one second, which is sixty frames, so the next scene
        // does not replace a transition halfway through.
        step(70);  // a flip of the case before ends
        show(engine::Scene::create());
        // open() adds the menu to this member and menuShown() compares with it, so it must follow
        // the scene just shown.
        scene = running();
        // All four switches go back to known values for each case. The SOUND EFFECT case leaves
        // sound off; without this the MUSIC case after it would make no click, and front() below
        // would be called on an empty list.
        setSwitch(StoredKeys::PLAY_SOUND_KEY, true);
        setSwitch(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
        setSwitch(StoredKeys::NIGHT_MODE_KEY, false);
        setSwitch(StoredKeys::HIGH_CONTRAST_KEY, false);
        tutorialPages.clear();
        open(StoredKeys::ENDLESS_PAGE_KEY, 120);
        press(c.button);
        // SOUND EFFECT is left out because its press turns sound off, and a switch that ends off
        // is silent.
        if (std::string(c.button) != "SOUND EFFECT") {
            EXPECT_EQ(audio->effectsPlayed().front(), kButtonSound) << "every button clicks (sound is on)";
        }
        c.check();
    }
}

// The click follows the state after the press, not the one before it. Starting from off, the first
// press ends on and is heard; the second ends off and plays nothing.
TEST_F(Menu, SoundSwitchClicksWhenItEndsOnAndIsSilentWhenItEndsOff) {
    setSwitch(StoredKeys::PLAY_SOUND_KEY, false);
    open();
    press("SOUND EFFECT");
    EXPECT_EQ(button("SOUND EFFECT")->getTitleText(), "SOUND EFFECT: ON");
    EXPECT_TRUE(onDisk(StoredKeys::PLAY_SOUND_KEY));
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{kButtonSound});
    audio->clear();
    press("SOUND EFFECT");
    EXPECT_EQ(button("SOUND EFFECT")->getTitleText(), "SOUND EFFECT: OFF");
    EXPECT_FALSE(onDisk(StoredKeys::PLAY_SOUND_KEY));
    EXPECT_TRUE(audio->effectsPlayed().empty());
}

TEST_F(Menu, MusicSwitchStopsThePlayingMusicAndStartsItAgain) {
    setSwitch(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
    // The track's name is given here and not to the menu, so the second press below can bring back
    // the same file only if the name is remembered outside the menu.
    MediaUtilities::playBackgroundMusic("res/backgroundmusic.wav");
    open();
    press("MUSIC");
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_EQ(button("MUSIC")->getTitleText(), "MUSIC: OFF");
    EXPECT_FALSE(onDisk(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY));
    press("MUSIC");
    EXPECT_EQ(audio->currentMusic(), "res/backgroundmusic.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(button("MUSIC")->getTitleText(), "MUSIC: ON");
    EXPECT_TRUE(onDisk(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY));
}

TEST_F(Menu, NightSwitchTellsThePlayScreenAndIsStoredForTheNextLaunch) {
    open();
    // Three presses from off give on, off, on. The odd count ends on, which the store file can
    // prove, since a missing key would read as off.
    press("NIGHT MODE");
    press("NIGHT MODE");
    press("NIGHT MODE");
    EXPECT_EQ(delegates.nightModes, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(button("NIGHT MODE")->getTitleText(), "NIGHT MODE: ON");
    EXPECT_TRUE(onDisk(StoredKeys::NIGHT_MODE_KEY));
}

TEST_F(Menu, HighContrastSwitchIsTheOptionsPanelsSwitchAndBothShowTheSameState) {
    OptionsPanel::install();
    open();
    std::vector<std::pair<std::string, bool>> heard;
    // The address of heard names this listener, and the same address takes it off again at the
    // end. The lambda writes into heard, so it must be removed before heard goes out of scope.
    StoredSwitch::listen(&heard, [&heard](const std::string& key, bool on) { heard.emplace_back(key, on); });
    press("HIGH CONTRAST");
    EXPECT_EQ(button("HIGH CONTRAST")->getTitleText(), "HIGH CONTRAST: ON");
    EXPECT_TRUE(onDisk(StoredKeys::HIGH_CONTRAST_KEY));

    // The options panel opened over the menu reads the same switch and turns it back off.
    NativeBridge::getInstance().showOptions();
    auto* panel = dynamic_cast<AlertLayer*>(NativeBridge::getInstance().getOptionsPanel());
    ASSERT_NE(panel, nullptr);
    // Lets the panel finish opening before its switch is tapped.
    step(20);
    Button* panelSwitch = nullptr;
    for (const auto& node : panel->getPanel()->getNodes()) {
        auto* b = dynamic_cast<Button*>(node.get());
        // The colon in the prefix picks the switch with its state in the title; nodes that are not
        // buttons come out of the cast as null and are skipped.
        if (b && b->getTitleText().rfind("HIGH CONTRAST:", 0) == 0) panelSwitch = b;
    }
    ASSERT_NE(panelSwitch, nullptr);
    EXPECT_EQ(panelSwitch->getTitleText(), "HIGH CONTRAST: ON");
    tap(centreOf(panelSwitch));
    EXPECT_FALSE(onDisk(StoredKeys::HIGH_CONTRAST_KEY));
    EXPECT_EQ(button("HIGH CONTRAST")->getTitleText(), "HIGH CONTRAST: OFF") << "the menu under the panel agrees";
    // One entry for each turn, whichever screen made it: on from the menu, then off from the
    // panel.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{StoredKeys::HIGH_CONTRAST_KEY, true},
                                                                 {StoredKeys::HIGH_CONTRAST_KEY, false}}));
    StoredSwitch::stopListening(&heard);
    // NativeBridge is shared by the whole process, so the builder that install() set is taken out
    // again for the tests that follow.
    NativeBridge::getInstance().setOptionsPanelBuilder(nullptr);
}

TEST_F(Menu, SwitchesTurnedElsewhereRetitleTheOpenMenuOnly) {
    open();
    // Turned through StoredSwitch itself, with no button pressed, so the new titles can only come
    // from the menu listening.
    StoredSwitch::toggle(StoredKeys::PLAY_SOUND_KEY);
    StoredSwitch::toggle(StoredKeys::NIGHT_MODE_KEY);
    EXPECT_EQ(button("SOUND EFFECT")->getTitleText(), "SOUND EFFECT: OFF");
    EXPECT_EQ(button("NIGHT MODE")->getTitleText(), "NIGHT MODE: ON");
    menu->removeFromParent();
    step(1);
    // Sound is off at this point and this turns it on, so a menu that still listened would now
    // read ON. The fixture's own reference keeps the removed menu alive to be looked at.
    StoredSwitch::toggle(StoredKeys::PLAY_SOUND_KEY);
    EXPECT_EQ(button("SOUND EFFECT")->getTitleText(), "SOUND EFFECT: OFF") << "a closed menu no longer listens";
}

// A level from 1 to 13 brings up the remaining goals and a score of 0; otherwise the question
// carries the score. Level 5 therefore gives 0, while levels 0 and 14 give 120.
TEST_F(Menu, NewGameAsksWithTheScoreOutsideTheCampaignAndWithTheLevelInIt) {
    const struct {
        const char* page;
        int level;
        const char* mustShow;
    } cases[] = {
        {StoredKeys::ENDLESS_PAGE_KEY, 0, "120"},  // the endless score
        {StoredKeys::ENDLESS_PAGE_KEY, 14, "120"},
        {StoredKeys::CAMPAIGN_PAGE_KEY, 5, "Remaining goals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " level " + std::to_string(c.level));
        step(70);
        show(engine::Scene::create());
        scene = running();
        open(c.page, 120, c.level);
        press("START NEW GAME");
        press("START NEW GAME");  // the question is asked once
        int questions = 0;
        // Each comparison adds 1 for a confirmation and 0 for any other child.
        for (engine::Node* child : menu->getChildren()) questions += dynamic_cast<EndGameConfirmLayer*>(child) != nullptr;
        EXPECT_EQ(questions, 1);
        EndGameConfirmLayer* confirm = menu->getConfirmation();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getLocalZOrder(), 1000);
        EXPECT_EQ(confirm->getDelegate(), &delegates);
        EXPECT_NE(confirm->getText()->getString().find(c.mustShow), std::string::npos) << confirm->getText()->getString();
        EXPECT_EQ(confirm->getCurrentScore(), c.level >= 1 && c.level <= 13 ? 0 : 120);
        tap(centreOf(confirm->getConfirmButton()));
        EXPECT_EQ(delegates.confirmed, 1) << "YES goes to the play screen";
        // The counter lives in the fixture, so it starts each case from 0 again.
        delegates.confirmed = 0;
    }
}

TEST_F(Menu, IsModalAndTakesOneSceneChangeOnly) {
    int below = 0;
    Button* under = Button::create("res/fill-button-red.png");
    under->setPosition(engine::Vec2(160, 20));
    // Counts every kind of touch event, so even a touch that merely began on the covered button
    // would show.
    under->addTouchEventListener([&below](engine::ui::Widget*, engine::ui::TouchEventType) { ++below; });
    scene->addChild(under);
    open();
    tap(engine::Vec2(160, 20));
    EXPECT_EQ(below, 0) << "the screen under the menu gets no touch";
    Button* title = button("TITLE SCREEN");
    Button* tutorial = button("TUTORIAL");
    // Both handlers are called directly with no frame in between, as if two buttons ended their
    // touch together. The first one wins: the title scene is built and the tutorial's maker is not
    // even asked.
    menu->didTapTitleScreen(title, engine::ui::TouchEventType::TouchEventEnded);
    menu->didTapTutorial(tutorial, engine::ui::TouchEventType::TouchEventEnded);
    step();
    EXPECT_EQ(built, std::vector<std::string>{"title"});
    EXPECT_TRUE(tutorialPages.empty());
    EXPECT_EQ(runningName(), "title");
}

}  // namespace
