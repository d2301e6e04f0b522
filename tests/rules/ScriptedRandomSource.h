#pragma once
// A RandomSource that replays given odds draws in order and hands every operation the same engine
// seed, so a test can say "this cell is a number" and still get real integer picks.

#include "rules/RandomSource.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace rules_test {

class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource(std::vector<double> draws, std::uint32_t seed) : draws_(std::move(draws)), seed_(seed) {}

    double oddsDraw() override {
        if (next_ >= draws_.size()) {
            ADD_FAILURE() << "the generator asked for more odds draws than the test scripted";
            return 0.5;
        }
        return draws_[next_++];
    }
    std::uint32_t engineSeed() override {
        ++seedsTaken_;
        return seed_;
    }

    std::size_t drawsTaken() const { return next_; }
    int seedsTaken() const { return seedsTaken_; }

private:
    std::vector<double> draws_;
    std::uint32_t seed_;
    std::size_t next_ = 0;
    int seedsTaken_ = 0;
};

}  // namespace rules_test
