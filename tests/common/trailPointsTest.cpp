/*
 * Tests the trail's point store on its own: walks from a chosen index across block borders, and
 * the generation number, which must change when a trail is started or cleared but not when it
 * grows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "trailPoints.h"

namespace {

// Point i is (i, -i): where a walk starts and how it crosses from block to block shows in which
// points it gives.
TEST(TrailPoints, WalksFromAnyPointAcrossBlocks)
{
    constexpr int64_t block = TrailPoints::blockPoints;
    TrailPoints trail;
    trail.start(0, 0);
    // Two full blocks and five points more, so a walk from the start crosses two borders and ends
    // in a partly filled block.
    const int64_t count = 2 * block + 5;
    for (int64_t i = 1; i < count; ++i)
        trail.extendTo(static_cast<float>(i), static_cast<float>(-i));
    ASSERT_EQ(trail.segmentCount(), count);
    EXPECT_EQ(trail.last().x, static_cast<float>(count - 1));

    // Starts on both sides of the first border and at the second; from count, one past the last
    // point, the walk must give nothing.
    for (int64_t first : {int64_t{0}, int64_t{1}, block - 1, block, block + 1, 2 * block, count - 1, count}) {
        SCOPED_TRACE(first);
        std::vector<float> xs;
        bool matched = true;
        trail.forEachPoint(first, [&](TrailPoint point) {
            matched = matched && point.z == -point.x;
            xs.push_back(point.x);
        });
        EXPECT_TRUE(matched);
        ASSERT_EQ(static_cast<int64_t>(xs.size()), count - first);
        for (size_t k = 0; k < xs.size(); ++k)
            ASSERT_EQ(xs[k], static_cast<float>(first + static_cast<int64_t>(k)));
    }
}

TEST(TrailPoints, GenerationChangesOnStartAndClearOnly)
{
    TrailPoints trail;
    const uint64_t fresh = trail.generation();
    trail.start(1, 2);
    const uint64_t started = trail.generation();
    EXPECT_NE(started, fresh);
    trail.extendTo(3, 4);
    EXPECT_EQ(trail.generation(), started);
    // The same coordinates as before must still give a new generation.
    trail.start(1, 2);
    const uint64_t restarted = trail.generation();
    EXPECT_NE(restarted, started);
    trail.clear();
    EXPECT_NE(trail.generation(), restarted);
    EXPECT_TRUE(trail.empty());
}

} // namespace
