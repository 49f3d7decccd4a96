#include <gtest/gtest.h>

#include <cmath>

#include "angles.h"
#include "exerciseGrader.h"
#include "pilotControls.h"
#include "randomPositions.h"
#include "segmentLists.h"
#include "simulation.h"
#include "wind.h"

namespace {

// A pilot for the tests: intercepts at 45 degrees, then tracks with a gentle correction, flying
// rate-one turns toward the heading it wants; with the wind's correction or without.
struct Autopilot {
    bool correctsForWind = true;
    int obsError = 0; // degrees the OBS is set off the asked course
};

struct Flight {
    uint32_t now = 1000;
    SegmentLists lists;
    Simulation simulation{lists, {[this] { return now; }, [] { return uint64_t{1} << 30; }}, TimeOfDay{12, 0, 0, 0}};

    // The start as the trainer sets it, then ticks of 50 ms until the grader ends the exercise.
    ExerciseResult fly(const Exercise& exercise, Autopilot pilot)
    {
        SimulationState& s = simulation.state();
        const ExerciseStart& start = exercise.start;
        s.aircraftX = start.aircraftX;
        s.aircraftY = start.aircraftY;
        s.heading = start.heading;
        setAirspeed(s, start.airspeed);
        setTurnRateNumber(s, 0);
        setWind(s, start.windSpeed, start.windDirection);
        s.obsCourse = start.obsCourse;
        selectStation(s, exercise.station);
        ExerciseGrader grader(exercise, s);
        const bool vorOn = exercise.kind != ExerciseKind::AdfBearing;
        if (vorOn)
            s.obsCourse = static_cast<float>((exercise.askedCourse + pilot.obsError + 360) % 360);
        bool established = false;
        for (int tick = 0; tick < 20 * 60 * 12 && !grader.ended(); ++tick) {
            steer(exercise, pilot, established);
            now += 50;
            StepInputs inputs;
            inputs.vorOn = vorOn;
            simulation.step(inputs);
            grader.observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader.ended());
        return grader.finish(grader.ended().value_or(ExerciseEnd::Abandoned));
    }

    void steer(const Exercise& exercise, const Autopilot& pilot, bool& established)
    {
        SimulationState& s = simulation.state();
        const StationPosition& station = s.station(exercise.station);
        const auto track = static_cast<float>(exercise.askedCourse);
        // Miles right of the line through the station along the track; +x is west.
        const float east = -(s.aircraftX - station.x) / s.speedScale;
        const float north = (s.aircraftY - station.y) / s.speedScale;
        const float right = east * cosDeg(track) - north * sinDeg(track);
        // A 45-degree intercept, turned onto the track from 0.15 NM out, then a gentle correction.
        established = established || std::fabs(right) < 0.15f;
        float wanted
            = established ? track - std::clamp(10 * right, -45.0f, 45.0f) : track - std::copysign(45.0f, right);
        if (pilot.correctsForWind && s.windSpeed > 0) {
            const double crosswind = s.windSpeed * std::sin((s.windDirection - track) * M_PI / 180);
            wanted += static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / M_PI);
        }
        const float error = foldDegrees(wanted - s.heading);
        setTurnRateNumber(s, error > 0.5f ? 1 : (error < -0.5f ? -1 : 0));
    }
};

TEST(Exercises, TheAutopilotPassesEveryExerciseWithAndWithoutWind)
{
    for (const ExerciseKind kind :
         {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing}) {
        for (const uint32_t number : {1u, 7u, 42u, 1234u, 99999u}) {
            SCOPED_TRACE(testing::Message() << exerciseTitle(kind) << ", start " << number);
            Flight flight;
            const Exercise exercise = makeExercise(kind, number, flight.simulation.state());
            const ExerciseResult result = flight.fly(exercise, {});
            EXPECT_EQ(result.end, ExerciseEnd::Goal);
            EXPECT_TRUE(result.passed) << result.reason;
            EXPECT_GE(result.score, 90);
        }
    }
}

TEST(Exercises, CalmStartsPassToo)
{
    for (const ExerciseKind kind : {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound}) {
        Flight flight;
        Exercise exercise = makeExercise(kind, 5, flight.simulation.state());
        exercise.start.windSpeed = 0;
        const ExerciseResult result = flight.fly(exercise, {});
        EXPECT_TRUE(result.passed) << exerciseTitle(kind) << ": " << result.reason;
        EXPECT_EQ(result.score, 100);
    }
}

TEST(Exercises, NoWindCorrectionFailsTheAdfExerciseOnTheCrossTrack)
{
    for (const uint32_t number : {3u, 8u, 21u}) {
        Flight flight;
        const Exercise exercise = makeExercise(ExerciseKind::AdfBearing, number, flight.simulation.state());
        const ExerciseResult result = flight.fly(exercise, {.correctsForWind = false});
        EXPECT_FALSE(result.passed);
        EXPECT_NE(result.reason.find("Cross-track distance"), std::string::npos) << result.reason;
    }
}

TEST(Exercises, AWrongObsFailsTheCourseExercises)
{
    for (const ExerciseKind kind : {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound}) {
        Flight flight;
        const Exercise exercise = makeExercise(kind, 11, flight.simulation.state());
        const ExerciseResult result = flight.fly(exercise, {.obsError = 5});
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.reason.rfind("The OBS was set to ", 0), 0u) << result.reason;
    }
}

TEST(Exercises, AStartNumberAlwaysGivesTheSameStart)
{
    SimulationState state;
    for (const ExerciseKind kind :
         {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing}) {
        const Exercise a = makeExercise(kind, 314, state);
        const Exercise b = makeExercise(kind, 314, state);
        const Exercise c = makeExercise(kind, 315, state);
        EXPECT_EQ(exerciseTask(a), exerciseTask(b));
        EXPECT_EQ(a.start.aircraftX, b.start.aircraftX);
        EXPECT_EQ(a.start.windDirection, b.start.windDirection);
        EXPECT_TRUE(exerciseTask(a) != exerciseTask(c) || a.start.aircraftX != c.start.aircraftX);
    }
    EXPECT_EQ(exerciseTask(makeExercise(ExerciseKind::CourseInbound, 314, state)).rfind("Intercept the ", 0), 0u);
}

TEST(Exercises, StartsLieWhereTheTasksSay)
{
    SimulationState state;
    for (uint32_t number = 0; number < 200; ++number) {
        const Exercise e = makeExercise(ExerciseKind::RadialOutbound, number, state);
        const StationPosition& station = state.station(e.station);
        const float miles = std::hypot(e.start.aircraftX - station.x, e.start.aircraftY - station.y) / state.speedScale;
        EXPECT_GE(miles, 1.5f - 1e-3f);
        EXPECT_LE(miles, 4.0f + 1e-3f);
        EXPECT_LE(e.start.windSpeed, 25);
        EXPECT_FLOAT_EQ(e.start.airspeed, 120);
        EXPECT_GT(e.goalMiles, miles);
    }
}

} // namespace
