#pragma once
// Gold rush: one minute to take as many tiles as possible, one gold coin for each tile taken. The
// board has no blocks and every number is gold; the minute starts with the first tile picked and
// is never restarted by later chains; a chain is taken only by tapping its pulsing total of 9;
// CLEAR drops the chain being picked. A board with no chain left is replaced by a new one 0.3 s
// later while the minute goes on. At TIME'S UP the coins join the player's gold at once, and OK
// stores the closing time (the mode then rests for an hour, see GoldRushCooldown) and goes back
// to the title screen. No level, score, turns, combos, items or saved game.
//
// The board takes no touch from a take or a renewal until the new tiles have settled, so a chain
// is never picked on a board that is changing under it, and none at all after TIME'S UP.
// Source files: GoldRushScene.cpp (the rush), GoldRushTimesUp.cpp (its end and the rest that
// follows). Sizes in design points, times in seconds. Main thread only.

#include <string>

#include "game/HelloWorld.h"

namespace engine {
class LayerColor;
namespace ui {
class Button;
}
}  // namespace engine

class GoldRushScene : public HelloWorld {
public:
    static constexpr engine::Color4B kBackgroundColor{255, 218, 127, 255};
    static constexpr engine::Color3B kLevelBarColor{245, 166, 35};
    static constexpr int kTimesUpZOrder = 1009;
    static constexpr float kRenewalDelay = 0.3f;  // from finding no chain to the new board

    // A new scene holding one new gold rush (null when it cannot be built).
    static engine::Scene* createScene();
    // A new autoreleased gold rush on a new board, or null.
    static GoldRushScene* create();
    // The gold rush inside `scene`, or null.
    static GoldRushScene* fromScene(engine::Scene* scene);

    // [SECTION] The hour of rest (no scene needed: the title screen asks before opening one)
    // Whole seconds until the next rush may start, or -1 when it may start now. Reads the stored
    // "LAST_GOLD_RUSH_DATE_KEY" and the WallClock.
    static int getRemainingGoldRushTime();
    // Stores the WallClock's time as the rush's closing time, and flushes.
    static void saveGoldRushUse();

    // [SECTION] Hooks
    void setupGameLevel() override;
    void setupLevelBar() override;
    void setupGoldAndSilverBox() override;
    void setupTurnsAndScoreBox() override;
    MyHBox* setupScoreRow(float width) override;
    MyHBox* setupBottomButtonsRow() override;
    void initialStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) override;
    void setScoreWithScore(int score) override;
    bool checkMissionProgress(bool animate) override;
    // True while a chain to 9 is left; otherwise the board is renewed (never after TIME'S UP,
    // when it is false and the board stays still).
    bool checkGameOver() override;
    void showLevelBarHint(float dt) override;
    // The end of the minute: the TIME'S UP overlay and the pay-out, once; `madeNine` is ignored.
    void timesUp(bool madeNine) override;
    void nextStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) override;
    // Starts the minute, unless it is running or over.
    void startTimer() override;
    void showComboLevel() override;
    void shakeTiles(bool on) override;
    std::string selectedTileName() override;
    int defaultTurnDuration() override;
    std::string pageStringKey() override;
    bool shouldShowTapMe() override;
    float verticalSpacing() override;
    bool isNightMode() override;
    void userDidSelectNode() override;
    // Schedules the board's renewal, once, kRenewalDelay from now.
    void showGameOver(int score) override;
    // Takes a chain that makes 9: its tiles leave, the columns fall and refill, a coin each.
    void didTapCurrentTotalLabel(engine::ui::Widget* sender, engine::ui::TouchEventType type) override;
    // Every tile shrinks away and a whole new board falls in; the chain being picked is dropped.
    virtual void dropAndFillWithNewTiles(float dt);

    // [SECTION] Buttons (they act on the end of a tap)
    void didTapClearButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    using HelloWorld::didTapOkButton;
    // OK on TIME'S UP: the rest begins and the title screen follows.
    void didTapOkButton(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // [SECTION] State, for tests and the state dump
    int getCoinsCollected() const { return coinsCollected; }
    bool isTimeUp() const { return timeIsUp; }
    // Borrowed, valid while the screen lives; the CLEAR button and the overlay are null until made.
    engine::ui::Text* getCoinsLabel() const { return coinsLabel; }
    engine::ui::Button* getClearButton() const { return clearButton; }
    engine::LayerColor* getTimesUpLayer() const { return timesUpLayer; }

protected:
    GoldRushScene() = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;

private:
    // Touch on the board goes off until animationDidFinish brings it back; a finger resting on a
    // tile is let go, since its tile may be about to leave.
    void holdBoard();
    // Deselects the chain being picked and empties it, as CLEAR does.
    void dropChain();
    void showTimesUp();

    int coinsCollected = 0;
    bool timeIsUp = false;  // the minute has ended; the coins are paid
    bool isLeaving = false;  // OK was tapped; the title screen is on its way
    engine::ui::Text* coinsLabel = nullptr;      // owned by the bottom row
    engine::ui::Button* clearButton = nullptr;   // a child of the screen once made
    engine::LayerColor* timesUpLayer = nullptr;  // a child of the screen once made
};
