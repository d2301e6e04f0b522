#pragma once
// One game of the play screen as plain data and rules, with no engine types: the board, the chain
// being picked and its running total, the countdown's state, taking a chain with the blocks that
// go with it, the penalty block, score, combos, turns and coins. `HelloWorld` is its view and
// input: it calls one operation per event, then animates what the operation reports. The modes
// and the items extend a game through the screen's hooks, which call these operations in their
// own order; nothing here reaches the settings store, the clock or a global random source (each
// draw takes the source it is handed), so every rule is testable on a model alone.
//
// Invariants between operations: every index in `selection` is a key of `board` holding a number
// or an operator, and numbers and operators alternate along it; `remainingSeconds` is the turn's
// length whenever no countdown runs. The fields are public so that the screen's hooks (and the
// modes' overrides of them) read and set them under the names the hooks have always used.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "campaign/GameEvent.h"
#include "campaign/GameLevel.h"
#include "game/BoardChanges.h"
#include "rules/Board.h"
#include "rules/QuontaNode.h"
#include "core/Counters.h"
#include "rules/TileOdds.h"

class RandomSource;

class PlayModel {
public:
    static constexpr int kMinimumComboCells = 3;
    static constexpr int kTurnsPerSilverCoin = 10;

    // What a pick did to the chain.
    enum class Pick {
        PickRefused,  // not a tile of the chain's kind, a block, already in the chain, or no cell
        PickStarted,  // the first number of a chain: the turn's countdown starts
        PickAdded,
        PickRemoved,  // the last tile picked again leaves the chain
    };

    // What one second of the countdown did.
    enum class Tick {
        TickRunning,
        TickWarning,  // two seconds or less are left (the screen shakes unless the chain makes 9)
        TickTimesUp,  // the turn is over: end it with makesNine()
    };

    // The cells a removal touched, in the order they were handled (the chain's, then its blocks).
    struct Removal {
        std::vector<QuontaNode> cells;
        std::vector<int> indexes;
        std::vector<QuontaNode> nonBlocks;
    };

    // The block a failed chain leaves behind.
    struct Penalty {
        int index = -1;
        QuontaNode block;
    };

    // [SECTION] The board
    // A fresh board of 25 cells drawn at `odds`, each repaired so that it can be drawn.
    void deal(TileOdds odds, RandomSource& source);
    // Makes a loaded board whole: every index 0..24 present and every cell repaired.
    void completeBoard();
    // True while the move finder can still make a chain to 9 from the board's cells.
    bool canStillPlay() const;
    // The board indexes of the move finder's chain to 9, in chain order; empty when none is left.
    std::vector<int> hintIndexes() const;

    // [SECTION] The chain
    // Applies a tap on `index` to the selection (see Pick).
    Pick pick(int index);
    // The chain's value read left to right; 0 below three cells or when it ends on an operator.
    int currentTotal() const;
    // The running total the player sees: a chain ending on an operator shows its value so far.
    int shownTotal() const;
    bool endsOnNumber() const;
    // True when the chain would be taken: it makes 9 and ends on a number.
    bool makesNine() const { return currentTotal() == 9 && endsOnNumber(); }
    // The blocks whose dot points at one of `indexes`, ascending, and not themselves listed.
    std::vector<int> blocksGoingWith(const std::vector<int>& indexes) const;
    // The chain's cells in picking order, then the blocks that would go with it.
    std::vector<QuontaNode> answersPlusStones() const;
    // The combo the chain would earn: its cells without a trailing operator; below
    // kMinimumComboCells there is no combo (0).
    int comboCount() const;
    int comboPoints() const;
    void clearSelection() { selection.clear(); }

    // [SECTION] The countdown
    // A turn of `seconds` starts (or starts over).
    void startCountdown(int seconds);
    // No countdown runs; the next one will last `seconds`.
    void stopCountdown(int seconds);
    // One second passes.
    Tick tick();
    // `dt` seconds pass for the progress bar; its fill in percent of a turn of `seconds`.
    float progress(float dt, int seconds);
    // True when a tap on the running total takes the chain now: it makes 9, more than one
    // second is left, and no take is already under way.
    bool canTakeByTap() const { return !isTakingChain && currentTotal() == 9 && remainingSeconds > 1; }

    // [SECTION] Taking a chain
    // Appends to `indexes` the blocks that go with them (see blocksGoingWith) and reports every
    // listed index that holds a cell, once. With `remove`, those cells leave the board and each gold
    // cell pays one gold coin; without, nothing changes (a chain is only let go). Blocks listed in
    // `indexes` themselves go too, so items and the gold rush may remove any cells.
    Removal removeCells(std::vector<int>& indexes, bool remove);
    // Adds the points of `cells` to the score, which stops at Counters::kMaxCounter; returns it.
    int addScore(const std::vector<QuontaNode>& cells);
    // One more turn that took a chain; the new count.
    int countTurn() { return turns = Counters::added(turns, 1); }
    // True when reaching `turnCount` turns pays a silver coin (every tenth).
    static bool paysSilverCoin(int turnCount) { return turnCount > 0 && turnCount % kTurnsPerSilverCoin == 0; }
    // Tells the level of an event: `removed` and `before` describe the turn (borrowed for the
    // call). Marks missionAchievedThisTurn when a mission advanced.
    void reportToLevel(GameEvent event, const std::vector<int>& removed, const Board& before);
    // The cells above `removed` fall into the gaps (blocks turn a quarter); what fell, for the view.
    std::vector<TileFall> drop(const std::vector<int>& removed);
    // New cells for every empty index, drawn at `odds`; index and cell in ascending index order.
    std::vector<std::pair<int, QuontaNode>> refill(TileOdds odds, RandomSource& source);
    // A failed chain of two or more tiles turns one of them, picked with `source`, into a block
    // facing a picked side; shorter chains change nothing (nullopt).
    std::optional<Penalty> penalize(RandomSource& source);

    // [SECTION] Cells swapped in place (items)
    // Each listed index holding a cell becomes the number `number` (gold dropped). The changed
    // cells, by ascending index.
    std::vector<std::pair<int, QuontaNode>> replaceWithNumber(int number, const std::vector<int>& indexes);
    // Each listed index holding a cell becomes that operator (gold dropped); changed cells likewise.
    std::vector<std::pair<int, QuontaNode>> replaceWithOperators(const std::map<int, Op>& operators);

    // [SECTION] State (see the invariants above)
    Board board;
    std::vector<int> selection;
    int score = 0;
    int turns = 0;
    int goldCount = 0;
    int silverCount = 0;
    std::unique_ptr<GameLevel> gameLevel;  // the campaign level; null until loaded
    int remainingSeconds = 5;
    float remainingTime = 5.f;
    bool isBetweenTurns = true;             // no countdown runs and the board has settled
    bool goldTakenThisTurn = false;         // a gold cell went since the gold count was shown
    bool missionAchievedThisTurn = false;   // a mission advanced since the last mission check
    bool isTakingChain = false;             // a tap on the total was accepted; its turn has not ended
    bool isGameOver = false;                // the end was shown and no chain has become possible since
};
