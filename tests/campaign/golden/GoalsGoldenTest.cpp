// The goals overlay in English.

#include "tests/campaign/golden/GoalsGolden.h"

namespace {

TEST(GoalsGolden, ALevelUnderWayInEnglishMatchesItsPicture) {
    ui_test::useLanguage("en");
    goals_golden::expectGoalsMatchGolden("goals-en");
}

}  // namespace
