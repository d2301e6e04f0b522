// A gold rush played for real: its screen, taking chains for coins, CLEAR, the one minute, the
// board renewed when no chain is left, and TIME'S UP with its pay-out and the hour of rest that
// OK starts. Touches are injected, time is stepped, the wall clock is the fixture's.
// Board of most tests (index = row * 5 + column, row 0 at the bottom; every number gold):
//   20: 3 + 6 x 1
//   15: 9 - 2 + 2
//   10: 1 x 1 x 1
//    5: 2 x 2 x 2
//    0: 1 + 1 + 1

#include "modes/GoldRushScene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "core/GameRandom.h"
#include "modes/GoldRushCooldown.h"
#include "tests/modes/ModesFixture.h"

namespace modes_test {
namespace {

using engine::Director;
using engine::TouchPhase;
using Rush = ModesFixture;

// Every number of `board` made gold, as a rush deals them.
Board allGold(Board board) {
    for (auto& [index, cell] : board)
        if (cell.isNumber()) cell.gold = 1;
    return board;
}

Board rushBoard() {
    return allGold(boardFromRows({"3 + 6 x 1", "9 - 2 + 2", "1 x 1 x 1", "2 x 2 x 2", "1 + 1 + 1"}));
}

// One chain to 9 on the top row (3 + 6); everything else is an operator.
Board oneChainBoard() {
    return allGold(boardFromRows({"3 + 6 + x", "- + x - +", "x - + x -", "+ x - + x", "- + x - +"}));
}

int played(const engine::test::RecordingAudioEngine& audio, const std::string& sound) {
    const auto effects = audio.effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), sound));
}

void expectEveryNumberGoldAndNoBlock(const Board& board) {
    EXPECT_EQ(board.size(), 25u);
    for (const auto& [index, cell] : board) {
        EXPECT_FALSE(cell.isBlock()) << index;
        if (cell.isNumber()) {
            EXPECT_TRUE(cell.isGold()) << index;
        }
    }
}

// [SECTION] The screen

TEST_F(Rush, OpensOnAYellowScreenWithItsOwnRowsAndAnIntro) {
    store().setBool(StoredKeys::IS_TIMER_RUNNING_KEY, true);  // a campaign turn cut short
    setUpScreen();
    run(GoldRushScene::createScene());
    ASSERT_NE(rush(), nullptr);
    expectEveryNumberGoldAndNoBlock(screen->getBoardCells());
    EXPECT_FALSE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, true));
    EXPECT_EQ(store().getString(StoredKeys::LAST_PAGE_KEY, ""), StoredKeys::TITLE_PAGE_KEY);
    EXPECT_EQ(screen->getGameLevel(), nullptr);

    // Behind everything, the rush's yellow.
    bool yellow = false;
    for (engine::Node* child : screen->getChildren()) {
        auto* layer = dynamic_cast<engine::LayerColor*>(child);
        if (layer && child->getLocalZOrder() == 0 && layer->getDisplayedColor() == engine::Color3B(255, 218, 127))
            yellow = layer->getContentSize() == Director::getInstance().getWinSize();
    }
    EXPECT_TRUE(yellow);
    // The level bar without a level: the rush's name, no arrow.
    EXPECT_EQ(screen->getLevelLabel()->getString(), "GOLD RUSH");
    EXPECT_EQ(screen->getLevelLabel()->getFontName(), "fonts/Biryani-Heavy.ttf");
    for (engine::Node* child : screen->getLevelLabel()->getChildren())
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(child), nullptr);
    // No coin box, score or turns; the coins row reads 0.
    EXPECT_EQ(screen->getCoinBox(), nullptr);
    EXPECT_EQ(screen->getScoreLabel(), nullptr);
    EXPECT_EQ(screen->getTurnsLabel(), nullptr);
    EXPECT_EQ(rush()->getCoinsLabel()->getString(), "0");

    ASSERT_NE(introAlert(), nullptr);
    EXPECT_EQ(textsOn(introAlert()),
              (std::vector<std::string>{"GOLD RUSH",
                                        "Remove as many tiles as possible within 1 minute. When you make 9, tap the  "
                                        "pulsating number 9 to remove the tiles."}));
    EXPECT_EQ(hostCalls.calls(), (std::vector<bridge::test::HostCall>{
                                     bridge::test::RecordingHost::backgroundColor(255, 255, 218, 127),
                                     bridge::test::RecordingHost::hideRateAndShare()}));
    // The minute waits for the first tile.
    wait(3.f);
    EXPECT_EQ(screen->getRemainingSeconds(), 60);
}

// [SECTION] Chains and coins

TEST_F(Rush, TakingAChainOfNinePaysOneCoinPerTileOnlyWhenItEndsOnANumber) {
    struct Case {
        const char* what;
        std::vector<int> chain;
        int coins;
    };
    const Case cases[] = {
        {"3 + 6", {20, 21, 22}, 3},
        {"9 - 2 + 2", {15, 16, 17, 18, 19}, 5},
        {"3 + 6 x: nine, but ending on an operator", {20, 21, 22, 23}, 0},
    };
    for (const Case& c : cases) {
        store().setInt(StoredKeys::NUM_OF_STARS_KEY, 10);
        startRush(rushBoard());
        for (int index : c.chain) tap(index);
        EXPECT_EQ(screen->getSelection(), c.chain) << c.what;
        tapTotal();
        EXPECT_EQ(rush()->getCoinsCollected(), c.coins) << c.what;
        EXPECT_EQ(rush()->getCoinsLabel()->getString(), std::to_string(c.coins)) << c.what;
        EXPECT_EQ(screen->getSelection().empty(), c.coins > 0) << c.what;
        // The coins are the rush's until TIME'S UP; score and turns are not kept.
        EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 10) << c.what;
        EXPECT_EQ(screen->getScore(), 0) << c.what;
        EXPECT_EQ(screen->getTurns(), 0) << c.what;
        settle();
        expectEveryNumberGoldAndNoBlock(screen->getBoardCells());
        Director::getInstance().reset();
    }
}

TEST_F(Rush, ClearDropsTheChainBeingPickedAndTheMinuteGoesOn) {
    startRush(rushBoard());
    EXPECT_EQ(rush()->getClearButton(), nullptr);
    tapAll({20, 21});
    engine::ui::Button* clear = rush()->getClearButton();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->getTitleText(), "CLEAR");
    // At the board's right edge.
    const float boardRight = screen->getBoardNode()->convertToWorldSpace(
        engine::Vec2(screen->getBoardNode()->getContentSize().width, 0)).x;
    EXPECT_NEAR(clear->convertToWorldSpace(engine::Vec2(clear->getContentSize().width, 0)).x, boardRight, 1.f);
    wait(4.f);
    tapNode(clear);
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_EQ(screen->getTiles().at(20)->getState(), TileNormal);
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "0");
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(screen->getBoardCells().size(), 25u);
    tap(20);
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(screen->getRemainingSeconds(), 56);
}

TEST_F(Rush, TheMinuteStartsWithTheFirstTileAndNoLaterTileRestartsIt) {
    startRush(rushBoard());
    tap(20);
    EXPECT_EQ(screen->getRemainingSeconds(), 60);
    wait(5.f);
    EXPECT_EQ(screen->getRemainingSeconds(), 55);
    tap(20);  // back to no chain
    tap(20);  // and a new one
    EXPECT_EQ(screen->getRemainingSeconds(), 55);
    tapAll({21, 22});
    tapTotal();
    settle();
    ASSERT_TRUE(screen->isTouchEnabled());
    const int left = screen->getRemainingSeconds();
    EXPECT_LT(left, 55);
    tap(15);
    EXPECT_EQ(screen->getRemainingSeconds(), left);
}

// [SECTION] The board changes only while no finger can act on it

TEST_F(Rush, BoardWithNoChainLeftIsRenewedWhileTheMinuteGoesOnAndTakesNoTouchMeanwhile) {
    // The refill is chance: find a seed whose three new tiles leave no chain beside the operators.
    bool renewed = false;
    for (std::uint32_t seed = 1; seed <= 40 && !renewed; ++seed) {
        GameRandom::useSeed(seed);
        startRush(oneChainBoard());
        tapAll({20, 21, 22});
        tapTotal();
        if (screen->canStillPlay()) {
            Director::getInstance().reset();
            continue;
        }
        renewed = true;
        EXPECT_EQ(rush()->getCoinsCollected(), 3);
        std::map<int, const GameTile*> old;
        for (const auto& [index, tile] : screen->getTiles()) old[index] = tile.get();
        const int left = screen->getRemainingSeconds();

        // Through the refill, the 0.3 s wait and the renewal, taps change nothing.
        for (int round = 0; round < 8; ++round) {
            tap(0);
            tapTotal();
            EXPECT_TRUE(screen->getSelection().empty()) << round;
            EXPECT_FALSE(screen->isTouchEnabled()) << round;
            wait(0.25f);
        }
        settle(4.f);
        ASSERT_TRUE(screen->isTouchEnabled());
        for (const auto& [index, tile] : screen->getTiles()) EXPECT_NE(tile.get(), old[index]) << index;
        expectEveryNumberGoldAndNoBlock(screen->getBoardCells());
        EXPECT_EQ(rush()->getCoinsCollected(), 3);
        EXPECT_LT(screen->getRemainingSeconds(), left);
        EXPECT_GT(screen->getRemainingSeconds(), 50);
        const int now = screen->getRemainingSeconds();
        wait(1.f);
        EXPECT_EQ(screen->getRemainingSeconds(), now - 1);  // still counting down
    }
    EXPECT_TRUE(renewed) << "no seed of 1..40 left the board without a chain";
}

TEST_F(Rush, FingersRestingOnTheBoardWhenAChainIsTakenAreLetGo) {
    startRush(rushBoard());
    tapAll({20, 21, 22});
    engine::EventDispatcher& touches = Director::getInstance().getEventDispatcher();
    // One finger rests on a tile of the chain, the other taps the total.
    touches.dispatchTouch(TouchPhase::TouchBegan, 1, tileCentre(22));
    step(2);
    ASSERT_TRUE(screen->isPressingATile());
    tapTotal();
    EXPECT_FALSE(screen->isPressingATile());
    step(40);  // the chain's tiles have shrunk away and gone
    touches.dispatchTouch(TouchPhase::TouchMoved, 1, tileCentre(17));
    touches.dispatchTouch(TouchPhase::TouchEnded, 1, tileCentre(17));
    step(1);
    EXPECT_TRUE(screen->getSelection().empty());

    // A finger resting on a tile that stays is let go too: it no longer shows pressed, and
    // lifting it later picks nothing.
    settle();
    tapAll({15, 16, 17, 18, 19});
    touches.dispatchTouch(TouchPhase::TouchBegan, 1, tileCentre(0));
    step(2);
    ASSERT_TRUE(screen->getTiles().at(0)->isPressed());
    tapTotal();
    EXPECT_EQ(rush()->getCoinsCollected(), 8);
    EXPECT_FALSE(screen->getTiles().at(0)->isPressed());
    EXPECT_FALSE(screen->isPressingATile());
    touches.dispatchTouch(TouchPhase::TouchEnded, 1, tileCentre(0));
    step(1);
    EXPECT_TRUE(screen->getSelection().empty());
    settle();
    tap(0);
    EXPECT_EQ(screen->getSelection(), std::vector<int>{0});
}

// [SECTION] TIME'S UP

TEST_F(Rush, TimesUpPaysTheCoinsOnceAndTheBoardBeneathTakesNoTouch) {
    store().setInt(StoredKeys::NUM_OF_STARS_KEY, 10);
    startRush(rushBoard());
    tapAll({20, 21, 22});
    tapTotal();
    settle();
    tap(15);
    wait(60.f);
    engine::LayerColor* over = rush()->getTimesUpLayer();
    ASSERT_NE(over, nullptr);
    EXPECT_TRUE(rush()->isTimeUp());
    EXPECT_EQ(over->getLocalZOrder(), GoldRushScene::kTimesUpZOrder);
    EXPECT_EQ(over->getOpacity(), 200);
    // Paid at once, before any OK; the rest starts only with OK.
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 13);
    EXPECT_EQ(store().getString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, ""), "");
    EXPECT_EQ(played(audio, "res/raregachaget.mp3"), 1);

    // Under the overlay nothing starts another minute or takes another chain.
    const std::vector<int> chain = screen->getSelection();
    tap(16);
    tap(17);
    tapTotal();
    tap(0);
    wait(65.f);
    EXPECT_EQ(screen->getSelection(), chain);
    EXPECT_EQ(rush()->getCoinsCollected(), 3);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 13);
    EXPECT_EQ(played(audio, "res/raregachaget.mp3"), 1);
    int overlays = 0;
    for (engine::Node* child : screen->getChildren()) overlays += child->getLocalZOrder() == GoldRushScene::kTimesUpZOrder;
    EXPECT_EQ(overlays, 1);
    // A direct end of the turn, as a late timer would make, pays nothing more either.
    screen->timesUp(true);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 13);
}

TEST_F(Rush, OkStoresTheClosingTimeAndGoesToTheTitleAndTheRushRestsAnHour) {
    startRush(rushBoard());
    tapAll({15, 16, 17, 18, 19});
    tapTotal();
    settle();
    wait(61.f);
    engine::LayerColor* over = rush()->getTimesUpLayer();
    ASSERT_NE(over, nullptr);
    MyVBox* box = nullptr;
    for (engine::Node* child : over->getChildren())
        if (auto* found = dynamic_cast<MyVBox*>(child)) box = found;
    ASSERT_NE(box, nullptr);
    std::vector<std::string> texts;
    for (engine::Node* child : box->getChildren())
        if (auto* text = dynamic_cast<engine::ui::Text*>(child)) texts.push_back(text->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"TIME'S UP", "You have collected 5 coins!"}));

    EXPECT_EQ(GoldRushScene::getRemainingGoldRushTime(), GoldRushCooldown::kReady);
    clock = kNow + 0.4;
    tapNode(box->getChildByTag(1002));
    tapNode(box->getChildByTag(1002));  // a second tap during the flip changes nothing
    EXPECT_EQ(store().getString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, ""), "2026-12-24 12:00:00");
    engine::Scene* next = waitForNextScene();
    screen = nullptr;
    EXPECT_NE(dynamic_cast<TitleStandIn*>(next), nullptr);

    clock = kNow + 59 * 60;
    EXPECT_EQ(GoldRushScene::getRemainingGoldRushTime(), 60);
    clock = kNow + 60 * 60;
    EXPECT_EQ(GoldRushScene::getRemainingGoldRushTime(), GoldRushCooldown::kReady);
    clock = kNow - 600;  // the clock moved back ten minutes
    EXPECT_EQ(GoldRushScene::getRemainingGoldRushTime(), 4200);
    store().setString(StoredKeys::LAST_GOLD_RUSH_DATE_KEY, "2026-12-24 12:00");  // damaged
    EXPECT_EQ(GoldRushScene::getRemainingGoldRushTime(), GoldRushCooldown::kReady);
}

}  // namespace
}  // namespace modes_test
