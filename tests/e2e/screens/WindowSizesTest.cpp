// The play screen in the desktop program's window (SDL's dummy display, software drawing) at a
// portrait, a square and a landscape size: the whole board, its total, score and buttons always
// show, centred, and the bars beside them take the play screen's background colour. Compared
// with committed pictures; QUONTA_UPDATE_GOLDEN=1 rewrites them (then look at them).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/Platform.h"
#include "tests/support/ProgramStore.h"
#include "tests/ui/AlertGolden.h"

namespace {

namespace fs = std::filesystem;
using engine::Color4B;

struct WindowSize {
    int width, height;
    // The design area's rectangle in the window's pixels (x, y from the top-left, w, h).
    int x, y, w, h;
};

class WindowSizes : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WindowSizes, ShowTheWholePlayScreenCentredBetweenBarsOfItsBackground) {
    const WindowSize s = GetParam();
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const fs::path dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "window" / size;
    fs::remove_all(dir);
    fs::create_directories(dir);
    quonta::test::prepareReturningPlayer((dir / "data").string());
    std::ofstream(dir / "script.txt") << "wait 1\npress OK\nwait 1\n";
    const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy '" QUONTA_GAME_BINARY
                            "' --data-dir data --seed 7 --size " + size +
                            " --script script.txt --screenshot window.png > out.txt 2> err.txt";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;

    const std::string shot = (dir / "window.png").string();
    engine::backend::Surface* picture = ui_test::readPicture(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(engine::backend::surfaceWidth(picture), s.width);
    EXPECT_EQ(engine::backend::surfaceHeight(picture), s.height);
    const Color4B day(255, 255, 255, 255);
    // The bars (or, without bars, the corners of the design area) are the day background...
    EXPECT_EQ(engine::backend::surfacePixel(picture, 1, 1), day);
    EXPECT_EQ(engine::backend::surfacePixel(picture, s.width - 2, s.height - 2), day);
    // ...and the level bar spans the top of the design area, exactly its width.
    const Color4B levelBar(133, 199, 221, 255);
    const int barY = s.y + s.h / 96;
    EXPECT_EQ(engine::backend::surfacePixel(picture, s.x + 2, barY), levelBar);
    EXPECT_EQ(engine::backend::surfacePixel(picture, s.x + s.w - 3, barY), levelBar);
    if (s.x > 2) {
        EXPECT_EQ(engine::backend::surfacePixel(picture, s.x - 2, barY), day);
    }
    if (s.y > 2) {
        EXPECT_EQ(engine::backend::surfacePixel(picture, s.width / 2, s.y - 2), day);
    }
    engine::backend::destroySurface(picture);

    const std::string name = "window-" + size;
    const std::string golden = std::string(QUONTA_SOURCE_DIR) + "/tests/e2e/screens/golden/" + name + ".png";
    if (const char* update = std::getenv("QUONTA_UPDATE_GOLDEN"); update && *update == '1') {
        fs::create_directories(fs::path(golden).parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden picture rewritten: " << golden << " (look at it)";
    }
    ASSERT_TRUE(fs::exists(golden)) << "no golden picture yet: look at " << shot << " and run with QUONTA_UPDATE_GOLDEN=1";
    EXPECT_LT(ui_test::differingShare(shot, golden), 0.002) << "compare " << shot << " with " << golden;
}

// 320 × 480 design points scaled by the smaller ratio, centred.
INSTANTIATE_TEST_SUITE_P(PortraitSquareLandscape, WindowSizes,
                         ::testing::Values(WindowSize{540, 960, 0, 75, 540, 810}, WindowSize{700, 700, 117, 0, 467, 700},
                                           WindowSize{1000, 700, 267, 0, 467, 700}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
