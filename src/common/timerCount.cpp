/*
 * One counter reading fills both fields, so they are equal afterwards.
 */
#include "timerCount.h"

void timerCount(TimerInfo& info, const MillisecondCounter& counter)
{
    if (info.size != sizeof(TimerInfo))
        return;
    const uint32_t now = counter();
    info.msSinceStart = now;
    info.msThisVm = now;
}
