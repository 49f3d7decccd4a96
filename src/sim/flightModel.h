#pragma once

#include "machineQueries.h"

struct SimulationState;
struct TimeKeeping;

// One step: the time since the last step, then turn, travel and wind drift, unless dragging or
// paused.
void flightModelStep(SimulationState& state, TimeKeeping& time, const MillisecondCounter& counter);
