/*
 * Searches backwards from the target: hasPath picks the number that ends the chain, works out what
 * the numbers before it must make, and calls itself with fewer numbers and operators. Before that
 * it tries a chain of two numbers, drops hopeless pools and hands pools with one kind of operator
 * to their own routines. The innermost step is appended first, so a chain is worked out strictly
 * from left to right. The path is touched only on success. The first hit wins, so the order of
 * numbers, factor pairs and candidates is part of the result.
 */
#pragma once
// A plain, slow transcription of the move finder's rules: lists and maps copied at every step,
// no memo. It is the reference the fast finder must match verdict for verdict and path for path.
// Where a step reads two ways, it takes the reading under which every path it returns is a valid
// chain; each such place says so. Test code only.

#include "rules/QuontaNode.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace literal {

using Path = std::vector<QuontaNode>;
using NumberMap = std::map<int, int>;
using OperatorMap = std::map<Op, int>;

struct Tuple {
    int first;
    int second;
};

// Counts every hasPath entered, to show how much work the rules ask for.
inline std::uint64_t& hasPathCalls() {
    // The function is inline, so all source files share this one counter. Nothing here resets it:
    // a caller sets it to 0 through the reference before measuring.
    static std::uint64_t calls = 0;
    return calls;
}

inline QuontaNode numberNode(int value) { return QuontaNode{OpNone, value, StoneUp, 0, 0}; }
inline QuontaNode operatorNode(Op op) { return QuontaNode{op, 0, StoneUp, 0, 0}; }

// Pair order decides which product is reported. Up to 9 the table leaves out mirrored pairs; from
// 10 on the loop lists both orders, so 10 gives {2, 5}, {5, 2}, {1, 10}. A mirrored pair needs the
// same two numbers, so it cannot succeed where its twin failed.
inline std::vector<Tuple> factorsForNumber(int t) {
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
    for (int m = 2; m <= t / 2; ++m)
        if (t % m == 0) pairs.push_back({m, t / m});
    pairs.push_back({1, t});
    return pairs;
}

// Ascending with repeats: {2: 2, 5: 1} becomes 2, 2, 5, and a key left at 0 adds nothing.
// Two-number checks fed from here see small numbers first, while hasPath gives its own check a
// descending list.
inline std::vector<int> numbersFromMap(const NumberMap& map) {
    std::vector<int> list;
    for (auto [key, count] : map)
        for (int i = 0; i < count; ++i) list.push_back(key);
    return list;
}

inline std::vector<Op> operatorsFromMap(const OperatorMap& map) {
    std::vector<Op> list;
    for (auto [key, count] : map)
        for (int i = 0; i < count; ++i) list.push_back(key);
    return list;
}

inline NumberMap numberMapOf(const std::vector<int>& numbers) {
    NumberMap map;
    for (int n : numbers) ++map[n];
    return map;
}

inline OperatorMap operatorMapOf(const std::vector<Op>& ops) {
    OperatorMap map;
    for (Op op : ops) ++map[op];
    return map;
}

template <typename Map, typename Key>
int countOf(const Map& map, Key key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

// Taking the last copy leaves the key in the map with a count of 0, so use countOf, not the
// presence of the key, to learn whether a copy is left.
template <typename Map, typename Key>
void takeOne(Map& map, Key key) {
    auto it = map.find(key);
    if (it != map.end() && it->second > 0)
        --it->second;
    else if (it != map.end())
        map.erase(it);
}

inline bool contains(const std::vector<Op>& ops, Op op) { return std::find(ops.begin(), ops.end(), op) != ops.end(); }

// Whether value occurs in numbers at a position other than skip.
inline bool occursElsewhere(const std::vector<int>& numbers, std::size_t skip, int value) {
    for (std::size_t j = 0; j < numbers.size(); ++j)
        if (j != skip && numbers[j] == value) return true;
    return false;
}

inline void addQuontaNodesToSuccessPath(int first, int second, Op op, Path& path) {
    path.push_back(numberNode(first));
    path.push_back(operatorNode(op));
    path.push_back(numberNode(second));
}

inline bool checkFirstAndSecondNumbers(int a, int b, Op op, const NumberMap& n, const OperatorMap& o) {
    const bool numbersHeld = a == b ? countOf(n, a) > 1 : countOf(n, a) > 0 && countOf(n, b) > 0;
    // The presence of the key is enough for the operator because hasPath passes a map fresh from
    // operatorMapOf, where no count is 0.
    return numbersHeld && o.count(op) > 0;
}

// Tries plus, minus, then times, and takes the first hit in the order of numbers, so the caller's
// sorting shapes the chain: for 9, the list 5, 4 gives 5 + 4 and the list 4, 5 gives 4 + 5.
inline bool checkForTwoArguments(int t, const std::vector<int>& numbers, const std::vector<Op>& ops, Path& path) {
    if (numbers.size() < 2 || ops.empty()) return false;
    if (contains(ops, OpPlus)) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int need = t - numbers[i];
            if (occursElsewhere(numbers, i, need)) {
                addQuontaNodesToSuccessPath(numbers[i], need, OpPlus, path);
                return true;
            }
        }
    }
    if (contains(ops, OpMinus)) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int item = numbers[i];
            // With positive numbers, only an item above the target can be the larger of the two,
            // so any other is tried as the smaller. For t = 3, an 8 looks for a 5 and gives 8 - 5,
            // while a 2 looks for a 5 and gives 5 - 2.
            if (item > t) {
                if (occursElsewhere(numbers, i, item - t)) {
                    addQuontaNodesToSuccessPath(item, item - t, OpMinus, path);
                    return true;
                }
            } else if (occursElsewhere(numbers, i, item + t)) {
                addQuontaNodesToSuccessPath(item + t, item, OpMinus, path);
                return true;
            }
        }
    }
    if (contains(ops, OpMultiply)) {
        for (Tuple pair : factorsForNumber(t)) {
            const auto d = std::count(numbers.begin(), numbers.end(), pair.first);
            const auto c = std::count(numbers.begin(), numbers.end(), pair.second);
            if (pair.first == pair.second ? d > 1 : d > 0 && c > 0) {
                addQuontaNodesToSuccessPath(pair.first, pair.second, OpMultiply, path);
                return true;
            }
        }
    }
    return false;
}

// Reserves n and op for the end of the chain and asks whether two of the remaining numbers make t.
// The maps come by value, so the caller's pools stay whole; on success the caller still has to
// append op and n.
inline bool checkSecondNumberWithTwoArgumentsCheck(int t, int n, Op op, NumberMap numbers, OperatorMap ops,
                                                   Path& path) {
    takeOne(numbers, n);
    takeOne(ops, op);
    return checkForTwoArguments(t, numbersFromMap(numbers), operatorsFromMap(ops), path);
}

// Greedy, with no way back: the first number, the largest in a descending list, is always used.
// For 9 from 4, 3, 2 it takes 4, finds 3 + 2 for the remaining 5 and appends + 4. From 9, 4, 3, 2
// it takes 9, then has to make 0 and fails, although 4 + 3 + 2 would do; the fast finder must fail
// there too. The list must not be empty.
inline bool checkForPlusOnly(int t, std::vector<int> numbers, std::vector<Op> ops, Path& path) {
    if (t < *std::max_element(numbers.begin(), numbers.end())) return false;
    const int b = numbers.front();
    const int need = t - b;
    if (std::find(numbers.begin() + 1, numbers.end(), need) != numbers.end()) {
        addQuontaNodesToSuccessPath(b, need, OpPlus, path);
        return true;
    }
    numbers.erase(numbers.begin());
    ops.erase(ops.begin());
    if (numbers.empty() || ops.empty()) return false;
    if (!checkForPlusOnly(need, numbers, ops, path)) return false;
    path.push_back(operatorNode(OpPlus));
    path.push_back(numberNode(b));
    return true;
}

inline bool checkForMinusOnly(int t, const std::vector<int>& numbers, const std::vector<Op>&, Path& path) {
    if (*std::max_element(numbers.begin(), numbers.end()) < t) return false;
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = sorted.size(); i-- > 0;) {
        const int item = sorted[i];
        // From here down, the partner item - t would be 0 or less, so no smaller item can succeed
        // either.
        if (item <= t) return false;
        // Reading: "anywhere in the sorted copy" other than the item itself; the two differ only
        // for a target of 0, where the item would be used twice.
        if (occursElsewhere(sorted, i, item - t)) {
            addQuontaNodesToSuccessPath(item, item - t, OpMinus, path);
            return true;
        }
    }
    return false;
}

// Peels off factors in ascending order. For 24 from 2, 3, 4 with two operators, 2 leaves 12, the
// recursion finds 3 x 4, and the chain becomes 3 x 4 x 2. No number may be 0, since t % c would
// divide by it.
inline bool checkForMultiply(int t, const NumberMap& numbers, const std::vector<Op>& ops, Path& path) {
    NumberMap working = numbers;
    for (auto [c, k] : numbers) {
        if (k <= 0) continue;
        if (ops.empty() || t % c != 0) continue;
        const int q = t / c;
        if ((q != c && countOf(numbers, q) > 0) || (q == c && k > 1)) {
            addQuontaNodesToSuccessPath(c, q, OpMultiply, path);
            return true;
        }
        if (c == 1) continue;
        // The working map is not refilled between rounds: a later factor recurses without one copy
        // of each factor peeled earlier in this loop.
        takeOne(working, c);
        if (numbersFromMap(working).empty() || ops.size() < 2) continue;
        std::vector<Op> fewer(ops.begin() + 1, ops.end());
        if (checkForMultiply(q, working, fewer, path)) {
            path.push_back(operatorNode(OpMultiply));
            path.push_back(numberNode(c));
            return true;
        }
    }
    return false;
}

inline bool checkForMultiplyOnly(int t, const std::vector<int>& numbers, const std::vector<Op>& ops, Path& path) {
    return checkForMultiply(t, numberMapOf(numbers), ops, path);
}

inline bool hasPath(int t, const std::vector<int>& numberPool, const std::vector<Op>& operatorPool, Path& path) {
    ++hasPathCalls();
    if (numberPool.size() < 2 || operatorPool.empty()) return false;
    std::vector<Op> ops = operatorPool;
    std::sort(ops.begin(), ops.end());
    std::vector<int> numbers = numberPool;
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());

    // Must come before the shortcuts, which could reject a pool this answers: 1 from 1, 1 with
    // plus and times is 1 x 1, yet no number there is below the target.
    if (checkForTwoArguments(t, numbers, ops, path)) return true;
    auto all = [&](Op op) { return std::all_of(ops.begin(), ops.end(), [op](Op o) { return o == op; }); };
    if (all(OpPlus)) return checkForPlusOnly(t, numbers, ops, path);
    // Without minus, a chain of positive numbers cannot come down again, so it needs a number
    // below t to grow from.
    if (!contains(ops, OpMinus) && std::none_of(numbers.begin(), numbers.end(), [t](int n) { return n < t; }))
        return false;
    if (t % 2 != 0 && std::all_of(numbers.begin(), numbers.end(), [](int n) { return n % 2 == 0; })) return false;
    if (all(OpMinus)) return checkForMinusOnly(t, numbers, ops, path);
    if (all(OpMultiply)) return checkForMultiplyOnly(t, numbers, ops, path);
    if (numbers.size() == 2) return false;

    const NumberMap numberMap = numberMapOf(numbers);
    const OperatorMap operatorMap = operatorMapOf(ops);
    const int maxN = numbers.front();
    const int minN = numbers.back();

    struct Candidate {
        Op op;
        int value;
    };
    // Each distinct number is tried once as the end of the chain, smallest first. All the cheap
    // checks for n run before any of its candidates is searched deeper.
    for (const auto& entry : numberMap) {
        const int n = entry.first;  // a named copy: lambdas below cannot capture a structured binding
        std::vector<Candidate> candidates;
        auto record = [&](Op op, int value) {
            // A value outside the pool's range goes to the front, so the last such value recorded
            // is tried first. For 9 from 2, 2, 2, 3 with two pluses and a times, n = 3 records
            // (plus, 6) and (times, 3); 6 is above 3 and goes first. Times 1 stays at the back, as
            // it leaves the target unchanged.
            const bool outside = value < minN || value > maxN;
            if (outside && !(op == OpMultiply && n == 1))
                candidates.insert(candidates.begin(), {op, value});
            else
                candidates.push_back({op, value});
        };

        if (operatorMap.count(OpPlus)) {
            const int rest = t - n;
            if (checkFirstAndSecondNumbers(n, rest, OpPlus, numberMap, operatorMap)) {
                addQuontaNodesToSuccessPath(n, rest, OpPlus, path);
                return true;
            }
            // Reading: the candidate belongs to the "rest above 0" branch, like the check before it.
            if (rest > 0) {
                if (checkSecondNumberWithTwoArgumentsCheck(rest, n, OpPlus, numberMap, operatorMap, path)) {
                    path.push_back(operatorNode(OpPlus));
                    path.push_back(numberNode(n));
                    return true;
                }
                record(OpPlus, rest);
            }
        }
        if (operatorMap.count(OpMinus)) {
            const int sum = t + n;
            if (checkFirstAndSecondNumbers(n, sum, OpMinus, numberMap, operatorMap)) {
                // Reading: sum - n, which is "the larger minus the smaller" for every target of 0 or
                // more and the only form that makes the target when it is negative.
                addQuontaNodesToSuccessPath(sum, n, OpMinus, path);
                return true;
            }
            // For 9 from 6, 2, 5 with plus and minus, n = 2 needs 11 before it; 5 + 6 makes that,
            // giving 5 + 6 - 2.
            if (checkSecondNumberWithTwoArgumentsCheck(sum, n, OpMinus, numberMap, operatorMap, path)) {
                path.push_back(operatorNode(OpMinus));
                path.push_back(numberNode(n));
                return true;
            }
            record(OpMinus, sum);
        }
        if (operatorMap.count(OpMultiply) && t % n == 0) {
            const int q = t / n;
            if ((q == n && countOf(numberMap, n) > 1) ||
                checkFirstAndSecondNumbers(n, q, OpMultiply, numberMap, operatorMap)) {
                addQuontaNodesToSuccessPath(n, q, OpMultiply, path);
                return true;
            }
            if (checkSecondNumberWithTwoArgumentsCheck(q, n, OpMultiply, numberMap, operatorMap, path)) {
                path.push_back(operatorNode(OpMultiply));
                path.push_back(numberNode(n));
                return true;
            }
            record(OpMultiply, q);
        }

        for (const Candidate& candidate : candidates) {
            NumberMap restNumbers = numberMap;
            OperatorMap restOps = operatorMap;
            takeOne(restNumbers, n);
            takeOne(restOps, candidate.op);
            if (countOf(restNumbers, n) > 0 && countOf(restOps, OpPlus) > 0) {
                if (candidate.value % n == 0) {
                    // Copies of n alone may make the value. For 9 from nine 1s, (plus, 8) gives m
                    // = 8, which needs the eight 1s left and seven more pluses.
                    const int m = candidate.value / n;
                    // Reading: at least one copy of n; m of 0 or less would start the path on an
                    // operator (reachable only from a target of 0 or less).
                    if (m >= 1 && m <= countOf(restNumbers, n) && countOf(restOps, OpPlus) >= m - 1) {
                        for (int i = 0; i < m; ++i) {
                            if (i > 0) path.push_back(operatorNode(OpPlus));
                            path.push_back(numberNode(n));
                        }
                        path.push_back(operatorNode(candidate.op));
                        path.push_back(numberNode(n));
                        return true;
                    }
                } else {
                    // The value is no multiple of n, so every remaining copy of n leaves the
                    // deeper search. For (plus, 7) with n = 2 from 2, 2, 2, 3, only the 3 goes on,
                    // and one number cannot form a chain.
                    restNumbers.erase(n);
                }
            }
            const auto numbersLeft = numbersFromMap(restNumbers);
            const auto opsLeft = operatorsFromMap(restOps);
            if (numbersLeft.empty() || opsLeft.empty()) continue;
            // The qualifier keeps argument-dependent lookup through Op and QuontaNode from also
            // finding the fast finder's hasPath where a test includes both.
            if (literal::hasPath(candidate.value, numbersLeft, opsLeft, path)) {
                // Times 1 is left out of the chain, although its 1 and its operator were taken
                // from the pools.
                if (!(candidate.op == OpMultiply && n == 1)) {
                    path.push_back(operatorNode(candidate.op));
                    path.push_back(numberNode(n));
                }
                return true;
            }
        }
    }
    return false;
}

}  // namespace literal
