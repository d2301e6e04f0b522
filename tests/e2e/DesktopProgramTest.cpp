// Runs the built `quonta` program as a user or CI would and checks what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/backend/Platform.h"
#include "tests/support/ProgramStore.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;

struct Outcome {
    int status = -1;
    std::string out, err;
};

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs the program with `args` (and `env` before it) in the test's folder, keeping its
    // settings store in that folder too.
    Outcome run(const std::string& args, const std::string& env = "") {
        std::string cmd = "cd '" + dir.string() + "' && QUONTA_DATA_DIR='" + (dir / "data").string() + "' " + env +
                          " '" QUONTA_GAME_BINARY "' " + args +
                          " > stdout.txt 2> stderr.txt";
        int rc = std::system(cmd.c_str());
        Outcome r;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = slurp(dir / "stdout.txt");
        r.err = slurp(dir / "stderr.txt");
        return r;
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    // The decoded picture (owned by the caller), or null.
    engine::backend::Surface* picture(const std::string& name) {
        std::string bytes = slurp(dir / name);
        return engine::backend::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    static size_t distinctColours(engine::backend::Surface* s) {
        std::set<uint32_t> seen;
        for (int y = 0; y < engine::backend::surfaceHeight(s); y += 3)
            for (int x = 0; x < engine::backend::surfaceWidth(s); x += 3) {
                Color4B c = engine::backend::surfacePixel(s, x, y);
                seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        return seen.size();
    }

    fs::path dir;
};

constexpr Color4B kDemoFirstPage(133, 199, 221, 255);

TEST_F(DesktopProgram, HeadlessRunSavesAScreenshotOfTheDemo) {
    Outcome r = run("--headless --demo --frames 90 --screenshot demo.png");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* shot = picture("demo.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(engine::backend::surfaceWidth(shot), 540);
    EXPECT_EQ(engine::backend::surfaceHeight(shot), 960);
    EXPECT_GT(distinctColours(shot), 50u);  // tiles, text and particles, not a blank frame
    engine::backend::destroySurface(shot);
}

TEST_F(DesktopProgram, AScriptTapsWaitsAndTakesScreenshotsAlongTheWay) {
    // The tap below the board turns the page: the next page's background is orange.
    writeFile("flow.txt", "wait 0.5\nscreenshot before.png\ntap 160 60\nwait 1.5\nscreenshot after.png\n");
    Outcome r = run("--headless --demo --size 270x480 --script flow.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* before = picture("before.png");
    engine::backend::Surface* after = picture("after.png");
    ASSERT_TRUE(before);
    ASSERT_TRUE(after);
    EXPECT_EQ(engine::backend::surfacePixel(before, 5, 470), kDemoFirstPage);
    EXPECT_EQ(engine::backend::surfacePixel(after, 5, 470), Color4B(245, 166, 35, 255));
    engine::backend::destroySurface(before);
    engine::backend::destroySurface(after);
}

TEST_F(DesktopProgram, WrongOptionsAndScriptsExitWithUsageAndTheLine) {
    Outcome bad = run("--frames many");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--frames needs a whole number"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("usage: quonta"), std::string::npos);

    writeFile("broken.txt", "wait 1\nfly 3 4\n");
    Outcome script = run("--headless --script broken.txt");
    EXPECT_EQ(script.status, 2);
    EXPECT_NE(script.err.find("line 2: unknown command 'fly'"), std::string::npos) << script.err;

    Outcome missing = run("--headless --script nowhere.txt");
    EXPECT_EQ(missing.status, 2);

    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--demo"), std::string::npos);
}

TEST_F(DesktopProgram, WithoutAUsableDisplayItEndsAtOnceWithOneLineAndExitCodeTwo) {
    struct Case { const char* env; const char* says; };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        // A stale DISPLAY: SDL would fall back to its offscreen driver and run unseen. (Xlib and
        // D-Bus keep what they allocated for the display that never opened: no leak check here.)
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:77 ASAN_OPTIONS=detect_leaks=0",
         "no display to open a window on (DISPLAY=:77 cannot be opened)"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "no display"},
    };
    for (const Case& c : cases) {
        Outcome r = run("--frames 5", c.env);
        EXPECT_EQ(r.status, 2) << c.env;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(DesktopProgram, TheWindowLoopRunsOnSdlsDummyDisplay) {
    Outcome r = run("--demo --frames 30 --size 270x480 --screenshot window.png", "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* shot = picture("window.png");
    ASSERT_TRUE(shot);
    // The window shows the whole design area, 270 pixels wide and 405 high, between two bars.
    EXPECT_EQ(engine::backend::surfacePixel(shot, 5, 240), kDemoFirstPage);
    EXPECT_NE(engine::backend::surfacePixel(shot, 5, 470), kDemoFirstPage);
    engine::backend::destroySurface(shot);
}

TEST_F(DesktopProgram, WithoutDemoItStartsTheGameOnThePlayScreenAndKeepsItsDataWhereTold) {
    // A returning player's first game explains the coins in an alert; its OK (centre, 137 points
    // up) closes it.
    quonta::test::prepareReturningPlayer((dir / "saved").string());
    writeFile("play.txt", "wait 1\ntap 160 137\nwait 0.5\ndump play.json\n");
    Outcome r = run("--headless --data-dir saved --size 270x480 --script play.txt --screenshot play.png");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* shot = picture("play.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(engine::backend::surfacePixel(shot, 5, 470), Color4B(255, 255, 255, 255));  // the day background
    EXPECT_GT(distinctColours(shot), 20u);  // tiles, score and buttons over it
    engine::backend::destroySurface(shot);
    // The returning player's store was read from there: the play screen, not the tutorial, shows.
    EXPECT_EQ(slurp(dir / "play.json").rfind("{\"scene\":\"HelloWorld\",\"overlays\":[],", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / "data"));  // --data-dir wins over QUONTA_DATA_DIR
}

// Points of the demo's buttons and of the alert's, in design units: each alert point lies inside
// its button in both languages (the French panel is a line taller).
constexpr const char* kTapAlert = "tap 221 88\n";
constexpr const char* kTapWidgets = "tap 99 88\n";

TEST_F(DesktopProgram, TheDemoShowsTheGamesAlertInTheLanguageAndEitherButtonClosesIt) {
    struct Case { const char* lang; const char* button; };
    const Case cases[] = {{"en", "tap 160 194\n"}, {"en", "tap 160 154\n"}, {"fr", "tap 160 194\n"}, {"fr", "tap 160 154\n"}};
    std::string shown[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.button);
        writeFile("alert.txt", std::string("wait 0.5\n") + kTapAlert + "wait 0.5\nscreenshot shown.png\n" + c.button +
                                   "wait 0.3\nscreenshot closed.png\n");
        Outcome r = run(std::string("--headless --demo --lang ") + c.lang + " --size 270x480 --script alert.txt");
        ASSERT_EQ(r.status, 0) << r.err;
        engine::backend::Surface* open = picture("shown.png");
        engine::backend::Surface* closed = picture("closed.png");
        ASSERT_TRUE(open && closed);
        Color4B dimmed = engine::backend::surfacePixel(open, 5, 470);
        EXPECT_LT(int(dimmed.r) + dimmed.g + dimmed.b, 200);  // the backdrop is over the page
        EXPECT_EQ(engine::backend::surfacePixel(open, 135, 240), Color4B(133, 199, 221, 255));  // the panel
        EXPECT_EQ(engine::backend::surfacePixel(closed, 5, 470), kDemoFirstPage);
        engine::backend::destroySurface(open);
        engine::backend::destroySurface(closed);
        std::string& picture = shown[std::string(c.lang) == "fr"];
        if (picture.empty()) picture = slurp(dir / "shown.png");
    }
    EXPECT_NE(shown[0], shown[1]);  // the French texts differ from the English ones
}

TEST_F(DesktopProgram, TheDemoPageWaitsForAnOpenAlertThenTurnsAFewSecondsAfterItCloses) {
    // The page turns by itself 4 s after it appears; the alert stays up longer than that.
    writeFile("hold.txt", std::string("wait 0.5\n") + kTapAlert +
                              "wait 4.5\nscreenshot held.png\ntap 160 194\nwait 0.3\nscreenshot closed.png\n"
                              "wait 4.5\nscreenshot turned.png\n");
    Outcome r = run("--headless --demo --size 270x480 --script hold.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* held = picture("held.png");
    engine::backend::Surface* closed = picture("closed.png");
    engine::backend::Surface* turned = picture("turned.png");
    ASSERT_TRUE(held && closed && turned);
    EXPECT_EQ(engine::backend::surfacePixel(held, 135, 240), Color4B(133, 199, 221, 255));  // still the panel
    EXPECT_EQ(engine::backend::surfacePixel(closed, 5, 470), kDemoFirstPage);
    EXPECT_EQ(engine::backend::surfacePixel(turned, 5, 470), Color4B(245, 166, 35, 255));  // the second page
    engine::backend::destroySurface(held);
    engine::backend::destroySurface(closed);
    engine::backend::destroySurface(turned);
}

TEST_F(DesktopProgram, TheDemoOpensTheWidgetDemoAndItsDoneComesBack) {
    writeFile("widgets.txt", std::string("wait 0.5\n") + kTapWidgets +
                                 "wait 0.5\nscreenshot widgets.png\ntap 235 25\nwait 1\nscreenshot back.png\n");
    Outcome r = run("--headless --demo --size 270x480 --script widgets.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* widgets = picture("widgets.png");
    engine::backend::Surface* back = picture("back.png");
    ASSERT_TRUE(widgets && back);
    EXPECT_EQ(engine::backend::surfacePixel(widgets, 5, 240), Color4B(44, 62, 80, 255));
    EXPECT_EQ(engine::backend::surfacePixel(back, 5, 470), kDemoFirstPage);
    engine::backend::destroySurface(widgets);
    engine::backend::destroySurface(back);
}

}  // namespace
