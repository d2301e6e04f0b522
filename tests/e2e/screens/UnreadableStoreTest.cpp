// The program started on a saved store that another program holds: it must not take it for a
// first run, must say so over the title, and must leave the store as it was.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UnreadableStore, TheProgramSaysSoOverTheTitleAndWritesNothingOverTheStore) {
    const fs::path dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "screens" / "UnreadableStore";
    fs::remove_all(dir);
    fs::create_directories(dir);
    quonta::test::prepareReturningPlayer((dir / "data").string());
    const fs::path file = dir / "data" / engine::SettingsStore::kFileName;

    const std::string before = slurp(file);
    // Another program takes the store for itself, with a commit of its own in the WAL. (From here
    // on this process must not open and close the file: that would drop the other's POSIX lock.)
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; UPDATE settings SET value = 0 WHERE key = 'PLAY_SOUND_KEY';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto walSize = fs::file_size(file.string() + "-wal");

    std::ofstream(dir / "script.txt") << "wait 1\ndump unread.json\npress OK\nwait 0.5\ndump after.json\n";
    const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                            "' --headless --size 270x480 --data-dir data --script script.txt > stdout.txt 2> stderr.txt";
    const int rc = std::system(cmd.c_str());
    const std::string err = slurp(dir / "stderr.txt");
    const bool untouched = fs::file_size(file.string() + "-wal") == walSize && slurp(file) == before;
    sqlite3_close(other);

    const std::string unread = slurp(dir / "unread.json");
    EXPECT_NE(unread.find("\"overlays\":[\"AlertLayer\"]"), std::string::npos) << unread << err;
    EXPECT_NE(unread.find("{\"title\":\"OK\""), std::string::npos) << unread;
    EXPECT_EQ(unread.find("Tutorial"), std::string::npos) << "a returning player is no first run: " << unread;
    EXPECT_NE(slurp(dir / "after.json").find("\"overlays\":[]"), std::string::npos);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
    EXPECT_TRUE(WIFEXITED(rc)) << "the program ends of itself: " << err;
    EXPECT_TRUE(untouched) << "the held store was written";
}

}  // namespace
