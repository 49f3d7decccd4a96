#pragma once

#include <cstdint>

#include "machineQueries.h"

// The millisecond counter record; size must be 12 before each call.
struct TimerInfo {
    uint32_t size = 12;
    uint32_t msSinceStart = 0;
    uint32_t msThisVm = 0;
};

// Fills both counts from the counter; a record whose size is not 12 is left as it is.
void timerCount(TimerInfo& info, const MillisecondCounter& counter);
