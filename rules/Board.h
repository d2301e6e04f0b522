#pragma once
// The board: 5 columns x 5 rows, index = row * 5 + column, row 0 at the bottom. The scene keeps
// it as an ordered map from index to cell; a removed cell has no entry until it is refilled.

#include "rules/QuontaNode.h"

#include <map>

using Board = std::map<int, QuontaNode>;

inline constexpr int kBoardColumns = 5;
inline constexpr int kBoardRows = 5;
inline constexpr int kBoardCellCount = kBoardColumns * kBoardRows;
