#pragma once

#include <cstdint>

#include "machineQueries.h"

class SegmentLists;
struct SimulationState;
struct TimeKeeping;

// The recorded track is the trail of the segment lists: one segment per sample, each from the
// last sample point to the aircraft, drawn by the world view while the trail is started.

// Trail samples stop while free memory is at or below this many bytes.
inline constexpr uint64_t trailMemoryFloorBytes = 16384;

// A fresh trail of one zero-length segment at the aircraft, shown; its point is the last sample
// point.
void startTrail(SegmentLists& lists, const SimulationState& state);
// Drops the trail, which hides it.
void clearTrail(SegmentLists& lists);
// The "track" switch: recording follows it, and switching it on starts a fresh trail.
void switchTrack(SegmentLists& lists, SimulationState& state, bool on);

// At most one trail segment per whole second of run time, while the track is on and memory allows.
void sampleTrail(SimulationState& state, TimeKeeping& time, SegmentLists& lists, const FreeMemoryQuery& freeMemory);
