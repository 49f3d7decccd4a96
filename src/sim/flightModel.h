#pragma once

#include "machineQueries.h"

struct SimulationState;
struct TimeKeeping;

// One step: the time since the last step (at most 10 minutes), then turn, travel and wind drift,
// unless dragging or paused. A step over a second is flown as 50 ms pieces.
void flightModelStep(SimulationState& state, TimeKeeping& time, const MillisecondCounter& counter);
