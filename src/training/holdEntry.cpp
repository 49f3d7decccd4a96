/*
 * Works out which holding entry a heading at the station calls for, mirroring left-hand holds onto
 * right-hand ones so that one set of sector bounds serves both.
 */
#include "holdEntry.h"

#include <cmath>

#include "angles.h"
#include "exercises.h"

namespace {

constexpr float boundaryLeeway = 5; // degrees either side of a sector boundary

// The heading less the inbound course, seen as for right turns.
float rightTurnAngle(float headingAtStation, float inboundCourse, TurnSide side)
{
    const float d = signedDegrees(headingAtStation - inboundCourse);
    if (side == TurnSide::Right)
        return d;
    // The folded range leaves out -180, so 180 stays as it is; negated, it would drop from the
    // teardrop sector into the parallel one.
    return d == 180 ? 180 : -d;
}

HoldEntry entryAt(float d)
{
    if (d >= -70 && d < 110)
        return HoldEntry::Direct;
    if (d >= 110)
        return HoldEntry::Teardrop;
    return HoldEntry::Parallel;
}

} // namespace

HoldEntry sectorEntry(float headingAtStation, float inboundCourse, TurnSide side)
{
    return entryAt(rightTurnAngle(headingAtStation, inboundCourse, side));
}

bool entryPasses(HoldEntry flown, float headingAtStation, float inboundCourse, TurnSide side)
{
    const float d = rightTurnAngle(headingAtStation, inboundCourse, side);
    // At d = 112 the tries are 112, 107 and 117, so teardrop and direct both pass; at 180, 185
    // folds to -175 and parallel passes too.
    for (const float nearby : {d, d - boundaryLeeway, d + boundaryLeeway})
        if (entryAt(signedDegrees(nearby)) == flown)
            return true;
    return false;
}

std::string entryName(HoldEntry entry)
{
    switch (entry) {
    case HoldEntry::Direct:
        return "direct";
    case HoldEntry::Teardrop:
        return "teardrop";
    case HoldEntry::Parallel:
        return "parallel";
    }
    return {};
}
