#pragma once
// Makes any cell one the game can draw and score. Cells come from outside (a saved game, which
// may be damaged or from another version) and from the generator; both pass through here before
// they reach the board. A repaired cell is exactly one of: a number 1..9 with op OpNone; an
// operator (number 0, op plus, multiply or minus, gold 0); a block (number -1, op OpNone, gold 0,
// direction 0..3). `spare` is always kept, and so are fields that are already sound.

#include "rules/Board.h"
#include "rules/QuontaNode.h"

class BoardRepair {
public:
    // The sound form of `cell`: a number 1..9 or a block stays what it is; otherwise a cell whose
    // op is an operator kind becomes that operator; anything else becomes a block. Repairing a
    // repaired cell changes nothing.
    static QuontaNode repairedCell(QuontaNode cell);

    // True when `cell` is already in its sound form.
    static bool isSound(const QuontaNode& cell);

    // The 25 cells the board is built from, each repaired: the entry of every index 0..24 (a
    // missing index reads as the all-zero cell, which becomes a block). Other indexes are dropped.
    static Board completedBoard(const Board& cells);
};
