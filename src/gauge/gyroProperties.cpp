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

GyroChange GyroProperties::SetHeading(float value)
{
    float stored = value;
    int16_t whole = 0;
    switch (Instrument) {
    case gyroType::TEST:
        return GyroChange::Refused;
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
        return GyroChange::Refused;
    Heading = stored;
    headingDeg = whole;
    return GyroChange::Accepted;
}

GyroChange GyroProperties::SetHeadingBug(int16_t value)
{
    const int folded = value < 0 ? value + 360 : value;
    const auto whole = static_cast<int16_t>(std::abs(folded) % 360);
    if (whole == HeadingBug)
        return GyroChange::Refused;
    HeadingBug = whole;
    return GyroChange::Accepted;
}

GyroChange GyroProperties::SetADFbearing(float value)
{
    const int16_t whole = roundedWholeDegrees(value);
    if (whole == adfDeg)
        return GyroChange::Refused;
    ADFbearing = value;
    adfDeg = whole;
    return GyroChange::Accepted;
}

namespace {

// Values shown in tenths change the face only when their tenths change.
GyroChange setInTenths(float value, float& property, double& shownTenths)
{
    const double tenths = std::nearbyint(10.0 * value);
    if (tenths == shownTenths)
        return GyroChange::Refused;
    property = value;
    shownTenths = tenths;
    return GyroChange::Accepted;
}

} // namespace

GyroChange GyroProperties::SetVORdelta(float value)
{
    return setInTenths(value, VORdelta, vorDeltaTenths);
}

GyroChange GyroProperties::SetDMEdistance(float value)
{
    return setInTenths(value, DMEdistance, dmeTenths);
}

GyroChange GyroProperties::SetInstrumentFlag(flagType value)
{
    if (value == InstrumentFlag)
        return GyroChange::Refused;
    InstrumentFlag = value;
    return GyroChange::Accepted;
}

GyroChange GyroProperties::SetWINDspeed(int16_t value)
{
    // -32768 has no 16-bit magnitude; the nearest one stands in for it.
    const auto magnitude = static_cast<int16_t>(std::min(std::abs(static_cast<int>(value)), 32767));
    if (magnitude == WINDspeed)
        return GyroChange::Refused;
    WINDspeed = magnitude;
    return GyroChange::Accepted;
}
