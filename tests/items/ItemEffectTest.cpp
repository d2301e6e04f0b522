#include "items/ItemEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "rules/RandomSource.h"
#include "tests/game/BoardRows.h"

namespace {

using play::boardFromRows;

// Blocks at 0 (dot down), 7 (left), 18 (right) and 24 (up).
const Board kFourBlocks = boardFromRows({
    "4 + 5 x U",
    "2 - 3 R 6",
    "3 x 3 - 1",
    "8 + L x 9",
    "B + 5 - 2",
});
const Board kNoBlocks = boardFromRows({
    "4 + 5 x 1",
    "2 - 3 + 6",
    "3 x 3 - 1",
    "8 + 1 x 9",
    "4 + 5 - 2",
});
const Board kOneBlock = boardFromRows({
    "4 + 5 x 1",
    "2 - 3 + 6",
    "3 x R - 1",
    "8 + 1 x 9",
    "4 + 5 - 2",
});
const Board kSixBlocks = boardFromRows({
    "4 + 5 x U",
    "2 U 3 R 6",
    "3 x 3 - 1",
    "8 L L x 9",
    "B + 5 - 2",
});
const Board kOnlyNumbers = boardFromRows({"1 2 3 4 5", "6 7 8 9 1", "2 3 4 5 6", "7 8 9 1 2", "3 4 5 6 7"});
const Board kOnlyOperators = boardFromRows({"+ - x + -", "x + - x +", "- x + - x", "+ - x + -", "x + - x +"});
const Board kNoOddNumbers = boardFromRows({"4 + 2 x U", "2 - 8 R 6", "6 x 4 - 2", "8 + L x 2", "B + 4 - 2"});

std::vector<int> where(const Board& board, const std::function<bool(const QuontaNode&)>& is) {
    std::vector<int> found;
    for (const auto& [index, cell] : board) {
        if (is(cell)) found.push_back(index);
    }
    return found;
}
bool isNumber(const QuontaNode& c) { return c.isNumber(); }
bool isOperator(const QuontaNode& c) { return c.isOperator(); }
bool isBlock(const QuontaNode& c) { return c.isBlock(); }
bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// What a case expects of the plan and of the board it leaves.
using Check = std::function<void(const ItemEffect& effect, const Board& before, const Board& after)>;

Check nothing() {
    return [](const ItemEffect& effect, const Board& before, const Board& after) {
        EXPECT_FALSE(effect.hasEffect);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(effect.removed.empty() && effect.replaced.empty() && effect.flipped < 0);
    };
}
Check removes(std::vector<int> expected) {
    return [expected](const ItemEffect& effect, const Board& before, const Board& after) {
        EXPECT_TRUE(effect.hasEffect);
        EXPECT_TRUE(effect.removesCells());
        EXPECT_EQ(effect.removed, expected);
        EXPECT_EQ(after.size(), before.size() - expected.size());
        for (int index : expected) EXPECT_FALSE(after.count(index)) << index;
    };
}
Check removesOneOf(bool (*kind)(const QuontaNode&)) {
    return [kind](const ItemEffect& effect, const Board& before, const Board&) {
        EXPECT_TRUE(effect.hasEffect);
        ASSERT_EQ(effect.removed.size(), 1u);
        EXPECT_TRUE(contains(where(before, kind), effect.removed[0]));
    };
}
// One cell of `from` becomes a new cell of `to`; nothing else changes.
Check replacesOne(bool (*from)(const QuontaNode&), bool (*to)(const QuontaNode&)) {
    return [from, to](const ItemEffect& effect, const Board& before, const Board& after) {
        EXPECT_TRUE(effect.hasEffect);
        ASSERT_EQ(effect.replaced.size(), 1u);
        const int index = effect.replaced[0].first;
        EXPECT_TRUE(from(before.at(index)));
        EXPECT_TRUE(to(after.at(index)));
        EXPECT_FALSE(after.at(index).isGold());
        EXPECT_EQ(after.size(), before.size());
    };
}
// Every block becomes a number or an operator.
Check replacesEveryBlock() {
    return [](const ItemEffect& effect, const Board& before, const Board& after) {
        EXPECT_TRUE(effect.hasEffect);
        EXPECT_EQ(effect.replaced.size(), where(before, isBlock).size());
        EXPECT_TRUE(where(after, isBlock).empty());
        EXPECT_EQ(after.size(), before.size());
    };
}

struct Case {
    const char* what;
    GameItemType type;
    const Board* board;
    Check check;
};

TEST(ItemEffects, EveryKindChangesTheBoardItsWayOrNotAtAll) {
    const Case cases[] = {
        {"a number goes", GameItemTypeRemoveNumber, &kFourBlocks, removesOneOf(isNumber)},
        {"no number to remove", GameItemTypeRemoveNumber, &kOnlyOperators, nothing()},
        {"an operator goes", GameItemTypeRemoveOperator, &kFourBlocks, removesOneOf(isOperator)},
        {"no operator to remove", GameItemTypeRemoveOperator, &kOnlyNumbers, nothing()},
        {"a block goes", GameItemTypeRemoveBlock, &kFourBlocks, removesOneOf(isBlock)},
        {"the one block goes", GameItemTypeRemoveBlock, &kOneBlock, removes({12})},
        {"no block to remove", GameItemTypeRemoveBlock, &kNoBlocks, nothing()},
        {"two lowest blocks", GameItemTypeRemoveTwoBlocks, &kFourBlocks, removes({0, 7})},
        {"two blocks, one there", GameItemTypeRemoveTwoBlocks, &kOneBlock, nothing()},
        {"three lowest blocks", GameItemTypeRemoveThreeBlocks, &kFourBlocks, removes({0, 7, 18})},
        {"four blocks of four", GameItemTypeRemoveFourBlocks, &kFourBlocks, removes({0, 7, 18, 24})},
        {"four lowest of six", GameItemTypeRemoveFourBlocks, &kSixBlocks, removes({0, 6, 7, 16})},
        {"five blocks, four there", GameItemTypeRemoveFiveBlocks, &kFourBlocks, nothing()},
        {"five lowest of six", GameItemTypeRemoveFiveBlocks, &kSixBlocks, removes({0, 6, 7, 16, 18})},
        {"a number turns operator", GameItemTypeReplaceNumberWithOperator, &kFourBlocks, replacesOne(isNumber, isOperator)},
        {"no number to turn", GameItemTypeReplaceNumberWithOperator, &kOnlyOperators, nothing()},
        {"an operator turns number", GameItemTypeReplaceOperatorWithNumber, &kFourBlocks, replacesOne(isOperator, isNumber)},
        {"no operator to turn", GameItemTypeReplaceOperatorWithNumber, &kOnlyNumbers, nothing()},
        {"no block to flip", GameItemTypeFlipBlock, &kNoBlocks, nothing()},
        {"all tiles go", GameItemTypeRemoveAllTiles, &kFourBlocks,
         removes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24})},
        {"all blocks go", GameItemTypeRemoveAllBlocks, &kSixBlocks, removes({0, 6, 7, 16, 18, 24})},
        {"no block at all", GameItemTypeRemoveAllBlocks, &kNoBlocks, nothing()},
        {"even numbers go", GameItemTypeRemoveEvenNumbers, &kFourBlocks, removes({4, 5, 15, 19, 20})},
        {"odd numbers go", GameItemTypeRemoveOddNumbers, &kFourBlocks, removes({2, 9, 10, 12, 14, 17, 22})},
        {"no odd number still counts", GameItemTypeRemoveOddNumbers, &kNoOddNumbers, removes({})},
        {"a block turns operator", GameItemTypeReplaceBlockWithOperator, &kFourBlocks, replacesOne(isBlock, isOperator)},
        {"no block for an operator", GameItemTypeReplaceBlockWithOperator, &kNoBlocks, nothing()},
        {"a block turns number", GameItemTypeReplaceBlockWithNumber, &kFourBlocks, replacesOne(isBlock, isNumber)},
        {"no block for a number", GameItemTypeReplaceBlockWithNumber, &kNoBlocks, nothing()},
        {"every block replaced", GameItemTypeReplaceAllBlocks, &kSixBlocks, replacesEveryBlock()},
        {"no block to replace", GameItemTypeReplaceAllBlocks, &kNoBlocks, nothing()},
        {"an unknown kind", static_cast<GameItemType>(29), &kFourBlocks, nothing()},
    };
    for (std::uint32_t seed : {1u, 2u, 3u, 40u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            SeededRandomSource random(seed);
            const ItemEffect effect = ItemEffects::plan(c.type, *c.board, random);
            Board after = *c.board;
            ItemEffects::apply(effect, after);
            c.check(effect, *c.board, after);
        }
    }
}

TEST(ItemEffects, ARowOrAColumnGoesWhole) {
    std::set<int> rowsSeen, columnsSeen;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        SeededRandomSource random(seed);
        const ItemEffect row = ItemEffects::plan(GameItemTypeRemoveRow, kFourBlocks, random);
        ASSERT_EQ(row.removed.size(), 5u);
        const int r = row.removed[0] / 5;
        for (int c = 0; c < 5; ++c) EXPECT_EQ(row.removed[c], r * 5 + c) << "left to right";
        rowsSeen.insert(r);
        const ItemEffect column = ItemEffects::plan(GameItemTypeRemoveColumn, kFourBlocks, random);
        ASSERT_EQ(column.removed.size(), 5u);
        const int c = column.removed[0];
        for (int k = 0; k < 5; ++k) EXPECT_EQ(column.removed[k], c + 5 * k) << "bottom to top";
        columnsSeen.insert(c);
    }
    EXPECT_EQ(rowsSeen.size(), 5u);
    EXPECT_EQ(columnsSeen.size(), 5u);
}

TEST(ItemEffects, FiveTilesBecomeTheNumberWhateverTheyHeld) {
    std::set<int> turnedBlocks;
    for (int type = GameItemTypeFiveTilesToNumber1; type <= GameItemTypeFiveTilesToNumber9; ++type) {
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            SeededRandomSource random(seed);
            const ItemEffect effect = ItemEffects::plan(static_cast<GameItemType>(type), kSixBlocks, random);
            EXPECT_TRUE(effect.hasEffect);
            ASSERT_EQ(effect.replaced.size(), 5u);
            std::set<int> distinct;
            for (const auto& [index, cell] : effect.replaced) {
                distinct.insert(index);
                EXPECT_EQ(cell.number, type - 13);
                EXPECT_EQ(cell.op, OpNone);
                EXPECT_EQ(cell.stoneDirection, kSixBlocks.at(index).stoneDirection) << "kept in place";
                if (kSixBlocks.at(index).isBlock()) turnedBlocks.insert(index);
            }
            EXPECT_EQ(distinct.size(), 5u) << "five distinct cells";
        }
    }
    EXPECT_FALSE(turnedBlocks.empty()) << "blocks become numbers too";
}

TEST(ItemEffects, ThreeDistinctTilesBecomeMinusMultiplyAndPlus) {
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        SeededRandomSource random(seed);
        const ItemEffect effect = ItemEffects::plan(GameItemTypeThreeOperators, kOnlyNumbers, random);
        EXPECT_TRUE(effect.hasEffect);
        ASSERT_EQ(effect.replaced.size(), 3u);
        std::multiset<int> ops;
        std::set<int> cells;
        for (const auto& [index, cell] : effect.replaced) {
            ops.insert(cell.op);
            cells.insert(index);
            EXPECT_EQ(cell.number, 0);
        }
        EXPECT_EQ(cells.size(), 3u);
        EXPECT_EQ(ops, (std::multiset<int>{OpPlus, OpMultiply, OpMinus}));
    }
}

TEST(ItemEffects, AFlippedBlockPointsTheOtherWayAndKeepsItsSpareField) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        SeededRandomSource random(seed);
        const ItemEffect effect = ItemEffects::plan(GameItemTypeFlipBlock, kFourBlocks, random);
        EXPECT_TRUE(effect.hasEffect);
        ASSERT_TRUE(kFourBlocks.count(effect.flipped) && kFourBlocks.at(effect.flipped).isBlock());
    }
    const StoneDirections sides[][2] = {
        {StoneUp, StoneBottom}, {StoneBottom, StoneUp}, {StoneLeft, StoneRight}, {StoneRight, StoneLeft}};
    for (const auto& [from, to] : sides) {
        QuontaNode block = QuontaNode::blockCell(from);
        block.spare = 77;
        const QuontaNode flipped = ItemEffects::flippedBlock(block);
        EXPECT_EQ(flipped.stoneDirection, to);
        EXPECT_EQ(flipped.spare, 77);
        EXPECT_TRUE(flipped.isBlock());
        EXPECT_EQ(flipped.gold, 0);
    }
}

TEST(ItemEffects, ReplacingEveryBlockTossesACoinForEach) {
    int numbers = 0, operators = 0;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        SeededRandomSource random(seed);
        for (const auto& [index, cell] : ItemEffects::plan(GameItemTypeReplaceAllBlocks, kSixBlocks, random).replaced) {
            numbers += cell.isNumber();
            operators += cell.isOperator();
        }
    }
    EXPECT_EQ(numbers + operators, 30 * 6);
    EXPECT_GT(numbers, 40);
    EXPECT_GT(operators, 40);
}

TEST(ItemEffects, AShortBoardNeverKeepsTheDrawGoing) {
    const Board three = {{0, QuontaNode::numberCell(4)}, {1, QuontaNode::operatorCell(OpPlus)}, {2, QuontaNode::numberCell(5)}};
    SeededRandomSource random(5);
    const ItemEffect effect = ItemEffects::plan(GameItemTypeFiveTilesToNumber2, three, random);
    EXPECT_EQ(effect.replaced.size(), 3u);
    const ItemEffect none = ItemEffects::plan(GameItemTypeThreeOperators, Board{}, random);
    EXPECT_TRUE(none.replaced.empty());
}

}  // namespace
