/*
 * Derives the instrument readings from the aircraft's position, heading and OBS course.
 * updateStationBearing stores the geometry in the state, and the relative bearing and VOR
 * deviation are worked out from those stored fields, so it has to run first.
 */
#include "navigation.h"

#include <cmath>

#include "angles.h"
#include "simulationState.h"

namespace {

// Closer than this the VOR has no usable signal.
constexpr float vorConeRadius = 15.0f;

} // namespace

StationGeometry stationGeometry(float x, float y, const StationPosition& station)
{
    StationGeometry g;
    g.deltaY = std::fabs(y - station.y);
    g.deltaX = std::fabs(x - station.x);
    g.distance = std::sqrt(g.deltaY * g.deltaY + g.deltaX * g.deltaX);

    // The angle is measured from the east-west line and the quadrant decides how it is applied.
    // With +X west, an aircraft at (450, 150) has a station at (150, 450) to its north-east: angle
    // 45, bearing 90 - 45 = 45.
    if (g.deltaX > 0) {
        const auto angle
            = static_cast<float>(std::fabs(std::atan(static_cast<double>(g.deltaY) / g.deltaX) * radToDeg));
        const bool stationNorth = y < station.y;
        if (x > station.x)
            g.bearing = stationNorth ? 90 - angle : 90 + angle;
        else
            g.bearing = stationNorth ? 270 + angle : 270 - angle;
    } else {
        // Without an east-west offset the quotient above would divide by zero; a point on the
        // station itself gets 0.
        g.bearing = y > station.y ? 180.0f : 0.0f;
    }
    return g;
}

void updateStationBearing(SimulationState& state)
{
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, state.selectedStation());
    state.stationDeltaY = g.deltaY;
    state.stationDeltaX = g.deltaX;
    state.stationDistance = g.distance;
    state.stationBearing = g.bearing;
    state.heading = wrapDegrees(state.heading);
}

void updateRelativeBearing(SimulationState& state)
{
    float relative = state.stationBearing - state.heading;
    if (relative < 0)
        relative += 360;
    // A tiny negative difference plus 360 can round to exactly 360 in a float.
    if (relative >= 360)
        relative -= 360;
    state.relativeBearing = relative;
}

void computeVorDeviation(SimulationState& state)
{
    // Folded into -180..180: bearing 10 with course 350 gives -340, then 20, hence deviation -20
    // and To.
    float a = state.stationBearing - state.obsCourse;
    if (a > 180)
        a -= 360;
    if (a < -180)
        a += 360;

    // Where two ranges meet (±90) the later rule stands, so the order matters.
    if (a >= 0 && a <= 90) {
        state.vorDeviation = -a;
        state.vorFlag = NavFlag::To;
    }
    if (a >= 90 && a <= 180) {
        state.vorDeviation = a - 180;
        state.vorFlag = NavFlag::From;
    }
    if (a >= -90 && a <= 0) {
        state.vorDeviation = -a;
        state.vorFlag = NavFlag::To;
    }
    if (a >= -180 && a <= -90) {
        state.vorDeviation = a + 180;
        state.vorFlag = NavFlag::From;
    }
    if (state.stationDistance < vorConeRadius)
        state.vorFlag = NavFlag::Nav;
}
