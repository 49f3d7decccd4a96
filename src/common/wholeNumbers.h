#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float to whole number without undefined behaviour: values beyond the target range saturate and NaN
// gives 0. Within range they are exact: rounded is half-to-even, truncated cuts toward zero.
template <typename Int> Int saturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= lowest)
        return std::numeric_limits<Int>::lowest();
    if (value >= highest)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

inline int32_t roundToInt32(double value) { return saturateToInt<int32_t>(std::nearbyint(value)); }

inline int32_t truncateToInt32(double value) { return saturateToInt<int32_t>(std::trunc(value)); }
