// The program's saved game where its folder fails it: a full disk, a read-only folder, and the
// store file replaced, damaged or removed by someone else while the game runs. The player's
// progress is never lost or overwritten with defaults, the program says what happened, and a
// run that could not save ends with exit code 1.

#include "tests/e2e/edges/ProgramEdges.h"

#include "core/StoredKeys.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/ProgramStore.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using quonta::test::Outcome;
using quonta::test::ProgramEdges;
using quonta::test::slurp;
using quonta::test::withProgramStore;
namespace fs = std::filesystem;

constexpr int kCoins = 1234;

// A returning player with coins, whose next launch opens the title screen.
void prepareStore(const fs::path& data) {
    quonta::test::prepareReturningPlayer(data.string(), StoredKeys::TITLE_PAGE_KEY);
    withProgramStore(data.string(), [](engine::SettingsStore& s) {
        s.setInt(StoredKeys::NUM_OF_STARS_KEY, kCoins);
        return s.flush();
    });
}

struct Saved {
    int coins = -1;
    bool tutorialSeen = false;
    std::string page;
    bool board = false;
};

Saved savedIn(const fs::path& data) {
    return withProgramStore(data.string(), [](engine::SettingsStore& s) {
        return Saved{s.getInt(StoredKeys::NUM_OF_STARS_KEY, -1), s.getBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY),
                     s.getString(StoredKeys::LAST_PAGE_KEY), s.getBlob(StoredKeys::SEQUENCES_VALUE_KEY).has_value()};
    });
}

// What the game writes to the pipe at `path`, read once it has written and closed it; "" when it
// has not within a minute (it may have ended early: the test then fails instead of hanging).
std::string fromPipe(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "";
    std::string text;
    bool writerSeen = false;
    for (int waited = 0; waited < 6000; ++waited) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 10);
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, std::size_t(n));
            writerSeen = true;
        } else if (n == 0 && writerSeen) {
            break;  // written and closed
        }
    }
    close(fd);
    return text;
}

// The title, then the campaign (which saves the page and deals a board in one commit).
constexpr const char* kTitleThenCampaign = "wait 1\ndump title.json\npress CAMPAIGN MODE\nwait 2\ndump play.json\n";

class StoreEdges : public ProgramEdges {};

TEST_F(StoreEdges, AStoreReplacedOrRemovedWhileTheGameRunsIsWrittenAfreshFromWhatTheGameHolds) {
    const fs::path store = dir / "data" / engine::SettingsStore::kFileName;
    struct Case {
        const char* what;
        void (*change)(const fs::path& store, const fs::path& dir);
        const char* says;
    };
    const Case cases[] = {
        {"replaced by bytes that are no store",
         [](const fs::path& s, const fs::path&) {
             fs::remove(s);
             std::ofstream(s) << "not a store";
         },
         "is no longer sound (the file was replaced)"},
        {"replaced by a first run's store of ours",
         [](const fs::path& s, const fs::path& d) {
             withProgramStore((d / "first-run").string(), [](engine::SettingsStore& other) {
                 other.setBool(StoredKeys::PLAY_SOUND_KEY, true);
                 return other.flush();
             });
             fs::rename(d / "first-run" / engine::SettingsStore::kFileName, s);
         },
         "is no longer sound (the file was replaced)"},
        {"removed", [](const fs::path& s, const fs::path&) { fs::remove(s); },
         "is no longer sound (the file was removed)"},
    };
    // Two pipes the script writes its dumps to: opening each blocks the game until the test
    // reads it, so the store changes exactly between the two.
    ASSERT_EQ(mkfifo((dir / "paused.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "resume.fifo").c_str(), 0600), 0);
    write("script.txt", "wait 1\ndump paused.fifo\ndump resume.fifo\npress CAMPAIGN MODE\nwait 2\ndump play.json\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "first-run");
        prepareStore(dir / "data");
        Outcome o;
        std::thread game([&] { o = run("--script script.txt"); });
        // The game is then waiting to write the second dump.
        EXPECT_NE(fromPipe(dir / "paused.fifo"), "") << "the game never reached the pause";
        c.change(store, dir);
        EXPECT_NE(fromPipe(dir / "resume.fifo"), "");
        game.join();

        EXPECT_TRUE(o.exited) << o.err;
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        const Saved saved = savedIn(dir / "data");
        EXPECT_EQ(saved.coins, kCoins) << "the coins the game held are saved";
        EXPECT_TRUE(saved.tutorialSeen);
        EXPECT_EQ(saved.page, StoredKeys::CAMPAIGN_PAGE_KEY) << "what the game did after the change is saved";
        EXPECT_TRUE(saved.board);
    }
}

TEST_F(StoreEdges, BytesThatReplacedTheStoreAreKeptAsideUntouched) {
    ASSERT_EQ(mkfifo((dir / "paused.fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "resume.fifo").c_str(), 0600), 0);
    write("script.txt", "wait 1\ndump paused.fifo\ndump resume.fifo\npress CAMPAIGN MODE\nwait 2\n");
    prepareStore(dir / "data");
    const fs::path store = dir / "data" / engine::SettingsStore::kFileName;
    Outcome o;
    std::thread game([&] { o = run("--script script.txt"); });
    EXPECT_NE(fromPipe(dir / "paused.fifo"), "") << "the game never reached the pause";
    fs::remove(store);
    std::ofstream(store) << "not a store";
    EXPECT_NE(fromPipe(dir / "resume.fifo"), "");
    game.join();
    EXPECT_EQ(o.code, 0) << o.err;
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir / "data")) {
        const std::string name = e.path().filename().string();
        const bool aside = name.rfind("settings.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                           name.find("-shm") == std::string::npos;
        if (aside && slurp(e.path()) == "not a store") ++kept;
    }
    EXPECT_EQ(kept, 1) << o.err;
    EXPECT_EQ(savedIn(dir / "data").coins, kCoins);
}

// The data folder on a small tmpfs of the test's own (in a private mount namespace, so it goes
// with the test process). Needs the right to mount: skipped with the reason where there is none.
class StoreOnItsOwnDisk : public ProgramEdges {
protected:
    void SetUp() override {
        ProgramEdges::SetUp();
        if (unshare(CLONE_NEWNS) != 0) GTEST_SKIP() << "no private mount namespace: " << std::strerror(errno);
        ASSERT_EQ(mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
        disk = dir / "disk";
        fs::create_directories(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") != 0) {
            GTEST_SKIP() << "a small disk cannot be mounted here: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) umount2(disk.c_str(), MNT_DETACH);
    }
    // Fills the disk to its last byte.
    void fill() {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string page(4096, 'x');
        while (filler.write(page.data(), std::streamsize(page.size()))) {
        }
        filler.clear();
        while (filler.put('x') && filler.flush()) {
        }
    }
    fs::path disk;
    bool mounted = false;
};

TEST_F(StoreOnItsOwnDisk, AFullDiskAtLaunchPlaysOnSaysSoAndLeavesTheStoreAsItWasUntilThereIsRoom) {
    prepareStore(disk / "data");
    const std::string before = slurp(disk / "data" / engine::SettingsStore::kFileName);
    fill();
    write("script.txt", kTitleThenCampaign);
    Outcome full = run("--data-dir disk/data --script script.txt");
    EXPECT_TRUE(full.exited) << full.err;
    EXPECT_EQ(full.code, 1) << full.err;
    EXPECT_NE(full.err.find("can be read but not written"), std::string::npos) << full.err;
    EXPECT_NE(full.err.find("change(s) to the saved game could not be written and are lost"), std::string::npos);
    EXPECT_NE(slurp(dir / "title.json").find("\"scene\":\"TitleScreen\""), std::string::npos)
        << "a returning player, not a first run";
    EXPECT_NE(slurp(dir / "play.json").find("\"scene\":\"HelloWorld\""), std::string::npos) << "the game plays on";
    EXPECT_EQ(slurp(disk / "data" / engine::SettingsStore::kFileName), before) << "nothing written over the store";

    fs::remove(disk / "filler");
    Outcome roomy = run("--data-dir disk/data --script script.txt");
    EXPECT_EQ(roomy.code, 0) << roomy.err;
    const Saved saved = savedIn(disk / "data");
    EXPECT_EQ(saved.coins, kCoins);
    EXPECT_EQ(saved.page, StoredKeys::CAMPAIGN_PAGE_KEY);
}

TEST_F(StoreOnItsOwnDisk, AReadOnlyFolderIsReadPlayedFromAndLeftAsItWas) {
    prepareStore(disk / "data");
    const std::string before = slurp(disk / "data" / engine::SettingsStore::kFileName);
    // Read-only for root too (permission bits are not): the file system itself.
    ASSERT_EQ(mount("none", disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    write("script.txt", kTitleThenCampaign);
    Outcome o = run("--data-dir disk/data --script script.txt");
    EXPECT_TRUE(o.exited) << o.err;
    EXPECT_EQ(o.code, 1) << o.err;
    EXPECT_NE(o.err.find("can be read but not written (the file is read-only)"), std::string::npos) << o.err;
    EXPECT_NE(slurp(dir / "title.json").find("\"scene\":\"TitleScreen\""), std::string::npos);
    EXPECT_NE(slurp(dir / "play.json").find("\"scene\":\"HelloWorld\""), std::string::npos);
    EXPECT_EQ(slurp(disk / "data" / engine::SettingsStore::kFileName), before);
    EXPECT_EQ(savedIn(disk / "data").coins, kCoins);
}

}  // namespace
