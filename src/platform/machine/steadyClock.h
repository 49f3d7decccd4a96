#pragma once

#include <cstdint>

// Milliseconds of std::chrono::steady_clock, truncated to 32 bits: the trainer's millisecond counter.
uint32_t steadyMilliseconds();
