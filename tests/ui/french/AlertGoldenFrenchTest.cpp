// The standard alert in French, in a program of its own: the strings lookup is process-wide and
// keeps the first language it loads.

#include "tests/ui/AlertGolden.h"

namespace {

TEST(AlertGolden, StandardAlertInFrenchMatchesItsPicture) {
    ui_test::useLanguage("fr");
    ASSERT_STREQ(LocalizedString::localizedString("CANCEL"), "ANNULER") << "the French strings file is read";
    ui_test::expectStandardAlertMatchesGolden("alert-fr");
}

}  // namespace
