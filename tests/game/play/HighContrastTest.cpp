// High contrast: the switch redraws the board at once in flat black, white and yellow, keeps the
// chain, and its digits meet a contrast ratio of at least 7:1 against their faces.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/GameTile.h"
#include "tests/game/play/PlayFixture.h"
#include "ui/StoredSwitch.h"

namespace play {
namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them (sRGB).
double luminance(engine::Color4B c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(engine::Color4B a, engine::Color4B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class HighContrast : public PlayFixture {
protected:
    ~HighContrast() override { GameTile::setHighContrast(false); }
};

TEST(HighContrastColours, DigitsAndSignsStandOutSevenToOneOnTheirFacesSelectedOrNot) {
    const QuontaNode cells[] = {QuontaNode::numberCell(7, false), QuontaNode::numberCell(3, true),
                                QuontaNode::operatorCell(OpPlus), QuontaNode::operatorCell(OpMultiply)};
    for (const QuontaNode& cell : cells) {
        for (bool selected : {false, true}) {
            const GameTile::Colours c = GameTile::highContrastColours(cell, selected);
            EXPECT_GE(contrast(c.ink, c.face), 7.0) << cell.stringRepresentation() << (selected ? " selected" : "");
        }
    }
    // A block's dot and frame, and the gold notch on a number's black face, stand out too.
    const GameTile::Colours block = GameTile::highContrastColours(QuontaNode::blockCell(StoneUp), false);
    EXPECT_GE(contrast(block.ink, block.face), 7.0);
    EXPECT_GE(contrast(GameTile::highContrastGold(), GameTile::highContrastColours(cells[1], false).face), 7.0);
}

TEST_F(HighContrast, TheSwitchRedrawsEveryTileAtOnceKeepingTheChainAndBack) {
    start(openBoard());
    tapAll({0, 1});  // 4 +
    for (const auto& [index, tile] : screen->getTiles()) ASSERT_FALSE(tile->isPlain());
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    EXPECT_TRUE(store().getBool(StoredKeys::HIGH_CONTRAST_KEY, false));
    for (const auto& [index, tile] : screen->getTiles()) {
        EXPECT_TRUE(tile->isPlain()) << index;
        EXPECT_EQ(tile->getNode(), screen->getBoardCells().at(index));
        EXPECT_EQ(tile->getState(), index <= 1 ? TileSelected : TileNormal) << index;
        EXPECT_EQ(tile->getParent(), screen->getBoardNode());
    }
    tap(2);  // the chain goes on on the new tiles: 4 + 5
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");

    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    for (const auto& [index, tile] : screen->getTiles()) EXPECT_FALSE(tile->isPlain()) << index;
}

TEST_F(HighContrast, AStoredSwitchDrawsTheNextScreenFlatAndASwitchDuringAFallWaitsForIt) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    start(openBoard());
    for (const auto& [index, tile] : screen->getTiles()) EXPECT_TRUE(tile->isPlain()) << index;
    tapAll({0, 1, 2});
    tapTotal();  // the chain is taken; tiles fall
    ASSERT_FALSE(screen->isTouchEnabled());
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    settle();
    ASSERT_TRUE(screen->isTouchEnabled());
    for (const auto& [index, tile] : screen->getTiles()) {
        EXPECT_FALSE(tile->isPlain()) << index;
        EXPECT_EQ(tile->getPosition(), screen->getTilePosition(index)) << "every tile at home";
    }
}

}  // namespace
}  // namespace play
