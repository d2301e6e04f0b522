/*
 * Fills runs of board cells and makes single ones, taking chances from a RandomSource and integers
 * from an IntegerPicker seeded by that source. The run function appends cell by cell and, when
 * asked, passes the index of its first new cell to the fix step, so cells already in the vector
 * stay as they were. The overloads without a source build a SystemRandomSource for the call and
 * forward to their counterparts.
 */
#include "rules/TileGenerator.h"

#include <cstddef>

namespace {

constexpr double kNumberChance = 0.55;

// k indexes the table directly, so it must be 0 to 2, the range that both callers pick from.
Op operatorForPick(int k) {
    static constexpr Op kByPick[] = {OpPlus, OpMinus, OpMultiply};
    return kByPick[k];
}

// Points fix 2 at the cells as they stand after fix 1: when the only 1 of the run has just become
// the 8, the run holds no 1 any more and must get one elsewhere.
void applyNewBoardFixes(std::vector<QuontaNode>& cells, std::size_t first) {
    auto hasNumber = [&](int value) {
        for (std::size_t i = first; i < cells.size(); ++i)
            if (cells[i].isNumber() && cells[i].number == value) return true;
        return false;
    };
    auto firstNumberOtherThan = [&](int value) -> QuontaNode* {
        for (std::size_t i = first; i < cells.size(); ++i)
            if (cells[i].isNumber() && cells[i].number != value) return &cells[i];
        return nullptr;
    };

    // Traced on a run 1, 5: no 8, so the 1 becomes 8; now no 1 is left, so the 5 becomes 1. A run
    // whose only number is 4 ends as a single 8 and gets no 1.
    if (!hasNumber(8))
        if (QuontaNode* cell = firstNumberOtherThan(8)) cell->number = 8;
    // Passing over 8s here keeps the 8 that the step above has just secured.
    if (!hasNumber(1))
        if (QuontaNode* cell = firstNumberOtherThan(8)) cell->number = 1;

    bool hasPlus = false;
    QuontaNode* firstOperator = nullptr;
    for (std::size_t i = first; i < cells.size(); ++i) {
        if (!cells[i].isOperator()) continue;
        hasPlus = hasPlus || cells[i].op == OpPlus;
        if (!firstOperator) firstOperator = &cells[i];
    }
    if (!hasPlus && firstOperator) firstOperator->op = OpPlus;
}

}  // namespace

void generateRandomNumbersAndOperators(int count, std::vector<QuontaNode>& cells, bool guarantee,
                                       StonePossibilities stoneOdds, GoldPossibilities goldOdds,
                                       RandomSource& random) {
    if (count <= 0) return;
    IntegerPicker picker(random.engineSeed());
    const double blockChance = stoneChance(stoneOdds);
    const double numberGoldChance = goldChance(goldOdds);
    const std::size_t first = cells.size();
    cells.reserve(first + static_cast<std::size_t>(count));

    for (int i = 0; i < count; ++i) {
        // A block takes the whole cell, so the other chances share what is left: at StoneChance50
        // a cell is a number with 0.5 * 0.55 = 0.275.
        if (stoneOdds != StoneChanceNone && random.oddsDraw() < blockChance) {
            cells.push_back(QuontaNode::blockCell(static_cast<StoneDirections>(picker.pick(0, 3))));
            continue;
        }
        if (random.oddsDraw() < kNumberChance) {
            const int value = picker.pick(1, 9);
            // Drawn for every number, even at chance 0, so changing the gold odds does not change
            // how many draws a run makes.
            const bool gold = random.oddsDraw() < numberGoldChance;
            cells.push_back(QuontaNode::numberCell(value, gold));
        } else {
            cells.push_back(QuontaNode::operatorCell(operatorForPick(picker.pick(0, 2))));
        }
    }
    if (guarantee) applyNewBoardFixes(cells, first);
}

void generateRandomNumbersAndOperators(int count, std::vector<QuontaNode>& cells, bool guarantee,
                                       StonePossibilities stoneOdds, GoldPossibilities goldOdds) {
    SystemRandomSource random;
    generateRandomNumbersAndOperators(count, cells, guarantee, stoneOdds, goldOdds, random);
}

QuontaNode generateRandomNumber(RandomSource& random) {
    IntegerPicker picker(random.engineSeed());
    return QuontaNode::numberCell(picker.pick(1, 9));
}

QuontaNode generateRandomNumber() {
    SystemRandomSource random;
    return generateRandomNumber(random);
}

QuontaNode generateRandomOperator(RandomSource& random) {
    IntegerPicker picker(random.engineSeed());
    return QuontaNode::operatorCell(operatorForPick(picker.pick(0, 2)));
}

QuontaNode generateRandomOperator() {
    SystemRandomSource random;
    return generateRandomOperator(random);
}
