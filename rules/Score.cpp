/*
 * Prices each cell by its kind and adds the prices up under a cap.
 */
#include "rules/Score.h"

#include <cstdint>
#include <limits>

int Score::scoreForNode(const QuontaNode& node) {
    if (node.number > 0) return 10;
    if (node.number == -1) return 1;
    if (node.op == 0) return 0;
    if (node.op == OpMultiply) return 100;
    return 50;
}

int Score::scoreWithNodes(const std::vector<QuontaNode>& nodes) {
    std::int64_t sum = 0;
    for (const QuontaNode& node : nodes) {
        sum += scoreForNode(node);
        // Checked after each cell, so the 64-bit sum passes INT_MAX by less than 100 and cannot
        // overflow.
        if (sum >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(sum);
}
