/*
 * Fetches the millisecond counter and turns successive readings into step lengths.
 */
#include "timeKeeping.h"

uint32_t readTimerCount(TimeKeeping& time, const MillisecondCounter& counter)
{
    time.timerInfo.size = sizeof(TimerInfo);
    timerCount(time.timerInfo, counter);
    return time.timerInfo.msThisVm;
}

uint32_t elapsedSince(TimeKeeping& time, uint32_t now)
{
    // Modulo 2^32: from 4294967290 to 4 is 10 ms.
    const uint32_t elapsed = now - time.lastTimerMs;
    time.lastTimerMs = now;
    return elapsed;
}
