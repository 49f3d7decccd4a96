#pragma once

#include <QString>
#include <cstdint>

// "Rate " and the turn number without its sign: two steps left and two right both read 2.
QString rateCaption(int turnRateNumber);

// Knots as a whole number, then " kts".
QString knotsCaption(float knots);

// hh:mm:ss with at least two digits each; hours do not wrap at 24.
QString clockCaption(int32_t seconds);
