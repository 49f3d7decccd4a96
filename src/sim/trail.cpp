#include "trail.h"

#include "segmentLists.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "wholeNumbers.h"

void startTrail(SegmentLists& lists, SimulationState& state)
{
    lists.resetList(trailList, clYellow);
    lists[trailList].visible = true;
    Segment& first = *lists[trailList].tail;
    first.worldX1 = first.worldX2 = state.aircraftX;
    first.worldZ1 = first.worldZ2 = state.aircraftY;
    state.trailPrevX = state.aircraftX;
    state.trailPrevY = state.aircraftY;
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
    const SegmentList& trail = lists[trailList];
    if (!state.trailOn || trail.tail == nullptr || !trail.visible)
        return;
    const int32_t second = truncateToInt32(time.runTime);
    // The second is tested before the memory, which costs a system call; both only gate.
    if (second == time.lastTrailSecond || freeMemory() <= trailMemoryFloorBytes)
        return;
    time.lastTrailSecond = second;

    lists.appendSegment(trailList, clYellow);
    Segment& segment = *lists[trailList].tail;
    segment.worldX1 = state.trailPrevX;
    segment.worldZ1 = state.trailPrevY;
    segment.worldX2 = state.aircraftX;
    segment.worldZ2 = state.aircraftY;
    state.trailPrevX = state.aircraftX;
    state.trailPrevY = state.aircraftY;
}
