/*
 * Checks the functions that place the aircraft: random draws, marked and recalled positions, and
 * drags. Each test builds its own SimulationState, prepares it through the pilot-control and wind
 * functions or by writing fields, calls the function under test and compares the fields
 * afterwards. Nothing is shared between tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "dragPositioning.h"
#include "pilotControls.h"
#include "positionMemories.h"
#include "randomGenerator.h"
#include "randomPositions.h"
#include "simulationState.h"
#include "wind.h"

namespace {

// A fixed seed determines the whole result, so this also fails when the number, order or scaling
// of the draws changes while every value is still in range.
TEST(RandomPositions, KnownSeedGivesAKnownSituation)
{
    SimulationState state;
    RandomGenerator random;
    random.setSeed(0);
    randomPositionWithWind(state, random);
    EXPECT_FLOAT_EQ(state.obsCourse, 2);
    EXPECT_FLOAT_EQ(state.heading, 12);
    EXPECT_FLOAT_EQ(state.aircraftX, 688);
    EXPECT_FLOAT_EQ(state.aircraftY, 162);
    EXPECT_FLOAT_EQ(state.windSpeed, 5);
    EXPECT_FLOAT_EQ(state.windDirection, 240);
}

TEST(RandomPositions, DrawsStayInTheirRangesAndATurningAircraftKeepsTurning)
{
    SimulationState state;
    RandomGenerator random;
    // Airspeed and wind start at values that no draw may leave behind: 300 must become 0, and a
    // wind speed of 30 lies above the drawn maximum of 20.
    setAirspeed(state, 300);
    setWind(state, 30, 45);
    setTurnRateNumber(state, 1);
    for (int i = 0; i < 2000; ++i) {
        // The state carries over from pass to pass, so each calm draw after the first must also
        // clear the wind that the windy draw before it left.
        const bool withWind = i % 2 == 1;
        if (withWind)
            randomPositionWithWind(state, random);
        else
            randomPosition(state, random);
        const int course = static_cast<int>(state.obsCourse);
        ASSERT_EQ(course % 2, 0);
        ASSERT_GE(course, 2);
        ASSERT_LE(course, 356);
        ASSERT_GE(state.heading, 1);
        ASSERT_LE(state.heading, 358);
        ASSERT_GE(state.aircraftX, 0);
        ASSERT_LE(state.aircraftX, 799);
        ASSERT_GE(state.aircraftY, 0);
        ASSERT_LE(state.aircraftY, 799);
        ASSERT_FLOAT_EQ(state.airspeed, 0);
        // Turn rate number 1 is held as a turnRate of 3. It is set once before the loop, so it has
        // to survive all 2000 draws.
        ASSERT_FLOAT_EQ(state.turnRate, 3);
        if (withWind) {
            ASSERT_EQ(static_cast<int>(state.windSpeed) % 5, 0);
            ASSERT_LE(state.windSpeed, 20);
            ASSERT_EQ(static_cast<int>(state.windDirection) % 5, 0);
            // Drawn directions end at 350, so they never coincide with the 360 that stands for
            // calm.
            ASSERT_GE(state.windDirection, 5);
            ASSERT_LE(state.windDirection, 350);
        } else {
            ASSERT_FLOAT_EQ(state.windSpeed, 0);
            ASSERT_FLOAT_EQ(state.windDirection, 360);
        }
    }
}

TEST(RandomPositions, TheRandomStationIsSelectedAndMovedWithinItsSquare)
{
    SimulationState state;
    RandomGenerator random;
    // A copy taken before the draws, to show at the end that moving station 3 left station 1 where
    // it was.
    const StationPosition first = state.station(1);
    for (int i = 0; i < 500; ++i) {
        randomStation(state, random);
        // The draw selects station 3 as well as moving it; no selectStation call is needed.
        ASSERT_EQ(state.stationIndex, 3);
        ASSERT_GE(state.station(3).x, 200);
        ASSERT_LE(state.station(3).x, 2199);
        ASSERT_GE(state.station(3).y, 200);
        ASSERT_LE(state.station(3).y, 2199);
    }
    selectStation(state, 1);
    EXPECT_EQ(state.stationIndex, 1);
    EXPECT_EQ(state.station(1).x, first.x);
}

TEST(PositionMemories, RecallBringsBackTheFlightAndKeepsWholeDegreesOfWind)
{
    SimulationState state;
    setAirspeed(state, 240);
    setTurnRateNumber(state, -2);
    state.heading = 123.5f;
    state.aircraftX = 432.25f;
    state.aircraftY = -17.5f;
    // The fractions tell truncation from rounding: the memory must give back 25 and 270, where
    // rounding would give 26 and 271. Heading and position keep their fractions.
    setWind(state, 25.7f, 270.9f);
    state.obsCourse = 123;
    const InstrumentSwitches switches{};
    MarkedView view;
    view.viewDistance = 700;
    markPosition(state, 3, switches, view);

    // Each value set here differs from the marked one, so a field that the recall failed to
    // restore would show.
    setAirspeed(state, 600);
    setTurnRateNumber(state, 1);
    state.heading = 10;
    state.aircraftX = 0;
    setWind(state, 10, 90);
    recallPosition(state, 3);
    EXPECT_FLOAT_EQ(state.airspeed, 240);
    EXPECT_FLOAT_EQ(state.turnRate, -6);
    EXPECT_FLOAT_EQ(state.heading, 123.5f);
    EXPECT_FLOAT_EQ(state.aircraftX, 432.25f);
    EXPECT_FLOAT_EQ(state.aircraftY, -17.5f);
    EXPECT_FLOAT_EQ(state.windSpeed, 25);
    EXPECT_FLOAT_EQ(state.windDirection, 270);
    EXPECT_FLOAT_EQ(state.memory(3).view.viewDistance, 700);
    // The OBS is the window's to restore, from the memory.
    EXPECT_FLOAT_EQ(state.memory(3).obsCourse, 123);
}

TEST(PositionMemories, ANeverMarkedMemoryIsTheStartSituation)
{
    SimulationState state;
    setAirspeed(state, 360);
    state.heading = 45;
    recallPosition(state, 8);
    // Compared with a fresh state instead of written-out numbers, so the test follows the start
    // situation if that changes.
    const SimulationState start;
    EXPECT_FLOAT_EQ(state.airspeed, 0);
    EXPECT_FLOAT_EQ(state.heading, start.heading);
    EXPECT_FLOAT_EQ(state.aircraftX, start.aircraftX);
    EXPECT_FLOAT_EQ(state.aircraftY, start.aircraftY);
}

TEST(DragPositioning, ThePointersTravelMovesTheAircraftByTheViewsDistance)
{
    // dx and dy are the pointer's travel; expectX and expectY are where an aircraft starting at 0,
    // 0 must end.
    struct Case {
        const char* name;
        float viewDistance;
        ViewMode view;
        float heading, course;
        int dx, dy;
        float expectX, expectY;
    };
    // At distance 350, ten across move x by 10 × 2 = 20 and four down move y by 4 × 3.5 = 14. At
    // 90 the horizontal factor is 0, while the vertical one is still 0.9, giving 9. With heading
    // 90 the same 20 lands on y; the Navaid view turns by the course, not the heading, and
    // reverses the sign, giving -20.
    const Case cases[] = {
        {"distance 350: k 2, vertical 3.5", 350, ViewMode::Spot, 0, 0, 10, 4, 20, 14},
        {"below 93 horizontal does nothing", 90, ViewMode::Spot, 0, 0, 10, 0, 0, 0},
        {"below 93 vertical still moves", 90, ViewMode::Spot, 0, 0, 0, 10, 0, 9},
        {"distance 10000: k 54, vertical 100", 10000, ViewMode::Spot, 0, 0, 1, 1, 54, 100},
        {"heading 90 turns the axes", 350, ViewMode::Cockpit, 90, 0, 10, 0, 0, 20},
        {"Navaid view reversed along the course", 350, ViewMode::Navaid, 0, 90, 10, 0, 0, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulationState state;
        state.viewMode = c.view;
        state.heading = c.heading;
        state.obsCourse = c.course;
        state.aircraftX = 0;
        state.aircraftY = 0;
        dragAircraft(state,
                     {.dx = c.dx, .dy = c.dy, .viewDistance = c.viewDistance, .imageWidth = 854, .imageHeight = 460});
        EXPECT_TRUE(state.dragging) << "the flight model waits while dragged";
        // Near, not equal, because turning by 90 degrees in floating point can leave a tiny
        // remainder on the other axis.
        EXPECT_NEAR(state.aircraftX, c.expectX, 1e-3);
        EXPECT_NEAR(state.aircraftY, c.expectY, 1e-3);
        endDrag(state);
        EXPECT_FALSE(state.dragging);
    }
}

// Here the arguments are a world position, not a travel: they are stored as given, with no view
// distance or heading applied, and the aircraft counts as dragged all the same.
TEST(DragPositioning, CarriedToAPointAsTheMapCarriesIt)
{
    SimulationState state;
    carryAircraftTo(state, 123, -456);
    EXPECT_TRUE(state.dragging);
    EXPECT_FLOAT_EQ(state.aircraftX, 123);
    EXPECT_FLOAT_EQ(state.aircraftY, -456);
}

} // namespace
