// What the bot does on each screen it meets: the buttons a person would press, and on the board
// the chain it chose.

#include "bot/Bot.h"

#include "bot/ChainChoice.h"
#include "rules/ChainEnumerator.h"

#include <algorithm>

namespace bot {

namespace {

// The chain as the log shows it, one character a tile ("4+5").
std::string chainText(const Board& board, const std::vector<int>& chain) {
    std::string text;
    for (int index : chain) {
        const auto it = board.find(index);
        if (it != board.end()) text += it->second.stringRepresentation();  // a digit or + - x
    }
    return text;
}

// What a play costs, as the gacha's pages say: silver coins on the normal machine, gold on the rare.
constexpr int kNormalPlay = 2;
constexpr int kRarePlay = 10;
// A streak this long is worth items when the board runs out of chains.
constexpr int kStreakWorthItems = 6;

// Titles that only move a person on, tried in this order on an overlay the bot has no plan for.
const char* const kMovingOn[] = {"NEXT LEVEL", "CONTINUE PLAYING", "OK", "CONTINUE", "CLOSE", "LATER", "CANCEL", "BACK"};

// How much an item helps a board with no chain left: clearing and refilling most first.
int rescueRank(const std::string& item) {
    static const char* const kOrder[] = {
        "Remove all tiles", "Replace all blocks with numbers and operators", "Remove all blocks",
        "Remove five blocks", "Remove four blocks", "Replace three tiles with a minus, a multiply, and a plus",
        "Remove all tiles in a row", "Remove all tiles in a column", "Remove three blocks", "Remove two blocks",
        "Replace a block with an operator", "Replace a block with a number", "Remove a block", "Flip a block",
        "Replace an operator with a number", "Replace a number with an operator", "Remove all even numbers",
        "Remove all odd numbers", "Remove a number", "Remove an operator"};
    constexpr int count = int(sizeof kOrder / sizeof kOrder[0]);
    for (int i = 0; i < count; ++i) {
        if (item == kOrder[i]) return 100 - i;
    }
    if (item.rfind("Replace 5 tiles with number", 0) == 0) return 80;
    return 50;
}

}  // namespace

bool Bot::goalOpen(const ScreenRecord& screen, int kind) const {
    for (const ScreenGoal& g : screen.goals) {
        if (!g.done && static_cast<int>(GoalRule::of(g.text).kind) == kind) return true;
    }
    return false;
}

void Bot::decide(const ScreenRecord& screen) {
    if (screen.buttons.empty() && !screen.lever) return;  // a transition runs, or nothing takes a touch yet
    if (screen.scene == "TutorialScene") {
        if (!pressTitled(screen, "QUIT TUTORIAL")) onOther(screen);
        return;
    }
    if (screen.scene == "TitleScreen") {
        if (screen.overlays.empty() && pressTitled(screen, "CAMPAIGN MODE")) return;
        onOther(screen);
        return;
    }
    if (screen.scene == "HelloWorld") {
        onPlayScreen(screen);
        return;
    }
    if (screen.scene == "GachaScene") {
        onGacha(screen);
        return;
    }
    onOther(screen);
}

void Bot::onPlayScreen(const ScreenRecord& screen) {
    const std::string top = screen.topOverlay();
    if (top.empty()) {
        onBoard(screen);
    } else if (top == "GameOver") {
        onGameOver(screen);
    } else if (top == "ItemsScene") {
        onItems(screen);
    } else if (top == "EndGameConfirmLayer") {
        if (pressNextLevel(screen)) return;
        if (newGameAsked_ && pressTitled(screen, "YES")) {
            newGameAsked_ = false;
            return;
        }
        onOther(screen);
    } else if (top == "MissionLayer") {
        if (pressNextLevel(screen)) return;
        onOther(screen);
    } else {
        onOther(screen);
    }
}

bool Bot::pressNextLevel(const ScreenRecord& screen) {
    if (!pressTitled(screen, "NEXT LEVEL")) return false;
    games_ += 1;
    levelGames_ = 1;
    levelTurns_ = 0;
    itemUsedThisLevel_ = hintUsedThisLevel_ = false;
    last_.reset();
    return true;
}

void Bot::onBoard(const ScreenRecord& screen) {
    if (!screen.touchLive) return;
    if (!screen.selection.empty()) {
        // A chain half picked (a touch that missed): take it if it makes 9, else pick its last
        // tile again, which leaves the chain, until it is empty.
        if (screen.runningTotal == 9) {
            tap(screen.runningTotalAt);
        } else {
            tap(screen.cellAt[screen.selection.back()]);
        }
        wait(2);
        return;
    }
    if (!hintUsedThisLevel_ && goalOpen(screen, static_cast<int>(GoalRule::Kind::KindUseHint)) &&
        pressTitled(screen, "HINT")) {
        hintUsedThisLevel_ = true;
        log_.write("hint", BotLog::field("level", screen.level));
        wait(30);
        return;
    }
    if (!itemUsedThisLevel_ && goalOpen(screen, static_cast<int>(GoalRule::Kind::KindUseItem)) &&
        pressTitled(screen, "ITEMS")) {
        want_ = Want::WantItem;
        return;
    }
    const ChainSearch search = chainsMaking(9, screen.board);
    const std::optional<ChainChoice> choice = chooseChain(screen, search.chains);
    if (!choice) return;  // the game tells a game over once the board has settled
    for (int index : choice->chain) tap(screen.cellAt[index]);
    tap(screen.runningTotalAt);
    pendingChain_ = chainText(screen.board, choice->chain);
    pendingLength_ = static_cast<int>(choice->chain.size());
    wait(6);
}

void Bot::onGameOver(const ScreenRecord& screen) {
    // Items keep a game going, and with it a streak or a score under way: worth them once a
    // streak has run a while or the score is well on; a game lost early costs only its few
    // turns, and the coins stay for a game worth saving.
    // A streak is worth saving once it has run a while and the coins can buy about one item for
    // every two turns it still needs; short of that the coins wait for a better game.
    bool worthSaving = false;
    for (const ScreenGoal& g : screen.goals) {
        if (g.done) continue;
        const GoalRule rule = GoalRule::of(g.text);
        if (rule.kind == GoalRule::Kind::KindStreak && g.progress >= kStreakWorthItems &&
            screen.gold >= kRarePlay * (g.target - g.progress) / 2)
            worthSaving = true;
        if (rule.kind == GoalRule::Kind::KindScore && screen.score * 3 >= rule.points) worthSaving = true;
    }
    if (worthSaving && !rescueTried_ && pressTitled(screen, "USE ITEM")) {
        want_ = Want::WantRescue;
        return;
    }
    if (!screen.button("START NEW GAME")) {
        onOther(screen);
        return;
    }
    std::vector<LoggedGoal> goals;
    for (const ScreenGoal& g : screen.goals) goals.push_back({g.text, g.progress, g.target});
    log_.write("game_over", BotLog::field("game", games_) + BotLog::field("level", screen.level) +
                                BotLog::field("turns", screen.turns) + BotLog::field("score", screen.score) +
                                BotLog::goals(goals));
    ++gamesEnded_;
    if (options_.gamesLimit > 0 && gamesEnded_ >= options_.gamesLimit) {
        stop("games_limit", 0, "played the " + std::to_string(gamesEnded_) + " games asked for");
        return;
    }
    pressTitled(screen, "START NEW GAME");
    newGameAsked_ = true;
    rescueTried_ = false;
    ++games_;
    ++levelGames_;
    last_.reset();
}

void Bot::onItems(const ScreenRecord& screen) {
    // An item row is a touchable name; the panel's own buttons are the way out and the gacha.
    if (want_ != Want::WantNothing) {
        const ScreenButton* best = nullptr;
        int bestRank = 0;
        for (const ScreenButton& b : screen.buttons) {
            if (b.title == "GET MORE ITEMS" || b.title == "BACK" || !b.enabled) continue;
            if (b.at.y < 100.f || b.at.y > 480.f) continue;  // a row scrolled under the panel's buttons
            // A goal that only asks for an item spends the least useful one.
            const int rank = want_ == Want::WantRescue ? rescueRank(b.title) : 100 - rescueRank(b.title);
            if (!best || rank > bestRank) best = &b, bestRank = rank;
        }
        const bool affordable = screen.silver >= kNormalPlay || screen.gold >= kRarePlay;
        if (best) {
            pendingItem_ = best->title;
            press(*best);
            return;
        }
        if (affordable && pressTitled(screen, "GET MORE ITEMS")) return;
        // Nothing to use and nothing to pay with: the game over stands.
        if (want_ == Want::WantRescue) rescueTried_ = true;
    }
    want_ = Want::WantNothing;
    if (!pressTitled(screen, "BACK")) onOther(screen);
}

void Bot::onGacha(const ScreenRecord& screen) {
    if (!screen.revealed.empty() && pendingGachaRare_ && !revealLogged_) {
        revealLogged_ = true;
        log_.write("gacha", BotLog::field("kind", std::string(pendingGachaRare_.value_or(false) ? "rare" : "normal")) +
                                BotLog::field("cost", pendingGachaRare_.value_or(false) ? kRarePlay : kNormalPlay) +
                                BotLog::field("item", screen.revealed));
    }
    if (!screen.revealed.empty() && pressTitled(screen, "OK")) return;
    if (!screen.overlays.empty()) {
        onOther(screen);
        return;
    }
    if (screen.lever && screen.lever->live && !pulledThisVisit_) {
        // Silver buys nothing else, so the normal machine comes first; then gold on the rare one.
        const bool rare = knownSilver_ < kNormalPlay && knownGold_ >= kRarePlay;
        if (rare != screen.lever->rare && (rare || knownSilver_ >= kNormalPlay)) {
            if (pressTitled(screen, rare ? "RARE GACHA" : "NORMAL GACHA")) {
                wait(30);
                return;
            }
        } else if (rare ? knownGold_ >= kRarePlay : knownSilver_ >= kNormalPlay) {
            pendingGachaRare_ = rare;
            pulledThisVisit_ = true;
            revealLogged_ = false;
            if (rare) knownGold_ -= kRarePlay;
            else knownSilver_ -= kNormalPlay;
            drag(screen.lever->at, screen.lever->pullTo, 18);
            wait(30);
            return;
        }
    }
    if (!pressTitled(screen, "MY ITEMS")) onOther(screen);
}

void Bot::onOther(const ScreenRecord& screen) {
    if (screen.topOverlay() == "AlertLayer" && want_ != Want::WantNothing && !pendingItem_.empty() &&
        pressTitled(screen, "OK")) {
        log_.write("item_used", BotLog::field("item", pendingItem_) + BotLog::field("level", screen.level));
        pendingItem_.clear();
        if (want_ == Want::WantItem) itemUsedThisLevel_ = true;
        want_ = Want::WantNothing;
        return;
    }
    for (const char* title : kMovingOn) {
        if (pressTitled(screen, title)) return;
    }
    key(engine::KeyCode::KeyBack);
    wait(10);
}

}  // namespace bot
