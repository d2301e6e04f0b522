/*
 * Works out what using an item does to the board and carries it out, as two separate steps. plan
 * reads the board without changing it and returns the cells to remove, the cells to replace with
 * their new contents, and a block to flip; apply then writes that result to a board. An
 * IntegerPicker seeded once per plan chooses positions, while the RandomSource supplies new cell
 * contents. Cells are named by index alone, so apply needs the board in the state plan saw.
 */
#include "items/ItemEffect.h"

#include <algorithm>
#include <map>

#include "rules/RandomSource.h"
#include "rules/TileGenerator.h"

namespace {

constexpr int kDrawnCells = 5;  // every use draws these; only the five-tile kinds read them
constexpr int kOperatorCells = 3;

// The indexes of `board` of one kind of cell, ascending.
struct CellsByKind {
    std::vector<int> numbers, operators, blocks;
    explicit CellsByKind(const Board& board) {
        for (const auto& [index, cell] : board) {
            // The order of tests decides the group: a cell that is neither a block nor a number
            // counts as an operator.
            if (cell.isBlock()) {
                blocks.push_back(index);
            } else if (cell.isNumber()) {
                numbers.push_back(index);
            } else {
                operators.push_back(index);
            }
        }
    }
};

// `count` distinct values of 0 .. cells - 1 in the order drawn; a repeat is drawn again. Fewer
// when the board holds fewer cells, so a short board cannot keep the draw going for ever.
std::vector<int> distinctDraws(int count, int cells, IntegerPicker& picker) {
    std::vector<int> drawn;
    // An empty board makes wanted 0, so pick is not asked for the range 0 to -1.
    const int wanted = std::min(count, cells);
    while (static_cast<int>(drawn.size()) < wanted) {
        const int index = picker.pick(0, cells - 1);
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end()) drawn.push_back(index);
    }
    return drawn;
}

int pickFrom(const std::vector<int>& indexes, IntegerPicker& picker) {
    return indexes[static_cast<std::size_t>(picker.pick(0, static_cast<int>(indexes.size()) - 1))];
}

// The first `count` of `indexes` (the lowest, since they are ascending); none when there are fewer.
std::vector<int> lowest(const std::vector<int>& indexes, std::size_t count) {
    if (indexes.size() < count) return {};
    return std::vector<int>(indexes.begin(), indexes.begin() + static_cast<std::ptrdiff_t>(count));
}

// hasEffect follows the list here, unlike the row, column and even or odd kinds, which set it even
// when no cell matches.
void removeAll(ItemEffect& effect, std::vector<int> indexes) {
    effect.removed = std::move(indexes);
    effect.hasEffect = !effect.removed.empty();
}

// Swaps `index` for the number or operator `cell` of an in-place replacement: the cell keeps its
// dot side and spare field, and loses any gold.
QuontaNode keptFields(const QuontaNode& old, QuontaNode cell) {
    cell.stoneDirection = old.stoneDirection;
    cell.spare = old.spare;
    cell.gold = 0;
    return cell;
}

}  // namespace

QuontaNode ItemEffects::flippedBlock(const QuontaNode& block) {
    // Starts from a copy so that fields not set below, such as spare, carry over; a direction
    // outside the four cases stays as it was.
    QuontaNode flipped = block;
    flipped.op = OpNone;
    flipped.number = -1;
    flipped.gold = 0;
    switch (block.stoneDirection) {
        case StoneUp: flipped.stoneDirection = StoneBottom; break;
        case StoneBottom: flipped.stoneDirection = StoneUp; break;
        case StoneLeft: flipped.stoneDirection = StoneRight; break;
        case StoneRight: flipped.stoneDirection = StoneLeft; break;
    }
    return flipped;
}

ItemEffect ItemEffects::plan(GameItemType type, const Board& board, RandomSource& random) {
    IntegerPicker picker(random.engineSeed());
    const CellsByKind cells(board);
    const int cellCount = static_cast<int>(board.size());
    // Drawn for every kind, so later picks follow these in the picker's sequence. Moving this into
    // the five-tile case would change which cells the other kinds choose for a given seed.
    const std::vector<int> fiveCells = distinctDraws(kDrawnCells, cellCount, picker);

    ItemEffect effect;
    // The new cell goes in as generated, without keptFields, so it does not take over the old
    // cell's dot side or spare field.
    auto replaceOne = [&](const std::vector<int>& from, QuontaNode cell) {
        if (from.empty()) return;
        effect.replaced.push_back({pickFrom(from, picker), cell});
        effect.hasEffect = true;
    };
    // A type that matches no case has still used the seed and the five draws, but returns the
    // effect as constructed.
    switch (type) {
        case GameItemTypeRemoveNumber:
            if (!cells.numbers.empty()) removeAll(effect, {pickFrom(cells.numbers, picker)});
            break;
        case GameItemTypeRemoveOperator:
            if (!cells.operators.empty()) removeAll(effect, {pickFrom(cells.operators, picker)});
            break;
        case GameItemTypeRemoveBlock:
            if (!cells.blocks.empty()) removeAll(effect, {pickFrom(cells.blocks, picker)});
            break;
        // The multi-block kinds take the lowest indexes, not random ones, and are all or nothing:
        // with 3 blocks on the board, the four-block item removes none.
        case GameItemTypeRemoveTwoBlocks: removeAll(effect, lowest(cells.blocks, 2)); break;
        case GameItemTypeRemoveThreeBlocks: removeAll(effect, lowest(cells.blocks, 3)); break;
        case GameItemTypeRemoveFourBlocks: removeAll(effect, lowest(cells.blocks, 4)); break;
        case GameItemTypeRemoveFiveBlocks: removeAll(effect, lowest(cells.blocks, 5)); break;
        case GameItemTypeReplaceNumberWithOperator:
            // Tested here as well as in replaceOne so that no operator is generated when there is
            // no number to replace; the two single-block replacements further down generate first
            // and may discard the result.
            if (!cells.numbers.empty()) replaceOne(cells.numbers, generateRandomOperator(random));
            break;
        case GameItemTypeReplaceOperatorWithNumber:
            if (!cells.operators.empty()) replaceOne(cells.operators, generateRandomNumber(random));
            break;
        case GameItemTypeFlipBlock:
            if (!cells.blocks.empty()) {
                effect.flipped = pickFrom(cells.blocks, picker);
                effect.hasEffect = true;
            }
            break;
        case GameItemTypeRemoveRow: {
            const int row = picker.pick(0, kBoardRows - 1);
            for (int c = 0; c < kBoardColumns; ++c) {
                // Indexes run row by row, so a row is kBoardColumns consecutive indexes; places
                // without a cell are left out of the list.
                if (board.count(row * kBoardColumns + c)) effect.removed.push_back(row * kBoardColumns + c);
            }
            effect.hasEffect = true;
            break;
        }
        case GameItemTypeRemoveColumn: {
            const int column = picker.pick(0, kBoardColumns - 1);
            for (int r = 0; r < kBoardRows; ++r) {
                if (board.count(r * kBoardColumns + column)) effect.removed.push_back(r * kBoardColumns + column);
            }
            effect.hasEffect = true;
            break;
        }
        case GameItemTypeRemoveAllTiles:
            for (const auto& [index, cell] : board) effect.removed.push_back(index);
            effect.hasEffect = true;
            break;
        case GameItemTypeRemoveAllBlocks: removeAll(effect, cells.blocks); break;
        case GameItemTypeFiveTilesToNumber1:
        case GameItemTypeFiveTilesToNumber2:
        case GameItemTypeFiveTilesToNumber3:
        case GameItemTypeFiveTilesToNumber4:
        case GameItemTypeFiveTilesToNumber5:
        case GameItemTypeFiveTilesToNumber6:
        case GameItemTypeFiveTilesToNumber7:
        case GameItemTypeFiveTilesToNumber8:
        case GameItemTypeFiveTilesToNumber9: {
            const int number = type - GameItemTypeRemoveAllBlocks;
            for (int index : fiveCells) {
                const auto cell = board.find(index);
                // A drawn index without a cell is skipped, so fewer than five cells may change.
                if (cell != board.end()) {
                    effect.replaced.push_back({index, keptFields(cell->second, QuontaNode::numberCell(number))});
                }
            }
            effect.hasEffect = true;
            break;
        }
        case GameItemTypeRemoveEvenNumbers:
        case GameItemTypeRemoveOddNumbers: {
            const int parity = type == GameItemTypeRemoveEvenNumbers ? 0 : 1;
            for (int index : cells.numbers) {
                if (board.at(index).number % 2 == parity) effect.removed.push_back(index);
            }
            effect.hasEffect = true;
            break;
        }
        case GameItemTypeThreeOperators: {
            const Op order[kOperatorCells] = {OpMinus, OpMultiply, OpPlus};
            const std::vector<int> drawn = distinctDraws(kOperatorCells, cellCount, picker);
            // Operators are paired with cells in draw order, then the map sorts them by index:
            // draws 7, 2, 5 are listed as 2 multiply, 5 plus, 7 minus. If the board has only two
            // cells, plus is not placed.
            std::map<int, Op> operators;
            for (std::size_t k = 0; k < drawn.size(); ++k) operators[drawn[k]] = order[k];
            for (const auto& [index, op] : operators) {
                const auto cell = board.find(index);
                if (cell != board.end()) {
                    effect.replaced.push_back({index, keptFields(cell->second, QuontaNode::operatorCell(op))});
                }
            }
            effect.hasEffect = true;
            break;
        }
        case GameItemTypeReplaceBlockWithOperator: replaceOne(cells.blocks, generateRandomOperator(random)); break;
        case GameItemTypeReplaceBlockWithNumber: replaceOne(cells.blocks, generateRandomNumber(random)); break;
        case GameItemTypeReplaceAllBlocks:
            for (int index : cells.blocks) {
                // Both candidates are made before the odds draw picks one, so each block makes the
                // same calls here whichever wins.
                const QuontaNode number = generateRandomNumber(random);
                const QuontaNode op = generateRandomOperator(random);
                effect.replaced.push_back({index, random.oddsDraw() <= 0.5 ? number : op});
            }
            effect.hasEffect = !cells.blocks.empty();
            break;
    }
    return effect;
}

void ItemEffects::apply(const ItemEffect& effect, Board& board) {
    for (int index : effect.removed) board.erase(index);
    // Indexing creates a cell that is absent, so an index also listed as removed would end up
    // holding the new cell.
    for (const auto& [index, cell] : effect.replaced) board[index] = cell;
    // plan records only the index of the block to flip; its new side is computed here from the
    // cell on the board. An index with no cell flips nothing.
    const auto block = board.find(effect.flipped);
    if (block != board.end()) block->second = flippedBlock(block->second);
}
