// Pools of up to 25 cells from the fuzzer's bytes: the finder must never crash, every chain it
// returns must be one the pools can make, and on small pools it must agree with the plain rules.

#include "rules/MoveFinder.h"
#include "tests/rules/LiteralMoveFinder.h"
#include "tests/rules/PathCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: the target, 9 most of the time, else -20 .. 59.
    const int target = data[0] < 128 ? 9 : static_cast<int>(data[0] % 80) - 20;
    std::vector<int> numbers;
    std::vector<Op> operators;
    static constexpr Op kinds[] = {OpPlus, OpMultiply, OpMinus};
    for (std::size_t i = 1; i < size && i <= 25; ++i) {
        const std::uint8_t b = data[i];
        if (b % 4 == 3)
            operators.push_back(kinds[(b / 4) % 3]);
        else
            numbers.push_back(1 + (b / 4) % 9);
    }

    std::vector<QuontaNode> path;
    const bool found = hasPath(target, numbers, operators, path);
    if (found) {
        const std::string fault = rules_test::chainFault(path, target, numbers, operators);
        if (!fault.empty()) {
            std::fprintf(stderr, "invalid chain \"%s\": %s\n", rules_test::pathText(path).c_str(), fault.c_str());
            std::abort();
        }
    } else if (!path.empty()) {
        std::abort();
    }
    if (numbers.size() + operators.size() <= 16) {
        std::vector<QuontaNode> literalPath;
        const bool literalFound = literal::hasPath(target, numbers, operators, literalPath);
        if (literalFound != found || literalPath != path) {
            std::fprintf(stderr, "fast \"%s\" but rules \"%s\"\n", rules_test::pathText(path).c_str(),
                         rules_test::pathText(literalPath).c_str());
            std::abort();
        }
    }
    return 0;
}
