#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "angles.h"
#include "grader.h"
#include "holdEntry.h"
#include "pilotControls.h"
#include "segmentLists.h"
#include "simulation.h"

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
    SimulationState& start(const Exercise& exercise)
    {
        SimulationState& s = simulation.state();
        applyExerciseStart(s, exercise);
        return s;
    }

    ExerciseResult fly(const Exercise& exercise, Autopilot pilot)
    {
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        const bool vorOn = exercise.kind != ExerciseKind::AdfBearing;
        if (vorOn)
            s.obsCourse = static_cast<float>((exercise.askedCourse + pilot.obsError + 360) % 360);
        bool established = false;
        for (int tick = 0; tick < 20 * 60 * 12 && !grader->ended(); ++tick) {
            steer(exercise, pilot, established);
            now += 50;
            StepInputs inputs;
            inputs.vorOn = vorOn;
            simulation.step(inputs);
            grader->observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }

    // Round the arc: in along the first radial, turning onto the arc a turn's radius before it,
    // holding its distance, then onto the course inbound a little before the second radial.
    // Flying straight, it holds the heading it turned onto the arc with.
    ExerciseResult flyArc(const Exercise& exercise, bool holdsTheArc)
    {
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        s.obsCourse = static_cast<float>(exercise.askedCourse);
        enum class Leg { In, Arc, Inbound } leg = Leg::In;
        bool established = false;
        std::optional<float> straightHeading;
        int arcTicks = 0;
        const float way = exercise.clockwise ? 1.0f : -1.0f;
        const float lead = 0.65f; // miles: a rate-one turn's radius at 120 knots
        for (int tick = 0; tick < 20 * 60 * 12 && !grader->ended(); ++tick) {
            const StationPosition& station = s.station(exercise.station);
            const float east = -(s.aircraftX - station.x) / s.speedScale;
            const float north = (s.aircraftY - station.y) / s.speedScale;
            const float miles = std::hypot(east, north);
            const float radial = std::atan2(east, north) * 180 / static_cast<float>(M_PI);
            const float turned = way * foldDegrees(radial - static_cast<float>(exercise.fromRadial));
            const float span = std::fabs(foldDegrees(static_cast<float>(exercise.toRadial - exercise.fromRadial)));
            if (leg == Leg::In && miles <= exercise.arcMiles + lead)
                leg = Leg::Arc;
            if (leg == Leg::Arc && turned >= span - lead / exercise.arcMiles * 57.3f)
                leg = Leg::Inbound;
            float wanted = static_cast<float>(exercise.fromRadial + 180);
            if (leg == Leg::Arc) {
                const float tangent = radial + way * 90;
                wanted = tangent + way * std::clamp(30 * (miles - exercise.arcMiles), -40.0f, 40.0f);
                // The straight pilot holds the heading it has once the turn onto the arc is done.
                if (!holdsTheArc && ++arcTicks > 20 * 20) {
                    if (!straightHeading)
                        straightHeading = s.heading;
                    wanted = *straightHeading;
                }
            } else if (leg == Leg::Inbound) {
                const auto track = static_cast<float>(exercise.askedCourse);
                const float right = east * cosDeg(track) - north * sinDeg(track);
                established = established || std::fabs(right) < 0.15f;
                wanted
                    = established ? track - std::clamp(10 * right, -45.0f, 45.0f) : track - std::copysign(45.0f, right);
            }
            if (s.windSpeed > 0) {
                const double crosswind = s.windSpeed * std::sin((s.windDirection - wanted) * M_PI / 180);
                wanted += static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / M_PI);
            }
            const float error = foldDegrees(wanted - s.heading);
            setTurnRateNumber(s, error > 0.5f ? 1 : (error < -0.5f ? -1 : 0));
            now += 50;
            simulation.step(StepInputs{});
            grader->observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }

    // A hold: home to the fix, fly the entry (the sector's, or the one given), then the pattern:
    // outbound a minute from abeam, rate-one turns in the holding direction, the inbound course
    // tracked to the fix.
    ExerciseResult flyHold(const Exercise& exercise, std::optional<HoldEntry> flyInstead = std::nullopt)
    {
        SimulationState& s = start(exercise);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
        const auto inbound = static_cast<float>(exercise.askedCourse);
        const float outbound = inbound + 180;
        const int hold = exercise.clockwise ? 1 : -1;
        enum class Leg { ToFix, EntryOut, Inbound, Outbound } leg = Leg::ToFix;
        float target = 0;
        int forcedTurn = 0; // turn this way until near the target
        double timerFrom = -1;
        float nearest = 1e9f;
        bool established = false;
        HoldEntry entry = HoldEntry::Direct;
        // A minute inbound: the outbound leg shortened into a headwind inbound, lengthened with a tailwind.
        const double headwind = s.windSpeed * std::cos((s.windDirection - inbound) * M_PI / 180);
        const double outboundSeconds = 60 * (s.airspeed - headwind) / (s.airspeed + headwind);
        for (int tick = 0; tick < 20 * 60 * 25 && !grader->ended(); ++tick) {
            const double t = simulation.time().runTime;
            const StationPosition& station = s.station(exercise.station);
            const float east = -(s.aircraftX - station.x) / s.speedScale;
            const float north = (s.aircraftY - station.y) / s.speedScale;
            const float miles = std::hypot(east, north);
            const float toGo = -(east * sinDeg(inbound) + north * cosDeg(inbound));
            const float right = east * cosDeg(inbound) - north * sinDeg(inbound);
            float wanted = s.heading;
            switch (leg) {
            case Leg::ToFix:
                wanted = std::atan2(-east, -north) * 180 / static_cast<float>(M_PI);
                if (miles < nearest) {
                    nearest = miles;
                } else if (nearest < 0.5f && miles > nearest + 0.02f) {
                    entry = flyInstead.value_or(
                        sectorEntry(s.heading, inbound, exercise.clockwise ? TurnSide::Right : TurnSide::Left));
                    if (entry == HoldEntry::Direct) {
                        leg = Leg::Outbound;
                        target = outbound;
                        forcedTurn = hold;
                        timerFrom = -1; // timed from abeam
                    } else {
                        leg = Leg::EntryOut;
                        target = entry == HoldEntry::Teardrop ? outbound - static_cast<float>(hold) * 30 : outbound;
                        forcedTurn = 0;
                        timerFrom = t; // timed from the fix
                    }
                }
                break;
            case Leg::EntryOut:
                wanted = target;
                // Out long enough for the turn back to roll out on the course.
                if (t - timerFrom >= (entry == HoldEntry::Teardrop ? 80 : 60)) {
                    leg = Leg::Inbound;
                    established = false;
                    // A teardrop turns the holding way onto the course; a parallel turns the other
                    // way, through more than half a turn, to intercept it.
                    forcedTurn = entry == HoldEntry::Teardrop ? hold : -hold;
                    target = entry == HoldEntry::Teardrop ? inbound : inbound + static_cast<float>(hold) * 45;
                }
                break;
            case Leg::Inbound:
                if (forcedTurn == 0) {
                    established = established || std::fabs(right) < 0.15f;
                    wanted = established ? inbound - std::clamp(10 * right, -45.0f, 45.0f)
                                         : inbound - std::copysign(45.0f, right);
                }
                if (toGo <= 0) {
                    leg = Leg::Outbound;
                    target = outbound;
                    forcedTurn = hold;
                    timerFrom = -1;
                }
                break;
            case Leg::Outbound:
                if (forcedTurn == 0)
                    wanted = outbound;
                if (timerFrom < 0 && forcedTurn == 0 && toGo >= 0)
                    timerFrom = t;
                if (timerFrom >= 0 && t - timerFrom >= outboundSeconds) {
                    leg = Leg::Inbound;
                    established = false;
                    target = inbound;
                    forcedTurn = hold;
                }
                break;
            }
            if (forcedTurn != 0) {
                wanted = target;
                if (std::fabs(foldDegrees(target - s.heading)) < 15)
                    forcedTurn = 0;
            }
            if (s.windSpeed > 0 && forcedTurn == 0) {
                const double crosswind = s.windSpeed * std::sin((s.windDirection - wanted) * M_PI / 180);
                wanted += static_cast<float>(std::asin(crosswind / s.airspeed) * 180 / M_PI);
            }
            const float error = foldDegrees(wanted - s.heading);
            setTurnRateNumber(s, forcedTurn != 0 ? forcedTurn : (error > 0.5f ? 1 : (error < -0.5f ? -1 : 0)));
            now += 50;
            simulation.step(StepInputs{});
            grader->observe(s, simulation.time().runTime);
        }
        EXPECT_TRUE(grader->ended());
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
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

TEST(Exercises, TheArcAutopilotPassesAndOneFlyingStraightFailsOnTheDistance)
{
    for (const uint32_t number : {2u, 17u, 300u, 4711u, 8u, 99u}) {
        SCOPED_TRACE(testing::Message() << "start " << number);
        Flight flight;
        const Exercise exercise = makeExercise(ExerciseKind::DmeArc, number, flight.simulation.state());
        const ExerciseResult round = flight.flyArc(exercise, true);
        EXPECT_EQ(round.end, ExerciseEnd::Goal);
        EXPECT_TRUE(round.passed) << round.reason;
        EXPECT_GE(round.score, 90);

        // A straight line stays near a short arc, so the straight pilot flies the longest one.
        Exercise longest = exercise;
        longest.arcMiles = 6;
        longest.toRadial = (exercise.fromRadial + (exercise.clockwise ? 60 : 300)) % 360;
        longest.askedCourse = (longest.toRadial + 180) % 360;
        Flight straight;
        const StationPosition& station = straight.simulation.state().station(exercise.station);
        const float out = (longest.arcMiles + 2) * straight.simulation.state().speedScale;
        longest.start.aircraftX = station.x - sinDeg(static_cast<float>(longest.fromRadial)) * out;
        longest.start.aircraftY = station.y + cosDeg(static_cast<float>(longest.fromRadial)) * out;
        const ExerciseResult result = straight.flyArc(longest, false);
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.reason.rfind("Distance within 0.50 NM of the arc only", 0), 0u) << result.reason;
    }
}

// A hold start whose heading at the fix lies in a sector: inbound course 090, the aircraft
// coming straight at the fix on the heading given.
Exercise holdFrom(float headingAtFix, bool rightTurns, int16_t wind, const SimulationState& state)
{
    Exercise e = makeExercise(ExerciseKind::Hold, 1, state);
    e.askedCourse = 90;
    e.clockwise = rightTurns;
    const StationPosition& station = state.station(e.station);
    const float back = headingAtFix + 180;
    e.start.aircraftX = station.x - sinDeg(back) * 4 * state.speedScale;
    e.start.aircraftY = station.y + cosDeg(back) * 4 * state.speedScale;
    e.start.heading = headingAtFix;
    e.start.windSpeed = wind;
    e.start.windDirection = 200;
    return e;
}

TEST(Exercises, TheHoldAutopilotFliesEachEntryAndPasses)
{
    // d = heading at the fix less the inbound course, as for right turns: direct, teardrop, parallel.
    struct Case {
        float d;
        HoldEntry entry;
    };
    for (const Case c :
         {Case{20, HoldEntry::Direct}, Case{150, HoldEntry::Teardrop}, Case{-120, HoldEntry::Parallel}}) {
        for (const bool right : {true, false}) {
            for (const int16_t wind : {int16_t{0}, int16_t{15}}) {
                SCOPED_TRACE(testing::Message() << "d " << c.d << (right ? ", right" : ", left") << ", wind " << wind);
                Flight flight;
                const float heading = 90 + (right ? c.d : -c.d);
                const Exercise exercise = holdFrom(heading, right, wind, flight.simulation.state());
                ASSERT_EQ(sectorEntry(heading, 90, right ? TurnSide::Right : TurnSide::Left), c.entry);
                const ExerciseResult result = flight.flyHold(exercise);
                EXPECT_EQ(result.end, ExerciseEnd::Goal);
                EXPECT_TRUE(result.passed) << result.reason;
                EXPECT_GE(result.score, 90);
            }
        }
    }
}

TEST(Exercises, AHoldEnteredTheWrongWayFailsWithThatReason)
{
    Flight flight;
    const Exercise exercise = holdFrom(90 + 150, true, 0, flight.simulation.state()); // a teardrop's sector
    const ExerciseResult result = flight.flyHold(exercise, HoldEntry::Direct);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.reason, "Flew a direct entry; the sector called for a teardrop entry.");
}

} // namespace
