#pragma once
// Endless and gold rush screens on the play screen's test setup (tests/game/play/PlayFixture.h):
// a 540 x 960 screen, a fresh store, sound on and recorded, host calls recorded, seeded chance.
// The gold rush never loads a board, so a test that needs one opens `GoldRushOnBoard`, the rush
// with the cells it is given in place of a new deal. The wall clock is set by the test.

#include <string>
#include <vector>

#include "core/SceneRoutes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/SavedGame.h"
#include "modes/EndlessGameScene.h"
#include "modes/GoldRushScene.h"
#include "modes/WallClock.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/ScopedSceneRoutes.h"
#include "ui/AlertLayer.h"
#include "ui/MyVBox.h"

namespace modes_test {

using play::boardFromRows;
using play::openBoard;

class GoldRushOnBoard : public GoldRushScene {
public:
    static engine::Scene* createScene(const Board& cells) { return sceneHolding(initialised(new GoldRushOnBoard(cells))); }
    void setupGameLevel() override { model.board = cells_; }

private:
    explicit GoldRushOnBoard(Board cells) : cells_(std::move(cells)) {}
    Board cells_;
};

// A scene the title route gives, so a test can see that the title screen was asked for.
class TitleStandIn : public engine::Scene {
public:
    static TitleStandIn* create() {
        auto* scene = new TitleStandIn();
        scene->autorelease();
        return scene;
    }
};

class ModesFixture : public play::PlayFixture {
protected:
    // 2026-12-24 12:00:00 UTC.
    static constexpr double kNow = 1798113600.0;

    ModesFixture() {
        WallClock::set([this] { return clock; });
        // Endless keeps its own first-time coins alert, which would cover the board.
        store().setBool(StoredKeys::prefixedKey(StoredKeys::ENDLESS_KEY_PREFIX, StoredKeys::HAS_SEEN_EARN_COINS_INFO),
                        true);
        // So would the campaign's first-time goals, for the tests that open the campaign too.
        for (int level = 1; level <= 13; ++level) store().setBool(StoredKeys::levelGoalsSeenKey("", level), true);
        store().flush();
        titleRoute.routes.set(SceneRoute::SceneRouteTitle, [] { return TitleStandIn::create(); });
    }
    ~ModesFixture() override { WallClock::set(nullptr); }

    // Runs `scene` as the first scene, as the launch does, and keeps its play screen.
    void run(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        screen = HelloWorld::fromScene(scene);
        ASSERT_NE(screen, nullptr);
        step(1);
    }

    // Stores `board` as endless mode's saved game and opens endless mode on it.
    void startEndless(const Board& board, int score = 0, int turns = 0) {
        SavedGame(store(), StoredKeys::ENDLESS_KEY_PREFIX)
            .save(board, score, turns, GameLevel(HelloWorld::kEndlessLevel), 0, 0);
        setUpScreen();
        run(EndlessGameScene::createScene());
    }
    EndlessGameScene* endless() const { return dynamic_cast<EndlessGameScene*>(screen); }

    // Opens a gold rush on `board` and closes its intro.
    void startRush(const Board& board) {
        setUpScreen();
        run(GoldRushOnBoard::createScene(board));
        ASSERT_NE(introAlert(), nullptr);
        tapButton(introAlert(), AlertLayer::kOkButtonTag);
        step(20);  // the alert is gone at the end of its frame
        ASSERT_EQ(introAlert(), nullptr);
    }
    GoldRushScene* rush() const { return dynamic_cast<GoldRushScene*>(screen); }

    // The first alert on the screen, or null.
    AlertLayer* introAlert() const {
        for (engine::Node* child : screen->getChildren())
            if (auto* alert = dynamic_cast<AlertLayer*>(child)) return alert;
        return nullptr;
    }
    // The alerts on the screen, bottom to top.
    std::vector<AlertLayer*> alerts() const {
        std::vector<AlertLayer*> found;
        for (engine::Node* child : screen->getChildren())
            if (auto* alert = dynamic_cast<AlertLayer*>(child)) found.push_back(alert);
        return found;
    }

    // The texts shown on `alert`'s panel, top to bottom.
    static std::vector<std::string> textsOn(AlertLayer* alert) {
        std::vector<std::string> texts;
        for (engine::Node* child : alert->getPanel()->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child)) texts.push_back(text->getString());
        return texts;
    }

    // Taps the centre of `node`.
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    // Taps the button with `tag` in `alert`'s panel.
    void tapButton(AlertLayer* alert, int tag) {
        ASSERT_NE(alert, nullptr);
        tapNode(alert->getPanel()->getChildByTag(tag));
    }
    // Taps the button of `alert`'s panel whose title is `title`.
    void tapButton(AlertLayer* alert, const std::string& title) {
        ASSERT_NE(alert, nullptr);
        for (engine::Node* child : alert->getPanel()->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && button->getTitleText() == title) return tapNode(button);
        }
        ADD_FAILURE() << "no button \"" << title << "\" on the alert";
    }

    // Steps until the running scene is no longer the one that was running (a transition ended).
    engine::Scene* waitForNextScene(float seconds = 3.f) {
        engine::Scene* before = engine::Director::getInstance().getRunningScene();
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            step(1);
            engine::Scene* now = engine::Director::getInstance().getRunningScene();
            if (now != before && !engine::Director::getInstance().isInTransition()) return now;
        }
        return engine::Director::getInstance().getRunningScene();
    }

    double clock = kNow;
    quonta::test::ScopedSceneRoutes titleRoute;
};

}  // namespace modes_test
