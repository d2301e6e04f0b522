// Installs the built program under a prefix of its own (as `make install PREFIX=...` does), then
// starts it the way a desktop menu would: by the Exec line of its entry, from another folder,
// with no hint of where its resources are. The installed strings are marked, so the dump shows
// which copy the program read.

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

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int shell(const std::string& command) {
    const int rc = std::system(command.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(InstalledProgram, StartsFromItsMenuEntryAndReadsItsOwnResourcesFromAnyFolder) {
    const fs::path dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "install";
    const fs::path prefix = dir / "prefix";
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    ASSERT_EQ(shell("'" QUONTA_CMAKE "' --install '" QUONTA_BINARY_DIR "' --prefix '" + prefix.string() + "' > '" +
                    (dir / "install.txt").string() + "' 2>&1"),
              0)
        << slurp(dir / "install.txt");

    for (const char* file : {"bin/quonta", "share/quonta/res/9.png", "share/quonta/fonts/OpenSans-Regular.ttf",
                             "share/quonta/en.lproj/Localizable.strings", "share/quonta/fr.lproj/Localizable.strings",
                             "share/icons/hicolor/48x48/apps/quonta.png", "share/icons/hicolor/256x256/apps/quonta.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    const std::string entry = slurp(prefix / "share/applications/quonta.desktop");
    const size_t execAt = entry.find("\nExec=");
    ASSERT_NE(execAt, std::string::npos) << entry;
    const std::string exec = entry.substr(execAt + 6, entry.find('\n', execAt + 1) - execAt - 6);
    EXPECT_EQ(exec, (prefix / "bin/quonta").string());
    EXPECT_NE(entry.find("\nIcon=quonta\n"), std::string::npos);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);

    // Mark the installed English strings: the dump then shows that these are what was read.
    const fs::path strings = prefix / "share/quonta/en.lproj/Localizable.strings";
    std::string text = slurp(strings);
    const size_t menu = text.find("\"MENU\" = \"MENU\";");
    ASSERT_NE(menu, std::string::npos);
    text.replace(menu, 16, "\"MENU\" = \"MENU (installed)\";");
    std::ofstream(strings, std::ios::binary | std::ios::trunc) << text;

    quonta::test::prepareReturningPlayer((dir / "data").string());
    std::ofstream(dir / "script.txt") << "wait 1\npress OK\nwait 0.5\ndump " << (dir / "dump.json").string() << "\n";
    const std::string run = "cd '" + (dir / "elsewhere").string() + "' && env -u QUONTA_RESOURCE_ROOT LANG=en_GB.UTF-8 '" +
                            exec + "' --lang en --headless --data-dir '" + (dir / "data").string() +
                            "' --script '" + (dir / "script.txt").string() + "' > '" + (dir / "run.txt").string() +
                            "' 2>&1";
    ASSERT_EQ(shell(run), 0) << slurp(dir / "run.txt");
    EXPECT_NE(slurp(dir / "dump.json").find("{\"title\":\"MENU (installed)\""), std::string::npos)
        << slurp(dir / "dump.json");
}

}  // namespace
