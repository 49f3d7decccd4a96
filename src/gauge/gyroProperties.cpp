#include "gauge/gyroProperties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int16_t roundedWholeDegrees(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Reduce before converting: a heading after a long step can be far beyond any int.
    return static_cast<int16_t>(std::fmod(std::nearbyint(std::fabs(value)), 360.0));
}

Change GyroProperties::SetHeading(float value)
{
    float stored = value;
    int16_t whole = 0;
    switch (Instrument) {
    case gyroType::TEST:
        return Change::Refused;
    case gyroType::WIND:
        // The wind face keeps the reversed angle, which turns its arrow the right way.
        whole = roundedWholeDegrees(360.0 - value);
        break;
    case gyroType::DI:
    case gyroType::ADF:
    case gyroType::VOR:
        if (value < 0)
            stored = value + 360;
        whole = roundedWholeDegrees(stored);
        break;
    }
    if (whole == headingDeg)
        return Change::Refused;
    Heading = stored;
    headingDeg = whole;
    return Change::Accepted;
}

Change GyroProperties::SetHeadingBug(int16_t value)
{
    const int folded = value < 0 ? value + 360 : value;
    const auto whole = static_cast<int16_t>(std::abs(folded) % 360);
    if (whole == HeadingBug)
        return Change::Refused;
    HeadingBug = whole;
    return Change::Accepted;
}

Change GyroProperties::SetADFbearing(float value)
{
    const int16_t whole = roundedWholeDegrees(value);
    if (whole == adfDeg)
        return Change::Refused;
    ADFbearing = value;
    adfDeg = whole;
    return Change::Accepted;
}

Change GyroProperties::SetVORdelta(float value)
{
    const double tenths = std::nearbyint(10.0 * value);
    if (tenths == vorDeltaTenths)
        return Change::Refused;
    VORdelta = value;
    vorDeltaTenths = tenths;
    return Change::Accepted;
}

Change GyroProperties::SetDMEdistance(float value)
{
    const double tenths = std::nearbyint(10.0 * value);
    if (tenths == dmeTenths)
        return Change::Refused;
    DMEdistance = value;
    dmeTenths = tenths;
    return Change::Accepted;
}

Change GyroProperties::SetInstrumentFlag(flagType value)
{
    if (value == InstrumentFlag)
        return Change::Refused;
    InstrumentFlag = value;
    return Change::Accepted;
}

Change GyroProperties::SetWINDspeed(int16_t value)
{
    // -32768 has no 16-bit magnitude; the nearest one stands in for it.
    const auto magnitude = static_cast<int16_t>(std::min(std::abs(static_cast<int>(value)), 32767));
    if (magnitude == WINDspeed)
        return Change::Refused;
    WINDspeed = magnitude;
    return Change::Accepted;
}
