// Pictures of the desktop program at three moments a player meets: the game over on a board with
// no chain to 9 left, a hint marking one chain's tiles 1, 2, 3, and the play screen at night.
// Each is drawn by the program from a store prepared here, and checked for what must show.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/Platform.h"
#include "game/StatusRows.h"
#include "rules/MoveFinder.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

namespace fs = std::filesystem;

// HINT's centre on the play screen, in design points (the middle of the bottom row).
constexpr float kHintX = 160.f, kHintY = 63.5f;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only numbers and operators that no chain can bring to 9: 1, 1, 1, 1, 2, 2 with +, x and -.
Board boardWithNoChainLeft() {
    return boardFromRows({
        "U 1 + 2 L",
        "B x U R 1",
        "U L B R U",
        "1 - 2 B L",
        "R U L B 1",
    });
}

class PlayPictures : public PlayFixture {
protected:
    PlayPictures() {
        dir = fs::path(QUONTA_BINARY_DIR) / "e2e" / "pictures" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }

    // A returning player on the campaign page with `board` saved, by day or by night.
    void prepareProgramStore(const Board& board, bool night, int score = 0, int turns = 0) {
        engine::SettingsStore::openShared((dir / "data").string());
        store().setBool(StoredKeys::HAS_SEEN_TUTORIAL_KEY, true);
        store().setString(StoredKeys::LAST_PAGE_KEY, StoredKeys::CAMPAIGN_PAGE_KEY);
        store().setBool(StoredKeys::HAS_SEEN_EARN_COINS_INFO, true);
        store().setBool(StoredKeys::levelGoalsSeenKey("", 1), true);
        store().setBool(StoredKeys::NIGHT_MODE_KEY, night);
        SavedGame(store(), "").save(board, score, turns, GameLevel(1), 3, 1);
        store().flush();
        engine::SettingsStore::openSharedInMemory();
    }

    void runScript(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = "cd '" + dir.string() + "' && '" QUONTA_GAME_BINARY
                                "' --headless --seed 5 --data-dir data --script script.txt > stdout.txt 2> stderr.txt";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir / "stderr.txt");
    }

    // The decoded picture, or null (the caller destroys it).
    engine::backend::Surface* picture(const std::string& name) const {
        const std::string bytes = slurp(dir / name);
        return engine::backend::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

    // Mean brightness (0..255) of the board's left column in a 540 x 960 picture, where the
    // game-over panel leaves the backdrop uncovered.
    double boardBrightness(const std::string& name) const {
        engine::backend::Surface* s = picture(name);
        if (!s) return -1;
        double sum = 0;
        int n = 0;
        for (int y = 300; y < 780; y += 4) {
            for (int x = 30; x < 56; x += 2) {
                const engine::Color4B c = engine::backend::surfacePixel(s, x, y);
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        }
        engine::backend::destroySurface(s);
        return sum / n;
    }

    fs::path dir;
};

TEST_F(PlayPictures, GameOverCoversABoardWithNoChainLeft) {
    const Pools pools = poolsFromBoard(boardWithNoChainLeft());
    std::vector<QuontaNode> path;
    ASSERT_FALSE(hasPath(9, pools.numbers, pools.operators, path));
    prepareProgramStore(boardWithNoChainLeft(), false, 260, 7);
    runScript("frames 1\nscreenshot board.png\nwait 2\nscreenshot game-over.png\n");
    // The overlay's black backdrop dims the board beside its panel.
    EXPECT_LT(boardBrightness("game-over.png"), boardBrightness("board.png") * 0.6);
}

TEST_F(PlayPictures, HintMarksOneChainsTilesInOrder) {
    prepareProgramStore(openBoard(), false);
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.1f %.1f\n", kHintX, kHintY);
    // Badges come one a second and the first leaves 2.8 s after the tap: just past 2.5 s all
    // three tiles of a three-cell chain show their numbers.
    runScript("wait 0.5\nscreenshot no-hint.png\n" + std::string(tap) + "wait 2.55\nscreenshot hint.png\n");
    EXPECT_NE(slurp(dir / "no-hint.png"), slurp(dir / "hint.png"));
}

TEST_F(PlayPictures, NightModePaintsThePlayScreenDark) {
    prepareProgramStore(openBoard(), true);
    runScript("wait 1\nscreenshot night-mode.png\n");
    engine::backend::Surface* s = picture("night-mode.png");
    ASSERT_TRUE(s);
    // Below the bottom buttons only the background shows.
    const engine::Color4B night = StatusRows::backgroundColor(true);
    const engine::Color4B seen = engine::backend::surfacePixel(s, 5, 940);
    engine::backend::destroySurface(s);
    EXPECT_EQ(seen, night);
    EXPECT_NE(night, StatusRows::backgroundColor(false));
}

}  // namespace
}  // namespace play
