/*
 * Checks the fast finder on small pools with known answers and, where plain int arithmetic allows,
 * asks the reference in namespace literal the same question. An unqualified hasPath or
 * factorsForNumber is the fast version. One table of cases feeds both the answer test and the
 * shuffle test, so a new row is checked by both. Chains are compared as text, and chainFault
 * replays found ones against the pools. The last two tests follow a board into its pools and a
 * chain back to cell indexes.
 */
#include "rules/MoveFinder.h"

#include "tests/rules/LiteralMoveFinder.h"
#include "tests/rules/PathCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

using rules_test::chainFault;
using rules_test::pathText;

const Op P = OpPlus, M = OpMinus, X = OpMultiply;

TEST(FactorsForNumber, ListsPairsInTrialOrder) {
    struct Case {
        int t;
        std::vector<Tuple> pairs;
    } cases[] = {
        {1, {{1, 1}}},
        {2, {{1, 2}}},
        {4, {{2, 2}, {1, 4}}},
        {6, {{2, 3}, {1, 6}}},
        {7, {{1, 7}}},
        {8, {{2, 4}, {1, 8}}},
        {9, {{3, 3}, {1, 9}}},
        {10, {{2, 5}, {5, 2}, {1, 10}}},
        {11, {{1, 11}}},
        {12, {{2, 6}, {3, 4}, {4, 3}, {6, 2}, {1, 12}}},
        {16, {{2, 8}, {4, 4}, {8, 2}, {1, 16}}},
        {0, {}},
        {-6, {}},
        {INT_MAX, {{1, INT_MAX}}},  // a prime: found without walking to t / 2
    };
    for (const auto& c : cases) EXPECT_EQ(factorsForNumber(c.t), c.pairs) << c.t;
    for (int t = 10; t <= 400; ++t) EXPECT_EQ(factorsForNumber(t).size(), literal::factorsForNumber(t).size()) << t;
    // Compared field by field because literal::Tuple and the fast finder's Tuple are different
    // types. The order of pairs matters as much as their content, since the first pair that fits
    // becomes the answer.
    for (int t = 10; t <= 400; ++t) {
        const auto ours = factorsForNumber(t);
        const auto plain = literal::factorsForNumber(t);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].first, plain[i].first) << t;
            EXPECT_EQ(ours[i].second, plain[i].second) << t;
        }
    }
}

// One pool with its expected chain for target 9. The text must match exactly, so a different chain
// that also makes 9 fails the test.
struct FinderCase {
    const char* why;
    std::vector<int> numbers;
    std::vector<Op> operators;
    const char* answer;  // nullptr: no answer
};

// A traced row: for 1, 1, 1, 6 with three pluses and a minus, n = 1 leaves (plus, 8). The nested
// search for 8 takes another 1 and needs 7, which the ascending pair 1 + 6 makes. Appending + 1
// twice gives 1 + 6 + 1 + 1.
const FinderCase kFinderCases[] = {
    {"numbers are sorted descending before the two-number check", {4, 5}, {P}, "5 + 4"},
    {"a square", {3, 3}, {X}, "3 x 3"},
    {"pluses only: the greedy sum after the two-number check fails", {4, 3, 2}, {P, P}, "3 + 2 + 4"},
    {"the greedy sum starts from 9 and cannot make 0", {9, 4, 3, 2}, {P, P, P}, nullptr},
    {"the minus stage of n = 2", {6, 2, 5}, {P, M}, "5 + 6 - 2"},
    {"the candidate (plus, 6) of n = 3", {2, 2, 2, 3}, {P, P, X}, "2 x 2 + 2 + 3"},
    {"only even numbers can never make 9", {2, 4, 6, 8}, {P, M, X, X}, nullptr},
    {"only even numbers, pluses only", {2, 4, 6, 8, 8}, {P, P, P}, nullptr},
    {"a single number", {9}, {P, M, X}, nullptr},
    {"no number", {}, {P}, nullptr},
    {"no operator", {4, 5}, {}, nullptr},
    {"subtraction alone never reaches 9 from tiles", {3, 9, 1, 8}, {M, M}, nullptr},
    {"no minus and every number at least 9", {9, 9, 9}, {P, X, X}, nullptr},
    {"products only, through a recursion", {3, 1, 3}, {X, X}, "3 x 3"},
    {"products only, three factors", {2, 2, 2, 5}, {X, X}, nullptr},
    {"two numbers left after the quick checks", {2, 2}, {P, M, X}, nullptr},
    {"the plus stage of a candidate's recursion", {1, 1, 1, 6}, {P, P, P, M}, "1 + 6 + 1 + 1"},
    {"repeated addition for the candidate (plus, 8)", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {P, P, P, P, P, P, P, P, M},
     "1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1"},
    {"one plus short of the repeated addition", {1, 1, 1, 1, 1, 1, 1, 1, 1}, {P, P, P, P, P, P, P, M}, nullptr},
};

// The written answer guards against both finders being wrong in the same way, which comparing them
// with each other could not show.
TEST(HasPath, FindsTheAnswersTheRulesDescribe) {
    for (const auto& c : kFinderCases) {
        SCOPED_TRACE(c.why);
        std::vector<QuontaNode> path, literalPath;
        const bool found = hasPath(9, c.numbers, c.operators, path);
        const bool literalFound = literal::hasPath(9, c.numbers, c.operators, literalPath);
        EXPECT_EQ(found, c.answer != nullptr);
        EXPECT_EQ(found, literalFound);
        EXPECT_EQ(pathText(path), c.answer ? c.answer : "");
        EXPECT_EQ(pathText(path), pathText(literalPath));
        if (found) {
            EXPECT_EQ(chainFault(path, 9, c.numbers, c.operators), "");
        }
    }
}

// The expectation holds for any order, so it does not matter that std::shuffle may order the pools
// differently between standard libraries. Each round needs an empty path because a successful
// search appends to it.
TEST(HasPath, IgnoresTheOrderOfThePools) {
    std::mt19937 shuffle(3);
    for (const auto& c : kFinderCases) {
        std::vector<QuontaNode> first;
        const bool found = hasPath(9, c.numbers, c.operators, first);
        auto numbers = c.numbers;
        auto operators = c.operators;
        for (int round = 0; round < 5; ++round) {
            std::shuffle(numbers.begin(), numbers.end(), shuffle);
            std::shuffle(operators.begin(), operators.end(), shuffle);
            std::vector<QuontaNode> again;
            EXPECT_EQ(hasPath(9, numbers, operators, again), found) << c.why;
            EXPECT_EQ(pathText(again), pathText(first)) << c.why;
        }
    }
}

// The same path goes through a failed and then a successful search, so the leading 7 must survive
// both.
TEST(HasPath, AppendsOnlyOnSuccess) {
    const std::vector<QuontaNode> before{QuontaNode::numberCell(7)};
    std::vector<QuontaNode> path = before;
    EXPECT_FALSE(hasPath(9, {9, 4, 3, 2}, {P, P, P}, path));
    EXPECT_EQ(path.size(), 1u) << "a failed search leaves the receiving path as it was";
    EXPECT_TRUE(hasPath(9, {4, 5}, {P}, path));
    EXPECT_EQ(pathText(path), "7 5 + 4");
}

// The plain finder is not asked here because it has no such filter: from 0, 9, -1, 10 its first
// two-number check would answer with 10 plus -1. The last pool shows that a value that is no tile
// is passed over without spoiling the rest.
TEST(HasPath, LeavesOutWhatCannotBeATile) {
    std::vector<QuontaNode> path;
    EXPECT_FALSE(hasPath(9, {0, 9, -1, 10}, {P, M}, path)) << "0 + 9 and 10 - 1 use non-tiles";
    EXPECT_FALSE(hasPath(9, {4, 5}, {OpNone, static_cast<Op>(0)}, path));
    EXPECT_TRUE(hasPath(9, {12, 4, 5}, {OpNone, P}, path));
    EXPECT_EQ(pathText(path), "5 + 4");
}

// Target 0 from 5, 1 must not use the single 5 twice as 5 - 5. Target -3 from 2, 5, 1 is met by 2
// - 5.
TEST(HasPath, MakesOtherTargetsWithValidChains) {
    struct Case {
        int target;
        std::vector<int> numbers;
        std::vector<Op> operators;
    } cases[] = {
        // Targets of 0 or below: the readings that keep each chain valid (no cell used twice,
        // sum - n rather than n - sum, at least one copy in a repeated addition).
        {0, {5, 1}, {M, M}}, {0, {5, 5}, {M}}, {-3, {2, 5, 1}, {M, P}}, {-4, {1, 1, 2, 3}, {M, M, P}},
        {0, {1, 2, 3}, {P, X, M}}, {-8, {1, 9}, {M}}, {INT_MAX, {9, 9}, {P, X}}, {INT_MIN, {9, 9}, {M}},
        {24, {2, 3, 4}, {X, X}}, {81, {9, 9}, {X}}, {100, {9, 9, 9, 9}, {X, P, P}},
    };
    for (const auto& c : cases) {
        std::vector<QuontaNode> path, literalPath;
        const bool found = hasPath(c.target, c.numbers, c.operators, path);
        if (found) {
            EXPECT_EQ(chainFault(path, c.target, c.numbers, c.operators), "") << c.target << ": " << pathText(path);
        }
        // The plain finder adds to and subtracts from the target in int, so 9 - INT_MIN would
        // overflow, and its factor loop would walk to half of INT_MAX. At those two targets only
        // the fast finder runs, and chainFault checks any chain it finds.
        if (c.target > INT_MIN + 100 && c.target < INT_MAX - 100) {
            EXPECT_EQ(found, literal::hasPath(c.target, c.numbers, c.operators, literalPath)) << c.target;
            EXPECT_EQ(pathText(path), pathText(literalPath)) << c.target;
        }
    }
}

// The cells are listed out of order on purpose: the numbers must come back by index as 0, 7, 11
// and the operators as 2, 9. The extra flag on cell 7 must not keep its 5 out of the pool.
TEST(MoveFinderPools, GatherTheBoardInIndexOrderWithoutBlocks) {
    Board board{{7, QuontaNode::numberCell(5, true)}, {2, QuontaNode::operatorCell(M)},
                {3, QuontaNode::blockCell(StoneUp)},  {0, QuontaNode::numberCell(3)},
                {9, QuontaNode::operatorCell(P)},     {11, QuontaNode::numberCell(5)}};
    const Pools pools = poolsFromBoard(board);
    EXPECT_EQ(pools.numbers, (std::vector<int>{3, 5, 5}));
    EXPECT_EQ(pools.operators, (std::vector<Op>{M, P}));
}

TEST(MoveFinderPools, MapAHintOntoTheFirstUnusedMatchingCells) {
    Board board{{0, QuontaNode::numberCell(2)},        {1, QuontaNode::blockCell(StoneUp)},
                {4, QuontaNode::operatorCell(X)},      {6, QuontaNode::numberCell(2, true)},
                {8, QuontaNode::operatorCell(P)},      {12, QuontaNode::numberCell(2)},
                {13, QuontaNode::operatorCell(P)},     {20, QuontaNode::numberCell(3)}};
    const Pools pools = poolsFromBoard(board);
    std::vector<QuontaNode> path;
    ASSERT_TRUE(hasPath(9, pools.numbers, pools.operators, path));
    ASSERT_EQ(pathText(path), "2 x 2 + 2 + 3");
    // Equal cells are used up in index order: the three 2s map to 0, 6 and 12 and the two pluses
    // to 8 and 13, while the block at 1 is passed over.
    EXPECT_EQ(boardIndexesForPath(board, path), (std::vector<int>{0, 4, 6, 8, 12, 13, 20}));
    // A path the board cannot supply gives an empty list.
    EXPECT_EQ(boardIndexesForPath(board, {QuontaNode::numberCell(9)}), std::vector<int>{});
}

}  // namespace
