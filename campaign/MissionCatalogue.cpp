/*
 * Builds the table of mission kinds at compile time from small helper functions, one for each
 * shape of goal, and refuses to compile unless every row sits at the index of its identifier. That
 * order lets find() turn an identifier straight into an index after a range check. targetFor() and
 * textFor() both go through find(), so an unknown identifier ends in their fallbacks instead of a
 * read past the table. The table never changes at run time, so the spans and pointers handed out
 * stay valid.
 */
#include "campaign/MissionCatalogue.h"

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"

#include <array>

namespace {

constexpr char kScore[] = "Reach %d points score.";
constexpr char kStreak[] = "Make nine %d times in a row.";
// The numbered placeholders let a translation name the turns before the points while the arguments
// keep their order.
constexpr char kScoreInTurns[] = "Reach %1$d points score in the first %2$d turns.";

constexpr MissionEntry plain(MissionIdentifier id, const char* text) {
    return {id, text, {0, 0}, 0, 1};
}
// The points are a threshold for the score, not a progress target: progress only goes from 0 to 1.
constexpr MissionEntry score(MissionIdentifier id, int points) {
    return {id, kScore, {points, 0}, 1, 1};
}
// The length is both the number in the text and the target, so a length of 10 reads "Make nine 10
// times in a row." and completes at progress 10.
constexpr MissionEntry streak(MissionIdentifier id, int length) {
    return {id, kStreak, {length, 0}, 1, length};
}
constexpr MissionEntry scoreInTurns(MissionIdentifier id, int points, int turns) {
    return {id, kScoreInTurns, {points, turns}, 2, 1};
}
// The cast is valid for values without an enumerator because the enum has a fixed underlying type.
constexpr MissionEntry reserved(int value) {
    return {static_cast<MissionIdentifier>(value), "", {0, 0}, 0, 1};
}

// A row left out at the end would be zero-filled and carry identifier 0, which the check below
// rejects; a row too many does not compile.
constexpr std::array<MissionEntry, kLastMissionIdentifier + 1> kEntries{{
    plain(MissionTwoThrees, "Make nine with two 3s."),
    plain(MissionNoMultiply, "Make nine without multiply."),
    plain(MissionNoPlus, "Make nine without plus."),
    score(MissionScore1000, 1000),
    plain(MissionNoMinus, "Make nine without minus."),
    plain(MissionOnlyMultiplyAndPlus, "Make nine with only multiply and plus."),
    plain(MissionOnlyMinusAndPlus, "Make nine with only minus and plus."),
    plain(MissionTwoOperators, "Make nine with at least two operators."),
    plain(MissionOneBlock, "Destroy a block."),
    score(MissionScore2000, 2000),
    plain(MissionTwoMultiplies, "Make nine with at least two multiplies."),
    plain(MissionTwoPluses, "Make nine with at least two pluses."),
    plain(MissionTwoMinuses, "Make nine with at least two minuses."),
    plain(MissionThreeOperators, "Make nine with at least three operators."),
    score(MissionScore3000, 3000),
    plain(MissionThreeMultiplies, "Make nine with at least three multiplies."),
    plain(MissionThreePluses, "Make nine with at least three pluses."),
    plain(MissionThreeMinuses, "Make nine with at least three minuses."),
    plain(MissionTwoBlocks, "Destroy two blocks in one turn."),
    score(MissionScore4000, 4000),
    plain(MissionFourOperators, "Make nine with at least four operators."),
    plain(MissionThreeBlocks, "Destroy three blocks in one turn."),
    plain(MissionUseItem, "Use an item."),
    score(MissionScore5000, 5000),
    plain(MissionFiveOperators, "Make nine with at least five operators."),
    plain(MissionFullRow, "Remove all tiles in a row."),
    plain(MissionUseHint, "Use a hint."),
    score(MissionScore6000, 6000),
    plain(MissionFourBlocks, "Destroy four blocks in one turn."),
    plain(MissionFullColumn, "Remove all tiles in a column."),
    streak(MissionStreak10, 10),
    score(MissionScore7000, 7000),
    score(MissionScore8000, 8000),
    streak(MissionStreak20, 20),
    scoreInTurns(MissionScore500InTwoTurns, 500, 2),
    score(MissionScore9000, 9000),
    streak(MissionStreak30, 30),
    scoreInTurns(MissionScore1000InFourTurns, 1000, 4),
    score(MissionScore10000, 10000),
    streak(MissionStreak40, 40),
    score(MissionScore15000, 15000),
    streak(MissionStreak50, 50),
    score(MissionScore20000, 20000),
    streak(MissionStreak60, 60),
    reserved(44), reserved(45), reserved(46), reserved(47), reserved(48),
    reserved(49), reserved(50), reserved(51), reserved(52),
}};

// Swapping rows 3 and 4, for example, puts identifier 4 at index 3 and yields false.
constexpr bool isIndexedByIdentifier() {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (static_cast<std::size_t>(kEntries[i].identifier) != i) return false;
    }
    return true;
}
static_assert(isIndexedByIdentifier(), "every entry must sit at the index of its identifier");

}  // namespace

std::span<const MissionEntry> MissionCatalogue::entries() { return kEntries; }

const MissionEntry* MissionCatalogue::find(int identifier) {
    // Negative values must be rejected before the cast, which would turn -1 into a huge index.
    if (identifier < 0 || identifier > kLastMissionIdentifier) return nullptr;
    return &kEntries[static_cast<std::size_t>(identifier)];
}

int MissionCatalogue::targetFor(int identifier) {
    const MissionEntry* entry = find(identifier);
    // The fallback is 1 and not 0, because a fresh mission with progress 0 would otherwise count
    // as complete at once.
    return entry ? entry->target : 1;
}

std::string MissionCatalogue::textFor(int identifier) {
    const MissionEntry* entry = find(identifier);
    if (entry == nullptr) return {};
    // Passes exactly as many numbers as the text has placeholders: the entry with 500 and 2
    // becomes "Reach 500 points score in the first 2 turns."
    switch (entry->numberCount) {
        case 1: return Format::localized(entry->text, entry->numbers[0]);
        case 2: return Format::localized(entry->text, entry->numbers[0], entry->numbers[1]);
        default: return LocalizedString::localizedString(entry->text);
    }
}
