/*
 * Names a cell for debugging by testing number first, so op matters only when number is neither
 * positive nor -1.
 */
#include "rules/QuontaNode.h"

std::string QuontaNode::stringRepresentation() const {
    if (number > 0) return std::to_string(number);
    if (number == -1) return "stone";
    switch (static_cast<std::int32_t>(op)) {
        case 0: return "stone";
        case OpPlus: return "+";
        case OpMultiply: return "x";
        case OpMinus: return "-";
        default: return "";
    }
}
