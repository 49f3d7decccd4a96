/*
 * Flies whole training exercises with a simulated pilot and checks what the grader makes of them.
 * Most tests build an exercise with makeExercise from a kind and a start number, change a few of
 * its fields, let a Flight fly it, and read the end, score, reason and criteria of the result. The
 * exercise must be changed before it is flown, as the flight and its grader take their setup from
 * it. Where the moment of an observation matters, a test drives the grader itself: start the
 * flight, make the grader, call observe with rising times, then finish. The remaining tests
 * compare texts made from an exercise or a criterion and fly nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <set>

#include "angles.h"
#include "autopilotFlight.h"
#include "grader.h"
#include "holdEntry.h"
#include "pilotControls.h"
#include "segmentLists.h"
#include "simulation.h"

namespace {

// The test sets no wind of its own; the wind is whatever each numbered start carries. Besides the
// pass, the goal must end the flight, so running out of time on a good course would not do.
TEST(Exercises, TheAutopilotPassesEveryExerciseWithAndWithoutWind)
{
    for (const ExerciseKind kind :
         {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing}) {
        for (const uint32_t number : {1u, 7u, 42u, 1234u, 99999u}) {
            SCOPED_TRACE(testing::Message() << exerciseTitle(kind) << ", start " << number);
            // A new Flight for every start gives each one its own simulation, so nothing left over
            // from one exercise can affect the next.
            Flight flight;
            const Exercise exercise = makeExercise(kind, number, flight.simulation.state());
            const ExerciseResult result = flight.fly(exercise, {});
            EXPECT_EQ(result.end, ExerciseEnd::Goal);
            EXPECT_TRUE(result.passed) << result.reason;
            EXPECT_GE(result.score, 90);
        }
    }
}

// Sweeps 200 start numbers to check the generator of starts more than the grader: a start placed
// too far from its line would use up the time to establish.
TEST(Exercises, EveryStartLeavesAMinuteToSpareForAFortyFiveDegreeIntercept)
{
    for (const ExerciseKind kind :
         {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing}) {
        for (uint32_t number = 0; number < 200; ++number) {
            SCOPED_TRACE(testing::Message() << exerciseTitle(kind) << ", start " << number);
            Flight flight;
            const Exercise exercise = makeExercise(kind, number, flight.simulation.state());
            const ExerciseResult result = flight.fly(exercise, {});
            EXPECT_TRUE(result.passed) << result.reason;
            // The next line reads the optional, which must not be done while it is empty. ASSERT
            // leaves the test at once, so the starts after a failing one are not flown.
            ASSERT_TRUE(result.establishedAfter.has_value());
            // The live panel test further down expects a limit of 3:00, so with the minute to
            // spare the aircraft must be established within 120 s.
            EXPECT_LE(*result.establishedAfter, tolerances::establishSeconds - 60);
        }
    }
}

TEST(Exercises, CalmStartsPassToo)
{
    for (const ExerciseKind kind : {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound}) {
        Flight flight;
        Exercise exercise = makeExercise(kind, 5, flight.simulation.state());
        // Only the speed is cleared; the rest of the numbered start stays as generated. With no
        // drift to correct, the score must be a full 100 rather than the 90 asked in wind.
        exercise.start.windSpeed = 0;
        const ExerciseResult result = flight.fly(exercise, {});
        EXPECT_TRUE(result.passed) << exerciseTitle(kind) << ": " << result.reason;
        EXPECT_EQ(result.score, 100);
    }
}

// The failure depends on the wind these starts carry: with little of it across the track, an
// uncorrected flight could stay within limits. If the way starts are generated changes, these
// numbers may need choosing again.
TEST(Exercises, NoWindCorrectionFailsTheAdfExerciseOnTheCrossTrack)
{
    for (const uint32_t number : {3u, 8u, 21u}) {
        Flight flight;
        const Exercise exercise = makeExercise(ExerciseKind::AdfBearing, number, flight.simulation.state());
        const ExerciseResult result = flight.fly(exercise, {.correctsForWind = false});
        EXPECT_FALSE(result.passed);
        // Searched for anywhere in the reason, since a reason can name several failures and this
        // one need not come first.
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
        // rfind with position 0 can match only at the very start, so this asks whether the reason
        // begins with the text. The courses that follow are left open.
        EXPECT_EQ(result.reason.rfind("The OBS was set to ", 0), 0u) << result.reason;
    }
}

TEST(Exercises, TheBriefStatesTheWindAsAPilotIsToldIt)
{
    struct Case {
        int16_t speed;
        int16_t from;
        const char* said;
    };
    // A speed of 0 gives calm whatever the direction, here 270. North is said as 360 and not 000,
    // and a direction of 10 is padded to three digits, 010.
    for (const Case c : {Case{0, 270, "Wind calm"}, Case{18, 342, "Wind 342\u00b0 at 18 kt"},
                         Case{5, 360, "Wind 360\u00b0 at 5 kt"}, Case{12, 10, "Wind 010\u00b0 at 12 kt"}}) {
        Exercise e;
        e.start.windSpeed = c.speed;
        e.start.windDirection = c.from;
        EXPECT_EQ(exerciseWind(e), c.said);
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
        // Neighbouring numbers may happen to share a task or an x position, so the check fails
        // only when both are the same.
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
        // Positions are in simulator units; dividing by speedScale turns the distance into
        // nautical miles, the unit of the limits below. Those limits get 0.001 NM of slack for
        // float rounding.
        const float miles = std::hypot(e.start.aircraftX - station.x, e.start.aircraftY - station.y) / state.speedScale;
        EXPECT_GE(miles, 1.5f - 1e-3f);
        EXPECT_LE(miles, 4.0f + 1e-3f);
        EXPECT_LE(e.start.windSpeed, 25);
        EXPECT_FLOAT_EQ(e.start.airspeed, 120);
        // The goal must lie beyond the start, or an outbound flight would have no radial left to
        // track.
        EXPECT_GT(e.goalMiles, miles);
    }
}

// Flies each start twice: once round the arc, which must pass, and once straight on, which must
// fail on the distance. The second flight shows that the grader does not pass every flight that
// arrives.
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
        // The arc is stretched to 60 degrees the way it is flown; adding 300 is going back 60
        // without a negative remainder. From radial 340 clockwise it ends at 400 % 360 = 40, from
        // radial 20 anticlockwise at 320.
        longest.toRadial = (exercise.fromRadial + (exercise.clockwise ? 60 : 300)) % 360;
        // The inbound course is the reciprocal of the last radial, so it has to follow toRadial: a
        // radial of 40 gives 220.
        longest.askedCourse = (longest.toRadial + 180) % 360;
        Flight straight;
        const StationPosition& station = straight.simulation.state().station(exercise.station);
        const float out = (longest.arcMiles + 2) * straight.simulation.state().speedScale;
        // The start moves because the arc's radius changed: 6 + 2 = 8 NM out on the first radial.
        // +x is west, hence the minus before the sine, while +y is north. The heading can stay, as
        // the first radial is the same.
        longest.start.aircraftX = station.x - sinDeg(static_cast<float>(longest.fromRadial)) * out;
        longest.start.aircraftY = station.y + cosDeg(static_cast<float>(longest.fromRadial)) * out;
        const ExerciseResult result = straight.flyArc(longest, false);
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.reason.rfind("Distance within 0.50 NM of the arc only", 0), 0u) << result.reason;
    }
}

// An arc from one radial to another round the station, flown from the first radial's start.
Exercise arcBetween(int fromRadial, int toRadial, bool clockwise, const SimulationState& state)
{
    // Start number 2 supplies the station, the wind and whatever else is not set below. The arc's
    // fields depend on each other, so the course, position and heading are all worked out again
    // from the new radials.
    Exercise e = makeExercise(ExerciseKind::DmeArc, 2, state);
    e.arcMiles = 5;
    e.fromRadial = fromRadial;
    e.toRadial = toRadial;
    e.clockwise = clockwise;
    e.askedCourse = (toRadial + 180) % 360;
    const StationPosition& station = state.station(e.station);
    const float out = (e.arcMiles + 2) * state.speedScale;
    e.start.aircraftX = station.x - sinDeg(static_cast<float>(fromRadial)) * out;
    e.start.aircraftY = station.y + cosDeg(static_cast<float>(fromRadial)) * out;
    // Points the aircraft at the station, so that it meets the arc from 2 NM outside: from radial
    // 358 the heading is 178.
    e.start.heading = static_cast<float>((fromRadial + 180) % 360);
    return e;
}

// Radials jump from 359 to 0 at north, where plain subtraction gives the wrong angle: 33 - 358 is
// -325, though the arc is 35 degrees long. Each pair of cases flies one arc in both directions,
// including arcs that begin or end exactly on 000.
TEST(Exercises, ArcsAcrossNorthAreGradedAsFlownBothWays)
{
    struct Case {
        int from;
        int to;
        bool clockwise;
    };
    for (const Case c : {Case{358, 33, true}, Case{33, 358, false}, Case{330, 0, true}, Case{0, 330, false},
                         Case{340, 20, true}, Case{20, 340, false}, Case{0, 45, true}, Case{45, 0, false}}) {
        // The braces make both values int16_t, the type of windSpeed; plain literals would make
        // the loop run over int.
        for (const int16_t wind : {int16_t{0}, int16_t{15}}) {
            SCOPED_TRACE(testing::Message() << c.from << " to " << c.to
                                            << (c.clockwise ? " clockwise" : " anticlockwise") << ", wind " << wind);
            // Flown once with the inbound part as asked and once a degree short, so that passing
            // does not hang on hitting the last radial exactly.
            for (const float shortDegrees : {0.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "inbound " << shortDegrees << " degrees short");
                Flight flight;
                Exercise exercise = arcBetween(c.from, c.to, c.clockwise, flight.simulation.state());
                exercise.start.windSpeed = wind;
                const ExerciseResult result = flight.flyArc(exercise, true, shortDegrees);
                EXPECT_EQ(result.end, ExerciseEnd::Goal);
                EXPECT_TRUE(result.passed) << result.reason;
                EXPECT_GE(result.score, 90);
            }
        }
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
    // The radial the aircraft comes in on is the reciprocal of its heading: heading 110 puts it 4
    // NM out on radial 290. The sum may exceed 360, which sine and cosine take as it is.
    const float back = headingAtFix + 180;
    e.start.aircraftX = station.x - sinDeg(back) * 4 * state.speedScale;
    e.start.aircraftY = station.y + cosDeg(back) * 4 * state.speedScale;
    // Callers may give headings outside 0 to 360, such as 90 - 120 = -30, and they are passed on
    // unwrapped.
    e.start.heading = headingAtFix;
    e.start.windSpeed = wind;
    // Against the inbound course 090, a wind from 200 blows from 110 degrees to the right of the
    // nose: mostly crosswind with some tailwind. At 15 kt that is about 14 kt across and 5 kt from
    // behind.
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
                // Left-hand holds mirror the sectors, so d changes sign: a d of 20 is heading 110
                // with right turns and 70 with left turns, both direct entries.
                const float heading = 90 + (right ? c.d : -c.d);
                const Exercise exercise = holdFrom(heading, right, wind, flight.simulation.state());
                // Makes sure the heading really lies in the sector the case is meant for;
                // otherwise the flight would pass while testing some other entry.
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
    // Heading 240 less the inbound course 090 is a d of 150, well inside the teardrop sector, so
    // no leeway at an edge can excuse the direct entry.
    const Exercise exercise = holdFrom(90 + 150, true, 0, flight.simulation.state()); // a teardrop's sector
    // With stopAfter at 1e9 seconds the cut-off is never reached, and the flight runs until the
    // grader ends it.
    const ExerciseResult result = flight.flyHold(
        exercise, {.entry = HoldEntry::Direct, .inboundOffDegrees = 0, .stopAfter = 1e9, .watch = nullptr});
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.reason.rfind("Flew a direct entry; the sector called for a teardrop entry.", 0), 0u)
        << result.reason;
}

// The criterion of this name in a result.
const Criterion& criterionNamed(const ExerciseResult& result, const std::string& name)
{
    // The reference points into the result passed in, so the result must outlive it; do not pass a
    // temporary. The name has to match a criterion exactly, degree signs included.
    const auto found = std::find_if(result.criteria.begin(), result.criteria.end(),
                                    [&](const Criterion& c) { return c.name == name; });
    EXPECT_NE(found, result.criteria.end()) << name;
    return *found;
}

TEST(Exercises, EitherEntryPassesWithinTheLeewayOfASectorsEdge)
{
    // d = heading at the fix less the inbound course, as for right turns, beside each edge.
    struct Case {
        float d;
        HoldEntry entry;
    };
    // The edges lie at d = 110, 180 and -70, and each case is 2 or 3 degrees from one, flying the
    // entry of the sector on the other side. At 107 the sector is still direct but a teardrop is
    // flown; at 113 it is the reverse.
    for (const Case c : {Case{107, HoldEntry::Teardrop}, Case{113, HoldEntry::Direct}, Case{177, HoldEntry::Parallel},
                         Case{-177, HoldEntry::Teardrop}, Case{178, HoldEntry::Parallel},
                         Case{-67, HoldEntry::Parallel}, Case{-73, HoldEntry::Direct}}) {
        for (const bool right : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "d " << c.d << ", " << entryName(c.entry) << (right ? ", right" : ", left"));
            Flight flight;
            const Exercise exercise = holdFrom(90 + (right ? c.d : -c.d), right, 0, flight.simulation.state());
            const ExerciseResult result = flight.flyHold(
                exercise, {.entry = c.entry, .inboundOffDegrees = 0, .stopAfter = 1e9, .watch = nullptr});
            const Criterion& entry = criterionNamed(result, "Entry");
            // An entry is stored in the criterion as the enum's number. This checks that the pilot
            // flew the entry asked for; without it, a pass below could come from flying the
            // sector's own entry.
            EXPECT_EQ(entry.measured, static_cast<double>(c.entry)) << toleranceText(entry);
            EXPECT_TRUE(entry.passed) << result.reason << " " << toleranceText(entry);
        }
    }
}

TEST(Exercises, InboundLegsFlownOffTheCourseFailEachLap)
{
    // 15 degrees is twice the 7.5 degree limit, and both signs are flown so that an error on
    // either side of the course counts.
    for (const float off : {15.0f, -15.0f}) {
        Flight flight;
        const Exercise exercise = holdFrom(90 + 20, true, 0, flight.simulation.state());
        const ExerciseResult result = flight.flyHold(
            exercise, {.entry = std::nullopt, .inboundOffDegrees = off, .stopAfter = 1e9, .watch = nullptr});
        EXPECT_FALSE(result.passed);
        for (const char* lap : {"Lap 1", "Lap 2", "Lap 3"}) {
            const Criterion& course = criterionNamed(result, std::string(lap) + " inbound within 7.5\u00b0");
            EXPECT_FALSE(course.passed) << lap << " off " << off;
            // A leg that was never measured reads as 100 here and fails the check, instead of
            // passing for a low percentage.
            EXPECT_LT(course.measured.value_or(100), 50) << lap << " off " << off;
        }
    }
}

// The hold's corridor judges its inbound legs alone, and there agrees with the panel's bar, under
// the trainer's 7.5 degrees and the EASA's 5, over inbound legs flown 6 to 11 degrees off.
TEST(Exercises, TheHoldsCorridorJudgesTheInboundLegsAsTheGraderDoes)
{
    // Holds one count per standard in the order of the loop, the trainer's first; the last check
    // relies on that order.
    std::vector<int> insideCounts;
    for (const Standard standard : {Standard::Trainer, Standard::EasaInstrument}) {
        SCOPED_TRACE(standardTitle(standard));
        Flight flight;
        Exercise exercise = holdFrom(90 + 20, true, 0, flight.simulation.state());
        exercise.standard = standard;
        // A reference, so the watch below sees the aircraft move as the flight goes on.
        const SimulationState& s = flight.simulation.state();
        const StationPosition station = s.station(exercise.station);
        std::vector<TrackPoint> track;
        std::vector<bool> judged;
        int barTicks = 0;
        int insideTicks = 0;
        // Track and flags are copied at every call, before the early return, so after the flight
        // they hold the state of the last call.
        const auto watch = [&](const Grader& grader) {
            track = grader.track();
            judged = grader.trackJudged();
            // There is a bar only while a leg is being judged. Ticks over the station are left out
            // too, because the corridor holds the circle there whatever the course.
            const std::optional<LiveStatus::Bar> bar = grader.liveStatus().bar;
            if (!bar
                || std::hypot(s.aircraftX - station.x, s.aircraftY - station.y) < tolerances::coneMiles * s.speedScale)
                return;
            const bool inside = grader.corridor().contains({s.aircraftX, s.aircraftY});
            ++barTicks;
            insideTicks += inside ? 1 : 0;
            EXPECT_EQ(inside, std::fabs(bar->deviation) <= bar->tolerance)
                << bar->deviation << " off at " << grader.elapsedSeconds() << " s";
        };
        // An aim 6 degrees off falls between the two limits, inside the trainer's 7.5 and outside
        // the EASA's 5, so the standards must give clearly different counts.
        flight.flyHold(exercise, {.entry = std::nullopt, .inboundOffDegrees = 6, .stopAfter = 1e9, .watch = watch});
        EXPECT_GT(barTicks, 3 * 20 * 30);
        // With this check and the next, ticks must fall on both sides of the limit; a corridor
        // that held everything or nothing would not be caught by agreement on one side alone.
        EXPECT_GT(insideTicks, 0);
        EXPECT_LT(insideTicks, barTicks);
        insideCounts.push_back(insideTicks);
        // Judged a minute or so of each lap, and not the rest of the pattern.
        const auto judgedSeconds = std::count(judged.begin(), judged.end(), true);
        // More than 135 judged entries over the three laps, yet less than half the track: outbound
        // legs, turns and the entry must stay unjudged.
        EXPECT_GT(judgedSeconds, 3 * 45);
        EXPECT_LT(judgedSeconds, static_cast<long>(track.size()) / 2);
        ASSERT_EQ(judged.size(), track.size());
    }
    // The wider limit has to hold over 100 ticks more, which shows that the corridor follows the
    // exercise's standard.
    EXPECT_GT(insideCounts[0], insideCounts[1] + 100);
}

TEST(Exercises, ALapCutOffByTheTimeIsNotGradedAndTheReasonNamesEveryFailure)
{
    Flight flight;
    const Exercise exercise = holdFrom(90 + 150, true, 0, flight.simulation.state()); // a teardrop's sector
    // Stopping at 500 s catches the pilot during lap 2, which gives one lap of each sort:
    // finished, cut off and never begun.
    const ExerciseResult result = flight.flyHold(
        exercise, {.entry = HoldEntry::Direct, .inboundOffDegrees = 0, .stopAfter = 500, .watch = nullptr});
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.reason.find("The time limit of 30:00 ran out"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("Flew a direct entry"), std::string::npos) << result.reason;
    // Lap 1 was flown whole, lap 2 was under way, lap 3 never began.
    EXPECT_TRUE(criterionNamed(result, "Lap 1 inbound leg").graded);
    // The lap under way is neither passed nor failed and has no measured value. Lap 3, never
    // begun, is graded all the same and counts as failed.
    EXPECT_FALSE(criterionNamed(result, "Lap 2 inbound leg").graded);
    EXPECT_EQ(verdictText(criterionNamed(result, "Lap 2 inbound leg")), "not graded");
    EXPECT_FALSE(criterionNamed(result, "Lap 2 inbound leg").measured);
    EXPECT_TRUE(criterionNamed(result, "Lap 3 inbound leg").graded);
    EXPECT_FALSE(criterionNamed(result, "Lap 3 inbound leg").passed);
}

TEST(Exercises, TrackingIsGradedFromTheCaptureNotFromTheEstablishingSample)
{
    for (const ExerciseKind kind :
         {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing}) {
        Flight flight;
        const Exercise exercise = makeExercise(kind, 7, flight.simulation.state());
        const ExerciseResult result = flight.fly(exercise, {});
        const std::string name
            = kind == ExerciseKind::AdfBearing ? "Largest cross-track distance" : "Largest deviation";
        const Criterion& largest = criterionNamed(result, name);
        const double establishing
            = kind == ExerciseKind::AdfBearing ? tolerances::halfScaleMiles : tolerances::halfScaleDegrees;
        ASSERT_TRUE(largest.measured) << exerciseTitle(kind);
        // The half-scale limit for establishing is 5 degrees on the course exercises, so the
        // largest deviation must stay below 3. Were the sample that established the aircraft
        // included, the figure would lie near 5 and fail here.
        EXPECT_LT(*largest.measured, 0.6 * establishing) << exerciseTitle(kind);
    }
}

TEST(Exercises, AStalledTrainerEndsTheFlightUngraded)
{
    Flight flight;
    const Exercise exercise = makeExercise(ExerciseKind::CourseInbound, 3, flight.simulation.state());
    SimulationState& s = flight.start(exercise);
    const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
    // The clock need not start at 0; only the differences between observations count.
    grader->observe(s, 10);
    grader->observe(s, 14.9); // a slow tick is still flown
    EXPECT_FALSE(grader->ended());
    // A gap of 134.9 - 14.9 = 120 s without an observation ends the flight, while the earlier gap
    // of 4.9 s did not.
    grader->observe(s, 134.9);
    ASSERT_EQ(grader->ended(), ExerciseEnd::Stalled);
    const ExerciseResult result = grader->finish(ExerciseEnd::Stalled);
    EXPECT_FALSE(result.score);
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.reason, "Not graded: the trainer was stopped for 120 s.");
    EXPECT_EQ(outcomeText(result), "not graded");
    // The stopped time is not counted as flown: 14.9 - 10 = 4.9 s. Compared as doubles because the
    // subtraction can be off in the last digit.
    EXPECT_DOUBLE_EQ(result.seconds, 4.9);
}

TEST(Exercises, AnAbandonedFlightHasNoScoreAndSaysWhy)
{
    Flight flight;
    const Exercise exercise = makeExercise(ExerciseKind::RadialOutbound, 3, flight.simulation.state());
    SimulationState& s = flight.start(exercise);
    const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
    grader->observe(s, 0);
    grader->observe(s, 1);
    // The second argument is worked into the reason as it stands, after "Abandoned: " and before
    // the full stop. The short outcome and verdict texts leave it out.
    const ExerciseResult result = grader->finish(ExerciseEnd::Abandoned, "a position was recalled");
    EXPECT_FALSE(result.score);
    EXPECT_EQ(result.reason, "Abandoned: a position was recalled.");
    EXPECT_EQ(outcomeText(result), "abandoned");
    EXPECT_EQ(verdictLine(result), "abandoned");
    // Never established: nothing measured, shown as a dash, never as 0.
    EXPECT_EQ(measuredText(criterionNamed(result, "Time to established")), "-");
    EXPECT_EQ(measuredText(criterionNamed(result, "Largest deviation")), "-");
}

TEST(Exercises, AFailedFlightNamesItsGate)
{
    Flight flight;
    const Exercise exercise = makeExercise(ExerciseKind::RadialOutbound, 11, flight.simulation.state());
    const ExerciseResult result = flight.fly(exercise, {.obsError = 5});
    ASSERT_FALSE(result.passed);
    // The verdict line gives the failed gate in short form with its figure, where the reason used
    // by the earlier OBS test is a whole sentence.
    EXPECT_EQ(verdictLine(result).rfind("failed: OBS course ", 0), 0u) << verdictLine(result);
}

TEST(Criteria, TextsAreMadeFromTheFigures)
{
    struct Case {
        const char* what;
        Criterion criterion;
        const char* measured;
        const char* tolerance;
    };
    // Takes the criterion by value and returns the changed copy, so that target and context can be
    // set inside the table's initialiser.
    const auto with = [](Criterion c, std::optional<double> target, const char* context = "") {
        c.target = target;
        c.context = context;
        return c;
    };
    // The figures sit where formatting is delicate: 359.6 rounds to 360 and must read 000, -0.04
    // must lose its minus sign, and 187.2 s becomes 3:07. Targets of corrections carry a plus
    // sign, except one that rounds to zero.
    const Case cases[] = {
        {"degrees below", makeCriterion("Largest deviation", Unit::Degrees, Bound::Below, 10, 3.04), "3.0\u00b0",
         "< 10.0\u00b0"},
        {"never measured", makeCriterion("Largest deviation", Unit::Degrees, Bound::Below, 10), "-", "< 10.0\u00b0"},
        {"miles", makeCriterion("Turn onto the arc", Unit::NauticalMiles, Bound::AtMost, 0.5, 0.734), "0.73 NM",
         "\u2264 0.50 NM"},
        {"seconds", makeCriterion("Time to established", Unit::Seconds, Bound::AtMost, 180, 187.2), "3:07",
         "\u2264 3:00"},
        {"percent", makeCriterion("Within 7.5\u00b0", Unit::Percent, Bound::AtLeast, 90, 93.4), "93 %", "\u2265 90 %"},
        {"course across north", with(makeCriterion("OBS course", Unit::Course, Bound::Around, 2, 359.6), 1), "000",
         "001 \u00b1 2.0\u00b0"},
        {"signed correction", with(makeCriterion("Wind correction", Unit::Degrees, Bound::Around, 5, -0.04), 6.2),
         "0.0\u00b0", "+6.2\u00b0 \u00b1 5.0\u00b0"},
        {"negative correction", with(makeCriterion("Wind correction", Unit::Degrees, Bound::Around, 5, -3.5), -0.01),
         "-3.5\u00b0", "0.0\u00b0 \u00b1 5.0\u00b0"},
        {"leg time", with(makeCriterion("Lap 1 inbound leg", Unit::Seconds, Bound::Around, 15, 64), 60), "1:04",
         "1:00 \u00b1 15 s"},
        {"entry",
         with(makeCriterion("Entry", Unit::Entry, Bound::Equals, 0, static_cast<double>(HoldEntry::Parallel)),
              static_cast<double>(HoldEntry::Teardrop), "(heading 042 at the fix)"),
         "parallel", "teardrop (heading 042 at the fix)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(measuredText(c.criterion), c.measured) << c.what;
        EXPECT_EQ(toleranceText(c.criterion), c.tolerance) << c.what;
    }
    // Picks the seconds and course rows by position, so a row inserted above them in the table
    // shifts these indexes.
    EXPECT_EQ(gateText(cases[3].criterion), "time to established 3:07");
    EXPECT_EQ(gateText(cases[5].criterion), "OBS course 000");
}

TEST(LivePanel, WhileInterceptingTheEstablishingLimitAndTheTimeLeftThenTheTrackingLimit)
{
    Flight flight;
    const Exercise exercise = makeExercise(ExerciseKind::CourseInbound, 5, flight.simulation.state());
    SimulationState& s = flight.start(exercise);
    const std::unique_ptr<Grader> grader = makeGrader(exercise, s);
    // The aircraft is never moved, only the clock: after 30 s of the 180 allowed, 150 remain, the
    // 2:30 left in the text below.
    for (int second = 0; second <= 30; ++second)
        grader->observe(s, second);
    const LiveStatus intercepting = grader->liveStatus();
    EXPECT_EQ(intercepting.phase, "Intercepting");
    EXPECT_NE(intercepting.guidance.find("; establish within 5.0\u00b0 by 3:00 (2:30 left)"), std::string::npos)
        << intercepting.guidance;
    ASSERT_TRUE(intercepting.bar);
    EXPECT_FLOAT_EQ(intercepting.bar->tolerance, tolerances::halfScaleDegrees);
    // Put on the course: tracking, against three-quarter scale.
    const StationPosition& station = s.station(exercise.station);
    // The aircraft belongs on the side it comes in from, the reciprocal of the course: for a
    // course of 090 that is 5 NM out on radial 270. With no deviation there, the single
    // observation that follows is enough to establish it.
    const float back = static_cast<float>(exercise.askedCourse + 180);
    s.aircraftX = station.x - sinDeg(back) * 5 * s.speedScale;
    s.aircraftY = station.y + cosDeg(back) * 5 * s.speedScale;
    grader->observe(s, 31);
    const LiveStatus tracking = grader->liveStatus();
    EXPECT_EQ(tracking.phase, "Established");
    EXPECT_NE(tracking.guidance.find(", within 7.5\u00b0 to pass"), std::string::npos) << tracking.guidance;
    // The bar's limit widens from 5 to 7.5 degrees once established: getting onto the course is
    // held to a tighter limit than staying on it.
    EXPECT_FLOAT_EQ(tracking.bar->tolerance, tolerances::threeQuarterScaleDegrees);
}

TEST(LivePanel, TheHoldShowsItsEntryLapAndLegAndTheCourseOnlyInbound)
{
    Flight flight;
    const Exercise exercise = holdFrom(90 - 120, true, 0, flight.simulation.state()); // a parallel entry
    std::set<std::string> phases;
    std::set<std::string> guidance;
    // Collected as one flag over the whole flight rather than checked at each call, so a fault is
    // reported once and not at every tick.
    bool barOffInbound = false;
    HoldFlying how;
    how.watch = [&](const Grader& grader) {
        const LiveStatus status = grader.liveStatus();
        // Cuts off the running time at the end of the phase, so that "Lap 1 of 3, outbound 0:42"
        // is kept as "Lap 1 of 3, outbound". If neither pattern is found, substr keeps the whole
        // text.
        phases.insert(status.phase.substr(0, status.phase.find(" 0:")).substr(0, status.phase.find(" 1:")));
        guidance.insert(status.guidance);
        const bool inbound = status.phase.find(", inbound") != std::string::npos;
        // Comparing the two booleans catches both errors, a bar off the inbound leg and an inbound
        // leg without a bar. The finished flight is exempt.
        barOffInbound = barOffInbound || (status.bar.has_value() != inbound && status.phase != "Done");
    };
    flight.flyHold(exercise, how);
    EXPECT_FALSE(barOffInbound);
    for (const char* phase : {"To the fix", "Entry", "Lap 1 of 3, outbound", "Lap 1 of 3, turning inbound",
                              "Lap 1 of 3, inbound", "Lap 3 of 3, inbound"})
        EXPECT_TRUE(phases.count(phase)) << phase;
    EXPECT_TRUE(guidance.count("The heading now calls for a parallel entry at the fix"));
}

} // namespace
