// Real turns on the play screen: touches injected at the tiles, time stepped frame by frame.
// Board of most tests (index = row * 5 + column, row 0 at the bottom):
//   20: 4 + 5 x 1
//   15: 2 - 3 + 6
//   10: 3 x 3 - 1
//    5: 8 + 1 x 9
//    0: 4 + 5 - 2

#include "game/HelloWorld.h"

#include <gtest/gtest.h>

#include "bridge/Format.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"
#include "game/BoardChanges.h"
#include "game/SavedGame.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

using engine::Director;
using engine::TouchPhase;
using engine::Vec2;
using Strings = std::vector<std::string>;

using Turn = PlayFixture;

int played(const engine::test::RecordingAudioEngine& audio, const std::string& sound) {
    const Strings effects = audio.effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), sound));
}

// [SECTION] Selection

// The selection rules are the model's (PlayModelTest); these cases check that taps reach them
// and that the tiles and the running total show what they decided.
TEST_F(Turn, TapsPickTheChainAndTheTilesAndTotalShowIt) {
    struct Case {
        const char* what;
        std::vector<int> taps;
        std::vector<int> selection;
        const char* shown;  // the running total's text
    };
    const Case cases[] = {
        {"an operator cannot start a chain", {1}, {}, "0"},
        {"the last tile comes back", {0, 1, 1}, {0}, "0"},
        {"a chain ending on an operator shows its value so far", {0, 1, 2, 8}, {0, 1, 2, 8}, "9"},
    };
    for (const Case& c : cases) {
        start(openBoard());
        for (int index : c.taps) tap(index);
        EXPECT_EQ(screen->getSelection(), c.selection) << c.what;
        EXPECT_EQ(screen->getRunningTotalLabel()->getString(), c.shown) << c.what;
        for (int index : c.selection) EXPECT_EQ(screen->getTiles().at(index)->getState(), TileSelected) << c.what;
        Director::getInstance().reset();
    }
}

TEST_F(Turn, BlocksCannotBeSelectedAndTouchesOffTheTilesDoNothing) {
    start(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "U + 1 x 9", "4 + 5 - 2"}));
    tap(5);  // the block
    EXPECT_TRUE(screen->getSelection().empty());
    tapAt(Vec2(1, 1) + Director::getInstance().getVisibleOrigin());  // outside the board
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_TRUE(screen->isBetweenTurns());
    EXPECT_EQ(played(audio, "res/tap-on-tile.wav"), 0);  // ignored taps make no sound
}

TEST_F(Turn, SlidingOffThePressedTileCancelsTheTap) {
    start(openBoard());
    touch(TouchPhase::TouchBegan, tileCentre(0));
    step(10);
    EXPECT_TRUE(screen->isPressingATile());
    EXPECT_FLOAT_EQ(screen->getTiles().at(0)->getScale(), GameTile::kPressedScale);
    touch(TouchPhase::TouchMoved, tileCentre(12));
    touch(TouchPhase::TouchEnded, tileCentre(12));
    step(10);
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_FALSE(screen->isPressingATile());
    EXPECT_FLOAT_EQ(screen->getTiles().at(0)->getScale(), 1.f);
}

// A touch the system cancels must not leave the board refusing every later touch.
TEST_F(Turn, CancelledTouchReleasesThePressAndTheBoardTakesTheNextTap) {
    start(openBoard());
    touch(TouchPhase::TouchBegan, tileCentre(0));
    step(2);
    Director::getInstance().getEventDispatcher().cancelAllTouches();
    step(10);
    EXPECT_FALSE(screen->isPressingATile());
    EXPECT_FLOAT_EQ(screen->getTiles().at(0)->getScale(), 1.f);
    tap(2);
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{2}));
}

TEST_F(Turn, ChainToNineLightsTheTotalThePointedBlocksAndTapMe) {
    start(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B U 1 x 9", "4 + 5 - 2"}));
    tapAll({0, 1, 2});
    EXPECT_EQ(screen->currentTotal(), 9);
    EXPECT_EQ(screen->getRunningTotalLabel()->getTextColor(), (engine::Color4B{33, 214, 178, 255}));
    EXPECT_TRUE(screen->getTiles().at(5)->isShowingStoneWillBeRemoved());   // its dot points at the 4
    EXPECT_FALSE(screen->getTiles().at(6)->isShowingStoneWillBeRemoved());  // its dot points up
    ASSERT_NE(screen->getTapMeLabel(), nullptr);
    EXPECT_TRUE(screen->getTapMeLabel()->isVisible());
    EXPECT_EQ(screen->getTapMeLabel()->getString(), "TAP ME");

    tap(8);  // x: the chain ends on an operator and cannot be taken
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");
    EXPECT_EQ(screen->getRunningTotalLabel()->getTextColor(), (engine::Color4B{135, 179, 233, 255}));
    EXPECT_FALSE(screen->getTapMeLabel()->isVisible());
}

// [SECTION] Countdown

TEST_F(Turn, FirstTileStartsAWholeFiveSecondCountdown) {
    start(openBoard());
    tap(0);
    EXPECT_FALSE(screen->isBetweenTurns());
    EXPECT_TRUE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, false));
    EXPECT_EQ(screen->getRemainingSeconds(), 5);
    wait(0.9f);
    EXPECT_EQ(screen->getRemainingSeconds(), 5);  // the first tick waits a whole second
    wait(0.1f);
    EXPECT_EQ(screen->getRemainingSeconds(), 4);
    EXPECT_NEAR(screen->getProgressBar()->getPercent(), 80.f, 1.5f);
    wait(3.0f);
    EXPECT_EQ(screen->getRemainingSeconds(), 1);
    EXPECT_FALSE(screen->isBetweenTurns());
    wait(1.0f);
    EXPECT_EQ(screen->getRemainingSeconds(), 5);  // the turn has ended
    EXPECT_FALSE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, true));
    EXPECT_FLOAT_EQ(screen->getProgressBar()->getPercent(), 100.f);
}

TEST_F(Turn, TilesShakeInTheLastTwoSecondsUntilTheChainMakesNine) {
    start(openBoard());
    tapAll({0, 1});
    wait(2.5f);
    EXPECT_FALSE(screen->isShaking());
    wait(0.6f);  // the tick that leaves 2
    EXPECT_TRUE(screen->isShaking());
    tap(2);      // 4 + 5
    wait(1.0f);  // the tick that leaves 1 sees a 9
    EXPECT_FALSE(screen->isShaking());
    for (int index = 0; index < kBoardCellCount; ++index) {
        EXPECT_EQ(screen->getTiles().at(index)->getPosition(), screen->getTilePosition(index)) << index;
    }
}

// [SECTION] Taking a chain

TEST_F(Turn, TappingATotalOfNineTakesTheChainAndTheColumnsFallAndRefill) {
    start(openBoard());
    tapAll({0, 1, 2});
    tapTotal();
    EXPECT_FALSE(screen->isTouchEnabled());  // decided: nothing may change the chain now
    wait(0.3f);
    EXPECT_EQ(screen->getScore(), 70);
    EXPECT_EQ(screen->getTurns(), 1);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "70");
    EXPECT_EQ(screen->getTurnsLabel()->getString(), "1");
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "0");
    // The columns fell by one: 8 + 1 now sits where 4 + 5 was, and the tops wait for new cells.
    const Board& board = screen->getBoardCells();
    EXPECT_EQ(board.at(0), QuontaNode::numberCell(8));
    EXPECT_EQ(board.at(1), QuontaNode::operatorCell(OpPlus));
    EXPECT_EQ(board.at(2), QuontaNode::numberCell(1));
    EXPECT_EQ(board.at(15), QuontaNode::numberCell(4));
    EXPECT_EQ(board.size(), 25u);  // the refill's cells are in place before their tiles land
    EXPECT_EQ(played(audio, "res/tap-on-nine.mp3"), 1);
    EXPECT_EQ(played(audio, "res/notquonta.mp3"), 0);
    EXPECT_FALSE(screen->isTouchEnabled());

    settle();
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->isBetweenTurns());
    EXPECT_EQ(screen->getTiles().size(), 25u);
    step(60);  // the elastic ease has come to rest
    for (int index = 0; index < kBoardCellCount; ++index) {
        const GameTile* tile = screen->getTiles().at(index).get();
        EXPECT_EQ(tile->getParent(), screen->getBoardNode()) << index;
        EXPECT_EQ(tile->getPosition(), screen->getTilePosition(index)) << index;
        EXPECT_EQ(tile->getNode(), screen->getBoardCells().at(index)) << index;
    }
    // The game was saved with the board as it now stands.
    const LoadedGame saved = SavedGame(store(), "").load(1);
    ASSERT_TRUE(saved.board.has_value());
    EXPECT_EQ(*saved.board, screen->getBoardCells());
    EXPECT_EQ(saved.score, 70);
    EXPECT_EQ(saved.turns, 1);
    EXPECT_TRUE(store().getBool(StoredKeys::HAS_SEEN_TAP_ME_KEY, false));
}

TEST_F(Turn, ChainThatMakesNineWhenTheCountdownEndsIsTakenToo) {
    start(openBoard());
    tapAll({10, 11, 12});  // 3 x 3
    wait(5.f);
    EXPECT_EQ(screen->getScore(), 120);
    EXPECT_EQ(screen->getTurns(), 1);
    EXPECT_FALSE(store().getBool(StoredKeys::HAS_SEEN_TAP_ME_KEY, false));  // not taken by a tap
    settle();
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_F(Turn, TapOnTheTotalWithOneSecondLeftOnlySounds) {
    start(openBoard());
    tapAll({0, 1, 2});
    wait(4.f - 5 * kFrame);
    ASSERT_EQ(screen->getRemainingSeconds(), 1);
    const int buttons = played(audio, "res/button.mp3");
    tapTotal();
    EXPECT_EQ(played(audio, "res/button.mp3"), buttons + 1);
    EXPECT_EQ(screen->getTurns(), 0);
    EXPECT_TRUE(screen->isTouchEnabled());
    wait(1.f);  // the turn ends by itself
    EXPECT_EQ(screen->getTurns(), 1);
}

// A second tap on the total during the 0.2 s pulse must not end the turn a second time.
TEST_F(Turn, DoubleTapOnTheTotalEndsTheTurnOnce) {
    start(openBoard());
    tapAll({0, 1, 2});
    tapTotal();
    tapTotal();
    tap(2);  // and a tile tap during the pulse cannot take the 5 back
    settle();
    EXPECT_EQ(screen->getTurns(), 1);
    EXPECT_EQ(screen->getScore(), 70);
    EXPECT_EQ(played(audio, "res/notquonta.mp3"), 0);
    EXPECT_EQ(played(audio, "res/tap-on-nine.mp3"), 1);
}

TEST_F(Turn, TouchesAreIgnoredWhileTheTilesFall) {
    start(openBoard());
    tapAll({0, 1, 2});
    tapTotal();
    wait(0.5f);
    tap(10);
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_FALSE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, false));
    settle();
    tap(10);
    EXPECT_EQ(screen->getSelection().size(), 1u);
}

// A finger resting on a tile of the chain while the turn takes it: the tile goes, the touch ends
// later, and nothing touches the gone tile.
TEST_F(Turn, FingerOnATileThatLeavesTheBoardIsForgotten) {
    start(openBoard());
    tapAll({0, 1, 2});
    touch(TouchPhase::TouchBegan, tileCentre(2));
    wait(5.f);  // the countdown ends and takes the chain, 2 included
    settle();
    step(60);   // the removed tile has shrunk and is gone
    touch(TouchPhase::TouchMoved, tileCentre(7));
    touch(TouchPhase::TouchEnded, tileCentre(7));
    step(5);
    EXPECT_EQ(screen->getTurns(), 1);
    EXPECT_TRUE(screen->getSelection().empty());
    tap(2);
    EXPECT_EQ(screen->getSelection().size(), 1u);  // the board still takes taps
}

TEST_F(Turn, BlocksPointingAtTheChainLeaveWithItAndFallingBlocksTurn) {
    // At 5 a block pointing down at the 4 goes with 4 + 5; at 6 one pointing up stays, falls one
    // row to 1 and turns a quarter clockwise (up to right).
    start(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B U 1 x 9", "4 + 5 - 2"}));
    tapAll({0, 1, 2});
    tapTotal();
    wait(0.3f);
    EXPECT_EQ(screen->getScore(), 71);  // 10 + 50 + 10 and 1 for the block
    const Board& board = screen->getBoardCells();
    EXPECT_EQ(board.at(0), QuontaNode::numberCell(3));  // column 0 fell by two: the 4 and the block
    EXPECT_EQ(board.at(5), QuontaNode::numberCell(2));
    ASSERT_TRUE(board.at(1).isBlock());
    EXPECT_EQ(board.at(1).stoneDirection, StoneRight);
    settle();
    step(30);
    EXPECT_FLOAT_EQ(screen->getTiles().at(1)->getRotation(), 90.f);
    EXPECT_GE(BoardChanges::blockCount(screen->getBoardCells()), 1);
}

// The points of each chain are the model's (PlayModelTest); here the label and the score show them.
TEST_F(Turn, ScoreAndComboFollowTheCellsTaken) {
    struct Case {
        const char* what;
        Board board;
        std::vector<int> chain;
        int cells;   // the combo count
        int points;
    };
    const Board withBlock = boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B + 1 x 9", "4 + 5 - 2"});
    const Case cases[] = {
        {"2 - 3 + 6 + 4", openBoard(), {15, 16, 17, 18, 19, 21, 20}, 7, 190},
        {"4 + 5 and a block", withBlock, {0, 1, 2}, 3, 71},
    };
    for (const Case& c : cases) {
        start(c.board);
        for (int index : c.chain) tap(index);
        ASSERT_EQ(screen->currentTotal(), 9) << c.what;
        ASSERT_NE(screen->getComboLabel(), nullptr) << c.what;
        EXPECT_EQ(screen->getComboLabel()->getString(),
                  Format::localized("%1$d combos! +%2$d points", c.cells, c.points))
            << c.what;
        tapTotal();
        settle();
        EXPECT_EQ(screen->getScore(), c.points) << c.what;
        EXPECT_EQ(screen->getComboLabel(), nullptr) << c.what;
        Director::getInstance().reset();
    }
}

TEST_F(Turn, ComboShowsFromTheThirdCellAndCountsNoTrailingOperator) {
    start(openBoard());
    tapAll({0, 1});
    EXPECT_EQ(screen->getComboLabel(), nullptr);
    tap(2);
    ASSERT_NE(screen->getComboLabel(), nullptr);
    tap(8);  // 4 + 5 x: still three cells, but the x would go too
    EXPECT_EQ(screen->getComboLabel()->getString(), Format::localized("%1$d combos! +%2$d points", 3, 170));
    tap(8);
    tap(2);
    EXPECT_EQ(screen->getComboLabel(), nullptr);
}

TEST_F(Turn, GoldTileGivesACoinAndStillScoresAsANumber) {
    start(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "8 + 1 x 9", "4* + 5 - 2"}), 0, 0, 1, 4, 0);
    tapAll({0, 1, 2});
    tapTotal();
    settle();
    EXPECT_EQ(screen->getScore(), 70);
    EXPECT_EQ(screen->getGoldCount(), 5);
    EXPECT_EQ(screen->getGoldLabel()->getString(), "5");
    EXPECT_EQ(played(audio, "res/coin.mp3"), 1);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 5);
}

// The tenth good turn's silver coin must survive the save that ends the same turn.
TEST_F(Turn, TenthTurnPaysASilverCoinThatStaysStored) {
    start(openBoard(), 0, 9, 1, 0, 5);
    tapAll({0, 1, 2});
    tapTotal();
    settle();
    EXPECT_EQ(screen->getTurns(), 10);
    EXPECT_EQ(screen->getSilverCount(), 6);
    EXPECT_EQ(screen->getSilverLabel()->getString(), "6");
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_SILVERS_KEY, 0), 6);
    EXPECT_EQ(SavedGame(store(), "").load(1).silver, 6);
}

// A kill between two commits of one turn must not keep the tenth turn's coin without the turn,
// so the coin and the turn's save are one commit.
TEST_F(Turn, TenthTurnsSilverCoinCommitsWithTheTurnsSave) {
    start(openBoard(), 0, 9, 1, 0, 5);
    store().setInt(StoredKeys::HIGH_SCORE_KEY, 1000);  // no new best, so no commit of its own
    store().setBool(StoredKeys::HAS_SEEN_TAP_ME_KEY, true);
    store().flush();
    tapAll({0, 1, 2});
    const uint64_t before = store().commitCount();
    tapTotal();
    settle();
    ASSERT_EQ(screen->getTurns(), 10);
    // The countdown's stop commits the timer flag; the turn's save commits the board, the score,
    // the turns and the coin. A commit of the coin on its own would make three.
    EXPECT_EQ(store().commitCount() - before, 2u);
    EXPECT_EQ(SavedGame(store(), "").load(1).silver, 6);
}

// [SECTION] Failed chains

TEST_F(Turn, FailedChainOfTwoOrMoreTurnsOneOfItsTilesIntoABlock) {
    for (const std::vector<int>& chain : {std::vector<int>{0, 1}, std::vector<int>{0, 1, 20}}) {
        start(openBoard());
        const Board before = screen->getBoardCells();
        for (int index : chain) tap(index);
        wait(5.f);
        EXPECT_EQ(played(audio, "res/notquonta.mp3"), 1);
        EXPECT_EQ(screen->getTurns(), 0);
        EXPECT_EQ(screen->getScore(), 0);
        EXPECT_FALSE(screen->isTouchEnabled());
        int blocks = 0;
        for (int index = 0; index < kBoardCellCount; ++index) {
            const QuontaNode& now = screen->getBoardCells().at(index);
            const bool inChain = std::find(chain.begin(), chain.end(), index) != chain.end();
            if (inChain && now.isBlock()) {
                ++blocks;
                EXPECT_EQ(now.gold, 0);
                EXPECT_TRUE(screen->getTiles().at(index)->getNode().isBlock());
            } else {
                EXPECT_EQ(now, before.at(index)) << index;
            }
        }
        EXPECT_EQ(blocks, 1);
        settle();
        EXPECT_TRUE(screen->isTouchEnabled());
        EXPECT_EQ(SavedGame(store(), "").load(1).board.value(), screen->getBoardCells());
        audio.clear();
        Director::getInstance().reset();
    }
}

TEST_F(Turn, SingleTileOrEmptyChainChangesNothingAndTouchComesBackAtOnce) {
    for (const std::vector<int>& taps : {std::vector<int>{0}, std::vector<int>{0, 0}}) {
        start(openBoard());
        const Board before = screen->getBoardCells();
        for (int index : taps) tap(index);
        wait(5.f);
        EXPECT_EQ(screen->getBoardCells(), before);
        EXPECT_TRUE(screen->isTouchEnabled());
        EXPECT_TRUE(screen->isBetweenTurns());
        EXPECT_EQ(played(audio, "res/notquonta.mp3"), 1);
        EXPECT_EQ(screen->getTiles().at(0)->getState(), TileNormal);
        audio.clear();
        Director::getInstance().reset();
    }
}

}  // namespace
}  // namespace play

