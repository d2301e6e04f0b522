// The fast finder against the plain transcription of the rules, on large corpora: same verdict,
// same chain, and every chain one the player could really make.

#include "rules/MoveFinder.h"

#include "rules/TileGenerator.h"
#include "tests/rules/LiteralMoveFinder.h"
#include "tests/rules/PathCheck.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using rules_test::chainFault;
using rules_test::pathText;

// Result of one corpus. The counts found and missed follow the fast finder's verdicts, so a test
// can demand that both outcomes came up often enough for the comparison to mean something.
struct Tally {
    int found = 0;
    int missed = 0;
    int mismatches = 0;
};

// Compares both finders on one pool; reports the first few disagreements in full.
void compare(int target, const std::vector<int>& numbers, const std::vector<Op>& operators, Tally& tally) {
    std::vector<QuontaNode> path, literalPath;
    const bool found = hasPath(target, numbers, operators, path);
    const bool literalFound = literal::hasPath(target, numbers, operators, literalPath);
    // Agreement is not enough: a chain that both finders return still counts as a mismatch if it
    // cannot be replayed from the pools.
    const std::string fault = found ? chainFault(path, target, numbers, operators) : "";
    if (found != literalFound || path != literalPath || !fault.empty()) {
        // The counter rises for each bad pool but only five are printed, so the final check still
        // shows the full number.
        if (++tally.mismatches <= 5) {
            ADD_FAILURE() << "target " << target << ", numbers " << testing::PrintToString(numbers) << ", operators "
                          << testing::PrintToString(operators) << ": fast \"" << pathText(path) << "\", rules \""
                          << pathText(literalPath) << "\" " << fault;
        }
    }
    (found ? tally.found : tally.missed)++;
}

// Draws from the caller's generator, so adding or moving a draw changes all the pools that follow
// in that test.
std::vector<Op> randomOperators(std::mt19937& random, int count) {
    static constexpr Op kinds[] = {OpPlus, OpMinus, OpMultiply};
    std::vector<Op> ops;
    for (int i = 0; i < count; ++i) ops.push_back(kinds[random() % 3]);
    return ops;
}

TEST(MoveFinderCorpus, MatchesTheRulesOnGeneratedBoardsOfEveryMode) {
    std::vector<TileOdds> modes;
    for (int level = 1; level <= 14; ++level) modes.push_back(campaignInitialOdds(level));
    modes.push_back(kGoldRushOdds);
    for (auto stone : {StoneChance10, StoneChance25, StoneChance50, StoneChance60}) modes.push_back({stone, GoldChance5});
    SeededRandomSource random(2024);
    Tally tally;
    // 14 campaign levels, the gold rush odds and four stone chances make 19 modes, so 28,500
    // boards are compared. The fixed seed lets a failing board come up again.
    for (const TileOdds odds : modes) {
        for (int board = 0; board < 1500; ++board) {
            std::vector<QuontaNode> cells;
            generateRandomNumbersAndOperators(25, cells, odds.stone == StoneChanceNone, odds.stone, odds.gold, random);
            Board map;
            for (int i = 0; i < 25; ++i) map[i] = cells[static_cast<std::size_t>(i)];
            const Pools pools = poolsFromBoard(map);
            compare(9, pools.numbers, pools.operators, tally);
        }
    }
    EXPECT_EQ(tally.mismatches, 0);
    EXPECT_GT(tally.missed, 100) << "block-heavy boards do end games";
    EXPECT_GT(tally.found, 10000);
}

// The operator count, 1 to 9, is drawn apart from the number count, so pools with too few
// operators to use every number occur as well as pools with some to spare.
TEST(MoveFinderCorpus, MatchesTheRulesOnSmallPools) {
    std::mt19937 random(99);
    Tally tally;
    for (int i = 0; i < 60000; ++i) {
        const int numberCount = 3 + static_cast<int>(random() % 7);  // 3 .. 9
        const int operatorCount = 1 + static_cast<int>(random() % 9);
        std::vector<int> numbers;
        for (int n = 0; n < numberCount; ++n) numbers.push_back(1 + static_cast<int>(random() % 9));
        compare(9, numbers, randomOperators(random, operatorCount), tally);
    }
    EXPECT_EQ(tally.mismatches, 0);
    EXPECT_GT(tally.found, 1000);
    EXPECT_GT(tally.missed, 1000);
}

// Few distinct values and long pools drive the search deep into its candidates.
TEST(MoveFinderCorpus, MatchesTheRulesOnDeepPools) {
    // The doubled 1 in {1, 1, 2, 4} makes it half of the draws from that list. The loop takes the
    // six lists in turn, 250 pools each.
    const std::vector<std::vector<int>> alphabets{{1, 2}, {1, 2, 3}, {1, 1, 2, 4}, {2, 4, 6, 8, 1}, {1, 5, 7}, {3, 6, 9, 1}};
    std::mt19937 random(7);
    Tally tally;
    for (int i = 0; i < 1500; ++i) {
        const auto& alphabet = alphabets[static_cast<std::size_t>(i) % alphabets.size()];
        const int numberCount = 4 + static_cast<int>(random() % 8);  // 4 .. 11
        const int operatorCount = 3 + static_cast<int>(random() % 8);
        std::vector<int> numbers;
        for (int n = 0; n < numberCount; ++n) numbers.push_back(alphabet[random() % alphabet.size()]);
        compare(9, numbers, randomOperators(random, operatorCount), tally);
    }
    EXPECT_EQ(tally.mismatches, 0);
    EXPECT_GT(tally.found, 100);
    EXPECT_GT(tally.missed, 100);
}

// From 9 and tiles of 1 or more, the plain hasPath recurses only on positive targets: plus needs a
// rest above 0, minus raises the target and an exact division keeps it positive. Starting at 0 or
// below is what reaches the readings written for such targets.
TEST(MoveFinderCorpus, MatchesTheRulesForOtherTargets) {
    std::mt19937 random(31);
    Tally tally;
    for (int i = 0; i < 10000; ++i) {
        const int target = -10 + static_cast<int>(random() % 51);  // -10 .. 40
        // From 2 to 8 numbers: pools of two exercise the exit taken when only a single pair can be
        // formed.
        const int numberCount = 2 + static_cast<int>(random() % 7);
        std::vector<int> numbers;
        for (int n = 0; n < numberCount; ++n) numbers.push_back(1 + static_cast<int>(random() % 9));
        compare(target, numbers, randomOperators(random, 1 + static_cast<int>(random() % 7)), tally);
    }
    EXPECT_EQ(tally.mismatches, 0);
    EXPECT_GT(tally.found, 1000);
    EXPECT_GT(tally.missed, 1000);
}

}  // namespace
