/*
 * Checks the rule that decides, for each kind of goal, whether an event moves a mission forward.
 * Turns are written as short chains such as "4 + 5 #", which turnOf makes into a board and a list
 * of removed cells; these go to Mission::update with the score, the turn count and the event.
 * Goals of a single step jump from 0 to complete, while streaks count up one nine at a time and
 * can fall back to 0. Update answers true when the mission completes on that event, and progress
 * is checked beside it.
 */
#include "campaign/MissionProgress.h"

#include "campaign/MissionCatalogue.h"
#include "tests/campaign/TurnFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One turn and the verdict expected for it. As `succeeds` comes last, a row written by position
// also has to spell out the fields that have defaults.
struct RuleCase {
    MissionIdentifier mission;
    const char* chain;
    std::vector<int> indexes;  // where the chain's cells lie; {} for 0, 1, 2, ...
    int score = 0;
    int turns = 0;
    GameEvent event = GameEventTurnEnded;
    bool succeeds;
};

// Builds the turn afresh from the case and passes it on. The mission is taken by reference because
// update() changes its progress, which the caller reads afterwards. The 5 goes with boards where
// cells 0 to 4 form a row and 0, 5, 10, 15 and 20 a column.
bool judge(Mission& mission, const RuleCase& c) {
    const Turn turn = turnOf(c.chain, c.indexes);
    return mission.update(c.score, c.turns, turn.removed, turn.board, 5, c.event);
}

// Spells out the whole case for the failure trace, since the table's rows have no names of their
// own.
std::string describe(const RuleCase& c) {
    return "mission " + std::to_string(c.mission) + " with \"" + c.chain + "\", score " +
           std::to_string(c.score) + ", turns " + std::to_string(c.turns) + ", event " +
           std::to_string(c.event);
}

}  // namespace

// Goals are paired with near misses: a chain that breaks only the rule in question, or one that
// fits the rule but does not make nine. "3 x 2" has no plus yet gives 6, so the goal without a
// plus stays open. Apart from the early-score, hint and item goals, a turn has to make nine before
// its own rule matters.
TEST(MissionProgress, EachSingleStepGoalSucceedsOnlyOnItsOwnKindOfTurn) {
    // A chain with n operators between single numbers has 2n + 1 cells, so the operator goals need
    // 5, 7, 9 and 11 cells for two to five operators. The goals for only two kinds of operator
    // need both kinds present and the third absent: "4 + 5" lacks a multiply, and "2 x 4 - 1 + 2"
    // makes nine but has a minus. Cells 3 to 7 are five in sequence yet lie on two rows, so they
    // fill none. Score and turn limits are inclusive: 500 points in turn 2 counts, 499 points or
    // turn 3 does not.
    const RuleCase cases[] = {
        {MissionTwoThrees, "3 x 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoThrees, "3 + 6", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoThrees, "3 + 3 + 2", {}, 0, 0, GameEventTurnEnded, false},  // 8: not made
        {MissionNoMultiply, "4 + 5", {}, 0, 0, GameEventTurnEnded, true},
        {MissionNoMultiply, "3 x 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionNoPlus, "3 x 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionNoPlus, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionNoPlus, "3 x 2", {}, 0, 0, GameEventTurnEnded, false},  // no plus, but 6
        {MissionNoMinus, "4 + 5", {}, 0, 0, GameEventTurnEnded, true},
        {MissionNoMinus, "9 - 3 + 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOnlyMultiplyAndPlus, "2 x 3 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionOnlyMultiplyAndPlus, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOnlyMultiplyAndPlus, "3 x 4 - 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOnlyMultiplyAndPlus, "2 x 4 - 1 + 2", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOnlyMinusAndPlus, "8 - 2 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionOnlyMinusAndPlus, "2 x 3 + 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOnlyMinusAndPlus, "2 x 6 - 5 + 2", {}, 0, 0, GameEventTurnEnded, false},
        // Operator goals count every cell of the chain, numbers included.
        {MissionTwoOperators, "9 - 3 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoOperators, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoOperators, "4 + 5 # # #", {}, 0, 0, GameEventTurnEnded, false},  // blocks no
        {MissionThreeOperators, "1 + 2 + 3 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionThreeOperators, "9 - 3 + 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionThreeOperators, "2 3 + 1 + 3", {}, 0, 0, GameEventTurnEnded, false},  // six cells
        {MissionFourOperators, "1 + 1 + 1 + 3 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionFourOperators, "1 + 2 + 3 + 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionFiveOperators, "1 + 1 + 1 + 1 + 2 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionFiveOperators, "1 + 1 + 1 + 3 + 3", {}, 0, 0, GameEventTurnEnded, false},
        // Block goals count the blocks listed after the selection.
        {MissionOneBlock, "4 + 5 #", {}, 0, 0, GameEventTurnEnded, true},
        {MissionOneBlock, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionOneBlock, "4 + 4 #", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoBlocks, "4 + 5 # #", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoBlocks, "4 + 5 #", {}, 0, 0, GameEventTurnEnded, false},
        {MissionThreeBlocks, "4 + 5 # # #", {}, 0, 0, GameEventTurnEnded, true},
        {MissionThreeBlocks, "4 + 5 # #", {}, 0, 0, GameEventTurnEnded, false},
        {MissionFourBlocks, "4 + 5 # # # #", {}, 0, 0, GameEventTurnEnded, true},
        {MissionFourBlocks, "4 + 5 # # #", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoMultiplies, "1 x 3 x 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoMultiplies, "3 x 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionThreeMultiplies, "1 x 1 x 3 x 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionThreeMultiplies, "1 x 3 x 3", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoPluses, "2 + 3 + 4", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoPluses, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionThreePluses, "1 + 2 + 3 + 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionThreePluses, "2 + 3 + 4", {}, 0, 0, GameEventTurnEnded, false},
        {MissionTwoMinuses, "3 x 5 - 3 - 3", {}, 0, 0, GameEventTurnEnded, true},
        {MissionTwoMinuses, "9 - 3 - 3", {}, 0, 0, GameEventTurnEnded, false},  // 3
        {MissionThreeMinuses, "3 x 5 - 2 - 2 - 2", {}, 0, 0, GameEventTurnEnded, true},
        {MissionThreeMinuses, "3 x 5 - 3 - 3", {}, 0, 0, GameEventTurnEnded, false},
        // Lines: the selection and the removed blocks together, in any order.
        {MissionFullRow, "1 + 3 + 5", {0, 1, 2, 3, 4}, 0, 0, GameEventTurnEnded, true},
        {MissionFullRow, "1 + 3 + 5", {4, 2, 0, 3, 1}, 0, 0, GameEventTurnEnded, true},
        {MissionFullRow, "4 + 5 # #", {12, 11, 10, 13, 14}, 0, 0, GameEventTurnEnded, true},
        {MissionFullRow, "1 + 3 + 5", {3, 4, 5, 6, 7}, 0, 0, GameEventTurnEnded, false},
        {MissionFullRow, "1 + 3 + 4", {0, 1, 2, 3, 4}, 0, 0, GameEventTurnEnded, false},
        {MissionFullColumn, "1 + 3 + 5", {0, 5, 10, 15, 20}, 0, 0, GameEventTurnEnded, true},
        {MissionFullColumn, "4 + 5 # #", {24, 19, 14, 9, 4}, 0, 0, GameEventTurnEnded, true},
        {MissionFullColumn, "1 + 3 + 5", {0, 1, 2, 3, 4}, 0, 0, GameEventTurnEnded, false},
        // Score goals need a nine as well as the points.
        {MissionScore1000, "4 + 5", {}, 1000, 0, GameEventTurnEnded, true},
        {MissionScore1000, "4 + 5", {}, 999, 0, GameEventTurnEnded, false},
        {MissionScore1000, "4 + 4", {}, 5000, 0, GameEventTurnEnded, false},
        {MissionScore10000, "4 + 5", {}, 10000, 0, GameEventTurnEnded, true},
        {MissionScore20000, "4 + 5", {}, 19999, 0, GameEventTurnEnded, false},
        // Early-score goals need no nine.
        {MissionScore500InTwoTurns, "4 + 5", {}, 500, 2, GameEventTurnEnded, true},
        {MissionScore500InTwoTurns, "4 + 4", {}, 500, 2, GameEventTurnEnded, true},
        {MissionScore500InTwoTurns, "4 + 5", {}, 900, 3, GameEventTurnEnded, false},
        {MissionScore500InTwoTurns, "4 + 5", {}, 499, 0, GameEventTurnEnded, false},
        {MissionScore1000InFourTurns, "4", {}, 1000, 4, GameEventTurnEnded, true},
        {MissionScore1000InFourTurns, "4 + 5", {}, 1000, 5, GameEventTurnEnded, false},
        {MissionScore1000InFourTurns, "4 + 5", {}, 999, 1, GameEventTurnEnded, false},
        // Hint and item goals hear only their own event; every other goal ignores both events.
        {MissionUseItem, "", {}, 0, 0, GameEventItemUsed, true},
        {MissionUseItem, "", {}, 0, 0, GameEventHintUsed, false},
        {MissionUseItem, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionUseHint, "", {}, 0, 0, GameEventHintUsed, true},
        {MissionUseHint, "", {}, 0, 0, GameEventItemUsed, false},
        {MissionUseHint, "4 + 5", {}, 0, 0, GameEventTurnEnded, false},
        {MissionNoPlus, "3 x 3", {}, 0, 0, GameEventHintUsed, false},
        {MissionScore500InTwoTurns, "4 + 5", {}, 5000, 0, GameEventItemUsed, false},
        // Reserved and unknown identifiers never succeed.
        {static_cast<MissionIdentifier>(44), "4 + 5 #", {}, 99999, 0, GameEventTurnEnded, false},
        {static_cast<MissionIdentifier>(52), "", {}, 99999, 0, GameEventItemUsed, false},
        {static_cast<MissionIdentifier>(77), "4 + 5", {}, 99999, 0, GameEventHintUsed, false},
        {static_cast<MissionIdentifier>(-1), "4 + 5", {}, 99999, 0, GameEventTurnEnded, false},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(describe(c));
        // A new mission for each row, so that progress from an earlier success cannot carry over.
        Mission mission(c.mission);
        EXPECT_EQ(judge(mission, c), c.succeeds);
        // These goals have a target of 1, so progress, completion and the answer of update() must
        // all agree.
        EXPECT_EQ(mission.progress, c.succeeds ? 1 : 0);
        EXPECT_EQ(mission.isComplete(), c.succeeds);
    }
}

// Takes the points from the catalogue entry that also supplies the goal's text, so the rule and
// the number shown to the player cannot drift apart unnoticed.
TEST(MissionProgress, EveryScoreGoalUsesThePointsOfItsText) {
    for (const MissionEntry& entry : MissionCatalogue::entries()) {
        // Compares the characters and not the pointers. Early-score goals go on with "in the
        // first" and a number of turns, so they have another text and are passed over here.
        if (std::string_view(entry.text) != "Reach %d points score.") continue;
        SCOPED_TRACE(entry.identifier);
        const int points = entry.numbers[0];
        // Two separate missions, so the refused attempt cannot affect the accepted one. For a goal
        // of 5000 points, 4999 must fail and 5000 must succeed, which fixes the exact limit.
        Mission below(entry.identifier);
        Mission at(entry.identifier);
        const Turn nine = turnOf("4 + 5");
        EXPECT_FALSE(below.update(points - 1, 0, nine.removed, nine.board, 5, GameEventTurnEnded));
        EXPECT_TRUE(at.update(points, 0, nine.removed, nine.board, 5, GameEventTurnEnded));
    }
}

// A turn that makes nine adds one, any other finished turn sets the count to 0, and hint or item
// events leave it as it was. Thus 9 becomes 10 and completes the streak of ten, 9 becomes 0 after
// "4 + 4", and 9 stays 9 after a hint. Blocks listed behind a nine do not spoil it.
TEST(MissionProgress, StreaksCountNinesAndFallBackOnAnyOtherTurn) {
    struct Case {
        MissionIdentifier mission;
        int progressBefore;
        const char* chain;
        GameEvent event;
        int progressAfter;
        bool complete;
    };
    // The refused chains fail in different ways: a wrong sum, no operator at all, and an operator
    // left at the end.
    const Case cases[] = {
        {MissionStreak10, 9, "4 + 5", GameEventTurnEnded, 10, true},
        {MissionStreak10, 9, "4 + 4", GameEventTurnEnded, 0, false},
        {MissionStreak10, 9, "4 5", GameEventTurnEnded, 0, false},        // too short
        {MissionStreak10, 9, "9 x 1 +", GameEventTurnEnded, 0, false},    // ends on an operator
        {MissionStreak10, 9, "4 + 5", GameEventHintUsed, 9, false},       // hints leave it be
        {MissionStreak10, 9, "4 + 4", GameEventItemUsed, 9, false},
        {MissionStreak10, 0, "4 + 5", GameEventTurnEnded, 1, false},
        {MissionStreak20, 19, "2 x 3 + 3", GameEventTurnEnded, 20, true},
        {MissionStreak60, 59, "4 + 5 # #", GameEventTurnEnded, 60, true},
        {MissionStreak60, 10, "4 + 5", GameEventTurnEnded, 11, false},
        // A damaged stored count neither overflows nor completes.
        {MissionStreak30, INT_MAX, "4 + 5", GameEventTurnEnded, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mission ") + std::to_string(c.mission) + " from " +
                     std::to_string(c.progressBefore) + " with \"" + c.chain + "\"");
        Mission mission(c.mission);
        // Progress is set directly, so a case can begin one turn before the end of a streak
        // without playing the turns that lead there.
        mission.progress = c.progressBefore;
        const Turn turn = turnOf(c.chain);
        // The answer is true only on the turn that reaches the target; going from 10 to 11 of 60
        // counts the nine but answers false.
        EXPECT_EQ(mission.update(0, 0, turn.removed, turn.board, 5, c.event), c.complete);
        EXPECT_EQ(mission.progress, c.progressAfter);
    }
}

// Plays a streak turn by turn on one mission, where the table above checks single steps from a
// given count.
TEST(MissionProgress, AStreakOfTenCompletesOnTheTenthNineInARow) {
    Mission streak(MissionStreak10);
    const Turn nine = turnOf("4 + 5");
    const Turn miss = turnOf("4 + 4");
    // Seven nines bring the count to 7. The miss after them must cancel all seven, or the next run
    // would finish after only three more.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(streak.update(0, i, nine.removed, nine.board, 5, GameEventTurnEnded));
    EXPECT_FALSE(streak.update(0, 7, miss.removed, miss.board, 5, GameEventTurnEnded));
    EXPECT_EQ(streak.progress, 0);
    // Counts the updates that answer false. After the miss, nine of them do and the tenth nine
    // answers true and ends the loop, so the count stops at 9.
    int turns = 0;
    while (!streak.update(0, turns, nine.removed, nine.board, 5, GameEventTurnEnded)) ++turns;
    EXPECT_EQ(turns, 9);
    EXPECT_TRUE(streak.isComplete());
}
