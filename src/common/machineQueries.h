#pragma once

#include <cstdint>
#include <functional>

// What the trainer reads from the machine, as replaceable functions so that tests drive them.

// A 32-bit millisecond counter that wraps.
using MillisecondCounter = std::function<uint32_t()>;

// Bytes of memory the operating system can still give the program.
using FreeMemoryQuery = std::function<uint64_t()>;

struct TimeOfDay {
    int hours = 0;      // 0..23
    int minutes = 0;    // 0..59
    int seconds = 0;    // 0..59
    int hundredths = 0; // 0..99
};
using TimeOfDayQuery = std::function<TimeOfDay()>;
