#pragma once
// What just happened on the board, as far as the missions care. The value 1 is never sent.

#include <cstdint>

enum GameEvent : std::int32_t {
    GameEventTurnEnded = 0,  // a turn ended with its selection judged, nine or not
    GameEventHintUsed = 2,   // a hint was shown
    GameEventItemUsed = 3,   // an item was used
};
