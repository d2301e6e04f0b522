/*
 * Tests how runs of random cells are drawn and then, when the guarantee flag is set, adjusted so
 * that a new board holds an 8, a 1 and a plus where its cells allow it. Exact cases script the
 * odds draws and fix the engine seed, so the same cells can be produced with and without the
 * adjustment and compared. Statistical cases use a seeded source and check frequencies within a
 * tolerance, which keeps them repeatable. The generator appends to the vector it is given, and
 * several tests rely on that.
 */
#include "rules/TileGenerator.h"

#include "tests/rules/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using rules_test::ScriptedRandomSource;

// These three values build draw scripts. A number takes a second draw for gold, so it is written
// as kNumber followed by a gold value, while an operator takes kOperator alone.
constexpr double kNumber = 0.1;    // below 0.55: a number
constexpr double kOperator = 0.9;  // at or above 0.55: an operator
constexpr double kPlain = 0.99;    // gold draw that misses GoldChance5

// Runs the generator once into an empty vector. Running out of draws fails inside the scripted
// source and leftover draws fail here, so a script also pins exactly how many draws the cells
// take.
std::vector<QuontaNode> generate(const std::vector<double>& draws, std::uint32_t seed, int count, bool guarantee,
                                 StonePossibilities stone = StoneChanceNone, GoldPossibilities gold = GoldChance5) {
    ScriptedRandomSource random(draws, seed);
    std::vector<QuontaNode> cells;
    generateRandomNumbersAndOperators(count, cells, guarantee, stone, gold, random);
    EXPECT_EQ(random.drawsTaken(), draws.size()) << "every scripted draw is used";
    return cells;
}

// The first engine seed under which a refill with these draws gives cells that match.
std::uint32_t seedWhere(const std::vector<double>& draws, int count,
                        const std::function<bool(const std::vector<QuontaNode>&)>& wanted) {
    // Searches with the guarantee off, so the predicate sees the cells as drawn. Since the draws
    // and the seed fix the outcome, a caller can pass the returned seed back with the guarantee on
    // and know what the adjustment started from.
    for (std::uint32_t seed = 0; seed < 100000; ++seed)
        if (wanted(generate(draws, seed, count, false))) return seed;
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}

std::vector<int> numbersOf(const std::vector<QuontaNode>& cells) {
    std::vector<int> numbers;
    for (const auto& cell : cells)
        if (cell.isNumber()) numbers.push_back(cell.number);
    return numbers;
}

bool holdsNumber(const std::vector<QuontaNode>& cells, int value) {
    auto numbers = numbersOf(cells);
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

TEST(SeededRandomSource, FollowsTheLrand48Sequence) {
    // srand48 sets state shared by the whole process, so nothing else may call lrand48 between
    // this line and the end of the loop.
    srand48(20240601);
    SeededRandomSource seeded(20240601);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(seeded.nextRand48(), lrand48()) << "draw " << i;
}

TEST(IntegerPicker, StaysInItsClosedRange) {
    IntegerPicker picker(7);
    std::array<int, 9> seen{};
    for (int i = 0; i < 9000; ++i) {
        const int value = picker.pick(1, 9);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 9);
        ++seen[value - 1];
    }
    // 9000 picks over nine values average 1000 each; the margin of 150 is about five standard
    // deviations.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
    EXPECT_EQ(picker.pick(4, 4), 4);
    // This range holds 2^32 values, one more than a 32-bit unsigned integer can express, so a span
    // computed as high - low + 1 in 32 bits would wrap to 0.
    const int wide = picker.pick(INT32_MIN, INT32_MAX);
    (void)wide;  // the whole range is legal; the point is no overflow (UBSan watches)
}

TEST(TileGenerator, DrawsCellsAtTheOddsOfEachClass) {
    struct Case {
        StonePossibilities stone;
        GoldPossibilities gold;
        double blocks;
        double goldNumbers;
    } cases[] = {
        {StoneChanceNone, GoldChance5, 0.0, 0.05},  {StoneChance10, GoldChance20, 0.10, 0.20},
        {StoneChance25, GoldChance60, 0.25, 0.60},  {StoneChance50, GoldChanceAll, 0.50, 1.0},
        {StoneChance60, GoldChance5, 0.60, 0.05},   {StoneChanceNone, GoldChanceNone, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SeededRandomSource random(12345);
        std::vector<QuontaNode> cells;
        // 800 runs of 25 cells collect 20000 cells in one vector. The guarantee stays off because
        // forcing in 8s, 1s and pluses would skew the frequencies measured below.
        for (int run = 0; run < 800; ++run)
            generateRandomNumbersAndOperators(25, cells, false, c.stone, c.gold, random);
        const double total = static_cast<double>(cells.size());
        std::array<double, 10> values{};
        std::array<double, 4> directions{};
        double blocks = 0, numbers = 0, gold = 0, plus = 0, minus = 0, times = 0;
        for (const auto& cell : cells) {
            ASSERT_EQ(cell.spare, 0);
            if (cell.isBlock()) {
                ++blocks;
                ASSERT_EQ(cell.gold, 0);
                ASSERT_GE(cell.stoneDirection, 0);
                ASSERT_LE(cell.stoneDirection, 3);
                ++directions[cell.stoneDirection];
            } else if (cell.isNumber()) {
                ++numbers;
                ASSERT_EQ(cell.op, OpNone);
                // Must come before the count below, since the value is used as an index into a
                // ten-element array.
                ASSERT_LE(cell.number, 9);
                ++values[cell.number];
                gold += cell.isGold();
            } else {
                ASSERT_EQ(cell.number, 0);
                ASSERT_EQ(cell.gold, 0);
                plus += cell.op == OpPlus;
                minus += cell.op == OpMinus;
                times += cell.op == OpMultiply;
            }
        }
        // The number-or-operator draw happens only for cells that are not blocks, so those shares
        // are measured against the open cells: 0.55 for numbers and 0.15 for each operator add up
        // to 1. Gold is measured against numbers alone for the same reason.
        const double open = total - blocks;
        SCOPED_TRACE(testing::Message() << "stone odds " << c.stone << ", gold odds " << c.gold);
        EXPECT_NEAR(blocks / total, c.blocks, 0.02);
        EXPECT_NEAR(numbers / open, 0.55, 0.02);
        EXPECT_NEAR(plus / open, 0.15, 0.02);
        EXPECT_NEAR(minus / open, 0.15, 0.02);
        EXPECT_NEAR(times / open, 0.15, 0.02);
        EXPECT_NEAR(gold / numbers, c.goldNumbers, 0.02);
        for (int v = 1; v <= 9; ++v) EXPECT_NEAR(values[v] / numbers, 1.0 / 9, 0.015) << "value " << v;
        // Rows without stone odds produce no blocks, and the division would then be 0 / 0.
        if (blocks > 0) {
            for (double d : directions) EXPECT_NEAR(d / blocks, 0.25, 0.02);
        }
    }
}

TEST(TileGenerator, TakesTheDrawsOfEachCellInOrder) {
    // Block draw, then number-or-operator, then (numbers) the gold draw; one engine for the run.
    ScriptedRandomSource random({/*cell 1*/ 0.05, /*cell 2*/ 0.5, kNumber, 0.3, /*cell 3*/ 0.5, kOperator}, 99);
    std::vector<QuontaNode> cells;
    generateRandomNumbersAndOperators(3, cells, false, StoneChance10, GoldChance60, random);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0].isBlock());
    EXPECT_TRUE(cells[1].isNumber());
    EXPECT_TRUE(cells[1].isGold()) << "0.3 is below the 0.60 gold chance";
    EXPECT_TRUE(cells[2].isOperator());
    // The block stops after one draw, the gold number takes three and the operator two: 1 + 3 + 2
    // = 6.
    EXPECT_EQ(random.drawsTaken(), 6u);
    EXPECT_EQ(random.seedsTaken(), 1);
}

TEST(TileGenerator, AnOddsDrawAtTheChanceItselfMisses) {
    // u must be strictly below the chance: 0.55 is an operator, 0.1 on StoneChance10 no block,
    // and with GoldChanceAll only the top of the sequence (exactly 1.0) misses the gold mark.
    const auto cells = generate({0.10, 0.55, 0.10, kNumber, 1.0, 0.0999}, 3, 3, false,
                                StoneChance10, GoldChanceAll);
    // The first cell uses 0.10 and 0.55, the second 0.10, kNumber and 1.0, and the third stops at
    // 0.0999.
    EXPECT_TRUE(cells[0].isOperator());
    EXPECT_TRUE(cells[1].isNumber());
    EXPECT_FALSE(cells[1].isGold());
    EXPECT_TRUE(cells[2].isBlock()) << "0.0999 is below 0.10";

    // Two draws are enough for this number because StoneChanceNone takes no block draw at all.
    const auto gold = generate({kNumber, 0.99999}, 3, 1, false, StoneChanceNone, GoldChanceAll);
    EXPECT_TRUE(gold[0].isGold());
}

TEST(TileGenerator, ARefillKeepsEveryCellAsDrawn) {
    const std::vector<double> draws{kNumber, kPlain, kNumber, kPlain, kOperator, kOperator};
    // Looks for a seed whose cells lack an 8, a 1 and a plus, so that each of the three
    // adjustments has something to do.
    const auto seed = seedWhere(draws, 4, [](const std::vector<QuontaNode>& cells) {
        return !holdsNumber(cells, 8) && !holdsNumber(cells, 1) && cells[2].op != OpPlus && cells[3].op != OpPlus;
    });
    const auto refill = generate(draws, seed, 4, false);
    EXPECT_FALSE(holdsNumber(refill, 8));
    EXPECT_FALSE(holdsNumber(refill, 1));

    // Same draws and seed, now with the guarantee: the first number turns into the 8, the second
    // into the 1 and the first operator into the plus. The second operator must stay as it was
    // drawn.
    const auto fresh = generate(draws, seed, 4, true);
    EXPECT_EQ(fresh[0].number, 8);
    EXPECT_EQ(fresh[1].number, 1);
    EXPECT_EQ(fresh[2].op, OpPlus);
    EXPECT_EQ(fresh[3].op, refill[3].op);
}

TEST(TileGenerator, TheOneOneTurnedIntoTheEightIsPutBackElsewhere) {
    const std::vector<double> draws{kOperator, kNumber, kPlain, kNumber, kPlain, kNumber, kPlain};
    // Wants the only 1 to sit in the first number, the very cell that the missing 8 will
    // overwrite. A check for the 1 made before placing the 8 would find it present and leave the
    // board without one.
    const auto seed = seedWhere(draws, 4, [](const std::vector<QuontaNode>& cells) {
        return cells[1].number == 1 && cells[2].number != 1 && cells[2].number != 8 && cells[3].number != 1 &&
               cells[3].number != 8;
    });
    const auto drawn = generate(draws, seed, 4, false);
    const auto fresh = generate(draws, seed, 4, true);
    EXPECT_EQ(fresh[1].number, 8) << "the first number becomes the 8";
    EXPECT_EQ(fresh[2].number, 1) << "so the next number that is not an 8 becomes the 1";
    EXPECT_EQ(fresh[3].number, drawn[3].number);
}

// The 8 takes precedence: with one number on the board, turning it into a 1 afterwards would
// destroy the 8 just placed.
TEST(TileGenerator, ALoneNumberBecomesTheEightAndNoOne) {
    const std::vector<double> draws{kOperator, kNumber, kPlain, kOperator};
    const auto seed = seedWhere(draws, 3, [](const std::vector<QuontaNode>& cells) {
        return cells[1].number != 1 && cells[1].number != 8;
    });
    const auto fresh = generate(draws, seed, 3, true);
    EXPECT_EQ(numbersOf(fresh), std::vector<int>{8});
}

TEST(TileGenerator, FixesOnlyTheCellsOfItsOwnRunAndNeverABlock) {
    // These two cells stand for an earlier run. An adjustment that scanned the whole vector would
    // turn the 5 into an 8 and the minus into a plus.
    std::vector<QuontaNode> cells{QuontaNode::numberCell(5), QuontaNode::operatorCell(OpMinus)};
    // Both draws are below 0.50, so the new run is two blocks and offers nothing to adjust.
    ScriptedRandomSource random({0.01, 0.01}, 1);
    generateRandomNumbersAndOperators(2, cells, true, StoneChance50, GoldChance5, random);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].number, 5);
    EXPECT_EQ(cells[1].op, OpMinus);
    EXPECT_TRUE(cells[2].isBlock());
    EXPECT_TRUE(cells[3].isBlock());
}

TEST(TileGenerator, ARunOfNoCellsAppendsNothing) {
    std::vector<QuontaNode> cells{QuontaNode::numberCell(5)};
    for (int count : {0, -3}) {
        // With an empty script, even a single odds draw would fail the test.
        ScriptedRandomSource random({}, 1);
        generateRandomNumbersAndOperators(count, cells, true, StoneChance25, GoldChance5, random);
        EXPECT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0].number, 5);
        EXPECT_EQ(random.drawsTaken(), 0u);
    }
}

TEST(TileGenerator, EveryNewBoardKeepsItsPromises) {
    std::vector<TileOdds> modes;
    // Covers levels 1 to 14, including the heavier odds of level 13, and then the gold rush odds:
    // 15 modes with 2000 boards each.
    for (int level = 1; level <= 14; ++level) modes.push_back(campaignInitialOdds(level));
    modes.push_back(kGoldRushOdds);
    SeededRandomSource random(777);
    for (const TileOdds odds : modes) {
        for (int board = 0; board < 2000; ++board) {
            std::vector<QuontaNode> cells;
            generateRandomNumbersAndOperators(25, cells, true, odds.stone, odds.gold, random);
            ASSERT_EQ(cells.size(), 25u);
            const auto numbers = numbersOf(cells);
            const bool anyOperator = std::any_of(cells.begin(), cells.end(), [](auto& c) { return c.isOperator(); });
            const bool anyPlus = std::any_of(cells.begin(), cells.end(),
                                             [](auto& c) { return c.isOperator() && c.op == OpPlus; });
            // Also true when there are no numbers, since all_of holds for an empty range. A 1 is
            // therefore demanded only when some number other than 8 is left to carry it; a board
            // whose numbers are 8 and 8 may go without.
            const bool allEights = std::all_of(numbers.begin(), numbers.end(), [](int v) { return v == 8; });
            if (!numbers.empty()) {
                ASSERT_TRUE(holdsNumber(cells, 8));
            }
            if (anyOperator) {
                ASSERT_TRUE(anyPlus);
            }
            if (!allEights) {
                ASSERT_TRUE(holdsNumber(cells, 1));
            }
        }
    }
}

TEST(TileGenerator, SingleDrawsMakePlainCellsUniformly) {
    SeededRandomSource random(5);
    std::array<int, 10> values{};
    std::array<int, 6> kinds{};
    for (int i = 0; i < 9000; ++i) {
        const QuontaNode number = generateRandomNumber(random);
        ASSERT_TRUE(number.isNumber());
        ASSERT_LE(number.number, 9);
        ASSERT_EQ(number.gold, 0);
        ASSERT_EQ(number.op, OpNone);
        ++values[number.number];
        const QuontaNode op = generateRandomOperator(random);
        ASSERT_TRUE(op.isOperator());
        ASSERT_EQ(op.gold, 0);
        ++kinds[op.op];
    }
    // The expected counts are 9000 / 9 = 1000 for each value and 9000 / 3 = 3000 for each
    // operator.
    for (int v = 1; v <= 9; ++v) EXPECT_NEAR(values[v], 1000, 150);
    for (Op op : {OpPlus, OpMinus, OpMultiply}) EXPECT_NEAR(kinds[op], 3000, 250);
}

TEST(TileGenerator, TheGameSourcesWork) {
    std::vector<QuontaNode> cells;
    // These overloads take no random source, so only properties that hold for every outcome can be
    // checked.
    generateRandomNumbersAndOperators(25, cells, true, StoneChanceNone, GoldChance5);
    ASSERT_EQ(cells.size(), 25u);
    EXPECT_TRUE(generateRandomNumber().isNumber());
    EXPECT_TRUE(generateRandomOperator().isOperator());
    SystemRandomSource system;
    for (int i = 0; i < 1000; ++i) {
        const double u = system.oddsDraw();
        ASSERT_GE(u, 0.0);
        // The upper bound is inclusive, which is why a gold chance of 1.0 can still be missed by a
        // draw of exactly 1.0.
        ASSERT_LE(u, 1.0);
    }
}

}  // namespace
