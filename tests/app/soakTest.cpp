// A day of flight with the track on, then "clear", twice over: the trail grows one segment a
// simulated second and "clear" gives every node back.
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>

#include "readouts.h"
#include "stateChecks.h"
#include "trainerFixture.h"

namespace {

#ifdef QUORVANE_SANITIZED_BUILD
constexpr int flightSeconds = 3600;
#else
constexpr int flightSeconds = 24 * 3600;
#endif
// The day is flown with the view off, which keeps it quick; every ten simulated minutes one frame
// is drawn with the whole trail, so drawing meets every length it reaches.
constexpr int drawnFrameInterval = 600;
constexpr int spotTab = 0;
constexpr int noneTab = 3;

using Soak = TrainerFixture;

} // namespace

TEST_F(Soak, DayOfTurningFlightWithTheTrackThenClearTwice)
{
    const int64_t sceneNodes = world().segmentLists.liveSegmentCount();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        control<QScrollBar>("speedBar")->setValue(-600);
        control<QToolButton>("turnRightButton")->click();
        control<QCheckBox>("trackCheck")->setChecked(true);
        for (int second = 0; second < flightSeconds; ++second) {
            control<QTabBar>("viewTabs")->setCurrentIndex(second % drawnFrameInterval == 0 ? spotTab : noneTab);
            tick(1000);
        }
        control<QTabBar>("viewTabs")->setCurrentIndex(spotTab);
        EXPECT_EQ(world().segmentLists.nodeCount(trailList), flightSeconds + 1);
        EXPECT_EQ(world().segmentLists.liveSegmentCount(), sceneNodes + flightSeconds + 1);
        TrainerChecks(*window).expectConsistent(true);

        const auto start = std::chrono::steady_clock::now();
        tick(1000);
        const auto cost = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        // Reported, never asserted: speed belongs to the benchmarks.
        std::printf("tick with a %d-segment trail: %.2f ms\n", flightSeconds + 1, cost.count());

        control<QPushButton>("clearTrackButton")->click();
        EXPECT_FALSE(control<QCheckBox>("trackCheck")->isChecked());
        EXPECT_EQ(world().segmentLists.nodeCount(trailList), 0);
        EXPECT_EQ(world().segmentLists.liveSegmentCount(), sceneNodes);
        EXPECT_EQ(control<QLabel>("clockReadout")->text(), clockCaption(round * (flightSeconds + 1)));
    }
}

TEST_F(Soak, TrailWaitsWhileMemoryIsShortAndResumes)
{
    control<QScrollBar>("speedBar")->setValue(-600);
    control<QCheckBox>("trackCheck")->setChecked(true);
    tick(1000);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 2);
    machine.freeBytes = 16384;
    for (int second = 0; second < 10; ++second)
        tick(1000);
    EXPECT_EQ(world().segmentLists.nodeCount(trailList), 2);
    EXPECT_TRUE(control<QCheckBox>("trackCheck")->isChecked());
    machine.freeBytes = 16385;
    tick(1000);
    ASSERT_EQ(world().segmentLists.nodeCount(trailList), 3);
    // The first segment after the wait joins the last sample to where the aircraft is now.
    const Segment& joined = *world().segmentLists[trailList].tail;
    EXPECT_NEAR(std::hypot(joined.worldX2 - joined.worldX1, joined.worldZ2 - joined.worldZ1), 11 * 600.0 / 3600 * 160,
                1e-2);
}
