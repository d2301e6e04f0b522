// The host's CREDITS taken in the middle of a turn: the play screen goes at once, its countdown
// with it, and the game comes back as it was stored after its last whole turn.

#include <optional>
#include <vector>

#include "bridge/NativeBridge.h"
#include "core/SceneRoutes.h"
#include "engine/ui/Button.h"
#include "game/HelloWorld.h"
#include "screens/CreditsScene.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ScopedSceneRoutes.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"
#include "ui/OptionsPanel.h"

namespace {

class CreditsFromPlay : public play::PlayFixture {
protected:
    CreditsFromPlay() {
        routes.routes.set(SceneRoute::SceneRouteCampaign, [] { return HelloWorld::createScene(); });
        routes.routes.set(SceneRoute::SceneRouteCredits, [] { return CreditsScene::createScene(); });
        OptionsPanel::install();
    }
    static engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }
    // Opens the host's options panel and taps its button number `index` (CREDITS is 3).
    void tapOptionsButton(size_t index) {
        NativeBridge::getInstance().showOptions();
        auto* panel = dynamic_cast<AlertLayer*>(NativeBridge::getInstance().getOptionsPanel());
        ASSERT_NE(panel, nullptr);
        step(20);
        auto* button = dynamic_cast<engine::ui::Button*>(panel->getPanel()->getNodes().at(index).get());
        ASSERT_NE(button, nullptr);
        const engine::Size s = button->getContentSize();
        tapAt(button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    }

    quonta::test::ScopedSceneRoutes routes;
};

TEST_F(CreditsFromPlay, MidTurnTheGameComesBackAsItsLastWholeTurnLeftIt) {
    const Board board = play::openBoard();
    start(board, 70, 4);
    tapAll({0, 1});  // 4 + : the countdown runs
    ASSERT_FALSE(screen->isBetweenTurns());
    tapOptionsButton(3);
    CreditsScene* credits = CreditsScene::fromScene(running());
    ASSERT_NE(credits, nullptr) << "CREDITS replaces the play screen at once";
    screen = nullptr;
    wait(7.f);  // longer than a turn: nothing of the old screen's countdown may act now
    EXPECT_EQ(CreditsScene::fromScene(running()), credits);
    EXPECT_EQ(SavedGame(store(), "").load(1).board, std::optional<Board>(board));
    EXPECT_TRUE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, false)) << "left up by the turn that never ended";

    // Back to the campaign, as the title screen or a relaunch opens it.
    engine::Director::getInstance().replaceScene(SceneRoutes::shared().create(SceneRoute::SceneRouteCampaign));
    step(2);
    screen = HelloWorld::fromScene(running());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getBoardCells(), board) << "the half-picked chain is not part of the game";
    EXPECT_EQ(screen->getScore(), 70);
    EXPECT_EQ(screen->getTurns(), 4);
    EXPECT_TRUE(screen->getSelection().empty());
    EXPECT_TRUE(screen->isBetweenTurns());
    EXPECT_EQ(screen->getRemainingSeconds(), 5);
    EXPECT_TRUE(screen->isTouchEnabled());

    // The flag the old screen left up does not stop the next turn from being played whole.
    tapAll({0, 1, 2});
    EXPECT_FALSE(screen->isBetweenTurns());
    tapTotal();
    settle();
    EXPECT_EQ(screen->getTurns(), 5);
    EXPECT_GT(screen->getScore(), 70);
    EXPECT_FALSE(store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, false));
}

}  // namespace
