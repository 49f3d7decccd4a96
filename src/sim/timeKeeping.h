#pragma once

#include <cstdint>

#include "timerCount.h"

// The simulation's clocks.
struct TimeKeeping {
    TimerInfo timerInfo{};
    uint32_t lastTimerMs = 0; // the counter's milliseconds at the previous step
    float stepSeconds = 0;    // length of the current step
    // Double, not float: 50 ms steps added to a float total lose 6 % once it passes 18 hours.
    double runTime = 0;          // seconds simulated (not frozen) since start; drives trail sampling
    int32_t lastTrailSecond = 0; // whole second of runTime at the last trail sample
    double clockSeconds = 0;     // what the clock shows; its "reset" sets it to 0
    bool joyButtonLatch = false; // joystick button 1 was down at the previous joystick step
};

// Reads the counter into timerInfo and returns its third value.
uint32_t readTimerCount(TimeKeeping& time, const MillisecondCounter& counter);

// The milliseconds from the previous step's counter reading to now, which becomes the previous
// one. Unsigned: a wrap of the counter still gives the true difference, and a jump back gives a
// stall, which the step cuts short.
uint32_t elapsedSince(TimeKeeping& time, uint32_t now);
