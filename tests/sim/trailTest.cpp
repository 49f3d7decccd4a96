/*
 * Checks that starting a trail leaves one node at the aircraft, whatever was there before, and
 * that clearing it empties that list alone.
 */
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
    const TrailPoints& trail = lists.trail();

    startTrail(lists, state);
    ASSERT_EQ(lists.nodeCount(trailList), 1);
    EXPECT_FALSE(trail.empty());
    // The aircraft's y becomes the trail's z, so the start situation gives 80 and 900.
    EXPECT_EQ(trail.point(0).x, 80);
    EXPECT_EQ(trail.point(0).z, 900);

    // Two more points, which the restart below must drop.
    lists.trail().extendTo(1, 2);
    lists.trail().extendTo(3, 4);
    state.aircraftX = -40;
    state.aircraftY = 12.5f;
    startTrail(lists, state);
    ASSERT_EQ(lists.nodeCount(trailList), 1);
    EXPECT_EQ(trail.point(0).x, -40);
    EXPECT_EQ(trail.point(0).z, 12.5f);

    clearTrail(lists);
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(lists.nodeCount(trailList), 0);
    EXPECT_EQ(lists.nodeCount(gridList), 32);
}

} // namespace
