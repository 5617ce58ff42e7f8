#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace tf {

// A seedable random source. Its draws are built from std::mt19937's raw output by this class
// (not by the standard library's distributions), so a seed gives the same sequence on every
// platform and standard library. Not thread-safe.
class Random {
public:
    explicit Random(std::uint32_t seed);

    void Seed(std::uint32_t seed);

    // Uniform in [min, maxExclusive). Returns min without drawing when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included (also when max < min). Always draws once.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included, on a grid of 2^24 - 1 steps.
    float Value();
    // Uniform in the unit ball (length <= 1).
    Vec3 InsideUnitSphere();

    // The process-wide source the game draws from, play and looks alike; seeded from
    // std::random_device on first use until someone (the --seed option, a test) calls Seed.
    static Random& Shared();

private:
    std::mt19937 engine_;
};

}  // namespace tf
