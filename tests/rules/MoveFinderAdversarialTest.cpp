// The boards that cost the plain rules hundreds of thousands of recursive searches: the memoised
// finder must still give their exact verdict and chain.

#include "rules/MoveFinder.h"

#include "tests/rules/LiteralMoveFinder.h"
#include "tests/rules/PathCheck.h"
#include "tests/rules/fixtures/AdversarialBoards.h"

#include <gtest/gtest.h>

namespace {

using rules_test::chainFault;
using rules_test::pathText;

std::vector<rules_fixtures::AdversarialBoard> everyHardBoard() {
    auto boards = rules_fixtures::adversarialBoards();
    const auto& more = rules_fixtures::slowForTheMemoisedFinder();
    boards.insert(boards.end(), more.begin(), more.end());
    return boards;
}

TEST(MoveFinderAdversarial, GivesTheRecordedVerdictAndChainOnTheWorstBoardsFound) {
    for (const auto& board : everyHardBoard()) {
        SCOPED_TRACE(testing::PrintToString(board.numbers) + " " + testing::PrintToString(board.operators));
        std::vector<QuontaNode> path;
        const bool found = hasPath(9, board.numbers, board.operators, path);
        EXPECT_EQ(found, *board.chain != '\0');
        EXPECT_EQ(pathText(path), board.chain);
        if (found) {
            EXPECT_EQ(chainFault(path, 9, board.numbers, board.operators), "");
        }
    }
}

// The plain rules take seconds here under the sanitizers, so only the boards with an answer (where
// the chain itself is at stake) are replayed through them; the search tool replays all of them.
TEST(MoveFinderAdversarial, MatchesThePlainRulesWhereTheyFindAnAnswerDeepInTheSearch) {
    for (const auto& board : rules_fixtures::adversarialBoards()) {
        if (*board.chain == '\0') continue;
        std::vector<QuontaNode> path, literalPath;
        literal::hasPathCalls() = 0;
        ASSERT_TRUE(literal::hasPath(9, board.numbers, board.operators, literalPath));
        EXPECT_GT(literal::hasPathCalls(), 100000u) << "still a hard board for the plain rules";
        ASSERT_TRUE(hasPath(9, board.numbers, board.operators, path));
        EXPECT_EQ(pathText(path), pathText(literalPath));
    }
}

// The pools hardest for the memoised finder are cheap enough for the plain rules to replay in
// full, those without an answer too: the bound on what a pool can reach and the pair pre-test
// must cut only searches that the rules lose.
TEST(MoveFinderAdversarial, MatchesThePlainRulesOnThePoolsHardestForTheMemoisedFinder) {
    for (const auto& board : rules_fixtures::slowForTheMemoisedFinder()) {
        SCOPED_TRACE(testing::PrintToString(board.numbers) + " " + testing::PrintToString(board.operators));
        std::vector<QuontaNode> path, literalPath;
        EXPECT_EQ(literal::hasPath(9, board.numbers, board.operators, literalPath), *board.chain != '\0');
        hasPath(9, board.numbers, board.operators, path);
        EXPECT_EQ(pathText(path), pathText(literalPath));
    }
}

}  // namespace
