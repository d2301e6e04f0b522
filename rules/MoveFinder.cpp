#include "rules/MoveFinder.h"

#include <cstdint>
#include <vector>

#include "rules/MoveFinderBounds.h"
#include "rules/MoveFinderMemo.h"
#include "rules/MoveFinderPool.h"

// The search works on count arrays (how many of each value 1..9, how many of each operator)
// instead of copied lists and maps; every list the rules walk is sorted, so walking the values of
// a count array in the same direction visits the same numbers in the same order. Targets are
// 64-bit so that t + n never overflows whatever target a caller passes.
// The failure memo (MoveFinderMemo.h) keeps adversarial boards from freezing a frame; the quick
// verdicts of MoveFinderBounds.h cut the searches the rules would lose anyway.

namespace {

using namespace move_finder_detail;

QuontaNode numberNode(Target value) { return QuontaNode::numberCell(static_cast<int>(value)); }

void appendTriple(Path& path, Target first, int kind, Target second) {
    path.push_back(numberNode(first));
    path.push_back(QuontaNode::operatorCell(kOpOfIndex[kind]));
    path.push_back(numberNode(second));
}

void appendTail(Path& path, int kind, int n) {
    path.push_back(QuontaNode::operatorCell(kOpOfIndex[kind]));
    path.push_back(numberNode(n));
}

// x op y answers. Walks the numbers descending (as hasPath sorts them) or ascending (as a list
// rebuilt from a count map comes back).
bool checkForTwoArguments(Target t, const Pool& pool, bool descending, Path& path) {
    const Counts& n = pool.numbers;
    if (n.total < 2 || pool.opTotal == 0) return false;
    auto valueAt = [descending](int i) { return descending ? 9 - i : 1 + i; };
    if (pool.hasOp(kPlus)) {
        for (int i = 0; i < 9; ++i) {
            const int v = valueAt(i);
            if (n.of[v] == 0) continue;
            if (n.heldBesides(t - v, v)) {
                appendTriple(path, v, kPlus, t - v);
                return true;
            }
        }
    }
    if (pool.hasOp(kMinus)) {
        for (int i = 0; i < 9; ++i) {
            const int v = valueAt(i);
            if (n.of[v] == 0) continue;
            if (v > t) {
                if (n.heldBesides(v - t, v)) {
                    appendTriple(path, v, kMinus, v - t);
                    return true;
                }
            } else if (n.heldBesides(v + t, v)) {
                appendTriple(path, v + t, kMinus, v);
                return true;
            }
        }
    }
    if (pool.hasOp(kMultiply) && t >= 1) {
        // factorsForNumber's pairs, less those no pool of 1..9 can hold; (m, t/m) and its mirror
        // are held together, and the one with the smaller m comes first, as in the table.
        for (int m = 2; m <= 9 && m <= t / 2; ++m) {
            if (t % m != 0 || t / m > 9) continue;
            const Target c = t / m;
            if (m == c ? n.of[m] > 1 : n.of[m] > 0 && n.count(c) > 0) {
                appendTriple(path, m, kMultiply, c);
                return true;
            }
        }
        if (t <= 9 && (t == 1 ? n.of[1] > 1 : n.of[1] > 0 && n.count(t) > 0)) {
            appendTriple(path, 1, kMultiply, t);
            return true;
        }
    }
    return false;
}

bool checkFirstAndSecondNumbers(Target a, Target b, int kind, const Pool& pool) {
    const Counts& n = pool.numbers;
    const bool held = a == b ? n.count(a) > 1 : n.count(a) > 0 && n.count(b) > 0;
    return held && pool.hasOp(kind);
}

// Three-cell answers for t from what is left after one n and one operator of `kind` are used.
bool checkSecondNumberWithTwoArgumentsCheck(Target t, int n, int kind, Pool pool, Path& path) {
    pool.numbers.takeOne(n);
    pool.takeOp(kind);
    // Asked for every number at every level of the deep search, and almost always in vain.
    if (!anyPairMakes(t, pool)) return false;
    return checkForTwoArguments(t, pool, /*descending=*/false, path);
}

// Greedy sum that always spends the largest number left.
bool checkForPlusOnly(Target t, Pool pool, Path& path) {
    const int b = pool.numbers.largest();
    if (t < b) return false;
    const Target need = t - b;
    if (pool.numbers.heldBesides(need, b)) {
        appendTriple(path, b, kPlus, need);
        return true;
    }
    pool.numbers.takeOne(b);
    pool.takeOp(kPlus);
    if (pool.numbers.total == 0 || pool.opTotal == 0) return false;
    if (!checkForPlusOnly(need, pool, path)) return false;
    appendTail(path, kPlus, b);
    return true;
}

bool checkForMinusOnly(Target t, const Pool& pool, Path& path) {
    const Counts& n = pool.numbers;
    if (n.largest() < t) return false;
    for (int v = 9; v >= 1; --v) {
        if (n.of[v] == 0) continue;
        if (v <= t) return false;
        if (n.heldBesides(v - t, v)) {
            appendTriple(path, v, kMinus, v - t);
            return true;
        }
    }
    return false;
}

// Products. Each key that goes on to recurse takes one copy of itself out of the working counts
// for good, so later keys no longer build products with it.
bool checkForMultiply(Target t, const Counts& numbers, int ops, Path& path) {
    Counts working = numbers;
    for (int c = 1; c <= 9; ++c) {
        const int k = numbers.of[c];
        if (k == 0) continue;
        if (ops == 0 || t % c != 0) continue;
        const Target q = t / c;
        if ((q != c && numbers.count(q) > 0) || (q == c && k > 1)) {
            appendTriple(path, c, kMultiply, q);
            return true;
        }
        if (c == 1) continue;
        working.takeOne(c);
        if (working.total == 0 || ops < 2) continue;
        if (checkForMultiply(q, working, ops - 1, path)) {
            appendTail(path, kMultiply, c);
            return true;
        }
    }
    return false;
}

// `pairsTried`: the caller already knows no x op y answer for t exists in this pool.
bool hasPathIn(Target t, const Pool& pool, FailureMemo& memo, Path& path, bool pairsTried = false);

// Step 10: for each number n ascending, chains ending in "+ n", "- n" or "x n", first as three
// cells, then as a longer chain for the deferred value.
bool generalSearch(Target t, const Pool& pool, FailureMemo& memo, Path& path) {
    const Counts& numbers = pool.numbers;
    const int minN = numbers.smallest();
    const int maxN = numbers.largest();

    struct Candidate {
        int kind;
        Target value;
    };
    for (int n = 1; n <= 9; ++n) {
        if (numbers.of[n] == 0) continue;
        // Out-of-range candidates go to the front (latest first), in-range ones to the back.
        Candidate candidates[3];
        int count = 0;
        Candidate outside[3], inside[3];
        int outsideCount = 0, insideCount = 0;
        auto record = [&](int kind, Target value) {
            const bool isOutside = value < minN || value > maxN;
            if (isOutside && !(kind == kMultiply && n == 1))
                outside[outsideCount++] = Candidate{kind, value};
            else
                inside[insideCount++] = Candidate{kind, value};
        };

        if (pool.hasOp(kPlus)) {
            const Target rest = t - n;
            if (checkFirstAndSecondNumbers(n, rest, kPlus, pool)) {
                appendTriple(path, n, kPlus, rest);
                return true;
            }
            if (rest > 0) {
                if (checkSecondNumberWithTwoArgumentsCheck(rest, n, kPlus, pool, path)) {
                    appendTail(path, kPlus, n);
                    return true;
                }
                record(kPlus, rest);
            }
        }
        if (pool.hasOp(kMinus)) {
            const Target sum = t + n;
            if (checkFirstAndSecondNumbers(n, sum, kMinus, pool)) {
                appendTriple(path, sum, kMinus, n);
                return true;
            }
            if (checkSecondNumberWithTwoArgumentsCheck(sum, n, kMinus, pool, path)) {
                appendTail(path, kMinus, n);
                return true;
            }
            record(kMinus, sum);
        }
        if (pool.hasOp(kMultiply) && t % n == 0) {
            const Target q = t / n;
            if ((q == n && numbers.of[n] > 1) || checkFirstAndSecondNumbers(n, q, kMultiply, pool)) {
                appendTriple(path, n, kMultiply, q);
                return true;
            }
            if (checkSecondNumberWithTwoArgumentsCheck(q, n, kMultiply, pool, path)) {
                appendTail(path, kMultiply, n);
                return true;
            }
            record(kMultiply, q);
        }

        for (int i = outsideCount; i-- > 0;) candidates[count++] = outside[i];
        for (int i = 0; i < insideCount; ++i) candidates[count++] = inside[i];

        for (int i = 0; i < count; ++i) {
            const Candidate candidate = candidates[i];
            Pool rest = pool;
            rest.numbers.takeOne(n);
            rest.takeOp(candidate.kind);
            if (rest.numbers.of[n] > 0 && rest.hasOp(kPlus)) {
                if (candidate.value % n == 0) {
                    // v as n + n + ... + n: m copies joined by m - 1 pluses.
                    const Target m = candidate.value / n;
                    if (m >= 1 && m <= rest.numbers.of[n] && rest.ops[kPlus] >= m - 1) {
                        for (Target copy = 0; copy < m; ++copy) {
                            if (copy > 0) path.push_back(QuontaNode::operatorCell(OpPlus));
                            path.push_back(numberNode(n));
                        }
                        appendTail(path, candidate.kind, n);
                        return true;
                    }
                } else {
                    rest.numbers.total -= rest.numbers.of[n];
                    rest.numbers.of[n] = 0;
                }
            }
            if (rest.numbers.total == 0 || rest.opTotal == 0) continue;
            // A candidate is recorded only once the three-cell answers for its value failed on
            // the pool less n and op, which holds `rest`: the recursion need not try them again.
            if (hasPathIn(candidate.value, rest, memo, path, /*pairsTried=*/true)) {
                // v x 1 is v: the inner chain already makes the target.
                if (!(candidate.kind == kMultiply && n == 1)) appendTail(path, candidate.kind, n);
                return true;
            }
        }
    }
    return false;
}

bool hasPathIn(Target t, const Pool& pool, FailureMemo& memo, Path& path, bool pairsTried) {
    const Counts& numbers = pool.numbers;
    if (numbers.total < 2 || pool.opTotal == 0) return false;
    if (!pairsTried && checkForTwoArguments(t, pool, /*descending=*/true, path)) return true;
    if (pool.onlyOp(kPlus)) return checkForPlusOnly(t, pool, path);
    if (!pool.hasOp(kMinus) && numbers.smallest() >= t) return false;
    if (t % 2 != 0) {
        bool allEven = true;
        for (int v = 1; v <= 9; v += 2) allEven = allEven && numbers.of[v] == 0;
        if (allEven) return false;
    }
    if (pool.onlyOp(kMinus)) return checkForMinusOnly(t, pool, path);
    if (pool.onlyOp(kMultiply)) return checkForMultiply(t, numbers, pool.opTotal, path);
    if (numbers.total == 2) return false;

    // Every answer the search returns is a chain of this pool, so a target beyond every chain's
    // reach fails the whole search: deciding it here changes no verdict and no path, and it cuts
    // the deep searches that many minuses (targets t + n, t + n + n, ...) would make.
    if (t > largestReachable(pool)) return false;
    if (memo.contains(t, pool)) return false;
    if (generalSearch(t, pool, memo, path)) return true;
    memo.insert(t, pool);
    return false;
}

}  // namespace

std::vector<Tuple> factorsForNumber(int t) {
    switch (t) {
        case 1: return {{1, 1}};
        case 2: return {{1, 2}};
        case 3: return {{1, 3}};
        case 4: return {{2, 2}, {1, 4}};
        case 5: return {{1, 5}};
        case 6: return {{2, 3}, {1, 6}};
        case 7: return {{1, 7}};
        case 8: return {{2, 4}, {1, 8}};
        case 9: return {{3, 3}, {1, 9}};
        default: break;
    }
    std::vector<Tuple> pairs;
    if (t <= 0) return pairs;
    // Divisors up to sqrt(t) find the rest as t / d, so a huge t costs sqrt(t), not t / 2.
    std::vector<int> small;
    for (int d = 2; static_cast<std::int64_t>(d) * d <= t; ++d)
        if (t % d == 0) small.push_back(d);
    for (int d : small) pairs.push_back({d, t / d});
    for (auto it = small.rbegin(); it != small.rend(); ++it)
        if (*it != t / *it) pairs.push_back({t / *it, *it});
    pairs.push_back({1, t});
    return pairs;
}

bool hasPath(int target, const std::vector<int>& numbers, const std::vector<Op>& operators,
             std::vector<QuontaNode>& path) {
    Pool pool;
    for (int value : numbers) {
        if (value < 1 || value > 9) continue;
        ++pool.numbers.of[value];
        ++pool.numbers.total;
    }
    for (Op op : operators) {
        const int kind = op == OpPlus ? kPlus : op == OpMultiply ? kMultiply : op == OpMinus ? kMinus : -1;
        if (kind < 0) continue;
        ++pool.ops[kind];
        ++pool.opTotal;
    }
    FailureMemo memo;
    return hasPathIn(target, pool, memo, path);
}

Pools poolsFromBoard(const Board& board) {
    Pools pools;
    for (const auto& [index, cell] : board) {
        if (cell.isNumber())
            pools.numbers.push_back(cell.number);
        else if (cell.isOperator())
            pools.operators.push_back(cell.op);
    }
    return pools;
}

std::vector<int> boardIndexesForPath(const Board& board, const std::vector<QuontaNode>& path) {
    std::vector<int> indexes;
    std::vector<int> used;
    for (const QuontaNode& wanted : path) {
        for (const auto& [index, cell] : board) {
            if (!(cell == wanted)) continue;
            bool taken = false;
            for (int u : used) taken = taken || u == index;
            if (taken) continue;
            used.push_back(index);
            indexes.push_back(index);
            break;
        }
    }
    return indexes;
}
