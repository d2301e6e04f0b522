/*
 * Exercises file lookup and the choice of the writable folder against real files. Most tests share
 * a fixture that builds a fresh tree and points one FileUtils at its root; they then set search
 * paths and check what a name resolves to or reads as. A recurring rule is that neither names nor
 * search paths may lead out of the root, however they are spelled. The last test needs no tree: it
 * changes process-wide environment variables and restores them itself.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// A small resource tree in its own temp folder:
//   root/res/a.txt "res-a"   root/res/only-res.txt   root/en.lproj/a.txt "en-a"
//   root/empty.bin (0 bytes) root/res/sub/ (a folder)   outside/secret.txt (beside the root)
class FileUtilsTree : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty base, root would become the relative path "root" and the tree would land
        // in the working directory; a fatal failure here stops that.
        ASSERT_FALSE(temp.path().empty());
        base = temp.path();
        root = base / "root";
        fs::create_directories(root / "res" / "sub");
        fs::create_directories(root / "en.lproj");
        fs::create_directories(base / "outside");
        write(root / "res" / "a.txt", "res-a");
        write(root / "res" / "only-res.txt", "only");
        write(root / "en.lproj" / "a.txt", "en-a");
        write(root / "empty.bin", "");
        write(base / "outside" / "secret.txt", "secret");
        files.setResourceRoot(root.string());
    }

    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Lookups return paths with symlinks resolved, so the expected ones must be resolved too in
    // case the temp folder lies behind a link.
    std::string canonicalRoot() const { return fs::canonical(root).string(); }

    quonta::test::TempFolder temp{"fileutils"};
    fs::path base, root;
    FileUtils files;
};

TEST_F(FileUtilsTree, ResolvesToTheFirstSearchPathHoldingTheName) {
    files.setSearchPaths({"res", "en.lproj"});
    EXPECT_EQ(files.fullPathForFilename("a.txt"), canonicalRoot() + "/res/a.txt");
    // Both folders hold a.txt, so swapping the order changes the winner, while only-res.txt still
    // falls through to the second folder.
    files.setSearchPaths({"en.lproj", "res"});
    EXPECT_EQ(files.fullPathForFilename("a.txt"), canonicalRoot() + "/en.lproj/a.txt");
    EXPECT_EQ(files.fullPathForFilename("only-res.txt"), canonicalRoot() + "/res/only-res.txt");
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
}

TEST_F(FileUtilsTree, AddsSearchPathsAtEitherEndOnlyOnce) {
    files.addSearchPath("res/");
    files.addSearchPath("en.lproj", true);
    files.addSearchPath("res");
    // The list starts with "", the root itself. "res/" goes behind it as "res", "en.lproj" goes in
    // front, and the last call finds "res" already there and adds nothing.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"en.lproj", "", "res"}));
    EXPECT_EQ(files.getStringFromFile("a.txt"), "en-a");
}

TEST_F(FileUtilsTree, ReadsWholeFilesAndTellsMissingFromEmpty) {
    files.addSearchPath("res");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "res-a");
    auto empty = files.getDataFromFile("empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(files.getDataFromFile("missing.bin").has_value());
    EXPECT_FALSE(files.getStringFromFile("missing.bin").has_value());
}

TEST_F(FileUtilsTree, CountsOnlyRegularFilesAsExisting) {
    files.addSearchPath("res");
    EXPECT_TRUE(files.isFileExist("a.txt"));
    // Found through the root's own entry, which adding "res" leaves in the list; "sub" also
    // matches below res, but is a folder.
    EXPECT_TRUE(files.isFileExist("res/a.txt"));
    EXPECT_FALSE(files.isFileExist("sub"));
    EXPECT_FALSE(files.isFileExist(""));
    EXPECT_FALSE(files.getDataFromFile("sub").has_value());
}

TEST_F(FileUtilsTree, NeverResolvesOutsideTheRoot) {
    // These links have harmless names inside the root, so a check of the text for ".." would pass
    // them; only resolving the link shows where it leads.
    fs::create_symlink(base / "outside" / "secret.txt", root / "res" / "link.txt");
    fs::create_symlink(base / "outside", root / "res" / "linkdir");
    files.addSearchPath("res");
    // The explicit length of 10 keeps the NUL and the "../x" after it. Without it the string would
    // end at "a.txt", which exists in res and would rightly resolve.
    const std::string escapes[] = {
        "../outside/secret.txt",
        "res/../../outside/secret.txt",
        (base / "outside" / "secret.txt").string(),
        root.string() + "/../outside/secret.txt",
        "link.txt",
        "linkdir/secret.txt",
        std::string("a.txt\0../x", 10),
    };
    for (const auto& name : escapes) {
        // A new capture for each name makes every refusal show its own log line, not one left by
        // an earlier name.
        engine::LogCapture log;
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.getDataFromFile(name).has_value()) << name;
        EXPECT_FALSE(log.lines().empty()) << name << ": a refused name should be logged";
    }
}

TEST_F(FileUtilsTree, AcceptsAbsoluteNamesInsideTheRoot) {
    EXPECT_EQ(files.getStringFromFile((root / "res" / "a.txt").string()), "res-a");
}

TEST_F(FileUtilsTree, RefusesSearchPathsThatLeaveTheRoot) {
    files.setSearchPaths({"..", "res/../..", (base / "outside").string(), (root / "res").string()});
    // The first three entries lead out of the root and are dropped; the absolute one inside it is
    // stored relative to the root. The default "" entry is gone as well, because setting the list
    // replaces it.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"res"}));
    EXPECT_EQ(files.fullPathForFilename("secret.txt"), "");
}

TEST_F(FileUtilsTree, FollowsTheRootWhenItMoves) {
    fs::create_directories(base / "other");
    write(base / "other" / "a.txt", "other-a");
    files.setResourceRoot((base / "other").string());
    EXPECT_EQ(files.getStringFromFile("a.txt"), "other-a");
    EXPECT_EQ(files.getResourceRoot(), fs::canonical(base / "other").string());
}

TEST_F(FileUtilsTree, WritablePathPrefersTheOverrideAndCreatesIt) {
    fs::path data = base / "data" / "deep";
    files.setWritablePath(data.string());
    // The override comes back as given plus a trailing slash, and both missing folder levels are
    // created.
    EXPECT_EQ(files.getWritablePath(), data.string() + "/");
    EXPECT_TRUE(fs::is_directory(data));
}

TEST(FileUtilsWritablePath, FollowsTheEnvironmentInOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // QUONTA_DATA_DIR is used as it is, while the other two get a "quonta/" folder of their own. A
    // relative XDG_DATA_HOME is passed over for HOME, and an empty QUONTA_DATA_DIR counts as
    // unset.
    const Case cases[] = {
        {"/tmp/quonta-fu-env/d", "/tmp/quonta-fu-env/x", "/tmp/quonta-fu-env/h", "/tmp/quonta-fu-env/d/"},
        {nullptr, "/tmp/quonta-fu-env/x", "/tmp/quonta-fu-env/h", "/tmp/quonta-fu-env/x/quonta/"},
        {nullptr, "relative/x", "/tmp/quonta-fu-env/h", "/tmp/quonta-fu-env/h/.local/share/quonta/"},
        {"", nullptr, "/tmp/quonta-fu-env/h", "/tmp/quonta-fu-env/h/.local/share/quonta/"},
    };
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1); else unsetenv(name);
    };
    std::string saved[3];
    bool had[3];
    const char* names[] = {"QUONTA_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    for (const auto& c : cases) {
        set("QUONTA_DATA_DIR", c.dataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // A new object for each row keeps a path settled under the previous environment from
        // affecting this one.
        FileUtils files;
        EXPECT_EQ(files.getWritablePath(), c.expected);
    }
    for (int i = 0; i < 3; ++i) set(names[i], had[i] ? saved[i].c_str() : nullptr);
    // All absolute paths in the table share this prefix, so one call clears whatever was created;
    // it does no harm if nothing was.
    fs::remove_all("/tmp/quonta-fu-env");
}

} // namespace
