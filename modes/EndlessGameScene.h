#pragma once
// Endless mode: the campaign's play screen without levels or goals, played for the high score.
// It plays as level 14 (no missions; the late refill odds) and keeps its own game in progress
// under keys that start with "ENDLESS_"; coins, items and the high score are shared with the
// other modes. A game that beats the stored high score ends on the NEW BEST alert (SHARE, which
// leaves it open, and NEW GAME); any other goes straight to a new game. Everything else is the
// campaign's play screen. Main thread only.

#include <string>

#include "game/HelloWorld.h"

class EndlessGameScene : public HelloWorld {
public:
    static constexpr const char* kShareTextStart = "Just reached new high score ";
    static constexpr const char* kShareTextMiddle = " in Quonta! #ios #android ";

    // A new scene holding one new endless play screen (null when it cannot be built).
    static engine::Scene* createScene();
    // A new autoreleased endless play screen, loaded or freshly dealt, or null.
    static EndlessGameScene* create();
    // The endless play screen inside `scene`, or null.
    static EndlessGameScene* fromScene(engine::Scene* scene);

    // [SECTION] Hooks
    void setupLevelBar() override;
    bool checkMissionProgress(bool animate) override;
    void showLevelBarHint(float dt) override;
    std::string dataKeyPrefix() override;
    int defaultLevel() override;
    std::string pageStringKey() override;
    void restartGame() override;
    void didTapNewGame(GameOver* overlay) override;
    void saveHighScoreIfNeeded() override;
    // SHARE on the NEW BEST alert (on the end of a tap): offers the high score to the host's
    // share sheet; the alert stays.
    virtual void didTapShare(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // NEW GAME on the NEW BEST alert (on the end of a tap).
    virtual void didTapCancelShare(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // The level bar's text: the translated "ENDLESS MODE", then " | BEST : N" when the stored
    // high score N is above 0.
    static std::string levelBarText();
    // What SHARE offers: the stored high score with the game's store page address.
    static std::string shareText();

    // [SECTION] State, for tests and the state dump
    bool getNewBestThisGame() const { return newBestThisGame; }
    // The NEW BEST alert while it is shown, else null; borrowed, its parent owns it.
    AlertLayer* getNewBestAlert() const { return newBestAlert; }

protected:
    EndlessGameScene() = default;
    bool init() override;

private:
    bool newBestThisGame = false;     // this game's score has beaten the stored high score
    AlertLayer* newBestAlert = nullptr;  // borrowed: a child of this screen while shown
    bool isRestarting = false;        // a new game is on its way; later taps change nothing
};
