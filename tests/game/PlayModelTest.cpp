// The rules of a turn on the play screen's model alone: no scene, no store, no clock.
// Board of most tests (index = row * 5 + column, row 0 at the bottom):
//   20: 4 + 5 x 1
//   15: 2 - 3 + 6
//   10: 3 x 3 - 1
//    5: 8 + 1 x 9
//    0: 4 + 5 - 2

#include "game/PlayModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <type_traits>

#include "core/Counters.h"
#include "game/BoardRepair.h"
#include "rules/Evaluation.h"
#include "rules/RandomSource.h"
#include "tests/game/BoardRows.h"

namespace {

using play::boardFromRows;
using play::openBoard;
using Pick = PlayModel::Pick;
using Tick = PlayModel::Tick;

// Checked at compile time: a copy would need a second owner for the level held by the unique_ptr.
static_assert(!std::is_copy_constructible_v<PlayModel>, "one game has one model: the level is owned");

// Sets the board directly instead of dealing one, so the indexes in the tests are known. Returning
// the local works without a copy constructor because it is moved or built in place.
PlayModel modelOn(const Board& board) {
    PlayModel model;
    model.board = board;
    model.gameLevel = std::make_unique<GameLevel>(1);
    return model;
}

// Ignores what pick returns, so a refused index would leave a shorter chain without a failure
// here. Use it only with chains known to be valid on the board.
void pickAll(PlayModel& model, std::initializer_list<int> indexes) {
    for (int index : indexes) model.pick(index);
}

// [SECTION] The chain

TEST(PlayModel, PicksAlternateNumbersAndOperatorsAndOnlyTheLastComesBack) {
    struct Case {
        const char* what;
        std::vector<int> picks;
        Pick lastPick;
        std::vector<int> selection;
        int shown;
    };
    // The shown value stays 0 for one or two cells and starts with the third: 4 + 1 shows 5. A
    // trailing operator is left out, so 4 + 5 x still shows 9. A refused pick leaves the selection
    // as it was, and picking the last cell again takes it off, so 4 + falls back to 4.
    const Case cases[] = {
        {"an operator cannot start a chain", {1}, Pick::PickRefused, {}, 0},
        {"a number starts it", {0}, Pick::PickStarted, {0}, 0},
        {"two numbers never follow each other", {0, 2}, Pick::PickRefused, {0}, 0},
        {"nor two operators", {0, 1, 3}, Pick::PickRefused, {0, 1}, 0},
        {"tiles far apart may follow each other", {0, 1, 24}, Pick::PickAdded, {0, 1, 24}, 5},
        {"the last tile comes back", {0, 1, 1}, Pick::PickRemoved, {0}, 0},
        {"an earlier tile does not", {0, 1, 2, 0}, Pick::PickRefused, {0, 1, 2}, 9},
        {"a chain ending on an operator shows its value so far", {0, 1, 2, 8}, Pick::PickAdded, {0, 1, 2, 8}, 9},
        {"three numbers and two operators", {15, 6, 17, 18, 20}, Pick::PickAdded, {15, 6, 17, 18, 20}, 9},
        {"an index with no cell", {0, 1, 25}, Pick::PickRefused, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayModel model = modelOn(openBoard());
        // Starting as refused is harmless, since each case has at least one pick that overwrites
        // it.
        Pick last = Pick::PickRefused;
        for (int index : c.picks) last = model.pick(index);
        EXPECT_EQ(last, c.lastPick);
        EXPECT_EQ(model.selection, c.selection);
        EXPECT_EQ(model.shownTotal(), c.shown);
    }
}

TEST(PlayModel, BlocksAreNeverPickedAndOnlyAChainEndingOnANumberMakesNine) {
    PlayModel model = modelOn(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "U + 1 x 9", "4 + 5 - 2"}));
    // Index 5 is the block at the left of the second row from the bottom. It is refused even as
    // the first pick, where a number would start a chain.
    EXPECT_EQ(model.pick(5), Pick::PickRefused);
    pickAll(model, {0, 1, 2});
    EXPECT_TRUE(model.makesNine());
    model.pick(3);  // 4 + 5 -
    // The two totals part here: the strict total of 4 + 5 - is 0 because the chain is incomplete,
    // while the shown total still reads 9. makesNine has to follow the strict one, or a chain with
    // a dangling minus could be taken.
    EXPECT_EQ(model.currentTotal(), 0);
    EXPECT_EQ(model.shownTotal(), 9);
    EXPECT_FALSE(model.makesNine());
}

TEST(PlayModel, CombosCountFromTheThirdCellWithoutATrailingOperatorAndIncludeTheBlocks) {
    const Board withBlock = boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B + 1 x 9", "4 + 5 - 2"});
    struct Case {
        const char* what;
        Board board;
        std::vector<int> chain;
        int cells;
        int points;
    };
    // The points fit 10 for a number, 50 for plus or minus, 100 for x and 1 for a block. So 4 + 5
    // is 10 + 50 + 10 = 70, and the block pointing at the 4 makes it 71 without raising the cell
    // count. With a trailing x the count stays 3 but the points rise by 100 to 170. Below three
    // cells both are 0.
    const Case cases[] = {
        {"4 + 5", openBoard(), {0, 1, 2}, 3, 70},
        {"3 x 3", openBoard(), {10, 11, 12}, 3, 120},
        {"2 - 3 + 6 + 4", openBoard(), {15, 16, 17, 18, 19, 21, 20}, 7, 190},
        {"4 + 5 and a block", withBlock, {0, 1, 2}, 3, 71},
        {"8 + 1", openBoard(), {5, 6, 7}, 3, 70},
        {"4 + 5 x: the x would go too", openBoard(), {0, 1, 2, 8}, 3, 170},
        {"two cells make no combo", openBoard(), {0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayModel model = modelOn(c.board);
        for (int index : c.chain) model.pick(index);
        EXPECT_EQ(model.comboCount(), c.cells);
        EXPECT_EQ(model.comboPoints(), c.points);
    }
}

// [SECTION] The countdown

TEST(PlayModel, CountdownWarnsInItsLastTwoSecondsAndEnds) {
    PlayModel model = modelOn(openBoard());
    model.startCountdown(5);
    EXPECT_FALSE(model.isBetweenTurns);
    EXPECT_EQ(model.remainingSeconds, 5);
    std::vector<Tick> ticks;
    for (int second = 0; second < 5; ++second) ticks.push_back(model.tick());
    // Each tick answers for the seconds left after it: 4 and 3 are running, 2 and 1 are warnings,
    // and 0 ends the turn.
    EXPECT_EQ(ticks, (std::vector<Tick>{Tick::TickRunning, Tick::TickRunning, Tick::TickWarning, Tick::TickWarning,
                                        Tick::TickTimesUp}));
    model.stopCountdown(5);
    EXPECT_EQ(model.remainingSeconds, 5) << "the next turn is whole again";

    model.startCountdown(60);  // a gold rush's turn
    // 15 of 60 seconds gone leaves 45, which is 75 percent of the bar.
    EXPECT_FLOAT_EQ(model.progress(15.f, 60), 75.f);
    EXPECT_FLOAT_EQ(model.progress(0.f, 0), 0.f) << "a turn of no length shows an empty bar, not a division by 0";
}

TEST(PlayModel, ATapTakesANineOnlyWithMoreThanOneSecondLeftAndOnce) {
    PlayModel model = modelOn(openBoard());
    pickAll(model, {0, 1});
    // The chain is still 4 + when the countdown starts, so the first refusal comes from the chain
    // and not from the time. The later checks change one condition at a time.
    model.startCountdown(5);
    EXPECT_FALSE(model.canTakeByTap()) << "4 + is no 9";
    model.pick(2);
    EXPECT_TRUE(model.canTakeByTap());
    model.isTakingChain = true;
    EXPECT_FALSE(model.canTakeByTap()) << "a take is under way";
    model.isTakingChain = false;
    // Four ticks bring 5 seconds down to 1, where the nine is still selected but a tap could
    // collide with the end of the turn.
    for (int i = 0; i < 4; ++i) model.tick();
    EXPECT_EQ(model.remainingSeconds, 1);
    EXPECT_FALSE(model.canTakeByTap()) << "the turn ends by itself";
}

// [SECTION] Taking a chain

// Items and the gold rush's CLEAR remove cells that are not the selection: the blocks that go are
// those pointing at the cells removed, never at the chain being picked.
TEST(PlayModel, RemovalTakesTheBlocksThatPointAtTheGivenIndexesNotAtTheSelection) {
    // 5 points down at 0; 9 points left at 8; 13 (row 2) points up at 18.
    PlayModel model = modelOn(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 U 1", "B + 1 x L", "4* + 5 - 2"}));
    pickAll(model, {0, 1, 2});  // the selection: 4* + 5, which 5 points at
    // 8 is an x and 18 a plus. 13 is the block pointing at 18, listed by hand to show that it is
    // not added a second time.
    std::vector<int> indexes{8, 18, 13};
    const PlayModel::Removal removal = model.removeCells(indexes, true);
    // removeCells appends to the caller's vector, so it now names the cells given followed by the
    // blocks that go with them. Later steps can use the same list.
    EXPECT_EQ(indexes, (std::vector<int>{8, 18, 13, 9})) << "13 was listed itself; 9 points at 8; 5 stays";
    EXPECT_EQ(removal.indexes, indexes);
    ASSERT_EQ(removal.cells.size(), 4u);
    EXPECT_TRUE(removal.cells[2].isBlock());
    // The two blocks at 13 and 9 are left out here, which leaves the x and the plus.
    EXPECT_EQ(removal.nonBlocks.size(), 2u);
    for (int gone : indexes) EXPECT_FALSE(model.board.count(gone)) << gone;
    EXPECT_TRUE(model.board.count(5));
    // The gold 4 at index 0 is selected but was not removed, so it does not count yet.
    EXPECT_EQ(model.goldCount, 0);

    // The chain itself, with its block and its gold cell.
    std::vector<int> chain = model.selection;
    // Now block 5 goes, because the cell it points at is in the list. The gold cell at 0 raises
    // the count by one and marks the turn as one that took gold.
    model.removeCells(chain, true);
    EXPECT_EQ(chain, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(model.goldCount, 1);
    EXPECT_TRUE(model.goldTakenThisTurn);
}

TEST(PlayModel, LettingAChainGoReportsItsCellsAndChangesNothing) {
    PlayModel model = modelOn(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "B + 1 x 9", "4* + 5 - 2"}));
    const Board before = model.board;
    std::vector<int> indexes{0, 1, 2, 2};  // listed twice: reported once
    // The false asks for the report alone. The block at 5 is still found and listed, but the board
    // stays whole and the gold 4 at index 0 is not counted.
    const PlayModel::Removal removal = model.removeCells(indexes, false);
    EXPECT_EQ(removal.indexes, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(model.board, before);
    EXPECT_EQ(model.goldCount, 0);
    EXPECT_FALSE(model.goldTakenThisTurn);
}

TEST(PlayModel, ScoreAddsThePointsOfTheCellsAndStopsAtTheLargestCount) {
    PlayModel model = modelOn(openBoard());
    const std::vector<QuontaNode> fourPlusFive{QuontaNode::numberCell(4), QuontaNode::operatorCell(OpPlus),
                                               QuontaNode::numberCell(5)};
    EXPECT_EQ(model.addScore(fourPlusFive), 70);
    EXPECT_EQ(model.addScore(fourPlusFive), 140);
    // Only 10 short of the limit, so adding 70 would pass it by 60; the score must stop at the
    // limit.
    model.score = Counters::kMaxCounter - 10;
    EXPECT_EQ(model.addScore(fourPlusFive), Counters::kMaxCounter);
}

TEST(PlayModel, EveryTenthTurnPaysASilverCoin) {
    // 0 and -10 are multiples of ten as well, but only positive turn counts pay.
    for (int turns : {1, 9, 11, 19, 0, -10}) EXPECT_FALSE(PlayModel::paysSilverCoin(turns)) << turns;
    for (int turns : {10, 20, 130}) EXPECT_TRUE(PlayModel::paysSilverCoin(turns)) << turns;
}

// A whole good turn as the play screen runs it, on the model alone.
TEST(PlayModel, ATakenChainScoresCountsFallsAndRefillsTheBoard) {
    PlayModel model = modelOn(openBoard());
    // One turn before a multiple of ten, so the countTurn below reaches 10 and pays the coin.
    model.turns = 9;
    pickAll(model, {0, 1, 2});
    model.startCountdown(5);
    ASSERT_TRUE(model.makesNine());

    // The level judges the chain against the board it was taken from. After removeCells those
    // cells are gone, so the copy has to be made first.
    const Board before = model.board;
    std::vector<int> indexes = model.selection;
    const PlayModel::Removal removal = model.removeCells(indexes, true);
    model.addScore(removal.cells);
    model.reportToLevel(GameEventTurnEnded, removal.indexes, before);
    EXPECT_TRUE(PlayModel::paysSilverCoin(model.countTurn()));
    // drop needs the list as removeCells left it, since blocks taken along leave gaps too. No
    // block points at this chain, so the gaps are 0, 1 and 2.
    const std::vector<TileFall> falls = model.drop(indexes);
    EXPECT_EQ(falls.size(), 12u) << "four cells above each of three gaps";
    // The columns moved down one row: the 8 from index 5 is now at 0, the 4 from 20 is at 15, and
    // the gap has risen to the top.
    EXPECT_EQ(model.board.at(0), QuontaNode::numberCell(8));
    EXPECT_EQ(model.board.at(15), QuontaNode::numberCell(4));
    EXPECT_FALSE(model.board.count(20));

    SeededRandomSource source(7);
    // Refilling comes after the fall, so the new cells go to 20, 21 and 22 in the top row and not
    // into the gaps at the bottom.
    const auto filled = model.refill(TileOdds{}, source);
    EXPECT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled.front().first, 20);
    EXPECT_EQ(model.board.size(), 25u);
    for (const auto& [index, cell] : model.board) EXPECT_TRUE(BoardRepair::isSound(cell)) << index;
    // Removing cells leaves the selection alone, so it is cleared here; otherwise the next turn
    // would start with indexes that now hold other cells.
    model.clearSelection();
    model.stopCountdown(5);

    EXPECT_EQ(model.score, 70);
    EXPECT_EQ(model.turns, 10);
    EXPECT_TRUE(model.selection.empty());
    EXPECT_EQ(model.remainingSeconds, 5);
}

TEST(PlayModel, AFailedChainOfTwoOrMoreTurnsOneOfItsCellsIntoABlock) {
    for (const std::vector<int>& chain : {std::vector<int>{0, 1}, std::vector<int>{0, 1, 20}}) {
        PlayModel model = modelOn(openBoard());
        const Board before = model.board;
        for (int index : chain) model.pick(index);
        // Two sources with the same seed give the same draws. The second is kept unused for the
        // replay, because the first has moved on once penalize has drawn from it.
        SeededRandomSource source(3), again(3);
        const std::optional<PlayModel::Penalty> penalty = model.penalize(source);
        ASSERT_TRUE(penalty.has_value());
        // Which cell is hit depends on the draw, so the test only asks that it belongs to the
        // chain. The loop below then shows that no other cell changed.
        EXPECT_NE(std::find(chain.begin(), chain.end(), penalty->index), chain.end());
        EXPECT_TRUE(penalty->block.isBlock());
        EXPECT_EQ(penalty->block.gold, 0);
        EXPECT_EQ(model.board.at(penalty->index), penalty->block);
        for (const auto& [index, cell] : model.board) {
            if (index == penalty->index) continue;
            EXPECT_EQ(cell, before.at(index)) << index;
        }
        PlayModel replay = modelOn(openBoard());
        for (int index : chain) replay.pick(index);
        EXPECT_EQ(replay.penalize(again)->index, penalty->index) << "the same draws make the same block";
    }
    // An empty chain or a single number costs nothing: no penalty is returned and the board stays
    // as dealt.
    for (const std::vector<int>& chain : {std::vector<int>{}, std::vector<int>{0}}) {
        PlayModel model = modelOn(openBoard());
        for (int index : chain) model.pick(index);
        SeededRandomSource source(3);
        EXPECT_FALSE(model.penalize(source).has_value());
        EXPECT_EQ(model.board, openBoard());
    }
}

// [SECTION] The board

TEST(PlayModel, ADealtBoardIsWholeSoundAndTheSameForTheSameDraws) {
    PlayModel first, second;
    // Separate sources with one seed, since a shared one would give the second deal different
    // draws.
    SeededRandomSource a(11), b(11);
    first.deal(TileOdds{StoneChance50, GoldChance20}, a);
    second.deal(TileOdds{StoneChance50, GoldChance20}, b);
    EXPECT_EQ(first.board.size(), 25u);
    for (const auto& [index, cell] : first.board) EXPECT_TRUE(BoardRepair::isSound(cell)) << index;
    EXPECT_EQ(first.board, second.board);

    PlayModel loaded;
    // 12 is no valid number and OpNone is no operator, so the cell can only become a block. The
    // other 24 indexes are missing and get filled in.
    loaded.board = {{3, QuontaNode{OpNone, 12, StoneUp, 0, 0}}};
    loaded.completeBoard();
    EXPECT_EQ(loaded.board.size(), 25u);
    EXPECT_TRUE(loaded.board.at(3).isBlock()) << "a damaged cell becomes a block";
}

TEST(PlayModel, TheHintIsAChainToNineOfBoardIndexesAndNoneIsLeftOnAStuckBoard) {
    PlayModel model = modelOn(openBoard());
    const std::vector<int> hint = model.hintIndexes();
    // The shortest chain that can make 9 is a number, an operator and a number, so a real hint has
    // at least three indexes.
    ASSERT_GE(hint.size(), 3u);
    EXPECT_EQ(totalFromAnswers(hint, model.board, false), 9);
    EXPECT_TRUE(model.canStillPlay());

    // The only chain of three here is 1 + 1, which makes 2. With no third number and no second
    // operator nothing can reach 9.
    PlayModel stuck = modelOn(boardFromRows({"1 U U U U", "U U U U U", "U U U U U", "U U U U U", "1 U U U +"}));
    EXPECT_FALSE(stuck.canStillPlay());
    EXPECT_TRUE(stuck.hintIndexes().empty());
}

TEST(PlayModel, ItemsSwapCellsInPlaceAndDropTheirGold) {
    PlayModel model = modelOn(boardFromRows({"4 + 5 x 1", "2 - 3 + 6", "3 x 3 - 1", "8 + 1 x 9", "4* + 5 - 2"}));
    // The list is out of order, names 0 twice and asks for 40, which is off the board. The answer
    // holds the cells changed, once each, with the lowest index first.
    const auto numbers = model.replaceWithNumber(9, {2, 0, 0, 40});
    ASSERT_EQ(numbers.size(), 2u) << "once each, and no cell at 40";
    EXPECT_EQ(numbers[0].first, 0);
    EXPECT_EQ(model.board.at(0), QuontaNode::numberCell(9));
    EXPECT_EQ(model.board.at(2), QuontaNode::numberCell(9));

    // An item may change the kind of a cell: the 9 just placed at 0 becomes a minus and the 8 at 5
    // becomes an x.
    const auto operators = model.replaceWithOperators({{0, OpMinus}, {5, OpMultiply}});
    EXPECT_EQ(operators.size(), 2u);
    EXPECT_EQ(model.board.at(0), QuontaNode::operatorCell(OpMinus));
    EXPECT_EQ(model.board.at(5), QuontaNode::operatorCell(OpMultiply));
}

}  // namespace
