// The start of a turn on the play screen: touches on the board and the running total and the
// selection rules. Its countdown and its end are in HelloWorldTurnEnd.cpp.

#include "game/HelloWorld.h"

#include <algorithm>
#include <optional>

#include "core/StoredKeys.h"
#include "ui/Utilities.h"
#include "bridge/Format.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "core/GameRandom.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"

using namespace engine;

namespace {

// Marks the running total's scaling actions, so that a new one replaces the old by tag instead of
// two of them fighting over the scale.
constexpr int kTotalPulseTag = 7201;

constexpr char kTapSound[] = "res/tap-on-tile.wav";

SettingsStore& store() { return SettingsStore::getInstance(); }

// True when `world` lies in `node`'s own rectangle (its bounding box's size, in its own space).
bool touches(const Node* node, Vec2 world) {
    // A missing or hidden node is never hit, so callers may pass a label that is not being shown.
    if (!node || !node->isVisible()) return false;
    const Vec2 local = node->convertToNodeSpace(world);
    return Rect(Vec2(), node->getBoundingBox().size).containsPoint(local);
}

}  // namespace

// [SECTION] Listeners

void HelloWorld::addEvents() {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    // The listener is built once. removeEvents takes it off the dispatcher but keeps the object,
    // and a later call registers it again.
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](const Touch& touch) {
            const Vec2 world = touch.getLocation();
            // The coin box and the total react on touch down. They are handed an ended event
            // because their handlers ignore every other type.
            if (coinBox && touches(coinBox, world)) {
                didTapGoldAndSilverCoin(coinBox, ui::TouchEventType::TouchEventEnded);
                return true;
            }
            if (runningTotalLabel && touches(runningTotalLabel, world)) {
                didTapCurrentTotalLabel(runningTotalLabel, ui::TouchEventType::TouchEventEnded);
                return true;
            }
            // While one finger presses a tile, a second one cannot start another press.
            if (isPressingTile || !boardNode) return false;
            const Vec2 point = boardNode->convertToNodeSpace(world);
            if (!Rect(Vec2(), boardNode->getContentSize()).containsPoint(point)) return false;
            // Set before the call, because didTouchBeginOnBoard takes it back when no tile lies
            // under the point.
            isPressingTile = true;
            didTouchBeginOnBoard(point);
            return true;
        };
        touchListener->onTouchMoved = [this](const Touch& touch) {
            if (!boardNode) return;
            const Vec2 point = boardNode->convertToNodeSpace(touch.getLocation());
            didTouchMoveOnBoard(point);
            const bool onBoard = Rect(Vec2(), boardNode->getContentSize()).containsPoint(point);
            // The test uses the rectangle saved when the press began, so the finger is measured
            // against where the tile was then.
            if (onBoard && pressedTileRect.containsPoint(point)) return;
            if (isPressingTile) {
                // Moving off the tile cancels the tap.
                isPressingTile = false;
                if (pressedTile) pressedTile->setTouchBegin(false);
                pressedTile.reset();
            }
        };
        touchListener->onTouchEnded = [this](const Touch& touch) {
            // A press cancelled by moving off its tile has already cleared the flag, so its
            // release picks nothing.
            if (isPressingTile && boardNode) didTouchEndOnBoard(boardNode->convertToNodeSpace(touch.getLocation()));
        };
        // A touch the system takes away (a call, the notification shade) is a tap that did not
        // happen: without this the board would refuse every later touch.
        touchListener->onTouchCancelled = [this](const Touch&) {
            if (!isPressingTile) return;
            isPressingTile = false;
            if (pressedTile) pressedTile->setTouchBegin(false);
            pressedTile.reset();
        };
    }
    // The check keeps a repeated addEvents from registering the same listener twice.
    if (!touchListener->isRegistered()) dispatcher.addEventListenerWithFixedPriority(touchListener.get(), kTouchPriority);
    // The keyboard listener belongs to the screen and is registered once, however often touch
    // handling is stopped and started again.
    if (!keyboardListener) {
        keyboardListener = EventListenerKeyboard::create();
        keyboardListener->onKeyReleased = [this](KeyCode key) { keyReleased(key); };
        keyboardListener->onKeyPressed = [this](KeyCode key) { keyPressed(key); };
        dispatcher.addEventListenerWithSceneGraphPriority(keyboardListener.get(), this);
    }
}

// Stops touches on the board, coin box and total. The keyboard listener stays registered.
void HelloWorld::removeEvents() {
    if (touchListener && touchListener->isRegistered()) {
        Director::getInstance().getEventDispatcher().removeEventListener(touchListener.get());
    }
}

// Hands the board back to the player. It undoes what a take or timesUp switched off: the listener,
// the take flag and any remembered press. The redraw comes last, once no press refers to a tile it
// might replace.
void HelloWorld::resumeTouch() {
    model.isBetweenTurns = true;
    model.isTakingChain = false;
    if (touchListener) touchListener->setEnabled(true);
    isPressingTile = false;
    pressedTile.reset();
    if (redrawWhenSettled) redrawTiles();
}

// Touch can be off in two independent ways, unregistered by removeEvents or disabled during a take
// or the end of a turn, so both are checked.
bool HelloWorld::isTouchEnabled() const {
    return touchListener && touchListener->isRegistered() && touchListener->isEnabled();
}

// For a tile about to leave the board, as in showPenaltyBlock. A press on another tile is left
// alone.
void HelloWorld::forgetPressOn(const GameTile* tile) {
    if (!tile || pressedTile.get() != tile) return;
    pressedTile.reset();
    isPressingTile = false;
}

// [SECTION] Touches on the board

void HelloWorld::didTouchBeginOnBoard(Vec2 point) {
    // The first tile whose box holds the point wins, and empty entries are skipped.
    for (auto& [index, tile] : tiles) {
        if (!tile || !tile->getBoundingBox().containsPoint(point)) continue;
        pressedTileRect = tile->getBoundingBox();
        tile->setTouchBegin(true);
        pressedTile = tile;
        return;
    }
    // The 2-point strip along the top and right edges holds no tile.
    isPressingTile = false;
}

void HelloWorld::didTouchMoveOnBoard(Vec2) {}

void HelloWorld::didTouchEndOnBoard(Vec2 point) {
    // The press is cleared before any early return, so a release between tiles or a refused pick
    // still leaves the board ready for the next touch.
    isPressingTile = false;
    if (pressedTile) pressedTile->setTouchBegin(false);
    pressedTile.reset();

    // The tile is looked up again from the point of release; pressedTile served only for the
    // pressed look.
    int index = -1;
    GameTile* tile = nullptr;
    for (auto& [i, t] : tiles) {
        if (t && t->getBoundingBox().containsPoint(point)) {
            index = i;
            tile = t.get();
            break;
        }
    }
    if (!tile) return;
    tile->setTouchBegin(false);
    // The model has changed its selection by the time this returns, so the cases below just bring
    // the screen into line. A refused pick makes no sound and changes no label.
    switch (model.pick(index)) {
        case PlayModel::Pick::PickRefused: return;
        case PlayModel::Pick::PickStarted:
            tile->toggleState();
            userDidSelectNode();
            startTimer();  // the turn's countdown starts with the chain's first tile
            return;
        // The countdown is left running here, even when this was the last tile in the chain.
        case PlayModel::Pick::PickRemoved:
            tile->toggleState();
            userDidSelectNode();
            return;
        case PlayModel::Pick::PickAdded:
            userDidSelectNode();
            tile->toggleState();
            return;
    }
}

// [SECTION] The chain

void HelloWorld::userDidSelectNode() {
    // Call it after the model's selection has changed: the total, its colour, the marked stones
    // and the combo are all read from the model.
    Utilities::playSoundEffect(kTapSound);
    if (runningTotalLabel) runningTotalLabel->setString(std::to_string(model.shownTotal()));
    setUserTotalLabelState(model.makesNine() ? UserTotalNine : UserTotalNormal);
    checkStoneToRemove(false);
    if (model.selection.empty()) {
        removeComboLabel();
    } else {
        showComboLevel();
    }
}

// Sets the mark on each block that has a tile, to true or false, so stones that no longer go with
// the chain lose it. With clearAll the list is empty and every mark goes off.
void HelloWorld::checkStoneToRemove(bool clearAll) {
    const std::vector<int> going = clearAll ? std::vector<int>{} : model.blocksGoingWith(model.selection);
    for (const auto& [index, cell] : model.board) {
        if (!cell.isBlock()) continue;
        auto tile = tiles.find(index);
        if (tile == tiles.end() || !tile->second) continue;
        tile->second->setStoneWillBeRemoved(std::find(going.begin(), going.end(), index) != going.end());
    }
}

void HelloWorld::resetHighlightedStones() { checkStoneToRemove(true); }

// A missing entry counts as not seen. The hint therefore returns with each nine until
// didTapCurrentTotalLabel records the first take under this prefix.
bool HelloWorld::shouldShowTapMe() { return !store().getBool(prefixed(StoredKeys::HAS_SEEN_TAP_ME_KEY), false); }

void HelloWorld::setUserTotalLabelState(UserTotalLabelState state) {
    if (!runningTotalLabel) return;
    runningTotalLabel->stopActionByTag(kTotalPulseTag);
    totalState = state;
    paintRunningTotal();
    if (state == UserTotalNormal) {
        Action* back = ScaleTo::create(0.1f, 1.f);
        back->setTag(kTotalPulseTag);
        runningTotalLabel->runAction(back);
        if (tapMeLabel) {
            tapMeLabel->stopAllActions();
            tapMeLabel->setVisible(false);
        }
        return;
    }
    Action* beat = RepeatForever::create(
        Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 1.f), DelayTime::create(0.1f)}));
    beat->setTag(kTotalPulseTag);
    runningTotalLabel->runAction(beat);
    if (!shouldShowTapMe()) return;
    if (!tapMeLabel) {
        tapMeLabel = Label::createWithTTF("TAP ME", Utilities::biryaniFont(), 8);
        tapMeLabel->setAnchorPoint(runningTotalLabel->getAnchorPoint());
        addChild(tapMeLabel, 1);
        paintRunningTotal();  // colours and places it
    }
    tapMeLabel->stopAllActions();
    tapMeLabel->setVisible(true);
    tapMeLabel->setOpacity(255);
    tapMeLabel->runAction(RepeatForever::create(
        Sequence::create({FadeOut::create(0.1f), FadeIn::create(0.1f), DelayTime::create(0.1f)})));
}

void HelloWorld::didTapCurrentTotalLabel(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    // One take per chain: a second tap during the pulse would end the turn a second time.
    if (!model.canTakeByTap()) return;
    model.isTakingChain = true;
    // The chain is decided: no tile may join or leave it while the label pulses.
    if (touchListener) touchListener->setEnabled(false);
    // This also resets the model's countdown and removes the combo label, which is why the
    // remaining seconds are set again when the delayed call runs.
    stopTimer();
    if (runningTotalLabel) {
        runningTotalLabel->stopActionByTag(kTotalPulseTag);
        Action* take = Sequence::create({ScaleTo::create(0.1f, 2.f), ScaleTo::create(0.1f, 1.f)});
        take->setTag(kTotalPulseTag);
        runningTotalLabel->runAction(take);
    }
    // The turn ends on the screen's own clock, so nothing done to the label can hold it up.
    scheduleOnce(
        [this](float) {
            // With one second left, the tick inside countdown is the last one, so a take ends by
            // the same path as a countdown that runs out. The 0.2 second delay matches the label's
            // two steps of 0.1.
            model.remainingSeconds = 1;
            countdown(0);
        },
        0.2f, "takeChain");
    // Read before writing, so the flush is needed just for the first take.
    const std::string seen = prefixed(StoredKeys::HAS_SEEN_TAP_ME_KEY);
    if (!store().getBool(seen, false)) {
        store().setBool(seen, true);
        store().flush();
    }
}
