// The play screen as it opens: the board it deals or loads, its rows, what it stores and tells the
// host when it is entered, its listeners, and the faults of a literal build around them.

#include "game/HelloWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LoadingBar.h"
#include "game/BoardRepair.h"
#include "tests/game/play/PlayFixture.h"
#include "game/EndGameConfirmLayer.h"
#include "game/GameEndScene.h"
#include "game/GameOver.h"
#include "ui/AlertLayer.h"
#include "tests/support/TempFolder.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;
using Strings = std::vector<std::string>;

using PlayScreen = PlayFixture;

TEST_F(PlayScreen, WithoutASavedGameDealsAFreshBoardAtTheStoredLevel) {
    struct Case {
        int storedLevel;  // 0: never written
        int level;
    };
    for (const Case c : {Case{0, 1}, Case{4, 4}}) {
        if (c.storedLevel) store().setInt(StoredKeys::GAME_LEVEL_KEY, c.storedLevel);
        startStored();
        EXPECT_EQ(screen->getBoardCells().size(), 25u);
        for (const auto& [index, cell] : screen->getBoardCells()) EXPECT_TRUE(BoardRepair::isSound(cell)) << index;
        EXPECT_EQ(screen->getScore(), 0);
        EXPECT_EQ(screen->getTurns(), 0);
        ASSERT_NE(screen->getGameLevel(), nullptr);
        EXPECT_EQ(screen->getGameLevel()->levelNumber, c.level);
        EXPECT_EQ(screen->getScoreLabel()->getString(), "0");
        Director::getInstance().reset();
    }
}

TEST_F(PlayScreen, LoadsTheSavedGameAndLaysTheTilesEdgeToEdge) {
    start(openBoard(), 340, 12, 2, 7, 3);
    EXPECT_EQ(screen->getBoardCells().size(), 25u);
    EXPECT_EQ(screen->getBoardCells().at(0), QuontaNode::numberCell(4));
    EXPECT_EQ(screen->getScore(), 340);
    EXPECT_EQ(screen->getTurns(), 12);
    EXPECT_EQ(screen->getGoldCount(), 7);
    EXPECT_EQ(screen->getSilverCount(), 3);
    EXPECT_EQ(screen->getGameLevel()->levelNumber, 2);
    EXPECT_EQ(screen->getScoreLabel()->getString(), "340");
    EXPECT_EQ(screen->getTurnsLabel()->getString(), "12");
    EXPECT_EQ(screen->getGoldLabel()->getString(), "7");
    EXPECT_EQ(screen->getSilverLabel()->getString(), "3");

    // The tiles touch: centres one tile apart, row 0 at the bottom, plus 2 points at top and right.
    const engine::Size w = screen->getTileSize();
    EXPECT_NEAR(w.width, 113 / (750.f / 320.f), 0.01f);
    for (int index : {0, 4, 7, 20, 24}) {
        const Vec2 expected(w.width * (0.5f + index % 5), w.height * (0.5f + index / 5));
        EXPECT_EQ(screen->getTilePosition(index), expected) << index;
        EXPECT_EQ(screen->getTiles().at(index)->getPosition(), expected) << index;
    }
    EXPECT_EQ(screen->getBoardNode()->getContentSize(), engine::Size(5 * w.width + 2, 5 * w.height + 2));
    // The board sits inside the visible area, below the score row and above the buttons.
    const Vec2 bottomLeft = screen->getBoardNode()->convertToWorldSpace(Vec2());
    const Vec2 topRight = screen->getBoardNode()->convertToWorldSpace(Vec2(5 * w.width, 5 * w.height));
    const Vec2 origin = Director::getInstance().getVisibleOrigin();
    const engine::Size visible = Director::getInstance().getVisibleSize();
    EXPECT_GT(bottomLeft.x, origin.x);
    EXPECT_LT(topRight.x, origin.x + visible.width);
    EXPECT_GT(bottomLeft.y, origin.y);
    EXPECT_LT(topRight.y, screen->getRunningTotalLabel()->convertToWorldSpace(Vec2()).y);
}

TEST_F(PlayScreen, RepairsDamagedSavedCellsIntoCellsItCanDraw) {
    Board damaged = openBoard();
    damaged[3] = QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0};  // op 0, number 0
    damaged[8] = QuontaNode{OpMinus, 12, StoneUp, 0, 0};
    damaged[13] = QuontaNode{OpNone, 0, StoneLeft, 5, 0};
    damaged.erase(17);  // a missing index
    start(damaged);
    const Board& board = screen->getBoardCells();
    EXPECT_TRUE(board.at(3).isBlock());
    EXPECT_EQ(board.at(8), QuontaNode::operatorCell(OpMinus));
    EXPECT_EQ(board.at(8).number, 0);
    EXPECT_TRUE(board.at(13).isBlock());
    EXPECT_EQ(board.at(13).spare, 5);
    EXPECT_TRUE(board.at(17).isBlock());
    EXPECT_EQ(screen->getTiles().size(), 25u);
}

TEST_F(PlayScreen, EnteringStoresThePageStartsTheMusicAndColoursTheHost) {
    start(openBoard());
    EXPECT_EQ(store().getString(StoredKeys::LAST_PAGE_KEY, ""), "CAMPAIGN_PAGE_KEY");
    EXPECT_EQ(audio.currentMusic(), "res/backgroundmusic.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const auto& calls = hostCalls.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), bridge::test::RecordingHost::backgroundColor(255, 255, 255, 255)),
              calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), bridge::test::RecordingHost::hideRateAndShare()), calls.end());
}

TEST_F(PlayScreen, NightModeColoursTheScreenAndTheHostAndSwitchesAtOnce) {
    store().setBool(StoredKeys::NIGHT_MODE_KEY, true);
    start(openBoard());
    EXPECT_EQ(screen->getColor(), (engine::Color3B{44, 62, 80}));
    const auto& calls = hostCalls.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), bridge::test::RecordingHost::backgroundColor(255, 44, 62, 80)),
              calls.end());
    screen->didToggleNightMode(false);
    EXPECT_EQ(screen->getColor(), engine::Color3B::WHITE);
    EXPECT_FALSE(store().getBool(StoredKeys::NIGHT_MODE_KEY, true));
}

TEST_F(PlayScreen, VerticalSpacingFollowsTheFrameHeight) {
    struct Case {
        int height;
        float spacing;
    };
    for (const Case c : {Case{800, 7.f}, Case{860, 7.f}, Case{1920, 9.f}}) {
        setUpScreen(c.height * 9 / 16, c.height);
        start(openBoard());
        EXPECT_FLOAT_EQ(screen->verticalSpacing(), c.spacing) << c.height;
        Director::getInstance().reset();
    }
}

TEST_F(PlayScreen, RegistersItsKeyboardListenerOnceHoweverOftenTouchRestarts) {
    start(openBoard());
    engine::EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    const size_t listeners = dispatcher.getListenerCount();
    for (int i = 0; i < 3; ++i) {
        screen->removeEvents();
        EXPECT_FALSE(screen->isTouchEnabled());
        screen->addEvents();
    }
    EXPECT_EQ(dispatcher.getListenerCount(), listeners);
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_F(PlayScreen, BackKeyEndsTheGame) {
    start(openBoard());
    Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::KeyBack, true);
    Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::KeyBack, false);
    step(1);
    EXPECT_TRUE(Director::getInstance().hasEnded());
}

TEST_F(PlayScreen, FirstGameExplainsTheCoinsOnceAndOkGoesBackToTheBoard) {
    store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, false);
    start(openBoard());
    EXPECT_TRUE(store().getBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, false));
    AlertLayer* alert = nullptr;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* a = dynamic_cast<AlertLayer*>(child)) alert = a;
    }
    ASSERT_NE(alert, nullptr);
    screen->didTapOkButton(alert);
    step(1);
    for (engine::Node* child : screen->getChildren()) EXPECT_EQ(dynamic_cast<AlertLayer*>(child), nullptr);
}

TEST_F(PlayScreen, BoardWithNoChainLeftEndsTheGameOnce) {
    // Only numbers: no chain can be made.
    start(boardFromRows({"1 2 3 4 5", "6 7 8 9 1", "2 3 4 5 6", "7 8 9 1 2", "3 4 5 6 7"}), 500);
    wait(0.2f);
    screen->checkGameOver();  // a second check while the end is shown changes nothing
    wait(0.2f);
    const Strings played = audio.effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "res/gameover.mp3"), 1);
    EXPECT_EQ(store().getInt(StoredKeys::HIGH_SCORE_KEY, 0), 500);
    int overlays = 0;
    for (engine::Node* child : screen->getChildren()) overlays += dynamic_cast<GameOver*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
}

// A level whose goals are all done, saved that way (its last turn ended before the app stopped).
GameLevel completedLevel(int number) {
    GameLevel level(number);
    for (Mission& mission : level.missions) mission.progress = mission.target;
    return level;
}

template <class Overlay>
int countOf(const engine::Node* screen) {
    int found = 0;
    for (engine::Node* child : screen->getChildren()) found += dynamic_cast<Overlay*>(child) != nullptr;
    return found;
}

TEST_F(PlayScreen, CompletedLevelPaysItsRewardOnceThenPlayEndsAsUsual) {
    const Board stuck = boardFromRows({"1 2 3 4 5", "6 7 8 9 1", "2 3 4 5 6", "7 8 9 1 2", "3 4 5 6 7"});
    SavedGame(store(), "").save(stuck, 0, 0, completedLevel(2), 5, 0);
    const uint64_t before = store().commitCount();
    startStored();
    EXPECT_EQ(countOf<EndGameConfirmLayer>(screen), 1);
    // The page key written on entry, then the paid flag with its gold in one commit (a kill
    // between a flag commit and a gold commit would lose the reward for good).
    EXPECT_EQ(store().commitCount() - before, 2u);
    EXPECT_TRUE(store().getBool(StoredKeys::levelPrizeKey("", 2), false));
    EXPECT_EQ(screen->getGoldCount(), 15);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 15);
    EXPECT_EQ(audio.effectsPlayed().back(), "res/levelcompleted.mp3");
    EXPECT_EQ(screen->getLevelLabel()->getString(), "Level 2 (Completed)");
    Director::getInstance().reset();

    // Paid already: no second reward and no overlay, so the board without a chain ends the game.
    audio.clear();
    startStored();
    wait(0.3f);
    EXPECT_EQ(countOf<EndGameConfirmLayer>(screen), 0);
    EXPECT_EQ(countOf<GameOver>(screen), 1);
    EXPECT_EQ(screen->getGoldCount(), 15);
}

TEST_F(PlayScreen, FinishingTheLastLevelOpensTheClosingSceneOnceTheScreenRuns) {
    SavedGame(store(), "").save(openBoard(), 900, 40, completedLevel(13), 0, 0);
    startStored();
    EXPECT_EQ(GameEndScene::fromScene(Director::getInstance().getRunningScene()), nullptr);
    wait(1.5f);
    EXPECT_NE(GameEndScene::fromScene(Director::getInstance().getRunningScene()), nullptr);
    EXPECT_EQ(store().getInt(StoredKeys::GAME_LEVEL_KEY, 0), 14);
    EXPECT_FALSE(SavedGame(store(), "").load(1).board.has_value());
}

// A tile picture that cannot be loaded gives a plain tile instead of a hole, and the board plays.
TEST_F(PlayScreen, MissingTilePictureLeavesAPlayableTile) {
    const quonta::test::TempFolder temp("play-res");
    const fs::path& root = temp.path();
    fs::create_directories(root / "res");
    // Copies, not links: resources never resolve outside their root.
    for (const auto& entry : fs::directory_iterator(fs::path(QUONTA_SOURCE_DIR) / "res")) {
        const fs::path name = entry.path().filename();
        if (entry.path().extension() == ".png" && name != "4.png") fs::copy_file(entry.path(), root / "res" / name);
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(root.string());
    engine::TextureCache::getInstance().removeAllTextures();

    engine::LogCapture log;
    start(openBoard());
    ASSERT_EQ(screen->getTiles().size(), 25u);
    EXPECT_TRUE(screen->getTiles().at(0)->isPlain());  // the 4 at index 0
    EXPECT_FALSE(screen->getTiles().at(1)->isPlain());
    tapAll({0, 1, 2});  // 4 + 5
    EXPECT_EQ(screen->currentTotal(), 9);
    tapTotal();
    settle();
    EXPECT_EQ(screen->getScore(), 70);
    EXPECT_EQ(screen->getTiles().size(), 25u);

    Director::getInstance().reset();
    files.setResourceRoot(QUONTA_SOURCE_DIR);
    engine::TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace play
