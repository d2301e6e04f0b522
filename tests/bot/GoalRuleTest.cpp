// The bot reads every goal the campaign shows from its English text.

#include "bot/GoalRule.h"

#include <gtest/gtest.h>

#include "campaign/GameLevel.h"
#include "campaign/Mission.h"

namespace {

using K = bot::GoalRule::Kind;

// The texts come from the campaign's own missions, so a goal added or reworded there fails here
// until the bot can read it.
TEST(GoalRule, ReadsEveryGoalOfEveryLevel) {
    for (int level = 1; level <= 13; ++level) {
        for (MissionIdentifier id : GameLevel::missionsOfLevel(level)) {
            const std::string text = Mission(id).stringRepresentation();
            EXPECT_NE(bot::GoalRule::of(text).kind, K::KindUnknown) << "level " << level << ": " << text;
        }
    }
}

TEST(GoalRule, TakesTheNumbersOutOfTheText) {
    struct Case {
        const char* text;
        K kind;
        int count, points, turns;
    };
    // Fields a goal does not use stay 0. Numbers may be digits or words, and "a block" counts as
    // 1. In "two 3s" the count is 2, since the 3 names the tile. When a text has two numbers, 1000
    // goes to points and 4 to turns.
    for (const Case& c : {Case{"Reach 3000 points score.", K::KindScore, 0, 3000, 0},
                          Case{"Reach 1000 points score in the first 4 turns.", K::KindScoreInTurns, 0, 1000, 4},
                          Case{"Make nine 60 times in a row.", K::KindStreak, 60, 0, 0},
                          Case{"Make nine with at least five operators.", K::KindOperators, 5, 0, 0},
                          Case{"Make nine with at least three minuses.", K::KindOfOperator, 3, 0, 0},
                          Case{"Destroy four blocks in one turn.", K::KindBlocks, 4, 0, 0},
                          Case{"Destroy a block.", K::KindBlocks, 1, 0, 0},
                          Case{"Make nine with two 3s.", K::KindThrees, 2, 0, 0},
                          Case{"Something new.", K::KindUnknown, 0, 0, 0}}) {
        const bot::GoalRule r = bot::GoalRule::of(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.count, c.count) << c.text;
        EXPECT_EQ(r.points, c.points) << c.text;
        EXPECT_EQ(r.turns, c.turns) << c.text;
    }
    // Operators are checked apart from the table because only some kinds of goal name one.
    EXPECT_EQ(bot::GoalRule::of("Make nine with at least three minuses.").op, bot::GoalRule::Operator::OperatorMinus);
    const bot::GoalRule only = bot::GoalRule::of("Make nine with only multiply and plus.");
    EXPECT_EQ(only.kind, K::KindOnly);
    // The two operators keep the order of the text: multiply is named first, so it is `op`, and
    // plus is `op2`.
    EXPECT_EQ(only.op, bot::GoalRule::Operator::OperatorMultiply);
    EXPECT_EQ(only.op2, bot::GoalRule::Operator::OperatorPlus);
}

}  // namespace
