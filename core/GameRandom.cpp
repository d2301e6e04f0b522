#include "core/GameRandom.h"

#include "engine/host/LaunchOptions.h"

std::unique_ptr<RandomSource>& GameRandom::current() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

RandomSource& GameRandom::source() {
    std::unique_ptr<RandomSource>& held = current();
    if (!held) {
        // The first draw of the process decides: a seed on the command line makes runs repeatable.
        const auto& seed = engine::currentLaunchOptions().seed;
        if (seed) {
            held = std::make_unique<SeededRandomSource>(static_cast<std::uint32_t>(*seed));
        } else {
            held = std::make_unique<SystemRandomSource>();
        }
    }
    return *held;
}

void GameRandom::useSeed(std::uint32_t seed) { current() = std::make_unique<SeededRandomSource>(seed); }

void GameRandom::useSystemSources() { current() = std::make_unique<SystemRandomSource>(); }
