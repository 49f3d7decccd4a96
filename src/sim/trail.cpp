/*
 * Records the aircraft's path as segments, gated by the track switch, the run time and free
 * memory. switchTrack starts the trail that sampleTrail extends; with an empty trail sampling does
 * nothing.
 */
#include "trail.h"

#include "segmentLists.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "wholeNumbers.h"

void startTrail(SegmentLists& lists, const SimulationState& state)
{
    lists.trail().start(state.aircraftX, state.aircraftY);
}

void clearTrail(SegmentLists& lists) { lists.freeList(trailList); }

void switchTrack(SegmentLists& lists, SimulationState& state, bool on)
{
    state.trailOn = on;
    if (on)
        startTrail(lists, state);
}

void sampleTrail(SimulationState& state, TimeKeeping& time, SegmentLists& lists, const FreeMemoryQuery& freeMemory)
{
    TrailPoints& trail = lists.trail();
    if (!state.trailOn || trail.empty())
        return;
    const int32_t second = truncateToInt32(time.runTime);
    // The second is tested before the memory, which costs a system call; both only gate.
    if (second == time.lastTrailSecond || freeMemory() <= trailMemoryFloorBytes)
        return;
    // Set only when a segment is added, so a second refused for memory is tried again on the next
    // call.
    time.lastTrailSecond = second;
    trail.extendTo(state.aircraftX, state.aircraftY);
}
