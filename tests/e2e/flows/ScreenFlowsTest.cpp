// Walks the quonta program from screen to screen as a player does, pressing the buttons by their
// shown titles, and reads where each press led from the dumps of the screens.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "campaign/GameLevel.h"
#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"
#include "game/SavedGame.h"
#include "rules/Board.h"
#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;

class ScreenFlows : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "flows" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    std::string slurp(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs the script `text` headless on the data folder "data"; the exit code, stderr in `err`.
    int runScript(const std::string& text) {
        std::ofstream(dir / "script.txt") << text;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                                "' --headless --size 270x480 --seed 7 --data-dir data --script script.txt"
                                " > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp("stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    // The screen a dump was taken on.
    std::string sceneOf(const std::string& dump) const {
        const std::string json = slurp(dump);
        const std::string key = "{\"scene\":\"";
        if (json.rfind(key, 0) != 0) return "<no dump " + dump + ">";
        return json.substr(key.size(), json.find('"', key.size()) - key.size());
    }
    // The play screen's game in a dump: its fields from the level on (board included).
    std::string gameOf(const std::string& dump) const {
        const std::string json = slurp(dump);
        const size_t at = json.find("\"level\":");
        return at == std::string::npos ? "" : json.substr(at);
    }

    // A returning player on `page` whose game there has a stored board (a game never saved
    // deals a new board each time its screen opens).
    void prepareSavedGame(const char* page, const char* keyPrefix, int level) {
        quonta::test::prepareReturningPlayer((dir / "data").string(), page);
        engine::SettingsStore::openShared((dir / "data").string());
        Board board;
        const int numbers[] = {4, 5, 2, 3, 6};
        for (int i = 0; i < kBoardCellCount; ++i) {
            board[i] = i % 2 ? QuontaNode::operatorCell(i % 4 == 1 ? OpPlus : OpMinus)
                             : QuontaNode::numberCell(numbers[(i / 2) % 5], false);
        }
        SavedGame(engine::SettingsStore::getInstance(), keyPrefix).save(board, 30, 2, GameLevel(level), 1, 3);
        engine::SettingsStore::openSharedInMemory();
    }

    fs::path dir;
    std::string err;
};

TEST_F(ScreenFlows, FirstLaunchShowsTheTutorialWhoseQuitLeadsToTheTitle) {
    ASSERT_EQ(runScript("wait 0.5\ndump first.json\npress QUIT TUTORIAL\nwait 0.5\ndump after.json\n"), 0) << err;
    EXPECT_EQ(sceneOf("first.json"), "TutorialScene");
    EXPECT_EQ(sceneOf("after.json"), "TitleScreen");
}

TEST_F(ScreenFlows, TheMenusTutorialQuitsBackToTheSameGame) {
    const struct {
        const char* page;
        const char* prefix;
        int level;
        const char* scene;
    } modes[] = {{StoredKeys::CAMPAIGN_PAGE_KEY, StoredKeys::CAMPAIGN_KEY_PREFIX, 2, "HelloWorld"},
                 {StoredKeys::ENDLESS_PAGE_KEY, StoredKeys::ENDLESS_KEY_PREFIX, 14, "EndlessGameScene"}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.page);
        fs::remove_all(dir / "data");
        prepareSavedGame(mode.page, mode.prefix, mode.level);
        // The first game explains the coins; OK closes that alert, then the game is dumped.
        ASSERT_EQ(runScript("wait 1\npress OK\nwait 0.5\ndump before.json\npress MENU\nwait 0.5\n"
                            "dump menu.json\npress TUTORIAL\nwait 1.5\ndump tutorial.json\n"
                            "press QUIT TUTORIAL\nwait 0.5\ndump after.json\n"),
                  0)
            << err;
        EXPECT_EQ(sceneOf("before.json"), mode.scene);
        EXPECT_NE(slurp("menu.json").find("\"overlays\":[\"MenuLayer\"]"), std::string::npos) << slurp("menu.json");
        EXPECT_EQ(sceneOf("tutorial.json"), "TutorialScene");
        EXPECT_EQ(sceneOf("after.json"), mode.scene);
        EXPECT_EQ(gameOf("before.json").rfind("\"level\":" + std::to_string(mode.level) + ",\"score\":30,\"turns\":2,", 0),
                  0u)
            << gameOf("before.json");
        EXPECT_EQ(gameOf("after.json"), gameOf("before.json")) << "the same board, score and turns";
    }
}

TEST_F(ScreenFlows, OptionsCreditsAndATapOnThePageLeadToTheTitle) {
    // O is the desktop's stand-in for the host's options control. The tap lands right of the
    // page's title, where there is no text.
    ASSERT_EQ(runScript("wait 0.5\npress QUIT TUTORIAL\nwait 0.5\nkey o\nwait 0.5\npress CREDITS\nwait 0.5\n"
                        "dump credits.json\ndrag 160 100 160 300 0.4\nwait 1\ndump dragged.json\n"
                        "press close\nwait 0.5\ndump closed.json\nkey o\nwait 0.5\npress CREDITS\nwait 0.5\n"
                        "tap 250 430\nwait 0.5\ndump tapped.json\n"),
              0)
        << err;
    EXPECT_EQ(sceneOf("credits.json"), "CreditsScene");
    EXPECT_NE(slurp("credits.json").find("{\"title\":\"SQLite\",\"enabled\":true,"), std::string::npos);
    EXPECT_EQ(sceneOf("dragged.json"), "CreditsScene") << "a drag only scrolls";
    EXPECT_EQ(sceneOf("closed.json"), "TitleScreen");
    EXPECT_EQ(sceneOf("tapped.json"), "TitleScreen");
}

TEST_F(ScreenFlows, TheMenusHighContrastSwitchRedrawsTheBoardAtOnceAndIsThereAtTheNextLaunch) {
    prepareSavedGame(StoredKeys::CAMPAIGN_PAGE_KEY, StoredKeys::CAMPAIGN_KEY_PREFIX, 2);
    ASSERT_EQ(runScript("wait 1\npress OK\nwait 0.5\nscreenshot plain.png\npress MENU\nwait 0.5\n"
                        "press HIGH CONTRAST: OFF\nwait 0.3\ndump menu.json\npress CONTINUE PLAYING\nwait 0.5\n"
                        "screenshot contrast.png\n"),
              0)
        << err;
    EXPECT_NE(slurp("menu.json").find("{\"title\":\"HIGH CONTRAST: ON\""), std::string::npos) << slurp("menu.json");
    ASSERT_FALSE(slurp("plain.png").empty());
    EXPECT_NE(slurp("contrast.png"), slurp("plain.png")) << "the board is drawn in its other look";
    EXPECT_TRUE(quonta::test::withProgramStore((dir / "data").string(), [](engine::SettingsStore& s) {
        return s.getBool(StoredKeys::HIGH_CONTRAST_KEY, false);
    }));

    ASSERT_EQ(runScript("wait 1\npress MENU\nwait 0.5\ndump again.json\n"), 0) << err;
    EXPECT_NE(slurp("again.json").find("{\"title\":\"HIGH CONTRAST: ON\""), std::string::npos) << slurp("again.json");
}

}  // namespace
