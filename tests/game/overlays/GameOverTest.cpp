/*
 * Exercises a game-over overlay: the text made from score, turns, stored best and remaining goals,
 * the panel's fit to the screen, and its touches. Two helpers prepare levels, and the fixture's
 * show() fills in the text before the overlay joins the scene. A touch on a button ends in a
 * delegate call when it lifts, while one elsewhere hides the panel for as long as it lasts, and
 * neither gets through to the board. The delegate records each call as a string and can remove the
 * overlay from within it.
 */
#include "game/GameOver.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameOverCallback.h"
#include "tests/game/overlays/OverlayTest.h"
#include "ui/MyVBox.h"
#include "ui/TextFitting.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using overlay_test::OverlayTest;

// A level with some missions completed (in the level's list too) and others under way.
GameLevel levelWith(int number, std::initializer_list<MissionIdentifier> completed,
                    std::initializer_list<std::pair<MissionIdentifier, int>> progress = {}) {
    // The level number brings its own missions; the loops below only adjust their progress.
    GameLevel level(number);
    for (Mission& mission : level.missions) {
        for (MissionIdentifier done : completed)
            if (mission.identifier == done) mission.progress = mission.target;
        // Runs after the completed list, so a mission named in both would end with this progress
        // while still being listed as completed. Name each mission in one of them only.
        for (auto [id, value] : progress)
            if (mission.identifier == id) mission.progress = value;
    }
    // The identifiers are copied as given, without a check that the level has such a mission.
    for (MissionIdentifier done : completed) level.completedMissions.push_back(done);
    return level;
}

// Finishes whatever missions the level has, so the caller need not know them. Progress and
// completed list are filled together, as in levelWith().
GameLevel completedLevel(int number) {
    GameLevel level(number);
    for (Mission& mission : level.missions) {
        mission.progress = mission.target;
        level.completedMissions.push_back(mission.identifier);
    }
    return level;
}

struct RecordingDelegate : GameOverCallback {
    void didTapNewGame(GameOver* overlay) override {
        // The call is recorded before the removal, and the overlay is not used after it, since
        // leaving its parent may end its life.
        calls.push_back("new game");
        if (removeOnCall) overlay->removeFromParent();
    }
    void didTapUseHint(GameOver* overlay) override {
        calls.push_back("use item");
        if (removeOnCall) overlay->removeFromParent();
    }
    std::vector<std::string> calls;
    bool removeOnCall = false;
};

class GameOverOverlay : public OverlayTest {
protected:
    // The delegate and the text are set while the overlay is still outside the scene. After the
    // single step it has barely begun to fade in, so a test that needs the final opacity has to
    // advance further.
    GameOver* show(int score, int turns, const GameLevel& level) {
        GameOver* overlay = GameOver::create();
        overlay->setDelegate(&delegate);
        overlay->setScoreAndLevel(score, turns, level);
        scene->addChild(overlay, 1000);
        overlay->showWithAnimation(true);
        step();
        return overlay;
    }
    RecordingDelegate delegate;
};

// Starts with a newline, which leaves a blank line between the question and whatever line stands
// before it.
constexpr char kQuestion[] = "\nWould you like to use item to continue playing?";

TEST_F(GameOverOverlay, TextShowsScoreTurnsAndWhatIsLeftOfTheLevel) {
    struct Case {
        const char* what;
        GameLevel level;
        int highScore;
        std::string expected;
    };
    // The best score appears only when no goals are left and it is above zero: the first case
    // stores 500 and shows none, the third stores 150 and shows it. Percentages are cut, not
    // rounded: 29 of 30 is 96.67 and gives 96.
    const Case cases[] = {
        {"goals left, one under way and one done",
         levelWith(7, {MissionFullColumn}, {{MissionStreak10, 3}}), 500,
         "SCORE: 1234. TURNS:  56\n\nRemaining goals:\nDestroy four blocks in one turn.\n"
         "Make nine 10 times in a row. (30%)\nReach 7000 points score.\n" + std::string(kQuestion)},
        {"a percentage is the whole part of the true ratio, never rounded up",
         levelWith(9, {}, {{MissionStreak30, 29}}), 0,
         "SCORE: 1234. TURNS:  56\n\nRemaining goals:\nReach 1000 points score in the first 4 turns.\n"
         "Make nine 30 times in a row. (96%)\nReach 9000 points score.\n" + std::string(kQuestion)},
        {"every goal done with a high score", completedLevel(4), 150,
         "SCORE: 1234. TURNS:  56\nBEST: 150\n" + std::string(kQuestion)},
        {"every goal done and no high score yet", completedLevel(4), 0,
         "SCORE: 1234. TURNS:  56\n" + std::string(kQuestion)},
        {"a level without goals counts as done", GameLevel(14), 300,
         "SCORE: 1234. TURNS:  56\nBEST: 300\n" + std::string(kQuestion)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before show(), because the text is composed there and would otherwise carry the
        // previous case's high score.
        store().setInt(StoredKeys::HIGH_SCORE_KEY, c.highScore);
        GameOver* overlay = show(1234, 56, c.level);
        ASSERT_NE(overlay->getText(), nullptr);
        EXPECT_EQ(overlay->getText()->getString(), c.expected);
        EXPECT_EQ(overlay->getContentBox()->getChildByTag(GameOver::kTextTag), overlay->getText());
        overlay->removeFromParent();
    }
}

TEST_F(GameOverOverlay, PanelFitsTheTextAndStaysInTheMiddle) {
    GameOver* overlay = GameOver::create();
    MyVBox* box = overlay->getContentBox();
    // Measured before there is a text, so that the later difference is the height the text added
    // and nothing else.
    const float emptyHeight = box->getContentSize().height;
    overlay->setScoreAndLevel(10, 2, levelWith(2, {}, {}));  // six goals: a long text
    engine::ui::Text* text = overlay->getText();
    EXPECT_EQ(text->getContentSize(), sizeThatFits(text));
    // Guards the comparison above, which an empty text could also pass.
    EXPECT_GT(text->getContentSize().height, 100.f);
    EXPECT_FLOAT_EQ(box->getContentSize().height - emptyHeight, text->getContentSize().height);
    // The panel's width is fixed at 320 - 60 = 260 points; only its height follows the text.
    EXPECT_FLOAT_EQ(box->getContentSize().width, 320.f - 60.f);
    scene->addChild(overlay);
    step();
    EXPECT_EQ(centreOf(box), Vec2(160, 240));
    // The title first, then the text, then USE ITEM above START NEW GAME.
    EXPECT_GT(text->getBoundingBox().minY(), overlay->getUseItemButton()->getBoundingBox().maxY());
    EXPECT_GT(overlay->getUseItemButton()->getPosition().y, overlay->getNewGameButton()->getPosition().y);
    EXPECT_EQ(overlay->getUseItemButton()->getTitleText(), "USE ITEM");
    EXPECT_EQ(overlay->getNewGameButton()->getTitleText(), "START NEW GAME");
}

TEST_F(GameOverOverlay, OnAShortScreenThePanelShrinksSoItsButtonsStayReachable) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(960, 540);  // wide: only 180 points of the design's height show
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    // With this policy the visible part need not begin at zero, so the origin is taken from the
    // director as well as the size.
    const engine::Rect visible(director.getVisibleOrigin(), director.getVisibleSize());
    // A precondition: on a taller screen the panel might fit without shrinking and the test would
    // prove nothing.
    ASSERT_LT(visible.size.height, 200.f);

    GameOver* overlay = show(10, 2, levelWith(2, {}, {}));
    MyVBox* box = overlay->getContentBox();
    EXPECT_LT(box->getScale(), 1.f);
    // The panel's local origin is its lower left corner. Converting it gives the place on screen,
    // but the content size still has to be scaled by hand.
    const engine::Rect onScreen(box->convertToWorldSpace(Vec2(0, 0)),
                                box->getContentSize() * box->getScale());
    EXPECT_GE(onScreen.minY(), visible.minY());
    EXPECT_LE(onScreen.maxY(), visible.maxY());
    tap(centreOf(overlay->getNewGameButton()));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"new game"});

    director.setFrameSize(320, 480);
    // Setting the text again has to work out the scale anew. A frame of 320 by 480 matches the
    // design size, and a level without goals gives a short text, so the earlier shrinking must be
    // undone.
    overlay->setScoreAndLevel(10, 2, GameLevel(14));
    EXPECT_FLOAT_EQ(box->getScale(), 1.f) << "a panel that fits keeps its size";
}

TEST_F(GameOverOverlay, FadesInOverTheBoardAndKeepsEveryTouchFromIt) {
    int boardTouches = 0;
    auto* board = engine::EventListenerTouchOneByOne::create();
    // Returning true would claim the touch, so the board behaves like a real receiver and counts
    // whatever the overlay lets through.
    board->onTouchBegan = [&](const engine::Touch&) { ++boardTouches; return true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(board, scene);

    GameOver* overlay = show(1, 1, GameLevel(1));
    EXPECT_LT(overlay->getOpacity(), 40);
    advance(0.3f);
    EXPECT_EQ(overlay->getOpacity(), 200);
    // One tap lands on the bare backdrop and one on the panel's text; both have to be swallowed
    // without reaching a button.
    tap(Vec2(10, 10));
    tap(centreOf(overlay->getText()));
    EXPECT_EQ(boardTouches, 0);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(GameOverOverlay, HidesItsPanelWhileAFingerRestsOnIt) {
    GameOver* overlay = show(1, 1, GameLevel(1));
    advance(0.3f);
    MyVBox* box = overlay->getContentBox();
    // Collects the panel's opacity and that of each direct child, since the panel's own value
    // would not show whether its text and buttons vanish with it.
    auto panelOpacities = [&] {
        std::vector<int> values{box->getOpacity()};
        for (engine::Node* child : box->getChildren()) values.push_back(child->getOpacity());
        return values;
    };
    const std::vector<int> opaque(panelOpacities().size(), 255);
    const std::vector<int> hidden(opaque.size(), 0);
    // Settles the starting point: if the panel were not opaque yet, the checks after lifting would
    // have nothing to return to.
    ASSERT_EQ(panelOpacities(), opaque);

    // Both ways a touch can end must bring the panel back, or a cancelled touch would leave it
    // hidden.
    for (TouchPhase lift : {TouchPhase::TouchEnded, TouchPhase::TouchCancelled}) {
        touch(TouchPhase::TouchBegan, Vec2(20, 20));
        step();
        EXPECT_EQ(panelOpacities(), hidden);
        touch(lift, Vec2(20, 20));
        step();
        EXPECT_EQ(panelOpacities(), opaque);
    }
    EXPECT_EQ(overlay->getOpacity(), 200) << "the backdrop keeps its own opacity";
}

TEST_F(GameOverOverlay, ButtonsTellTheDelegateOnceWhenTheTapEnds) {
    struct Case {
        const char* button;
        // A pointer to the getter lets one loop body serve both buttons; it is called on each
        // case's new overlay.
        engine::ui::Button* (GameOver::*find)() const;
        const char* call;
    };
    for (const Case& c : {Case{"START NEW GAME", &GameOver::getNewGameButton, "new game"},
                          Case{"USE ITEM", &GameOver::getUseItemButton, "use item"}}) {
        SCOPED_TRACE(c.button);
        delegate.calls.clear();
        // Sounds add up across cases, so without clearing them the second case would count 2
        // instead of 1.
        audio->clear();
        GameOver* overlay = show(1, 1, GameLevel(1));
        const Vec2 at = centreOf((overlay->*c.find)());

        touch(TouchPhase::TouchBegan, at);
        // Holding for ten steps shows that a long press does not fire by itself.
        step(10);
        EXPECT_TRUE(delegate.calls.empty()) << "a press is not a tap";
        // Unlike a press on the backdrop, one on a button must leave the panel visible, or the
        // player could not see what is being pressed.
        EXPECT_EQ(overlay->getContentBox()->getOpacity(), 255) << "pressing a button keeps the panel";
        touch(TouchPhase::TouchEnded, at);
        step();
        EXPECT_EQ(delegate.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(buttonSounds(), 1);
        overlay->removeFromParent();
    }
}

TEST_F(GameOverOverlay, APressDraggedOffTheButtonDoesNothing) {
    GameOver* overlay = show(1, 1, GameLevel(1));
    const Vec2 at = centreOf(overlay->getNewGameButton());
    touch(TouchPhase::TouchBegan, at);
    step();
    // The finger moves straight down to y = 20, off the button, and lifts there. The button has to
    // judge by where the touch ends, not by where it began.
    touch(TouchPhase::TouchMoved, Vec2(at.x, 20));
    step();
    touch(TouchPhase::TouchEnded, Vec2(at.x, 20));
    step();
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(buttonSounds(), 0);
}

TEST_F(GameOverOverlay, TheDelegateMayRemoveTheOverlayFromInsideItsCall) {
    delegate.removeOnCall = true;
    GameOver* overlay = show(1, 1, GameLevel(1));
    // The removal happens while the button is still handling its touch, so the overlay has to get
    // through the rest of that handling after leaving the scene.
    tap(centreOf(overlay->getUseItemButton()));
    step();
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"use item"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(Vec2(160, 240));  // nothing is left to answer
    // The tap fell where the panel's middle had been, so a listener left behind would have added a
    // second call.
    EXPECT_EQ(delegate.calls.size(), 1u);
}

TEST_F(GameOverOverlay, WithoutADelegateButtonsOnlySound) {
    GameOver* overlay = show(1, 1, GameLevel(1));
    // Clears the delegate that show() had set. A null delegate is allowed: the sound is still
    // played and the call is skipped.
    overlay->setDelegate(nullptr);
    tap(centreOf(overlay->getNewGameButton()));
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_TRUE(delegate.calls.empty());
}

}  // namespace
