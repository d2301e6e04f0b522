#pragma once
// What the confirmation and level-completed overlay tells its owner: the player confirmed a new
// game (YES, or NEXT LEVEL).

class EndGameConfirmLayer;

class EndGameConfirmLayerCallback {
public:
    virtual ~EndGameConfirmLayerCallback() = default;
    // `overlay` is valid during the call.
    virtual void didTapEndGame(EndGameConfirmLayer* overlay) = 0;
};
