#include "instrumentProperties.h"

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

namespace {

// A value shown in whole degrees changes the face only when its whole degree changes.
PropertyChange setInWholeDegrees(float value, int16_t whole, float& property, int16_t& shownWhole)
{
    if (whole == shownWhole)
        return PropertyChange::Refused;
    property = value;
    shownWhole = whole;
    return PropertyChange::Accepted;
}

} // namespace

PropertyChange InstrumentProperties::setHeading(float value)
{
    float stored = value;
    int16_t whole = 0;
    switch (instrument) {
    case InstrumentKind::Test:
        return PropertyChange::Refused;
    case InstrumentKind::Wind:
        // The wind face keeps the reversed angle, which turns its arrow the right way.
        whole = roundedWholeDegrees(360.0 - value);
        break;
    case InstrumentKind::HeadingIndicator:
    case InstrumentKind::Adf:
    case InstrumentKind::Vor:
    case InstrumentKind::Hsi:
    case InstrumentKind::Rmi:
        if (value < 0)
            stored = value + 360;
        whole = roundedWholeDegrees(stored);
        break;
    }
    return setInWholeDegrees(stored, whole, heading, headingDeg);
}

PropertyChange InstrumentProperties::setHeadingBug(int16_t value)
{
    const int folded = value < 0 ? value + 360 : value;
    const auto whole = static_cast<int16_t>(std::abs(folded) % 360);
    if (whole == headingBug)
        return PropertyChange::Refused;
    headingBug = whole;
    return PropertyChange::Accepted;
}

PropertyChange InstrumentProperties::setAdfBearing(float value)
{
    return setInWholeDegrees(value, roundedWholeDegrees(value), adfBearing, adfDeg);
}

namespace {

// Values shown in tenths change the face only when their tenths change.
PropertyChange setInTenths(float value, float& property, double& shownTenths)
{
    const double tenths = std::nearbyint(10.0 * value);
    if (tenths == shownTenths)
        return PropertyChange::Refused;
    property = value;
    shownTenths = tenths;
    return PropertyChange::Accepted;
}

} // namespace

PropertyChange InstrumentProperties::setVorDeviation(float value)
{
    return setInTenths(value, vorDeviation, vorDeviationTenths);
}

PropertyChange InstrumentProperties::setDmeDistance(float value) { return setInTenths(value, dmeDistance, dmeTenths); }

PropertyChange InstrumentProperties::setInstrumentFlag(NavFlag value)
{
    if (value == instrumentFlag)
        return PropertyChange::Refused;
    instrumentFlag = value;
    return PropertyChange::Accepted;
}

PropertyChange InstrumentProperties::setWindSpeed(int16_t value)
{
    // -32768 has no 16-bit magnitude; the nearest one stands in for it.
    const auto magnitude = static_cast<int16_t>(std::min(std::abs(static_cast<int>(value)), 32767));
    if (magnitude == windSpeed)
        return PropertyChange::Refused;
    windSpeed = magnitude;
    return PropertyChange::Accepted;
}

PropertyChange InstrumentProperties::setCourse(float value)
{
    const float stored = value < 0 ? value + 360 : value;
    return setInWholeDegrees(stored, roundedWholeDegrees(stored), course, courseDeg);
}

PropertyChange InstrumentProperties::setDmeSpeed(float value)
{
    constexpr double limit = 99999;
    const double knots = std::isnan(value) ? 0 : std::clamp(std::nearbyint(double{value}), -limit, limit);
    if (knots == dmeKnots)
        return PropertyChange::Refused;
    dmeSpeed = value;
    dmeKnots = static_cast<int32_t>(knots);
    return PropertyChange::Accepted;
}

PropertyChange InstrumentProperties::setStationIdent(std::string_view value)
{
    if (value == stationIdent)
        return PropertyChange::Refused;
    stationIdent = value;
    return PropertyChange::Accepted;
}

PropertyChange InstrumentProperties::setDmeTime(float value)
{
    // Beyond a day the readout shows no time; so does an opening distance.
    constexpr double day = 86400;
    const double seconds = std::nearbyint(double{value});
    const auto whole = static_cast<int32_t>(seconds >= 0 && seconds < day ? seconds : -1);
    if (whole == dmeSeconds)
        return PropertyChange::Refused;
    dmeTime = value;
    dmeSeconds = whole;
    return PropertyChange::Accepted;
}
