// The quonta program where its input or its output fails: each case ends with a line that says
// what and why, and an exit code that is not 0 (never a kill by a signal, never a silent success).

#include "tests/e2e/edges/ProgramEdges.h"

#include <filesystem>
#include <string>

namespace {

using quonta::test::Outcome;
using quonta::test::ProgramEdges;
namespace fs = std::filesystem;
using namespace std::string_literals;

// Checks how the program ends on bad input and failing output, mostly through tables whose rows
// pair a command line or script with a piece of stderr and an exit code. Code 2 stands for a
// command line or script that is refused, 1 for a run that failed on the way, and 0 for one that
// went through, perhaps with a warning. The rows of a test share one folder, so a test whose rows
// need a fresh store deletes data before each run.
TEST_F(ProgramEdges, AScriptThatIsNotAReadableRegularFileIsRefused) {
    // run() changes into dir first, so the relative names in the table resolve there; missing.txt
    // is never created.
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
    // /dev/full opens normally and then fails each write with "No space left on device", which
    // reaches the write error rather than the open error.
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
    // The file size test below expects a half-written picture to be deleted; that clean-up must
    // not reach a device node.
    EXPECT_TRUE(fs::exists("/dev/full")) << "a failed picture never removes what it was written to";
}

TEST_F(ProgramEdges, AFileSizeLimitEndsTheRunWithItsReasonNotASignal) {
    // 40 KB: the saved game fits, a 540 x 960 picture does not; half of it is not left behind.
    Outcome shot = run("--frames 5 --size 540x960 --screenshot big.png", "ulimit -f 40");
    // Writing past the limit raises SIGXFSZ, which kills a process by default. Only a program that
    // ignores or handles it gets the "File too large" error it has to report.
    EXPECT_TRUE(shot.exited) << "killed by a signal";
    EXPECT_EQ(shot.code, 1);
    EXPECT_NE(shot.err.find("screenshot big.png could not be saved (File too large)"), std::string::npos) << shot.err;
    EXPECT_FALSE(fs::exists(dir / "big.png"));

    // 2 KB: not even the saved game can be written; the game plays on in memory and says so.
    fs::remove_all(dir / "data");
    // With the store of the first run gone, this one has to create its own under 2048 bytes. The
    // limit also covers err.txt, so the message looked for must fall within its first 2048 bytes.
    Outcome store = run("--frames 30", "ulimit -f 2");
    EXPECT_TRUE(store.exited) << "killed by a signal";
    EXPECT_EQ(store.code, 1);
    EXPECT_NE(store.err.find("change(s) to the saved game could not be written and are lost"), std::string::npos)
        << store.err;
}

TEST_F(ProgramEdges, AbsurdOptionsAreRefusedWithTheirReasonBeforeAnythingRuns) {
    struct Case { const char* args; const char* says; };
    // 2147483648 is 2^31, one more than a signed 32-bit int holds. In 1e3 a parser that stops at
    // the first non-digit would accept 1. The quotes in --data-dir '' are for the shell, which
    // passes on an empty argument.
    const Case cases[] = {
        {"--size 0x0", "--size needs WxH, e.g. 540x960"},
        {"--size 99999x99999", "--size needs WxH, e.g. 540x960"},
        {"--size -5x100", "--size needs WxH, e.g. 540x960"},
        {"--size 100x", "--size needs WxH, e.g. 540x960"},
        {"--size 2147483648x100", "--size needs WxH, e.g. 540x960"},
        {"--frames -1", "--frames needs a whole number of frames"},
        {"--frames 99999999999", "--frames needs a whole number of frames"},
        {"--frames 1e3", "--frames needs a whole number of frames"},
        {"--seed -1", "--seed needs a whole number"},
        {"--seed 99999999999999999999999", "--seed needs a whole number"},
        {"--script", "--script needs a value"},
        {"--data-dir ''", "--data-dir needs a value"},
        {"--bogus", "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome o = run(c.args);
        EXPECT_EQ(o.code, 2);
        EXPECT_NE(o.err.find(std::string("quonta: ") + c.says), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("usage: quonta"), std::string::npos);
        // data is not cleared between the rows, so a row that creates it makes the later ones fail
        // here too.
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written for a refused command line";
    }
}

TEST_F(ProgramEdges, OptionsAtTheirLimitsRunOrFallBackWithAWord) {
    struct Case { std::string args; int code; const char* says; };
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit seed. The inner bash turns
    // $'\xff\xfe' into two raw bytes that are not valid UTF-8. /dev/null is not a folder, so no
    // store can be made under it and the run ends with 1.
    const Case cases[] = {
        {"--frames 0", 0, ""},
        {"--frames 3 --size 16x16", 0, ""},
        {"--frames 3 --seed 18446744073709551615", 0, ""},
        {"--frames 3 --lang ../../etc", 0, "Device: '../../etc' names no language; keeping 'en'"},
        {"--frames 3 --lang $'\\xff\\xfe'", 0, "names no language; keeping 'en'"},
        {"--frames 3 --lang zz", 0, "strings: no 'Localizable.strings' for this language; texts stay in English"},
        {"--frames 3 --data-dir /dev/null", 1, "could not be written and are lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove_all(dir / "data");
        Outcome o = run(c.args);
        EXPECT_TRUE(o.exited) << o.err;
        EXPECT_EQ(o.code, c.code) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        // In a build with sanitizers, a report could appear on stderr while the other checks still
        // pass.
        EXPECT_EQ(o.err.find("Sanitizer"), std::string::npos) << o.err;
    }
}

TEST_F(ProgramEdges, AScriptWithDamagedBytesIsRefusedAtItsLineWithTheBytesShown) {
    struct Case { std::string script; int code; const char* says; };
    // The s suffix keeps the two NUL bytes; as a plain literal the script would end after "wait
    // 0.2" and run without complaint. Unknown commands and keys give 2, but a missing button gives
    // 1, because which buttons exist is known only once the game runs.
    const Case cases[] = {
        {"wait 0.2\n\0\0tap 1 2\n"s, 2, "line 2: unknown command '\\x00\\x00tap'"},
        {"\xff\xfewait 0.2\n", 2, "line 1: unknown command '\\xff\\xfewait'"},
        {"key \xc3\n", 2, "line 1: unknown key '\\xc3'"},
        {"wait 0.2\npress \xff\xfeJOUER\xc3\n", 1, "line 2: press \"\xff\xfeJOUER\xc3\": no such button"},
        {"\xef\xbb\xbfwait 0.2\ndump out.json\n", 0, ""},
        {std::string(100000, 'x') + "\n", 2, "line 1: unknown command 'xxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        write("script.txt", c.script);
        Outcome o = run("--script script.txt");
        EXPECT_TRUE(o.exited) << o.err;
        EXPECT_EQ(o.code, c.code) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        // The last row has a command of 100000 characters, so echoing it whole would far exceed
        // this bound.
        EXPECT_LT(o.err.size(), 2000u) << "a long or damaged line is shown cut";
    }
    // Only the row starting with the byte-order mark has a dump command, so this file proves that
    // its script ran past the first line.
    EXPECT_TRUE(fs::exists(dir / "out.json")) << "a script saved with a byte-order mark runs";
}

}  // namespace
