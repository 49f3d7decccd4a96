#pragma once

#include <cstdint>

#include "machineServices.h"

// The machine as a test sets it: a millisecond counter that moves only when the test says so,
// free memory, the time of day and a scripted joystick, plugged in unless the test pulls it.
struct FakeMachine {
    uint32_t now = 100000;
    uint64_t freeBytes = 1u << 30;
    JoystickReading stick{};
    bool stickConnected = true;

    void advance(uint32_t milliseconds) { now += milliseconds; }

    MachineServices services()
    {
        MachineServices result;
        result.milliseconds = [this] { return now; };
        result.freeMemory = [this] { return freeBytes; };
        result.timeOfDay = [] { return TimeOfDay{12, 0, 0, 0}; };
        result.readJoystick = [this] { return stick; };
        result.joystickConnected = [this] { return stickConnected; };
        return result;
    }
};
