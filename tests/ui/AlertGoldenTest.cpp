// The standard alert in English, as a player sees it.

#include "tests/ui/AlertGolden.h"

namespace {

TEST(AlertGolden, StandardAlertInEnglishMatchesItsPicture) {
    ui_test::useLanguage("en");
    ui_test::expectStandardAlertMatchesGolden("alert-en");
}

}  // namespace
