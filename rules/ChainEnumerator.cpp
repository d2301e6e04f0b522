#include "rules/ChainEnumerator.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "rules/MoveFinder.h"

namespace {

struct NumberCell {
    int index;
    std::int64_t value;
};

struct OperatorCell {
    int index;
    Op kind;
};

// A chain so far: the cells it holds, its value, and how it grew from its parent of the length
// before (an operator and a number appended), so that the chain itself is rebuilt only for hits.
struct Prefix {
    std::uint32_t mask;
    std::int64_t value;
    std::int64_t used;  // sum of the numbers taken
    int parent;         // in the previous length's list; -1 for a lone number
    int op;             // board index of the appended operator, -1 for a lone number
    int number;         // board index of the number
};

// What the evaluation does with one more number after `kind`: an operator cell of any other kind
// leaves the total as it was.
std::int64_t applied(std::int64_t total, Op kind, std::int64_t value) {
    switch (kind) {
        case OpPlus: return total + value;
        case OpMinus: return total - value;
        case OpMultiply: return total * value;
        default: return total;
    }
}

// True when a chain at `value` with numbers worth `rest` still untaken can never make `target`.
// While the total is positive only a minus lowers it (by at most what is left), since every
// number is at least 1; while it is at most zero only a plus raises it.
bool hopeless(std::int64_t value, std::int64_t rest, int target) {
    if (value - rest > std::max(target, 0)) return true;
    if (target >= 1 && value <= 0 && value + rest < 1) return true;
    return false;
}

std::uint64_t keyOf(std::uint32_t mask, std::int64_t value) {
    return (std::uint64_t{mask} << 32) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
}

std::vector<int> rebuilt(const std::vector<std::vector<Prefix>>& lengths, std::size_t length, int at, int op,
                         int number) {
    std::vector<int> chain;
    chain.push_back(number);
    chain.push_back(op);
    for (std::size_t level = length + 1; level-- > 0;) {
        const Prefix& p = lengths[level][static_cast<std::size_t>(at)];
        chain.push_back(p.number);
        if (p.op >= 0) chain.push_back(p.op);
        at = p.parent;
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::uint32_t maskOf(const std::vector<int>& chain) {
    std::uint32_t mask = 0;
    for (int index : chain) mask |= std::uint32_t{1} << index;
    return mask;
}

}  // namespace

ChainSearch chainsMaking(int target, const Board& board, const ChainLimits& limits) {
    std::vector<NumberCell> numbers;
    std::vector<OperatorCell> operators;
    std::int64_t total = 0;
    for (const auto& [index, cell] : board) {
        if (index < 0 || index >= kBoardCellCount) continue;
        if (cell.isNumber()) {
            numbers.push_back({index, cell.number});
            total += cell.number;
        } else if (cell.isOperator()) {
            operators.push_back({index, cell.op});
        }
    }

    ChainSearch search;
    std::unordered_set<std::uint32_t> found;
    found.reserve(limits.maxChains);
    auto record = [&](std::vector<int> chain) {
        if (search.chains.size() >= limits.maxChains) {
            search.complete = false;
            return;
        }
        if (found.insert(maskOf(chain)).second) search.chains.push_back(std::move(chain));
    };

    std::vector<std::vector<Prefix>> lengths(1);
    for (const NumberCell& n : numbers) {
        if (!hopeless(n.value, total - n.value, target))
            lengths[0].push_back({std::uint32_t{1} << n.index, n.value, n.value, -1, -1, n.index});
    }
    constexpr std::int64_t kFar = std::numeric_limits<std::int32_t>::max();
    for (std::size_t level = 0; !lengths[level].empty(); ++level) {
        const int cells = static_cast<int>(level) * 2 + 3;
        if (cells > limits.maxCells) {
            if (!operators.empty() && numbers.size() > level + 1) search.complete = false;
            break;
        }
        std::vector<Prefix> next;
        std::unordered_set<std::uint64_t> seen;
        seen.reserve(limits.maxPrefixes * 2);
        const std::vector<Prefix>& current = lengths[level];
        for (std::size_t at = 0; at < current.size(); ++at) {
            const Prefix p = current[at];
            for (const OperatorCell& o : operators) {
                if (p.mask & (std::uint32_t{1} << o.index)) continue;
                for (const NumberCell& n : numbers) {
                    const std::uint32_t bit = std::uint32_t{1} << n.index;
                    if (p.mask & bit) continue;
                    const std::int64_t value = applied(p.value, o.kind, n.value);
                    const std::int64_t used = p.used + n.value;
                    if (value > kFar || value < -kFar || hopeless(value, total - used, target)) continue;
                    const std::uint32_t mask = p.mask | bit | (std::uint32_t{1} << o.index);
                    if (next.size() >= limits.maxPrefixes) {
                        // This length is full: its chains still count, its prefixes grow no further.
                        search.complete = false;
                        if (value == target && !found.count(mask))
                            record(rebuilt(lengths, level, static_cast<int>(at), o.index, n.index));
                        continue;
                    }
                    if (!seen.insert(keyOf(mask, value)).second) continue;
                    if (value == target) record(rebuilt(lengths, level, static_cast<int>(at), o.index, n.index));
                    next.push_back({mask, value, used, static_cast<int>(at), o.index, n.index});
                }
            }
        }
        lengths.push_back(std::move(next));
    }

    if (!search.complete) {
        // The move finder's chain, which decides whether the game goes on, is never left out.
        const Pools pools = poolsFromBoard(board);
        std::vector<QuontaNode> path;
        if (hasPath(target, pools.numbers, pools.operators, path)) {
            std::vector<int> chain = boardIndexesForPath(board, path);
            const bool onBoard = std::all_of(chain.begin(), chain.end(),
                                             [](int index) { return index >= 0 && index < kBoardCellCount; });
            if (onBoard && chain.size() == path.size() && found.insert(maskOf(chain)).second)
                search.chains.push_back(chain);
        }
    }
    return search;
}
