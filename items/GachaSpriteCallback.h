#pragma once
// What a gacha machine asks and tells its owner (the gacha scene) during a play.

#include "items/GameItem.h"

class GachaSprite;

class GachaSpriteCallback {
public:
    virtual ~GachaSpriteCallback() = default;
    // The lever was pulled all the way and let go (`machine` is valid during the call).
    virtual void didPullMax(GachaSprite* machine) = 0;
    // The ball is out, or, for a machine that cannot play, the pull is over with no ball.
    virtual void didPopOutBall(GachaSprite* machine) = 0;
    // The item this play gives; asked once, just before the box shakes.
    virtual GameItem itemToPop(GachaSprite* machine) = 0;
};
