/*
 * Pins down the cell record: its memory layout, how its kind is read, when two cells count as
 * equal, its debug text, and how block directions map onto the board. The small builders below
 * feed the case tables, while cells that no builder gives, such as an operator carrying stray
 * marks, are written out field by field.
 */
#include "rules/QuontaNode.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

QuontaNode number(int v, int gold = 0) { return QuontaNode{OpNone, v, StoneUp, 0, gold}; }
QuontaNode oper(Op op) { return QuontaNode::operatorCell(op); }
QuontaNode block(StoneDirections d) { return QuontaNode::blockCell(d); }

TEST(QuontaNode, IsAPlainTwentyByteRecordInSavedOrder) {
    QuontaNode cell{OpMinus, 0, StoneLeft, 77, 1};
    std::int32_t raw[5];
    // Copies the fields out as five 32-bit integers in declaration order, so moving a field or
    // renumbering an enumerator fails here: OpMinus has to stay 4 and StoneLeft 1.
    std::memcpy(raw, &cell, sizeof raw);
    EXPECT_EQ(raw[0], 4);
    EXPECT_EQ(raw[1], 0);
    EXPECT_EQ(raw[2], 1);
    EXPECT_EQ(raw[3], 77);
    EXPECT_EQ(raw[4], 1);
}

TEST(QuontaNode, KindIsDecidedByNumberAlone) {
    EXPECT_TRUE(number(7).isNumber());
    EXPECT_TRUE(block(StoneUp).isBlock());
    EXPECT_TRUE(oper(OpPlus).isOperator());
    // A cell with number 0 is an operator even when its op says OpNone.
    EXPECT_TRUE(number(0).isOperator());
    // A non-zero number outranks op, so a 3 that carries OpPlus is still no operator.
    EXPECT_FALSE((QuontaNode{OpPlus, 3, StoneUp, 0, 0}).isOperator());
    EXPECT_TRUE(number(2, 3).isGold());
}

// Blocks match whatever their direction, numbers match by value even when op, direction, gold or
// the fourth field differ, and operators match by op.
TEST(QuontaNode, ComparesByContentNotByMarks) {
    struct Case {
        QuontaNode a, b;
        bool equal;
    } cases[] = {
        {block(StoneUp), block(StoneRight), true},
        {block(StoneUp), number(5), false},
        {number(5), block(StoneUp), false},
        {number(7, 1), number(7), true},
        {number(7), number(8), false},
        {oper(OpPlus), oper(OpMinus), false},
        {oper(OpMultiply), QuontaNode{OpMultiply, 0, StoneBottom, 9, 1}, true},
        {oper(OpPlus), number(2), false},
        {number(2), oper(OpPlus), false},
        {QuontaNode{OpNone, 5, StoneUp, 42, 0}, QuontaNode{OpPlus, 5, StoneLeft, 0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.stringRepresentation() << " vs "
                                       << c.b.stringRepresentation();
        // Equality has to be symmetric, so each pair is also compared the other way round.
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(QuontaNode, WritesItselfAsDebugText) {
    struct Case {
        QuontaNode cell;
        const char* text;
    } cases[] = {
        {number(7), "7"},
        {block(StoneLeft), "stone"},
        {oper(OpPlus), "+"},
        {oper(OpMultiply), "x"},
        {oper(OpMinus), "-"},
        {QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0}, "stone"},
        {QuontaNode{OpNone, 0, StoneUp, 0, 0}, ""},
        {QuontaNode{static_cast<Op>(1), 0, StoneUp, 0, 0}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.cell.stringRepresentation(), c.text);
}

// Indices run row by row from the bottom left of a 5 by 5 board, so up adds 5 and right adds 1.
// From 12, up gives 17; from 9, right would reach 10, which starts the next row, so the result is
// -1.
TEST(StoneDirections, NeighbourStopsAtTheBoardEdge) {
    struct Case {
        int index;
        StoneDirections side;
        int neighbour;
    } cases[] = {
        {12, StoneUp, 17},    {12, StoneLeft, 11},   {12, StoneBottom, 7},  {12, StoneRight, 13},
        {20, StoneUp, -1},    {24, StoneUp, -1},     {15, StoneLeft, -1},   {0, StoneLeft, -1},
        {4, StoneBottom, -1}, {0, StoneBottom, -1},  {9, StoneRight, -1},   {24, StoneRight, -1},
        {19, StoneUp, 24},    {1, StoneLeft, 0},     {5, StoneBottom, 0},   {3, StoneRight, 4},
        {12, static_cast<StoneDirections>(4), -1},   {12, static_cast<StoneDirections>(-1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stoneNeighbourIndex(c.index, c.side), c.neighbour) << c.index << "/" << c.side;
}

TEST(StoneDirections, QuarterTurnsCycleBothWays) {
    StoneDirections d = StoneUp;
    const StoneDirections clockwise[] = {StoneRight, StoneBottom, StoneLeft, StoneUp};
    for (StoneDirections expected : clockwise) {
        StoneDirections next = turnedClockwise(d);
        EXPECT_EQ(next, expected);
        EXPECT_EQ(turnedAnticlockwise(next), d);
        d = next;
    }
}

}  // namespace
