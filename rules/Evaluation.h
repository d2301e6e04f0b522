#pragma once
// Left-to-right evaluation of a chain of selected cells, with no operator precedence:
// 1 + 2 x 4 is 12. A chain is a list of board indexes in the order the player picked them.

#include "rules/Board.h"

#include <vector>

// The chain's value, or 0 when it has fewer than 3 entries or (unless allowOperatorLast) ends on
// a cell that is not a number. The running total starts at 0 with a pending plus; a number applies
// the pending operator, an operator cell replaces it, a block is skipped. An index missing from
// the board reads as an all-zero cell. A value beyond the 32-bit range comes back as INT32_MAX or
// INT32_MIN, never wrapped, so no chain whose true value is not 9 can ever read as 9.
int totalFromAnswers(const std::vector<int>& selection, const Board& board, bool allowOperatorLast);
