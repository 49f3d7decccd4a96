#include "flightModel.h"

#include "angles.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "wholeNumbers.h"

void flightModelStep(SimulationState& state, TimeKeeping& time, const MillisecondCounter& counter)
{
    const uint32_t now = readTimerCount(time, counter);
    // Read as signed so that a wrap of the counter still gives the small true difference.
    const auto elapsedMs = static_cast<int32_t>(now - time.lastTimerMs);
    time.stepSeconds = static_cast<float>(elapsedMs / 1000.0);
    time.lastTimerMs = now;
    if (state.dragging || state.paused)
        return;

    const float step = time.stepSeconds;
    time.runTime += step;
    time.clockSeconds += step;
    state.heading += state.turnRate * step;

    const float distance = state.airspeedNmPerSec * state.speedScale * step;
    const auto travel = static_cast<float>(roundToInt32(state.heading) + 90);
    state.aircraftX += cosDeg(travel) * distance;
    state.aircraftY += sinDeg(travel) * distance;

    const float drift = state.windSpeedNmPerSec * state.speedScale * step;
    const auto downwind = static_cast<float>(roundToInt32(state.windDirection) + 90);
    state.aircraftX -= cosDeg(downwind) * drift;
    state.aircraftY -= sinDeg(downwind) * drift;
}
