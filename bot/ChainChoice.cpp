/*
 * Each candidate chain is reduced to counts, then scored against the goals still open, and the
 * highest value wins. The counts cover the chain's cells and the blocks that go with it, and they
 * decide which goals the chain would complete. When a streak is wanted or blocks are many, the
 * board is also played forward one step, without new tiles, to see whether a 9 can still be made
 * and how many blocks remain. Nothing is kept between calls, so the same screen and chains give
 * the same choice.
 */
#include "bot/ChainChoice.h"

#include <algorithm>

#include "rules/MoveFinder.h"
#include "rules/Score.h"

namespace bot {

namespace {

int countOf(const ChainTraits& t, GoalRule::Operator op) {
    switch (op) {
        case GoalRule::Operator::OperatorPlus: return t.pluses;
        case GoalRule::Operator::OperatorMinus: return t.minuses;
        case GoalRule::Operator::OperatorMultiply: return t.multiplies;
    }
    return 0;
}

// Looks for one full line, by rows or by columns. The same two bounds serve both directions, so it
// relies on a board as wide as it is high.
bool lineTaken(const std::vector<bool>& gone, bool rows) {
    for (int line = 0; line < kBoardRows; ++line) {
        bool whole = true;
        for (int k = 0; k < kBoardColumns && whole; ++k) {
            const int index = rows ? line * kBoardColumns + k : k * kBoardColumns + line;
            whole = gone[static_cast<size_t>(index)];
        }
        if (whole) return true;
    }
    return false;
}

// The board as a person sees it once the chain is taken and the tiles above have fallen (a
// falling block turns a quarter clockwise), before the new tiles come in.
Board afterTaking(const Board& board, const std::vector<int>& chain) {
    std::vector<bool> gone(kBoardCellCount, false);
    for (int index : chain) {
        if (index >= 0 && index < kBoardCellCount) gone[static_cast<size_t>(index)] = true;
    }
    for (const auto& [index, cell] : board) {
        if (!cell.isBlock() || index < 0 || index >= kBoardCellCount) continue;
        // The neighbour is looked up in the chain and not in gone, so a block taken here does not
        // take a further block that points at it. traitsOf uses the same rule, and the two must
        // stay in step.
        const int neighbour = stoneNeighbourIndex(index, cell.stoneDirection);
        if (neighbour >= 0 && std::find(chain.begin(), chain.end(), neighbour) != chain.end())
            gone[static_cast<size_t>(index)] = true;
    }
    Board after;
    for (int column = 0; column < kBoardColumns; ++column) {
        // Row 0 is where the tiles fall to. Going up the column, fallen counts the cells taken so
        // far, which is how far the next tile drops: with rows 1 and 2 taken, the tile in row 4
        // lands in row 2.
        int fallen = 0;
        for (int row = 0; row < kBoardRows; ++row) {
            const int index = row * kBoardColumns + column;
            if (gone[static_cast<size_t>(index)]) {
                ++fallen;
                continue;
            }
            auto it = board.find(index);
            // A cell that was empty already is not counted as taken, so tiles above it do not drop
            // on its account.
            if (it == board.end()) continue;
            QuontaNode cell = it->second;
            // A block turns once however many rows it falls, and not at all when nothing below it
            // was taken.
            if (fallen > 0 && cell.isBlock()) cell.stoneDirection = turnedClockwise(cell.stoneDirection);
            after[index - fallen * kBoardColumns] = cell;
        }
    }
    return after;
}

// Asks the rules' own search for a way to 9 from this board's numbers and operators. The path it
// fills in is not used, only whether there is one.
bool stillPlayable(const Board& board) {
    const Pools pools = poolsFromBoard(board);
    std::vector<QuontaNode> path;
    return hasPath(9, pools.numbers, pools.operators, path);
}

}  // namespace

// Expects each index once, since a repeated one would be counted again. Indexes with no tile on
// the board are skipped.
ChainTraits traitsOf(const Board& board, const std::vector<int>& chain) {
    ChainTraits t;
    std::vector<bool> gone(kBoardCellCount, false);
    std::vector<QuontaNode> cells;
    for (int index : chain) {
        auto it = board.find(index);
        if (it == board.end() || index < 0 || index >= kBoardCellCount) continue;
        const QuontaNode& cell = it->second;
        gone[static_cast<size_t>(index)] = true;
        cells.push_back(cell);
        ++t.cells;
        if (cell.isNumber()) {
            ++t.numbers;
            if (cell.number == 3) ++t.threes;
            if (cell.isGold()) ++t.gold;
        } else if (cell.op == OpPlus) {
            ++t.pluses;
        } else if (cell.op == OpMinus) {
            ++t.minuses;
        } else if (cell.op == OpMultiply) {
            ++t.multiplies;
        }
    }
    // A block goes with the chain when the neighbour its dot points at is in the chain.
    for (const auto& [index, cell] : board) {
        if (!cell.isBlock() || index < 0 || index >= kBoardCellCount) continue;
        const int neighbour = stoneNeighbourIndex(index, cell.stoneDirection);
        if (neighbour < 0 || std::find(chain.begin(), chain.end(), neighbour) == chain.end()) continue;
        ++t.blocks;
        // Blocks join the cells handed to the scorer, so the points cover the whole turn. They are
        // marked in gone too, so a row emptied partly by the chain and partly by its blocks counts
        // as taken.
        cells.push_back(cell);
        gone[static_cast<size_t>(index)] = true;
    }
    t.points = Score::scoreWithNodes(cells);
    t.row = lineTaken(gone, true);
    t.column = lineTaken(gone, false);
    return t;
}

bool completes(const GoalRule& goal, const ChainTraits& t, int score, int turns) {
    using K = GoalRule::Kind;
    switch (goal.kind) {
        case K::KindThrees: return t.threes >= goal.count;
        case K::KindWithout: return countOf(t, goal.op) == 0;
        case K::KindOnly: {
            // What is left after subtracting the two allowed operators must be nothing. With plus
            // and multiply allowed, 2 pluses, 1 multiply and 1 minus leave 4 - 2 - 1 = 1, so the
            // goal is not met.
            const int others = t.pluses + t.minuses + t.multiplies - countOf(t, goal.op) - countOf(t, goal.op2);
            return others == 0 && countOf(t, goal.op) >= 1 && countOf(t, goal.op2) >= 1;
        }
        // Numbers and operators alternate and a chain starts and ends on a number, so n operators
        // need 2n + 1 cells: at least three operators means 7 cells or more.
        case K::KindOperators: return t.cells >= 2 * goal.count + 1;
        case K::KindOfOperator: return countOf(t, goal.op) >= goal.count;
        case K::KindBlocks: return t.blocks >= goal.count;
        // The score passed in is from before the chain: 2400 on the board and a chain worth 600
        // complete a goal of 3000.
        case K::KindScore: return score + t.points >= goal.points;
        case K::KindScoreInTurns: return turns <= goal.turns && score + t.points >= goal.points;
        case K::KindRow: return t.row;
        case K::KindColumn: return t.column;
        // Streaks, items, hints and unread texts are never credited to a chain; a streak steers
        // the choice in chooseChain instead.
        default: return false;
    }
}

std::optional<ChainChoice> chooseChain(const ScreenRecord& screen, const std::vector<std::vector<int>>& chains) {
    std::vector<GoalRule> open;
    bool wantsScore = false, wantsBlocks = false, wantsLength = false, wantsStreak = false;
    for (const ScreenGoal& g : screen.goals) {
        // Finished goals earn nothing more, so they neither add value nor set the wants flags.
        if (g.done) continue;
        const GoalRule rule = GoalRule::of(g.text);
        open.push_back(rule);
        wantsScore = wantsScore || rule.kind == GoalRule::Kind::KindScore || rule.kind == GoalRule::Kind::KindScoreInTurns;
        wantsBlocks = wantsBlocks || rule.kind == GoalRule::Kind::KindBlocks;
        wantsStreak = wantsStreak || rule.kind == GoalRule::Kind::KindStreak;
        wantsLength = wantsLength || rule.kind == GoalRule::Kind::KindOperators ||
                      rule.kind == GoalRule::Kind::KindOfOperator;
    }
    int blocksOnBoard = 0;
    for (const auto& [index, cell] : screen.board) blocksOnBoard += cell.isBlock() ? 1 : 0;

    std::optional<ChainChoice> best;
    for (const std::vector<int>& chain : chains) {
        const ChainTraits t = traitsOf(screen.board, chain);
        ChainChoice c{chain, 0, 0};
        for (const GoalRule& rule : open) {
            if (completes(rule, t, screen.score, screen.turns)) ++c.goalsCompleted;
        }
        // For example, one goal completed, 600 points, one block taken, 3 blocks on the board and
        // no score, block, length or streak goal open gives 10000 + 300 + 70 = 10370.
        c.value = 10000.0 * c.goalsCompleted;
        // Toward what is still open: points for score goals, blocks, length and operators.
        c.value += t.points * (wantsScore ? 2.0 : 0.5);
        // Without a block goal, a block is worth more the more crowded the board is: 50 each with
        // one on the board, 100 each with six.
        c.value += t.blocks * (wantsBlocks ? 150.0 : 40.0 + 10.0 * blocksOnBoard);
        if (wantsLength) c.value += 20.0 * (t.pluses + t.minuses + t.multiplies);
        if (wantsStreak || blocksOnBoard >= 6) {
            // A streak ends with the game: keep a chain on the board whatever the new tiles are,
            // and, once the streak is all that is left or blocks crowd in, as few blocks as can be.
            const Board after = afterTaking(screen.board, chain);
            if (stillPlayable(after)) c.value += 3000.0;
            if ((wantsStreak && !wantsScore) || blocksOnBoard >= 10) {
                // The new tiles are blocks about as often as the board's tiles are now: the
                // blocks to expect once they are in.
                int blocksAfter = 0;
                for (const auto& [index, cell] : after) blocksAfter += cell.isBlock() ? 1 : 0;
                // The lower bound of 1 keeps an empty board from dividing by zero.
                const double share = double(blocksOnBoard) / double(std::max<std::size_t>(1, screen.board.size()));
                // With 12 blocks among 48 tiles the share is 0.25. If 8 blocks stay and 12 cells
                // wait to be filled, 8 + 3 = 11 blocks are expected, which costs 3300.
                const double expected = blocksAfter + share * double(kBoardCellCount - after.size());
                c.value -= 300.0 * expected;
            }
        }
        // The first chain is taken whatever its value, because the block penalty can push values
        // below zero. On a tie the earlier chain stays, so the order of the chains matters.
        if (!best || c.value > best->value) best = c;
    }
    return best;
}

}  // namespace bot
