#pragma once
// Where the tile rules get their chance from. Two kinds of draw: an odds draw u in [0, 1] (an event
// of chance p happens when u < p), and one seed per operation for a fresh MT19937 that makes that
// operation's integer picks. The game uses SystemRandomSource; tests and replays hand in a
// SeededRandomSource so a board can be made again draw for draw.

#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // One odds draw in [0, 1], both ends included.
    virtual double oddsDraw() = 0;
    // A seed for the integer engine of one generator operation.
    virtual std::uint32_t engineSeed() = 0;
};

// The game's sources: lrand48() / (2^31 - 1) from the process-wide sequence, which the game never
// seeds, and one value of std::random_device("default") per engine. Holds no state of its own.
class SystemRandomSource final : public RandomSource {
public:
    double oddsDraw() override;
    std::uint32_t engineSeed() override;
};

// The lrand48 recurrence (48-bit linear congruential, as POSIX defines it) with its own state:
// seeded with s it yields what lrand48 yields after srand48(s). Engine seeds come from a separate
// MT19937 seeded with the same value, so one seed fixes both kinds of draw.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);
    double oddsDraw() override;
    std::uint32_t engineSeed() override;
    // The next raw 31-bit value of the recurrence, 0 .. 2^31 - 1.
    std::int32_t nextRand48();

private:
    std::uint64_t state_;
    std::mt19937 seeds_;
};

// Uniform integer picks from one MT19937, unbiased (rejection of the short top range) and the
// same on every standard library, unlike std::uniform_int_distribution.
class IntegerPicker {
public:
    explicit IntegerPicker(std::uint32_t seed) : engine_(seed) {}
    // A uniform pick in [low, high]; requires low <= high.
    int pick(int low, int high);

private:
    std::mt19937 engine_;
};
