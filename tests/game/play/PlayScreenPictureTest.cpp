// The play screen drawn as a player sees it, on the software renderer: the pictures of a turn are
// saved under the build folder (play-pictures/) for people to look at, and the checks below catch
// a screen that draws nothing where the board, the score row or the buttons should be.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/LayerColor.h"
#include "engine/ui/LoadingBar.h"
#include "tests/game/play/PlayFixture.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Vec2;

class PlayScreenPicture : public PlayFixture {
protected:
    PlayScreenPicture() {
        folder = fs::path(QUONTA_BINARY_DIR) / "play-pictures";
        fs::create_directories(folder);
    }
    void save(const char* name) {
        step(1);  // draw the frame that shows the state just reached
        EXPECT_TRUE(host().saveScreenshot((folder / name).string())) << name;
    }
    static bool isBackground(Color4B c, Color4B background) {
        return std::abs(c.r - background.r) < 8 && std::abs(c.g - background.g) < 8 && std::abs(c.b - background.b) < 8;
    }
    fs::path folder;
};

TEST_F(PlayScreenPicture, ShowsTheBoardRowsAndATurnFromStartToRefill) {
    setUpScreen(540, 960, true);
    start(boardFromRows({
        "4 + 5 x 1",
        "2 - 3 + 6",
        "3 x 3 - 1",
        "B + 1 x 9",
        "4 + 5 - 2*",
    }));
    step(30);  // past the score's opening pulse
    save("1-before.png");

    // Every tile of the board draws: none shows the screen's white left of its digit or sign.
    const float side = screen->getTileSize().width * 0.38f;
    for (int index = 0; index < kBoardCellCount; ++index) {
        EXPECT_FALSE(isBackground(host().pixelAt(tileCentre(index) - Vec2(side, 0)), HelloWorld::kDayColor))
            << "tile " << index;
    }
    // The level bar spans the top of the screen in its own colour.
    const Color4B bar = host().pixelAt(Vec2(160, 478));
    EXPECT_TRUE(isBackground(bar, Color4B(133, 199, 221, 255)))
        << int(bar.r) << "," << int(bar.g) << "," << int(bar.b);

    tapAll({0, 1, 2});
    step(20);
    save("2-chain-selected.png");

    tapTotal();
    wait(0.6f);
    save("3-chain-taken.png");
    settle();
    step(30);
    save("4-refilled.png");
    EXPECT_EQ(screen->getScore(), 71);  // 4 + 5 and the block whose dot points at the 4
}

TEST_F(PlayScreenPicture, NightModeDarkensTheScreen) {
    store().setBool(StoredKeys::NIGHT_MODE_KEY, true);
    setUpScreen(540, 960, true);
    start(openBoard());
    step(30);
    save("5-night.png");
    const Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
    EXPECT_TRUE(isBackground(host().pixelAt(origin + Vec2(3, 100)), HelloWorld::kNightColor));
}

TEST_F(PlayScreenPicture, HighContrastDrawsTheChosenTilesBarAndTheNinesPlateInBlackOnWhite) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    setUpScreen(540, 960, true);
    start(openBoard());
    step(30);
    tapAll({0, 1, 2});  // 4 + 5
    step(20);
    save("6-high-contrast-chain.png");
    const Color4B black(0, 0, 0, 255), white = HelloWorld::kDayColor;
    const engine::Size tile = screen->getTileSize();
    // The bar under the chosen number's digit, and its white face beside the digit.
    EXPECT_TRUE(isBackground(host().pixelAt(tileCentre(0) - Vec2(0, tile.height * 0.32f)), black));
    EXPECT_TRUE(isBackground(host().pixelAt(tileCentre(0) + Vec2(-tile.width * 0.3f, tile.height * 0.2f)), white));
    // An unchosen number is a black square.
    EXPECT_TRUE(isBackground(host().pixelAt(tileCentre(7) + Vec2(-tile.width * 0.3f, tile.height * 0.2f)), black));
    // The plate behind the 9, just inside its lower-left corner, on the white page.
    engine::LayerColor* plate = screen->getRunningTotalPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(isBackground(host().pixelAt(plate->convertToWorldSpace(Vec2(1.5f, 1.5f))), black));
    EXPECT_TRUE(isBackground(host().pixelAt(plate->convertToWorldSpace(Vec2(-6.f, -6.f))), white));
}

}  // namespace
}  // namespace play
