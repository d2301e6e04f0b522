/*
 * Feeds text to HostScript::parse and compares the command list or the error message that comes
 * back. No host, director or window takes part, so the tests share no state. A result holds either
 * commands and an empty error, or an error and no commands. Messages give the line number and
 * quote the offending word in printable form, so they are compared to the letter.
 */
#include "engine/host/HostScript.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using Kind = HostCommand::Kind;
using namespace std::string_literals;

TEST(HostScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    HostScript s = HostScript::parse(
        "# a whole flow\n"
        "tap 160 240\n"
        "\n"
        "drag 10 20 30 40 0.5   # slow\n"
        "drag 1 2 3 4\n"
        "down 5 6\nmove 7 8\nup 9 10\n"
        "wait 1.5\nframes 3\nkey back\nkey O\nkey 7\n"
        "screenshot out/a.png\nbackground\nforeground\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 14u);
    EXPECT_EQ(s.commands[0].kind, Kind::KindTap);
    EXPECT_EQ(s.commands[0].from, Vec2(160, 240));
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].to, Vec2(30, 40));
    EXPECT_FLOAT_EQ(s.commands[1].seconds, 0.5f);
    EXPECT_FLOAT_EQ(s.commands[2].seconds, 0.3f);  // the default drag time
    EXPECT_EQ(s.commands[5].kind, Kind::KindUp);
    EXPECT_FLOAT_EQ(s.commands[6].seconds, 1.5f);
    EXPECT_EQ(s.commands[7].frames, 3);
    EXPECT_EQ(s.commands[8].key, KeyCode::KeyBack);
    EXPECT_EQ(s.commands[9].key, KeyCode::KeyO);
    EXPECT_EQ(s.commands[10].key, KeyCode::Key7);
    EXPECT_EQ(s.commands[11].file, "out/a.png");
    EXPECT_EQ(s.commands[13].kind, Kind::KindForeground);
}

TEST(HostScript, StopsAtTheFirstBadLineAndSaysWhich) {
    // The text is a std::string so that the case with a NUL inside reaches the parser whole; a
    // char pointer would end it after the w.
    struct Case { std::string text; const char* error; };
    // Bytes that are not valid UTF-8 are quoted as \xNN and valid ones as they stand. In c3 a9 c3
    // the first two bytes form a letter and stay, while the lone c3 is escaped; ed a0 80 would
    // encode a surrogate, which UTF-8 forbids, so all three are escaped.
    const Case cases[] = {
        {"tap 1\n", "line 1: tap needs X Y"},
        {"tap 1 2 3\n", "line 1: tap needs X Y"},
        {"tap a b\n", "line 1: tap needs X Y"},
        {"wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"wait -1\n", "line 1: wait needs SECONDS (0 or more)"},
        {"frames 2.5\n", "line 1: frames needs a whole number N"},
        {"key hyperspace\n", "line 1: unknown key 'hyperspace'"},
        {"screenshot\n", "line 1: screenshot needs one FILE (no spaces)"},
        {"dump a b\n", "line 1: dump needs one FILE (no spaces)"},
        {"drag 1 2 3 4 -1\n", "line 1: drag time cannot be negative"},
        {"tap 1e30 1\n", "line 1: tap needs X Y"},
        {"press   \n", "line 1: press needs a TITLE"},
        {"w\0ait 1\n"s, "line 1: unknown command 'w\\x00ait'"},
        {"\xff\xfewait 1\n", "line 1: unknown command '\\xff\\xfewait'"},
        {"key \xc3\xa9\xc3\n", "line 1: unknown key '\xc3\xa9\\xc3'"},
        {"\xed\xa0\x80 1\n", "line 1: unknown command '\\xed\\xa0\\x80'"},
        {"wait 1\n\xef\xbb\xbfwait 1\n", "line 2: unknown command '\xef\xbb\xbfwait'"},  // a mark only leads
    };
    for (const Case& c : cases) {
        HostScript s = HostScript::parse(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        // Holds even when good lines come first: the wait before the unknown jump is not handed
        // out.
        EXPECT_TRUE(s.commands.empty()) << c.text;
    }
}

TEST(HostScript, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    HostScript s = HostScript::parse("\xEF\xBB\xBFwait 0.5\ntap 1 2\n");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, HostCommand::Kind::KindWait);
}

TEST(HostScript, AnErrorShowsAVeryLongWordCut) {
    HostScript s = HostScript::parse(std::string(5000, 'z') + "\n");
    // Of the 5000 letters the message keeps 60 and marks the cut with three dots.
    EXPECT_EQ(s.error, "line 1: unknown command '" + std::string(60, 'z') + "...'");
}

}  // namespace
}  // namespace engine
