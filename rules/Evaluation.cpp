#include "rules/Evaluation.h"

#include <cstdint>
#include <limits>

namespace {

// Beyond this magnitude the chain is out of the int range for good: each remaining entry moves a
// total by less than 2^31 unless it multiplies, and multiplying by a positive number never shrinks
// it, so coming back would take about 2^31 more entries.
constexpr std::int64_t kSaturation = std::int64_t{1} << 62;

}  // namespace

int totalFromAnswers(const std::vector<int>& selection, const Board& board, bool allowOperatorLast) {
    if (selection.size() < 3) return 0;
    auto cellAt = [&board](int index) {
        auto it = board.find(index);
        return it == board.end() ? QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0} : it->second;
    };
    if (!allowOperatorLast && cellAt(selection.back()).op != OpNone) return 0;

    std::int64_t total = 0;
    std::int32_t pending = OpPlus;
    for (int index : selection) {
        const QuontaNode cell = cellAt(index);
        if (cell.number == -1) continue;
        if (cell.number <= 0) {
            pending = cell.op;
            continue;
        }
        const std::int64_t value = cell.number;
        switch (pending) {
            case OpPlus: total += value; break;
            case OpMinus: total -= value; break;
            case OpMultiply:
                if (total > kSaturation / value || total < -kSaturation / value)
                    return total > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
                total *= value;
                break;
            default: break;
        }
        if (total > kSaturation || total < -kSaturation)
            return total > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(total);
}
