/*
 * Checks the mission table that targets and goal texts come from: lookup by identifier, the steps
 * each goal needs, and which entries carry a text. A Mission built from an identifier takes its
 * target from the same rule.
 */
#include "campaign/MissionCatalogue.h"

#include "campaign/Mission.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_trivially_copyable_v<Mission>, "missions are copied by value everywhere");

TEST(MissionCatalogue, StreaksNeedTheirLengthAndEveryOtherGoalOneStep) {
    const std::pair<int, int> streaks[] = {{MissionStreak10, 10}, {MissionStreak20, 20},
                                           {MissionStreak30, 30}, {MissionStreak40, 40},
                                           {MissionStreak50, 50}, {MissionStreak60, 60}};
    // Runs past both ends of the table, as unknown identifiers must also get a target of 1.
    for (int id = -3; id <= 60; ++id) {
        int expected = 1;
        for (const auto& [streak, length] : streaks) {
            if (streak == id) expected = length;
        }
        EXPECT_EQ(MissionCatalogue::targetFor(id), expected) << "identifier " << id;
    }
    const Mission streak(MissionStreak30);
    EXPECT_EQ(streak.progress, 0);
    EXPECT_EQ(streak.target, 30);
    EXPECT_EQ(streak.identifier, MissionStreak30);
    EXPECT_EQ(Mission(MissionUseHint).target, 1);
    EXPECT_FALSE(Mission(MissionUseHint).isComplete());
}

TEST(MissionCatalogue, EveryEntrySitsAtItsIdentifierAndOnlyGoalsHaveTexts) {
    ASSERT_EQ(MissionCatalogue::entries().size(), 53u);
    for (const MissionEntry& entry : MissionCatalogue::entries()) {
        // Compares addresses, so find() has to return the table's own entry and not a copy.
        EXPECT_EQ(MissionCatalogue::find(entry.identifier), &entry);
        EXPECT_EQ(std::string(entry.text).empty(), entry.identifier > kLastPlayableMission)
            << "identifier " << entry.identifier;
    }
    EXPECT_EQ(MissionCatalogue::find(-1), nullptr);
    // With 53 entries the last identifier is 52, so 53 is the first one past the end.
    EXPECT_EQ(MissionCatalogue::find(53), nullptr);
}

