/*
 * Turns numbers into the short captions the trainer shows, each from its argument alone.
 */
#include "readouts.h"

#include <cstdlib>

QString rateCaption(int turnRateNumber) { return QString("Rate %1").arg(std::abs(turnRateNumber)); }

QString knotsCaption(float knots) { return QString::number(knots, 'f', 0) + " kts"; }

QString clockCaption(int32_t seconds)
{
    // 3725 seconds split into 1 hour, 2 minutes and 5 seconds, giving 01:02:05.
    const int32_t hours = seconds / 3600;
    const int32_t minutes = (seconds - 3600 * hours) / 60;
    const int32_t rest = seconds - 3600 * hours - 60 * minutes;
    const auto twoDigits = [](int32_t n) { return QString("%1").arg(n, 2, 10, QChar('0')); };
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}
