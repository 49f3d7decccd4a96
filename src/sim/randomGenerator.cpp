/*
 * Advances a 32-bit seed that wraps modulo 2^32 and scales it to the wanted range.
 */
#include "randomGenerator.h"

uint32_t RandomGenerator::below(uint32_t n)
{
    seed_ = seed_ * 134775813u + 1u;
    // The high half of the 64-bit product: seed 0x80000000 with n = 800 gives 400.
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
}

void RandomGenerator::seedFromClock(const TimeOfDay& now)
{
    const auto high = static_cast<uint32_t>(now.seconds * 256 + now.hundredths);
    const auto low = static_cast<uint32_t>(now.hours * 256 + now.minutes);
    seed_ = high * 65536u + low;
}
