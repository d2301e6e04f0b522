#include "campaign/MissionCatalogue.h"

#include "bridge/LocalizedString.h"
#include "campaign/Mission.h"
#include "tests/bridge/FakeResourceReader.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_trivially_copyable_v<Mission>, "missions are copied by value everywhere");

TEST(MissionCatalogue, StreaksNeedTheirLengthAndEveryOtherGoalOneStep) {
    const std::pair<int, int> streaks[] = {{MissionStreak10, 10}, {MissionStreak20, 20},
                                           {MissionStreak30, 30}, {MissionStreak40, 40},
                                           {MissionStreak50, 50}, {MissionStreak60, 60}};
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
        EXPECT_EQ(MissionCatalogue::find(entry.identifier), &entry);
        EXPECT_EQ(std::string(entry.text).empty(), entry.identifier > kLastPlayableMission)
            << "identifier " << entry.identifier;
    }
    EXPECT_EQ(MissionCatalogue::find(-1), nullptr);
    EXPECT_EQ(MissionCatalogue::find(53), nullptr);
}

// The process-wide translation table loads once, so this one test holds every text check.
TEST(MissionCatalogue, TextsAreLocalisedAndFilledInWithPlainDigits) {
    static FakeResourceReader reader;  // lives as long as the process-wide table
    reader.files[{"fr.lproj", "Localizable.strings"}] =
        "\"Reach %d points score.\" = \"Atteignez %d points.\";\n"
        "\"Reach %1$d points score in the first %2$d turns.\" = "
        "\"En %2$d tours, atteignez %1$d points.\";\n"
        "\"Make nine %d times in a row.\" = \"Faites neuf %s fois.\";\n"  // damaged: %s for %d
        "\"Make nine with two 3s.\" = \"Faites neuf avec deux 3.\";\n";
    LocalizedString::connect(&reader, [] { return std::string("fr"); });

    struct Case {
        int identifier;
        const char* text;
    };
    const Case cases[] = {
        {MissionTwoThrees, "Faites neuf avec deux 3."},
        {MissionScore10000, "Atteignez 10000 points."},
        {MissionScore20000, "Atteignez 20000 points."},
        {MissionScore500InTwoTurns, "En 2 tours, atteignez 500 points."},
        {MissionScore1000InFourTurns, "En 4 tours, atteignez 1000 points."},
        {MissionStreak30, "Make nine 30 times in a row."},  // the damaged translation is refused
        {MissionUseHint, "Use a hint."},                    // not translated
        {MissionFullColumn, "Remove all tiles in a column."},
        {44, ""},
        {52, ""},
        {53, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionCatalogue::textFor(c.identifier), c.text) << "identifier " << c.identifier;
    }
    EXPECT_EQ(Mission(MissionScore10000).stringRepresentation(), "Atteignez 10000 points.");
}
