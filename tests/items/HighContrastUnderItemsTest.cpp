// High contrast turned on in the options panel while the play screen lies under the inventory or
// under the gacha pushed over it: the board is redrawn at once, so it is right on the way back.

#include <gtest/gtest.h>

#include <string>

#include "bridge/NativeBridge.h"
#include "core/StoredKeys.h"
#include "engine/director/Director.h"
#include "engine/host/SceneProbe.h"
#include "game/GameTile.h"
#include "items/ItemsScene.h"
#include "tests/game/BoardRows.h"
#include "tests/game/play/PlayFixture.h"
#include "ui/OptionsPanel.h"
#include "ui/StoredSwitch.h"

namespace {

using play::boardFromRows;

const Board kBoard = boardFromRows({
    "4 + 5 x 1",
    "2 - 3 + 6",
    "3 x 3 - 1",
    "B + 1 x 9",
    "4 + 5 - 2*",
});

class HighContrastUnderItems : public play::PlayFixture {
protected:
    HighContrastUnderItems() { OptionsPanel::install(); }
    ~HighContrastUnderItems() override {
        NativeBridge::getInstance().setOptionsPanelBuilder(nullptr);
        GameTile::setHighContrast(false);
    }
    // O, HIGH CONTRAST, CANCEL: the switch as a player turns it over whatever shows.
    void switchHighContrastInTheOptionsPanel() {
        NativeBridge::getInstance().showOptions();
        wait(0.5f);
        ASSERT_TRUE(press(StoredSwitch::title("HIGH CONTRAST", StoredKeys::HIGH_CONTRAST_KEY)));
        ASSERT_TRUE(press("CANCEL"));
        wait(0.5f);
    }
    int flatTiles() const {
        int flat = 0;
        for (const auto& [index, tile] : screen->getTiles()) flat += tile->isHighContrastLook() ? 1 : 0;
        return flat;
    }
};

TEST_F(HighContrastUnderItems, TheBoardUnderTheInventoryIsRedrawnAtOnceAndStaysPlayable) {
    start(kBoard);
    ASSERT_TRUE(press("ITEMS"));
    wait(0.3f);
    ASSERT_EQ(flatTiles(), 0);
    switchHighContrastInTheOptionsPanel();
    EXPECT_TRUE(store().getBool(StoredKeys::HIGH_CONTRAST_KEY, false));
    EXPECT_EQ(flatTiles(), kBoardCellCount) << "redrawn while the inventory covers it";

    ASSERT_TRUE(press("BACK"));
    wait(0.5f);
    EXPECT_EQ(flatTiles(), kBoardCellCount);
    tapAll({0, 1, 2});
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");
    EXPECT_EQ(screen->getTiles().at(0)->getState(), TileSelected);
}

TEST_F(HighContrastUnderItems, TheBoardUnderTheGachaIsRedrawnWhileHiddenAndShowsSoOnTheWayBack) {
    start(kBoard);
    ASSERT_TRUE(press("ITEMS"));
    wait(0.3f);
    ASSERT_TRUE(press("GET MORE ITEMS"));
    wait(0.6f);
    engine::Director& director = engine::Director::getInstance();
    ASSERT_EQ(director.getSceneCount(), 2u) << "the gacha is pushed over the play screen";
    ASSERT_FALSE(screen->isRunning());

    switchHighContrastInTheOptionsPanel();
    EXPECT_EQ(flatTiles(), kBoardCellCount) << "redrawn while the gacha hides it";
    for (const auto& [index, tile] : screen->getTiles()) {
        EXPECT_EQ(tile->getParent(), screen->getBoardNode()) << index;
        EXPECT_EQ(tile->getPosition(), screen->getTilePosition(index)) << index;
    }

    switchHighContrastInTheOptionsPanel();  // and back, still hidden
    EXPECT_EQ(flatTiles(), 0);
    switchHighContrastInTheOptionsPanel();
    ASSERT_TRUE(press("MY ITEMS"));
    wait(0.6f);
    ASSERT_EQ(director.getSceneCount(), 1u);
    ASSERT_TRUE(press("BACK"));
    wait(0.5f);
    EXPECT_EQ(flatTiles(), kBoardCellCount);
    tapAll({0, 1, 2});
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");
}

}  // namespace
