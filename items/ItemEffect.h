#pragma once
// What an item does to the board, decided on the board model before anything moves: the cells
// that leave (then the columns fall and refill), the cells swapped in place for new ones, or the
// block turned round. The play screen applies the plan to its model at once and animates it
// afterwards. An item whose requirement is not met (a block item with too few blocks) plans
// nothing and leaves the board as it is; it is still spent. Boards are borrowed for the call
// only; results are values.

#include <utility>
#include <vector>

#include "items/GameItem.h"
#include "rules/Board.h"
#include "rules/QuontaNode.h"

class RandomSource;

struct ItemEffect {
    // Cells that leave the board, in the order they go.
    std::vector<int> removed;
    // Cells swapped in place: index and the whole new cell, in the order they change.
    std::vector<std::pair<int, QuontaNode>> replaced;
    // The block turned round (its dot to the opposite side), or -1.
    int flipped = -1;
    // The item did something. Kinds 10, 11, 12 and 14 to 25 always do, even when nothing of
    // theirs is on the board ("Remove all odd numbers" with no odd number still drops and
    // refills nothing); the others only when their requirement is met.
    bool hasEffect = false;

    bool removesCells() const { return hasEffect && flipped < 0 && replaced.empty(); }
};

class ItemEffects {
public:
    // The effect of an item of `type` on `board`. One engine seeded from `random` makes every
    // pick (first the five distinct cells every use draws, then the kind's own picks); new cells
    // come from the tile generator with `random`, and the number-or-operator coin of "Replace all
    // blocks" is an odds draw of `random`. A type outside 0..28 has no effect.
    static ItemEffect plan(GameItemType type, const Board& board, RandomSource& random);

    // Applies `effect` to `board`: removed cells are erased (the fall and the refill are the
    // caller's), replaced cells stored, the flipped block turned round.
    static void apply(const ItemEffect& effect, Board& board);

    // `block` with its dot on the opposite side (up and bottom swap, left and right swap), as a
    // plain block (no gold), `spare` kept.
    static QuontaNode flippedBlock(const QuontaNode& block);
};
