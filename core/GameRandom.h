#pragma once
// Where the game takes its chance from: new boards, refills, the penalty block, item draws and
// item effects. By default the game's own sources (lrand48 and the system's random device, see
// rules/RandomSource.h). The desktop program hands its --seed N to useSeed, so a replay of
// the same seed and script makes the same boards. Tests seed it
// themselves. Main thread only.

#include <cstdint>
#include <memory>

#include "rules/RandomSource.h"

class GameRandom {
public:
    // The source in use. Valid until the next call of useSeed or useSystemSources.
    static RandomSource& source();
    // From now on every draw comes from one source seeded with `seed`.
    static void useSeed(std::uint32_t seed);
    // Back to the game's own sources.
    static void useSystemSources();

private:
    static std::unique_ptr<RandomSource>& current();
};
