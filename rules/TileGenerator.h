#pragma once
// Makes the contents of new board cells: a whole new board, the refill after a removal, and the
// single number or operator that items swap in. Cell by cell: maybe a block (stone odds), else a
// number with chance 0.55 (maybe gold) or one of the three operators with 0.15 each. Without a
// RandomSource argument the game's own sources are used (see RandomSource.h); a source passed in
// is borrowed for the call only.

#include "rules/QuontaNode.h"
#include "rules/RandomSource.h"
#include "rules/TileOdds.h"

#include <vector>

// Appends count new cells to cells (nothing when count <= 0). With guarantee (a new board) the
// run then holds an 8 if it holds a number, a plus if it holds an operator, and a 1 unless every
// number of the run is an 8; each fix changes at most one cell of this run, never a block.
// Draw order per cell: block draw (unless StoneChanceNone), number-or-operator draw, the integer
// pick, then the gold draw for a number. One integer engine serves the whole run.
void generateRandomNumbersAndOperators(int count, std::vector<QuontaNode>& cells, bool guarantee,
                                       StonePossibilities stoneOdds, GoldPossibilities goldOdds,
                                       RandomSource& random);
void generateRandomNumbersAndOperators(int count, std::vector<QuontaNode>& cells, bool guarantee,
                                       StonePossibilities stoneOdds, GoldPossibilities goldOdds);

// One plain number cell, 1..9 uniformly, from an engine of its own.
QuontaNode generateRandomNumber(RandomSource& random);
QuontaNode generateRandomNumber();

// One operator cell, plus, minus or multiply uniformly, from an engine of its own.
QuontaNode generateRandomOperator(RandomSource& random);
QuontaNode generateRandomOperator();
