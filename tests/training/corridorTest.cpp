// The corridor lies where each grader judges the flight inside its standard's limits: points just
// inside and just outside for every kind, and the grader's own deviation over a sweep of places.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "angles.h"
#include "grader.h"
#include "whereAmI.h"

namespace {

struct Place {
    float radial = 0; // from the station
    float miles = 0;
    bool inside = false;
};

// An exercise of the kind whose line crosses north or runs along it, started 9 NM out.
Exercise exerciseOf(ExerciseKind kind, Standard standard, const SimulationState& state)
{
    Exercise exercise = makeExercise(kind, 7, state);
    exercise.standard = standard;
    exercise.goalMiles = 8;
    exercise.arcMiles = 10;
    exercise.fromRadial = 340;
    exercise.toRadial = 30;
    exercise.clockwise = true;
    switch (kind) {
    case ExerciseKind::RadialOutbound:
    case ExerciseKind::Hold:
        exercise.askedCourse = 0;
        break;
    case ExerciseKind::CourseInbound:
    case ExerciseKind::AdfBearing:
        exercise.askedCourse = 180; // in from the north
        break;
    case ExerciseKind::DmeArc:
        exercise.askedCourse = 210; // inbound on the 030 radial
        break;
    }
    const TrackPoint start = pointOnRadial(state.station(exercise.station), 0, 9, state.speedScale);
    exercise.start.aircraftX = start.x;
    exercise.start.aircraftY = start.y;
    return exercise;
}

TEST(Corridor, HoldsThePointsJustInsideEachGradersLimitAndNotThoseJustOutside)
{
    struct Case {
        std::string name;
        ExerciseKind kind;
        Standard standard;
        std::vector<Place> places;
    };
    const std::vector<Case> cases{
        // ±7.5° about the 000 radial out to the goal at 8 NM and a little past it; the circle
        // over the station, where no course is judged.
        {"radial outbound, trainer",
         ExerciseKind::RadialOutbound,
         Standard::Trainer,
         {{7.4f, 3, true},
          {7.6f, 3, false},
          {352.6f, 3, true},
          {352.4f, 3, false},
          {0, 8.4f, true},
          {0, 8.6f, false},
          {180, 0.4f, true},
          {180, 0.6f, false}}},
        // ±5° about the 000 radial the course 180 comes in on.
        {"course inbound, EASA",
         ExerciseKind::CourseInbound,
         Standard::EasaInstrument,
         {{4.9f, 4, true}, {5.1f, 4, false}, {355.1f, 4, true}, {354.9f, 4, false}, {180, 2, false}}},
        // 0.3 NM either side of the track in from the north, on past the station to abeam.
        {"ADF bearing, FAA",
         ExerciseKind::AdfBearing,
         Standard::FaaInstrument,
         {{radToDeg * std::asin(0.29f / 3), 3, true},
          {radToDeg * std::asin(0.31f / 3), 3, false},
          {360 - radToDeg * std::asin(0.29f / 3), 3, true},
          {180, 0.4f, true},
          {180, 0.6f, false},
          {90, 0.29f, true},
          {90, 0.31f, false}}},
        // The 10 NM arc from 340 round to 030 within ±1 NM, then ±7.5° about the 030 radial.
        {"DME arc, FAA",
         ExerciseKind::DmeArc,
         Standard::FaaInstrument,
         {{0, 10.99f, true},
          {0, 11.01f, false},
          {350, 9.01f, true},
          {350, 8.99f, false},
          {335, 10, false},
          {37.4f, 5, true},
          {37.6f, 5, false},
          {22.6f, 5, true},
          {22.4f, 5, false}}},
        // The same arc within ±0.5 NM.
        {"DME arc, trainer", ExerciseKind::DmeArc, Standard::Trainer, {{0, 10.49f, true}, {0, 10.51f, false}}},
        // ±5° about the 180 radial the inbound course 000 lies on, as long as the longest
        // inbound leg that passes.
        {"hold, EASA",
         ExerciseKind::Hold,
         Standard::EasaInstrument,
         {{184.9f, 1.5f, true}, {185.1f, 1.5f, false}, {175.1f, 1.5f, true}, {174.9f, 1.5f, false}, {0, 0.4f, true}}},
    };
    SimulationState state;
    for (const Case& c : cases) {
        const Exercise exercise = exerciseOf(c.kind, c.standard, state);
        const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
        const Corridor corridor = grader->corridor();
        const StationPosition& station = state.station(exercise.station);
        for (const Place& p : c.places)
            EXPECT_EQ(corridor.contains(pointOnRadial(station, p.radial, p.miles, state.speedScale)), p.inside)
                << c.name << ": radial " << p.radial << " at " << p.miles << " NM";
    }
}

// The grader's deviation at a place, as the exercise panel's bar shows it at the start.
float deviationAt(const Exercise& exercise, TrackPoint point, float heading)
{
    SimulationState state;
    state.aircraftX = point.x;
    state.aircraftY = point.y;
    state.heading = heading;
    const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
    grader->observe(state, 0);
    return grader->liveStatus().bar.value().deviation;
}

TEST(Corridor, AgreesWithTheGradersDeviationOverASweepOfPlaces)
{
    struct Case {
        ExerciseKind kind;
        Standard standard;
        float limit;
    };
    SimulationState state;
    for (const Case c : {Case{ExerciseKind::RadialOutbound, Standard::Trainer, 7.5f},
                         Case{ExerciseKind::CourseInbound, Standard::EasaInstrument, 5},
                         Case{ExerciseKind::CourseInbound, Standard::PrivatePilot, 10},
                         Case{ExerciseKind::AdfBearing, Standard::Trainer, 0.3f},
                         Case{ExerciseKind::DmeArc, Standard::FaaInstrument, 1}}) {
        const Exercise exercise = exerciseOf(c.kind, c.standard, state);
        SCOPED_TRACE(exerciseTitle(c.kind) + ", " + standardTitle(c.standard));
        const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
        const Corridor corridor = grader->corridor();
        const StationPosition& station = state.station(exercise.station);
        const bool arc = c.kind == ExerciseKind::DmeArc;
        int inside = 0;
        int outside = 0;
        // On the arc the radials round it short of the wedge inbound; on the ADF those on the
        // side the track comes from; elsewhere every radial, outside the circle over the station
        // and short of the line's far end.
        const float firstRadial = arc ? 340.0f : (c.kind == ExerciseKind::AdfBearing ? -89.0f : 0.0f);
        const float lastRadial = arc ? 380.0f : (c.kind == ExerciseKind::AdfBearing ? 89.0f : 360.0f);
        for (float radial = firstRadial; radial < lastRadial; radial += 0.5f) {
            for (float miles = arc ? 8.5f : 0.75f; miles <= (arc ? 11.5f : 7.5f); miles += arc ? 0.05f : 0.25f) {
                const TrackPoint point = pointOnRadial(station, radial, miles, state.speedScale);
                // On the arc flying round it, as the grader's turn onto it asks.
                const float deviation = deviationAt(exercise, point, radial + 90);
                const bool judgedInside = std::fabs(deviation) <= c.limit;
                ASSERT_EQ(corridor.contains(point), judgedInside)
                    << "radial " << radial << " at " << miles << " NM, " << deviation << " off";
                ++(judgedInside ? inside : outside);
            }
        }
        EXPECT_GT(inside, 100);
        EXPECT_GT(outside, 100);
    }
}

TEST(Corridor, OutlinesRunClockwiseRoundWhatTheCorridorHolds)
{
    SimulationState state;
    for (const ExerciseKind kind : {ExerciseKind::RadialOutbound, ExerciseKind::CourseInbound, ExerciseKind::AdfBearing,
                                    ExerciseKind::DmeArc, ExerciseKind::Hold}) {
        SCOPED_TRACE(exerciseTitle(kind));
        const std::unique_ptr<Grader> grader = makeGrader(exerciseOf(kind, Standard::FaaInstrument, state), state);
        const Corridor corridor = grader->corridor();
        const std::vector<std::vector<TrackPoint>> outlines = corridor.outlines();
        ASSERT_FALSE(outlines.empty());
        for (const std::vector<TrackPoint>& outline : outlines) {
            // Clockwise on a north-up map, where +x is west: the area in east and north turns negative.
            double area = 0;
            for (size_t i = 0; i < outline.size(); ++i) {
                const TrackPoint a = outline[i];
                const TrackPoint b = outline[(i + 1) % outline.size()];
                area += static_cast<double>(-a.x) * b.y - static_cast<double>(-b.x) * a.y;
            }
            EXPECT_LT(area, 0);
            // The middle of each edge, a hair in from it, is in the corridor.
            for (size_t i = 0; i < outline.size(); ++i) {
                const TrackPoint a = outline[i];
                const TrackPoint b = outline[(i + 1) % outline.size()];
                const float length = std::hypot(b.x - a.x, b.y - a.y);
                if (length < 1e-3f * state.speedScale)
                    continue;
                // Clockwise, the inside lies to the right of the way round.
                const float in = 1e-3f * state.speedScale / length;
                const TrackPoint middle{(a.x + b.x) / 2 - (b.y - a.y) * in, (a.y + b.y) / 2 + (b.x - a.x) * in};
                EXPECT_TRUE(corridor.contains(middle)) << "edge " << i;
            }
        }
    }
}

} // namespace
