// Keyboard play on the board: arrows move a ringed focus, Space and Enter tap the focused tile,
// T takes the chain, Backspace drops its last tile, and Tab with Enter reaches the buttons, each
// through the taps a finger would make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/host/ButtonFocus.h"
#include "engine/host/SceneProbe.h"
#include "engine/scene/FocusRing.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

using engine::KeyCode;

class KeyboardPlay : public PlayFixture {
protected:
    void press(KeyCode key) {
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchKey(key, true);
        dispatcher.dispatchKey(key, false);
        step(1);
    }
    void pressAll(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) press(key);
    }
    // The world centre of the ring around the focus.
    engine::Vec2 ringCentre() const {
        const engine::FocusRing* ring = screen->getKeyFocusRing();
        const engine::Rect r = ring->getRect();
        return ring->getParent()->convertToWorldSpace(engine::Vec2(r.midX(), r.midY()));
    }
};

TEST_F(KeyboardPlay, ArrowsMoveTheRingedFocusStopAtTheEdgesAndReachTheTotalAboveTheBoard) {
    start(openBoard());
    EXPECT_EQ(screen->getKeyFocus(), -1);
    EXPECT_EQ(screen->getKeyFocusRing(), nullptr);
    struct Case {
        KeyCode key;
        int focus;
    };
    const Case cases[] = {
        {KeyCode::KeyDown, 12},  // the first arrow shows the focus in the middle
        {KeyCode::KeyLeft, 11}, {KeyCode::KeyLeft, 10}, {KeyCode::KeyLeft, 10},  // the left edge holds
        {KeyCode::KeyDown, 5},  {KeyCode::KeyDown, 0},  {KeyCode::KeyDown, 0},   // so does the bottom
        {KeyCode::KeyUp, 5},    {KeyCode::KeyUp, 10},   {KeyCode::KeyUp, 15},
        {KeyCode::KeyUp, 20},   {KeyCode::KeyUp, HelloWorld::kKeyFocusOnTotal},  // above the top row
        {KeyCode::KeyUp, HelloWorld::kKeyFocusOnTotal},
        {KeyCode::KeyDown, 22}, {KeyCode::KeyRight, 23}, {KeyCode::KeyRight, 24}, {KeyCode::KeyRight, 24},
    };
    for (const Case& c : cases) {
        press(c.key);
        ASSERT_EQ(screen->getKeyFocus(), c.focus);
        ASSERT_NE(screen->getKeyFocusRing(), nullptr);
        const engine::Vec2 expected = c.focus == HelloWorld::kKeyFocusOnTotal ? totalCentre() : tileCentre(c.focus);
        EXPECT_NEAR(ringCentre().x, expected.x, 0.5f) << c.focus;
        EXPECT_NEAR(ringCentre().y, expected.y, 0.5f) << c.focus;
    }
}

TEST_F(KeyboardPlay, SpaceEnterAndBackspaceBuildTheChainAndTTakesIt) {
    start(openBoard());  // bottom row: 4 + 5 - 2 (indexes 0..4)
    pressAll({KeyCode::KeyDown, KeyCode::KeyDown, KeyCode::KeyDown});  // shown on 12, then 7, then 2: the 5
    press(KeyCode::KeySpace);
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{2}));
    pressAll({KeyCode::KeyLeft, KeyCode::KeyEnter, KeyCode::KeyLeft, KeyCode::KeySpace});
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");
    press(KeyCode::KeyBackspace);
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{2, 1}));
    press(KeyCode::KeySpace);
    press(KeyCode::KeySpace);  // a second tap on the last tile takes it off, as a finger's does
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{2, 1}));
    pressAll({KeyCode::KeySpace, KeyCode::KeyT});
    settle();
    EXPECT_EQ(screen->getTurns(), 1);
    EXPECT_GT(screen->getScore(), 0);
    EXPECT_TRUE(screen->getSelection().empty());
}

TEST_F(KeyboardPlay, EnterOnTheTotalTakesTheChainAndARefusedTileStaysOut) {
    start(openBoard());
    pressAll({KeyCode::KeyDown, KeyCode::KeyDown, KeyCode::KeyDown, KeyCode::KeyRight, KeyCode::KeySpace});  // 3: "-"
    EXPECT_TRUE(screen->getSelection().empty());  // a chain starts with a number
    pressAll({KeyCode::KeyLeft, KeyCode::KeySpace, KeyCode::KeyLeft, KeyCode::KeySpace, KeyCode::KeyLeft,
              KeyCode::KeySpace});
    ASSERT_EQ(screen->getSelection(), (std::vector<int>{2, 1, 0}));
    for (int up = 0; up < 5; ++up) press(KeyCode::KeyUp);
    ASSERT_EQ(screen->getKeyFocus(), HelloWorld::kKeyFocusOnTotal);
    press(KeyCode::KeyEnter);
    settle();
    EXPECT_EQ(screen->getTurns(), 1);
}

TEST_F(KeyboardPlay, TabRingsTheButtonsAndEnterPressesTheRingedOneInsteadOfATile) {
    start(openBoard());
    engine::ButtonFocus& focus = engine::ButtonFocus::shared();
    focus.install();
    const engine::SceneProbe probe = engine::SceneProbe::ofRunningScene();
    std::vector<std::string> enabled;
    for (const auto& b : probe.buttons) {
        if (b.enabled) enabled.push_back(b.title);
    }
    ASSERT_GE(enabled.size(), 2u);
    for (size_t i = 0; i < enabled.size() + 1; ++i) {
        press(KeyCode::KeyTab);
        EXPECT_TRUE(focus.isShowing());
        EXPECT_EQ(focus.focusedTitle(), enabled[i % enabled.size()]);  // it wraps round
    }
    press(KeyCode::KeyDown);  // an arrow gives the keys back to the board: the middle tile, a 3
    EXPECT_FALSE(focus.isShowing());
    EXPECT_EQ(screen->getKeyFocus(), 12);

    // Tab to the level bar: Enter opens the goals and taps no tile; the board then ignores the
    // keys under them.
    for (size_t i = 0; i < enabled.size() && focus.focusedTitle() != "level-bar"; ++i) press(KeyCode::KeyTab);
    ASSERT_EQ(focus.focusedTitle(), "level-bar");
    EXPECT_EQ(screen->getKeyFocusRing()->getParent(), nullptr) << "one ring shows at a time";
    press(KeyCode::KeyEnter);
    step(30);
    EXPECT_TRUE(screen->getSelection().empty());
    const engine::SceneProbe withGoals = engine::SceneProbe::ofRunningScene();
    ASSERT_FALSE(withGoals.overlays.empty());
    const int before = screen->getKeyFocus();
    pressAll({KeyCode::KeyRight, KeyCode::KeySpace});
    EXPECT_EQ(screen->getKeyFocus(), before);
    EXPECT_TRUE(screen->getSelection().empty());
    press(KeyCode::KeyTab);
    EXPECT_TRUE(focus.isShowing());
    EXPECT_NE(withGoals.find(focus.focusedTitle()), nullptr);  // the goals' own buttons
    EXPECT_EQ(engine::SceneProbe::ofRunningScene().find("level-bar"), nullptr);
}

}  // namespace
}  // namespace play
