// The goals overlay in French, in a program of its own: the strings lookup is process-wide and
// keeps the first language it loads.

#include "tests/campaign/golden/GoalsGolden.h"

namespace {

TEST(GoalsGolden, ALevelUnderWayInFrenchMatchesItsPicture) {
    ui_test::useLanguage("fr");
    ASSERT_STREQ(LocalizedString::localizedString("CONTINUE PLAYING"), "CONTINUER À JOUER") << "the French strings file is read";
    goals_golden::expectGoalsMatchGolden("goals-fr");
}

}  // namespace
