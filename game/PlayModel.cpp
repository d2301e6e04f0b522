/*
 * Applies the rules of one game to a board keyed by cell index: picks grow a chain of indexes, the
 * chain is valued, and its cells are taken and replaced. The caller runs the steps of a turn in
 * order: removeCells erases, drop lets the cells above fall, and refill draws only for indexes
 * still empty, so refilling first would leave no gaps to fall into. Removal does not touch the
 * selection, which holds indexes rather than cells; the caller clears it before those indexes come
 * to mean other cells.
 */
#include "game/PlayModel.h"

#include "core/Counters.h"

#include <algorithm>
#include <climits>
#include <map>

#include "game/BoardRepair.h"
#include "rules/Evaluation.h"
#include "rules/MoveFinder.h"
#include "rules/RandomSource.h"
#include "rules/Score.h"
#include "rules/TileGenerator.h"

namespace {

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// [SECTION] The board

void PlayModel::deal(TileOdds odds, RandomSource& source) {
    std::vector<QuontaNode> dealt;
    generateRandomNumbersAndOperators(kBoardCellCount, dealt, true, odds.stone, odds.gold, source);
    Board cells;
    // Bounded by both counts so that a short draw is not read past its end; completedBoard then
    // supplies the indexes left out.
    for (int i = 0; i < kBoardCellCount && i < static_cast<int>(dealt.size()); ++i) {
        cells[i] = BoardRepair::repairedCell(dealt[static_cast<size_t>(i)]);
    }
    board = BoardRepair::completedBoard(cells);
}

void PlayModel::completeBoard() { board = BoardRepair::completedBoard(board); }

bool PlayModel::canStillPlay() const {
    // The same search as in hintIndexes() with the path thrown away, so the two agree on whether a
    // chain is left.
    const Pools pools = poolsFromBoard(board);
    std::vector<QuontaNode> path;
    return hasPath(9, pools.numbers, pools.operators, path);
}

std::vector<int> PlayModel::hintIndexes() const {
    const Pools pools = poolsFromBoard(board);
    std::vector<QuontaNode> path;
    if (!hasPath(9, pools.numbers, pools.operators, path)) return {};
    // The search yields cells, not places, so its path has to be matched to board indexes.
    return boardIndexesForPath(board, path);
}

// [SECTION] The chain

PlayModel::Pick PlayModel::pick(int index) {
    auto cellIt = board.find(index);
    if (cellIt == board.end() || cellIt->second.isBlock()) return Pick::PickRefused;
    const QuontaNode& cell = cellIt->second;
    if (selection.empty()) {
        if (!cell.isNumber()) return Pick::PickRefused;  // a chain starts with a number
        selection.push_back(index);
        return Pick::PickStarted;
    }
    // Must come before the contains test, which would refuse the last tile as well. With 4, 7, 2
    // selected, a tap on 2 leaves 4, 7, while a tap on 4 is refused.
    if (index == selection.back()) {
        selection.pop_back();
        return Pick::PickRemoved;
    }
    if (contains(selection, index)) return Pick::PickRefused;
    // Only the kind of tile is compared, not its place, so a chain may jump across the board. at()
    // throws if the last selected index has left the board, hence the invariant on selection.
    if (board.at(selection.back()).isNumber() == cell.isNumber()) return Pick::PickRefused;  // they alternate
    selection.push_back(index);
    return Pick::PickAdded;
}

int PlayModel::currentTotal() const { return totalFromAnswers(selection, board, false); }

int PlayModel::shownTotal() const { return totalFromAnswers(selection, board, true); }

bool PlayModel::endsOnNumber() const {
    if (selection.empty()) return false;
    auto it = board.find(selection.back());
    return it != board.end() && it->second.isNumber();
}

std::vector<int> PlayModel::blocksGoingWith(const std::vector<int>& indexes) const {
    std::vector<int> blocks;
    for (int block : BoardChanges::blocksRemovedWith(board, indexes)) {
        // Leaving out blocks already listed lets removeCells append the result without creating
        // duplicates.
        if (!contains(indexes, block)) blocks.push_back(block);
    }
    return blocks;
}

std::vector<QuontaNode> PlayModel::answersPlusStones() const {
    std::vector<QuontaNode> cells;
    for (int index : selection) {
        if (auto it = board.find(index); it != board.end()) cells.push_back(it->second);
    }
    for (int block : blocksGoingWith(selection)) cells.push_back(board.at(block));
    return cells;
}

int PlayModel::comboCount() const {
    int count = static_cast<int>(selection.size());
    // Four cells ending on an operator count as 3 and earn a combo; a number and an operator count
    // as 1, which becomes 0.
    if (!selection.empty() && !endsOnNumber()) count -= 1;
    return count < kMinimumComboCells ? 0 : count;
}

int PlayModel::comboPoints() const { return comboCount() == 0 ? 0 : Score::scoreWithNodes(answersPlusStones()); }

// [SECTION] The countdown

void PlayModel::startCountdown(int seconds) {
    isBetweenTurns = false;
    remainingSeconds = seconds;
    // Two clocks start together: tick() counts whole seconds for the rules, progress() runs the
    // fractional one for the bar.
    remainingTime = static_cast<float>(seconds);
}

// isBetweenTurns is left alone because it also means that the board has settled, which the caller
// has to decide.
void PlayModel::stopCountdown(int seconds) { remainingSeconds = seconds; }

PlayModel::Tick PlayModel::tick() {
    // A turn of 5 seconds reports running at 4 and 3, a warning at 2 and 1, and time up on the
    // fifth tick.
    remainingSeconds -= 1;
    if (remainingSeconds <= 0) return Tick::TickTimesUp;
    return remainingSeconds <= 2 ? Tick::TickWarning : Tick::TickRunning;
}

float PlayModel::progress(float dt, int seconds) {
    remainingTime -= dt;
    // Two seconds into a five-second turn gives 3 / 5, so 60; a length of 0 gives 0 instead of
    // dividing by zero.
    return seconds > 0 ? remainingTime / static_cast<float>(seconds) * 100.f : 0.f;
}

// [SECTION] Taking a chain

PlayModel::Removal PlayModel::removeCells(std::vector<int>& indexes, bool remove) {
    // Looked up before the loop erases anything, since the lookup reads the board. The blocks join
    // the caller's own list, which can then be passed to drop() complete.
    const std::vector<int> blocks = blocksGoingWith(indexes);
    indexes.insert(indexes.end(), blocks.begin(), blocks.end());
    Removal removal;
    for (int index : indexes) {
        auto cellIt = board.find(index);
        // When cells are really removed, a repeated index is already missing from the board; when
        // they are only reported, the cell is still there and the contains test catches the
        // repeat.
        if (cellIt == board.end() || contains(removal.indexes, index)) continue;  // gone, or listed twice
        const QuontaNode cell = cellIt->second;
        removal.cells.push_back(cell);
        removal.indexes.push_back(index);
        if (!cell.isBlock()) removal.nonBlocks.push_back(cell);
        if (!remove) continue;
        if (cell.isGold()) {
            goldCount = Counters::added(goldCount, 1);
            goldTakenThisTurn = true;
        }
        board.erase(cellIt);
    }
    return removal;
}

int PlayModel::addScore(const std::vector<QuontaNode>& cells) {
    score = Counters::added(score, Score::scoreWithNodes(cells));
    return score;
}

void PlayModel::reportToLevel(GameEvent event, const std::vector<int>& removed, const Board& before) {
    // The level sees score and turns as they stand now, so add the points and count the turn
    // before reporting. Erased cells can only be looked up in `before`.
    if (gameLevel) gameLevel->update(score, turns, removed, before, kBoardColumns, event, &missionAchievedThisTurn);
}

std::vector<TileFall> PlayModel::drop(const std::vector<int>& removed) {
    // The falls are worked out in full before the board changes, so the list returned describes
    // the same moves that were applied.
    std::vector<TileFall> falls = BoardChanges::fallsAfterRemoving(board, removed);
    BoardChanges::applyFalls(board, falls);
    return falls;
}

std::vector<std::pair<int, QuontaNode>> PlayModel::refill(TileOdds odds, RandomSource& source) {
    const std::vector<int> empty = BoardChanges::emptyIndexes(board);
    std::vector<QuontaNode> cells;
    generateRandomNumbersAndOperators(static_cast<int>(empty.size()), cells, false, odds.stone, odds.gold, source);
    std::vector<std::pair<int, QuontaNode>> filled;
    for (size_t k = 0; k < empty.size() && k < cells.size(); ++k) {
        const QuontaNode cell = BoardRepair::repairedCell(cells[k]);
        // The k-th cell drawn goes to the k-th empty index, and the same repaired cell is stored
        // and reported, so the view matches the board.
        board[empty[k]] = cell;
        filled.emplace_back(empty[k], cell);
    }
    return filled;
}

std::optional<PlayModel::Penalty> PlayModel::penalize(RandomSource& source) {
    if (selection.size() < 2) return std::nullopt;
    // One integer engine for both picks, as the tile generator makes its picks.
    IntegerPicker picker(source.engineSeed());
    // Both picks draw from one engine, so swapping their order would change the result for a given
    // seed.
    const int index = selection[static_cast<size_t>(picker.pick(0, static_cast<int>(selection.size()) - 1))];
    const auto side = static_cast<StoneDirections>(picker.pick(0, 3));
    QuontaNode block = board[index];
    // The fields set here replace the tile's old meaning, while spare is carried over. The index
    // stays in the selection although it now holds a block, so the caller must clear the chain.
    block.op = OpNone;
    block.number = -1;
    block.stoneDirection = side;
    block.gold = 0;
    board[index] = block;
    return Penalty{index, block};
}

// [SECTION] Cells swapped in place

std::vector<std::pair<int, QuontaNode>> PlayModel::replaceWithNumber(int number, const std::vector<int>& indexes) {
    // Keyed by index so that repeats merge and the result is ascending: 7, 3, 7 comes back as 3,
    // 7.
    std::map<int, QuontaNode> changed;
    for (int index : indexes) {
        auto it = board.find(index);
        if (it == board.end()) continue;
        QuontaNode cell = it->second;
        cell.op = OpNone;
        cell.number = number;
        cell.gold = 0;
        changed[index] = cell;
    }
    for (const auto& [index, cell] : changed) board[index] = cell;
    return {changed.begin(), changed.end()};
}

std::vector<std::pair<int, QuontaNode>> PlayModel::replaceWithOperators(const std::map<int, Op>& operators) {
    std::vector<std::pair<int, QuontaNode>> changed;
    for (const auto& [index, op] : operators) {
        auto it = board.find(index);
        if (it == board.end()) continue;
        QuontaNode cell = it->second;
        cell.op = op;
        cell.number = 0;
        cell.gold = 0;
        // Writing straight through the iterator is enough here, as the map passed in already has
        // unique, ascending indexes.
        it->second = cell;
        changed.emplace_back(index, cell);
    }
    return changed;
}
