// The quonta program through the campaign, driven by the shown titles of its buttons: a first
// launch reaches the title and the play screen, a relaunch returns to the campaign, and a level
// is played to its end and on to level 2. The pictures it takes are the README's.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "campaign/GameLevel.h"
#include "core/StoredKeys.h"
#include "game/SavedGame.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/campaign/LevelFixtures.h"

namespace play {
namespace {

using campaign_test::levelWith;


namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string at(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}


class CampaignProgram : public PlayFixture {
protected:
    CampaignProgram() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "campaign" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }

    // A returning player on the campaign page, first-time prompts seen, `level` saved on `board`.
    void prepareProgramStore(const Board& board, const GameLevel& level, int gold = 0) {
        engine::SettingsStore::openShared((dir / "data").string());
        store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        for (int n = 1; n <= 13; ++n) store().setBool(StoredKeys::levelGoalsSeenKey("", n), true);
        SavedGame(store(), "").save(board, 0, 0, level, gold, 0);
        store().flush();
        engine::SettingsStore::openSharedInMemory();
    }

    // Runs the program headless on the data folder with the script `text`; its exit code.
    int runScript(const std::string& text, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << text;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                                "' --headless --data-dir data --script script.txt " +
                                extra + " > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp(dir / "stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string dump(const char* name) const { return slurp(dir / name); }
    static bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

    // The script taps that take 4 + 5 from the bottom row of openBoard(), laid out as the program
    // lays it (the same 540 x 960 screen).
    std::string tapsForNine() {
        start(openBoard());
        std::string taps;
        for (int index : {0, 1, 2}) taps += "tap " + at(tileCentre(index)) + "\n";
        taps += "wait 0.3\ntap " + at(totalCentre()) + "\n";
        engine::Director::getInstance().reset();
        return taps;
    }
    // A picture the program took; with QUONTA_UPDATE_SCREENSHOTS=1 it is copied over the one in
    // docs/screenshots that the README shows.
    void keepPicture(const char* name) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_GT(fs::file_size(dir / name), 10000u) << name << " shows something";
        const char* update = std::getenv("QUONTA_UPDATE_SCREENSHOTS");
        if (!update || std::string(update) != "1") return;
        fs::copy_file(dir / name, fs::path(QUONTA_SOURCE_DIR) / "docs" / "screenshots" / name,
                      fs::copy_options::overwrite_existing);
    }

    fs::path dir;
    std::string err;
};

TEST_F(CampaignProgram, AFirstLaunchReachesTheTitleThenTheCampaignAndARelaunchReturnsToIt) {
    ASSERT_EQ(runScript("wait 1\npress QUIT TUTORIAL\nwait 3.4\nscreenshot title.png\ndump title.json\n"
                        "press CAMPAIGN MODE\nwait 1\ndump play.json\n"),
              0)
        << err;
    const std::string title = dump("title.json");
    EXPECT_TRUE(startsWith(title, "{\"scene\":\"TitleScreen\",\"overlays\":[],\"buttons\":[")) << title;
    for (const char* button : {"CAMPAIGN MODE", "ENDLESS MODE", "GOLD RUSH", "TUTORIAL"}) {
        EXPECT_NE(title.find(std::string("{\"title\":\"") + button + "\",\"enabled\":true"), std::string::npos) << button;
    }
    // The first game of the campaign explains the coins before anything else.
    EXPECT_TRUE(startsWith(dump("play.json"), "{\"scene\":\"HelloWorld\",\"overlays\":[\"AlertLayer\"]")) << dump("play.json");
    keepPicture("title.png");

    // The next launch opens the campaign: the coins were explained once, level 1's goals show now
    // (once), and the launch after that is plain play.
    ASSERT_EQ(runScript("wait 1\ndump goals.json\npress CONTINUE PLAYING\nwait 0.5\n"), 0) << err;
    EXPECT_TRUE(startsWith(dump("goals.json"), "{\"scene\":\"HelloWorld\",\"overlays\":[\"MissionLayer\"]")) << dump("goals.json");
    ASSERT_EQ(runScript("wait 1\ndump again.json\n"), 0) << err;
    EXPECT_TRUE(startsWith(dump("again.json"), "{\"scene\":\"HelloWorld\",\"overlays\":[],")) << dump("again.json");
}

TEST_F(CampaignProgram, PressingATitleTheTitleScreenDoesNotShowStopsWithExitCodeOne) {
    prepareProgramStore(openBoard(), GameLevel(1));
    engine::SettingsStore::openShared((dir / "data").string());
    store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::TITLE_PAGE_KEY);
    store().flush();
    engine::SettingsStore::openSharedInMemory();
    EXPECT_EQ(runScript("wait 1\npress STORY MODE\nscreenshot never.png\n"), 1);
    EXPECT_NE(err.find("press \"STORY MODE\": no such button on TitleScreen; buttons there: \"CAMPAIGN MODE\""),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(CampaignProgram, TheLastGoalOfALevelCompletesItAndNextLevelStartsLevelTwo) {
    const std::string nine = tapsForNine();
    // Level 1 with three of its four goals done: 4 + 5 makes nine without multiply.
    prepareProgramStore(openBoard(), levelWith(1, {0, 2, 3}), 3);
    ASSERT_EQ(runScript("wait 1\nscreenshot level-bar.png\n" + nine +
                        "wait 3\nscreenshot level-completed.png\ndump completed.json\n"
                        "press NEXT LEVEL\nwait 1.5\ndump next.json\n"),
              0)
        << err;
    const std::string completed = dump("completed.json");
    EXPECT_TRUE(startsWith(completed, "{\"scene\":\"HelloWorld\",\"overlays\":[\"EndGameConfirmLayer\"],"
                                      "\"buttons\":[{\"title\":\"NEXT LEVEL\"")) << completed;
    EXPECT_NE(completed.find("\"level\":1,"), std::string::npos);
    EXPECT_NE(completed.find("\"gold\":13,"), std::string::npos) << completed;
    const std::string next = dump("next.json");
    EXPECT_TRUE(startsWith(next, "{\"scene\":\"HelloWorld\",\"overlays\":[],")) << next;
    EXPECT_NE(next.find("\"level\":2,"), std::string::npos) << next;
    keepPicture("level-bar.png");
    keepPicture("level-completed.png");
}

TEST_F(CampaignProgram, TheGoalsOverlayShowsALevelUnderWayAndACompleteOne) {
    // Level 7: the four-block goal done, the streak of ten at four.
    prepareProgramStore(openBoard(), levelWith(7, {1}, {0, 0, 4}));
    ASSERT_EQ(runScript("wait 0.5\npress level-bar\nwait 0.5\nscreenshot goals-under-way.png\ndump goals.json\n"), 0) << err;
    EXPECT_TRUE(startsWith(dump("goals.json"), "{\"scene\":\"HelloWorld\",\"overlays\":[\"MissionLayer\"],"
                                               "\"buttons\":[{\"title\":\"CONTINUE PLAYING\"")) << dump("goals.json");
    EXPECT_EQ(dump("goals.json").find("NEXT LEVEL"), std::string::npos);
    keepPicture("goals-under-way.png");

    // Level 4 done, its reward paid before: the goals offer the next level, after a question.
    fs::remove_all(dir / "data");
    prepareProgramStore(openBoard(), levelWith(4, {0, 1, 2, 3, 4}));
    engine::SettingsStore::openShared((dir / "data").string());
    store().setBool(StoredKeys::levelPrizeKey("", 4), true);
    store().flush();
    engine::SettingsStore::openSharedInMemory();
    ASSERT_EQ(runScript("wait 0.5\npress level-bar\nwait 0.5\nscreenshot goals-complete.png\npress NEXT LEVEL\n"
                        "wait 0.5\npress YES\nwait 1.5\ndump next.json\n"),
              0)
        << err;
    EXPECT_NE(dump("next.json").find("\"level\":5,"), std::string::npos) << dump("next.json");
    keepPicture("goals-complete.png");
}

}  // namespace
}  // namespace play
