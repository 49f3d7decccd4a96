#pragma once

#include <cstdint>
#include <functional>

// The millisecond counter record; size must be 12 before each call.
struct TimerInfo {
    uint32_t size = 12;
    uint32_t msSinceStart = 0;
    uint32_t msThisVm = 0;
};

// A 32-bit millisecond counter that wraps; replaceable so that tests drive time.
using MillisecondCounter = std::function<uint32_t()>;

// Milliseconds of std::chrono::steady_clock, truncated to 32 bits.
uint32_t steadyMilliseconds();

// Fills both counts from the counter; a record whose size is not 12 is left as it is.
void timerCount(TimerInfo& info, const MillisecondCounter& counter);
