// What the bot notes about each screen it sees: the turns, coins, levels and games for the log,
// and the progress the stuck check watches.

#include "bot/Bot.h"

namespace bot {

// A zero change writes nothing, so callers can pass every difference between two screens without
// testing it first. The log holds both the change and the balance after it: going from 120 to 150
// gives delta 30 and coins 150.
void Bot::logCoins(int delta, const char* reason, int balance, const char* kind) {
    if (delta == 0) return;
    log_.write("coins", BotLog::field("delta", delta) + BotLog::field("reason", std::string(reason)) +
                            BotLog::field("coins", balance) + BotLog::field("kind", std::string(kind)));
}

void Bot::observe(const ScreenRecord& screen) {
    // The closing scene is handled before the board test below, and the level and coins it reports
    // come from last_, the last board screen kept. Without one, both count as 0.
    if (screen.scene == "GameEndScene") {
        const int level = last_ ? last_->level : 0;
        // A level is logged as complete only when it is above the highest one logged, so a level
        // already noted from its end overlay is not counted again here.
        if (level > loggedLevelComplete_) {
            log_.write("level_complete", BotLog::field("level", level) + BotLog::field("games", levelGames_) +
                                             BotLog::field("turns", levelTurns_) +
                                             BotLog::field("coins", last_ ? last_->gold : 0));
            loggedLevelComplete_ = level;
            ++gamesEnded_;
        }
        stop("campaign_complete", 0,
             "the closing scene after " + std::to_string(games_) + " games and " + std::to_string(turnsTotal_) + " turns");
        return;
    }
    // Screens without a board leave last_ alone, so the next board screen is compared with the
    // last board seen, however many other screens came between.
    if (!screen.hasBoard || screen.scene != "HelloWorld") return;
    knownGold_ = screen.gold;
    knownSilver_ = screen.silver;
    pulledThisVisit_ = false;
    const std::string top = screen.topOverlay();
    const bool levelDone = (top == "EndGameConfirmLayer" || top == "MissionLayer") && screen.button("NEXT LEVEL");
    if (last_ && last_->hasBoard && last_->level == screen.level) {
        const ScreenRecord& before = *last_;
        // A turn count that drops within the same level, as when a game starts over, is no turn
        // and adds nothing to the totals.
        const bool turned = screen.turns > before.turns;
        if (turned) {
            // Several turns may pass between two screens: from turn 4 to turn 6 adds 2 to both
            // totals but writes one line, with the pending chain.
            const int played = screen.turns - before.turns;
            turnsTotal_ += played;
            levelTurns_ += played;
            log_.write("turn", BotLog::field("game", games_) + BotLog::field("level", screen.level) +
                                   BotLog::field("turn", screen.turns) + BotLog::field("chain", pendingChain_) +
                                   BotLog::field("length", pendingLength_) + BotLog::field("score", screen.score) +
                                   BotLog::field("coins", screen.gold) + BotLog::field("silver", screen.silver));
            pendingChain_.clear();
            pendingLength_ = 0;
            rescueTried_ = false;
        }
        // The reward of a level is paid as its end shows; a turn's gold comes with the turn.
        const char* reason = levelDone ? "level" : pendingGachaRare_ ? "gacha" : turned ? "gold" : "other";
        logCoins(screen.gold - before.gold, reason, screen.gold, "gold");
        logCoins(screen.silver - before.silver, pendingGachaRare_ ? "gacha" : "other", screen.silver, "silver");
        // The pending gacha mark stays until a balance moves, so a prize that shows some screens
        // later still gets its reason. Only whether the mark is set matters here, not the value it
        // holds.
        if (screen.gold != before.gold || screen.silver != before.silver) pendingGachaRare_.reset();
    } else if (last_ && last_->hasBoard && screen.level > last_->level) {
        // A new level: its reward came with the level's end.
        logCoins(screen.gold - last_->gold, "level", screen.gold, "gold");
        logCoins(screen.silver - last_->silver, "other", screen.silver, "silver");
    }

    if (levelDone && screen.level > loggedLevelComplete_) {
        log_.write("level_complete", BotLog::field("level", screen.level) + BotLog::field("games", levelGames_) +
                                         BotLog::field("turns", levelTurns_) + BotLog::field("coins", screen.gold));
        // Raising this mark before the next screen comes keeps an end overlay that stays up from
        // being logged and counted again.
        loggedLevelComplete_ = screen.level;
        ++gamesEnded_;
        // A limit of 0 or less means no limit.
        if (options_.gamesLimit > 0 && gamesEnded_ >= options_.gamesLimit) {
            stop("games_limit", 0, "played the " + std::to_string(gamesEnded_) + " games asked for");
            return;
        }
    }
    // This comes last because everything above compares the new screen with the old one, partly
    // through a reference into last_.
    last_ = screen;
}

void Bot::noteProgress(const ScreenRecord& screen) {
    // The key joins what changes when play moves on. A tap that alters only the overlays or the
    // selection gives the same key, so it does not reset the stuck counters; a new turn, score,
    // level or scene does.
    std::string key = screen.scene + "|" + std::to_string(games_) + "|" + std::to_string(loggedLevelComplete_);
    if (screen.hasBoard) {
        key += "|" + std::to_string(screen.level) + "|" + std::to_string(screen.turns) + "|" +
               std::to_string(screen.score);
    }
    if (key == progressKey_) return;
    progressKey_ = key;
    actionsSinceProgress_ = 0;
    framesSinceProgress_ = 0;
}

// A typical result is: HelloWorld under MissionLayer (level 3, turn 5); buttons: "NEXT LEVEL".
std::string Bot::where(const ScreenRecord& screen) const {
    std::string text = screen.scene.empty() ? std::string("no screen") : screen.scene;
    if (!screen.overlays.empty()) text += " under " + screen.topOverlay();
    if (screen.hasBoard) text += " (level " + std::to_string(screen.level) + ", turn " + std::to_string(screen.turns) + ")";
    text += "; buttons:";
    for (const ScreenButton& b : screen.buttons) text += " \"" + b.title + "\"";
    return text;
}

}  // namespace bot
