/*
 * Keeps one owned random source, created as the system one on first use. Switching destroys the
 * previous source, and seeding again restarts the sequence.
 */
#include "core/GameRandom.h"

std::unique_ptr<RandomSource>& GameRandom::current() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

RandomSource& GameRandom::source() {
    std::unique_ptr<RandomSource>& held = current();
    if (!held) held = std::make_unique<SystemRandomSource>();
    return *held;
}

void GameRandom::useSeed(std::uint32_t seed) { current() = std::make_unique<SeededRandomSource>(seed); }

void GameRandom::useSystemSources() { current() = std::make_unique<SystemRandomSource>(); }
