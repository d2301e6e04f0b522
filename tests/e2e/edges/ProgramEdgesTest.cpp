// The quonta program where its input or its output fails: each case ends with a line that says
// what and why, and an exit code that is not 0 (never a kill by a signal, never a silent success).

#include "tests/e2e/edges/ProgramEdges.h"

#include <filesystem>
#include <string>

namespace {

using quonta::test::Outcome;
using quonta::test::ProgramEdges;
namespace fs = std::filesystem;

TEST_F(ProgramEdges, AScriptThatIsNotAReadableRegularFileIsRefused) {
    fs::create_directories(dir / "folder");
    struct Case { const char* script; const char* says; };
    const Case cases[] = {
        {"folder", "cannot read script folder (not a regular file)"},
        {"missing.txt", "cannot read script missing.txt (no such file)"},
        {"/dev/null", "cannot read script /dev/null (not a regular file)"},
    };
    for (const Case& c : cases) {
        Outcome o = run(std::string("--script ") + c.script);
        EXPECT_EQ(o.code, 2) << c.script;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
}

TEST_F(ProgramEdges, PicturesAndDumpsThatCannotBeWrittenFailTheRun) {
    write("shot.txt", "wait 0.2\nscreenshot /dev/full\nwait 0.2\n");
    write("dump.txt", "wait 0.2\ndump /dev/full\n");
    struct Case { std::string args; const char* says; };
    const Case cases[] = {
        {"--frames 5 --screenshot /dev/full", "screenshot /dev/full could not be saved (No space left on device)"},
        {"--script shot.txt", "screenshot /dev/full could not be saved (No space left on device)"},
        {"--script dump.txt", "dump /dev/full could not be written (No space left on device)"},
        {"--frames 5 --screenshot no/such/folder/shot.png", "screenshot no/such/folder/shot.png could not be saved"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.code, 1) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a failed picture never removes what it was written to";
}

TEST_F(ProgramEdges, AFileSizeLimitEndsTheRunWithItsReasonNotASignal) {
    // 40 KB: the saved game fits, a 540 x 960 picture does not; half of it is not left behind.
    Outcome shot = run("--frames 5 --size 540x960 --screenshot big.png", "ulimit -f 40");
    EXPECT_TRUE(shot.exited) << "killed by a signal";
    EXPECT_EQ(shot.code, 1);
    EXPECT_NE(shot.err.find("screenshot big.png could not be saved (File too large)"), std::string::npos) << shot.err;
    EXPECT_FALSE(fs::exists(dir / "big.png"));

    // 2 KB: not even the saved game can be written; the game plays on in memory and says so.
    fs::remove_all(dir / "data");
    Outcome store = run("--frames 30", "ulimit -f 2");
    EXPECT_TRUE(store.exited) << "killed by a signal";
    EXPECT_EQ(store.code, 1);
    EXPECT_NE(store.err.find("change(s) to the saved game could not be written and are lost"), std::string::npos)
        << store.err;
}

}  // namespace
