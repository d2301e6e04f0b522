/*
 * Judges one event against one mission and records the result in that mission, the only object it
 * changes. Events that do not concern the mission are turned away first, then streaks are counted
 * or reset, and the remaining goals are decided from this single event. Mission's static
 * predicates read the removed cells, while the catalogue entry supplies score and turn limits. A
 * failed attempt leaves progress as it was, except for a streak, which falls to 0.
 */
#include "campaign/MissionProgress.h"

#include "campaign/MissionCatalogue.h"

#include <climits>

namespace {

const QuontaNode kPlus = QuontaNode::operatorCell(OpPlus);
const QuontaNode kMinus = QuontaNode::operatorCell(OpMinus);
const QuontaNode kMultiply = QuontaNode::operatorCell(OpMultiply);
const QuontaNode kBlock = QuontaNode::blockCell(StoneUp);
const QuontaNode kThree = QuontaNode::numberCell(3);

// A new streak kind must be listed here as well; otherwise it reaches the switch in update() and
// never succeeds.
bool isStreak(MissionIdentifier identifier) {
    switch (identifier) {
        case MissionStreak10: case MissionStreak20: case MissionStreak30:
        case MissionStreak40: case MissionStreak50: case MissionStreak60: return true;
        default: return false;
    }
}

}  // namespace

bool MissionProgress::update(Mission& mission, int score, int turns,
                             const std::vector<int>& removed, const Board& board, int width,
                             GameEvent event) {
    const MissionIdentifier id = mission.identifier;
    const bool made = Mission::madeNine(removed, board);
    // Only the item and hint goals look at other events. Using a hint in the middle of a streak
    // therefore returns here and does not reset it.
    if (event != GameEventTurnEnded && id != MissionUseItem && id != MissionUseHint) return false;

    int cells = 0;
    for (int index : removed) {
        const auto found = board.find(index);
        // Blocks are left out, since they are not part of the expression; an index missing from
        // the board still counts as a cell.
        if (found == board.end() || !found->second.isBlock()) ++cells;
    }
    const auto count = [&](const QuontaNode& cell) {
        return Mission::occurancesOfNodeInAnswer(cell, removed, board);
    };

    // With progress 9 of 10, a turn that makes nine gives 10 and returns true, while a turn
    // without nine gives 0.
    if (isStreak(id)) {
        // Saturating, so a damaged stored count can never overflow.
        mission.progress = !made ? 0 : mission.progress == INT_MAX ? INT_MAX : mission.progress + 1;
        return mission.progress == mission.target;
    }

    // Null for an identifier outside the table, but it is read only in the score cases, whose
    // identifiers all have a row.
    const MissionEntry* entry = MissionCatalogue::find(id);
    bool succeeded = false;
    switch (id) {
        case MissionTwoThrees: succeeded = made && count(kThree) >= 2; break;
        case MissionNoMultiply: succeeded = made && count(kMultiply) == 0; break;
        case MissionNoPlus: succeeded = made && count(kPlus) == 0; break;
        case MissionNoMinus: succeeded = made && count(kMinus) == 0; break;
        case MissionOnlyMultiplyAndPlus:
            // Both operators must occur: 3 x 2 + 3 qualifies, 3 x 3 does not.
            succeeded = made && count(kMinus) == 0 && count(kMultiply) >= 1 && count(kPlus) >= 1;
            break;
        case MissionOnlyMinusAndPlus:
            succeeded = made && count(kMultiply) == 0 && count(kMinus) >= 1 && count(kPlus) >= 1;
            break;
        // Numbers and operators alternate, so n operators take 2n + 1 cells: 3 + 3 + 3 has two
        // operators in five cells.
        case MissionTwoOperators: succeeded = made && cells >= 5; break;
        case MissionThreeOperators: succeeded = made && cells >= 7; break;
        case MissionFourOperators: succeeded = made && cells >= 9; break;
        case MissionFiveOperators: succeeded = made && cells >= 11; break;
        case MissionOneBlock: succeeded = made && count(kBlock) >= 1; break;
        case MissionTwoBlocks: succeeded = made && count(kBlock) >= 2; break;
        case MissionThreeBlocks: succeeded = made && count(kBlock) >= 3; break;
        case MissionFourBlocks: succeeded = made && count(kBlock) >= 4; break;
        case MissionTwoMultiplies: succeeded = made && count(kMultiply) >= 2; break;
        case MissionThreeMultiplies: succeeded = made && count(kMultiply) >= 3; break;
        case MissionTwoPluses: succeeded = made && count(kPlus) >= 2; break;
        case MissionThreePluses: succeeded = made && count(kPlus) >= 3; break;
        case MissionTwoMinuses: succeeded = made && count(kMinus) >= 2; break;
        case MissionThreeMinuses: succeeded = made && count(kMinus) >= 3; break;
        case MissionFullRow: succeeded = made && Mission::removedARow(removed, board, width); break;
        case MissionFullColumn:
            succeeded = made && Mission::removedAColumn(removed, board, width);
            break;
        case MissionScore1000: case MissionScore2000: case MissionScore3000:
        case MissionScore4000: case MissionScore5000: case MissionScore6000:
        case MissionScore7000: case MissionScore8000: case MissionScore9000:
        case MissionScore10000: case MissionScore15000: case MissionScore20000:
            // The points shown in the goal's text are the threshold.
            succeeded = made && score >= entry->numbers[0];
            break;
        case MissionScore500InTwoTurns: case MissionScore1000InFourTurns:
            // The turn limit is inclusive and no nine is required: 520 points at the end of turn 2
            // meet the goal of 500 in two turns, but at turn 3 they do not.
            succeeded = turns <= entry->numbers[1] && score >= entry->numbers[0];
            break;
        case MissionUseItem: succeeded = event == GameEventItemUsed; break;
        case MissionUseHint: succeeded = event == GameEventHintUsed; break;
        default: break;  // streaks are handled above; reserved and unknown values never succeed
    }
    if (!succeeded) return false;
    // Set to 1 rather than increased, so a repeated success cannot push progress past the target,
    // which isComplete() compares for equality.
    if (mission.target == 1) mission.progress = 1;
    return true;
}
