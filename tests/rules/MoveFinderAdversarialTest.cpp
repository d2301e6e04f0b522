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

TEST(MoveFinderAdversarial, GivesTheRecordedVerdictAndChainOnTheWorstBoardsFound) {
    for (const auto& board : rules_fixtures::adversarialBoards()) {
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

}  // namespace
