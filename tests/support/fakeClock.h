#pragma once

#include <cstdint>

#include "platformServices.h"

// A millisecond counter that moves only when the test says so.
struct FakeClock {
    uint32_t now = 100000;
    uint64_t freeBytes = 1u << 30;

    void advance(uint32_t milliseconds) { now += milliseconds; }

    PlatformServices services()
    {
        PlatformServices result;
        result.milliseconds = [this] { return now; };
        result.freeMemory = [this] { return freeBytes; };
        result.timeOfDay = [] { return TimeOfDay{12, 0, 0, 0}; };
        return result;
    }
};
