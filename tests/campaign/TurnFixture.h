#pragma once
// Small boards for the mission tests. A chain is written as it reads ("9 - 3 + 3"): numbers,
// "+", "-", "x", and "#" for a block. Its cells are laid on the given board indexes (by default
// 0, 1, 2, ...) in that order; every other cell of the 5 x 5 board holds a 1, so the board is full
// as it is before a turn removes anything.

#include "rules/Board.h"
#include "rules/QuontaNode.h"

#include <sstream>
#include <string>
#include <vector>

struct Turn {
    std::vector<int> removed;
    Board board;
};

inline QuontaNode cellFromToken(const std::string& token) {
    if (token == "+") return QuontaNode::operatorCell(OpPlus);
    if (token == "-") return QuontaNode::operatorCell(OpMinus);
    if (token == "x") return QuontaNode::operatorCell(OpMultiply);
    if (token == "#") return QuontaNode::blockCell(StoneUp);
    return QuontaNode::numberCell(std::stoi(token));
}

inline Turn turnOf(const std::string& chain, std::vector<int> indexes = {}) {
    Turn turn;
    for (int i = 0; i < 25; ++i) turn.board[i] = QuontaNode::numberCell(1);
    std::istringstream tokens(chain);
    std::string token;
    for (int k = 0; tokens >> token; ++k) {
        const int index = k < static_cast<int>(indexes.size()) ? indexes[static_cast<std::size_t>(k)] : k;
        turn.board[index] = cellFromToken(token);
        turn.removed.push_back(index);
    }
    return turn;
}
