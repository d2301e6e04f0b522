#include "items/GachaScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "items/MyPageView.h"
#include "tests/items/GachaSceneFixture.h"
#include "tests/support/ScopedSceneRoutes.h"

using engine::TouchPhase;
using engine::Vec2;

namespace gacha_test {
namespace {

using GachaScreen = GachaSceneFixture;

// An exact count, so a sound played twice fails a test just as a missing one does.
int countOf(const std::vector<std::string>& list, const std::string& value) {
    return int(std::count(list.begin(), list.end(), value));
}

TEST_F(GachaScreen, ShowsTheNormalMachineFirstAndOnlyItsButtonsTurnThePage) {
    openGacha(7, 3);
    MyPageView* pages = gacha->getPageView();
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(gacha->getNormalGachaSprite()->gachaType, GachaTypeNormal);
    EXPECT_EQ(gacha->getRareGachaSprite()->gachaType, GachaTypeRare);
    EXPECT_EQ(gacha->getTitleNodes().size(), 10u);
    ASSERT_EQ(gacha->getNavigationNodes().size(), 4u);

    // A swipe across the whole page does nothing.
    touch(TouchPhase::TouchBegan, Vec2(300, 300));
    // Fourteen moves of 20 points with a frame after each, so the page view gets a gradual drag
    // from x 300 to x 20 and not a single jump.
    for (int x = 280; x >= 20; x -= 20) {
        touch(TouchPhase::TouchMoved, Vec2(float(x), 300));
        step(1);
    }
    touch(TouchPhase::TouchEnded, Vec2(20, 300));
    wait(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // The index alone could stay 0 with the pages left part of the way across; a zero offset shows
    // they did not move.
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0.f);

    tapAt(centreOf(gacha->getNavigationNodes()[1]));  // RARE GACHA
    wait(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // The tap point is worked out in world space when the line runs, so the page turn above must
    // have settled first or the button would still be off to the side.
    tapAt(centreOf(gacha->getNavigationNodes()[2]));  // NORMAL GACHA, on the rare page
    wait(0.5f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(GachaScreen, TitleBarsTellThePriceAndTheBalance) {
    openGacha(7, 3);
    const auto& nodes = gacha->getTitleNodes();
    // Fits only the indexes that hold a text, because the cast result is used unchecked. Each
    // machine has five nodes, normal from 0 and rare from 5; 3 and 8 are the info buttons.
    auto text = [&](size_t i) { return dynamic_cast<engine::ui::Text*>(nodes[i])->getString(); };
    EXPECT_EQ(text(0), "NORMAL GACHA");
    EXPECT_EQ(text(1), "Cost 2 silver coins. You have 3 coins.");
    EXPECT_EQ(text(5), "RARE GACHA");
    EXPECT_EQ(text(6), "Cost 10 gold coins. You have 7 coins.");
    EXPECT_EQ(text(4), "PULL THE LEVER TO PLAY");
    EXPECT_EQ(nodes[3]->getTag(), GachaScene::kNormalInfoTag);
    EXPECT_EQ(nodes[8]->getTag(), GachaScene::kRareInfoTag);
}

TEST_F(GachaScreen, PlaysOnlyWithThePriceAndOtherwiseSaysWhatIsMissing) {
    const struct {
        GachaType type;
        int gold, silver;
        bool plays;
        const char* message;
    } cases[] = {
        {GachaTypeNormal, 0, 2, true, ""},
        {GachaTypeNormal, 50, 1, false, "You lack 1 coins to try normal gacha."},
        {GachaTypeNormal, 0, 0, false, "You lack 2 coins to try normal gacha."},
        {GachaTypeRare, 10, 0, true, ""},
        {GachaTypeRare, 7, 40, false, "You lack 3 coins to try rare gacha."},
    };
    // The missing amount is the price less the balance in that machine's own coin: 10 - 7 = 3 for
    // rare, and 40 silver does not help. Each case opens a fresh scene because a machine that has
    // played takes no more pulls.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        openGacha(c.gold, c.silver);
        EXPECT_EQ(machine(c.type)->canPlay, c.plays);
        pull(c.type);
        if (c.plays) {
            EXPECT_TRUE(gacha->isPlaying());
            EXPECT_EQ(alert(), nullptr);
            wait(kUntilReveal);
            EXPECT_NE(gacha->getRevealLayer(), nullptr);
        } else {
            EXPECT_FALSE(gacha->isPlaying());
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(titleOf(alert()->getPanel()), "NOT ENOUGH COINS");
            EXPECT_EQ(alertMessage(), c.message);
            EXPECT_EQ(machine(c.type)->getRotation(), 0.f) << "the box does not shake";
            EXPECT_TRUE(machine(c.type)->isTakingTouches()) << "the lever can be pulled again";
        }
        // The reveal is left without a tap on OK, so this pop comes from the test and not from the
        // inventory. That is why the list of reports must still be empty after the paid plays.
        engine::Director::getInstance().popScene();
        step(2);
    }
    EXPECT_TRUE(inventory.reports.empty());
}

TEST_F(GachaScreen, ShortPullDoesNothingAndASecondPullDuringAPlayIsIgnored) {
    openGacha(0, 4);
    // The knob's travel ends at 1.5 stick heights, so 1.3 falls short, while the default of 1.7
    // goes past the end.
    pull(GachaTypeNormal, 1.3f);
    wait(1.f);
    EXPECT_FALSE(gacha->isPlaying());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FLOAT_EQ(gacha->getTitleNodes()[0]->getPosition().y,
                    gacha->getPageView()->getContentSize().height - 20.f) << "the bars stay";

    pull(GachaTypeNormal);
    EXPECT_TRUE(gacha->isPlaying());
    // The prize is settled when the lever is released, long before it is revealed, so it can be
    // kept here and compared later. The 4 silver coins would pay for two plays, so the second pull
    // is not turned down for lack of money.
    const GameItem drawn = gacha->getWonItem();
    wait(1.f);
    pull(GachaTypeNormal);
    EXPECT_EQ(gacha->getWonItem().type, drawn.type);
    wait(kUntilReveal);
    tapOk();
    step(2);
    // A second draw might happen to give the same kind, so the single report is the firmer proof
    // that only one play took place.
    ASSERT_EQ(inventory.reports.size(), 1u);
    EXPECT_EQ(inventory.reports[0], std::make_pair(drawn.type, GachaTypeNormal));
}

TEST_F(GachaScreen, FirstRarePlayGivesReplaceAllBlocksAndStoresNothingBeforeOk) {
    openGacha(25, 0);
    // Counted after the scene has opened, so that only commits made by the play itself could
    // change the number.
    const uint64_t commits = store().commitCount();
    pull(GachaTypeRare);
    EXPECT_EQ(gacha->getWonItem().type, GameItemTypeReplaceAllBlocks);
    wait(kUntilReveal);
    engine::Node* panel = revealPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel, GachaScene::kRevealTitleTag), "GOT RARE ITEM");
    EXPECT_EQ(textOf(panel, GachaScene::kRevealMessageTag), "Replace all blocks with numbers and operators.");
    EXPECT_EQ(countOf(audio.effectsPlayed(), "res/raregachaget.mp3"), 1);
    EXPECT_EQ(store().commitCount(), commits) << "the play is stored by the inventory, at OK";
    EXPECT_FALSE(store().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, false));

    // Two taps before the pop takes effect at the end of the frame: one report.
    const Vec2 ok = centreOf(gacha->getRevealOkButton());
    for (int i = 0; i < 2; ++i) {
        touch(TouchPhase::TouchBegan, ok);
        touch(TouchPhase::TouchEnded, ok);
    }
    step(2);
    EXPECT_EQ(inventory.reports.size(), 1u);
    EXPECT_EQ(inventory.reports[0], std::make_pair(GameItemTypeReplaceAllBlocks, GachaTypeRare));
    // Compares pointers: the very play screen that lay underneath is running again, not a new one
    // built from stored data.
    EXPECT_EQ(HelloWorld::fromScene(engine::Director::getInstance().getRunningScene()), screen);
}

TEST_F(GachaScreen, OnceTheFreeRarePlayIsUsedRarePlaysDrawAndAOneStarDrawIsAnnouncedNormal) {
    store().setBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, true);
    store().flush();
    std::map<GameItemType, int> seen;
    bool sawOneStar = false;
    // With a one-star share of 0.2, forty visits would all miss with a chance of 0.8^40, about 1
    // in 7500. Each visit needs a new scene, as its machine plays once.
    for (int visit = 0; visit < 40 && !sawOneStar; ++visit) {
        openGacha(10, 0);
        pull(GachaTypeRare);
        const GameItem won = gacha->getWonItem();
        ++seen[won.type];
        if (won.stars == 1) {
            sawOneStar = true;
            // Drops the sounds of the earlier visits and of this pull, so the count below covers
            // only the reveal.
            audio.clear();
            wait(kUntilReveal);
            EXPECT_EQ(textOf(revealPanel(), GachaScene::kRevealTitleTag), "GOT NORMAL ITEM");
            EXPECT_EQ(countOf(audio.effectsPlayed(), "res/normalgachaget.mp3"), 1);
            // A button made from the dark green picture supplies the texture to compare with. The
            // RefPtr keeps it alive through the comparison.
            engine::RefPtr<engine::ui::Button> green(engine::ui::Button::create("res/fill-button-dark-green.png"));
            EXPECT_EQ(gacha->getRevealOkButton()->getRendererNormal()->getSpriteFrame()->getTexture(),
                      green->getRendererNormal()->getSpriteFrame()->getTexture());
        }
        engine::Director::getInstance().popScene();
        step(2);
    }
    EXPECT_TRUE(sawOneStar) << "a fifth of rare draws have one star";
    // The loop ends at the first one-star draw, so two kinds are seen only if another kind came
    // before it. That depends on the seed: a one-star prize on the first visit would leave a
    // single entry.
    EXPECT_GT(seen.size(), 1u) << "after the first rare play the draw is random";
}

TEST_F(GachaScreen, DrawsFollowTheOddsOfEachClass) {
    // Each class's count stays within 4.5 binomial standard deviations of its share.
    store().setBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, true);
    // The flag is set before any draw, since otherwise the free first play would decide the rare
    // prize. The loop below asks the scene for items directly, so no coins, lever or animation are
    // involved.
    openGacha(100, 100);
    constexpr int kDraws = 20000;
    // Each share is the gap between neighbouring thresholds: 0.01, then 0.1 - 0.01 = 0.09, 0.4 -
    // 0.1 = 0.30, 0.8 - 0.4 = 0.40 and 1.0 - 0.8 = 0.20.
    const double shares[] = {0.01, 0.09, 0.30, 0.40, 0.20};
    int byClass[5] = {};
    std::map<GameItemType, int> normal;
    for (int i = 0; i < kDraws; ++i) {
        const GameItem rare = gacha->itemToPop(gacha->getRareGachaSprite());
        const float threshold = rare.probability;
        const float thresholds[] = {0.01f, 0.1f, 0.4f, 0.8f, 1.0f};
        // Exact float equality works because the item carries the table's value unchanged and the
        // same literals stand here. A threshold that matched none would be counted nowhere and
        // leave a class short.
        for (int k = 0; k < 5; ++k) byClass[k] += threshold == thresholds[k];
        const GameItem common = gacha->itemToPop(gacha->getNormalGachaSprite());
        EXPECT_LE(common.stars, 2);
        ++normal[common.type];
    }
    for (int k = 0; k < 5; ++k) {
        // For the first class the mean is 200 and sigma about 14.1, so counts from 137 to 263
        // pass.
        const double mean = kDraws * shares[k], sigma = std::sqrt(kDraws * shares[k] * (1 - shares[k]));
        EXPECT_NEAR(byClass[k], mean, 4.5 * sigma) << "class " << k;
    }
    ASSERT_EQ(normal.size(), 21u);
    // The 21 normal kinds are equally likely: about 952 draws each with sigma near 30, so 817 to
    // 1087 passes.
    const double p = 1.0 / 21, sigma = std::sqrt(kDraws * p * (1 - p));
    for (const auto& [type, count] : normal) EXPECT_NEAR(count, kDraws * p, 4.5 * sigma) << "kind " << type;
}

TEST_F(GachaScreen, MyItemsLeavesWithoutPlayingBackToTheSamePlayScreenAndBoard) {
    // A copy taken before the gacha opens, so it cannot follow later changes to the live board.
    const Board before = screen->getBoardCells();
    const uint64_t commits = store().commitCount();
    openGacha(12, 5);
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 2u);
    tapAt(centreOf(gacha->getNavigationNodes()[0]));
    step(2);
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
    EXPECT_EQ(HelloWorld::fromScene(engine::Director::getInstance().getRunningScene()), screen);
    EXPECT_EQ(screen->getBoardCells(), before);
    EXPECT_EQ(store().commitCount(), commits);
    EXPECT_TRUE(inventory.reports.empty());
}

TEST_F(GachaScreen, BackKeyGoesBackToTheInventoryAsMyItemsDoes) {
    openGacha(12, 5);
    // Press and release both go out before a frame is stepped. If each of them asked for a pop,
    // the play screen would be taken away along with the gacha.
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::KeyBack, true);
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::KeyBack, false);
    step(2);
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u) << "one pop, and the play screen stays";
    EXPECT_EQ(HelloWorld::fromScene(engine::Director::getInstance().getRunningScene()), screen);
}

TEST_F(GachaScreen, ASceneChangeDuringThePlayMakesNoPlay) {
    openGacha(30, 0);
    const uint64_t commits = store().commitCount();
    pull(GachaTypeRare);
    // At 4 s the ball is already out, at 3 s, but the 2.3 s flash wait runs until 5.3 s. The scene
    // therefore goes away in the middle of a play with the reveal still to come.
    wait(4.f);
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    // Runs well past the moment of the reveal, so a callback that outlived the scene would show up
    // here. The gacha pointer must not be used after the replacement.
    wait(kUntilReveal);
    EXPECT_TRUE(inventory.reports.empty());
    EXPECT_EQ(store().commitCount(), commits);
    EXPECT_FALSE(store().getBool(StoredKeys::HAS_DONE_RARE_GACHA_KEY, false)) << "the free rare play is still there";
}

TEST_F(GachaScreen, GoldRushGoesToTheTitleScreenAndTakesThePlayScreenAway) {
    quonta::test::ScopedSceneRoutes routes;
    engine::RefPtr<engine::Scene> title;
    // The route hands back a raw pointer, and title keeps a reference of its own so that the scene
    // can still be compared after the flip.
    routes.routes.set(SceneRoute::SceneRouteTitle, [&] {
        title = engine::Scene::create();
        return title.get();
    });
    // Held so that the reference count can still be read once the director has let the scene go.
    engine::RefPtr<engine::Scene> playScene(engine::Director::getInstance().getRunningScene());
    openGacha(0, 0);
    tapAt(centreOf(gacha->getNavigationNodes()[1]));  // to the rare page
    wait(0.5f);
    tapAt(centreOf(gacha->getNavigationNodes()[3]));  // GET COINS
    ASSERT_NE(gacha->getCoinsAlert(), nullptr);
    EXPECT_EQ(titleOf(gacha->getCoinsAlert()->getPanel()), "GET MORE COINS");
    const auto& buttons = gacha->getCoinsAlert()->getPanel()->getNodes();
    tapAt(centreOf(buttons.back().get()));  // CANCEL
    EXPECT_EQ(gacha->getCoinsAlert(), nullptr);

    // Cancel closed the first alert, so its button list is no longer valid and the nodes are
    // fetched again from the new panel. Cancel is the last node and GOLD RUSH the one before it.
    tapAt(centreOf(gacha->getNavigationNodes()[3]));
    const auto& again = gacha->getCoinsAlert()->getPanel()->getNodes();
    tapAt(centreOf(again[again.size() - 2].get()));  // GOLD RUSH
    wait(GachaScene::kGoldRushFlipSeconds + 0.2f);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), title.get());
    EXPECT_EQ(engine::Director::getInstance().getSceneCount(), 1u);
    EXPECT_EQ(playScene->referenceCount(), 1u) << "only this test still holds the play screen's scene";
    // The scene dies when playScene goes out of scope, so the fixture's borrowed pointer is
    // cleared before tear-down could follow it.
    screen = nullptr;
}

TEST_F(GachaScreen, InfoButtonsExplainEachMachine) {
    openGacha(0, 0);
    tapAt(centreOf(gacha->getTitleNodes()[3]));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(titleOf(alert()->getPanel()), "Normal Gacha Info");
    EXPECT_EQ(alertMessage(), "There are no rare items in normal gacha. Normal gacha costs 2 silver coins per play.");
    EXPECT_EQ(alert()->getPanel()->getBackGroundColor(), engine::Color3B(108, 196, 255));
    // Taken away by hand, because alert() returns whichever alert it finds and a leftover one
    // could be mistaken for the rare machine's.
    alert()->removeFromParent();
    step(1);
    gacha->getPageView()->setCurrentPageIndex(1);
    step(1);
    tapAt(centreOf(gacha->getTitleNodes()[8]));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(titleOf(alert()->getPanel()), "Rare Gacha Info");
    EXPECT_EQ(alert()->getPanel()->getBackGroundColor(), engine::Color3B(253, 204, 86));
}

}  // namespace
}  // namespace gacha_test
