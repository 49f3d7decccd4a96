#include "timeKeeping.h"

uint32_t readTimerCount(TimeKeeping& time, const MillisecondCounter& counter)
{
    time.timerInfo.size = sizeof(TimerInfo);
    timerCount(time.timerInfo, counter);
    return time.timerInfo.msThisVm;
}
