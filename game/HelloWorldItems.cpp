// The play screen's side of items: the inventory opened over the board, an item applied to the
// model at once and shown on the tiles after, and the payment for a gacha play.

#include "game/HelloWorld.h"

#include <algorithm>

#include "bridge/NativeBridge.h"
#include "core/GameRandom.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "game/GameOver.h"
#include "items/ItemEffect.h"
#include "items/ItemsScene.h"
#include "ui/Utilities.h"

using namespace engine;

namespace {

constexpr float kShrinkSeconds = 0.3f;
constexpr float kSwapSeconds = 1.f;  // a swapped tile waits 0.7 s, then grows in 0.3 s

}  // namespace

// [SECTION] Opening and closing the inventory

void HelloWorld::didTapItemsButton(ui::Widget*, ui::TouchEventType type) {
    if (type != ui::TouchEventType::TouchEventEnded) return;
    Utilities::playButtonEffect();
    if (model.remainingSeconds != defaultTurnDuration()) return;
    // The countdown is back at full length as soon as a turn ends, while its tiles still fall:
    // the inventory waits for the board to settle, unless the game is over and waits for an item.
    if (!model.isBetweenTurns && !model.isGameOver) return;
    // An end found a moment ago waits for the inventory to close (leaving it checks again): shown
    // now it would stand over the inventory, and its USE ITEM would open a second one.
    unschedule("beforeShowGameOver");
    removeEvents();
    ItemsScene* inventory = ItemsScene::create();
    inventory->setDelegate(this);
    inventory->setGoldCount(model.goldCount);
    inventory->setSilverCount(model.silverCount);
    addChild(inventory, kOverlayZOrder);
    inventory->showWithAnimation(true);
}

void HelloWorld::didTapUseHint(GameOver* overlay) {
    if (overlay) overlay->removeFromParent();
    didTapItemsButton(nullptr, ui::TouchEventType::TouchEventEnded);
    // The overlay is gone: the next check that finds no chain left shows it again, whether the
    // player leaves the inventory or uses an item that does not help.
    model.isGameOver = false;
}

void HelloWorld::didTapBackButton(ItemsScene* inventory) {
    NativeBridge::getInstance().setBackgroundColor(Color4B(getDisplayedColor(), 255));
    if (inventory) inventory->removeFromParent();
    addEvents();
    checkGameOver();
}

void HelloWorld::didSelectItemToUse(GameItem item, ItemsScene* inventory) {
    if (inventory) inventory->removeFromParent();
    useItem(item);
    addEvents();
}

void HelloWorld::didGacha(GachaType gacha, int* gold, int* silver) {
    // The won item is staged already; the coin's save commits it with the payment.
    if (GachaPrice::isRare(gacha)) {
        model.goldCount = std::max(0, model.goldCount - GachaPrice::kRareGold);
        if (gold) *gold = model.goldCount;
        setGoldWithCount(model.goldCount);
        saveGold(model.goldCount);
    } else {
        model.silverCount = std::max(0, model.silverCount - GachaPrice::kNormalSilver);
        if (silver) *silver = model.silverCount;
        setSilverWithCount(model.silverCount);
        saveSilver(model.silverCount);
    }
}

// [SECTION] Using an item

void HelloWorld::useItem(GameItem item) {
    const ItemEffect effect = ItemEffects::plan(item.type, model.board, GameRandom::source());
    ItemEffects::apply(effect, model.board);
    if (effect.hasEffect) {
        // The tiles move for about a second: the board takes no touch until they rest.
        model.isBetweenTurns = false;
        if (touchListener) touchListener->setEnabled(false);
        showItemEffect(effect);
    }
    model.reportToLevel(GameEventItemUsed, model.selection, model.board);
    // Saved before anything else is stored: the spent item (staged by the inventory) and its
    // effect are one commit, and a level the use completes pays on top of a saved game.
    saveGame(model.board, model.score, model.turns, model.gameLevel.get(), model.goldCount, model.silverCount);
    checkMissionProgress(!effect.hasEffect);
    // Nothing moves, so nothing would finish: the board settles now (game-over check, touch).
    if (!effect.hasEffect) animationDidFinish();
}

void HelloWorld::showItemEffect(const ItemEffect& effect) {
    if (effect.removesCells()) {
        for (int index : effect.removed) {
            auto tile = tiles.find(index);
            if (tile == tiles.end() || !tile->second) continue;
            forgetPressOn(tile->second.get());
            tile->second->runAction(Sequence::create({ScaleTo::create(kShrinkSeconds, 0.f), RemoveSelf::create()}));
        }
        dropTiles(effect.removed);
        fillUpEmptySpace();  // settles the board when the last new tile is in, at once for none
        return;
    }
    for (const auto& [index, cell] : effect.replaced) swapCell(index, cell);
    if (!effect.replaced.empty()) settleBoardAfter(kSwapSeconds);
    if (effect.flipped >= 0) {
        auto tile = tiles.find(effect.flipped);
        const float seconds = tile != tiles.end() && tile->second ? tile->second->flipStone() : 0.f;
        settleBoardAfter(seconds);
    }
}
