#pragma once
// Every chain a player could take on a board: board indexes in picking order, a number first,
// numbers and operators alternating, each cell at most once, blocks never, read left to right
// with no precedence (Evaluation.h), at least three cells, ending on a number and making the
// target. Chains are told apart by the cells they take (their order does not change what a turn
// removes, scores or completes), so each set of cells comes back once, with one order that makes
// the target.
//
// The search grows chains two cells at a time (an operator, then a number), keeping each distinct
// (cells taken, value so far) once and dropping values that can no longer come back to the target
// whatever follows. A crowded board can hold millions of such prefixes: past `maxPrefixes` for one
// length the rest of that length is left out, so the result is then a sample, and the move
// finder's own chain is always among the result when it has one. The order of the result is
// fixed by the board alone.

#include <cstddef>
#include <vector>

#include "rules/Board.h"

struct ChainLimits {
    std::size_t maxPrefixes = 1500;  // distinct prefixes kept per chain length
    std::size_t maxChains = 1500;    // chains returned at most
    int maxCells = kBoardCellCount;  // longest chain tried, in cells
};

struct ChainSearch {
    std::vector<std::vector<int>> chains;  // shortest first; each evaluates to the target
    bool complete = true;                  // false when a limit cut the search short
};

// The chains to `target` on `board` (borrowed for the call). Only cells at indexes 0..24 take part.
ChainSearch chainsMaking(int target, const Board& board, const ChainLimits& limits = {});
