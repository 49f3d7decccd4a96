#include <gtest/gtest.h>

#include "segmentLists.h"
#include "simulationState.h"
#include "trail.h"

namespace {

TEST(Trail, StartsAfreshAtTheAircraftAndClears)
{
    SegmentLists lists;
    SimulationState state;
    lists.createList(gridList, 32);
    const SegmentList& trail = lists[trailList];

    startTrail(lists, state);
    ASSERT_EQ(lists.nodeCount(trailList), 1);
    EXPECT_TRUE(trail.visible);
    EXPECT_EQ(trail.head->colour, clYellow);
    EXPECT_EQ(trail.head->worldX1, 80);
    EXPECT_EQ(trail.head->worldX2, 80);
    EXPECT_EQ(trail.head->worldZ1, 900);
    EXPECT_EQ(trail.head->worldZ2, 900);
    EXPECT_EQ(trail.head->worldY1, 0);
    EXPECT_EQ(trail.head->worldY2, 0);
    EXPECT_EQ(state.trailPrevX, 80);
    EXPECT_EQ(state.trailPrevY, 900);

    lists.appendSegment(trailList, clYellow);
    lists.appendSegment(trailList, clYellow);
    state.aircraftX = -40;
    state.aircraftY = 12.5f;
    startTrail(lists, state);
    ASSERT_EQ(lists.nodeCount(trailList), 1);
    EXPECT_EQ(trail.head->worldX1, -40);
    EXPECT_EQ(trail.head->worldZ2, 12.5f);
    EXPECT_EQ(state.trailPrevX, -40);
    EXPECT_EQ(state.trailPrevY, 12.5f);

    clearTrail(lists);
    EXPECT_EQ(trail.head, nullptr);
    EXPECT_EQ(trail.tail, nullptr);
    EXPECT_FALSE(trail.visible);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
}

} // namespace
