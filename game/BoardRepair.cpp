#include "game/BoardRepair.h"

namespace {

bool isOperatorKind(Op op) { return op == OpPlus || op == OpMultiply || op == OpMinus; }

bool isDirection(StoneDirections side) {
    const auto value = static_cast<std::int32_t>(side);
    return value >= StoneUp && value <= StoneRight;
}

}  // namespace

QuontaNode BoardRepair::repairedCell(QuontaNode cell) {
    if (cell.number >= 1 && cell.number <= 9) {
        // A number with an operator kind would look like a number yet never end a chain.
        cell.op = OpNone;
        return cell;
    }
    if (cell.number != -1 && isOperatorKind(cell.op)) {
        cell.number = 0;
        // Gold operators have no picture and would pay a coin when taken.
        cell.gold = 0;
        return cell;
    }
    cell.op = OpNone;
    cell.number = -1;
    cell.gold = 0;
    if (!isDirection(cell.stoneDirection)) cell.stoneDirection = StoneUp;
    return cell;
}

bool BoardRepair::isSound(const QuontaNode& cell) {
    if (cell.number >= 1 && cell.number <= 9) return cell.op == OpNone;
    if (cell.number == 0) return isOperatorKind(cell.op) && cell.gold == 0;
    if (cell.number == -1) return cell.op == OpNone && cell.gold == 0 && isDirection(cell.stoneDirection);
    return false;
}

Board BoardRepair::completedBoard(const Board& cells) {
    Board board;
    for (int index = 0; index < kBoardCellCount; ++index) {
        const auto found = cells.find(index);
        const QuontaNode cell =
            found == cells.end() ? QuontaNode{static_cast<Op>(0), 0, StoneUp, 0, 0} : found->second;
        board.emplace_hint(board.end(), index, repairedCell(cell));
    }
    return board;
}
