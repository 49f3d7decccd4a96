/*
 * Stores the wind together with the per-second speed derived from it.
 */
#include "wind.h"

#include "simulationState.h"

void setWind(SimulationState& state, int16_t speed, int16_t direction)
{
    state.windSpeed = speed;
    state.windDirection = direction;
    state.windSpeedNmPerSec = state.windSpeed / 3600;
}
