/*
 * Turns lesson steps into flyable exercises, captures the present situation as a start, and scores
 * a flown lesson. A step takes its start either from a drawn number or from figures set out in
 * full, and both ways then receive the lesson's standard and the step's own limits. Positions are
 * worked out from the station and scale in the given state, so the same step follows wherever the
 * stations are.
 */
#include "lesson.h"

#include <cmath>

#include "angles.h"
#include "lessonLimits.h"
#include "navigation.h"
#include "whereAmI.h"

namespace {

Exercise explicitExercise(const LessonStep& step, const SimulationState& state)
{
    const LessonStart& s = step.start;
    Exercise exercise;
    exercise.kind = step.kind;
    exercise.station = s.station;
    exercise.askedCourse = s.course % 360;
    exercise.goalMiles = static_cast<float>(s.goalDistance);
    exercise.clockwise = s.rightTurns;
    if (step.kind == ExerciseKind::DmeArc) {
        exercise.arcMiles = static_cast<float>(s.arcRadius);
        exercise.fromRadial = s.fromRadial % 360;
        exercise.toRadial = s.toRadial % 360;
        // Replaces the course set above with the one leading to the station along the final
        // radial: radial 040 gives 220.
        exercise.askedCourse = (exercise.toRadial + 180) % 360;
    }
    const TrackPoint place = pointOnRadial(state.station(s.station), static_cast<float>(s.radial),
                                           static_cast<float>(s.distance), state.speedScale);
    ExerciseStart& start = exercise.start;
    start.aircraftX = place.x;
    start.aircraftY = place.y;
    start.heading = wrapDegrees(static_cast<float>(s.heading));
    start.airspeed = static_cast<float>(s.airspeed);
    start.windSpeed = static_cast<int16_t>(s.windSpeed);
    // North is stored as 360, so a lesson's 0 and 360 give the same start.
    start.windDirection = static_cast<int16_t>(s.windDirection == 0 ? 360 : s.windDirection);
    start.obsCourse = static_cast<float>(s.obs % 360);
    return exercise;
}

} // namespace

Exercise exerciseForStep(const LessonStep& step, const Lesson& lesson, const SimulationState& state)
{
    // With a start number, the figures in step.start are ignored.
    Exercise exercise
        = step.startNumber ? makeExercise(step.kind, *step.startNumber, state) : explicitExercise(step, state);
    exercise.standard = lesson.standard;
    if (!step.limits.empty())
        exercise.limits = tightenedLimits(lesson.standard, step.limits);
    return exercise;
}

LessonStart startHere(const SimulationState& state, int station)
{
    const auto hundredths = [](double value) { return std::round(value * 100) / 100; };
    const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, state.station(station));
    LessonStart start;
    start.station = station;
    // The bearing points to the station, so the opposite direction is the aircraft's radial:
    // bearing 270 means radial 090.
    start.radial = hundredths(wrapDegrees(g.bearing + 180));
    start.distance = hundredths(g.distance / state.speedScale);
    start.heading = hundredths(state.heading);
    start.airspeed = static_cast<int>(std::lround(state.airspeed));
    start.windDirection = static_cast<int>(std::lround(state.windDirection));
    start.windSpeed = static_cast<int>(std::lround(state.windSpeed));
    start.obs = static_cast<int>(std::lround(state.obsCourse));
    return start;
}

LessonScore lessonScore(const Lesson& lesson, const std::vector<ExerciseResult>& results)
{
    // Without exactly one result for each step there is no mean to give, and the lesson has
    // neither score nor pass.
    if (results.size() != lesson.steps.size() || results.empty())
        return {};
    double sum = 0;
    for (const ExerciseResult& result : results) {
        if (!result.score)
            return {};
        sum += *result.score;
    }
    // Rounding comes before the comparison: scores of 79 and 80 average 79.5, become 80 and meet a
    // pass mark of 80. Whether each step passed by itself is not consulted.
    const int mean = static_cast<int>(std::lround(sum / static_cast<double>(results.size())));
    return {mean, mean >= lesson.passMark};
}
