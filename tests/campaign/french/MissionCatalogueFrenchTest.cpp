// The mission texts in French, in a program of its own: the strings lookup is process-wide and
// keeps the first language it loads, so it would turn every other test of the folder French.

#include "campaign/MissionCatalogue.h"

#include "bridge/LocalizedString.h"
#include "campaign/Mission.h"
#include "tests/bridge/FakeResourceReader.h"

#include <gtest/gtest.h>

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
