/*
 * Holds one mission's progress towards its target and answers questions about the cells a turn
 * removed. update hands the event to MissionProgress together with the mission itself, while the
 * static methods are tests that change nothing. They look removed indexes up in the board, so the
 * board passed in must still hold those cells; the row and column tests need only the indexes and
 * the width.
 */
#include "campaign/Mission.h"

#include "campaign/MissionCatalogue.h"
#include "campaign/MissionProgress.h"
#include "rules/Evaluation.h"

#include <algorithm>
#include <set>

namespace {

// The cell at `index`, or the all-zero cell the evaluation also reads for a missing index.
QuontaNode cellAt(const Board& board, int index) {
    const auto found = board.find(index);
    return found == board.end() ? QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0} : found->second;
}

// True when every cell of one line is removed; `indexOf(line, k)` names the k-th cell of a line.
template <typename IndexOf>
bool removedALine(const std::vector<int>& removed, int width, IndexOf indexOf) {
    if (width <= 0) return false;
    // A set counts a repeated index once, so the size test below compares distinct cells with the
    // width.
    const std::set<int> gone(removed.begin(), removed.end());
    if (gone.size() < static_cast<std::size_t>(width)) return false;
    // Lines and cells both run to width, so the board is taken to be square.
    for (int line = 0; line < width; ++line) {
        bool whole = true;
        for (int k = 0; k < width && whole; ++k) whole = gone.count(indexOf(line, k)) > 0;
        if (whole) return true;
    }
    return false;
}

}  // namespace

Mission::Mission(MissionIdentifier identifier_)
    : progress(0), target(MissionCatalogue::targetFor(identifier_)), identifier(identifier_) {}

std::string Mission::stringRepresentation() const { return MissionCatalogue::textFor(identifier); }

int Mission::progressPercentage() const {
    // Also keeps a target of 0 from reaching the division below.
    if (target <= 0 || progress <= 0) return 0;
    if (progress >= target) return 100;
    // Widened before multiplying so that a large progress times 100 does not overflow an int. 59
    // of 60 gives 98, the fraction dropped.
    return static_cast<int>(static_cast<long long>(progress) * 100 / target);
}

bool Mission::update(int score, int turns, const std::vector<int>& removed, const Board& board,
                     int width, GameEvent event) {
    return MissionProgress::update(*this, score, turns, removed, board, width, event);
}

bool Mission::madeNine(const std::vector<int>& removed, const Board& board) {
    std::vector<int> chain;
    chain.reserve(removed.size());
    for (int index : removed) {
        // Blocks are left out of the sum, and the other cells keep the order in which they were
        // removed, which is the order the evaluation reads them in.
        if (!cellAt(board, index).isBlock()) chain.push_back(index);
    }
    // The shortest chain is number, operator, number, as in 4 + 5. The length is tested first
    // because back() must not be called on an empty chain.
    if (chain.size() < 3 || !cellAt(board, chain.back()).isNumber()) return false;
    return totalFromAnswers(chain, board, false) == 9;
}

bool Mission::findNodeInAnswer(const QuontaNode& cell, int count, const std::vector<int>& removed,
                               const Board& board) {
    // At least count, not exactly: three matching cells also satisfy a count of 2, and a count of
    // 0 is always met.
    return occurancesOfNodeInAnswer(cell, removed, board) >= count;
}

int Mission::occurancesOfNodeInAnswer(const QuontaNode& cell, const std::vector<int>& removed,
                                      const Board& board) {
    // Each entry of removed is counted, so an index listed twice counts twice. An index the board
    // lacks is compared as the all-zero cell.
    return static_cast<int>(std::count_if(removed.begin(), removed.end(),
                                          [&](int index) { return cellAt(board, index) == cell; }));
}

bool Mission::nodesAreNotInAnswer(const std::vector<QuontaNode>& cells,
                                  const std::vector<int>& removed, const Board& board) {
    // One forbidden cell is enough to fail; an empty list of cells forbids nothing and gives true.
    for (const QuontaNode& cell : cells) {
        if (occurancesOfNodeInAnswer(cell, removed, board) > 0) return false;
    }
    return true;
}

bool Mission::removedARow(const std::vector<int>& removed, const Board& /*board*/, int width) {
    // Cells are numbered row by row: with width 4, row 1 is 4, 5, 6, 7.
    return removedALine(removed, width, [width](int row, int k) { return row * width + k; });
}

bool Mission::removedAColumn(const std::vector<int>& removed, const Board& /*board*/, int width) {
    // A column steps by the width: with width 4, column 1 is 1, 5, 9, 13.
    return removedALine(removed, width, [width](int column, int k) { return k * width + column; });
}
