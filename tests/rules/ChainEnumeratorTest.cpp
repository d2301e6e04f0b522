// The chain enumerator against the move finder and against a plain search of every picking order.

#include "rules/ChainEnumerator.h"

#include "rules/Evaluation.h"
#include "rules/MoveFinder.h"
#include "rules/RandomSource.h"
#include "tests/rules/fixtures/FixtureBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

using rules_fixtures::boardOf;

const Op P = OpPlus, X = OpMultiply, M = OpMinus;

// Empty when `chain` is one a player can pick on `board` and take as 9, else what is wrong.
std::string fault(const std::vector<int>& chain, const Board& board) {
    // Numbers and operators take turns with a number at both ends, so a chain has an odd length
    // and at least three cells.
    if (chain.size() < 3 || chain.size() % 2 == 0) return "length " + std::to_string(chain.size());
    std::set<int> distinct(chain.begin(), chain.end());
    if (distinct.size() != chain.size()) return "a cell twice";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        auto it = board.find(chain[i]);
        if (it == board.end()) return "no cell at " + std::to_string(chain[i]);
        if (it->second.isBlock()) return "a block at " + std::to_string(chain[i]);
        // Positions 0, 2, 4 must hold numbers and 1, 3 operators; two numbers in a row fail at the
        // second.
        if (it->second.isNumber() != (i % 2 == 0)) return "not alternating at " + std::to_string(i);
    }
    // The total is worked out last, on a chain already known to be well formed.
    const int total = totalFromAnswers(chain, board, false);
    return total == 9 ? "" : "makes " + std::to_string(total);
}

// Sets one bit per board index, so the picking order drops out: 0, 2, 5 and 5, 2, 0 both give 1 +
// 4 + 32 = 37. Indexes must stay below 32.
std::uint32_t maskOf(const std::vector<int>& chain) {
    std::uint32_t mask = 0;
    for (int i : chain) mask |= 1u << i;
    return mask;
}

// Every set of cells some picking order takes as 9, by trying every order.
void everyOrder(const Board& board, std::vector<int>& chain, std::set<std::uint32_t>& masks) {
    // A hit does not end the branch, since a longer chain that starts with this one may make 9
    // again.
    if (chain.size() >= 3 && chain.size() % 2 == 1 && totalFromAnswers(chain, board, false) == 9)
        masks.insert(maskOf(chain));
    const bool wantNumber = chain.size() % 2 == 0;
    for (const auto& [index, cell] : board) {
        if (cell.isBlock() || cell.isNumber() != wantNumber) continue;
        if (std::find(chain.begin(), chain.end(), index) != chain.end()) continue;
        // The cell is taken off again after the recursion, so the next candidate extends the same
        // prefix.
        chain.push_back(index);
        everyOrder(board, chain, masks);
        chain.pop_back();
    }
}

std::vector<Board> tableOfBoards() {
    std::vector<Board> boards = rules_fixtures::adversarialBoardsLaidOut();
    boards.push_back(boardOf({4, 5}, {P}));
    boards.push_back(boardOf({9, 9}, {M}));          // 9 - 9 is 0, and a lone 9 is no chain
    boards.push_back(boardOf({2, 2, 2, 3}, {X, X, P}));
    boards.push_back(boardOf({1, 8, 3}, {M, M}));
    boards.push_back(boardOf({7, 7, 7}, {P, P}));
    boards.push_back(boardOf({}, {P, X}));
    // The fixed seed gives the same 60 boards on each run, 20 for each stone setting, so a failure
    // can be repeated.
    SeededRandomSource random(7);
    for (StonePossibilities stone : {StoneChanceNone, StoneChance25, StoneChance60}) {
        for (int i = 0; i < 20; ++i) boards.push_back(rules_fixtures::generatedBoard(stone, random));
    }
    return boards;
}

// The finder sees only pools of values while the enumerator works on board indexes, so the two
// must agree on boards without a chain as well.
TEST(ChainEnumerator, FindsAChainExactlyWhenTheMoveFinderSaysOneIsLeft) {
    for (const Board& board : tableOfBoards()) {
        const Pools pools = poolsFromBoard(board);
        std::vector<QuontaNode> path;
        const bool finder = hasPath(9, pools.numbers, pools.operators, path);
        const ChainSearch search = chainsMaking(9, board);
        SCOPED_TRACE(testing::PrintToString(pools.numbers));
        EXPECT_EQ(!search.chains.empty(), finder);
    }
}

// An empty result passes here unchecked; the comparison with the move finder covers that case.
TEST(ChainEnumerator, ReturnsOnlyChainsAPlayerCanPickThatMakeNine) {
    for (const Board& board : tableOfBoards()) {
        for (const std::vector<int>& chain : chainsMaking(9, board).chains) {
            EXPECT_EQ(fault(chain, board), "") << testing::PrintToString(chain);
        }
    }
}

TEST(ChainEnumerator, FindsEverySetOfCellsThatSomeOrderTakesOnASmallBoard) {
    // Six numbers and five operators keep the brute force affordable: chains using all eleven
    // cells alone come in 6! x 5! = 86,400 orders.
    Board board = boardOf({1, 2, 3, 4, 6, 8}, {P, M, X, P, X});
    board[11] = QuontaNode::blockCell(StoneUp);
    std::vector<int> chain;
    std::set<std::uint32_t> expected;
    everyOrder(board, chain, expected);
    const ChainSearch search = chainsMaking(9, board);
    std::set<std::uint32_t> got;
    for (const auto& c : search.chains) got.insert(maskOf(c));
    EXPECT_TRUE(search.complete);
    // Two orders of the same cells would share a mask, leaving fewer masks than chains.
    EXPECT_EQ(got.size(), search.chains.size()) << "each set of cells comes once";
    EXPECT_EQ(got, expected);
    // Guards against a comparison of two empty or tiny sets.
    EXPECT_GT(expected.size(), 20u);
}

TEST(ChainEnumerator, ListsShorterChainsFirstAndHonoursTheLongestLength) {
    const Board board = boardOf({1, 2, 3, 4, 6, 8}, {P, M, X, P, X});
    ChainLimits limits;
    limits.maxCells = 5;
    const ChainSearch search = chainsMaking(9, board, limits);
    // The loop and back() below need at least one chain.
    ASSERT_FALSE(search.chains.empty());
    for (std::size_t i = 1; i < search.chains.size(); ++i)
        EXPECT_LE(search.chains[i - 1].size(), search.chains[i].size());
    // The order was checked above, so the last chain is the longest and stands for the rest.
    EXPECT_LE(search.chains.back().size(), 5u);
    EXPECT_FALSE(search.complete);
}

TEST(ChainEnumerator, KeepsTheMoveFindersChainWhenItsLimitsCutTheSearch) {
    // The index relies on the order of the fixture list.
    const auto& deep = rules_fixtures::adversarialBoards()[5];  // its answer is seven cells long
    const Board board = boardOf(deep);
    ChainLimits tight;
    tight.maxPrefixes = 1;
    const ChainSearch search = chainsMaking(9, board, tight);
    EXPECT_FALSE(search.complete);
    // Without this the loop below could pass with nothing to check.
    ASSERT_FALSE(search.chains.empty());
    for (const auto& chain : search.chains) EXPECT_EQ(fault(chain, board), "");
}

}  // namespace
