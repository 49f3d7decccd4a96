#include "flightModel.h"

#include <algorithm>

#include "angles.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "wholeNumbers.h"

namespace {

// A stall longer than this (a stopped process, a frozen desktop) is flown only this far; the rest
// counts as a pause.
constexpr uint32_t longestStepMs = 10 * 60 * 1000;
// Longer steps are flown in pieces so a turning aircraft follows its circle, not the chord.
constexpr uint32_t longestSingleStepMs = 1000;
constexpr uint32_t subStepMs = 50;

void turnAndMove(SimulationState& state, float step)
{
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

} // namespace

void flightModelStep(SimulationState& state, TimeKeeping& time, uint32_t elapsedMs)
{
    elapsedMs = std::min(elapsedMs, longestStepMs);
    time.stepSeconds = static_cast<float>(elapsedMs / 1000.0);
    if (state.dragging || state.paused)
        return;

    time.runTime += time.stepSeconds;
    time.clockSeconds += time.stepSeconds;
    if (elapsedMs <= longestSingleStepMs) {
        turnAndMove(state, time.stepSeconds);
        return;
    }
    for (uint32_t flownMs = 0; flownMs < elapsedMs; flownMs += subStepMs) {
        const uint32_t pieceMs = std::min(subStepMs, elapsedMs - flownMs);
        turnAndMove(state, static_cast<float>(pieceMs / 1000.0));
    }
}
