/*
 * Runs small scenes on a headless host and checks what SceneProbe reports of them: the screen's
 * name, the modal layers over it, the buttons that can be pressed and whether anything is still
 * going on. The same fixture plays script text through ScriptPlayer, whose press command has to
 * find its button by title in the running scene. Button callbacks append to one shared list, so a
 * test sees which presses really landed. Everything goes through the Director singleton, which is
 * reset after each fixture test.
 */
#include "engine/host/SceneProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptPlayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

// The probe reports this class name as the screen's name, so renaming the struct means changing
// the expected strings too.
struct TitleLayer : Layer {
    static TitleLayer* create() {
        auto* layer = new TitleLayer();
        layer->autorelease();
        return layer;
    }
};

struct ConfirmPopup : Layer {
    static ConfirmPopup* create() {
        auto* layer = new ConfirmPopup();
        layer->autorelease();
        // Being modal is what makes the probe count this layer as an overlay instead of taking it
        // for the screen.
        layer->setModal(true);
        return layer;
    }
};

class ProbedScene : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::NoBorder);
        scene = Scene::create();
        main = TitleLayer::create();
        scene->addChild(main);
        Director::getInstance().runWithScene(scene);
        // One frame runs before the test body, so that the probe looks at a scene that is already
        // up.
        host.step();
    }
    void TearDown() override { Director::getInstance().reset(); }

    // A 100 x 40 button centred on `centre`, counting its taps in `taps`.
    ui::Button* addButton(Node* parent, const std::string& title, Vec2 centre) {
        ui::Button* button = ui::Button::create();
        // Without this the button could size itself to its content, and the 100 x 40 set next
        // would not hold.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(100, 40));
        button->setPosition(centre);
        if (!title.empty()) button->setTitleText(title);
        // The title is captured by copy because the parameter is a reference that may be gone when
        // the tap comes. An untitled button records an empty string.
        button->addClickEventListener([this, title](ui::Widget*) { taps.push_back(title); });
        parent->addChild(button);
        return button;
    }
    // Plays `text` to its end (or its error) and returns the error.
    std::string play(const std::string& text) {
        // Each call parses a new script, so line numbers in errors start again at 1, while the
        // scene and the recorded taps carry over from earlier calls. An empty result means the
        // script ran to its end.
        ScriptPlayer player(HostScript::parse(text), host);
        while (player.beforeFrame()) host.step();
        return player.error();
    }

    // 320 x 480 matches the design size set in SetUp, and a step of 1/60 second lets tests turn
    // durations into frame counts: 0.5 seconds is 30 steps.
    HeadlessHost host{HeadlessHostConfig{320, 480, false, 1.f / 60}};
    Scene* scene = nullptr;
    TitleLayer* main = nullptr;
    std::vector<std::string> taps;
};

TEST_F(ProbedScene, NamesTheScreenByItsLayerAndListsItsButtonsInDrawingOrder) {
    addButton(main, "CAMPAIGN MODE", Vec2(160, 300));
    // With no title to show, the button is listed under its node name.
    addButton(main, "", Vec2(40, 40))->setName("settings-icon");
    addButton(main, "GOLD RUSH", Vec2(160, 200))->setEnabled(false);
    addButton(main, "HIDDEN", Vec2(160, 100))->setVisible(false);
    addButton(main, "UNTOUCHABLE", Vec2(160, 100))->setTouchEnabled(false);
    ui::Layout* bar = ui::Layout::create();
    bar->setContentSize(Size(320, 30));
    bar->setPosition(Vec2(0, 450));
    bar->setTouchEnabled(true);
    bar->setName("level-bar");
    main->addChild(bar, -1);  // drawn first, listed first
    ui::Layout* plain = ui::Layout::create();
    plain->setTouchEnabled(true);  // a touchable container without a name is no button
    main->addChild(plain);

    const SceneProbe probe = SceneProbe::ofRunningScene();
    EXPECT_EQ(probe.scene, "TitleLayer");
    EXPECT_TRUE(probe.overlays.empty());
    // Coordinates are the centre of the button, not its position: the bar at (0, 450) measuring
    // 320 x 30 gives 0 + 160 and 450 + 15, so (160, 465). The disabled button stays in the list
    // with its flag off, while the hidden and the untouchable ones are left out.
    EXPECT_EQ(probe.jsonMembers(),
              "\"scene\":\"TitleLayer\",\"overlays\":[],\"buttons\":["
              "{\"title\":\"level-bar\",\"enabled\":true,\"x\":160.0,\"y\":465.0},"
              "{\"title\":\"CAMPAIGN MODE\",\"enabled\":true,\"x\":160.0,\"y\":300.0},"
              "{\"title\":\"settings-icon\",\"enabled\":true,\"x\":40.0,\"y\":40.0},"
              "{\"title\":\"GOLD RUSH\",\"enabled\":false,\"x\":160.0,\"y\":200.0}]");
    EXPECT_EQ(probe.listing(), "\"level-bar\", \"CAMPAIGN MODE\", \"settings-icon\", \"GOLD RUSH\" (disabled)");
}

// A screen that takes no input and has nothing left to run can only wait: the probe tells both.
TEST_F(ProbedScene, SaysWhetherInputIsOnAndWhetherAnythingWillStillMove) {
    EXPECT_TRUE(SceneProbe::ofRunningScene().input);
    EXPECT_FALSE(SceneProbe::ofRunningScene().animating);

    main->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    EXPECT_TRUE(SceneProbe::ofRunningScene().animating);
    // The move takes about 30 frames; 40 leave room for rounding and for the frame in which it
    // starts.
    for (int frame = 0; frame < 40; ++frame) host.step();
    EXPECT_FALSE(SceneProbe::ofRunningScene().animating) << "a finished move no longer counts";

    main->scheduleOnce([](float) {}, 0.2f, "later");
    EXPECT_TRUE(SceneProbe::ofRunningScene().animating) << "a timer still to fire counts";
    // 0.2 seconds is about 12 frames, so 20 are enough for the timer to fire and be dropped.
    for (int frame = 0; frame < 20; ++frame) host.step();
    EXPECT_FALSE(SceneProbe::ofRunningScene().animating);

    // The input flag follows the dispatcher's switch, independently of whether anything is
    // animating.
    Director::getInstance().getEventDispatcher().setEnabled(false);
    EXPECT_FALSE(SceneProbe::ofRunningScene().input);
    EXPECT_EQ(SceneProbe::ofRunningScene().activityMembers(), "\"input\":false,\"animating\":false");
    Director::getInstance().getEventDispatcher().setEnabled(true);
}

TEST_F(ProbedScene, ASceneOfItsOwnClassIsNamedByItAndNothingRunningByNothing) {
    // A scene of a derived class gives its own name even though it holds a TitleLayer; the plain
    // Scene of the fixture is named by its layer instead.
    struct GameEnd : Scene {};
    auto* own = new GameEnd();
    own->autorelease();
    own->addChild(TitleLayer::create());
    Director::getInstance().replaceScene(own);
    host.step();
    EXPECT_EQ(SceneProbe::ofRunningScene().scene, "GameEnd");
    EXPECT_EQ(SceneProbe::of(nullptr).scene, "");
    EXPECT_EQ(SceneProbe::of(nullptr).listing(), "none");
}

TEST_F(ProbedScene, OnlyTheTopMostModalLayersButtonsCanBePressed) {
    addButton(main, "MENU", Vec2(160, 60));
    ConfirmPopup* lower = ConfirmPopup::create();
    addButton(lower, "LATER", Vec2(160, 240));
    scene->addChild(lower, 5);
    ConfirmPopup* upper = ConfirmPopup::create();
    // The node name must not show up: overlays are listed by class, so both entries below read
    // ConfirmPopup.
    upper->setName("second");
    addButton(upper, "YES", Vec2(100, 240));
    addButton(upper, "NO", Vec2(220, 240));
    scene->addChild(upper, 10);

    SceneProbe probe = SceneProbe::ofRunningScene();
    EXPECT_EQ(probe.scene, "TitleLayer");  // the modal layers are not the screen
    EXPECT_EQ(probe.overlays, (std::vector<std::string>{"ConfirmPopup", "ConfirmPopup"}));
    ASSERT_EQ(probe.buttons.size(), 2u);
    EXPECT_EQ(probe.buttons[1].title, "NO");

    EXPECT_EQ(play("press NO\n"), "");
    EXPECT_EQ(taps, std::vector<std::string>{"NO"});
    EXPECT_EQ(play("wait 0.1\npress MENU\ntap 1 1\n"),
              "line 2: press \"MENU\": no such button on TitleLayer under ConfirmPopup; buttons there: \"YES\", \"NO\"");

    // With the upper popup gone, the lower one becomes the top-most and its button can be pressed.
    upper->removeFromParent();
    EXPECT_EQ(play("press LATER\n"), "");
    lower->setVisible(false);  // a hidden overlay covers nothing
    EXPECT_EQ(play("press MENU\n"), "");
    // MENU appears once, from the last press; the refused one left no tap.
    EXPECT_EQ(taps, (std::vector<std::string>{"NO", "LATER", "MENU"}));
}

TEST_F(ProbedScene, PressFindsTitlesWithSpacesAndRefusesADisabledButton) {
    addButton(main, "START NEW GAME", Vec2(160, 300));
    addButton(main, "USE ITEM", Vec2(160, 200))->setEnabled(false);
    // Spaces around the title are dropped and those inside it are kept.
    EXPECT_EQ(play("press   START NEW GAME  \n"), "");
    EXPECT_EQ(taps, std::vector<std::string>{"START NEW GAME"});
    EXPECT_EQ(play("press USE ITEM\n"), "line 1: press \"USE ITEM\": the button is disabled on TitleLayer");
    // Still the one tap from before: the refused press never reached the button.
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(ProbedScene, PressWaitsForATransitionToEndAndTheNewScreensButton) {
    Scene* next = Scene::create();
    TitleLayer* layer = TitleLayer::create();
    next->addChild(layer);
    addButton(layer, "CONTINUE", Vec2(160, 240));
    Director::getInstance().replaceScene(TransitionFade::create(0.5f, next));
    // One step of 1/60 second into a fade of 0.5 leaves the transition running for the probe that
    // follows.
    host.step();
    const SceneProbe during = SceneProbe::ofRunningScene();
    EXPECT_TRUE(during.inTransition);
    EXPECT_EQ(during.scene, "TitleLayer");
    EXPECT_TRUE(during.buttons.empty());  // input is off until the new screen is in
    // The button is not listed when the script starts, yet press does not fail at once: it keeps
    // asking for frames until the fade is over and the button turns up.
    EXPECT_EQ(play("press CONTINUE\n"), "");
    EXPECT_EQ(taps, std::vector<std::string>{"CONTINUE"});
}

TEST(SceneProbeJson, EscapesWhatAStringLiteralCannotHold) {
    EXPECT_EQ(jsonString("say \"OK\"\\\n\t\x01" "é"), "\"say \\\"OK\\\"\\\\\\n\\t\\u0001é\"");
}

}  // namespace
}  // namespace engine
