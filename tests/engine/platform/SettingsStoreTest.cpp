/*
 * Checks what a settings store promises its callers: values keep their kind and content across a
 * reopen, sets are readable at once but reach the disk only at flush, and a failed flush keeps
 * them staged for the next try. Most folder tests write with one store, let it go out of scope,
 * then open a second one on the same folder, so that the second can know only what was saved.
 * Tests that need a process to die, drop its privileges or run under a file-size limit fork a
 * child and judge it by its exit code, a pipe or the files it leaves. Damaged files are built by
 * hand, and the store must set them aside unchanged and start afresh.
 */
#include "engine/platform/SettingsStore.h"

#include "tests/engine/platform/StoreFolder.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsStore;
using store_test::readFile;
using store_test::writeFile;

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

// Runs `body` in a forked child and returns its exit code (or 128 + signal). The child never
// returns into the test framework, so its failures are reported as distinct exit codes.
int runInChild(const std::function<int()>& body) {
    // The child gets a copy of the test's memory, so what body changes there is unseen by the
    // parent; only files and the exit code come back. A child killed by signal 9 gives 128 + 9 =
    // 137. _exit also skips the exit handlers inherited from the parent.
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SettingsStoreFolder : public store_test::StoreFolderTest {};

// [Values]

TEST_F(SettingsStoreFolder, EveryKindOfValueSurvivesAFlushAndReopen) {
    // The length is passed because building from the literal alone would stop at the NUL and leave
    // just "a".
    const std::string withNul("a\0b", 3);
    const auto blob = bytes({0, 1, 2, 255, 0});
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        store.setBool("yes", true);
        store.setBool("no", false);
        store.setInt("min", std::numeric_limits<int>::min());
        store.setInt("max", std::numeric_limits<int>::max());
        store.setFloat("half", -3.25f);
        store.setFloat("tiny", 1e-30f);
        store.setFloat("inf", std::numeric_limits<float>::infinity());
        store.setString("empty", "");
        store.setString("text", "2026-01-02 03:04:05 \xc3\xa9");
        store.setString("nul", withNul);
        store.setBlob("blob", blob);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    EXPECT_TRUE(store.getBool("yes"));
    // The default is the opposite of the stored value, so a lost key fails here instead of passing
    // by luck. The "fallback" default for the empty string does the same job.
    EXPECT_FALSE(store.getBool("no", true));
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.getFloat("half"), -3.25f);
    EXPECT_EQ(store.getFloat("tiny"), 1e-30f);
    EXPECT_EQ(store.getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.getString("empty", "fallback"), "");
    EXPECT_EQ(store.getString("text"), "2026-01-02 03:04:05 \xc3\xa9");
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getBlob("blob"), blob);
}

TEST(SettingsStore, NeverWrittenKeysReadAsTheCallersDefault) {
    SettingsStore store;
    store.openInMemory();
    EXPECT_FALSE(store.getBool("HAS_SEEN_TUTORIAL_KEY"));
    EXPECT_TRUE(store.getBool("HAS_SEEN_TUTORIAL_KEY", true));
    EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 0);
    EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY", 7), 7);
    EXPECT_EQ(store.getFloat("F", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("LAST_PAGE_KEY"), "");
    EXPECT_EQ(store.getString("LAST_PAGE_KEY", "x"), "x");
    EXPECT_FALSE(store.getBlob("USER_ITEMS_KEY").has_value());
    EXPECT_FALSE(store.hasKey("LAST_PAGE_KEY"));
}

TEST(SettingsStore, NumbersReadThroughEveryNumberGetter) {
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> set;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Floats turn into ints by dropping the fraction toward zero, so -2.75 gives -2 where rounding
    // down would give -3. 1e20 is beyond the int range and gives the largest int.
    const Case cases[] = {
        {"int as float", [](SettingsStore& s) { s.setInt("k", 3); }, 3, 3.0f, true},
        {"negative int", [](SettingsStore& s) { s.setInt("k", -2); }, -2, -2.0f, true},
        {"cleared progress 0.0", [](SettingsStore& s) { s.setFloat("k", 0.0f); }, 0, 0.0f, false},
        {"float truncates", [](SettingsStore& s) { s.setFloat("k", 2.75f); }, 2, 2.75f, true},
        {"negative float truncates", [](SettingsStore& s) { s.setFloat("k", -2.75f); }, -2, -2.75f, true},
        {"huge float clamps", [](SettingsStore& s) { s.setFloat("k", 1e20f); }, std::numeric_limits<int>::max(), 1e20f, true},
        {"bool as int", [](SettingsStore& s) { s.setBool("k", true); }, 1, 1.0f, true},
    };
    for (const auto& c : cases) {
        SettingsStore store;
        store.openInMemory();
        c.set(store);
        ASSERT_TRUE(store.flush());
        // The defaults, 99 and the negated bool, differ from every expected value in the table, so
        // a getter that falls back to its default is caught.
        EXPECT_EQ(store.getInt("k", 99), c.asInt) << c.what;
        EXPECT_EQ(store.getFloat("k", 99.0f), c.asFloat) << c.what;
        EXPECT_EQ(store.getBool("k", !c.asBool), c.asBool) << c.what;
    }
}

TEST(SettingsStore, AnotherKindOfValueReadsOnlyWhereItConvertsExactly) {
    SettingsStore store;
    store.openInMemory();
    store.setString("s", "12");
    store.setString("t", "twelve");
    store.setBlob("b", bytes({1}));
    store.setInt("i", 5);
    store.setFloat("f", 0.5f);
    // Text that is a whole number reads as an int, "twelve" gives the default. The int 5 reads as
    // the text "5", but the float 0.5 does not read as text. A string gives its bytes as a blob,
    // while an int gives none.
    EXPECT_EQ(store.getInt("s", -1), 12);
    EXPECT_EQ(store.getInt("t", -1), -1);
    EXPECT_EQ(store.getFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("i", "none"), "5");
    EXPECT_EQ(store.getString("f", "none"), "none");
    EXPECT_EQ(store.getBlob("s"), bytes({'1', '2'}));
    EXPECT_FALSE(store.getBlob("i").has_value());
}

TEST(SettingsStore, RefusesNaNAndKeepsTheValue) {
    SettingsStore store;
    store.openInMemory();
    store.setFloat("f", 1.5f);
    ASSERT_TRUE(store.flush());
    store.setFloat("f", std::nanf(""));
    EXPECT_EQ(store.getFloat("f"), 1.5f);
    // The refused set must not be staged at all; otherwise the next flush would have something to
    // write for this key.
    EXPECT_EQ(store.stagedCount(), 0u);
}

TEST_F(SettingsStoreFolder, EmptyAndNullBlobsStayDistinctAcrossReopen) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        // An empty blob is a value and must come back as a present, empty vector. A cleared blob
        // reads as absent and hasKey denies it, just like a key never written.
        store.setBlob("empty", {});
        store.setBlob("cleared", bytes({9, 9}));
        ASSERT_TRUE(store.flush());
        store.clearBlob("cleared");
        // Checked before the flush: a staged clear already hides the saved bytes 9, 9 from the
        // getter.
        EXPECT_FALSE(store.getBlob("cleared").has_value());
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    ASSERT_TRUE(store.getBlob("empty").has_value());
    EXPECT_TRUE(store.getBlob("empty")->empty());
    EXPECT_FALSE(store.getBlob("cleared").has_value());
    EXPECT_FALSE(store.hasKey("cleared"));
    EXPECT_FALSE(store.getBlob("never").has_value());
}

// [Staging and flushing]

TEST_F(SettingsStoreFolder, SetsAreVisibleAtOnceAndReachTheDiskOnlyAtFlush) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("NUM_OF_STARS_KEY", 10);
    store.setInt("NUM_OF_SILVERS_KEY", 3);
    EXPECT_EQ(store.getInt("NUM_OF_STARS_KEY"), 10);
    EXPECT_EQ(store.stagedCount(), 2u);
    {
        // A second store on the same folder sees only what is committed, so it stands in for the
        // disk's view while the first still holds its staged sets.
        SettingsStore other;
        ASSERT_TRUE(other.open(dir.string()));
        EXPECT_FALSE(other.hasKey("NUM_OF_STARS_KEY"));
    }
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.stagedCount(), 0u);
    SettingsStore other;
    ASSERT_TRUE(other.open(dir.string()));
    EXPECT_EQ(other.getInt("NUM_OF_STARS_KEY"), 10);
    EXPECT_EQ(other.getInt("NUM_OF_SILVERS_KEY"), 3);
}

TEST_F(SettingsStoreFolder, UsesAWriteAheadLog) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    sqlite3* db = nullptr;
    // Reads through a separate connection, because the journal mode of a write-ahead log is
    // recorded in the database file and is therefore visible to others who open it.
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SettingsStoreFolder, SetsMadeBeforeOpeningWinOverTheFile) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        store.setInt("a", 1);
        store.setInt("b", 1);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store;
    // Staged before there is a file. The failed flush must leave it staged, and open must load the
    // file beneath it: a reads 2 from the stage, b reads 1 from the file, and only a counts as
    // staged.
    store.setInt("a", 2);
    EXPECT_FALSE(store.flush());  // not open: nothing can be saved yet
    ASSERT_TRUE(store.open(dir.string()));
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getInt("b"), 1);
    EXPECT_EQ(store.stagedCount(), 1u);
}

TEST_F(SettingsStoreFolder, UnflushedSetsAreLostWhenTheProcessDies) {
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // Each side closes the pipe end it does not use. Once the parent has dropped its write
        // end, a child that dies early makes the parent's read return 0 and fail the assertion,
        // where it would otherwise hang.
        close(pipeFd[0]);
        SettingsStore store;
        store.open(dir.string());
        store.setInt("coins", 1);
        store.flush();
        store.setInt("coins", 2);
        store.setString("page", "ENDLESS_PAGE_KEY");
        char ready = 'r';
        (void)!write(pipeFd[1], &ready, 1);
        // Holds the child with coins = 2 and page staged until it is killed. SIGKILL lets no
        // destructor or exit handler run, so nothing can save them on the way out.
        pause();
        _exit(0);
    }
    close(pipeFd[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFd[0], &ready, 1), 1);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(pipeFd[0]);
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_FALSE(store.hasKey("page"));
}

// A turn-sized state where every key changes with `step`, so a torn commit shows.
void writeState(SettingsStore& store, int step) {
    // Step 3 gives key5 = 305 and a board of 503 bytes of value 3. The board's length and fill
    // both vary with step, so parts of two neighbouring steps cannot pass for one.
    store.setInt("step", step);
    for (int k = 0; k < 40; ++k) store.setInt("key" + std::to_string(k), step * 100 + k);
    store.setString("page", "state-" + std::to_string(step));
    store.setBlob("board", std::vector<uint8_t>(500 + step % 7, static_cast<uint8_t>(step % 251)));
}

// Empty when the store holds exactly the state written by writeState(step).
std::string stateMismatch(const SettingsStore& store, int step) {
    // Returns the name of the first entry that differs. The default of -1 is never an expected
    // value for a step of 0 or more, so a missing key counts as a mismatch. The "step" entry
    // itself is not compared; the caller takes its number from there.
    for (int k = 0; k < 40; ++k) {
        int expected = step * 100 + k;
        if (store.getInt("key" + std::to_string(k), -1) != expected) return "key" + std::to_string(k);
    }
    if (store.getString("page") != "state-" + std::to_string(step)) return "page";
    if (store.getBlob("board") != std::vector<uint8_t>(500 + step % 7, static_cast<uint8_t>(step % 251)))
        return "board";
    return {};
}

TEST_F(SettingsStoreFolder, AProcessKilledMidFlushReopensAtTheLastFlushedState) {
    // The fixed seed repeats the same sequence of delays on each run. They span 2 to 25
    // milliseconds, so that kills land at different points of opening, writing and flushing.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(2000, 25000);
    int previous = 0;  // the state the store held before this round
    for (int round = 0; round < 40; ++round) {
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeFd[0]);
            alarm(10);  // never outlive a broken parent
            SettingsStore store;
            store.open(dir.string());
            // Continues from the saved step, or from 1 in an empty store. The loop has no exit:
            // the child ends only by a signal, so it never runs on into the parent's part of the
            // test.
            for (int step = store.getInt("step") + 1;; ++step) {
                writeState(store, step);
                // Reported only after flush has returned true, so each number in the pipe is a
                // promise that the step is saved. A kill between the two leaves a saved step
                // unreported.
                if (store.flush()) (void)!write(pipeFd[1], &step, sizeof step);
            }
        }
        // Must come before the read loop below: while the parent holds a write end, the loop would
        // never see the end of the pipe.
        close(pipeFd[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        // Starts at the previous state for rounds killed before any flush was reported. With
        // previous = 12 and 13, 14 in the pipe, reported becomes 14, and the store may then hold
        // 14 or 15.
        int reported = previous, step = 0;
        while (read(pipeFd[0], &step, sizeof step) == sizeof step) reported = step;
        close(pipeFd[0]);

        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        int found = store.getInt("step");
        // Every flush that returned true is there; the one in flight may or may not be.
        ASSERT_TRUE(found == reported || found == reported + 1)
            << "round " << round << ": reported " << reported << ", found " << found;
        // Step 0 means no commit has happened yet, so there is no written state to compare.
        if (found > 0) {
            ASSERT_EQ(stateMismatch(store, found), "") << "round " << round << " step " << found;
        }
        previous = found;
    }
    // No kill may leave a file that a later open takes for damaged; one that did would show up
    // here as a file moved aside.
    EXPECT_TRUE(movedAside().empty());
}

// [Bad files and folders]

TEST_F(SettingsStoreFolder, ADamagedStoreIsMovedAsideAndAFreshOneStarts) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // 200 values of 100 bytes fill at least 20000 bytes, so the 8000 bytes overwritten from offset
    // 4112 fall inside the file and not past its end.
    auto validStore = [](const fs::path& f) {
        SettingsStore store;
        store.open(f.parent_path().string());
        for (int i = 0; i < 200; ++i) store.setString("k" + std::to_string(i), std::string(100, 'x'));
        store.flush();
    };
    const Case cases[] = {
        {"text file", [](const fs::path& f) { writeFile(f, "this is not a database\n"); }},
        {"header only", [](const fs::path& f) { writeFile(f, std::string("SQLite format 3\0", 16)); }},
        {"pages overwritten",
         [&](const fs::path& f) {
             validStore(f);
             // Opened for both reading and writing because opening for output alone would empty
             // the file first.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 + 16);
             io << std::string(8000, '\x5a');
         }},
        {"keys out of their order (a key's bytes changed in place)",
         [](const fs::path& f) {
             {
                 SettingsStore store;
                 store.open(f.parent_path().string());
                 for (const char* key : {"AAAA_KEY", "MMMM_KEY", "ZZZZ_KEY"}) store.setInt(key, 1);
                 store.flush();
             }
             std::string bytes = readFile(f);
             // The new key has the same 8 bytes of length, so sizes and offsets in the file still
             // hold and only the sort order is broken. The store above is closed first, so that
             // the rows are in the main file and not in the log.
             bytes.replace(bytes.find("AAAA_KEY"), 8, "YYYY_KEY");  // now sorts between MMMM and ZZZZ
             writeFile(f, bytes);
         }},
        {"another program's database",
         [](const fs::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // A sound SQLite file that merely has a different settings table: being readable as a
             // database is not enough for the store to keep it.
             sqlite3_exec(db, "PRAGMA user_version=1; CREATE TABLE settings(a, b);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        // Each case begins with an empty folder, so exactly one file moved aside can only come
        // from that case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file());
        // Taken before open, which replaces the file. It is later compared with the kept file byte
        // for byte.
        const std::string original = readFile(file());

        SettingsStore store;
        engine::LogCapture log;
        EXPECT_TRUE(store.open(dir.string())) << c.what;
        EXPECT_FALSE(store.hasKey("k1")) << c.what;
        store.setInt("fresh", 1);
        EXPECT_TRUE(store.flush()) << c.what;

        auto aside = movedAside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        // Compares with == inside EXPECT_TRUE so that a failure does not print thousands of binary
        // bytes.
        EXPECT_TRUE(readFile(aside[0]) == original) << c.what << ": the file moved aside is not the original";
        EXPECT_TRUE(log.contains(aside[0].string())) << c.what << ": the log does not name the kept file";
        store.close();
        SettingsStore reopened;
        ASSERT_TRUE(reopened.open(dir.string()));
        EXPECT_EQ(reopened.getInt("fresh"), 1) << c.what;
    }
}

TEST_F(SettingsStoreFolder, AnUnwritableFolderKeepsValuesInMemoryAndSavesOnceItIsBack) {
    // A regular file on the path blocks the folder for every user, root included, which removing
    // permissions would not do.
    fs::path blocked = dir / "data";
    writeFile(blocked, "a file where the folder should be");
    SettingsStore store;
    EXPECT_FALSE(store.open(blocked.string()));
    store.setInt("coins", 4);
    EXPECT_EQ(store.getInt("coins"), 4);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.lastFlushFailed());
    EXPECT_EQ(store.stagedCount(), 1u);

    fs::remove(blocked);
    fs::create_directories(blocked);
    // There is no second call to open: flush itself has to retry the folder it was given, create
    // the store there and save the staged value.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.lastFlushFailed());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(blocked.string()));
    EXPECT_EQ(reopened.getInt("coins"), 4);
}

TEST_F(SettingsStoreFolder, AClearMadeWhileTheFileWasOutOfReachStaysClearedWhenItComesBack) {
    // The saved board is in a folder the store cannot reach at launch, so it starts empty; the
    // player finishes the game (the board is cleared) and the folder comes back before the save.
    fs::path saved = dir / "saved";
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(saved.string()));
        store.setBlob("board", bytes({1, 2, 3}));
        ASSERT_TRUE(store.flush());
    }
    fs::path data = dir / "data";
    writeFile(data, "a file where the folder should be");
    SettingsStore store;
    EXPECT_FALSE(store.open(data.string()));
    // The store knows of no board at this point, yet the clear has to be staged all the same.
    // Dropped as a clear of nothing, it would let the old board 1, 2, 3 return with the folder.
    store.clearBlob("board");
    store.setInt("coins", 4);

    fs::remove(data);
    // Puts the saved store on the path that was blocked, so the next flush meets a file with
    // content instead of an empty folder.
    fs::rename(saved, data);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.getBlob("board"), std::nullopt);
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(data.string()));
    EXPECT_EQ(reopened.getBlob("board"), std::nullopt);
    EXPECT_EQ(reopened.getInt("coins"), 4);
}

TEST_F(SettingsStoreFolder, AReadOnlyFolderStillGivesTheSavedValues) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.open(dir.string()));
        store.setInt("coins", 7);
        ASSERT_TRUE(store.flush());
    }
    // Closing the last connection folds the log into the main file and removes it. The read-only
    // part relies on that: coins must be in the one file left.
    ASSERT_FALSE(fs::exists(dir.string() + "/" + SettingsStore::kFileName + "-wal"));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permissions do not bind root: the check runs as an ordinary user.
    int code = runInChild([&] {
        // The group is dropped before the user, because after setuid the process no longer has the
        // right to change its group. The distinct codes from 10 to 14 tell which check failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
        SettingsStore store;
        // open returns false here although the saved values can be read: its result tells whether
        // the store can save, not whether it has data.
        if (store.open(dir.string())) return 11;
        if (store.getInt("coins") != 7) return 12;
        store.setInt("coins", 8);
        if (store.flush() || !store.lastFlushFailed() || store.stagedCount() != 1) return 13;
        if (store.getInt("coins") != 8) return 14;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // Nothing was written beside the store file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(SettingsStoreFolder, ACommitBlockedByAnotherWriterIsKeptAndRetried) {
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once without changing anything, so the store's commit is
    // refused while this transaction lasts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("a", 2);
    store.setString("b", "two");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.lastFlushFailed());
    // Both sets stay staged after the failure, so the retry below writes a and b without their
    // being set again.
    EXPECT_EQ(store.stagedCount(), 2u);
    EXPECT_EQ(store.getInt("a"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.lastFlushFailed());
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("a"), 2);
    EXPECT_EQ(reopened.getString("b"), "two");
}

TEST_F(SettingsStoreFolder, AFullDiskFailsTheFlushUntilThereIsRoomAgain) {
    // Signal handling and resource limits belong to the whole process, so they are changed in a
    // child and the other tests keep theirs.
    int code = runInChild([&] {
        SettingsStore store;
        if (!store.open(dir.string())) return 10;
        store.setInt("a", 1);
        if (!store.flush()) return 11;
        // A file-size limit makes every write past 64 KiB fail as a full disk would.
        signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        // Only the soft limit goes down, which lets the process raise it again without privileges.
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child.
        small.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 12;
        // 512 KiB is eight times the limit, so this flush cannot fit. The small change to a is in
        // the same flush and must fail with it, leaving two staged entries.
        store.setBlob("board", std::vector<uint8_t>(512 * 1024, 7));
        store.setInt("a", 2);
        if (store.flush()) return 13;
        if (!store.lastFlushFailed() || store.stagedCount() != 2) return 14;
        if (store.getInt("a") != 2) return 15;
        setrlimit(RLIMIT_FSIZE, &saved);
        if (!store.flush()) return 16;
        return 0;
    });
    ASSERT_EQ(code, 0);
    SettingsStore store;
    ASSERT_TRUE(store.open(dir.string()));
    EXPECT_EQ(store.getInt("a"), 2);
    EXPECT_EQ(store.getBlob("board").value_or(std::vector<uint8_t>{}).size(), 512u * 1024);
    // A failed write must not be taken for a damaged file, which would move the player's store
    // aside.
    EXPECT_TRUE(movedAside().empty());
}

// [Process-wide instance]

TEST_F(SettingsStoreFolder, TheSharedStoreIsTheOneTheHostOpened) {
    ASSERT_TRUE(SettingsStore::openShared(dir.string()));
    SettingsStore::getInstance().setInt("HIGH_SCORE_KEY", 120);
    EXPECT_TRUE(SettingsStore::getInstance().flush());
    EXPECT_EQ(SettingsStore::getInstance().filePath(), file().string());
    // Replaces the shared store with an empty one in memory, so the score reads as 0 through
    // getInstance while the file keeps 120. It also detaches the shared store from this test's
    // folder.
    SettingsStore::openSharedInMemory();
    EXPECT_EQ(SettingsStore::getInstance().getInt("HIGH_SCORE_KEY"), 0);
    SettingsStore reopened;
    ASSERT_TRUE(reopened.open(dir.string()));
    EXPECT_EQ(reopened.getInt("HIGH_SCORE_KEY"), 120);
}

} // namespace
