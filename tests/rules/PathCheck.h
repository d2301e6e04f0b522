#pragma once
// Helpers for move-finder tests: a path written as text ("5 + 6 - 2") and the check that a path
// is a chain the player could really make from the pools.

#include "rules/Evaluation.h"
#include "rules/QuontaNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rules_test {

inline std::string pathText(const std::vector<QuontaNode>& path) {
    std::string text;
    for (const auto& cell : path) {
        if (!text.empty()) text += ' ';
        text += cell.stringRepresentation();
    }
    return text;
}

// Empty when the path is a valid chain for target from these pools, else what is wrong with it.
inline std::string chainFault(const std::vector<QuontaNode>& path, int target, std::vector<int> numbers,
                              std::vector<Op> operators) {
    if (path.size() < 3 || path.size() % 2 == 0) return "length " + std::to_string(path.size());
    Board board;
    std::vector<int> selection;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const QuontaNode& cell = path[i];
        if (cell.gold != 0 || cell.spare != 0) return "a marked cell";
        if (i % 2 == 0) {
            if (!cell.isNumber() || cell.op != OpNone || cell.number > 9) return "no number at " + std::to_string(i);
            auto it = std::find(numbers.begin(), numbers.end(), cell.number);
            if (it == numbers.end()) return "number " + std::to_string(cell.number) + " used more than held";
            numbers.erase(it);
        } else {
            if (cell.number != 0 || (cell.op != OpPlus && cell.op != OpMinus && cell.op != OpMultiply))
                return "no operator at " + std::to_string(i);
            auto it = std::find(operators.begin(), operators.end(), cell.op);
            if (it == operators.end()) return "operator " + cell.stringRepresentation() + " used more than held";
            operators.erase(it);
        }
        board[static_cast<int>(i)] = cell;
        selection.push_back(static_cast<int>(i));
    }
    const int total = totalFromAnswers(selection, board, false);
    if (total != target) return "makes " + std::to_string(total);
    return "";
}

}  // namespace rules_test
