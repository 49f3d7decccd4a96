#include "navigation.h"

#include <cmath>

#include "angles.h"
#include "simulationState.h"

namespace {

// Closer than this the VOR has no usable signal.
constexpr float vorConeRadius = 15.0f;

// Into [0, 360) whatever the value: a long step can leave the heading many turns out.
float foldDegrees(float degrees)
{
    float folded = std::fmod(degrees, 360.0f);
    if (folded < 0)
        folded += 360.0f;
    return folded >= 360.0f ? 0.0f : folded;
}

} // namespace

void updateStationBearing(SimulationState& state)
{
    const StationPosition& station = state.selectedStation();
    state.stationDeltaY = std::fabs(state.aircraftY - station.y);
    state.stationDeltaX = std::fabs(state.aircraftX - station.x);
    state.stationDistance
        = std::sqrt(state.stationDeltaY * state.stationDeltaY + state.stationDeltaX * state.stationDeltaX);

    if (state.stationDeltaX > 0) {
        const auto angle = static_cast<float>(
            std::fabs(std::atan(static_cast<double>(state.stationDeltaY) / state.stationDeltaX) * radToDeg));
        const bool stationNorth = state.aircraftY < station.y;
        if (state.aircraftX > station.x)
            state.stationBearing = stationNorth ? 90 - angle : 90 + angle;
        else
            state.stationBearing = stationNorth ? 270 + angle : 270 - angle;
    } else {
        state.stationBearing = state.aircraftY > station.y ? 180.0f : 0.0f;
    }

    state.heading = foldDegrees(state.heading);
}

void updateRelativeBearing(SimulationState& state)
{
    float relative = state.stationBearing - state.heading;
    if (relative < 0)
        relative += 360;
    if (relative >= 360)
        relative -= 360;
    state.relativeBearing = relative;
}

void computeVorDeviation(SimulationState& state)
{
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
