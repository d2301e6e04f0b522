// Runs the built `quonta` program as a user or CI would and checks what it leaves behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/backend/Platform.h"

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

TEST_F(DesktopProgram, HeadlessRunSavesAScreenshotOfTheDemo) {
    Outcome r = run("--headless --frames 90 --screenshot demo.png");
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
    Outcome r = run("--headless --size 270x480 --script flow.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* before = picture("before.png");
    engine::backend::Surface* after = picture("after.png");
    ASSERT_TRUE(before);
    ASSERT_TRUE(after);
    EXPECT_EQ(engine::backend::surfacePixel(before, 5, 470), Color4B(133, 199, 221, 255));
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
}

TEST_F(DesktopProgram, WithoutADisplayItSaysSoAndPointsToHeadless) {
    Outcome r = run("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--screenshot"), std::string::npos) << r.err;
}

TEST_F(DesktopProgram, TheWindowLoopRunsOnSdlsDummyDisplay) {
    Outcome r = run("--frames 30 --size 270x480 --screenshot window.png", "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::backend::Surface* shot = picture("window.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(engine::backend::surfacePixel(shot, 5, 470), Color4B(133, 199, 221, 255));
    engine::backend::destroySurface(shot);
}

}  // namespace
