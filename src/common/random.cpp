/*
 * One file-wide seed feeds every draw, so the order of calls decides the numbers.
 */
#include "common/random.h"

namespace {
uint32_t seed = 0;
}

uint32_t randomBelow(uint32_t n)
{
    seed = seed * 134775813u + 1u;
    // The product's upper half scales the seed: 0x80000000 with n 800 gives 400.
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

void seedRandomFromClock(const TimeOfDay& now)
{
    const auto high = static_cast<uint32_t>(now.seconds * 256 + now.hundredths);
    const auto low = static_cast<uint32_t>(now.hours * 256 + now.minutes);
    seed = high * 65536u + low;
}

uint32_t randomSeed()
{
    return seed;
}

void setRandomSeed(uint32_t value)
{
    seed = value;
}
