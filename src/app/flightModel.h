#pragma once

#include "app/timeKeeping.h"
#include "platform/systemQueries.h"

struct SimulationState;
class SegmentLists;

// Trail samples stop while free memory is at or below this many bytes.
inline constexpr uint64_t trailMemoryFloorBytes = 16384;

// One step: the time since the last step, then turn, travel and wind drift, unless dragging.
void flightModelStep(SimulationState& state, TimeKeeping& time, const MillisecondCounter& counter);

// At most one trail segment per whole second of run time, while the track is on and memory allows.
void sampleTrail(SimulationState& state, TimeKeeping& time, SegmentLists& lists, const FreeMemoryQuery& freeMemory);
