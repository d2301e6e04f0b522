// The campaign on the play screen: the level bar and its hint, the goals overlay, goals reached
// by turns, a level's completion and reward, the move to the next level, and the campaign's end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/LevelProgress.h"
#include "campaign/MissionLayer.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/EndGameConfirmLayer.h"
#include "game/GameEndScene.h"
#include "game/GameOver.h"
#include "game/SavedGame.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/campaign/LevelFixtures.h"

namespace {

using campaign_test::levelWith;


using engine::Director;
using play::openBoard;


// Looks at the screen's direct children and not deeper. If several match, the last one in child
// order is returned; if none does, the result is null, which the tests use to show that an overlay
// is closed.
template <class Overlay>
Overlay* overlayOn(const engine::Node* screen) {
    Overlay* found = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* o = dynamic_cast<Overlay*>(child)) found = o;
    }
    return found;
}

class Campaign : public play::PlayFixture {
protected:
    // The level and gold go into the store as a saved game first, and startStored() then opens the
    // screen from it. Anything else a test wants in the store, such as a seen or prize flag, has
    // to be written before this call.
    void startAt(const GameLevel& level, int gold = 0) {
        SavedGame(store(), "").save(openBoard(), 0, 0, level, gold, 0);
        startStored();
    }
    std::string bar() const { return screen->getLevelLabel()->getString(); }
    // Taps the middle of the label: half its content size is a point in the label's own space,
    // which is converted to world space for the tap.
    void tapLevelBar() {
        engine::ui::Text* label = screen->getLevelLabel();
        tapAt(label->convertToWorldSpace(engine::Vec2(label->getContentSize().width * 0.5f, label->getContentSize().height * 0.5f)));
    }
    // Takes 4 + 5 from the bottom row and waits for the board to settle.
    void playNine() {
        tapAll({0, 1, 2});
        tapTotal();
        settle();
    }
    // Counts exact matches of the path, each true comparison adding 1. The count runs over all
    // effects recorded so far, so a sound heard in an earlier turn is still included.
    int played(const char* sound) const {
        int n = 0;
        for (const std::string& path : audio.effectsPlayed()) n += path == sound;
        return n;
    }
    // The centre is converted from the node's own space, so the point is right however deep in an
    // overlay the button sits.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    }
};

// The waits add up: the bar is read at about 0, 1.9, 2.1, 4.9, 5.1 and 10.1 seconds, just before
// and just after each change. The last reading shows that the hint does not come back after
// another five seconds.
TEST_F(Campaign, TheLevelBarShowsItsHintFromTwoToFiveSeconds) {
    startAt(levelWith(3, {0, 2}));
    EXPECT_EQ(bar(), "Level 3 (2 of 5 goals)");
    wait(1.9f);
    EXPECT_EQ(bar(), "Level 3 (2 of 5 goals)");
    wait(0.2f);
    EXPECT_EQ(bar(), "Tap here to see goals to complete this level.");
    wait(2.8f);
    EXPECT_EQ(bar(), "Tap here to see goals to complete this level.");
    wait(0.2f);
    EXPECT_EQ(bar(), "Level 3 (2 of 5 goals)");
    wait(5.f);
    EXPECT_EQ(bar(), "Level 3 (2 of 5 goals)");
}

// One of the four goals is done, which gives the 25% in the header. The streak's 4 of 10 shows as
// 40% on its own line and adds nothing to the header.
TEST_F(Campaign, TheLevelBarOpensTheGoalsBetweenTurnsOnly) {
    startAt(levelWith(7, {1}, {0, 0, 4}));
    tapLevelBar();
    MissionLayer* goals = overlayOn<MissionLayer>(screen);
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->getLocalZOrder(), HelloWorld::kOverlayZOrder);
    EXPECT_EQ(goals->getHeader()->getString(), "Level 7 (25%)");
    // Level 7 lists 29, 28, 30, 31 in that order; the streak of 10 stands at 4 of 10.
    ASSERT_EQ(goals->getGoalLabels().size(), 4u);
    EXPECT_EQ(goals->getGoalLabels()[0]->getString(), "Remove all tiles in a column.");
    EXPECT_EQ(goals->getGoalLabels()[1]->getString(), "Destroy four blocks in one turn.");
    EXPECT_GE(goals->strikeLinesOnGoal(1), 1);
    EXPECT_EQ(goals->getGoalLabels()[2]->getString(), "Make nine 10 times in a row. (40%)");
    wait(0.3f);
    tapAt(centreOf(goals->getContinueButton()));
    step(2);
    ASSERT_EQ(overlayOn<MissionLayer>(screen), nullptr);

    tap(0);  // a turn has started
    tapLevelBar();
    EXPECT_EQ(overlayOn<MissionLayer>(screen), nullptr);
}

TEST_F(Campaign, ALevelsGoalsShowOnTheirOwnTheFirstTimeItIsPlayed) {
    // Cleared before the start, because a level whose goals count as seen does not open them by
    // itself.
    store().setBool(StoredKeys::levelGoalsSeenKey("", 4), false);
    startAt(GameLevel(4));
    MissionLayer* goals = overlayOn<MissionLayer>(screen);
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(goals->getHeader()->getString(), "Level 4 (0%)");
    // The flag is already set while the overlay is still open, so it does not depend on the player
    // tapping the continue button.
    EXPECT_TRUE(store().getBool(StoredKeys::levelGoalsSeenKey("", 4), false));
    tapAt(centreOf(goals->getContinueButton()));
    step(2);
    EXPECT_EQ(overlayOn<MissionLayer>(screen), nullptr);

    // A second start over the same store stands in for a relaunch: the flag written by the first
    // start now reads true and nothing opens.
    Director::getInstance().reset();
    startStored();
    EXPECT_EQ(overlayOn<MissionLayer>(screen), nullptr) << "only the first time";
}

TEST_F(Campaign, ATurnThatReachesAGoalFlashesTheBarAndPlaysTheMissionSoundOnce) {
    startAt(GameLevel(1));
    wait(5.5f);  // past the bar's hint
    tapAll({0, 1, 2});
    tapTotal();
    // 4 + 5 makes nine without multiply; the bar changes once the board has settled.
    for (int frame = 0; frame < 180 && bar() == "Level 1 (0 of 4 goals)"; ++frame) step(1);
    // The loop above steps one frame at a time, for at most 180 frames, and stops as soon as the
    // text changes. That leaves the bar still in its flash colour for the check below, which a
    // longer wait such as the 0.3 seconds further down would miss.
    EXPECT_EQ(bar(), "Level 1 (1 of 4 goals)");
    EXPECT_EQ(played("res/mission.mp3"), 1);
    // The background colour belongs to the layout around the label, so the flash is read from the
    // label's parent.
    auto* levelBar = dynamic_cast<engine::ui::Layout*>(screen->getLevelLabel()->getParent());
    ASSERT_NE(levelBar, nullptr);
    EXPECT_EQ(levelBar->getBackGroundColor(), engine::Color3B(253, 204, 86));
    wait(0.3f);
    EXPECT_EQ(levelBar->getBackGroundColor(), engine::Color3B(133, 199, 221));
    settle();
    // The next turn reaches nothing new: no sound.
    tapAll({0, 1, 2});
    wait(6.f);
    settle();
    EXPECT_EQ(played("res/mission.mp3"), 1);
    // Read back from the store, so the reached goal was saved and not just shown in the bar.
    EXPECT_EQ(LevelProgress::storedProgress(store(), "", 1, MissionNoMultiply), 1);
}

TEST_F(Campaign, ALevelCompletedOnATurnPaysOnceAndNextLevelStartsLevelTwo) {
    // Relaunched with three of level 1's four goals done; 4 + 5 is the last one (no multiply).
    startAt(levelWith(1, {0, 2, 3}), 5);
    playNine();
    EndGameConfirmLayer* done = overlayOn<EndGameConfirmLayer>(screen);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isCelebratory());
    EXPECT_EQ(done->getImageName(), "level-1-completed.jpg");
    EXPECT_EQ(done->getText()->getString(), "Level 1 COMPLETED\n\nCongratulations! Here are 10 gold coins for you!");
    // The 5 coins from the saved game plus the reward of 10 make 15. The screen and the store are
    // checked separately because both must hold the new balance.
    EXPECT_EQ(screen->getGoldCount(), 15);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 15);
    EXPECT_EQ(played("res/levelcompleted.mp3"), 1);
    EXPECT_EQ(bar(), "Level 1 (Completed)");
    // The completion alert must be the one overlay that answers this turn; the game-over overlay
    // may not open as well.
    EXPECT_EQ(overlayOn<GameOver>(screen), nullptr);

    wait(0.3f);
    tapAt(centreOf(done->getConfirmButton()));  // NEXT LEVEL
    wait(1.5f);
    // Level 2 is looked up through the running scene, since the fixture's screen was started for
    // level 1.
    HelloWorld* next = HelloWorld::fromScene(Director::getInstance().getRunningScene());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->getGameLevel(), nullptr);
    EXPECT_EQ(next->getGameLevel()->levelNumber, 2);
    EXPECT_EQ(store().getInt(StoredKeys::GAME_LEVEL_KEY, 0), 2);
    EXPECT_EQ(next->getLevelLabel()->getString(), "Level 2 (0 of 6 goals)");
    // The balance moves on with the player: still 15, so the reward is neither lost nor paid a
    // second time by the change of level.
    EXPECT_EQ(next->getGoldCount(), 15);
}

TEST_F(Campaign, ALevelCompletedAgainAfterAResetPaysNothingAndTheGameGoesOn) {
    // Marks level 1's reward as already paid. The level still counts as completed in the bar, but
    // the gold stays at 5 and no alert opens.
    store().setBool(StoredKeys::levelPrizeKey("", 1), true);
    startAt(levelWith(1, {0, 2, 3}), 5);
    playNine();
    EXPECT_EQ(bar(), "Level 1 (Completed)");
    EXPECT_EQ(overlayOn<EndGameConfirmLayer>(screen), nullptr);
    EXPECT_EQ(screen->getGoldCount(), 5);
    // Nothing opened, so play goes on and the game-over check still runs after every turn.
    EXPECT_TRUE(screen->isTouchEnabled());
    // A second full turn is the proof that the board still takes input: the turn count reaches 2.
    playNine();
    EXPECT_EQ(screen->getTurns(), 2);
}

TEST_F(Campaign, TheLastLevelEndsInTheClosingSceneOnceAndLevelFourteenFollows) {
    // The first goal stands at 59, so a single nine is enough to finish the level and with it the
    // campaign.
    startAt(levelWith(13, {}, {59}));
    playNine();
    wait(1.5f);
    EXPECT_NE(GameEndScene::fromScene(Director::getInstance().getRunningScene()), nullptr);
    EXPECT_EQ(store().getInt(StoredKeys::GAME_LEVEL_KEY, 0), 14);
    // No board is left in the saved game, so the next start cannot bring the finished level back.
    EXPECT_FALSE(SavedGame(store(), "").load(1).board.has_value());

    // After the campaign: level 14 has no goals, no arrow, no tap and no completion.
    Director::getInstance().reset();
    startStored();
    ASSERT_NE(screen->getGameLevel(), nullptr);
    EXPECT_EQ(screen->getGameLevel()->levelNumber, 14);
    EXPECT_EQ(bar(), "ENDLESS MODE");
    // The arrow would be a sprite among the label's children, so none of them may be one.
    for (engine::Node* child : screen->getLevelLabel()->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(child), nullptr) << "no arrow";
    }
    tapLevelBar();
    EXPECT_EQ(overlayOn<MissionLayer>(screen), nullptr);
    // Six seconds cover the whole span from two to five seconds in which other levels show their
    // hint.
    wait(6.f);
    EXPECT_EQ(bar(), "ENDLESS MODE") << "no hint either";
    screen->didTapNewGame(nullptr);
    wait(1.5f);
    EXPECT_EQ(store().getInt(StoredKeys::GAME_LEVEL_KEY, 0), 14) << "a new game stays on level 14";
    // The closing scene belongs to finishing level 13 and must not appear again for a new game on
    // level 14.
    EXPECT_EQ(GameEndScene::fromScene(Director::getInstance().getRunningScene()), nullptr);
}

}  // namespace
