// The play screen in high contrast: the switch redraws the tiles, the running total and the
// labels around the board (score, turns, coins, the level bar's text, the combo banner) at once, also while the screen lies under the inventory or under the gacha pushed over it, so it is right
// when the player comes back. The total's digits take black or white, whichever stands out on the
// screen's background, and a chain that makes 9 sets them on a plate of that ink: shape as well as
// colour says the chain can be taken.

#include "game/HelloWorld.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Text.h"
#include "game/GameTile.h"
#include "game/HighContrastPalette.h"
#include "game/StatusRows.h"
#include "ui/MyVBox.h"

using namespace engine;

namespace {

// The pictured look: light blue digits, green when the chain makes 9.
constexpr Color4B kTotalNormalColor{135, 179, 233, 255};
constexpr Color4B kTotalNineColor{33, 214, 178, 255};
constexpr float kPlatePadding = 4.f;
constexpr float kPlateHeightShare = 0.6f;  // of the label's box: the digits' own height

}  // namespace

void HelloWorld::applyHighContrast(bool on) {
    GameTile::setHighContrast(on);
    redrawTiles();
    paintRunningTotal();
    paintStatusLabels();
    Director::getInstance().setNeedsDraw();
}

void HelloWorld::paintStatusLabels() {
    const bool on = GameTile::isHighContrast();
    const Color4B rowInk = on ? HighContrastPalette::inkOn(Color4B(getColor(), 255)) : StatusRows::kScoreColor;
    for (ui::Text* label : {scoreTitleLabel, scoreValueLabel, turnsTitleLabel, turnsValueLabel, goldLabel, silverLabel})
        if (label) label->setTextColor(rowInk);
    // The combo banner lies over the level bar and writes in its white.
    if (comboLabel && comboBackground) {
        const Color4B banner(comboBackground->getColor(), 255);
        comboLabel->setTextColor(on ? HighContrastPalette::inkOn(banner) : StatusRows::kLevelTextColor);
    }
    if (!levelLabel) return;
    // The bar keeps its own light colour by day and night (a mode may paint it another): its text
    // and arrow take the ink of the bar, which also holds on the bar's yellow flash.
    const Color4B barInk =
        on && levelBar ? HighContrastPalette::inkOn(Color4B(levelBar->getBackGroundColor(), 255)) : StatusRows::kLevelTextColor;
    levelLabel->setTextColor(barInk);
    if (levelArrow) levelArrow->setColor(Color3B{barInk.r, barInk.g, barInk.b});
}

void HelloWorld::paintRunningTotal() {
    if (!runningTotalLabel) return;
    const bool nine = totalState == UserTotalNine;
    if (!GameTile::isHighContrast()) {
        runningTotalLabel->setTextColor(nine ? kTotalNineColor : kTotalNormalColor);
        if (tapMeLabel) tapMeLabel->setTextColor(kTotalNineColor);
        if (totalPlate) totalPlate->setVisible(false);
        placeTapMeLabel();
        return;
    }
    const Color4B page(getColor(), 255);
    const Color4B ink = HighContrastPalette::inkOn(page);
    if (tapMeLabel) tapMeLabel->setTextColor(ink);
    runningTotalLabel->setTextColor(nine ? page : ink);
    if (!nine) {
        if (totalPlate) totalPlate->setVisible(false);
        placeTapMeLabel();
        return;
    }
    // The plate follows the digits ("9" and "-12" differ in width) and hugs their height: the
    // label's own box keeps room for ascenders and descenders that digits do not have.
    const Size box = runningTotalLabel->getContentSize();
    const float height = box.height * kPlateHeightShare + 2 * kPlatePadding;
    const float width = std::max(box.width + 2 * kPlatePadding, height);  // at least square
    if (!totalPlate) {
        totalPlate = LayerColor::create(ink);
        runningTotalLabel->addChild(totalPlate, -2);  // under the digits, which sit at -1
    }
    totalPlate->setColor(Color3B{ink.r, ink.g, ink.b});
    totalPlate->setContentSize(Size(width, height));
    totalPlate->setPosition((box.width - width) * 0.5f, (box.height - height) * 0.5f);
    totalPlate->setVisible(true);
    placeTapMeLabel();
}

void HelloWorld::placeTapMeLabel() {
    if (!tapMeLabel || !runningTotalLabel) return;
    const Vec2 world = runningTotalLabel->getParent()
                           ? runningTotalLabel->getParent()->convertToWorldSpace(runningTotalLabel->getPosition())
                           : runningTotalLabel->getPosition();
    // Beside the digits, or beside the plate as the beat grows it (to 1.2).
    const bool plate = totalPlate && totalPlate->isVisible();
    const float half = plate ? totalPlate->getContentSize().width * 0.5f * 1.2f + 2.f
                             : runningTotalLabel->getContentSize().width * 0.5f + 5.f;
    tapMeLabel->setPosition(convertToNodeSpace(world) + Vec2(half + tapMeLabel->getContentSize().width * 0.5f, 0));
}
