#pragma once

#include <cstdint>

#include "machineQueries.h"

// The simulation's random numbers: an exact 32-bit linear congruential generator, so a given seed
// always gives the same situation. The seed starts at 0.
class RandomGenerator {
public:
    // A whole number from 0 to n - 1 (0 when n is 0).
    uint32_t below(uint32_t n);
    // Replaces the seed from the time of day.
    void seedFromClock(const TimeOfDay& now);

    uint32_t seed() const { return seed_; }
    void setSeed(uint32_t seed) { seed_ = seed; }

private:
    uint32_t seed_ = 0;
};
