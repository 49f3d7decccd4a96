#pragma once

#include <cstdint>

// The program's one random stream: a 32-bit linear congruential generator, so a given seed always
// gives the same situation.
struct TimeOfDay {
    int hours = 0;      // 0..23
    int minutes = 0;    // 0..59
    int seconds = 0;    // 0..59
    int hundredths = 0; // 0..99
};

// A whole number from 0 to n - 1 (0 when n is 0).
uint32_t randomBelow(uint32_t n);

// Replaces the seed from the time of day; called once while the main window is created.
void seedRandomFromClock(const TimeOfDay& now);

uint32_t randomSeed();
void setRandomSeed(uint32_t seed);
