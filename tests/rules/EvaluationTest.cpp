/*
 * Checks how totalFromAnswers folds a selection of board cells into one total, with no operator
 * precedence. Chains are mostly built from tokens, so that selection order equals board order; a
 * few tests then damage the board or supply their own selection. The remaining tests push totals
 * past the int range, where the result must clamp rather than wrap.
 */
#include "rules/Evaluation.h"

#include "tests/rules/ChainBuilder.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using rules_test::chainFromTokens;

// Both totals are for the same chain, with the third argument true and then false. They differ
// only when a nonzero total ends on an operator: 1 + 2 + gives 3 or 0.
struct EvaluationCase {
    std::vector<std::string> tokens;
    int operatorLastAllowed;
    int operatorLastRefused;
};

TEST(TotalFromAnswers, ReadsTheChainLeftToRight) {
    const EvaluationCase cases[] = {
        {{"1", "+", "2", "x", "4"}, 12, 12},
        {{"5", "+", "4"}, 9, 9},
        {{"2", "x", "3", "+", "3"}, 9, 9},
        {{"3", "-", "5"}, -2, -2},
        {{"1", "+", "2", "+"}, 3, 0},
        {{"4", "5"}, 0, 0},
        {{"9", "x", "1"}, 9, 9},
        {{"9", "x", "1", "+"}, 9, 0},
        // Two numbers in a row both apply the pending operator (here the initial plus).
        {{"2", "3", "+", "4"}, 9, 9},
        {{"8", "-", "9", "x", "9"}, -9, -9},
        // The pending operator turns to multiply before any number reaches the zero total.
        {{"x", "3", "3"}, 0, 0},
        {{"4", "#", "+", "5"}, 9, 9},
        {{"#", "#", "#"}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto chain = chainFromTokens(c.tokens);
        EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, true), c.operatorLastAllowed)
            << ::testing::PrintToString(c.tokens);
        EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, false), c.operatorLastRefused)
            << ::testing::PrintToString(c.tokens);
    }
}

TEST(TotalFromAnswers, AnOperatorWithNoKnownKindLeavesTheTotalAlone) {
    auto chain = chainFromTokens({"4", "+", "5", "+", "7"});
    // The unknown operator must also displace the pending plus; if that plus stayed in force, the
    // 7 would make 16.
    chain.board[3] = QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0};
    EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, false), 9);
}

TEST(TotalFromAnswers, AMissingIndexReadsAsAnEmptyCell) {
    auto chain = chainFromTokens({"4", "+", "5", "+", "7"});
    chain.board.erase(3);
    EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, false), 9);
    // With index 4 gone too, the selection ends on an empty cell, which counts as no number just
    // as a trailing operator does.
    chain.board.erase(4);
    EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, false), 0) << "ends on no number";
    EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, true), 9);
}

// In 32-bit arithmetic 8^11 + 9 = 2^33 + 9 wraps to exactly 9: a board-sized chain that would be
// taken as an answer.
TEST(TotalFromAnswers, ALongProductNeverWrapsToNine) {
    std::vector<std::string> tokens{"8"};
    for (int i = 0; i < 10; ++i) tokens.insert(tokens.end(), {"x", "8"});
    tokens.insert(tokens.end(), {"+", "9"});
    ASSERT_LE(tokens.size(), 25u);
    const auto chain = chainFromTokens(tokens);
    EXPECT_EQ(totalFromAnswers(chain.selection, chain.board, false), INT_MAX);

    // 1 - 9 is -8, and nine further multiplications by 9 give -3099363912, below INT_MIN.
    auto negative = chainFromTokens({"1", "-", "9", "x", "9", "x", "9", "x", "9", "x", "9", "x",
                                     "9", "x", "9", "x", "9", "x", "9", "x", "9"});
    EXPECT_EQ(totalFromAnswers(negative.selection, negative.board, false), INT_MIN);
}

TEST(TotalFromAnswers, SaturatesOnChainsLongerThanAnyIntermediate) {
    auto chain = chainFromTokens({"9", "x", "+", "9"});
    // Revisit the "9" and "x" cells 200 times: 9^200 is far past 64 bits.
    std::vector<int> selection{0};
    for (int i = 0; i < 200; ++i) selection.insert(selection.end(), {1, 0});
    // The closing + 9 acts on a total already far out of range, and must neither wrap it nor bring
    // it back.
    selection.insert(selection.end(), {2, 3});
    EXPECT_EQ(totalFromAnswers(selection, chain.board, false), INT_MAX);
}

TEST(TotalFromAnswers, IsExactWhenOnlyTheMiddleOfTheChainLeavesTheIntRange) {
    // The running total peaks at 4000000000. Clamping to INT_MAX at each step would end on
    // -1852516344 instead of 9. Cell 5 follows a number directly, so the minus applies again.
    Board board{{0, QuontaNode::numberCell(2000000000)},
                {1, QuontaNode::operatorCell(OpPlus)},
                {2, QuontaNode::numberCell(2000000000)},
                {3, QuontaNode::operatorCell(OpMinus)},
                {4, QuontaNode::numberCell(2000000000)},
                {5, QuontaNode::numberCell(1999999991)}};
    EXPECT_EQ(totalFromAnswers({0, 1, 2, 3, 4, 5}, board, false), 9);
}

}  // namespace
