#pragma once
// Points for removed cells: 10 a number (gold or not), 1 a block, 100 a multiply, 50 a plus or
// minus, 0 a cell whose op is 0. Stateless.

#include "rules/QuontaNode.h"

#include <vector>

class Score {
public:
    // Points for one removed cell.
    static int scoreForNode(const QuontaNode& node);
    // Sum of scoreForNode over the cells (0 for none); saturates at INT_MAX rather than wrapping.
    static int scoreWithNodes(const std::vector<QuontaNode>& nodes);
};
