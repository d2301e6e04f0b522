/*
 * Builds campaign levels from a fixed table of missions and tracks which of them are done. The
 * constructor makes a fresh Mission for each identifier in the table, and update feeds game events
 * to those still open and records the ones that complete. Counts, percentage and the progress text
 * are worked out from that record whenever they are asked for, so nothing derived has to be kept
 * in step.
 */
#include "campaign/GameLevel.h"

#include <algorithm>
#include <array>

#include "bridge/Format.h"
#include "bridge/LocalizedString.h"

namespace {

// Level 7 lists 29 before 28 and level 8 lists 32 last: the order is the table's, not numeric.
constexpr MissionIdentifier kLevel1[] = {MissionTwoThrees, MissionNoMultiply, MissionNoPlus,
                                         MissionScore1000};
constexpr MissionIdentifier kLevel2[] = {MissionNoMinus,      MissionOnlyMultiplyAndPlus,
                                         MissionOnlyMinusAndPlus, MissionTwoOperators,
                                         MissionOneBlock,     MissionScore2000};
constexpr MissionIdentifier kLevel3[] = {MissionTwoMultiplies, MissionTwoPluses, MissionTwoMinuses,
                                         MissionThreeOperators, MissionScore3000};
constexpr MissionIdentifier kLevel4[] = {MissionThreeMultiplies, MissionThreePluses,
                                         MissionThreeMinuses, MissionTwoBlocks, MissionScore4000};
constexpr MissionIdentifier kLevel5[] = {MissionFourOperators, MissionThreeBlocks, MissionUseItem,
                                         MissionScore5000};
constexpr MissionIdentifier kLevel6[] = {MissionFiveOperators, MissionFullRow, MissionUseHint,
                                         MissionScore6000};
constexpr MissionIdentifier kLevel7[] = {MissionFullColumn, MissionFourBlocks, MissionStreak10,
                                         MissionScore7000};
constexpr MissionIdentifier kLevel8[] = {MissionStreak20, MissionScore500InTwoTurns,
                                         MissionScore8000};
constexpr MissionIdentifier kLevel9[] = {MissionScore1000InFourTurns, MissionStreak30,
                                         MissionScore9000};
constexpr MissionIdentifier kLevel10[] = {MissionScore10000, MissionStreak40};
constexpr MissionIdentifier kLevel11[] = {MissionScore15000, MissionStreak50};
constexpr MissionIdentifier kLevel12[] = {MissionScore20000, MissionStreak60};
// The same mission also belongs to level 12, but each level makes its own Mission object, so the
// streak starts again from 0 here.
constexpr MissionIdentifier kLevel13[] = {MissionStreak60};

// Position 0 is level 1. The spans point at arrays that live as long as the program, so a span
// handed out by missionsOfLevel never dangles. A new level needs an entry here and a higher
// kLastCampaignLevel, because the two limits are kept separately.
constexpr std::array<std::span<const MissionIdentifier>, 13> kLevels = {
    kLevel1, kLevel2, kLevel3, kLevel4,  kLevel5,  kLevel6, kLevel7,
    kLevel8, kLevel9, kLevel10, kLevel11, kLevel12, kLevel13};

}  // namespace

GameLevel::GameLevel(int levelNumber_) : levelNumber(levelNumber_), title(titleFor(levelNumber_)) {
    for (MissionIdentifier id : missionsOfLevel(levelNumber_)) missions.emplace_back(id);
}

std::string GameLevel::titleFor(int number) {
    // The number is not checked against the table: 14 gives the word for "Level" followed by 14,
    // and only 13 has a title without a number.
    if (number == kLastCampaignLevel) return LocalizedString::localizedString("FINAL LEVEL");
    return std::string(LocalizedString::localizedString("Level")) + " " + std::to_string(number);
}

bool GameLevel::isCampaignLevel(int number) { return number >= kFirstLevel && number <= kLastCampaignLevel; }

std::span<const MissionIdentifier> GameLevel::missionsOfLevel(int number) {
    // Tested before the subtraction below, since 0 or a negative number would turn into a huge
    // index once cast to size_t.
    if (number < 1 || number > static_cast<int>(kLevels.size())) return {};
    return kLevels[static_cast<std::size_t>(number - 1)];
}

bool GameLevel::hasCompleted(MissionIdentifier identifier) const {
    return std::find(completedMissions.begin(), completedMissions.end(), identifier) !=
           completedMissions.end();
}

int GameLevel::completedCount() const {
    int count = 0;
    // Goes through the level's missions and not completedMissions, so a repeated identifier, or
    // one from another level, cannot raise the count above the number of missions.
    for (const Mission& mission : missions) count += hasCompleted(mission.identifier) ? 1 : 0;
    return count;
}

bool GameLevel::isComplete() const {
    // Without the test for an empty list, 0 completed of 0 missions would count as complete.
    return isCampaignLevel(levelNumber) && !missions.empty() &&
           completedCount() == static_cast<int>(missions.size());
}

int GameLevel::completionPercentage() const {
    if (missions.empty()) return 0;
    // Multiplying first keeps the whole part exact: 0.58 x 100 in floating point is 57.999...
    return completedCount() * 100 / static_cast<int>(missions.size());
}

std::string GameLevel::progressText() const {
    if (missions.empty()) return title;
    // "Completed" stays in English, as the level bar has always shown it.
    const std::string progress =
        isComplete() ? std::string("Completed")
                     : Format::localized("%1$d of %2$d goals", completedCount(), static_cast<int>(missions.size()));
    return title + " (" + progress + ")";
}

void GameLevel::update(int score, int turns, const std::vector<int>& removed, const Board& board,
                       int width, GameEvent event, bool* missionAchieved) {
    bool appended = false;
    for (Mission& mission : missions) {
        // A completed mission gets no more events, so its progress stays as it was and its
        // identifier is not appended twice.
        if (hasCompleted(mission.identifier)) continue;
        // The loop does not stop at the first success, because one turn can complete several
        // missions, such as a score goal and a streak.
        if (mission.update(score, turns, removed, board, width, event)) {
            completedMissions.push_back(mission.identifier);
            appended = true;
        }
    }
    // Written on every call, false included, so the caller need not set it beforehand.
    if (missionAchieved) *missionAchieved = appended;
}
