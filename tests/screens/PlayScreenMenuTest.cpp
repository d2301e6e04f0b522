// The in-game menu as the campaign play screen opens it, with the game's own routes: the play
// screen, the menu and the tutorial are the real ones.

#include <string>

#include "core/SceneRoutes.h"
#include "engine/director/TransitionScene.h"
#include "engine/ui/Button.h"
#include "game/HelloWorld.h"
#include "screens/MenuLayer.h"
#include "screens/TutorialScene.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ScopedSceneRoutes.h"

namespace {

using engine::ui::TouchEventType;

// Runs the real play screen with a route table that leads to the real menu and tutorial, so a test
// covers the whole way from one to the next and back.
class PlayScreenMenu : public play::PlayFixture {
protected:
    PlayScreenMenu() {
        // Registered in the constructor, which GoogleTest runs before `SetUp`, so the routes are
        // there before a game starts.
        routes.routes.set(SceneRoute::SceneRouteCampaign, [] { return HelloWorld::createScene(); });
        routes.routes.setTutorial([](const std::string& page) { return TutorialScene::createSceneWithNextPage(page); });
        routes.routes.setMenu([](const MenuOpening& opening) -> engine::Node* { return MenuLayer::create(opening); });
    }
    // Returns null when the menu is closed or was not allowed to open. Tests use it for both.
    MenuLayer* menuOnScreen() const {
        for (engine::Node* child : screen->getChildren())
            if (auto* menu = dynamic_cast<MenuLayer*>(child)) return menu;
        return nullptr;
    }
    MenuLayer* openMenu() {
        // Calls the button's handler directly, so what is tested is the screen's own decision to
        // open or refuse.
        screen->didTapMenuScreenButton(nullptr, TouchEventType::TouchEventEnded);
        step(20);
        return menuOnScreen();
    }
    void press(MenuLayer* menu, const std::string& title) {
        for (engine::ui::Button* b : menu->getButtons()) {
            // Compares the start of the title, so "NIGHT MODE" finds the button whichever state
            // follows it. `menu` must not be null.
            if (b->getTitleText().rfind(title, 0) != 0) continue;
            const engine::Size s = b->getContentSize();
            tapAt(b->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
            return;
        }
        ADD_FAILURE() << "no menu button " << title;
    }
    static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }

    quonta::test::ScopedSceneRoutes routes;
};

TEST_F(PlayScreenMenu, OpensBetweenTurnsWithTheRunningGamesPageScoreAndLevel) {
    // The numbers are the score 40, 3 turns and level 5.
    start(play::openBoard(), 40, 3, 5);
    MenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), HelloWorld::kOverlayZOrder);
    EXPECT_EQ(menu->pageKey, StoredKeys::CAMPAIGN_PAGE_KEY);
    EXPECT_EQ(menu->score, 40);
    EXPECT_EQ(menu->gameLevel.levelNumber, 5);
    // The play screen is both delegates at once. The casts pick the base class that each pointer
    // refers to.
    EXPECT_EQ(menu->delegate, static_cast<MenuLayerDelegate*>(screen));
    EXPECT_EQ(menu->confirmDelegate, static_cast<EndGameConfirmLayerCallback*>(screen));
    EXPECT_EQ(menu->getOpacity(), 200);

    // The menu has to close before the board can take the tap below.
    press(menu, "CONTINUE PLAYING");
    EXPECT_EQ(menuOnScreen(), nullptr);
    tap(0);  // the 4 in the top-left corner starts a turn
    // Without a turn really under way, the refusal checked next would prove nothing.
    ASSERT_FALSE(screen->isBetweenTurns());
    EXPECT_EQ(openMenu(), nullptr) << "MENU does nothing while a countdown runs";
}

TEST_F(PlayScreenMenu, NightModeRepaintsThePlayScreenAtOnceAndNewScreensStartDark) {
    start(play::openBoard());
    press(openMenu(), "NIGHT MODE");
    EXPECT_EQ(screen->getColor(), engine::Color3B(44, 62, 80));
    EXPECT_TRUE(store().getBool(StoredKeys::NIGHT_MODE_KEY, false));
    // Made without being shown and told nothing, so its dark colour has to come from the stored
    // switch.
    HelloWorld* next = HelloWorld::fromScene(HelloWorld::createScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getColor(), engine::Color3B(44, 62, 80));
}

TEST_F(PlayScreenMenu, TutorialFromTheMenuQuitsBackToTheSameGame) {
    const Board board = play::openBoard();
    start(board, 40, 3, 2);
    press(openMenu(), "TUTORIAL");
    step(70);  // the 1 s flip
    // The flip must be over by now: until then the running scene is the transition and not the
    // tutorial.
    TutorialScene* tutorial = TutorialScene::fromScene(running());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->getNextPage(), StoredKeys::CAMPAIGN_PAGE_KEY);
    const engine::Size s = tutorial->getQuitButton()->getContentSize();
    tapAt(tutorial->getQuitButton()->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    // Taken from the running scene, since the flip replaced the one that held `screen`. The
    // campaign route takes no arguments, so the board, score, turns and level must come from what
    // the game itself kept.
    HelloWorld* again = HelloWorld::fromScene(running());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getBoardCells(), board);
    EXPECT_EQ(again->getScore(), 40);
    EXPECT_EQ(again->getTurns(), 3);
    EXPECT_EQ(again->getGameLevel()->levelNumber, 2);
}

}  // namespace
