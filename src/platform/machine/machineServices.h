#pragma once

#include "joystick.h"
#include "machineQueries.h"
#include "steadyClock.h"
#include "systemQueries.h"

// What the trainer takes from the machine; tests replace any of them.
struct MachineServices {
    MillisecondCounter milliseconds = steadyMilliseconds;
    FreeMemoryQuery freeMemory = availableMemoryBytes;
    TimeOfDayQuery timeOfDay = localTimeOfDay;
    JoystickReader readJoystick = readSdlJoystick;
    JoystickPresence joystickConnected = sdlJoystickConnected;
};
