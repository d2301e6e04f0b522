/*
 * Checks how command-line words become launch settings. parse() returns one object holding both
 * the settings and an error text, which is empty when the words were understood. The tests cover a
 * full command line, the defaults, the help text and the exact message for wrong input.
 */
#include "desktop/LaunchOptions.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions o = LaunchOptions::parse({"--headless", "--frames", "240", "--screenshot", "out/a.png", "--data-dir",
                                            "/tmp/q", "--script", "s.txt", "--lang", "fr", "--seed", "42", "--size",
                                            "270x480", "--demo"});
    // Checked first and fatally, since the fields below mean little if parsing failed.
    ASSERT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 240);
    EXPECT_EQ(o.screenshot, "out/a.png");
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.language, "fr");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.demo);
}

TEST(LaunchOptions, DefaultsAndHelp) {
    LaunchOptions o = LaunchOptions::parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.demo);
    EXPECT_NE(std::string(LaunchOptions::usage()).find("--demo"), std::string::npos);
    EXPECT_TRUE(LaunchOptions::parse({"--help"}).help);
    // sizeGiven tells a size the user asked for from the default 540x960, which width and height
    // alone cannot do.
    EXPECT_FALSE(o.sizeGiven);
    EXPECT_TRUE(LaunchOptions::parse({"--size", "700x700"}).sizeGiven);
}

TEST(LaunchOptions, HelpNamesEveryScriptCommandAndEveryKey) {
    const std::string help = LaunchOptions::usage();
    // These are plain substring searches, so the help must keep this exact wording and spacing,
    // and a short word such as "menu" may match inside a longer phrase.
    for (const char* word : {"tap X Y", "drag X1 Y1 X2 Y2 [SECONDS]", "down X Y", "move X Y", "up X Y", "wait SECONDS",
                             "frames N", "key NAME", "press TITLE", "screenshot FILE", "dump FILE", "background",
                             "foreground", "back (escape)", "enter", "space", "tab", "backspace", "menu",
                             "Escape is the back key", "O opens"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

TEST(LaunchOptions, WrongCommandLinesSayWhatIsWrong) {
    struct Case { std::vector<std::string> args; const char* error; };
    // A missing value, a negative one and a word all get the same message for --frames. 5x5 has
    // the right form but is still refused, and an empty --lang counts as no value.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a whole number of frames"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--size", "540"}, "--size needs WxH, e.g. 540x960"},
        {{"--size", "5x5"}, "--size needs WxH, e.g. 540x960"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--lang", ""}, "--lang needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    // The whole message is compared, not a part of it. args[0] labels a failure, so each case
    // needs at least one argument.
    for (const Case& c : cases) EXPECT_EQ(LaunchOptions::parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace desktop
