// The bot's choice of chain: given what the screen shows (board and goals), the chain it picks
// does what the open goal asks.

#include "bot/ChainChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ChainEnumerator.h"
#include "rules/Evaluation.h"

namespace {

// Rows from the top (row 4) down, five cells each: digits, "+", "-", "x", and "B<dir>" for a block
// whose dot is up (U), left (L), bottom (D) or right (R).
Board boardFromRows(const std::vector<std::string>& rows) {
    // Each row must hold five cells, as the reader does not check for a short one. Spaces between
    // cells are optional.
    Board board;
    for (int r = 0; r < 5; ++r) {
        size_t at = 0;
        const std::string& text = rows[static_cast<size_t>(r)];
        for (int c = 0; c < 5; ++c) {
            while (at < text.size() && text[at] == ' ') ++at;
            const char t = text[at++];
            // Text runs from the top while the board counts from the bottom: the first row fills
            // cells 20 to 24 and the last fills 0 to 4. The second cell of the fourth row is (4 -
            // 3) * 5 + 1 = 6.
            const int index = (4 - r) * 5 + c;
            if (t >= '1' && t <= '9') board[index] = QuontaNode::numberCell(t - '0');
            else if (t == '+') board[index] = QuontaNode::operatorCell(OpPlus);
            else if (t == '-') board[index] = QuontaNode::operatorCell(OpMinus);
            else if (t == 'x') board[index] = QuontaNode::operatorCell(OpMultiply);
            else if (t == 'B') {
                // A block takes two characters, so the direction is consumed here and not read as
                // the next cell.
                const char d = text[at++];
                // Anything but U, L or D means right. That is why "B+" in the rows below is one
                // block and not a block followed by a plus.
                board[index] = QuontaNode::blockCell(d == 'U' ? StoneUp : d == 'L' ? StoneLeft : d == 'D' ? StoneBottom : StoneRight);
            }
        }
    }
    return board;
}

bot::ScreenRecord screenWith(const Board& board, const std::vector<std::string>& goals, int score = 0, int turns = 0) {
    bot::ScreenRecord screen;
    screen.scene = "HelloWorld";
    screen.hasBoard = true;
    screen.board = board;
    screen.score = score;
    screen.turns = turns;
    // Every goal is open with no progress and the same id 0, so only its text tells chooseChain()
    // what is wanted.
    for (const std::string& text : goals) screen.goals.push_back({0, text, 0, 1, false});
    return screen;
}

// The check is a plain function pointer, so the lambdas in the table cannot capture anything. They
// judge the chain by its traits alone.
struct Case {
    const char* goal;
    std::vector<std::string> rows;
    // What the chosen chain must show.
    bool (*holds)(const bot::ChainTraits&);
};

TEST(ChainChoice, PicksTheChainThatCompletesTheOpenGoal) {
    // Most boards set a nine that misses the goal beside one that meets it, so taking just any
    // nine would fail. For "without multiply", 3 x 3 lies in the top row and 4 + 5 in the bottom
    // one. The column case reads 4 + 3 + 2 down the left edge, which is 9 over all five cells.
    const std::vector<Case> cases = {
        {"Make nine with two 3s.",
         {"4 + 5 B+ 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "3 x 3 1 1"},
         [](const bot::ChainTraits& t) { return t.threes >= 2; }},
        {"Make nine without multiply.",
         {"3 x 3 B+ 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "4 + 5 1 1"},
         [](const bot::ChainTraits& t) { return t.multiplies == 0; }},
        {"Make nine with at least two multiplies.",
         {"3 x 3 x 1", "4 + 5 - 2", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"},
         [](const bot::ChainTraits& t) { return t.multiplies >= 2; }},
        {"Destroy a block.",
         {"4 + 5 1 1", "1 1 1 1 1", "1 1 1 1 1", "BD 1 1 1 1", "6 + 3 1 1"},
         [](const bot::ChainTraits& t) { return t.blocks >= 1; }},
        {"Make nine with only minus and plus.",
         {"3 x 3 1 1", "9 - 5 + 5", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1"},
         [](const bot::ChainTraits& t) { return t.minuses >= 1 && t.pluses >= 1 && t.multiplies == 0; }},
        {"Remove all tiles in a row.",
         {"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "4 + 3 + 2"},
         [](const bot::ChainTraits& t) { return t.row; }},
        {"Remove all tiles in a column.",
         {"4 1 1 1 1", "+ 1 1 1 1", "3 1 1 1 1", "+ 1 1 1 1", "2 x 1 1 1"},
         [](const bot::ChainTraits& t) { return t.column; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        const bot::ScreenRecord screen = screenWith(boardFromRows(c.rows), {c.goal});
        const ChainSearch search = chainsMaking(9, screen.board);
        const std::optional<bot::ChainChoice> choice = bot::chooseChain(screen, search.chains);
        ASSERT_TRUE(choice.has_value());
        // The total is worked out again from the board, so the check does not rest on the list the
        // chain was picked from.
        EXPECT_EQ(totalFromAnswers(choice->chain, screen.board, false), 9);
        EXPECT_TRUE(c.holds(bot::traitsOf(screen.board, choice->chain))) << testing::PrintToString(choice->chain);
        // The screen shows a single goal, so 1 means the choice itself counts that goal as met.
        EXPECT_EQ(choice->goalsCompleted, 1);
    }
}

TEST(ChainChoice, GoesForTheScoreWhenAScoreGoalIsOpenAndWithinReach) {
    // 950 points so far: a chain worth 50 more reaches 1000; the longer one with a multiply scores most.
    const bot::ScreenRecord screen =
        screenWith(boardFromRows({"4 + 5 1 1", "1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "2 x 4 + 1"}),
                   {"Reach 1000 points score."}, 950, 12);
    const std::optional<bot::ChainChoice> choice = bot::chooseChain(screen, chainsMaking(9, screen.board).chains);
    ASSERT_TRUE(choice.has_value());
    // With 950 points on the screen, the goal is complete only if the chain's own points are added
    // to the score before the comparison.
    EXPECT_EQ(choice->goalsCompleted, 1);
    // The bottom row, 2 x 4 + 1 = 9, has the multiply. The 4 + 5 at the top has none, so a count
    // of 1 rules it out.
    EXPECT_EQ(bot::traitsOf(screen.board, choice->chain).multiplies, 1);
}

TEST(ChainChoice, CountsTheBlocksThatGoWithAChainAndTheirPoints) {
    const Board board = boardFromRows({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 1 1", "BD BD 1 1 1", "4 + 5 1 1"});
    // The chain is 4 + 5 on cells 0, 1 and 2. The blocks are on cells 5 and 6, outside the chain,
    // and still have to be counted.
    const bot::ChainTraits t = bot::traitsOf(board, {0, 1, 2});
    EXPECT_EQ(t.blocks, 2);  // the blocks above 4 and + point down at them
    EXPECT_EQ(t.points, 10 + 50 + 10 + 1 + 1);
    // The chain covers three of the five cells in its row, and clearing a row needs all five.
    EXPECT_FALSE(t.row);
}

TEST(ChainChoice, KeepsAChainOnTheBoardWhileAStreakRuns) {
    // 1 x 4 + 5 scores most but leaves 3 3 and no operator; 4 + 5 or 3 x 3 leave a nine behind.
    const bot::ScreenRecord screen =
        screenWith(boardFromRows({"BU BU BU BU BU", "BU BU BU BU BU", "BU BU BU BU BU", "3 1 BU BU BU", "4 + 5 x 3"}),
                   {"Make nine 10 times in a row."});
    const std::optional<bot::ChainChoice> choice = bot::chooseChain(screen, chainsMaking(9, screen.board).chains);
    ASSERT_TRUE(choice.has_value());
    // The board has only two operators, + and x. Three tiles are a digit, an operator and a digit,
    // so one operator is left for the next nine. A five-tile chain would use up both and end the
    // streak.
    EXPECT_EQ(choice->chain.size(), 3u) << testing::PrintToString(choice->chain);
}

TEST(ChainChoice, ChoosesNothingWithoutAChain) {
    const bot::ScreenRecord screen = screenWith(Board{}, {"Make nine 10 times in a row."});
    // With no chains to pick from, the result is an empty optional and not a choice holding an
    // empty chain.
    EXPECT_FALSE(bot::chooseChain(screen, {}).has_value());
}

}  // namespace
