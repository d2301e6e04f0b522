// The rest of a turn on the play screen: the countdown with its progress bar and warning shake,
// the end of the turn with its score, turns, coins and penalty block, and the combo label.

#include "game/HelloWorld.h"

#include <algorithm>
#include <optional>

#include "bridge/Format.h"
#include "core/GameRandom.h"
#include "core/StoredKeys.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "ui/MyHBox.h"
#include "ui/MyVBox.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

constexpr Color4B kComboBackground{253, 204, 86, 255};
constexpr char kNotNineSound[] = "res/notquonta.mp3";

SettingsStore& store() { return SettingsStore::getInstance(); }

}  // namespace

// [SECTION] Countdown

void HelloWorld::startTimer() {
    // The flag lives in the settings store, so it can still be set from a turn that never reached
    // stopTimer; that turn is stopped first, and its tick is not left running beside the new one.
    const std::string running = prefixed(StoredKeys::IS_TIMER_RUNNING_KEY);
    if (store().getBool(running, false)) stopTimer();
    store().setBool(running, true);
    store().flush();
    model.startCountdown(defaultTurnDuration());
    // The first tick comes one second after the first tile, so a turn lasts its whole length.
    schedule([this](float dt) { countdown(dt); }, 1.f, kRepeatForever, 0.f, "countdown");
    // Moves only the bar; the turn itself ends on the one-second tick.
    schedule([this](float dt) { progressCountdown(dt); }, 0.01f, kRepeatForever, 0.f, "progressCountdown");
}

// Also runs twice for a tapped chain, at the tap and again when countdown ends the turn; the
// second call finds nothing scheduled and no combo label.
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

// Each call counts as one second whatever time has passed. A tap on the total sets
// remainingSeconds to 1 and calls this directly, so a taken chain ends by the same path as one
// whose time ran out.
void HelloWorld::countdown(float) {
    switch (model.tick()) {
        case PlayModel::Tick::TickTimesUp:
            stopTimer();
            shakeTiles(false);
            timesUp(model.makesNine());
            return;
        // The chain 4 + 5 totals 9 and stays still; with one more operator picked, 4 + 5 +,
        // currentTotal is 0 and the tiles shake.
        case PlayModel::Tick::TickWarning: shakeTiles(currentTotal() != 9); return;
        case PlayModel::Tick::TickRunning: return;
    }
}

// [SECTION] End of a turn

void HelloWorld::timesUp(bool madeNine) {
    if (progressBar) progressBar->setPercent(100.f);
    if (touchListener) touchListener->setEnabled(false);
    model.isTakingChain = false;
    // A take still waiting out its 0.2 seconds would call countdown again and end a second turn.
    unschedule("takeChain");
    for (auto& [index, tile] : tiles) {
        if (!tile) continue;
        if (tile->isPressed()) tile->setTouchBegin(false);
        tile->removeHintLayer();
    }
    // The finger on a tile no longer counts: its tile may be about to leave the board.
    isPressingTile = false;
    pressedTile.reset();

    // The level is told of the board as it stood before the removal, so it is copied before
    // removeTiles runs.
    const Board before = model.board;
    // A copy, because the selection must stay the picked chain until penalize has drawn from it;
    // didRemoveDropAndFillUpEmptySpaces clears it afterwards.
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
        // Tiles fall before the refill, so new cells go into the gaps left at the end of the fall.
        dropTiles(indexes);
        fillUpEmptySpace();
    } else {
        resetHighlightedStones();
        if (const std::optional<PlayModel::Penalty> penalty = model.penalize(GameRandom::source())) {
            showPenaltyBlock(penalty->index, penalty->block);
        } else {
            // No block to animate, as after a chain of one tile, so the board takes touches again
            // at once.
            resumeTouch();
        }
        Utilities::playSoundEffect(kNotNineSound);
    }
    didRemoveDropAndFillUpEmptySpaces();
    // Saved last, when the score, turn, coins and any penalty block are in the model; the
    // animations may still be running.
    saveGame(model.board, model.score, model.turns, model.gameLevel.get(), model.goldCount, model.silverCount);
}

// Only the view changes here: penalize has already put the block on the model's board.
void HelloWorld::showPenaltyBlock(int index, const QuontaNode& block) {
    GameTile* stone = makeTile(block, "");
    stone->setPosition(getTilePosition(index));
    stone->setScale(0.f);
    boardNode->addChild(stone, 0);
    if (auto old = tiles.find(index); old != tiles.end() && old->second) {
        forgetPressOn(old->second.get());
        old->second->stopAllActions();
        // Spin and shrink run side by side: in 0.5 seconds the old tile turns 450 degrees, then
        // removes itself, which also ends the endless spin.
        old->second->runAction(RepeatForever::create(RotateBy::create(0.2f, 180.f)));
        old->second->runAction(Sequence::create({ScaleTo::create(0.5f, 0.f), RemoveSelf::create()}));
    }
    stone->runAction(
        Sequence::create({DelayTime::create(0.8f), EaseElasticOut::create(ScaleTo::create(1.f, 1.f), 1.f)}));
    // 0.8 seconds of delay plus 1 second of growth: the board settles when the block has reached
    // full size. Changing either time means changing this sum.
    settleBoardAfter(1.8f);
    // Replaces the old tile's entry, so this comes after the lookup above has used it.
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

// Turns 10, 20 and 30 pay a coin; 0 does not.
void HelloWorld::setTurnsWithTurns(int turnCount) {
    if (PlayModel::paysSilverCoin(turnCount)) {
        // Staged, not flushed: the save that ends this turn commits the coin with the board, so a
        // process killed in between can neither keep the coin without the turn nor pay it twice.
        model.silverCount = stageSilversCount(1);
        setSilverWithCount(model.silverCount);
    }
    if (turnsValueLabel) turnsValueLabel->setString(std::to_string(turnCount));
    // The line is fitted to its new text before the box that is fitted around it.
    if (turnsLine) turnsLine->hugContents(true);
    if (turnsAndScoreBox) turnsAndScoreBox->hugContents();
}

// [SECTION] Combo label

void HelloWorld::showComboLevel() {
    // A trailing operator is not counted: 4 + 5 and 4 + 5 + both give 3. Unpicking back to 4 +
    // gives 0 and takes the banner away.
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
            // Without a level bar, a strip 30 points high at the top of the visible area stands in
            // for it.
            bar = Rect(origin.x, origin.y + visible.height - 30, visible.width, 30);
        }
        // Hung from the bar's top edge, the banner covers the bar and reaches 10 points below it.
        const Size size(bar.size.width, bar.size.height + 10);
        const Vec2 at(bar.midX(), bar.maxY());
        comboLabel = ui::Text::create(text, Utilities::biryaniFont(), 13);
        comboLabel->setTextAreaSize(size);
        comboLabel->setTextHorizontalAlignment(TextHAlignment::HAlignCenter);
        comboLabel->setTextVerticalAlignment(TextVAlignment::VAlignCenter);
        comboLabel->setAnchorPoint(Vec2(0.5f, 1.f));
        comboLabel->setPosition(at);
        addChild(comboLabel, 100);
        comboBackground = LayerColor::create(kComboBackground, size.width, size.height);
        comboBackground->setAnchorPoint(Vec2(0.5f, 1.f));
        comboBackground->setPosition(at);
        addChild(comboBackground, 99);
        paintStatusLabels();  // the banner's text in the current look
    } else {
        comboLabel->setString(text);
    }
    // A pick during the last pulse would otherwise leave two pulses running, or the label
    // enlarged.
    comboLabel->stopAllActions();
    comboLabel->setScale(1.f);
    comboLabel->runAction(
        Sequence::create({ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.1f, 1.f)}));
}

// Does nothing when no banner is shown. Clearing the pointers makes the next showComboLevel build
// a new one.
void HelloWorld::removeComboLabel() {
    if (comboLabel) comboLabel->removeFromParent();
    if (comboBackground) comboBackground->removeFromParent();
    comboLabel = nullptr;
    comboBackground = nullptr;
}
