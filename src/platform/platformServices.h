#pragma once

#include "platform/systemQueries.h"
#include "platform/timerCount.h"

// What the trainer takes from the machine; tests replace any of them.
struct PlatformServices {
    MillisecondCounter milliseconds = steadyMilliseconds;
    FreeMemoryQuery freeMemory = availableMemoryBytes;
    TimeOfDayQuery timeOfDay = localTimeOfDay;
};
