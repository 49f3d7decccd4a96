/*
 * Resets the whole state, then places the three stations.
 */
#include "simulationState.h"

#include "randomGenerator.h"

void initSimulationState(SimulationState& state, RandomGenerator& random)
{
    state = SimulationState{};
    state.station(1) = {150, 150};
    state.station(2) = {450, 450};
    // Two statements fix the order of the draws: from seed 0 they are 0 and 25, placing station 3
    // at (200, 225).
    const auto x = static_cast<float>(200 + random.below(800));
    const auto y = static_cast<float>(200 + random.below(800));
    state.station(3) = {x, y};
}
