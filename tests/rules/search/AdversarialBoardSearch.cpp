// Searches for board pools (at most 25 cells, numbers 1..9 and the three operators) on which the
// move finder works hardest, by restarts and hill-climbing, and prints the worst as fixture lines.
// The climb follows the plain rules' call count ("calls") or the fast finder's own time ("time":
// the boards that are hard for the memoised search are not the ones that are hard for the plain
// rules). Restarts draw pools of every size with a random operator mix and a few repeated small
// values. Every pool visited is also run through the plain rules, and any disagreement stops the
// search with a non-zero exit.
//
//   adversarial_board_search [rounds=400] [seed=1] [calls|time] [target=9]

#include "rules/MoveFinder.h"
#include "tests/rules/LiteralMoveFinder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct Candidate {
    std::array<int, 10> numbers{};  // count of each value 1..9
    std::array<int, 3> ops{};       // plus, multiply, minus
    std::uint64_t calls = 0;
    double fastMicros = 0;
    bool found = false;

    int cells() const {
        int total = 0;
        for (int v = 1; v <= 9; ++v) total += numbers[v];
        for (int c : ops) total += c;
        return total;
    }
    std::vector<int> numberList() const {
        std::vector<int> list;
        for (int v = 1; v <= 9; ++v)
            for (int i = 0; i < numbers[v]; ++i) list.push_back(v);
        return list;
    }
    std::vector<Op> opList() const {
        static constexpr Op kinds[] = {OpPlus, OpMultiply, OpMinus};
        std::vector<Op> list;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < ops[k]; ++i) list.push_back(kinds[k]);
        return list;
    }
    bool operator<(const Candidate& other) const {
        return std::tie(numbers, ops) < std::tie(other.numbers, other.ops);
    }
};

int target = 9;
bool byTime = false;

// The figure the climb maximises.
double cost(const Candidate& c) { return byTime ? c.fastMicros : static_cast<double>(c.calls); }

bool evaluate(Candidate& c) {
    const auto numbers = c.numberList();
    const auto ops = c.opList();
    std::vector<QuontaNode> literalPath;
    literal::hasPathCalls() = 0;
    const bool literalFound = literal::hasPath(target, numbers, ops, literalPath);
    c.calls = literal::hasPathCalls();

    double best = 1e18;
    std::vector<QuontaNode> path;
    bool found = false;
    for (int run = 0; run < 3; ++run) {
        path.clear();
        const auto start = std::chrono::steady_clock::now();
        found = hasPath(target, numbers, ops, path);
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - start).count());
    }
    c.fastMicros = best;
    c.found = found;
    return found == literalFound && path == literalPath;
}

void print(const Candidate& c) {
    std::printf("    {{");
    const auto numbers = c.numberList();
    for (std::size_t i = 0; i < numbers.size(); ++i) std::printf("%s%d", i ? ", " : "", numbers[i]);
    std::printf("}, {");
    const char* names[] = {"OpPlus", "OpMultiply", "OpMinus"};
    bool first = true;
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < c.ops[k]; ++i, first = false) std::printf("%s%s", first ? "" : ", ", names[k]);
    std::printf("}, %s},  // %llu rule calls, %.1f us fast\n", c.found ? "true" : "false",
                static_cast<unsigned long long>(c.calls), c.fastMicros);
}

Candidate mutate(const Candidate& from, std::mt19937& random) {
    Candidate next = from;
    for (;;) {
        next = from;
        // Slot 1..9 a number value, 10..12 an operator kind; 0 is "nothing" (grow or shrink).
        const int take = static_cast<int>(random() % 13), give = static_cast<int>(random() % 13);
        auto slot = [&](int s) -> int* { return s == 0 ? nullptr : s <= 9 ? &next.numbers[s] : &next.ops[s - 10]; };
        if (take == give) continue;
        if (int* t = slot(take)) {
            if (*t == 0) continue;
            --*t;
        }
        if (int* g = slot(give)) ++*g;
        if (next.cells() <= 25 && next.cells() >= 3) return next;
    }
}

Candidate randomStart(std::mt19937& random) {
    Candidate c;
    const int numberCount = 3 + static_cast<int>(random() % 20);
    const int distinct = 1 + static_cast<int>(random() % 4);
    const int largest = 1 + static_cast<int>(random() % 9);
    int values[4];
    for (int& v : values) v = 1 + static_cast<int>(random() % static_cast<unsigned>(largest));
    for (int i = 0; i < numberCount; ++i) ++c.numbers[values[random() % static_cast<unsigned>(distinct)]];
    // Mixes from one kind alone to all three evenly.
    std::discrete_distribution<int> kind({1.0 + random() % 8, 1.0 + random() % 8, 1.0 + random() % 8});
    const int opCount = 1 + static_cast<int>(random() % static_cast<unsigned>(25 - numberCount));
    for (int i = 0; i < opCount; ++i) ++c.ops[kind(random)];
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 400;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    byTime = argc > 3 && std::string(argv[3]) == "time";
    if (argc > 4) target = std::atoi(argv[4]);

    Candidate seed;  // twelve 1s and a 2, three pluses, four multiplies, five minuses
    seed.numbers[1] = 12;
    seed.numbers[2] = 1;
    seed.ops = {3, 4, 5};

    std::set<Candidate> seen;
    std::vector<Candidate> worst;
    Candidate current = seed;
    if (!evaluate(current)) return std::puts("fast finder disagrees with the rules on the seed board"), 1;
    seen.insert(current);
    worst.push_back(current);
    for (int round = 0; round < rounds; ++round) {
        Candidate next = round % 50 == 49 ? randomStart(random) : mutate(current, random);
        if (!seen.insert(next).second) continue;
        if (!evaluate(next)) {
            std::puts("fast finder disagrees with the rules on:");
            print(next);
            return 1;
        }
        worst.push_back(next);
        if (cost(next) >= cost(current) || round % 50 == 49) current = next;
    }
    std::sort(worst.begin(), worst.end(), [](const Candidate& a, const Candidate& b) { return a.calls > b.calls; });
    std::printf("%zu pools searched; the worst by rule calls:\n", seen.size());
    for (std::size_t i = 0; i < worst.size() && i < 8; ++i) print(worst[i]);
    std::sort(worst.begin(), worst.end(),
              [](const Candidate& a, const Candidate& b) { return a.fastMicros > b.fastMicros; });
    std::printf("the worst by fast-finder time:\n");
    for (std::size_t i = 0; i < worst.size() && i < 8; ++i) print(worst[i]);
    return 0;
}
