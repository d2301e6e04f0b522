#pragma once
// What the game-over overlay tells the play screen about its two buttons.

class GameOver;

class GameOverCallback {
public:
    virtual ~GameOverCallback() = default;
    // START NEW GAME on `overlay` (valid during the call).
    virtual void didTapNewGame(GameOver* overlay) = 0;
    // USE ITEM on `overlay` (valid during the call).
    virtual void didTapUseHint(GameOver* overlay) = 0;
};
