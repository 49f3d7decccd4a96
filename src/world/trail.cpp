#include "world/trail.h"

#include "common/simulationState.h"
#include "world/worldView.h"

void startTrail(WorldView& world, SimulationState& state)
{
    SegmentLists& lists = world.segmentLists;
    lists.resetList(trailList, clYellow);
    lists[trailList].visible = true;
    Segment& first = *lists[trailList].tail;
    first.worldX1 = first.worldX2 = state.aircraftX;
    first.worldZ1 = first.worldZ2 = state.aircraftY;
    state.trailPrevX = state.aircraftX;
    state.trailPrevY = state.aircraftY;
}

void clearTrail(WorldView& world)
{
    world.segmentLists.freeList(trailList);
}
