/*
 * Flies the flight model on a fake millisecond counter and checks position, heading, clocks and
 * the trail left behind. Each step advances the counter, turns the difference into elapsed time
 * and hands that to flightModelStep; the trail tests then call sampleTrail on the result. The
 * fixtures hold the state, clocks and lists that these calls share, so successive steps within a
 * test build on each other. Expected distances use 160 world units to the nautical mile, with x
 * growing to the west and y to the north.
 */
#include <gtest/gtest.h>

#include "flightModel.h"
#include "randomGenerator.h"
#include "segmentLists.h"
#include "simulationState.h"
#include "timeKeeping.h"
#include "trail.h"

namespace {

constexpr float positionTolerance = 1e-3f;

// A millisecond counter and free memory that change only when the test says so.
struct FakeClock {
    uint32_t now = 100000;
    uint64_t freeBytes = 1u << 30;

    void advance(uint32_t milliseconds) { now += milliseconds; }
};

// Starts from initSimulationState, which puts the aircraft at x 80, y 900 with heading 200. The
// last timer reading is set to the fake clock, so that the first step covers only the time its
// test asks for.
struct FlightModel : testing::Test {
    SimulationState state;
    TimeKeeping time;
    RandomGenerator random;
    FakeClock clock;

    FlightModel()
    {
        initSimulationState(state, random);
        time.lastTimerMs = clock.now;
    }

    // Speed is kept both in knots and in miles per second, and the two must be set together.
    void setSpeed(float knots) { state.airspeed = knots, state.airspeedNmPerSec = knots / 3600; }
    void setWind(float knots, float from)
    {
        state.windSpeed = knots, state.windSpeedNmPerSec = knots / 3600, state.windDirection = from;
    }

    // The counter moves before the elapsed time is taken, so one call covers exactly the given
    // milliseconds.
    void fly(uint32_t milliseconds)
    {
        clock.advance(milliseconds);
        flightModelStep(state, time, elapsedSince(time, clock.now));
    }
};

} // namespace

TEST_F(FlightModel, MovesAlongTheWholeDegreeHeadingAndDriftsWithTheWind)
{
    // 100 knots for 1 s is 100 / 3600 * 160 = 4.4444 units. 3600 knots on heading 45 gives 160 *
    // 0.7071 = 113.137 on each axis. The wind is named by where it comes from: 36 knots from north
    // for 10 s push the aircraft 16 units south.
    struct Case {
        const char* name;
        float heading, knots, windKnots, windFrom;
        uint32_t milliseconds;
        float dx, dy;
    };
    const Case cases[] = {
        {"north at 100 kts for 1 s", 0, 100, 0, 0, 1000, 0, 4.4444f},
        {"east: x falls", 90, 100, 0, 0, 1000, -4.4444f, 0},
        {"south", 180, 100, 0, 0, 1000, 0, -4.4444f},
        {"west: x grows", 270, 100, 0, 0, 1000, 4.4444f, 0},
        {"45.4 flies along 45", 45.4f, 3600, 0, 0, 1000, -113.137f, 113.137f},
        {"wind from north at rest", 0, 0, 36, 0, 10000, 0, -16},
        {"wind from 360 as from 0", 0, 0, 36, 360, 10000, 0, -16},
        {"wind from west pushes east", 0, 0, 36, 270, 10000, -16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        initSimulationState(state, random);
        state.heading = c.heading;
        setSpeed(c.knots);
        setWind(c.windKnots, c.windFrom);
        fly(c.milliseconds);
        EXPECT_NEAR(state.aircraftX - 80, c.dx, positionTolerance * 10);
        EXPECT_NEAR(state.aircraftY - 900, c.dy, positionTolerance * 10);
    }
}

TEST_F(FlightModel, TurnsByRateTimesStepWithoutWrapping)
{
    state.heading = 358;
    state.turnRate = 3;
    fly(2000); // in 50 ms pieces: single-precision sums
    // 358 + 3 * 2 = 364: the step leaves the heading past 360, and folding it is checked with
    // updateStationBearing.
    EXPECT_NEAR(state.heading, 364, 1e-3);
    EXPECT_FLOAT_EQ(time.stepSeconds, 2);
    EXPECT_DOUBLE_EQ(time.runTime, 2);
    EXPECT_DOUBLE_EQ(time.clockSeconds, 2);
}

TEST_F(FlightModel, CounterWrapGivesTheTrueSmallStep)
{
    clock.now = 0xFFFFFFF0u;
    time.lastTimerMs = clock.now;
    // 0xFFFFFFF0 + 0x40 wraps to 0x30, and the unsigned difference is still 0x40, or 64 ms.
    fly(0x40); // wraps past zero
    EXPECT_FLOAT_EQ(time.stepSeconds, 0.064f);
    EXPECT_EQ(time.lastTimerMs, 0x30u);
}

TEST_F(FlightModel, LongStallsAreFlownAsTheAircraftWouldFlyThem)
{
    setSpeed(600);
    state.heading = 0;
    state.turnRate = 3; // rate one: a full circle in 120 s
    // 600 knots for 120 s is 20 miles, but at 3 degrees a second the path closes into a circle.
    // Flown as one straight step, it would end 3200 units away.
    fly(120000);
    EXPECT_NEAR(state.aircraftX, 80, 2);
    EXPECT_NEAR(state.aircraftY, 900, 2);
    EXPECT_NEAR(state.heading, 360, 1e-2);

    state.turnRate = 0;
    fly(120000); // 20 NM straight along the heading
    EXPECT_NEAR(state.aircraftX, 80, 2);
    EXPECT_NEAR(state.aircraftY, 900 + 20 * 160, 2);
    EXPECT_DOUBLE_EQ(time.runTime, 240);
}

TEST_F(FlightModel, ClockJumpsGiveAtMostTenMinutesAndNeverANegativeStep)
{
    setSpeed(600);
    state.heading = 0;
    // 2,592,000,000 ms is more than 2^31 but less than 2^32, so a signed difference would come out
    // negative.
    const uint32_t thirtyDaysMs = 30u * 24 * 3600 * 1000; // past half the counter's range
    fly(thirtyDaysMs);
    EXPECT_FLOAT_EQ(time.stepSeconds, 600);
    EXPECT_DOUBLE_EQ(time.clockSeconds, 600);
    // The step is cut to 600 s: at 600 knots that is 100 miles, or 16000 units.
    EXPECT_NEAR(state.aircraftY, 900 + 100 * 160, 5);

    // The time beyond the limit is dropped, not carried over into later steps.
    fly(50); // the next step is an ordinary one
    EXPECT_FLOAT_EQ(time.stepSeconds, 0.05f);
}

TEST_F(FlightModel, DraggingDropsTheTimeInsteadOfMakingItUp)
{
    setSpeed(100);
    state.turnRate = 3;
    state.dragging = true;
    fly(5000);
    EXPECT_FLOAT_EQ(state.aircraftY, 900);
    EXPECT_FLOAT_EQ(state.heading, 200);
    EXPECT_DOUBLE_EQ(time.runTime, 0);
    EXPECT_DOUBLE_EQ(time.clockSeconds, 0);

    state.dragging = false;
    // The counter reading was kept up during the drag, so the 5 s spent dragging do not arrive
    // now.
    fly(50);
    EXPECT_FLOAT_EQ(time.stepSeconds, 0.05f);
    // The 0.05f is deliberate in its type: the step is a float, and widened to double it differs
    // from 0.05 by more than this comparison allows.
    EXPECT_DOUBLE_EQ(time.runTime, 0.05f);
}

TEST_F(FlightModel, LongRunClockKeepsFiftyMillisecondSteps)
{
    time.runTime = 100000; // past a day, where float totals lose whole percents per step
    time.clockSeconds = 100000;
    // Floats near 100000 lie 1/128 apart, so adding 0.05 to one would give about 0.047. Twenty
    // steps have to add up to one second.
    for (int tick = 0; tick < 20; ++tick)
        fly(50);
    EXPECT_NEAR(time.clockSeconds, 100001, 1e-6);
}

namespace {

struct TrailSampling : FlightModel {
    SegmentLists lists;
    // Reads the fake clock at each call, so a test can change the free memory between ticks.
    FreeMemoryQuery freeMemory = [this] { return clock.freeBytes; };

    TrailSampling()
    {
        // One zero-length segment at the aircraft.
        switchTrack(lists, state, true);
    }

    // Flies first, so that the sample sees the new position and run time.
    void tick(uint32_t milliseconds)
    {
        fly(milliseconds);
        sampleTrail(state, time, lists, freeMemory);
    }
};

} // namespace

TEST_F(TrailSampling, OneSegmentPerWholeSecondJoiningTheSamples)
{
    setSpeed(3600); // 160 world units a second, north
    state.heading = 0;
    for (int i = 0; i < 20; ++i)
        tick(50);
    const TrailPoints& trail = lists.trail();
    // The zero-length segment from the start plus the one added when the first second is complete.
    ASSERT_EQ(trail.segmentCount(), 2);
    EXPECT_FLOAT_EQ(trail.point(0).x, 80);
    EXPECT_FLOAT_EQ(trail.point(0).z, 900);
    EXPECT_EQ(trail.last().x, state.aircraftX);
    EXPECT_EQ(trail.last().z, state.aircraftY);
    EXPECT_NEAR(trail.last().z, 1060, positionTolerance);
}

TEST_F(TrailSampling, ThreeAndAHalfSecondsAddThreeOrFourSegments)
{
    struct Case {
        const char* name;
        double startRunTime;
        int64_t added;
    };
    // 3.5 s from 0.2 end at 3.7 and pass the seconds 1, 2 and 3; from 0.8 they end at 4.3 and pass
    // 4 as well.
    const Case cases[] = {{"starting early in a second", 0.2, 3}, {"starting late in a second", 0.8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startTrail(lists, state);
        time.runTime = c.startRunTime;
        time.lastTrailSecond = 0;
        for (int i = 0; i < 70; ++i)
            tick(50);
        // The segment that startTrail lays down is not counted as added.
        EXPECT_EQ(lists.nodeCount(trailList) - 1, c.added);
    }
}

TEST_F(TrailSampling, NothingWhileFrozenOffOrCleared)
{
    tick(1000);
    ASSERT_EQ(lists.nodeCount(trailList), 2);
    state.dragging = true;
    tick(3000);
    state.dragging = false;
    state.trailOn = false;
    tick(1000);
    EXPECT_EQ(lists.nodeCount(trailList), 2);

    state.trailOn = true;
    // Sampling extends a trail but must not begin one: after clearing, the count stays at 0.
    clearTrail(lists); // no trail at all
    tick(1000);
    EXPECT_EQ(lists.nodeCount(trailList), 0);
}

TEST_F(TrailSampling, StopsSilentlyOnLowMemoryAndResumes)
{
    // Exactly at the floor still counts as too little; one byte more is enough. The two seconds
    // missed are not made up, so the count goes from 1 to 2.
    clock.freeBytes = trailMemoryFloorBytes;
    tick(1000);
    tick(1000);
    EXPECT_EQ(lists.nodeCount(trailList), 1);
    clock.freeBytes = trailMemoryFloorBytes + 1;
    tick(1000);
    EXPECT_EQ(lists.nodeCount(trailList), 2);
}
