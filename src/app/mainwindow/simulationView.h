#pragma once

#include "frameSituation.h"
#include "simulationState.h"

// What the world view draws of the simulation's state.
FrameSituation frameSituation(const SimulationState& state);
