#pragma once

#include "platform/joystick.h"
#include "platform/systemQueries.h"
#include "platform/timerCount.h"

// What the trainer takes from the machine; tests replace any of them.
struct PlatformServices {
    MillisecondCounter milliseconds = steadyMilliseconds;
    FreeMemoryQuery freeMemory = availableMemoryBytes;
    TimeOfDayQuery timeOfDay = localTimeOfDay;
    JoystickReader readJoystick = readSdlJoystick;
};
