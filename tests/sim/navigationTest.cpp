/*
 * Checks the step from aircraft and station positions to what the instruments show.
 * updateStationBearing derives offsets, distance and bearing and folds the heading into one turn;
 * updateRelativeBearing and computeVorDeviation work from such values. The tests of those two set
 * their inputs directly, so a fault in the bearing does not show up there. Angles are in degrees,
 * and the folded ones run from 0 up to but not including 360.
 */
#include <gtest/gtest.h>

#include "navigation.h"
#include "randomGenerator.h"
#include "simulationState.h"

namespace {

constexpr float angleTolerance = 1e-3f;

// Station 1 is moved to the given place, while the others stay as initSimulationState set them.
// The generator is newly built, so each call starts from the same state.
SimulationState stateAt(float x, float y, StationPosition station = {150, 150})
{
    SimulationState state;
    RandomGenerator fromTheStart;
    initSimulationState(state, fromTheStart);
    state.station(1) = station;
    state.aircraftX = x;
    state.aircraftY = y;
    return state;
}

} // namespace

TEST(StationBearing, FollowsTheSideOfTheStation)
{
    // From x 100, y 100 a station at 150, 150 lies 50 to the west and 50 to the north, hence 315.
    // Right on the station no direction exists, and the bearing is defined as 0.
    struct Case {
        const char* name;
        float x, y, bearing;
    };
    // +X is west: an aircraft with the larger x has the station to its east.
    const Case cases[] = {
        {"station to the north-west", 100, 100, 315},
        {"north-east", 200, 100, 45},
        {"south-east", 200, 200, 135},
        {"south-west", 100, 200, 225},
        {"straight north", 150, 100, 0},
        {"straight south", 150, 200, 180},
        {"due east, level", 200, 150, 90},
        {"due west, level", 100, 150, 270},
        {"on the station", 150, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state = stateAt(c.x, c.y);
        updateStationBearing(state);
        EXPECT_NEAR(state.stationBearing, c.bearing, angleTolerance);
    }
}

TEST(StationBearing, KeepsDistanceAndOffsets)
{
    SimulationState state = stateAt(100, 100);
    updateStationBearing(state);
    // Offsets are station minus aircraft, 150 - 100 = 50 on each axis, and the distance is 50 *
    // 1.41421 = 70.7107.
    EXPECT_FLOAT_EQ(state.stationDeltaX, 50);
    EXPECT_FLOAT_EQ(state.stationDeltaY, 50);
    EXPECT_NEAR(state.stationDistance, 70.7107f, angleTolerance);
}

TEST(StationBearing, UsesTheSelectedStation)
{
    SimulationState state = stateAt(200, 200);
    state.stationIndex = 3;
    // The expected values rest on where station 3 stands, so that is checked first. It lies 25
    // units straight north, whereas station 1 would give a bearing of 135.
    EXPECT_FLOAT_EQ(state.station(3).x, 200);
    EXPECT_FLOAT_EQ(state.station(3).y, 225);
    updateStationBearing(state);
    EXPECT_FLOAT_EQ(state.stationBearing, 0);
    EXPECT_FLOAT_EQ(state.stationDistance, 25);
}

TEST(StationBearing, FoldsTheHeadingIntoOneTurn)
{
    struct Case {
        float heading, folded;
    };
    // 1081 is three turns and 1; -1000000 plus 2778 turns (1000080) is 80. For -0.00001, adding
    // 360 in single precision rounds to 360 itself, which must come out as 0.
    const Case cases[] = {{-2, 358}, {361, 1},       {360, 0},  {0, 0},      {359.5f, 359.5f},
                          {-360, 0}, {-0.00001f, 0}, {1081, 1}, {-1e6f, 80}, {108000 + 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SimulationState state = stateAt(100, 100);
        state.heading = c.heading;
        updateStationBearing(state);
        EXPECT_NEAR(state.heading, c.folded, angleTolerance);
        EXPECT_GE(state.heading, 0);
        EXPECT_LT(state.heading, 360);
    }
}

TEST(RelativeBearing, StaysInOneTurn)
{
    struct Case {
        float bearing, heading, relative;
    };
    // Bearing minus heading, plus a turn when negative: 10 - 350 = -340 becomes 20, and 90 -
    // 359.99 = -269.99 becomes 90.01.
    const Case cases[]
        = {{10, 350, 20}, {350, 10, 340}, {0, 0, 0}, {180, 0, 180}, {0, 180, 180}, {90, 359.99f, 90.01f}};
    for (const Case& c : cases) {
        SimulationState state;
        state.stationBearing = c.bearing;
        state.heading = c.heading;
        updateRelativeBearing(state);
        EXPECT_NEAR(state.relativeBearing, c.relative, angleTolerance) << c.bearing << " " << c.heading;
    }
}

TEST(VorDeviation, SignAndFlagByQuadrant)
{
    // With a as bearing minus course, folded to within 180 either way, the flag is TO while a is
    // inside 90 and the deviation is -a. From 90 on it is FROM and the deviation is a moved by 180
    // towards zero: 280 - 90 = 190 folds to -170 and gives 10. At a = 90 this gives -90, so the
    // needle does not jump where the flag changes.
    struct Case {
        const char* name;
        float bearing, course, deviation;
        NavFlag flag;
    };
    const Case cases[] = {
        {"on course, TO", 90, 90, 0, NavFlag::To},
        {"station right of course, TO", 100, 90, -10, NavFlag::To},
        {"station left of course, TO", 80, 90, 10, NavFlag::To},
        {"a = 190 folds to -170, FROM", 280, 90, 10, NavFlag::From},
        {"a = 90 takes the FROM rule", 180, 90, -90, NavFlag::From},
        {"a = -90 takes the FROM rule", 0, 90, 90, NavFlag::From},
        {"reciprocal, FROM", 270, 90, 0, NavFlag::From},
        {"across north", 350, 10, 20, NavFlag::To},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state;
        state.stationBearing = c.bearing;
        state.obsCourse = c.course;
        // Far enough out that the no-signal zone around the station does not decide the flag.
        state.stationDistance = 100;
        computeVorDeviation(state);
        EXPECT_NEAR(state.vorDeviation, c.deviation, angleTolerance);
        EXPECT_EQ(state.vorFlag, c.flag);
    }
}

TEST(VorDeviation, NoSignalInsideFifteenUnits)
{
    // The limit itself is outside the zone: 14.9 shows Nav, 15 shows TO.
    for (float distance : {0.0f, 14.9f, 15.0f}) {
        SimulationState state;
        state.stationBearing = 100;
        state.obsCourse = 90;
        state.stationDistance = distance;
        computeVorDeviation(state);
        EXPECT_EQ(state.vorFlag, distance < 15 ? NavFlag::Nav : NavFlag::To) << distance;
        // Only the flag reports the lost signal; the deviation is still computed, -(100 - 90) =
        // -10.
        EXPECT_FLOAT_EQ(state.vorDeviation, -10);
    }
}
