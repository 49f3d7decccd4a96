/*
 * Checks the limits a flight is graded against under four standards, and that a grader, its
 * criteria and the briefing text apply them. The first tests read the limits table and the titles
 * directly. The later ones fly a scripted path: a helper sets up an exercise and a callback that
 * places the aircraft each second, ScriptedFlight feeds those positions to a real grader until it
 * ends, and the test looks up criteria in the result by name. Those names contain the formatted
 * limit, so a changed figure or number format shows up as a missing criterion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "angles.h"
#include "grader.h"
#include "groundGrid.h"
#include "standards.h"

namespace {

// A Limit pairs a figure with a flag telling whether it is the trainer's, standing in for one the
// standard does not set. Comparing whole Limits therefore checks both the number and whose it is.
TEST(Standards, TableHoldsThePublishedFigures)
{
    struct Case {
        Standard standard;
        double trackDegrees;
        double arcMiles;
        double holdCourseDegrees;
        std::optional<float> headingDegrees;
        bool arcSet; // the standard sets the arc's figure itself
    };
    for (const Case c :
         {Case{Standard::Trainer, 7.5, 0.5, 7.5, std::nullopt, true},
          Case{Standard::FaaInstrument, 7.5, 1, 7.5, 10, true}, Case{Standard::EasaInstrument, 5, 1, 5, 5, true},
          Case{Standard::PrivatePilot, 10, 0.5, 7.5, 10, false}}) {
        SCOPED_TRACE(standardTitle(c.standard));
        const StandardLimits& l = standardLimits(c.standard);
        // The flag is false in all four cases, so the track limit has to be each standard's own
        // figure, even where the number equals the trainer's 7.5.
        EXPECT_EQ(l.trackDegrees, (Limit{c.trackDegrees, false}));
        // For the private pilot the arc figure is 0.5 with the flag set, the same number as the
        // trainer's but marked as borrowed. The other three cases expect the flag clear.
        EXPECT_EQ(l.arcMiles, (Limit{c.arcMiles, !c.arcSet}));
        // Only the number is compared here, so this test does not settle whose figure the hold
        // course limit is.
        EXPECT_DOUBLE_EQ(l.holdCourseDegrees.value, c.holdCourseDegrees);
        // An empty optional means no heading limit at all, which differs from a limit of zero. Of
        // the four cases only the trainer's has none.
        EXPECT_EQ(l.headingDegrees, c.headingDegrees);
        // What no standard names, the trainer's figure stands in for.
        const bool standIn = c.standard != Standard::Trainer;
        // Under the trainer's own standard these same figures must not be flagged, because there
        // they are not standing in for anything.
        for (const Limit& trainers : {l.establishSeconds, l.interceptDegrees, l.windCorrectionDegrees, l.obsDegrees}) {
            EXPECT_EQ(trainers.trainers, standIn);
        }
        EXPECT_EQ(l.establishSeconds.value, tolerances::establishSeconds);
        EXPECT_FLOAT_EQ(l.windCorrectionDegrees.figure(), tolerances::windCorrectionDegrees);
    }
    // Spot checks of limits outside the loop: the FAA sets its own 60 s hold leg and 1 NM largest
    // arc distance, while EASA's hold leg falls back to the trainer's.
    const StandardLimits& faa = standardLimits(Standard::FaaInstrument);
    EXPECT_EQ(faa.holdLegSeconds, (Limit{60, false}));
    EXPECT_EQ(faa.arcLargestMiles, (Limit{1, false}));
    EXPECT_TRUE(standardLimits(Standard::EasaInstrument).holdLegSeconds.trainers);
}

// Ties the trainer's row of the table to the shared tolerance constants, so changing one without
// the other fails here.
TEST(Standards, TrainerIsTheTrainersOwnTolerances)
{
    const StandardLimits& l = standardLimits(Standard::Trainer);
    EXPECT_FLOAT_EQ(l.interceptDegrees.figure(), tolerances::halfScaleDegrees);
    EXPECT_FLOAT_EQ(l.interceptMiles.figure(), tolerances::halfScaleMiles);
    EXPECT_FLOAT_EQ(l.trackMiles.figure(), tolerances::threeQuarterScaleMiles);
    EXPECT_FLOAT_EQ(l.largestDegrees.figure(), tolerances::fullScaleDegrees);
    EXPECT_FLOAT_EQ(l.largestMiles.figure(), tolerances::fullScaleMiles);
    EXPECT_FLOAT_EQ(l.arcLargestMiles.figure(), tolerances::arcLimitMiles);
    EXPECT_EQ(l.holdLegLeewaySeconds.value, tolerances::holdLegLeewaySeconds);
    EXPECT_EQ(l.rateOneShare.value, tolerances::rateOneShare);
}

// A task text is expected only from the FAA standard. The others must return an empty string, not
// a placeholder, and the results export then leaves that column blank.
TEST(Standards, NamesAndTasks)
{
    struct Case {
        Standard standard;
        std::string title;
        std::string shortName;
        std::string trackingTask;
        std::string holdTask;
    };
    for (const Case& c : {Case{Standard::Trainer, "Trainer", "Trainer", "", ""},
                          Case{Standard::FaaInstrument, "FAA instrument rating (ACS)", "FAA IR ACS",
                               "FAA IR ACS, Area V Task A", "FAA IR ACS, Area III Task B"},
                          Case{Standard::EasaInstrument, "EASA instrument rating", "EASA IR", "", ""},
                          Case{Standard::PrivatePilot, "Private pilot", "PPL", "", ""}}) {
        EXPECT_EQ(standardTitle(c.standard), c.title);
        EXPECT_EQ(standardShortName(c.standard), c.shortName);
        // The radial and the arc come under the same tracking task, so both kinds are checked
        // against one expected text. The hold has its own.
        EXPECT_EQ(standardTask(c.standard, ExerciseKind::RadialOutbound), c.trackingTask);
        EXPECT_EQ(standardTask(c.standard, ExerciseKind::DmeArc), c.trackingTask);
        EXPECT_EQ(standardTask(c.standard, ExerciseKind::Hold), c.holdTask);
    }
}

// A flight flown along a script, a second a step: where the aircraft is and its heading after
// each second, until the grader ends it.
struct ScriptedFlight {
    // Public so that a test can set the OBS or other state before flying. The grader is made from
    // this same state, so such changes have to come before fly().
    SimulationState state;
    // A student identifies the station before flying it.
    std::optional<int> identHeardAt = 0; // seconds
    // Set to a station other than the one being flown to check that hearing the wrong ident does
    // not count.
    int identStation = 1;

    ScriptedFlight()
    {
        // Station 1 goes to the middle of the ground grid, leaving equal room for flights in every
        // direction.
        const float middle = (groundGrid::low + groundGrid::high) / 2;
        state.station(1) = {middle, middle};
    }

    // The place this far from the station along a radial.
    TrackPoint at(float radial, float miles) const
    {
        // World x falls towards the east and y grows towards the north, hence the minus on the
        // sine. On radial 090 at 2 NM the point is 2 * speedScale below the station's x, at the
        // same y. speedScale turns miles into world units.
        const StationPosition& s = state.station(1);
        return {s.x - sinDeg(radial) * miles * state.speedScale, s.y + cosDeg(radial) * miles * state.speedScale};
    }

    // Flies the exercise from the current state. The callback gets the state and the second, and
    // must set position and heading itself, as nothing else here moves the aircraft.
    ExerciseResult fly(const Exercise& exercise, const std::function<void(SimulationState&, int)>& second)
    {
        const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
        // The cap of 1800 steps, half an hour of flight, keeps a script that never reaches its
        // goal from looping forever.
        for (int t = 0; t < 1800 && !grader->ended(); ++t) {
            // The order within a second matters: the aircraft is moved first, then the ident is
            // passed on, then the grader observes. An ident heard at second 0 thus reaches the
            // grader before its first observation.
            second(state, t);
            // An empty optional equals no int, so with std::nullopt the ident is never heard.
            if (t == identHeardAt)
                grader->hearIdent(identStation);
            grader->observe(state, t);
        }
        // Flying outside the limits must still end at the goal, so a failed result comes from the
        // criteria and not from a flight cut short.
        EXPECT_EQ(grader->ended(), ExerciseEnd::Goal);
        // If the cap was reached there is no end to unwrap. The fallback lets finish() still
        // return a result after the expectation above has failed.
        return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
    }
};

// Finds a criterion by its exact name and returns a copy, so it outlives the result. A missing
// name is recorded as a failure and an empty Criterion is returned, which lets the test carry on
// instead of dereferencing end().
Criterion criterionNamed(const ExerciseResult& result, const std::string& name)
{
    const auto c = std::ranges::find(result.criteria, name, &Criterion::name);
    if (c == result.criteria.end()) {
        ADD_FAILURE() << "no criterion " << name;
        return {};
    }
    return *c;
}

// 150 knots as miles a second, 1/24 NM, so a mile takes 24 s.
constexpr double milesASecond = 150.0 / 3600;

// Out along radial 090 from 1 NM, on it for a minute, then drifting off to `offDegrees` and
// staying there, the heading along the radial.
ExerciseResult radialFlownOff(Standard standard, float offDegrees, ScriptedFlight flight = {})
{
    // The flight is taken by value, so the caller's copy is untouched. The lambda's reference to
    // it stays good because fly() runs the script to its end before this function returns.
    Exercise e;
    e.kind = ExerciseKind::RadialOutbound;
    e.askedCourse = 90;
    // Starting at 1 NM, the 7 NM to go take about 168 s.
    e.goalMiles = 8;
    e.standard = standard;
    flight.state.obsCourse = 90;
    return flight.fly(e, [&flight, offDegrees](SimulationState& s, int t) {
        // The clamp gives no offset up to 60 s, then a straight ramp to the full offset at 90 s.
        // With 6 degrees asked, the aircraft is 3 degrees off at 75 s and stays at 6 from 90 s on.
        const float off = offDegrees * std::clamp((static_cast<float>(t) - 60) / 30, 0.0f, 1.0f);
        const TrackPoint p = flight.at(90 + off, static_cast<float>(1 + t * milesASecond));
        s.aircraftX = p.x;
        s.aircraftY = p.y;
        s.heading = 90;
    });
}

// Six degrees off lies inside 7.5 and 10 but outside 5. Under EASA the aircraft is beyond 5
// degrees from about 85 s of a flight of some 168 s, far too long for a limit that must hold 90 %
// of the time.
TEST(Standards, TheSameFlightGradedUnderEachStandard)
{
    struct Case {
        Standard standard;
        std::string within;
        bool passes;
    };
    for (const Case& c :
         {Case{Standard::Trainer, "Within 7.5°", true}, Case{Standard::FaaInstrument, "Within 7.5°", true},
          Case{Standard::EasaInstrument, "Within 5.0°", false}, Case{Standard::PrivatePilot, "Within 10.0°", true}}) {
        SCOPED_TRACE(standardTitle(c.standard));
        const ExerciseResult result = radialFlownOff(c.standard, 6);
        EXPECT_EQ(result.exercise.standard, c.standard);
        EXPECT_EQ(result.passed, c.passes);
        const Criterion within = criterionNamed(result, c.within);
        EXPECT_EQ(within.passed, c.passes);
        // Each standard sets its own track limit, so this criterion is never marked as the
        // trainer's, unlike those below.
        EXPECT_FALSE(within.trainersLimit);
        // The figures no standard sets are the trainer's, and said to be.
        const bool standIn = c.standard != Standard::Trainer;
        for (const char* name : {"OBS course", "Time to established", "Largest deviation", "Overshoot on the intercept",
                                 "Wind correction"})
            EXPECT_EQ(criterionNamed(result, name).trainersLimit, standIn) << name;
    }
}

// The checkrides ask the station identified by its ident before it is flown; the trainer's own
// limits and the private pilot's do not.
TEST(Standards, TheStationIdentifiedBeforeEstablished)
{
    struct Case {
        const char* flown;
        Standard standard;
        std::optional<int> heardAt;
        int station;
        std::optional<bool> passes; // none: not asked
    };
    for (const Case& c : {
             Case{"heard at the start", Standard::FaaInstrument, 0, 1, true},
             Case{"heard at the start", Standard::EasaInstrument, 0, 1, true},
             Case{"never heard", Standard::FaaInstrument, std::nullopt, 1, false},
             Case{"heard long after established", Standard::EasaInstrument, 200, 1, false},
             Case{"another station's heard", Standard::FaaInstrument, 0, 2, false},
             Case{"never heard", Standard::Trainer, std::nullopt, 1, std::nullopt},
             Case{"never heard", Standard::PrivatePilot, std::nullopt, 1, std::nullopt},
         }) {
        SCOPED_TRACE(standardTitle(c.standard) + ", " + c.flown);
        ScriptedFlight flight;
        flight.identHeardAt = c.heardAt;
        flight.identStation = c.station;
        // Flown with no drift, so the ident is the only thing that can fail the exercise, and the
        // overall result must match the criterion's.
        const ExerciseResult result = radialFlownOff(c.standard, 0, flight);
        const auto identified = std::ranges::find(result.criteria, "Station identified", &Criterion::name);
        // Where the ident is not asked, the criterion must be absent altogether, not present and
        // passed, and never having heard it must not cost the pass.
        if (!c.passes) {
            EXPECT_EQ(identified, result.criteria.end());
            EXPECT_TRUE(result.passed);
            continue;
        }
        // An assertion rather than an expectation, because the lines below dereference the
        // iterator.
        ASSERT_NE(identified, result.criteria.end());
        EXPECT_EQ(identified->passed, *c.passes);
        EXPECT_EQ(result.passed, *c.passes) << result.reason;
        EXPECT_FALSE(identified->trainersLimit);
        // The limit shown is the moment the aircraft became established. Had it never been, -1
        // stands in so that the comparison still has a value to fail on.
        EXPECT_EQ(identified->limit, result.establishedAfter.value_or(-1));
    }
}

// The standard takes part in comparing exercises: two that differ only in it are not equal. Under
// the trainer's standard no criterion may be marked as borrowed from the trainer.
TEST(Standards, TheTrainerGradesAsBefore)
{
    const ExerciseResult trainer = radialFlownOff(Standard::Trainer, 6);
    Exercise plain = trainer.exercise;
    EXPECT_EQ(plain, Exercise{plain});
    plain.standard = Standard::FaaInstrument;
    EXPECT_NE(plain, trainer.exercise);
    for (const Criterion& c : trainer.criteria)
        EXPECT_FALSE(c.trainersLimit) << c.name;
}

// Round a 6 NM arc from radial 000 to 060 clockwise: in along 000, onto the arc at its distance,
// after half a minute drifting out to `offMiles` beyond it, then in along 060 to the station.
ExerciseResult arcFlownOff(Standard standard, float offMiles)
{
    // The script has three legs, timed in seconds from the start: in from 8 to 6 NM, round the
    // arc, then in along radial 060.
    ScriptedFlight flight;
    Exercise e;
    e.kind = ExerciseKind::DmeArc;
    e.arcMiles = 6;
    e.fromRadial = 0;
    e.toRadial = 60;
    e.clockwise = true;
    // Inbound on radial 060 is its reciprocal, 60 + 180 = 240.
    e.askedCourse = 240;
    e.standard = standard;
    flight.state.obsCourse = 240;
    // 2 NM at 1/24 NM a second is 48 s.
    const double toArc = 2 / milesASecond;
    // The angle flown each second is speed over radius, turned into degrees: about 0.398 at 6 NM,
    // so 60 degrees take about 151 s. The same time is used when further out, so the ground speed
    // rises slightly there.
    const double roundArc = 60.0 / (milesASecond / e.arcMiles * 180 / 3.14159265358979);
    return flight.fly(e, [&](SimulationState& s, int t) {
        TrackPoint p;
        if (t < toArc) {
            p = flight.at(0, static_cast<float>(8 - t * milesASecond));
            s.heading = 180;
        } else if (t < toArc + roundArc) {
            const double onArc = t - toArc;
            const auto radial = static_cast<float>(60 * onArc / roundArc);
            // On the arc for its first 30 s, then a ramp over 15 s to the full offset. With 0.8 NM
            // asked, the aircraft passes 0.5 NM about 39 s after joining.
            const float off = offMiles * std::clamp(static_cast<float>(onArc - 30) / 15, 0.0f, 1.0f);
            p = flight.at(radial, e.arcMiles + off);
            // The clockwise tangent: at radial 000 the heading is 090.
            s.heading = radial + 90;
        } else {
            // The last leg starts from arcMiles + offMiles, where the arc ended, so the position
            // does not jump at the turn inbound.
            p = flight.at(60, static_cast<float>(e.arcMiles + offMiles - (t - toArc - roundArc) * milesASecond));
            s.heading = 240;
        }
        s.aircraftX = p.x;
        s.aircraftY = p.y;
    });
}

// At 0.8 NM off, the flight breaks the trainer's half mile but not its largest distance of 1 NM,
// so exactly one of the two arc limits fails. Under the FAA standard both limits are 1 NM and both
// hold.
TEST(Standards, AnArcFlownOffWithinTheFaasMilePassesIt)
{
    // The trainer asks for half a mile most of the arc; the FAA's mile holds the whole arc.
    const ExerciseResult trainer = arcFlownOff(Standard::Trainer, 0.8f);
    EXPECT_FALSE(trainer.passed);
    EXPECT_FALSE(criterionNamed(trainer, "On the arc within 0.50 NM").passed);
    EXPECT_TRUE(criterionNamed(trainer, "Largest distance off the arc").passed);

    const ExerciseResult faa = arcFlownOff(Standard::FaaInstrument, 0.8f);
    EXPECT_TRUE(faa.passed);
    const Criterion within = criterionNamed(faa, "On the arc within 1.00 NM");
    EXPECT_TRUE(within.passed);
    EXPECT_FALSE(within.trainersLimit);
    EXPECT_FALSE(criterionNamed(faa, "Largest distance off the arc").trainersLimit);
    // The FAA figures cover the arc itself. The time to establish inbound afterwards is still the
    // trainer's and has to say so.
    EXPECT_TRUE(criterionNamed(faa, "Inbound established after the arc").trainersLimit);

    // Past the mile the FAA's arc fails too.
    EXPECT_FALSE(arcFlownOff(Standard::FaaInstrument, 1.2f).passed);
}

// With no standard given the brief shows the trainer's figures, and its whole text is pinned. For
// the others only the phrase carrying their own figure is searched for, so the rest of the wording
// may change without touching those checks.
TEST(Standards, TheBriefShowsTheStandardsLimits)
{
    EXPECT_EQ(exerciseTolerances(ExerciseKind::DmeArc),
              "Turned onto the arc within 0.5 NM of its distance over its first 30 s\n"
              "From then until the turn inbound: within 0.5 NM at least 90 % of the time, never 1 NM off\n"
              "Then the course inbound: OBS within 2\u00b0, established within 3 minutes of leaving the arc, within "
              "7.5\u00b0 at least 90 % of the time, never 10\u00b0 off");
    EXPECT_NE(exerciseTolerances(ExerciseKind::DmeArc, Standard::FaaInstrument)
                  .find("within 1.0 NM at least 90 % of the time"),
              std::string::npos);
    EXPECT_NE(
        exerciseTolerances(ExerciseKind::RadialOutbound, Standard::EasaInstrument).find("within 5\u00b0 at least"),
        std::string::npos);
    EXPECT_NE(exerciseTolerances(ExerciseKind::Hold, Standard::EasaInstrument).find("Inbound within 5\u00b0"),
              std::string::npos);
}

} // namespace
