/*
 * Checks how a level number turns into missions, how update() moves finished missions into
 * completedMissions, and how counts, percentages and texts follow from that list. Levels come
 * straight from the GameLevel constructor or from levelWith, which marks missions complete by
 * their place in the level, not by their identifier. The order inside completedMissions is part of
 * what is checked, since update() appends to it. Mission's own percentage is checked separately,
 * on bare missions with their progress set by hand.
 */
#include "campaign/GameLevel.h"

#include <gtest/gtest.h>

#include <vector>
#include "tests/campaign/LevelFixtures.h"

namespace {

using campaign_test::levelWith;


// Keeps the order of level.missions, so a comparison fails on swapped missions as well as on
// missing ones; level 7, for instance, has to give 29 before 28.
std::vector<int> identifiersOf(const GameLevel& level) {
    std::vector<int> out;
    for (const Mission& m : level.missions) out.push_back(m.identifier);
    return out;
}

}  // namespace

// Identifier 43 belongs to both level 12 and level 13, so an identifier alone does not tell the
// level. Numbers outside 1 to 13 must give an empty level that still keeps the number it was
// given.
TEST(GameLevel, BuildsEachLevelsMissionsInTheTablesOrderWithNoProgress) {
    const struct {
        int level;
        std::vector<int> missions;
    } table[] = {
        {1, {0, 1, 2, 3}},   {2, {4, 5, 6, 7, 8, 9}}, {3, {10, 11, 12, 13, 14}},
        {4, {15, 16, 17, 18, 19}}, {5, {20, 21, 22, 23}}, {6, {24, 25, 26, 27}},
        {7, {29, 28, 30, 31}}, {8, {33, 34, 32}}, {9, {37, 36, 35}}, {10, {38, 39}},
        {11, {40, 41}},      {12, {42, 43}},          {13, {43}},
        {0, {}},             {14, {}},                {-3, {}}, {99, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        const GameLevel level(row.level);
        EXPECT_EQ(level.levelNumber, row.level);
        EXPECT_EQ(identifiersOf(level), row.missions);
        EXPECT_TRUE(level.completedMissions.empty());
        for (const Mission& m : level.missions) EXPECT_EQ(m.progress, 0);
    }
    // Place 1 of level 12 is mission 43, the streak of 60, so its target is its length and not a
    // single step.
    EXPECT_EQ(GameLevel(12).missions[1].target, 60);
}

TEST(GameLevel, AppendsMissionsAsTheyCompleteAndSaysWhetherThisEventCompletedAny) {
    GameLevel level(6);  // 24 five operators, 25 full row, 26 use hint, 27 score 6000
    Board board;
    // Cells 0 to 2 spell 4 + 5, which makes nine.
    board[0] = QuontaNode::numberCell(4);
    board[1] = QuontaNode::operatorCell(OpPlus);
    board[2] = QuontaNode::numberCell(5);
    const std::vector<int> nine = {0, 1, 2};
    // Starts as true so that the first update has to write false rather than leave the flag alone.
    bool achieved = true;

    level.update(0, 1, {}, board, 5, GameEventTurnEnded, &achieved);
    EXPECT_FALSE(achieved);
    EXPECT_TRUE(level.completedMissions.empty());

    level.update(0, 1, {}, board, 5, GameEventHintUsed, &achieved);
    EXPECT_TRUE(achieved);
    EXPECT_EQ(level.completedMissions, std::vector<MissionIdentifier>{MissionUseHint});

    // The chain makes nine and 7000 is past 6000, so the score goal completes. Three cells neither
    // fill a row of five nor hold five operators, so nothing else joins the list.
    level.update(7000, 2, nine, board, 5, GameEventTurnEnded, &achieved);
    EXPECT_TRUE(achieved);
    EXPECT_EQ(level.completedMissions,
              (std::vector<MissionIdentifier>{MissionUseHint, MissionScore6000}));

    // A completed mission is not judged again, so it is never listed twice.
    level.update(0, 3, {}, board, 5, GameEventHintUsed, nullptr);
    // The update before this also passes a null flag, so a caller that does not need the answer
    // may leave it out.
    EXPECT_EQ(level.completedMissions.size(), 2u);
}

TEST(GameLevel, TitlesTheLastLevelFinalAndTheOthersByNumber) {
    EXPECT_EQ(GameLevel(1).title, "Level 1");
    EXPECT_EQ(GameLevel(4).title, "Level 4");
    EXPECT_EQ(GameLevel(13).title, "FINAL LEVEL");
    EXPECT_EQ(GameLevel(14).title, "Level 14");
}

// Percentages are cut, not rounded: 2 of 3 goals gives 66. At 100 the count in the text gives way
// to "Completed".
TEST(GameLevel, ReportsItsProgressAsCountPercentageAndBarText) {
    const struct {
        const char* what;
        GameLevel level;
        int completed, percentage;
        bool complete;
        const char* text;
    } cases[] = {
        {"nothing done", GameLevel(3), 0, 0, false, "Level 3 (0 of 5 goals)"},
        {"two of five", levelWith(3, {4, 1}), 2, 40, false, "Level 3 (2 of 5 goals)"},
        {"one of three rounds down", levelWith(8, {2}), 1, 33, false, "Level 8 (1 of 3 goals)"},
        {"two of three rounds down", levelWith(8, {0, 2}), 2, 66, false, "Level 8 (2 of 3 goals)"},
        {"all done", levelWith(5, {0, 1, 2, 3}), 4, 100, true, "Level 5 (Completed)"},
        {"the final level done", levelWith(13, {0}), 1, 100, true, "FINAL LEVEL (Completed)"},
        // Outside 1..13 a level has no goals: never complete, no percentage, no count.
        {"after the campaign", GameLevel(14), 0, 0, false, "Level 14"},
        {"a damaged stored level", GameLevel(0), 0, 0, false, "Level 0"},
        {"a negative stored level", GameLevel(-2), 0, 0, false, "Level -2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.level.completedCount(), c.completed);
        EXPECT_EQ(c.level.completionPercentage(), c.percentage);
        EXPECT_EQ(c.level.isComplete(), c.complete);
        EXPECT_EQ(c.level.progressText(), c.text);
    }
}

TEST(GameLevel, CountsACompletedMissionListedTwiceOnce) {
    // Level 10 has two missions. Counting raw list entries would give 2 of 2 and finish the level;
    // counting distinct missions gives 1 of 2, which is 50 percent.
    GameLevel level = levelWith(10, {0});
    level.completedMissions.push_back(level.missions[0].identifier);  // a damaged list
    EXPECT_EQ(level.completedCount(), 1);
    EXPECT_FALSE(level.isComplete());
    EXPECT_EQ(level.completionPercentage(), 50);
}

// The result stays within 0 to 100: 15 of 10 gives 100 and -3 of 10 gives 0. Fractions are
// dropped, so 1 of 60 gives 1.
TEST(Mission, GivesTheExactWholePercentOfItsProgress) {
    const struct {
        MissionIdentifier id;
        int progress, percent;
    } cases[] = {
        {MissionStreak30, 12, 40}, {MissionStreak50, 29, 58},  // 0.58 x 100 is 57.99... in doubles
        {MissionStreak60, 1, 1},   {MissionStreak10, 0, 0},    {MissionStreak10, 10, 100},
        {MissionStreak10, 15, 100}, {MissionStreak10, -3, 0},  {MissionUseHint, 1, 100},
    };
    for (const auto& c : cases) {
        Mission mission(c.id);
        mission.progress = c.progress;
        EXPECT_EQ(mission.progressPercentage(), c.percent) << c.id << " at " << c.progress;
    }
}
