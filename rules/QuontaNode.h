#pragma once
// One board cell: a plain value record of five 32-bit ints, saved as exactly these 20 bytes in
// this order. `number` alone decides the kind: 1..9 a number, -1 a block, anything else (0) an
// operator whose kind is `op`. Copied by value everywhere; the rules never hold pointers to cells.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Operator kind of a cell. Numbers and blocks carry OpNone. Stored as a 32-bit int, so a value
// read back from a save that is none of these is still representable (and simply matches nothing).
enum Op : std::int32_t {
    OpPlus = 2,
    OpMultiply = 3,
    OpMinus = 4,
    OpNone = 5,
};

// Side of a block on which its dot sits; the neighbour on that side removes the block.
enum StoneDirections : std::int32_t {
    StoneUp = 0,
    StoneLeft = 1,
    StoneBottom = 2,
    StoneRight = 3,
};

struct QuontaNode {
    Op op = OpNone;
    std::int32_t number = 0;
    StoneDirections stoneDirection = StoneUp;  // meaningful only for a block
    std::int32_t spare = 0;                    // read by no rule; kept and saved with the cell
    std::int32_t gold = 0;                     // > 0 marks a gold tile

    // A number cell of value 1..9, optionally gold.
    static constexpr QuontaNode numberCell(int value, bool isGold = false) {
        return QuontaNode{OpNone, value, StoneUp, 0, isGold ? 1 : 0};
    }
    // An operator cell of the given kind.
    static constexpr QuontaNode operatorCell(Op kind) { return QuontaNode{kind, 0, StoneUp, 0, 0}; }
    // A block whose dot sits on the given side.
    static constexpr QuontaNode blockCell(StoneDirections side) {
        return QuontaNode{OpNone, -1, side, 0, 0};
    }

    constexpr bool isNumber() const { return number > 0; }
    constexpr bool isBlock() const { return number == -1; }
    constexpr bool isOperator() const { return number != -1 && number <= 0; }
    constexpr bool isGold() const { return gold > 0; }

    // Content equality: any two blocks are equal, operators compare by kind, numbers by value.
    // Gold, spare and a block's direction take no part.
    constexpr bool operator==(const QuontaNode& other) const {
        if (number == -1) return other.number == -1;
        if (other.number == -1) return false;
        if (number < 1 || other.number < 1) return op == other.op;
        return number == other.number;
    }

    // Debug text: "7", "stone" for a block (and for an op of 0), "+", "x", "-", else "".
    std::string stringRepresentation() const;
};

static_assert(std::is_trivially_copyable_v<QuontaNode>);
static_assert(std::is_standard_layout_v<QuontaNode>);
static_assert(sizeof(QuontaNode) == 20, "the saved-game format stores a cell as five 32-bit ints");
static_assert(offsetof(QuontaNode, op) == 0 && offsetof(QuontaNode, number) == 4 &&
              offsetof(QuontaNode, stoneDirection) == 8 && offsetof(QuontaNode, spare) == 12 &&
              offsetof(QuontaNode, gold) == 16);

// Index of the neighbour on a block's dot side on the 5 x 5 board (index = row * 5 + column,
// row 0 at the bottom), or -1 across an edge or for a direction outside 0..3.
constexpr int stoneNeighbourIndex(int index, StoneDirections side) {
    switch (side) {
        case StoneUp: return index / 5 == 4 ? -1 : index + 5;
        case StoneLeft: return index % 5 == 0 ? -1 : index - 1;
        case StoneBottom: return index / 5 == 0 ? -1 : index - 5;
        case StoneRight: return (index + 1) % 5 == 0 ? -1 : index + 1;
    }
    return -1;
}

// A quarter turn clockwise: up -> right -> bottom -> left -> up. Other values stay as they are.
constexpr StoneDirections turnedClockwise(StoneDirections side) {
    switch (side) {
        case StoneUp: return StoneRight;
        case StoneRight: return StoneBottom;
        case StoneBottom: return StoneLeft;
        case StoneLeft: return StoneUp;
    }
    return side;
}

// A quarter turn anticlockwise: up -> left -> bottom -> right -> up. Other values stay.
constexpr StoneDirections turnedAnticlockwise(StoneDirections side) {
    switch (side) {
        case StoneUp: return StoneLeft;
        case StoneLeft: return StoneBottom;
        case StoneBottom: return StoneRight;
        case StoneRight: return StoneUp;
    }
    return side;
}
