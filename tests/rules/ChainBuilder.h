#pragma once
// Builds a board and a selection from tokens such as {"8", "-", "9", "x", "9", "#"}: digits are
// number cells, "+", "-", "x" operators, "#" a block. Token i goes to board index i, and the
// selection picks them in token order (so a board of at most 25 distinct cells, unless a test
// repeats indexes on purpose).

#include "rules/Board.h"

#include <string>
#include <vector>

namespace rules_test {

inline QuontaNode cellFromToken(const std::string& token) {
    if (token == "+") return QuontaNode::operatorCell(OpPlus);
    if (token == "-") return QuontaNode::operatorCell(OpMinus);
    if (token == "x") return QuontaNode::operatorCell(OpMultiply);
    if (token == "#") return QuontaNode::blockCell(StoneLeft);
    return QuontaNode::numberCell(std::stoi(token));
}

struct Chain {
    Board board;
    std::vector<int> selection;
};

inline Chain chainFromTokens(const std::vector<std::string>& tokens) {
    Chain chain;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        chain.board[static_cast<int>(i)] = cellFromToken(tokens[i]);
        chain.selection.push_back(static_cast<int>(i));
    }
    return chain;
}

}  // namespace rules_test
