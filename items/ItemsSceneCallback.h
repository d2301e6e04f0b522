#pragma once
// What the inventory overlay tells the screen that opened it (the play screen).

#include "items/GachaType.h"
#include "items/GameItem.h"

class ItemsScene;

class ItemsSceneCallback {
public:
    virtual ~ItemsSceneCallback() = default;
    // BACK: the player leaves without using an item. The receiver removes `inventory` (valid
    // during the call; it lives until the frame ends).
    virtual void didTapBackButton(ItemsScene* inventory) = 0;
    // The player confirmed `item`. It is already taken off the stock, which is staged in the
    // settings store but not yet committed: the receiver removes `inventory`, applies the item
    // and saves, and that one commit holds the spent item with its effect.
    virtual void didSelectItemToUse(GameItem item, ItemsScene* inventory) = 0;
    // A gacha play of `gacha` is to be paid: 2 silver or 10 gold coins. The won item is staged
    // already; the receiver lowers its balance, writes the new balance of the charged coin to
    // `*gold` or `*silver` (the other is left alone) and commits, which stores the item with it.
    virtual void didGacha(GachaType gacha, int* gold, int* silver) = 0;
};
