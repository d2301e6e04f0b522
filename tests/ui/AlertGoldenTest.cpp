// The standard alert in English, as a player sees it.

#include "tests/ui/AlertGolden.h"

namespace {

// Shares its program with the options test below, which works because both choose English.
TEST(AlertGolden, StandardAlertInEnglishMatchesItsPicture) {
    ui_test::useLanguage("en");
    ui_test::expectStandardAlertMatchesGolden("alert-en");
}

}  // namespace

#include "ui/OptionsPanel.h"

namespace {

TEST(AlertGolden, OptionsPanelShowsItsFiveButtons) {
    ui_test::useLanguage("en");
    OptionsPanel::install();
    const std::string shot = ui_test::shotPath("options-en");
    ASSERT_TRUE(ui_test::renderOverScreen(shot, [](engine::Scene*) {
        // Set inside the overlay because renderOverScreen opens a new in-memory store first; a
        // value set before that call would go to the store it replaces.
        engine::SettingsStore::getInstance().setBool("PLAY_SOUND_KEY", true);
        NativeBridge::getInstance().showOptions();
    }));
    if (ui_test::rewriteGoldenIfAsked(shot, "options-en")) GTEST_SKIP() << "golden picture rewritten";
    ui_test::expectMatchesGolden(shot, "options-en");
}

}  // namespace
