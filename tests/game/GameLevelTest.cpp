/*
 * Builds levels from their number and feeds one of them game events, checking which missions it
 * lists and which it marks as completed. The level keeps its completed missions between calls to
 * update, so the event test is one sequence in which each step depends on those before it.
 */
#include "campaign/GameLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> identifiersOf(const GameLevel& level) {
    std::vector<int> out;
    for (const Mission& m : level.missions) out.push_back(m.identifier);
    return out;
}

}  // namespace

TEST(GameLevel, BuildsEachLevelsMissionsInTheTablesOrderWithNoProgress) {
    // Order matters: level 7 starts with 29, then 28. Mission 43 belongs to both 12 and 13.
    // Numbers without a row of missions, such as 0, -3, 14 and 99, give an empty list and keep the
    // number they were given.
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
    EXPECT_EQ(GameLevel(12).missions[1].target, 60);
}

TEST(GameLevel, AppendsMissionsAsTheyCompleteAndSaysWhetherThisEventCompletedAny) {
    GameLevel level(6);  // 24 five operators, 25 full row, 26 use hint, 27 score 6000
    Board board;
    board[0] = QuontaNode::numberCell(4);
    board[1] = QuontaNode::operatorCell(OpPlus);
    board[2] = QuontaNode::numberCell(5);
    const std::vector<int> nine = {0, 1, 2};
    // Starts as true so the first update has to write false; a flag left untouched would fail.
    bool achieved = true;

    level.update(0, 1, {}, board, 5, GameEventTurnEnded, &achieved);
    EXPECT_FALSE(achieved);
    EXPECT_TRUE(level.completedMissions.empty());

    level.update(0, 1, {}, board, 5, GameEventHintUsed, &achieved);
    EXPECT_TRUE(achieved);
    EXPECT_EQ(level.completedMissions, std::vector<MissionIdentifier>{MissionUseHint});

    // A score of 7000 passes the 6000 of mission 27. The chain covers three of the row's five
    // cells, so the full row mission stays open.
    level.update(7000, 2, nine, board, 5, GameEventTurnEnded, &achieved);
    EXPECT_TRUE(achieved);
    EXPECT_EQ(level.completedMissions,
              (std::vector<MissionIdentifier>{MissionUseHint, MissionScore6000}));

    // A completed mission is not judged again, so it is never listed twice.
    level.update(0, 3, {}, board, 5, GameEventHintUsed, nullptr);
    // The repeated hint passes nullptr for the flag, so a caller that does not need the answer can
    // leave it out.
    EXPECT_EQ(level.completedMissions.size(), 2u);
}
