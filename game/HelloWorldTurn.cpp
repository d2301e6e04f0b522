// One turn of the play screen: touches on the board and the running total, the selection rules,
// the countdown with its progress bar and warning shake, the combo label, and the end of the
// turn with its score, turns, coins and penalty block.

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

constexpr Color4B kTotalNormalColor{135, 179, 233, 255};
constexpr Color4B kTotalNineColor{33, 214, 178, 255};
constexpr Color4B kComboBackground{253, 204, 86, 255};
constexpr int kTotalPulseTag = 7201;

constexpr char kTapSound[] = "res/tap-on-tile.wav";
constexpr char kNotNineSound[] = "res/notquonta.mp3";

SettingsStore& store() { return SettingsStore::getInstance(); }

// True when `world` lies in `node`'s own rectangle (its bounding box's size, in its own space).
bool touches(const Node* node, Vec2 world) {
    if (!node || !node->isVisible()) return false;
    const Vec2 local = node->convertToNodeSpace(world);
    return Rect(Vec2(), node->getBoundingBox().size).containsPoint(local);
}

}  // namespace

// [SECTION] Listeners

void HelloWorld::addEvents() {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (!touchListener) {
        touchListener = EventListenerTouchOneByOne::create();
        touchListener->setSwallowTouches(true);
        touchListener->onTouchBegan = [this](const Touch& touch) {
            const Vec2 world = touch.getLocation();
            if (coinBox && touches(coinBox, world)) {
                didTapGoldAndSilverCoin(coinBox, ui::TouchEventType::TouchEventEnded);
                return true;
            }
            if (runningTotalLabel && touches(runningTotalLabel, world)) {
                didTapCurrentTotalLabel(runningTotalLabel, ui::TouchEventType::TouchEventEnded);
                return true;
            }
            if (isPressingTile || !boardNode) return false;
            const Vec2 point = boardNode->convertToNodeSpace(world);
            if (!Rect(Vec2(), boardNode->getContentSize()).containsPoint(point)) return false;
            isPressingTile = true;
            didTouchBeginOnBoard(point);
            return true;
        };
        touchListener->onTouchMoved = [this](const Touch& touch) {
            if (!boardNode) return;
            const Vec2 point = boardNode->convertToNodeSpace(touch.getLocation());
            didTouchMoveOnBoard(point);
            const bool onBoard = Rect(Vec2(), boardNode->getContentSize()).containsPoint(point);
            if (onBoard && pressedTileRect.containsPoint(point)) return;
            if (isPressingTile) {
                // Moving off the tile cancels the tap.
                isPressingTile = false;
                if (pressedTile) pressedTile->setTouchBegin(false);
                pressedTile.reset();
            }
        };
        touchListener->onTouchEnded = [this](const Touch& touch) {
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

void HelloWorld::removeEvents() {
    if (touchListener && touchListener->isRegistered()) {
        Director::getInstance().getEventDispatcher().removeEventListener(touchListener.get());
    }
}

void HelloWorld::resumeTouch() {
    model.isBetweenTurns = true;
    model.isTakingChain = false;
    if (touchListener) touchListener->setEnabled(true);
    isPressingTile = false;
    pressedTile.reset();
    if (redrawWhenSettled) redrawTiles();
}

bool HelloWorld::isTouchEnabled() const {
    return touchListener && touchListener->isRegistered() && touchListener->isEnabled();
}

void HelloWorld::forgetPressOn(const GameTile* tile) {
    if (!tile || pressedTile.get() != tile) return;
    pressedTile.reset();
    isPressingTile = false;
}

// [SECTION] Touches on the board

void HelloWorld::didTouchBeginOnBoard(Vec2 point) {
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
    isPressingTile = false;
    if (pressedTile) pressedTile->setTouchBegin(false);
    pressedTile.reset();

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
    switch (model.pick(index)) {
        case PlayModel::Pick::PickRefused: return;
        case PlayModel::Pick::PickStarted:
            tile->toggleState();
            userDidSelectNode();
            startTimer();  // the turn's countdown starts with the chain's first tile
            return;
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

bool HelloWorld::shouldShowTapMe() { return !store().getBool(prefixed(StoredKeys::HAS_SEEN_TAP_ME_KEY), false); }

void HelloWorld::setUserTotalLabelState(UserTotalLabelState state) {
    if (!runningTotalLabel) return;
    runningTotalLabel->stopActionByTag(kTotalPulseTag);
    if (state == UserTotalNormal) {
        Action* back = ScaleTo::create(0.1f, 1.f);
        back->setTag(kTotalPulseTag);
        runningTotalLabel->runAction(back);
        runningTotalLabel->setTextColor(kTotalNormalColor);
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
    runningTotalLabel->setTextColor(kTotalNineColor);
    if (!shouldShowTapMe()) return;
    if (!tapMeLabel) {
        tapMeLabel = Label::createWithTTF("TAP ME", Utilities::biryaniFont(), 8);
        tapMeLabel->setTextColor(kTotalNineColor);
        tapMeLabel->setAnchorPoint(runningTotalLabel->getAnchorPoint());
        const Vec2 world = runningTotalLabel->getParent()
                               ? runningTotalLabel->getParent()->convertToWorldSpace(runningTotalLabel->getPosition())
                               : runningTotalLabel->getPosition();
        const float shift = runningTotalLabel->getContentSize().width * 0.5f +
                            tapMeLabel->getContentSize().width * 0.5f + 5;
        tapMeLabel->setPosition(convertToNodeSpace(world) + Vec2(shift, 0));
        addChild(tapMeLabel, 1);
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
            model.remainingSeconds = 1;
            countdown(0);
        },
        0.2f, "takeChain");
    const std::string seen = prefixed(StoredKeys::HAS_SEEN_TAP_ME_KEY);
    if (!store().getBool(seen, false)) {
        store().setBool(seen, true);
        store().flush();
    }
}

// [SECTION] Countdown

void HelloWorld::startTimer() {
    const std::string running = prefixed(StoredKeys::IS_TIMER_RUNNING_KEY);
    if (store().getBool(running, false)) stopTimer();
    store().setBool(running, true);
    store().flush();
    model.startCountdown(defaultTurnDuration());
    // The first tick comes one second after the first tile, so a turn lasts its whole length.
    schedule([this](float dt) { countdown(dt); }, 1.f, kRepeatForever, 0.f, "countdown");
    schedule([this](float dt) { progressCountdown(dt); }, 0.01f, kRepeatForever, 0.f, "progressCountdown");
}

void HelloWorld::stopTimer() {
    unschedule("countdown");
    unschedule("progressCountdown");
    model.stopCountdown(defaultTurnDuration());
    store().setBool(prefixed(StoredKeys::IS_TIMER_RUNNING_KEY), false);
    store().flush();
    removeComboLabel();
}

void HelloWorld::progressCountdown(float dt) {
    const float percent = model.progress(dt, defaultTurnDuration());
    if (progressBar) progressBar->setPercent(percent);
}

void HelloWorld::countdown(float) {
    switch (model.tick()) {
        case PlayModel::Tick::TickTimesUp:
            stopTimer();
            shakeTiles(false);
            timesUp(model.makesNine());
            return;
        case PlayModel::Tick::TickWarning: shakeTiles(currentTotal() != 9); return;
        case PlayModel::Tick::TickRunning: return;
    }
}

// [SECTION] End of a turn

void HelloWorld::timesUp(bool madeNine) {
    if (progressBar) progressBar->setPercent(100.f);
    if (touchListener) touchListener->setEnabled(false);
    model.isTakingChain = false;
    unschedule("takeChain");
    for (auto& [index, tile] : tiles) {
        if (!tile) continue;
        if (tile->isPressed()) tile->setTouchBegin(false);
        tile->removeHintLayer();
    }
    // The finger on a tile no longer counts: its tile may be about to leave the board.
    isPressingTile = false;
    pressedTile.reset();

    const Board before = model.board;
    std::vector<int> indexes = model.selection;
    std::vector<QuontaNode> removedCells;
    std::vector<int> removedIndexes;
    std::vector<QuontaNode> removedNonBlocks;
    removeTiles(indexes, &removedCells, &removedIndexes, &removedNonBlocks, madeNine);
    if (madeNine) setScoreWithUserAnswers(removedCells);
    model.reportToLevel(GameEventTurnEnded, removedIndexes, before);

    if (madeNine) {
        setTurnsWithTurns(model.countTurn());
        setGoldWithCount(model.goldCount);
        dropTiles(indexes);
        fillUpEmptySpace();
    } else {
        resetHighlightedStones();
        if (const std::optional<PlayModel::Penalty> penalty = model.penalize(GameRandom::source())) {
            showPenaltyBlock(penalty->index, penalty->block);
        } else {
            resumeTouch();
        }
        Utilities::playSoundEffect(kNotNineSound);
    }
    didRemoveDropAndFillUpEmptySpaces();
    saveGame(model.board, model.score, model.turns, model.gameLevel.get(), model.goldCount, model.silverCount);
}

void HelloWorld::showPenaltyBlock(int index, const QuontaNode& block) {
    GameTile* stone = makeTile(block, "");
    stone->setPosition(getTilePosition(index));
    stone->setScale(0.f);
    boardNode->addChild(stone, 0);
    if (auto old = tiles.find(index); old != tiles.end() && old->second) {
        forgetPressOn(old->second.get());
        old->second->stopAllActions();
        old->second->runAction(RepeatForever::create(RotateBy::create(0.2f, 180.f)));
        old->second->runAction(Sequence::create({ScaleTo::create(0.5f, 0.f), RemoveSelf::create()}));
    }
    stone->runAction(
        Sequence::create({DelayTime::create(0.8f), EaseElasticOut::create(ScaleTo::create(1.f, 1.f), 1.f)}));
    settleBoardAfter(1.8f);
    tiles[index] = stone;
}

void HelloWorld::didRemoveDropAndFillUpEmptySpaces() {
    model.clearSelection();
    if (runningTotalLabel) runningTotalLabel->setString("0");
    setUserTotalLabelState(UserTotalNormal);
}

void HelloWorld::setScoreWithUserAnswers(const std::vector<QuontaNode>& cells) {
    setScoreWithScore(model.addScore(cells));
    saveHighScoreIfNeeded();
}

void HelloWorld::setTurnsWithTurns(int turnCount) {
    if (PlayModel::paysSilverCoin(turnCount)) {
        // Staged, not flushed: the save that ends this turn commits the coin with the board, so a
        // process killed in between can neither keep the coin without the turn nor pay it twice.
        model.silverCount = stageSilversCount(1);
        setSilverWithCount(model.silverCount);
    }
    if (turnsValueLabel) turnsValueLabel->setString(std::to_string(turnCount));
    if (turnsLine) turnsLine->hugContents(true);
    if (turnsAndScoreBox) turnsAndScoreBox->hugContents();
}

// [SECTION] Combo label

void HelloWorld::showComboLevel() {
    const int count = model.comboCount();
    if (count == 0) {
        removeComboLabel();
        return;
    }
    const int points = model.comboPoints();
    const std::string text = Format::localized("%1$d combos! +%2$d points", count, points);
    if (!comboLabel) {
        Rect bar;
        if (levelBar) {
            bar = levelBar->getBoundingBox();
        } else {
            const Director& director = Director::getInstance();
            const Size visible = director.getVisibleSize();
            const Vec2 origin = director.getVisibleOrigin();
            bar = Rect(origin.x, origin.y + visible.height - 30, visible.width, 30);
        }
        const Size size(bar.size.width, bar.size.height + 10);
        const Vec2 at(bar.midX(), bar.maxY());
        comboLabel = ui::Text::create(text, Utilities::biryaniFont(), 13);
        comboLabel->setTextAreaSize(size);
        comboLabel->setTextHorizontalAlignment(TextHAlignment::HAlignCenter);
        comboLabel->setTextVerticalAlignment(TextVAlignment::VAlignCenter);
        comboLabel->setTextColor(Color4B(255, 255, 255, 255));
        comboLabel->setAnchorPoint(Vec2(0.5f, 1.f));
        comboLabel->setPosition(at);
        addChild(comboLabel, 100);
        comboBackground = LayerColor::create(kComboBackground, size.width, size.height);
        comboBackground->setAnchorPoint(Vec2(0.5f, 1.f));
        comboBackground->setPosition(at);
        addChild(comboBackground, 99);
    } else {
        comboLabel->setString(text);
    }
    comboLabel->stopAllActions();
    comboLabel->setScale(1.f);
    comboLabel->runAction(
        Sequence::create({ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.f)}));
}

void HelloWorld::removeComboLabel() {
    if (comboLabel) comboLabel->removeFromParent();
    if (comboBackground) comboBackground->removeFromParent();
    comboLabel = nullptr;
    comboBackground = nullptr;
}
