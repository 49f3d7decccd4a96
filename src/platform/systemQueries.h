#pragma once

#include <cstdint>
#include <functional>

#include "common/random.h"

// Bytes of memory the operating system can still give the program; replaceable in tests.
using FreeMemoryQuery = std::function<uint64_t()>;
uint64_t availableMemoryBytes();

using TimeOfDayQuery = std::function<TimeOfDay()>;
TimeOfDay localTimeOfDay();
