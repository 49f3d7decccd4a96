/*
 * Drives a Simulation with a clock the tests control and checks what a step does to the flight,
 * the clocks, the controls and the radio instruments. The fixture's step moves its counter on,
 * elapsedSince turns the new reading into elapsed milliseconds, and Simulation::step flies them.
 * Some tests pass milliseconds straight to Simulation::step, which leaves the counter out.
 */
#include <gtest/gtest.h>

#include "pilotControls.h"
#include "randomPositions.h"
#include "segmentLists.h"
#include "simulation.h"
#include "wind.h"

namespace {

// A simulation whose clock moves only when the test says so.
struct SimulationFixture : testing::Test {
    // These members must stay declared before simulation. Members are initialised in declaration
    // order, and simulation is built with lists and with a lambda that uses now and counterReads.
    uint32_t now = 5000;
    int counterReads = 0;
    SegmentLists lists;
    Simulation simulation{lists,
                          {[this] {
                               ++counterReads;
                               return now;
                           },
                           [] { return uint64_t{1} << 30; }},
                          TimeOfDay{12, 34, 56, 78}};

    StepResult step(uint32_t milliseconds, const StepInputs& inputs = {})
    {
        now += milliseconds;
        return simulation.step(elapsedSince(simulation.time(), now), inputs);
    }
};

using SimulationStep = SimulationFixture;

TEST_F(SimulationStep, EverySimulationStartsFromTheFixedSeedWhateverRanBefore)
{
    // Draws first, so that a generator shared between simulations would put the second one's
    // station somewhere else.
    randomStation(simulation.state(), simulation.random()); // draws from this simulation's generator
    const uint32_t seedAfterDraws = simulation.random().seed();

    SegmentLists otherLists;
    Simulation other(otherLists, {[] { return 0u; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 34, 56, 78});
    EXPECT_FLOAT_EQ(other.state().station(3).x, 200);
    EXPECT_FLOAT_EQ(other.state().station(3).y, 225);
    // Seeded from the time of day alone: (seconds × 256 + hundredths) × 65536 + hours × 256 + minutes.
    EXPECT_EQ(other.random().seed(), (56u * 256 + 78) * 65536 + (12u * 256 + 34));
    EXPECT_EQ(simulation.random().seed(), seedAfterDraws);
}

TEST_F(SimulationStep, FliesTheMillisecondsItIsGivenWithoutReadingTheCounter)
{
    SimulationState& s = simulation.state();
    s.heading = 0;
    setAirspeed(s, 3600); // 160 world units a second
    // Taken after construction, so that only reads made by the steps themselves would count.
    const int readsAtStart = counterReads;
    EXPECT_FALSE(simulation.step(1000, {}).pilotControlsMoved);
    EXPECT_FLOAT_EQ(simulation.time().stepSeconds, 1);
    // The aircraft starts at y 900, and heading 0 flies towards larger y.
    EXPECT_NEAR(s.aircraftY, 900 + 160, 1e-3);

    // 2 592 000 000 ms fits in 32 bits only unsigned, hence the 30u that makes the whole product
    // unsigned.
    const uint32_t thirtyDaysMs = 30u * 24 * 3600 * 1000;
    simulation.step(thirtyDaysMs, {}); // a stall is flown as ten minutes at most
    EXPECT_FLOAT_EQ(simulation.time().stepSeconds, 600);
    // The run time gets the shortened step too: 1 + 600 seconds.
    EXPECT_DOUBLE_EQ(simulation.time().runTime, 601);
    EXPECT_EQ(counterReads, readsAtStart);
}

TEST(ElapsedSince, TheCounterReadingsGiveTheTimeBetweenThemAcrossAWrap)
{
    struct Case {
        const char* name;
        uint32_t last, now, elapsed;
    };
    // Unsigned subtraction works modulo 2^32: 0x30 - 0xFFFFFFF0 gives 0x40, or 64 ms. A counter
    // that goes back by 1000 gives 2^32 - 1000, which is 0xFFFFFC18.
    const Case cases[] = {
        {"an ordinary tick", 5000, 5050, 50},
        {"across the wrap", 0xFFFFFFF0u, 0x30, 0x40},
        {"a jump back: a stall, which the step cuts to ten minutes", 5000, 4000, 0xFFFFFC18u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeKeeping time;
        time.lastTimerMs = c.last;
        EXPECT_EQ(elapsedSince(time, c.now), c.elapsed);
        // The call also stores the new reading, so the next one measures from here.
        EXPECT_EQ(time.lastTimerMs, c.now);
    }
}

TEST_F(SimulationStep, TheClockResetStartsTheClockAgainWhileTheRunTimeGoesOn)
{
    step(2000);
    simulation.resetClock();
    EXPECT_DOUBLE_EQ(simulation.time().clockSeconds, 0);
    step(1000);
    EXPECT_DOUBLE_EQ(simulation.time().clockSeconds, 1);
    EXPECT_DOUBLE_EQ(simulation.time().runTime, 3);
}

TEST_F(SimulationStep, TheJoystickMovesTheCourseBeforeTheVorDeviationIsComputed)
{
    SimulationState& s = simulation.state();
    s.aircraftX = 150;
    s.aircraftY = -170; // the station bears 0
    s.obsCourse = 20;
    // The stick's x equals this centre, so only its y axis, 56 below the centre, is deflected.
    s.joyCentreX = 256;
    s.joyCentreY = 256;
    StepInputs inputs{.joystickOn = true, .stick = {256, 200, false, true}, .vorOn = true};
    EXPECT_TRUE(step(50, inputs).pilotControlsMoved); // stick forward with button 2: ten degrees less course
    EXPECT_FLOAT_EQ(s.obsCourse, 10);
    // With the station bearing 0 the deviation equals the course. Computed before the joystick was
    // read, it would be 20.
    EXPECT_NEAR(s.vorDeviation, 10, 1e-4);

    inputs.vorOn = false; // the VOR switched off keeps what it showed
    // The stick is still held, so the course drops another ten degrees; a deviation computed now
    // would be 0.
    step(50, inputs);
    EXPECT_FLOAT_EQ(s.obsCourse, 0);
    EXPECT_NEAR(s.vorDeviation, 10, 1e-4);
}

TEST_F(SimulationStep, ButtonOneFlipsTheOmniSwitchOncePerPress)
{
    StepInputs inputs{.joystickOn = true, .stick = {256, 256, true, false}};
    EXPECT_TRUE(step(50, inputs).omniDisplayToggled);
    // Still held from the step before: only the change from released to pressed flips the switch,
    // so a release must come between two flips.
    EXPECT_FALSE(step(50, inputs).omniDisplayToggled);
    inputs.stick.button1 = false;
    EXPECT_FALSE(step(50, inputs).omniDisplayToggled);
    inputs.stick.button1 = true;
    EXPECT_TRUE(step(50, inputs).omniDisplayToggled);
    inputs.joystickOn = false;
    EXPECT_FALSE(step(50, inputs).omniDisplayToggled);
}

TEST_F(SimulationStep, TheDmeRateIsTheGroundspeedToTheStationNotTheAirspeed)
{
    SimulationState& s = simulation.state();
    s.stationIndex = 1;
    s.aircraftX = s.station(1).x;
    s.aircraftY = s.station(1).y - 5 * s.speedScale; // five miles south, heading north
    s.heading = 0;
    setAirspeed(s, 120);
    setWind(s, 20, 0); // on the nose
    // 100 steps of 50 ms fly five seconds. At 120 - 20 = 100 knots that covers about 0.14 miles,
    // leaving about 4.86 miles, or 175 seconds to the station.
    for (int i = 0; i < 100; ++i)
        step(50);
    EXPECT_NEAR(simulation.dmeRate().closingKnots(), 100, 1);
    EXPECT_NEAR(simulation.dmeRate().secondsToStation(), s.stationDistance / s.speedScale / 100 * 3600, 3);
}

} // namespace
