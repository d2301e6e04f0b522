#pragma once
// Which goal a mission is. Values 0..43 are the campaign's goals; 44..52 are reserved values that
// have an empty text, belong to no level and never complete. Stored as a plain decimal number in
// the progress key names, so the values never change.

#include <cstdint>

enum MissionIdentifier : std::int32_t {
    MissionTwoThrees = 0,
    MissionNoMultiply = 1,
    MissionNoPlus = 2,
    MissionScore1000 = 3,
    MissionNoMinus = 4,
    MissionOnlyMultiplyAndPlus = 5,
    MissionOnlyMinusAndPlus = 6,
    MissionTwoOperators = 7,
    MissionOneBlock = 8,
    MissionScore2000 = 9,
    MissionTwoMultiplies = 10,
    MissionTwoPluses = 11,
    MissionTwoMinuses = 12,
    MissionThreeOperators = 13,
    MissionScore3000 = 14,
    MissionThreeMultiplies = 15,
    MissionThreePluses = 16,
    MissionThreeMinuses = 17,
    MissionTwoBlocks = 18,
    MissionScore4000 = 19,
    MissionFourOperators = 20,
    MissionThreeBlocks = 21,
    MissionUseItem = 22,
    MissionScore5000 = 23,
    MissionFiveOperators = 24,
    MissionFullRow = 25,
    MissionUseHint = 26,
    MissionScore6000 = 27,
    MissionFourBlocks = 28,
    MissionFullColumn = 29,
    MissionStreak10 = 30,
    MissionScore7000 = 31,
    MissionScore8000 = 32,
    MissionStreak20 = 33,
    MissionScore500InTwoTurns = 34,
    MissionScore9000 = 35,
    MissionStreak30 = 36,
    MissionScore1000InFourTurns = 37,
    MissionScore10000 = 38,
    MissionStreak40 = 39,
    MissionScore15000 = 40,
    MissionStreak50 = 41,
    MissionScore20000 = 42,
    MissionStreak60 = 43,
};

// The last identifier that is a real goal, and the last value the type defines (44..52 reserved).
inline constexpr int kLastPlayableMission = MissionStreak60;
inline constexpr int kLastMissionIdentifier = 52;
