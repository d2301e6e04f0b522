#pragma once
// What the gacha scene tells the screen that opened it (the inventory).

#include "items/GachaType.h"
#include "items/GameItem.h"

class GachaScene;

class GachaSceneCallback {
public:
    virtual ~GachaSceneCallback() = default;
    // A play of `gacha` won an item of kind `type`; the player has seen it and tapped OK. The
    // receiver stores the item and charges the play in one commit, then pops the gacha scene
    // (`scene` is valid during the call). Called at most once per gacha scene.
    virtual void didGetItem(GameItemType type, GachaType gacha, GachaScene* scene) = 0;
};
