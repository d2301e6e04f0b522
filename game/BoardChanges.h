#pragma once
// The board changes of a turn's end as plain data, so they can be checked and timed without a
// scene: the blocks that go with a chain, where each remaining cell falls, and the indexes left
// empty for the refill. The play screen animates what these functions decide. Boards and lists
// are borrowed for the call only; results are values.

#include <vector>

#include "rules/Board.h"
#include "rules/QuontaNode.h"

// One cell falling down its column after a removal.
struct TileFall {
    int from = 0;     // index it leaves
    int to = 0;       // index it lands on, same column, lower row
    int fromRow = 0;  // row it leaves (its fall starts 0.1 s per row late)
    bool operator==(const TileFall&) const = default;
};

class BoardChanges {
public:
    // The neighbour of `index` on `side` (up +5, left -1, bottom -5, right +1), or -1 across an
    // edge or for a side outside 0..3.
    static int indexOfNeighborTile(int index, StoneDirections side);

    // The blocks, in ascending index order, whose dot-side neighbour is in `chain`. A block whose
    // dot points off the board never goes.
    static std::vector<int> blocksRemovedWith(const Board& board, const std::vector<int>& chain);

    // The falls that close the gaps left by `removed` (indexes already erased from `board`),
    // column by column in ascending order, each column from the bottom row up. Afterwards the
    // empty indexes are exactly the top cells of each column, one per removed index.
    static std::vector<TileFall> fallsAfterRemoving(const Board& board, const std::vector<int>& removed);

    // Moves the cells of `falls` (in order) in `board`; a falling block turns a quarter clockwise,
    // once per fall however far it falls.
    static void applyFalls(Board& board, const std::vector<TileFall>& falls);

    // Indexes 0..24 with no entry in `board`, ascending.
    static std::vector<int> emptyIndexes(const Board& board);

    // The number of blocks on `board`.
    static int blockCount(const Board& board);
};
