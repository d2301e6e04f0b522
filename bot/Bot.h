#pragma once
// A player for the real game: it reads the screen through the same record the `dump` script
// command writes (ScreenRecord) and acts only through the touches and keys a finger or a keyboard
// makes (HostControls), never through the game's inside. From the title it starts the campaign,
// plays every level's board for its goals (ChainChoice), uses hints and items when a goal asks
// for them, pulls the gacha with the coins it earns, starts a new game after a game over, goes on
// to the next level after each, and stops at the closing scene after the last level.
//
// The host calls beforeFrame() before each frame; a touch takes one frame to press and one to
// release, as in a script. Frames are the only clock: nothing here sleeps or reads the time.
// It stops by itself: at the closing scene, after `gamesLimit` games, or when nothing has moved
// on (level, turns, score, games, screen) over `stuckActions` actions or `stuckFrames` frames,
// which ends the run with a message naming the screen. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotLog.h"
#include "bot/ScreenRecord.h"
#include "engine/host/HostControls.h"

namespace bot {

struct BotOptions {
    int gamesLimit = 0;              // games to play; 0 for the whole campaign
    std::string seed;                // as given, for the log ("" when none)
    std::string version;             // the program's version, for the log
    int stuckActions = 250;          // actions without progress before giving up
    int stuckFrames = 60 * 60 * 10;  // frames without progress before giving up (ten minutes at 60 Hz)
};

class Bot {
public:
    // The screen's record as JSON, as `dump` writes it.
    using ScreenReader = std::function<std::string()>;

    // `controls` and `log` are borrowed and must outlive the bot.
    Bot(BotOptions options, engine::HostControls& controls, ScreenReader screen, BotLog& log);

    // Acts before the next frame. False once the bot has stopped.
    bool beforeFrame();
    bool hasStopped() const { return stopped_; }
    // 0 after the closing scene or the games asked for; 3 when it gave up (stuck).
    int exitCode() const { return exitCode_; }
    // Why it stopped, one line.
    const std::string& message() const { return message_; }

    // Counters over the run.
    int games() const { return games_; }
    int turns() const { return turnsTotal_; }
    unsigned frames() const { return frames_; }

private:
    struct Step {
        enum class Kind { KindDown, KindMove, KindUp, KindKeyDown, KindKeyUp, KindWait } kind;
        engine::Vec2 at;
        int frames = 0;
        engine::KeyCode key = engine::KeyCode::KeyNone;
    };
    enum class Want { WantNothing, WantItem, WantRescue };

    // [SECTION] Acting
    void tap(engine::Vec2 at);
    void press(const ScreenButton& button);
    bool pressTitled(const ScreenRecord& screen, const std::string& title);
    void drag(engine::Vec2 from, engine::Vec2 to, int frames);
    void key(engine::KeyCode code);
    void wait(int frames);
    void stop(const std::string& reason, int code, const std::string& message);

    // [SECTION] Seeing (BotWatch.cpp): events for the log and the progress the stuck check needs
    void observe(const ScreenRecord& screen);
    void noteProgress(const ScreenRecord& screen);
    std::string where(const ScreenRecord& screen) const;
    void logCoins(int delta, const char* reason, int balance, const char* kind);

    // [SECTION] Deciding (BotScreens.cpp)
    void decide(const ScreenRecord& screen);
    void onPlayScreen(const ScreenRecord& screen);
    void onBoard(const ScreenRecord& screen);
    void onItems(const ScreenRecord& screen);
    void onGacha(const ScreenRecord& screen);
    void onGameOver(const ScreenRecord& screen);
    void onOther(const ScreenRecord& screen);
    // Presses "NEXT LEVEL" when shown and starts the count of the new level's games and turns.
    bool pressNextLevel(const ScreenRecord& screen);
    bool goalOpen(const ScreenRecord& screen, int kind) const;

    BotOptions options_;
    engine::HostControls& controls_;
    ScreenReader screen_;
    BotLog& log_;
    std::deque<Step> steps_;
    bool stopped_ = false;
    int exitCode_ = 0;
    std::string message_;
    unsigned frames_ = 0;

    // The run so far.
    int games_ = 1;           // the game being played, from 1
    int gamesEnded_ = 0;
    int turnsTotal_ = 0;
    int levelGames_ = 1;      // games on the current level, this one included
    int levelTurns_ = 0;      // turns on the current level
    int loggedLevelComplete_ = 0;
    bool gameOverLogged_ = false;
    bool rescueTried_ = false;
    bool itemUsedThisLevel_ = false;
    bool hintUsedThisLevel_ = false;
    bool newGameAsked_ = false;
    Want want_ = Want::WantNothing;
    std::string pendingChain_;
    int pendingLength_ = 0;
    std::string pendingItem_;
    std::optional<bool> pendingGachaRare_;  // a pull was made and its coins not yet seen spent
    bool pulledThisVisit_ = false;
    bool revealLogged_ = false;
    int knownGold_ = 0, knownSilver_ = 0;   // the coins the play screen showed last
    std::optional<ScreenRecord> last_;  // the last record seen on the play screen

    // The stuck check.
    std::string progressKey_;
    int actionsSinceProgress_ = 0;
    unsigned framesSinceProgress_ = 0;
};

}  // namespace bot
