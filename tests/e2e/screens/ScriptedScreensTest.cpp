// Runs the quonta program with scripts that name buttons by their shown titles, as scripts of
// every screen do, and reads back the dumps they write.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;

class ScriptedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "screens" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // These runs look at the play screen: a returning player starts there.
        quonta::test::prepareReturningPlayer((dir / "data").string());
    }

    std::string slurp(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs the script `text` headless on a fresh data folder; the exit code, with stderr in `err`.
    int runScript(const std::string& text, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << text;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                                "' --headless --size 270x480 --data-dir data --script script.txt " +
                                extra + " > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        err = slurp("stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(ScriptedScreens, DumpListsThePlayScreensButtonsAndPressOfOneActs) {
    // A first game explains the coins in an alert over the play screen; its OK closes it.
    ASSERT_EQ(runScript("wait 1\ndump alert.json\npress OK\nwait 0.5\ndump play.json\n"), 0) << err;
    const std::string alert = slurp("alert.json");
    EXPECT_EQ(alert.rfind("{\"scene\":\"HelloWorld\",\"overlays\":[\"AlertLayer\"],"
                          "\"buttons\":[{\"title\":\"OK\",\"enabled\":true,\"x\":",
                          0),
              0u)
        << alert;

    const std::string play = slurp("play.json");
    EXPECT_EQ(play.rfind("{\"scene\":\"HelloWorld\",\"overlays\":[],\"buttons\":[{\"title\":\"MENU\",", 0), 0u) << play;
    for (const char* expected : {"{\"title\":\"HINT\",\"enabled\":true,", "{\"title\":\"ITEMS\",\"enabled\":true,",
                                 "{\"title\":\"level-bar\",\"enabled\":true,",
                                 // what a long run watches (input, animation, the board's touch,
                                 // the caches), then the play screen's own fields, under their names
                                 "],\"input\":true,\"animating\":", "\"touch\":true,\"frame\":", "\"textures\":",
                                 "\"texts\":", ",\"level\":1,\"score\":0,\"turns\":0,", "\"board\":[{\"index\":0,"}) {
        EXPECT_NE(play.find(expected), std::string::npos) << expected << "\n" << play;
    }
    EXPECT_EQ(play.substr(play.size() - 3), "]}\n");
}

TEST_F(ScriptedScreens, PressOfANamedNodeReachesTheGoalsOverlayThroughTheLevelBar) {
    // The level bar is a named widget without a title: its name is what a script presses.
    ASSERT_EQ(runScript("wait 1\npress OK\nwait 0.5\ndump before.json\npress level-bar\nwait 1\ndump goals.json\n"),
              0)
        << err;
    EXPECT_EQ(slurp("before.json").rfind("{\"scene\":\"HelloWorld\",\"overlays\":[],", 0), 0u) << slurp("before.json");
    EXPECT_EQ(slurp("goals.json").rfind("{\"scene\":\"HelloWorld\",\"overlays\":[\"MissionLayer\"],", 0), 0u)
        << slurp("goals.json");
}

TEST_F(ScriptedScreens, PressOfATitleThatIsNotThereStopsTheRunWithExitCodeOne) {
    EXPECT_EQ(runScript("wait 1\npress OK\nwait 0.5\npress CAMPAIGN MODE\nscreenshot never.png\n"), 1);
    EXPECT_NE(err.find("script.txt, line 4: press \"CAMPAIGN MODE\": no such button on HelloWorld; "
                       "buttons there: \"MENU\", \"HINT\", \"ITEMS\", \"level-bar\""),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "never.png"));  // nothing after the failed press runs
}

TEST_F(ScriptedScreens, TitlesAreTheShownTextsSoFrenchRunsUseFrenchOnes) {
    EXPECT_EQ(runScript("wait 1\npress OK\nwait 0.5\npress HINT\n", "--lang fr"), 1);
    EXPECT_NE(err.find("press \"HINT\": no such button on HelloWorld; buttons there: \"MENU\", \"INDICE\", \"OBJETS\""),
              std::string::npos)
        << err;
}

}  // namespace
