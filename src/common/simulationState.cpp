/*
 * Resets the state to defaults except the view mode, then places three stations.
 */
#include "common/simulationState.h"

#include "common/random.h"

void initSimulationState(SimulationState& state)
{
    const uint8_t viewMode = state.viewMode;
    state = SimulationState{};
    state.viewMode = viewMode;
    state.station(1) = {150, 150};
    state.station(2) = {450, 450};
    // Drawn before y; each lies in 200 to 999.
    const auto x = static_cast<float>(200 + randomBelow(800));
    const auto y = static_cast<float>(200 + randomBelow(800));
    state.station(3) = {x, y};
}
