// The settings store against what real devices do to files: full disks at launch and mid-game,
// read-only files and folders, files of other programs, values of the wrong SQL type, and files
// damaged or removed while the game runs. The full-disk cases run on a small tmpfs mounted in a
// mount namespace of the test's own, so they need root (as the test machine runs them).
#include "engine/platform/SettingsStore.h"

#include "tests/engine/platform/StoreFolder.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;
using store_test::readFile;
using store_test::writeFile;

namespace {

// Runs SQL on a file directly, as another program would.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Runs `body` in a forked child and returns its exit code (or 128 + signal); gtest failures in
// the child print there and make the exit code 1.
int runInChild(const std::function<void()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Permissions do not bind root: checks of read-only files run as an ordinary user.
void dropRoot() {
    if (geteuid() == 0) {
        ASSERT_EQ(setgid(65534), 0);
        ASSERT_EQ(setuid(65534), 0);
    }
}

// Writes a store of `coins` and a few settings, then closes it cleanly (no -wal left).
void saveAPlayersStore(const fs::path& dir, int coins) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("NUM_OF_STARS_KEY", coins);
    store.setBool("HAS_SEEN_TUTORIAL_KEY", true);
    store.setBool("PLAY_SOUND_KEY", false);
    store.setString("LAST_PAGE_KEY", "CAMPAIGN_PAGE_KEY");
    ASSERT_TRUE(store.flush());
}

class StoreFolder : public store_test::StoreFolderTest {};

// A folder on a 1 MiB tmpfs of its own that the test can fill to the last byte and free again.
class SmallDisk : public StoreFolder {
protected:
    void SetUp() override {
        StoreFolder::SetUp();
        // A private mount namespace: the tmpfs vanishes with the test process whatever happens.
        ASSERT_EQ(unshare(CLONE_NEWNS), 0) << "a small disk needs root to mount: " << std::strerror(errno);
        ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
        ASSERT_EQ(mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m"), 0) << std::strerror(errno);
    }
    void TearDown() override {
        umount2(dir.c_str(), MNT_DETACH);
        StoreFolder::TearDown();
    }
    void fill() {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler.write(page.data(), static_cast<std::streamsize>(page.size()))) {
        }
        // Small writes can still fit in the last partial page: fill it byte by byte.
        filler.clear();
        while (filler.put('x') && filler.flush()) {
        }
    }
    void freeSpace() { fs::remove(dir / "filler"); }
};

// [Full disks]

TEST_F(SmallDisk, AFullDiskAtLaunchStillReadsTheSavedStoreAndSavesOnceThereIsRoom) {
    saveAPlayersStore(dir, 37);
    const std::string before = readFile(file());
    fill();
    {
        SettingsStore store;
        engine::LogCapture log;
        EXPECT_FALSE(store.open(dir.string()));
        EXPECT_FALSE(store.hasUnreadFile());
        EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 37);
        EXPECT_TRUE(store.getBool("HAS_SEEN_TUTORIAL_KEY")) << "a full disk must not look like a first run";
        store.setInt("NUM_OF_STARS_KEY", 38);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readFile(file()), before) << "nothing may be written over the file";
        EXPECT_TRUE(log.contains("disk I/O error") || log.contains("disk is full")) << "the log gives SQLite's reason";

        freeSpace();
        EXPECT_TRUE(store.flush());
    }
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("NUM_OF_STARS_KEY"), 38);
    EXPECT_FALSE(reopened.getBool("PLAY_SOUND_KEY", true));
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(SmallDisk, AStoreThatCannotBeReadAtLaunchIsNeitherAFirstRunNorOverwritten) {
    // A game killed mid-play leaves its last commits in the WAL; here its -shm is gone too, so on
    // a full disk nothing can read the WAL until there is room again.
    ASSERT_EQ(runInChild([&] {
                  SettingsStore store;
                  ASSERT_TRUE(store.open(dir.string()));
                  store.setInt("NUM_OF_STARS_KEY", 37);
                  store.setInt("NUM_OF_SILVERS_KEY", 4);
                  store.setBool("HAS_SEEN_TUTORIAL_KEY", true);
                  ASSERT_TRUE(store.flush());
                  _exit(0);  // killed: no checkpoint, the WAL stays
              }),
              0);
    fs::remove(dir / (std::string(SettingsStore::kFileName) + "-shm"));
    ASSERT_GT(fs::file_size(dir / (std::string(SettingsStore::kFileName) + "-wal")), 0u);
    const std::string before = readFile(file());
    fill();

    SettingsStore store;
    int reloads = 0;
    store.setReloadListener([&] { ++reloads; });
    engine::LogCapture log;
    EXPECT_FALSE(store.open(dir.string()));
    EXPECT_TRUE(store.hasUnreadFile());
    EXPECT_TRUE(log.contains("cannot read")) << "the player's store is not taken for a first run";
    // The game plays on defaults: it earns a coin on its 0 and writes the first-run settings.
    store.setInt("NUM_OF_STARS_KEY", 1);
    store.setBool("PLAY_SOUND_KEY", true);
    store.setString("NEW_KEY", "kept");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(reloads, 0);

    freeSpace();
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.hasUnreadFile());
    EXPECT_EQ(reloads, 1) << "the game is told its values are stale";
    EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 37) << "values grown from defaults never replace stored ones";
    EXPECT_EQ(store.getInt("NUM_OF_SILVERS_KEY"), 4);
    store.close();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("NUM_OF_STARS_KEY"), 37);
    EXPECT_EQ(reopened.getString("NEW_KEY"), "kept") << "keys the file lacks are saved";
    EXPECT_TRUE(reopened.getBool("PLAY_SOUND_KEY"));
}

TEST_F(SmallDisk, AFullDiskMidGameKeepsTheTurnsAndSavesThemWhenFreed) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("NUM_OF_STARS_KEY", 37);
    ASSERT_TRUE(store.flush());
    fill();
    engine::LogCapture log;
    for (int turn = 1; turn <= 3; ++turn) {
        store.setInt("NUM_OF_SUCCESSES_KEY", turn);
        store.setBlob("SEQUENCES_VALUE_KEY", std::vector<uint8_t>(64 * 1024, static_cast<uint8_t>(turn)));
        EXPECT_FALSE(store.flush()) << turn;
    }
    EXPECT_FALSE(log.contains("not an error")) << "the reason is read before the rollback";
    EXPECT_TRUE(log.contains("disk is full") || log.contains("disk I/O error"));
    EXPECT_EQ(store.getInt("NUM_OF_SUCCESSES_KEY"), 3);

    freeSpace();
    EXPECT_TRUE(store.flush());
    store.close();
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("NUM_OF_STARS_KEY"), 37);
    EXPECT_EQ(reopened.getInt("NUM_OF_SUCCESSES_KEY"), 3);
    EXPECT_EQ(reopened.getBlob("SEQUENCES_VALUE_KEY").value_or(std::vector<uint8_t>{}).size(), 64u * 1024);
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(StoreFolder, AFileAnotherProgramHoldsIsUnreadUntilItLetsGo) {
    saveAPlayersStore(dir, 37);
    // Another program takes the file for itself (exclusive locking) with commits in its WAL.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE;"
                                  "INSERT OR REPLACE INTO settings VALUES('NUM_OF_SILVERS_KEY', 9); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SettingsStore store;
    int reloads = 0;
    store.setReloadListener([&] { ++reloads; });
    engine::LogCapture log;
    EXPECT_FALSE(store.open(dir.string()));
    EXPECT_TRUE(store.hasUnreadFile());
    EXPECT_FALSE(store.getBool("HAS_SEEN_TUTORIAL_KEY")) << "values unknown: defaults";
    store.setInt("NUM_OF_STARS_KEY", 0);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(reloads, 0);
    sqlite3_close(other);

    EXPECT_TRUE(store.flush());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 37);
    EXPECT_EQ(store.getInt("NUM_OF_SILVERS_KEY"), 9);
    EXPECT_TRUE(store.getBool("HAS_SEEN_TUTORIAL_KEY"));
}

// [Read-only files and folders]

TEST_F(StoreFolder, AStaleEmptyWalInAReadOnlyFolderStillGivesTheSavedValues) {
    saveAPlayersStore(dir, 37);
    writeFile(dir / (std::string(SettingsStore::kFileName) + "-wal"), "");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    EXPECT_EQ(runInChild([&] {
                  dropRoot();
                  SettingsStore store;
                  EXPECT_FALSE(store.open(dir.string()));
                  EXPECT_FALSE(store.hasUnreadFile());
                  EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 37);
                  EXPECT_TRUE(store.getBool("HAS_SEEN_TUTORIAL_KEY"));
              }),
              0);
}

TEST_F(StoreFolder, AReadOnlyFileInAWritableFolderIsReportedOnceAndItsValuesRead) {
    saveAPlayersStore(dir, 37);
    fs::permissions(dir, fs::perms::all);  // a folder the player may write
    fs::permissions(file(), fs::perms::owner_read | fs::perms::others_read);
    EXPECT_EQ(runInChild([&] {
                  dropRoot();
                  SettingsStore store;
                  engine::LogCapture log;
                  EXPECT_FALSE(store.open(dir.string())) << "a store that cannot commit is not open";
                  EXPECT_FALSE(store.isOpen());
                  EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 37);
                  for (int coins = 38; coins < 41; ++coins) {
                      store.setInt("NUM_OF_STARS_KEY", coins);
                      EXPECT_FALSE(store.flush());
                  }
                  int reports = 0;
                  for (const auto& line : log.lines()) reports += line.find("read-only") != std::string::npos;
                  EXPECT_EQ(reports, 1);
                  EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 40);
              }),
              0);
}

TEST_F(StoreFolder, AFailedCommitLogsSQLitesOwnReason) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("NUM_OF_STARS_KEY", 1);
    ASSERT_TRUE(store.flush());
    // Another program adds a trigger that refuses every write; the rollback that follows succeeds.
    sql(file(), "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END;");
    engine::LogCapture log;
    store.setInt("NUM_OF_STARS_KEY", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("refused by a trigger"));
    EXPECT_FALSE(log.contains("not an error"));
    EXPECT_EQ(store.stagedCount(), 1u);
}

// [Files that are not ours]

TEST_F(StoreFolder, AFileThatIsNotExactlyOursIsMovedAsideUntouchedAndNoneOfItsRowsImported) {
    const char* ours = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    const struct {
        const char* what;
        std::string schema;
    } cases[] = {
        {"a view named settings", "CREATE VIEW settings AS SELECT 'NUM_OF_STARS_KEY' AS key, 999 AS value;"},
        {"an extra NOT NULL column",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value, owner TEXT NOT NULL DEFAULT 'x');"
         "INSERT INTO settings(key, value) VALUES('NUM_OF_STARS_KEY', 999);"},
        {"an INTEGER key column", "CREATE TABLE settings(key INTEGER PRIMARY KEY, value); INSERT INTO settings VALUES(1, 999);"},
        {"an aborting trigger",
         std::string(ours) + "INSERT INTO settings VALUES('NUM_OF_STARS_KEY', 999);"
                             "CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        {"an extra table", std::string(ours) + "INSERT INTO settings VALUES('NUM_OF_STARS_KEY', 999); CREATE TABLE more(a);"},
        {"a later layout", std::string(ours) + "INSERT INTO settings VALUES('NUM_OF_STARS_KEY', 999);"},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string version = std::string(c.what) == "a later layout" ? "2" : "1";
        sql(file(), "PRAGMA user_version=" + version + ";" + c.schema);
        const std::string original = readFile(file());

        SettingsStore store;
        EXPECT_TRUE(store.open(dir.string())) << c.what;
        EXPECT_FALSE(store.hasKey("NUM_OF_STARS_KEY")) << c.what << ": its rows were imported";
        store.setInt("NUM_OF_STARS_KEY", 5);
        EXPECT_TRUE(store.flush()) << c.what << ": commits must work on the fresh store";
        const auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_TRUE(readFile(aside[0]) == original) << c.what << ": the file was changed before it was moved";
    }
}

// [Values of another SQL type]

TEST_F(StoreFolder, ValuesOfAnotherSqlTypeReadWhereTheyConvertExactlyAndAreReportedOtherwise) {
    saveAPlayersStore(dir, 0);
    sql(file(), "INSERT OR REPLACE INTO settings VALUES"
                "('coins', '37'), ('negative', '-12'), ('half', '2.5'), ('huge', '99999999999'),"
                "('words', '37 coins'), ('padded', ' 37'), ('empty', ''), ('blob', x'0102'),"
                "('real', 4.0), ('count', 12), ('board', 'ab');");
    SettingsStore store;
    engine::LogCapture log;
    ASSERT_TRUE(store.open(dir.string()));
    const struct {
        const char* key;
        int asInt;
        bool reported;
    } ints[] = {
        {"coins", 37, false},   {"negative", -12, false}, {"half", 2, false}, {"huge", 2147483647, false},
        {"words", -1, true},    {"padded", -1, true},     {"empty", -1, true}, {"blob", -1, true},
        {"real", 4, false},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(store.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(log.contains(std::string("'") + c.key + "'"), c.reported) << c.key;
    }
    EXPECT_EQ(store.getFloat("half"), 2.5f);
    EXPECT_TRUE(store.getBool("coins"));
    EXPECT_EQ(store.getString("count"), "12");
    EXPECT_EQ(store.getString("real", "none"), "none");
    EXPECT_EQ(store.getBlob("board"), (std::vector<uint8_t>{'a', 'b'}));
    EXPECT_FALSE(store.getBlob("count").has_value());
    // Reported once per key, however often it is read.
    store.getInt("words");
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.find("'words'") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // The save after a load writes the number read, not a default.
    store.setInt("coins", store.getInt("coins") + 1);
    ASSERT_TRUE(store.flush());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("coins"), 38);
}

// [Damage while the game runs]

TEST_F(StoreFolder, AFileDamagedOrGoneWhileTheGameRunsIsWrittenAfreshFromMemory) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> harm;
        bool keptAside;
    } cases[] = {
        {"removed", [](const fs::path& f) { fs::remove(f); }, false},
        {"overwritten with text", [](const fs::path& f) { writeFile(f, "not a database any more"); }, true},
        {"pages overwritten",
         [](const fs::path& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 + 16);
             io << std::string(8000, '\x5a');
         },
         true},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        for (int i = 0; i < 200; ++i) store.setString("k" + std::to_string(i), std::string(100, 'x'));
        store.setInt("NUM_OF_STARS_KEY", 37);
        ASSERT_TRUE(store.flush());
        store.close();  // checkpointed: everything lives in the main file, which is then harmed
        ASSERT_TRUE(store.open(dir.string()));
        c.harm(file());

        engine::LogCapture log;
        store.setInt("NUM_OF_SILVERS_KEY", 4);
        EXPECT_TRUE(store.flush()) << c.what;
        EXPECT_TRUE(log.contains("afresh")) << c.what;
        store.close();
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(dir.string())) << c.what;
        EXPECT_EQ(reopened.getInt("NUM_OF_STARS_KEY"), 37) << c.what;
        EXPECT_EQ(reopened.getInt("NUM_OF_SILVERS_KEY"), 4) << c.what;
        EXPECT_EQ(reopened.getString("k199"), std::string(100, 'x')) << c.what;
        EXPECT_EQ(movedAside().size(), c.keptAside ? 1u : 0u) << c.what;
    }
}

} // namespace
