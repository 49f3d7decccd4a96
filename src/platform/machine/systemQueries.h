#pragma once

#include <cstdint>

#include "machineQueries.h"

// Bytes of memory the operating system can still give the program.
uint64_t availableMemoryBytes();

TimeOfDay localTimeOfDay();
