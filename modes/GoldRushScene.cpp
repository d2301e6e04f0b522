// The gold rush while the minute runs: its screen, the hooks that turn the play screen into the
// rush, the intro, CLEAR, taking a chain and renewing a board with no chain left.

#include "modes/GoldRushScene.h"

#include "bridge/LocalizedString.h"
#include "bridge/NativeBridge.h"
#include "core/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui/AlertLayer.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

constexpr char kRenewalKey[] = "dropAndFillWithNewTiles";
constexpr char kIntroMessage[] =
    "Remove as many tiles as possible within 1 minute. When you make 9, tap the  pulsating number 9 to "
    "remove the tiles.";
constexpr int kClearButtonZOrder = 50;
constexpr float kClearFontSize = 17.f;
constexpr int kCoinsFontSize = 40;

SettingsStore& store() { return SettingsStore::getInstance(); }

}  // namespace

// [SECTION] Creation

Scene* GoldRushScene::createScene() { return sceneHolding(create()); }

GoldRushScene* GoldRushScene::create() { return initialised(new GoldRushScene()); }

GoldRushScene* GoldRushScene::fromScene(Scene* scene) {
    return dynamic_cast<GoldRushScene*>(HelloWorld::fromScene(scene));
}

bool GoldRushScene::init() {
    // The flag lives in the settings store, so a true left over from an earlier screen would make
    // startTimer refuse to start this rush's minute.
    store().setBool(StoredKeys::IS_TIMER_RUNNING_KEY, false);
    store().flush();
    // No countdown runs yet: the minute is shown whole.
    model.remainingSeconds = defaultTurnDuration();
    model.remainingTime = static_cast<float>(model.remainingSeconds);
    if (!HelloWorld::init()) return false;
    addChild(LayerColor::create(kBackgroundColor), 0);  // behind everything
    return true;
}

void GoldRushScene::onEnterTransitionDidFinish() {
    // The rush's own colours and its intro replace the play screen's reaction.
    LayerColor::onEnterTransitionDidFinish();
    AlertLayer* intro = AlertLayer::showAlert(LocalizedString::localizedString("GOLD RUSH"),
                                              LocalizedString::localizedString(kIntroMessage),
                                              static_cast<AlertLayerDelegate*>(nullptr), this);
    intro->showWithAnimation(true);
    NativeBridge::getInstance().setBackgroundColor(kBackgroundColor);
    NativeBridge::getInstance().setShareAndRateVisible(false);
}

// [SECTION] The screen

void GoldRushScene::setupGameLevel() {}
void GoldRushScene::setupGoldAndSilverBox() {}
void GoldRushScene::setupTurnsAndScoreBox() {}

MyHBox* GoldRushScene::setupScoreRow(float width) {
    MyHBox* row = MyHBox::create();
    row->setContentSize(Size(width, 0));
    row->addNode(runningTotalLabel);
    row->hugContents(false);
    return row;
}

// The coin picture is optional: without it the row holds the count alone. coinsLabel is kept
// because each chain taken rewrites it.
MyHBox* GoldRushScene::setupBottomButtonsRow() {
    MyHBox* row = MyHBox::create();
    row->spacing = 7;
    if (ui::ImageView* coin = ui::ImageView::create("res/gold-coin-big.png")) row->addNode(coin);
    coinsLabel = ui::Text::create("0", Utilities::normalFont(), kCoinsFontSize);
    coinsLabel->setTextColor(Color4B(255, 255, 255, 255));
    row->addNode(coinsLabel);
    row->hugContents(true);
    return row;
}

void GoldRushScene::setupLevelBar() {
    // The base class builds the bar and its label first; the lines below only restyle what it
    // made.
    HelloWorld::setupLevelBar();
    if (levelBar) levelBar->setBackGroundColor(kLevelBarColor);
    if (levelLabel) {
        levelLabel->setString(LocalizedString::localizedString("GOLD RUSH"));
        levelLabel->setFontName(Utilities::biryaniFont());
    }
    // The new text and font change the label's size, so the bar is laid out again after both are
    // set.
    relayOutLevelBar();
}

// [SECTION] Hooks of the mode

void GoldRushScene::initialStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) {
    *stones = kGoldRushOdds.stone;
    *gold = kGoldRushOdds.gold;
}

// Refills use the same odds as the opening board, so tiles that fall in later keep to the mode's
// rules.
void GoldRushScene::nextStonesAndGoldPossibilities(StonePossibilities* stones, GoldPossibilities* gold) {
    initialStonesAndGoldPossibilities(stones, gold);
}

int GoldRushScene::defaultTurnDuration() { return 60; }
std::string GoldRushScene::selectedTileName() { return "res/selected-gold.png"; }
std::string GoldRushScene::pageStringKey() { return StoredKeys::TITLE_PAGE_KEY; }
bool GoldRushScene::shouldShowTapMe() { return true; }
float GoldRushScene::verticalSpacing() { return 3.f; }
bool GoldRushScene::isNightMode() { return false; }
// This empty body and the ones below switch off the play screen's reactions by overriding them, so
// calls made by the base class end here without effect.
void GoldRushScene::setScoreWithScore(int) {}
void GoldRushScene::showComboLevel() {}
void GoldRushScene::shakeTiles(bool) {}
void GoldRushScene::showLevelBarHint(float) {}
bool GoldRushScene::checkMissionProgress(bool) { return false; }

void GoldRushScene::startTimer() {
    // One minute per rush: later chains, and taps after it ended, never start another.
    if (timeIsUp || store().getBool(StoredKeys::IS_TIMER_RUNNING_KEY, false)) return;
    HelloWorld::startTimer();
}

// [SECTION] Picking and taking a chain

void GoldRushScene::userDidSelectNode() {
    // The base class handles the pick first; everything below depends on the selection it leaves
    // behind.
    HelloWorld::userDidSelectNode();
    // The button is made at the first pick that leaves a chain, then kept and only shown or
    // hidden. Later picks skip this block, so its position is worked out once.
    if (!model.selection.empty() && !clearButton) {
        clearButton = ui::Button::create();
        clearButton->setTitleText(LocalizedString::localizedString("CLEAR"));
        clearButton->setTitleFontName(Utilities::biryaniFont());
        clearButton->setTitleFontSize(kClearFontSize);
        // With the anchor at the middle of the right side, the button's right edge lands on the
        // point set below and the button grows leftwards.
        clearButton->setAnchorPoint(Vec2(1.f, 0.5f));
        clearButton->addTouchEventListener(
            [this](ui::Widget* sender, ui::TouchEventType type) { didTapClearButton(sender, type); });
        // At the board's right edge, level with the middle of the coins row.
        const Rect board = boardLayout ? boardLayout->getBoundingBox() : Rect();
        const Rect row = bottomButtonsRow ? bottomButtonsRow->getBoundingBox() : Rect();
        // Both rectangles are in verticalBox's coordinates, while the button is a child of the
        // screen, so the point goes through world space. A board ending at x = 300 and a row
        // centred at y = 40 give (300, 40) in the box, which is then converted to the screen's own
        // space.
        clearButton->setPosition(convertToNodeSpace(verticalBox->convertToWorldSpace(Vec2(board.maxX(), row.midY()))));
        addChild(clearButton, kClearButtonZOrder);
    }
    // Undoing the last pick empties the selection, and the button goes with it.
    if (clearButton) clearButton->setVisible(!model.selection.empty());
}

void GoldRushScene::dropChain() {
    // A copy, so that the list handed to removeTiles stays whole even if the selection is emptied
    // during the call.
    std::vector<int> chain = model.selection;
    // The last argument is what separates this from a take: false here only deselects the tiles,
    // while didTapCurrentTotalLabel passes true to have them leave the board.
    removeTiles(chain, nullptr, nullptr, nullptr, false);
    // A take ends with the same step. No tile has fallen here, but the chain has changed just the
    // same.
    didRemoveDropAndFillUpEmptySpaces();
    if (clearButton) clearButton->setVisible(false);
}

void GoldRushScene::didTapClearButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    dropChain();
}

void GoldRushScene::holdBoard() {
    if (touchListener) touchListener->setEnabled(false);
    // The tile must be told that its press is over before the reset below, which gives up the
    // pointer to it.
    if (pressedTile) pressedTile->setTouchBegin(false);
    pressedTile.reset();
    isPressingTile = false;
}

void GoldRushScene::didTapCurrentTotalLabel(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    // The click answers every finished tap on the total, including one that takes nothing because
    // the chain does not make 9.
    Utilities::playButtonEffect();
    // A chain that makes 9 but ends on an operator is not taken.
    if (timeIsUp || !model.makesNine()) return;
    std::vector<int> chain = model.selection;
    std::vector<int> removed;
    // removeTiles fills `removed` with the indexes that left the board. Both the falling columns
    // and the coin count work from that list, not from the chain.
    removeTiles(chain, nullptr, &removed, nullptr, true);
    holdBoard();
    // The order matters: the remaining tiles fall into the gaps first, then new tiles fill what is
    // still empty, and only then does the closing step see a full board.
    dropTiles(removed);
    fillUpEmptySpace();
    didRemoveDropAndFillUpEmptySpaces();

    // One coin for each tile: if 4 + 5 is taken and its three cells leave, the count goes up by 3.
    coinsCollected += static_cast<int>(removed.size());
    if (coinsLabel) {
        coinsLabel->setString(std::to_string(coinsCollected));
        // The number may have gained a digit, as from 9 to 12, so the row is fitted to its
        // contents again.
        if (bottomButtonsRow) bottomButtonsRow->hugContents(true);
        // The pulse lasts 0.3 s. A second take within that time would start from a half-grown
        // label with two pulses running, so the old one is stopped and the scale put back to 1.
        coinsLabel->stopAllActions();
        coinsLabel->setScale(1.f);
        coinsLabel->runAction(
            Sequence::create({ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.f)}));
    }
    if (clearButton) clearButton->setVisible(false);
}

// [SECTION] A board with no chain left

bool GoldRushScene::checkGameOver() {
    // After TIME'S UP the board stays as it is, and off.
    if (timeIsUp) return false;
    const bool canPlay = canStillPlay();
    if (!canPlay) showGameOver(model.score);
    return canPlay;
}

void GoldRushScene::showGameOver(int) {
    // Touch goes off at once, not when the new board comes, so the player does not start a chain
    // on tiles that are about to leave.
    holdBoard();
    // The board may be checked again during the delay; the key keeps that from queuing a second
    // renewal.
    if (!isScheduled(kRenewalKey)) {
        scheduleOnce([this](float dt) { dropAndFillWithNewTiles(dt); }, kRenewalDelay, kRenewalKey);
    }
}

void GoldRushScene::dropAndFillWithNewTiles(float) {
    // A chain picked meanwhile would name cells of the new board.
    dropChain();
    // Held a second time because an animation that ended during the delay may have turned touch
    // back on.
    holdBoard();
    std::vector<int> all;
    for (int index = 0; index < kBoardCellCount; ++index) all.push_back(index);
    // The model loses all its cells, indexes 0 to 24, before anything falls, so no old tile is
    // left to drop and the refill covers the whole board.
    model.removeCells(all, true);
    for (auto& [index, tile] : tiles) {
        if (!tile) continue;
        // The tile removes itself once it has shrunk, so no press may keep pointing at it.
        forgetPressOn(tile.get());
        tile->runAction(Sequence::create({ScaleTo::create(0.3f, 0.f), RemoveSelf::create()}));
    }
    dropTiles(all);
    fillUpEmptySpace();
}
