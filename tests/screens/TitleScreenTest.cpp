/*
 * Drives the real title screen with a hand-stepped clock and simulated touches, then reads back
 * its nodes, the settings store, the recorded sounds and host calls, and the scene that ends up
 * running. A test first stores the settings it needs, then calls run(), taps at a node's centre
 * and asks shownScene() where the tap led. The director and the settings store are shared by the
 * whole process, so both are put back before and after a test. The last test does without the
 * fixture and launches the whole application on a headless host to see which screen a stored page
 * opens.
 */
#include "screens/TitleScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QuontaApp.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/HelloWorld.h"
#include "tests/support/TempSettingsStore.h"
#include "tests/support/RecordingAudioEngine.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/ScopedSceneRoutes.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"

namespace {

using bridge::test::RecordingHost;
using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

// The count under this key decides what the campaign button does: with 1 stored it goes straight
// to the campaign, with 60 it first offers a restart.
constexpr char kLastMissionKey[] = "MISSIONS_COMPLETED_PROGRESS_KEY_43_13_43";

// The title screen running on its own, with every route it can open building an empty scene
// named after the route, sounds and host calls recorded, and time stepped 1/60 s at a time.
class Title : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        // Set after the reset, never before it; the tests that reset the director between their
        // cases set the scale again for the same reason.
        Director::getInstance().setContentScaleFactor(750.f / 320.f);  // the game's art scale
        // A new in-memory store keeps the settings of one test from reaching the next, and sound
        // and music are switched on so that the recorder has something to hear.
        engine::SettingsStore::openSharedInMemory();
        store().setBool(StoredKeys::PLAY_SOUND_KEY, true);
        store().setBool(StoredKeys::PLAY_BACKGROUND_MUSIC_KEY, true);
        audio = std::make_unique<engine::test::RecordingAudioEngine>();
        host = std::make_unique<RecordingHost>();
        for (auto [route, name] : {std::pair{SceneRoute::SceneRouteCampaign, "campaign"},
                                   std::pair{SceneRoute::SceneRouteEndless, "endless"},
                                   std::pair{SceneRoute::SceneRouteGoldRush, "gold rush"}}) {
            // The builder runs long after this loop has ended, so it owns a std::string copy of
            // the name. The init-capture is also needed because a C++17 lambda can't capture a
            // structured binding directly.
            routes.routes.set(route, [name = std::string(name)] { return named(name); });
        }
        // The brackets make an empty next page visible: the title's own tutorial button gives
        // "tutorial to []".
        routes.routes.setTutorial([](const std::string& next) { return named("tutorial to [" + next + "]"); });
    }
    // The director goes first, so that whatever a scene does on its way out still finds the
    // recording host and audio engine alive.
    void TearDown() override {
        Director::getInstance().reset();
        host.reset();
        audio.reset();
        engine::SettingsStore::openSharedInMemory();
    }
    static engine::Scene* named(const std::string& name) {
        engine::Scene* scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    }
    // Steps one frame so that the scene is running before a test looks at it, which also means the
    // logo's timeline is already 1/60 s old on return. Nothing here holds on to the scene, so drop
    // the pointer once the director is reset or another scene has taken over.
    TitleScreen* run() {
        engine::Scene* scene = TitleScreen::createScene();
        Director::getInstance().runWithScene(scene);
        step();
        return TitleScreen::fromScene(scene);
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(1.f / 60.f);
    }
    // Both phases carry the same touch id, so they count as one finger, and each gets its own
    // frame. A tap therefore moves time on by two frames.
    static void tap(Vec2 p) {
        Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::TouchBegan, 1, p);
        step();
        Director::getInstance().getEventDispatcher().dispatchTouch(TouchPhase::TouchEnded, 1, p);
        step();
    }
    // Takes the middle in the node's own coordinates and converts it to world space, so the anchor
    // point and any parents are accounted for. The result is a snapshot: take it again if the node
    // may have moved.
    static Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
    }
    // The name of the running scene once any slide has ended ("title" for the title screen).
    static std::string shownScene() {
        // Asking moves time on by 30 frames, half a second, so check anything about the moment of
        // the tap before calling this.
        step(30);
        engine::Scene* running = Director::getInstance().getRunningScene();
        if (TitleScreen::fromScene(running)) return "title";
        return running ? running->getName() : "none";
    }
    int buttonSounds() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Other effects are left out of the
        // count.
        for (const std::string& path : audio->effectsPlayed()) n += path == "res/button.mp3";
        return n;
    }
    // The first text of the alert's panel.
    static std::string alertTitle(AlertLayer* alert) {
        // The placeholder lets a missing alert fail as a readable text comparison instead of a
        // crash.
        if (!alert) return "<none>";
        for (engine::Node* child : alert->getPanel()->getChildren()) {
            if (auto* text = dynamic_cast<engine::ui::Text*>(child)) return text->getString();
        }
        return "<none>";
    }
    static std::string alertMessage(AlertLayer* alert) {
        // A dynamic_cast of null is null again, so a missing alert, a missing tag and a tagged
        // node that is no text all end in the placeholder.
        auto* text = alert ? dynamic_cast<engine::ui::Text*>(alert->getPanel()->getChildByTag(AlertLayer::kMessageTag)) : nullptr;
        return text ? text->getString() : "<none>";
    }
    // The argument must really be an AlertLayer, since the cast isn't checked. Buttons come out in
    // the panel's child order, which the tests rely on: in the restart alert 0 is YES and 1 is NO.
    static std::vector<engine::ui::Button*> buttonsOf(engine::Node* alert) {
        std::vector<engine::ui::Button*> out;
        for (engine::Node* child : dynamic_cast<AlertLayer*>(alert)->getPanel()->getChildren()) {
            if (auto* b = dynamic_cast<engine::ui::Button*>(child)) out.push_back(b);
        }
        return out;
    }
    // The last alert in child order wins, and null means that none is open.
    static AlertLayer* topAlert(TitleScreen* title) {
        AlertLayer* alert = nullptr;
        for (engine::Node* child : title->getChildren()) {
            if (auto* a = dynamic_cast<AlertLayer*>(child)) alert = a;
        }
        return alert;
    }

    // SetUp makes new recorders for each test, so sounds and host calls are counted from zero.
    std::unique_ptr<engine::test::RecordingAudioEngine> audio;
    std::unique_ptr<RecordingHost> host;
    // Built with the fixture before SetUp fills it, and destroyed only after TearDown has reset
    // the director, so the routes outlive the scenes that use them.
    quonta::test::ScopedSceneRoutes routes;
};

TEST_F(Title, EnteringStoresTheTitleAsTheLastPagePlaysTheMusicAndPaintsTheHost) {
    // Starts from a different page, so the check below proves that entering the title overwrote
    // the value.
    store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
    TitleScreen* title = run();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(store().getString(StoredKeys::LAST_PAGE_KEY, ""), "TITLE_PAGE_KEY");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "res/backgroundmusic.wav");
    EXPECT_EQ(title->getColor(), engine::Color3B(44, 62, 80));
    // The whole list is compared in order, so an extra, missing or swapped host call fails too.
    // The colour is the one the screen itself has, with the alpha of 255 in front.
    EXPECT_EQ(host->calls(),
              (std::vector<bridge::test::HostCall>{RecordingHost::backgroundColor(255, 44, 62, 80),
                                                   RecordingHost::showRateAndShare()}));
}

TEST_F(Title, StacksItsFourButtonsAboveTheVersion) {
    // The empty version matters because the stack is measured from the top of the label, whatever
    // height an empty text has.
    for (const char* version : {"", "2.4.1"}) {
        SCOPED_TRACE(version);
        store().setString(StoredKeys::APP_VERSION_KEY, version);
        TitleScreen* title = run();
        engine::ui::Text* label = title->getVersionLabel();
        EXPECT_EQ(label->getString(), version);
        const Vec2 origin = Director::getInstance().getVisibleOrigin();
        EXPECT_EQ(label->getPosition(), Vec2(origin.x + 160, origin.y + 20));

        // Listed from the bottom up. Each button is measured from the top of the thing below it,
        // 15 points for the first and 10 for the rest: with a label ending at y 30 the tutorial
        // button starts at 45, and if that one ends at 85, gold rush starts at 95.
        engine::ui::Button* stack[] = {title->getTutorialButton(), title->getGoldRushButton(),
                                       title->getEndlessButton(), title->getCampaignButton()};
        const char* titles[] = {"TUTORIAL", "GOLD RUSH", "ENDLESS MODE", "CAMPAIGN MODE"};
        float below = label->getBoundingBox().maxY(), gap = 15;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stack[i]->getTitleText(), titles[i]);
            EXPECT_FLOAT_EQ(stack[i]->getPosition().x, label->getPosition().x);
            EXPECT_NEAR(stack[i]->getBoundingBox().minY(), below + gap, 0.001f) << titles[i];
            below = stack[i]->getBoundingBox().maxY();
            gap = 10;
        }
        // The logo sits above the buttons, its four columns two points apart.
        for (int set = 0; set < 3; ++set) {
            // Stops at column 2 because each step compares a tile with its right neighbour: four
            // columns have three gaps.
            for (int column = 0; column < 3; ++column) {
                const engine::Rect a = title->getLogoTile(TitleLogoSet(set), column)->getBoundingBox();
                const engine::Rect b = title->getLogoTile(TitleLogoSet(set), column + 1)->getBoundingBox();
                EXPECT_NEAR(b.minX() - a.maxX(), 2.f, 0.001f);
            }
            EXPECT_GT(title->getLogoTile(TitleLogoSet(set), 0)->getPosition().y, below);
        }
        // The next version needs a title screen built from scratch.
        Director::getInstance().reset();
        Director::getInstance().setContentScaleFactor(750.f / 320.f);
    }
}

TEST_F(Title, TheLogoOnScreenFollowsItsTimelineAndNeverShowsTwoSetsFlat) {
    TitleScreen* title = run();
    double seconds = 1.0 / 60;  // one frame has run
    // 19 seconds cover two full nine-second cycles and the start of a third, so a drift that
    // builds up from cycle to cycle would show.
    for (int frame = 0; frame < 60 * 19; ++frame) {
        const auto expected = TitleScreenLogo::at(seconds);
        int flat = 0;
        for (int set = 0; set < 3; ++set) {
            for (int column = 0; column < 4; ++column) {
                const engine::ui::ImageView* tile = title->getLogoTile(TitleLogoSet(set), column);
                ASSERT_NE(tile, nullptr);
                ASSERT_EQ(tile->isVisible(), expected[size_t(set)].visible) << "set " << set << " at " << seconds;
                // A quarter turn takes half a second, which is 3 degrees a frame. Half a degree of
                // tolerance forgives rounding but still catches a tile that runs one frame early
                // or late.
                ASSERT_NEAR(tile->getRotationX(), expected[size_t(set)].rotationX, 0.5f) << seconds;
            }
            flat += expected[size_t(set)].isFlat();
        }
        ASSERT_LE(flat, 1) << seconds;
        step();
        seconds += 1.0 / 60;
    }
    // Plain tiles are drawn above the lettered ones.
    EXPECT_GT(title->getLogoTile(TitleLogoPlain, 0)->getLocalZOrder(), title->getLogoTile(TitleLogoFirstWord, 0)->getLocalZOrder());
}

TEST_F(Title, EachModeButtonSlidesItsScreenInOnce) {
    const struct {
        const char* what;
        engine::ui::Button* (TitleScreen::*button)() const;
        const char* scene;
        // The sounds expected from both taps together, so 1 also proves that the second tap stayed
        // silent. Gold rush plays no button sound even when it opens.
        int sounds;
    } cases[] = {
        {"campaign", &TitleScreen::getCampaignButton, "campaign", 1},
        {"endless", &TitleScreen::getEndlessButton, "endless", 1},
        {"tutorial", &TitleScreen::getTutorialButton, "tutorial to []", 1},
        {"gold rush, ready", &TitleScreen::getGoldRushButton, "gold rush", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TitleScreen* title = run();
        // The recorder lives through all four cases, so only the difference belongs to this one.
        const int before = buttonSounds();
        const Vec2 at = centreOf((title->*c.button)());
        tap(at);
        tap(at);  // during the slide: no second change
        EXPECT_EQ(buttonSounds() - before, c.sounds);
        EXPECT_EQ(shownScene(), c.scene);
        Director::getInstance().reset();
        Director::getInstance().setContentScaleFactor(750.f / 320.f);
    }
}

TEST_F(Title, CampaignOffersARestartOnlyWhenTheLastStreakIsDone) {
    // One good turn on the final level is no reason to offer a restart.
    store().setInt(kLastMissionKey, 1);
    TitleScreen* title = run();
    tap(centreOf(title->getCampaignButton()));
    // Checked before shownScene() runs the slide to its end, after which the title screen may be
    // gone.
    EXPECT_EQ(title->getRestartAlert(), nullptr);
    EXPECT_EQ(shownScene(), "campaign");
}

TEST_F(Title, NoClosesTheRestartAlertAndLeavesEverythingAsItWas) {
    // Neither stored value is 0, so a restart that happened in spite of NO would show in the
    // checks at the end.
    store().setInt(kLastMissionKey, 60);
    store().setInt("GAME_LEVEL_KEY", 14);
    TitleScreen* title = run();
    tap(centreOf(title->getCampaignButton()));
    AlertLayer* alert = title->getRestartAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alertTitle(alert), "ALL LEVELS COMPLETED");
    EXPECT_EQ(alertMessage(alert),
              "You have completed all levels in the campaign mode. Would you like to start again from level 1?");
    const auto buttons = buttonsOf(alert);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getTitleText(), "YES");
    EXPECT_EQ(buttons[1]->getTitleText(), "NO");
    // The button's centre is worked out after these frames, so the tap lands where the button is
    // by then.
    step(20);
    tap(centreOf(buttons[1]));
    EXPECT_EQ(title->getRestartAlert(), nullptr);
    EXPECT_EQ(topAlert(title), nullptr);
    // Two taps, two sounds: the campaign button and NO.
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(shownScene(), "title");
    EXPECT_EQ(store().getInt(kLastMissionKey, 0), 60);
    EXPECT_EQ(store().getInt("GAME_LEVEL_KEY", 0), 14);
}

TEST_F(Title, YesStartsTheCampaignAgainFromLevelOne) {
    store().setInt(kLastMissionKey, 60);
    store().setInt("GAME_LEVEL_KEY", 14);
    TitleScreen* title = run();
    tap(centreOf(title->getCampaignButton()));
    // Has to stop the test here, since buttonsOf() would go on to use a null alert.
    ASSERT_NE(title->getRestartAlert(), nullptr);
    step(20);
    tap(centreOf(buttonsOf(title->getRestartAlert())[0]));
    // The default of -1 tells a stored 0 from a key that is missing, so the restart must write
    // both values and not merely erase them.
    EXPECT_EQ(store().getInt(kLastMissionKey, -1), 0);
    EXPECT_EQ(store().getInt("GAME_LEVEL_KEY", -1), 0);
    EXPECT_EQ(shownScene(), "campaign");
}

TEST_F(Title, GoldRushCoolingDownSaysForHowLong) {
    TitleScreen* title = run();
    // Replaced after the screen is already running, so the button has to ask the source when it is
    // tapped and can't rely on a value read earlier.
    title->setGoldRushCooldownSource([] { return 125; });
    tap(centreOf(title->getGoldRushButton()));
    AlertLayer* alert = topAlert(title);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alertTitle(alert), "MINING GOLD");
    EXPECT_EQ(alertMessage(alert), "Gold rush will be ready in 2 minutes");
    // Counted before OK is tapped, so it covers the gold rush button alone, which is as silent
    // here as when it opens its scene.
    EXPECT_EQ(buttonSounds(), 0);
    step(20);
    tap(centreOf(buttonsOf(alert)[0]));  // OK closes it
    step();
    EXPECT_EQ(topAlert(title), nullptr);
    EXPECT_EQ(shownScene(), "title");
}

// The application's own route table: each stored last page opens its screen.
TEST(TitleLaunch, TheLastPageStoredPicksTheFirstScreen) {
    const struct {
        const char* lastPage;
        bool title;
    } cases[] = {{"", true}, {"TITLE_PAGE_KEY", true}, {"CAMPAIGN_PAGE_KEY", false}, {"ENDLESS_PAGE_KEY", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastPage);
        Director::getInstance().reset();
        TempSettingsStore settings;
        engine::test::RecordingAudioEngine audio;
        // With the tutorial marked as seen, the stored page is what differs between the cases.
        settings.store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        settings.store().setString(StoredKeys::LAST_PAGE_KEY, c.lastPage);
        auto app = makeQuontaApplication([] { return engine::Scene::create(); });
        engine::HeadlessHostConfig config;
        config.render = false;
        engine::HeadlessHost headless(config);
        ASSERT_TRUE(headless.launch(*app));
        headless.step(2);
        engine::Scene* running = Director::getInstance().getRunningScene();
        // The two checks mirror each other: a launch shows either the title or the game screen.
        // Campaign and endless both open the game screen, and this test doesn't tell them apart.
        EXPECT_EQ(TitleScreen::fromScene(running) != nullptr, c.title);
        EXPECT_EQ(HelloWorld::fromScene(running) != nullptr, !c.title);
        // Drops the scenes while the application, the audio recorder and the temporary store of
        // this round still exist.
        Director::getInstance().reset();
    }
}

}  // namespace
