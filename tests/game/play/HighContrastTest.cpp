// High contrast: the switch redraws the board at once in flat black, white and yellow, keeps the
// chain, and its digits (tiles, running total, hint badges, the score, turns and coin labels and
// the level bar's text) meet a contrast ratio of at least 7:1 against what they are drawn on; the
// selection and a total of 9 show by shape too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/GameTile.h"
#include "game/HighContrastPalette.h"
#include "game/StatusRows.h"
#include "tests/game/play/PlayFixture.h"
#include "ui/StoredSwitch.h"

namespace play {
namespace {

using engine::Color4B;
using HighContrastPalette::contrastRatio;

double contrast(Color4B a, Color4B b) { return contrastRatio(a, b); }
// Nodes report their colour without alpha; the contrast helper takes four channels.
Color4B opaque(engine::Color3B c) { return Color4B(c, 255); }

TEST(HighContrastPalette, MeasuresContrastAsAccessibilityGuidelinesDo) {
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so white on black
    // gives 1.05 / 0.05 = 21. Grey 118 has a luminance of about 0.181, and 1.05 / 0.231 is about
    // 4.54.
    EXPECT_NEAR(contrastRatio(HighContrastPalette::kBlack, HighContrastPalette::kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Color4B(118, 118, 118, 255), HighContrastPalette::kWhite), 4.54, 0.01);
    // The order of the two colours must not matter, so callers may pass ink and background either
    // way round.
    EXPECT_DOUBLE_EQ(contrastRatio(Color4B(44, 62, 80, 255), Color4B(9, 9, 9, 255)),
                     contrastRatio(Color4B(9, 9, 9, 255), Color4B(44, 62, 80, 255)));
    EXPECT_EQ(HighContrastPalette::inkOn(HelloWorld::kDayColor), HighContrastPalette::kBlack);
    EXPECT_EQ(HighContrastPalette::inkOn(HelloWorld::kNightColor), HighContrastPalette::kWhite);
}

class HighContrast : public PlayFixture {
protected:
    // The look is a setting of the GameTile class, not of one screen, so it outlives the fixture.
    // Left on, it would make later tests in the same process create flat tiles.
    ~HighContrast() override { GameTile::setHighContrast(false); }
};

TEST(HighContrastColours, DigitsAndSignsStandOutSevenToOneOnTheirFacesSelectedOrNot) {
    const QuontaNode cells[] = {QuontaNode::numberCell(7, false), QuontaNode::numberCell(3, true),
                                QuontaNode::operatorCell(OpPlus), QuontaNode::operatorCell(OpMultiply)};
    for (const QuontaNode& cell : cells) {
        for (bool selected : {false, true}) {
            // Colours come from the cell and its selected state alone, so no screen or tile is
            // needed here.
            const GameTile::Colours c = GameTile::highContrastColours(cell, selected);
            EXPECT_GE(contrast(c.ink, c.face), 7.0) << cell.stringRepresentation() << (selected ? " selected" : "");
        }
    }
    // A block's dot and frame, and the gold notch on a number's black face, stand out too.
    const GameTile::Colours block = GameTile::highContrastColours(QuontaNode::blockCell(StoneUp), false);
    EXPECT_GE(contrast(block.ink, block.face), 7.0);
    // cells[1] is the gold 3, the kind of cell that carries the notch.
    EXPECT_GE(contrast(GameTile::highContrastGold(), GameTile::highContrastColours(cells[1], false).face), 7.0);
}

TEST_F(HighContrast, TheSwitchRedrawsEveryTileAtOnceKeepingTheChainAndBack) {
    start(openBoard());
    tapAll({0, 1});  // 4 +
    // Every tile must start pictured, or finding flat ones after the switch would prove nothing.
    for (const auto& [index, tile] : screen->getTiles()) ASSERT_FALSE(tile->isPlain());
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    EXPECT_TRUE(store().getBool(StoredKeys::HIGH_CONTRAST_KEY, false));
    // The tiles are fetched afresh after the switch rather than kept from before it. Each must
    // carry the same cell, selection state and parent as the board expects, with indexes 0 and 1
    // still chosen.
    for (const auto& [index, tile] : screen->getTiles()) {
        EXPECT_TRUE(tile->isPlain()) << index;
        EXPECT_EQ(tile->getNode(), screen->getBoardCells().at(index));
        EXPECT_EQ(tile->getState(), index <= 1 ? TileSelected : TileNormal) << index;
        EXPECT_EQ(tile->getParent(), screen->getBoardNode());
    }
    tap(2);  // the chain goes on on the new tiles: 4 + 5
    EXPECT_EQ(screen->getSelection(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(screen->getRunningTotalLabel()->getString(), "9");

    // Switching back happens with three tiles chosen, so the pictured look must return in the
    // middle of a chain too.
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    for (const auto& [index, tile] : screen->getTiles()) EXPECT_FALSE(tile->isPlain()) << index;
}

TEST_F(HighContrast, AStoredSwitchDrawsTheNextScreenFlatAndASwitchDuringAFallWaitsForIt) {
    // Stored before start, so the screen has to pick the look up while it is being built, with no
    // toggle to announce it.
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    start(openBoard());
    for (const auto& [index, tile] : screen->getTiles()) EXPECT_TRUE(tile->isPlain()) << index;
    tapAll({0, 1, 2});
    tapTotal();  // the chain is taken; tiles fall
    // Touch is off while tiles fall, which proves that the toggle below comes in mid-fall.
    ASSERT_FALSE(screen->isTouchEnabled());
    // The switch was stored on, so this turns it off, and the settled board must be pictured
    // again.
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    step(1);
    settle();
    ASSERT_TRUE(screen->isTouchEnabled());
    for (const auto& [index, tile] : screen->getTiles()) {
        EXPECT_FALSE(tile->isPlain()) << index;
        EXPECT_EQ(tile->getPosition(), screen->getTilePosition(index)) << "every tile at home";
    }
}

TEST_F(HighContrast, TheRunningTotalStandsOutSevenToOneByDayAndNightAndANineSitsOnAPlate) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    start(openBoard());
    for (bool night : {false, true}) {
        screen->didToggleNightMode(night);  // as the menu's switch does
        const Color4B page = opaque(screen->getColor());
        // Reads the label anew at each call, because its ink may change when the total reaches 9.
        auto digits = [this] { return screen->getRunningTotalLabel()->getVirtualRenderer()->getTextColor(); };
        tapAll({0, 1});  // 4 +
        EXPECT_GE(contrast(digits(), page), 7.0) << (night ? "night" : "day");
        engine::LayerColor* plate = screen->getRunningTotalPlate();
        // The plate may not exist yet or may exist hidden, as on the second pass; both count as no
        // plate.
        EXPECT_TRUE(!plate || !plate->isVisible()) << "no plate before the chain makes 9";

        tap(2);  // 4 + 5
        // Fetched again, since the pointer taken before the chain made 9 may have been null.
        plate = screen->getRunningTotalPlate();
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->isVisible());
        EXPECT_GE(contrast(digits(), opaque(plate->getColor())), 7.0) << "digits on the plate";
        // Two steps of contrast are needed: digits against the plate, and the plate against the
        // page, so that its shape shows as well.
        EXPECT_GE(contrast(opaque(plate->getColor()), page), 7.0) << "the plate on the page";
        const engine::Size label = screen->getRunningTotalLabel()->getContentSize();
        EXPECT_GT(plate->getContentSize().width, label.width) << "wider than the digits";
        // The plate's position is its lower-left corner, in the label's own coordinates, so half
        // its size is added to reach the centre. For a label of 40 by 20 the centre is (20, 10),
        // and a plate of 60 by 30 would sit at (-10, -5).
        const engine::Vec2 plateCentre = plate->getPosition() + engine::Vec2(plate->getContentSize().width * 0.5f,
                                                                             plate->getContentSize().height * 0.5f);
        EXPECT_EQ(plateCentre, engine::Vec2(label.width * 0.5f, label.height * 0.5f)) << "centred behind them";
        ASSERT_NE(screen->getTapMeLabel(), nullptr);
        EXPECT_GE(contrast(screen->getTapMeLabel()->getTextColor(), page), 7.0) << "TAP ME";

        // Only the chain's last tile comes off with a tap, hence the reverse order. The chain must
        // be empty before the night pass taps 0 and 1 again.
        tapAll({2, 1, 0});  // the chain taken off again, last tile first
        ASSERT_TRUE(screen->getSelection().empty());
        EXPECT_FALSE(plate->isVisible());
    }
}

TEST_F(HighContrast, TheSwitchRepaintsTheRunningTotalAtOnce) {
    start(openBoard());
    tapAll({0, 1, 2});  // 9, in the pictured green
    // Kept to check that switching off brings back exactly this colour, not merely some pictured
    // one.
    const Color4B pictured = screen->getRunningTotalLabel()->getVirtualRenderer()->getTextColor();
    EXPECT_LT(contrast(pictured, HelloWorld::kDayColor), 7.0) << "the pictured look is not the high-contrast one";
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    // No frame is stepped after the toggle, so the repaint has to happen within the call itself.
    ASSERT_NE(screen->getRunningTotalPlate(), nullptr);
    EXPECT_TRUE(screen->getRunningTotalPlate()->isVisible());
    StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);
    EXPECT_FALSE(screen->getRunningTotalPlate()->isVisible());
    EXPECT_EQ(screen->getRunningTotalLabel()->getVirtualRenderer()->getTextColor(), pictured);
}

// The labels around the board, each read on what lies behind it: the page, the level bar, or
// the combo banner over the bar (shown while a chain of three or more is chosen).
enum Behind { OnPage, OnLevelBar, OnComboBanner };
// Holds a pointer to the getter rather than to a label, so one constant table serves every screen
// and each use asks the current screen for its label.
struct StatusLabel {
    const char* name;
    engine::ui::Text* (HelloWorld::*label)() const;
    Behind behind;
};
// The order matters to the status test: it saves colours by position, compares entry k with row k
// later, and takes row 0 as one that lies on the page.
constexpr StatusLabel kStatusLabels[] = {
    {"SCORE", &HelloWorld::getScoreTitleLabel, OnPage},  {"score", &HelloWorld::getScoreLabel, OnPage},
    {"TURNS", &HelloWorld::getTurnsTitleLabel, OnPage},  {"turns", &HelloWorld::getTurnsLabel, OnPage},
    {"gold coins", &HelloWorld::getGoldLabel, OnPage},   {"silver coins", &HelloWorld::getSilverLabel, OnPage},
    {"level bar", &HelloWorld::getLevelLabel, OnLevelBar}, {"combo banner", &HelloWorld::getComboLabel, OnComboBanner},
};

// Reads the background at the time of the call, because night mode and the contrast switch can
// both change it. OnPage leaves the switch for the final return.
Color4B behind(const HelloWorld& screen, Behind where) {
    switch (where) {
    case OnLevelBar: return Color4B(screen.getLevelBar()->getBackGroundColor(), 255);
    case OnComboBanner: return Color4B(screen.getComboBackground()->getColor(), 255);
    case OnPage: break;
    }
    return Color4B(screen.getColor(), 255);
}

TEST_F(HighContrast, TheStatusLabelsStandOutSevenToOneByDayAndNightAndTakeThePicturedColoursBack) {
    start(openBoard(), 120, 7, 1, 3, 2);
    // Three tiles are the least that bring up the combo banner, whose label and background are
    // read below.
    tapAll({0, 1, 2});  // 4 + 5: the combo banner shows
    for (bool night : {false, true}) {
        const char* when = night ? "night" : "day";
        screen->didToggleNightMode(night);  // as the menu's switch does
        // Collected anew in each pass, as the pictured colours may differ between day and night.
        std::vector<Color4B> pictured;
        for (const StatusLabel& row : kStatusLabels) {
            engine::ui::Text* label = (screen->*row.label)();
            ASSERT_NE(label, nullptr) << row.name;
            pictured.push_back(label->getTextColor());
        }
        // Guards the test itself: if the pictured title already reached 7, passing with the switch
        // on would not show that anything was repainted.
        EXPECT_LT(contrast(pictured[0], opaque(screen->getColor())), 7.0) << "the pictured look is not the high-contrast one";

        StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);  // on, at once
        for (const StatusLabel& row : kStatusLabels) {
            const Color4B ink = (screen->*row.label)()->getTextColor();
            EXPECT_GE(contrast(ink, behind(*screen, row.behind)), 7.0) << row.name << " by " << when;
            // The bar changes colour when it flashes while its text keeps its ink, so that one ink
            // must reach 7:1 on both colours.
            if (row.behind == OnLevelBar) {
                EXPECT_GE(contrast(ink, opaque(StatusRows::kLevelBarFlashColor)), 7.0) << row.name << " flashing, by " << when;
            }
        }
        // Night mode switched with high contrast on repaints them for the other background.
        screen->didToggleNightMode(!night);
        for (const StatusLabel& row : kStatusLabels) {
            EXPECT_GE(contrast((screen->*row.label)()->getTextColor(), behind(*screen, row.behind)), 7.0)
                << row.name << " after night mode switched from " << when;
        }
        // Returns to the mode in which the pictured colours were saved; otherwise the comparison
        // after switching off would set day against night.
        screen->didToggleNightMode(night);

        StoredSwitch::toggle(StoredKeys::HIGH_CONTRAST_KEY);  // off again
        for (size_t k = 0; k < std::size(kStatusLabels); ++k)
            EXPECT_EQ((screen->*kStatusLabels[k].label)()->getTextColor(), pictured[k]) << kStatusLabels[k].name << " by " << when;
    }
}

TEST_F(HighContrast, AStoredSwitchPaintsTheStatusLabelsOfTheNextScreen) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    store().setBool(StoredKeys::NIGHT_MODE_KEY, true);
    start(openBoard());
    // Confirms that the stored night mode took effect, so the ratios below are measured on the
    // night page.
    ASSERT_EQ(opaque(screen->getColor()), HelloWorld::kNightColor);
    tapAll({0, 1, 2});  // the combo banner is made in the stored look too
    for (const StatusLabel& row : kStatusLabels)
        EXPECT_GE(contrast((screen->*row.label)()->getTextColor(), behind(*screen, row.behind)), 7.0) << row.name;
}

TEST_F(HighContrast, AHintBadgeIsAWhiteSquareFramedInBlackWithItsNumberSevenToOne) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    start(openBoard());
    // Calls the button's handler directly with the event that ends a touch; no sender is passed.
    screen->didTapHintButton(nullptr, engine::ui::TouchEventType::TouchEventEnded);
    std::vector<std::string> numbers;
    for (const auto& [index, tile] : screen->getTiles()) {
        // Tiles outside the hinted chain have no badge and are left out of the count.
        if (!tile->hasHintLayer()) continue;
        numbers.push_back(tile->hintText());
        engine::Sprite* badge = tile->getHintBadge();
        EXPECT_EQ(badge->getTexture(), nullptr) << "drawn flat, not the pictured badge";
        EXPECT_EQ(badge->getPosition(), engine::Vec2(0, 0)) << "on the lower-left corner";
        EXPECT_LT(badge->getContentSize().width, tile->getContentSize().width * 0.5f);
        EXPECT_EQ(tile->getHintLabel()->getTextColor(), GameTile::highContrastBadgeInk());
        EXPECT_GE(contrast(GameTile::highContrastBadgeInk(), GameTile::highContrastBadgeFace()), 7.0);
    }
    // Tiles are visited in the container's order, not the chain's, so the numbers are sorted
    // before checking. They are text, and for single digits text order is numeric order.
    std::sort(numbers.begin(), numbers.end());
    // Also keeps the loop below from passing on an empty list. That loop allows no gap or repeat:
    // 1, 2, 3 passes, while 1, 1, 2 fails at its second entry.
    ASSERT_GE(numbers.size(), 2u) << "a hint marks a whole chain";
    for (size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k], std::to_string(k + 1)) << "numbered in order";
}

TEST_F(HighContrast, AChosenTileShowsAThickFrameAndABarInsteadOfTheMarker) {
    store().setBool(StoredKeys::HIGH_CONTRAST_KEY, true);
    start(openBoard());
    tapAll({0, 1});  // a number and an operator
    for (int index : {0, 1}) {
        GameTile* tile = screen->getTiles().at(index).get();
        // The pictured marker must not be made at all, not just hidden, since the frame takes its
        // place.
        EXPECT_EQ(tile->getSelectionMarker(), nullptr) << index;
        ASSERT_NE(tile->getSelectionFrame(), nullptr) << index;
        EXPECT_TRUE(tile->getSelectionFrame()->isVisible()) << index;
        EXPECT_EQ(tile->getSelectionFrame()->getChildren().size(), 5u) << "four sides and the bar";
    }
    tap(1);  // taken off again
    // Deselecting hides the frame but keeps the node, so the pointer is still there to ask. Tile 2
    // has none because the frame is made only when a tile is first chosen.
    EXPECT_FALSE(screen->getTiles().at(1)->getSelectionFrame()->isVisible());
    EXPECT_EQ(screen->getTiles().at(2)->getSelectionFrame(), nullptr) << "never chosen";
}

}  // namespace
}  // namespace play
