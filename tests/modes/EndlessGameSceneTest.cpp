// Endless mode played for real: its own saved game beside the campaign's, the shared coins and
// high score, its level bar, and the NEW BEST alert at the end of a game that beat the best.
// Board of most tests (index = row * 5 + column, row 0 at the bottom):
//   20: 4 + 5 x 1
//   15: 2 - 3 + 6
//   10: 3 x 3 - 1
//    5: 8 + 1 x 9
//    0: 4* + 5 - 2     (the 4 is gold)

#include "modes/EndlessGameScene.h"

#include <gtest/gtest.h>

#include <optional>

#include "bridge/SocialShare.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/EndGameConfirmLayer.h"
#include "game/GameOver.h"
#include "tests/modes/ModesFixture.h"

namespace modes_test {
namespace {

using engine::Director;
using Endless = ModesFixture;

Board goldBoard() {
    return boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "8 + 1 x 9", "4* + 5 - 2"});
}

// Only numbers: no chain can be made.
Board deadBoard() { return boardFromRows({"1 2 3 4 5", "6 7 8 9 1", "2 3 4 5 6", "7 8 9 1 2", "3 4 5 6 7"}); }

// Every value one mode keeps for its game in progress, read under `prefix`.
struct GameKeys {
    std::optional<std::vector<uint8_t>> indexes, cells;
    int score, turns, level;
    bool operator==(const GameKeys&) const = default;
};

GameKeys readGameKeys(const std::string& prefix) {
    engine::SettingsStore& s = engine::SettingsStore::getInstance();
    auto key = [&](const char* name) { return StoredKeys::prefixedKey(prefix, name); };
    return {s.getBlob(key(StoredKeys::SEQUENCES_KEY_KEY)), s.getBlob(key(StoredKeys::SEQUENCES_VALUE_KEY)),
            s.getInt(key(StoredKeys::CURRENT_SCORE_KEY), 0), s.getInt(key(StoredKeys::NUM_OF_SUCCESSES_KEY), 0),
            s.getInt(key(StoredKeys::GAME_LEVEL_KEY), 0)};
}

template <class Overlay>
Overlay* find(const engine::Node* screen) {
    for (engine::Node* child : screen->getChildren())
        if (auto* overlay = dynamic_cast<Overlay*>(child)) return overlay;
    return nullptr;
}

TEST_F(Endless, EachModeKeepsItsOwnGameAndBothShareCoinsAndTheHighScore) {
    SavedGame(store(), "").save(openBoard(), 111, 4, GameLevel(5), 0, 0);
    const GameKeys campaignBefore = readGameKeys("");

    // An endless turn with a gold tile: its own keys move, the campaign's stay.
    startEndless(goldBoard());
    tapAll({0, 1, 2});
    tapTotal();
    settle();
    ASSERT_EQ(screen->getTurns(), 1);
    const GameKeys endlessAfter = readGameKeys(StoredKeys::ENDLESS_KEY_PREFIX);
    EXPECT_EQ(endlessAfter.score, screen->getScore());
    EXPECT_EQ(endlessAfter.turns, 1);
    EXPECT_EQ(endlessAfter.level, HelloWorld::kEndlessLevel);
    EXPECT_EQ(readGameKeys(""), campaignBefore);
    EXPECT_EQ(store().getInt(StoredKeys::NUM_OF_STARS_KEY, 0), 1);
    EXPECT_EQ(store().getInt(StoredKeys::HIGH_SCORE_KEY, 0), endlessAfter.score);
    Director::getInstance().reset();

    // A campaign turn: its own keys move, endless's stay; it sees the same gold.
    startStored();
    EXPECT_EQ(screen->getGoldCount(), 1);
    EXPECT_EQ(screen->getScore(), 111);
    tapAll({0, 1, 2});
    tapTotal();
    settle();
    ASSERT_EQ(screen->getTurns(), 5);
    EXPECT_EQ(readGameKeys(StoredKeys::ENDLESS_KEY_PREFIX), endlessAfter);
    EXPECT_EQ(readGameKeys("").turns, 5);
    EXPECT_EQ(readGameKeys("").level, 5);
    EXPECT_EQ(store().getInt(StoredKeys::HIGH_SCORE_KEY, 0), screen->getScore());
}

TEST_F(Endless, OpensAtLevelFourteenAndIsTheNextLaunchsPage) {
    store().setBool(StoredKeys::IS_TIMER_RUNNING_KEY, true);  // a campaign turn cut short
    setUpScreen();
    run(EndlessGameScene::createScene());
    ASSERT_NE(endless(), nullptr);
    EXPECT_EQ(screen->getGameLevel()->levelNumber, HelloWorld::kEndlessLevel);
    EXPECT_EQ(screen->getScore(), 0);
    EXPECT_EQ(store().getString(StoredKeys::LAST_PAGE_KEY, ""), StoredKeys::ENDLESS_PAGE_KEY);
    EXPECT_FALSE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, true));
}

TEST_F(Endless, BarReadsEndlessModeWithTheBestOnceThereIsOne) {
    struct Case {
        int best;
        const char* bar;
    };
    for (const Case c : {Case{0, "ENDLESS MODE"}, Case{1250, "ENDLESS MODE | BEST : 1250"}}) {
        store().setInt(StoredKeys::HIGH_SCORE_KEY, c.best);
        startEndless(openBoard());
        EXPECT_EQ(screen->getLevelLabel()->getString(), c.bar);
        EXPECT_EQ(screen->getLevelLabel()->getFontName(), "fonts/Biryani-Heavy.ttf");
        // No arrow, and no level hint replacing the text later.
        for (engine::Node* child : screen->getLevelLabel()->getChildren())
            EXPECT_EQ(dynamic_cast<engine::Sprite*>(child), nullptr);
        wait(6.f);
        EXPECT_EQ(screen->getLevelLabel()->getString(), c.bar);
        Director::getInstance().reset();
    }
}

TEST_F(Endless, TurnsNeverPlayTheMissionSoundNorCompleteALevel) {
    startEndless(openBoard());
    tapAll({0, 1, 2});  // 4 + 5
    tapTotal();
    settle();
    tapAll({15, 16, 17, 18, 19});  // 2 - 3 + 6: 5
    wait(6.f);                     // runs out: a penalty block
    settle();
    EXPECT_EQ(screen->getTurns(), 1);
    const auto effects = audio.effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "res/mission.mp3"), 0);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "res/levelcompleted.mp3"), 0);
    EXPECT_EQ(find<EndGameConfirmLayer>(screen), nullptr);
    EXPECT_TRUE(screen->isTouchEnabled());
}

TEST_F(Endless, GameThatNeverBeatsTheBestGoesStraightToANewGame) {
    store().setInt(StoredKeys::HIGH_SCORE_KEY, 900);
    startEndless(deadBoard(), 400, 7);
    wait(0.5f);
    GameOver* over = find<GameOver>(screen);
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(endless()->getNewBestThisGame());
    tapNode(over->getNewGameButton());
    EXPECT_EQ(endless()->getNewBestAlert(), nullptr);

    engine::Scene* next = waitForNextScene();
    EndlessGameScene* fresh = EndlessGameScene::fromScene(next);
    ASSERT_NE(fresh, nullptr);
    screen = fresh;
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(fresh->getTurns(), 0);
    EXPECT_EQ(store().getInt(StoredKeys::HIGH_SCORE_KEY, 0), 900);
    EXPECT_EQ(readGameKeys(StoredKeys::ENDLESS_KEY_PREFIX).score, 0);
}

TEST_F(Endless, NewBestEndsOnTheAlertWhoseShareStaysAndWhoseNewGameRestarts) {
    store().setInt(StoredKeys::HIGH_SCORE_KEY, 300);
    startEndless(deadBoard(), 420, 9);
    wait(0.5f);
    EXPECT_TRUE(endless()->getNewBestThisGame());
    EXPECT_EQ(store().getInt(StoredKeys::HIGH_SCORE_KEY, 0), 420);
    GameOver* over = find<GameOver>(screen);
    ASSERT_NE(over, nullptr);
    tapNode(over->getNewGameButton());
    wait(0.5f);
    AlertLayer* alert = endless()->getNewBestAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alerts().size(), 1u);
    EXPECT_EQ(textsOn(alert),
              (std::vector<std::string>{"NEW BEST", "Tell your friends that you just reached a new high score!"}));

    hostCalls.clear();
    tapButton(alert, "SHARE");
    step(5);
    ASSERT_EQ(hostCalls.calls().size(), 1u);
    EXPECT_EQ(hostCalls.calls()[0], bridge::test::RecordingHost::shared(
                                        "", std::string("Just reached new high score 420 in Quonta! #ios #android ") +
                                                SocialShare::storePageAddress()));
    EXPECT_EQ(alerts(), std::vector<AlertLayer*>{alert});
    tapNode(over->getNewGameButton());  // a second tap on the overlay beneath opens no second alert
    EXPECT_EQ(alerts().size(), 1u);

    tapButton(alert, "NEW GAME");
    tapButton(alert, "NEW GAME");  // a second tap during the flip starts no second game
    EndlessGameScene* fresh = EndlessGameScene::fromScene(waitForNextScene());
    ASSERT_NE(fresh, nullptr);
    screen = fresh;
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_FALSE(fresh->getNewBestThisGame());
    EXPECT_EQ(fresh->getLevelLabel()->getString(), "ENDLESS MODE | BEST : 420");
    wait(2.f);
    EXPECT_EQ(EndlessGameScene::fromScene(Director::getInstance().getRunningScene()), fresh);
}

}  // namespace
}  // namespace modes_test
