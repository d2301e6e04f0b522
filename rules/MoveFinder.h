#pragma once
// The move finder: can the numbers and operators on the board still make a chain to a target
// (9 in play), and if so which one. It sees two pools only (values of number cells, kinds of
// operator cells; positions and blocks play no part), runs a fixed series of quick checks, then a
// recursive search over a limited set of chain shapes. It is deliberately not exhaustive: the
// verdict ends games and the chain found is the hint, so the order of trials is part of the game.
// The answer depends only on the target and the two multisets, never on pool order.

#include "rules/Board.h"
#include "rules/QuontaNode.h"

#include <vector>

// A factor pair first x second.
struct Tuple {
    int first;
    int second;
    bool operator==(const Tuple&) const = default;
};

// Factor pairs of t in trial order: for t of 10 or more every (m, t/m) with m from 2 to t/2 that
// divides t, then (1, t); below 10 the short fixed list ((3,3), (1,9) for 9); none for t <= 0.
std::vector<Tuple> factorsForNumber(int t);

// True when a chain making target was found; it is then appended to path as number, operator,
// number, ... cells (plain cells, no gold mark) and evaluates to target left to right, using each
// pool entry at most once. On false, path is left untouched. path is only borrowed for the call. Numbers outside 1..9 and operators
// other than plus, minus and multiply cannot be tiles and take no part.
bool hasPath(int target, const std::vector<int>& numbers, const std::vector<Op>& operators,
             std::vector<QuontaNode>& path);

// The two pools of a board, in ascending index order: number cells give their values, operator
// cells their kinds; blocks are skipped.
struct Pools {
    std::vector<int> numbers;
    std::vector<Op> operators;
};
Pools poolsFromBoard(const Board& board);

// The board index of each path cell, in path order: the first not-yet-used index whose cell equals
// it (numbers by value, operators by kind). A path cell with no such index is left out, so the
// result is shorter than the path only when the path does not come from this board.
std::vector<int> boardIndexesForPath(const Board& board, const std::vector<QuontaNode>& path);
