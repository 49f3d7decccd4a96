#pragma once

#include <cstdint>

struct SimulationState;
struct TimeKeeping;

// One step of the milliseconds since the last one (at most 10 minutes): turn, travel and wind
// drift, unless dragging or paused. A step over a second is flown as 50 ms pieces.
void flightModelStep(SimulationState& state, TimeKeeping& time, uint32_t elapsedMs);
