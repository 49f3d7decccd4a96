/*
 * Reads the course in the source tree's lesson folder and takes its steps through set-up, flight
 * and grading, with a few lessons built in memory for the limit and score rules. A step, its
 * lesson and a simulation state go into exerciseForStep; the Exercise that comes out places the
 * aircraft or is flown, and a flight ends in an ExerciseResult. The course is read once and shared
 * read-only, while each step gets a fresh simulation, so nothing flown for one carries into the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "angles.h"
#include "autopilotFlight.h"
#include "course.h"
#include "grader.h"
#include "holdEntry.h"
#include "lesson.h"
#include "navigation.h"
#include "pilotControls.h"
#include "randomGenerator.h"
#include "segmentLists.h"
#include "simulation.h"

namespace {

const Course& shippedCourse()
{
    // Read on the first call and kept for the run. The expectations below are not static, so a
    // failed read is reported in each test that calls this; value_or then gives an empty course,
    // over which the loops run zero times.
    static const CourseReading reading = readCourse(QUORVANE_SOURCE_LESSONS);
    EXPECT_TRUE(reading.course) << reading.error;
    EXPECT_TRUE(reading.warnings.empty()) << reading.warnings.front();
    static const Course course = reading.course.value_or(Course{});
    return course;
}

SimulationState startedState()
{
    SimulationState state;
    RandomGenerator random;
    initSimulationState(state, random);
    return state;
}

TEST(ShippedCourse, LoadsInItsOrderFromOrientationToHolds)
{
    const Course& course = shippedCourse();
    EXPECT_EQ(course.title, "Radio navigation");
    // Stops the test on a wrong count, since front() and back() need at least one lesson.
    ASSERT_EQ(course.lessons.size(), 10u);
    EXPECT_EQ(course.lessons.front().fileName, "01-orientation.qvlesson");
    EXPECT_EQ(course.lessons.back().fileName, "10-hold-parallel.qvlesson");
    for (const CourseLesson& entry : course.lessons) {
        EXPECT_FALSE(entry.lesson.title.empty()) << entry.fileName;
        EXPECT_FALSE(entry.lesson.steps.empty()) << entry.fileName;
    }
}

// Read back as the instruments show it: the VOR's radial and the DME's distance.
TEST(ShippedCourse, EveryStartIsWhereItsStepSays)
{
    for (const CourseLesson& entry : shippedCourse().lessons) {
        for (size_t i = 0; i < entry.lesson.steps.size(); ++i) {
            const LessonStep& step = entry.lesson.steps[i];
            SCOPED_TRACE(entry.fileName + ", step " + std::to_string(i));
            SimulationState state = startedState();
            const Exercise exercise = exerciseForStep(step, entry.lesson, state);
            applyExerciseStart(state, exercise);
            EXPECT_EQ(state.stationIndex, exercise.station);
            // A step with a startNumber has no written start to compare with, so the station check
            // above is its last.
            if (step.startNumber)
                continue;
            const LessonStart& s = step.start;
            const StationGeometry g = stationGeometry(state.aircraftX, state.aircraftY, state.station(s.station));
            const double dme = g.distance / state.speedScale;
            // The bearing runs from the aircraft to the station and the radial the other way,
            // hence the 180: on radial 090 the bearing is 270, and 270 + 180 - 90 wraps to 0.
            const double radialOff = signedDegrees(g.bearing + 180 - static_cast<float>(s.radial)) * degToRad;
            // Joins the error along the radial with the one across it into a single miss distance.
            // One degree off at 2 miles is 2 × sin 1° = 0.035 and passes; at 6 miles it is 0.105
            // and fails.
            EXPECT_LE(std::hypot(dme - s.distance, s.distance * std::sin(radialOff)), 0.05);
            EXPECT_NEAR(signedDegrees(state.heading - static_cast<float>(s.heading)), 0, 1e-4);
            EXPECT_FLOAT_EQ(state.airspeed, static_cast<float>(s.airspeed));
            EXPECT_FLOAT_EQ(state.windSpeed, static_cast<float>(s.windSpeed));
            EXPECT_FLOAT_EQ(state.obsCourse, static_cast<float>(s.obs));
            EXPECT_EQ(exercise.standard, entry.lesson.standard);
        }
    }
}

TEST(LessonStart, TheSituationNowIsSavedAsAStartThatPutsTheAircraftBackThere)
{
    SimulationState state = startedState();
    state.aircraftX = -287.3f;
    state.aircraftY = 611.9f;
    state.heading = 123.456f;
    setAirspeed(state, 180);
    state.obsCourse = 45;
    LessonStep step;
    step.kind = ExerciseKind::Hold;
    step.start = startHere(state, 2);
    step.start.course = 90;
    // The heading is saved to two decimals, 123.456 as 123.46. The position comes back from a
    // radial and a distance, so its check below allows a hundredth of a mile instead of asking for
    // equality.
    EXPECT_DOUBLE_EQ(step.start.heading, 123.46);
    EXPECT_EQ(step.start.airspeed, 180);
    EXPECT_EQ(step.start.obs, 45);
    const Exercise exercise = exerciseForStep(step, Lesson{}, state);
    EXPECT_LE(std::hypot(exercise.start.aircraftX - state.aircraftX, exercise.start.aircraftY - state.aircraftY)
                  / state.speedScale,
              0.01);
}

TEST(ShippedCourse, EachHoldLessonCallsForTheEntryItIsNamedFor)
{
    const std::vector<std::pair<std::string, HoldEntry>> holds{{"08-hold-direct.qvlesson", HoldEntry::Direct},
                                                               {"09-hold-teardrop.qvlesson", HoldEntry::Teardrop},
                                                               {"10-hold-parallel.qvlesson", HoldEntry::Parallel}};
    const std::vector<CourseLesson>& lessons = shippedCourse().lessons;
    for (const auto& [fileName, entry] : holds) {
        const auto found = std::find_if(lessons.begin(), lessons.end(),
                                        [&](const CourseLesson& l) { return l.fileName == fileName; });
        ASSERT_NE(found, lessons.end()) << fileName;
        for (const LessonStep& step : found->lesson.steps) {
            SCOPED_TRACE(fileName + ": " + step.note);
            ASSERT_EQ(step.kind, ExerciseKind::Hold);
            const LessonStart& s = step.start;
            // Pointed at the fix, the heading there is the start's; a drift of 10° either way
            // calls for the same entry.
            EXPECT_NEAR(signedDegrees(static_cast<float>(s.heading - s.radial - 180)), 0, 0.01);
            // The side decides the sector: a heading 174° past the course is a teardrop with right
            // turns and a parallel with left ones.
            const TurnSide side = s.rightTurns ? TurnSide::Right : TurnSide::Left;
            for (const float drift : {-10.0f, 0.0f, 10.0f})
                EXPECT_EQ(sectorEntry(static_cast<float>(s.heading) + drift, static_cast<float>(s.course), side),
                          entry);
        }
    }
}

// Flies the step's start straight ahead, as it is set, until the grader ends it.
ExerciseResult flyStraight(const Exercise& exercise)
{
    Flight flight;
    SimulationState& state = flight.start(exercise);
    const std::unique_ptr<Grader> grader = makeGrader(exercise, state);
    // At 50 ms a tick, 20 × 60 × 12 = 14400 ticks are 12 minutes of flight; the cap ends the loop
    // if the grader does not.
    for (int tick = 0; tick < 20 * 60 * 12 && !grader->ended(); ++tick) {
        flight.simulation.step(50, StepInputs{});
        grader->observe(state, flight.simulation.time().runTime);
    }
    // If the cap was reached this fails without leaving the function, and Abandoned gives finish()
    // an end to work with.
    EXPECT_TRUE(grader->ended());
    return grader->finish(grader->ended().value_or(ExerciseEnd::Abandoned));
}

TEST(ShippedCourse, TheTestPilotPassesEveryStep)
{
    for (const CourseLesson& entry : shippedCourse().lessons) {
        for (size_t i = 0; i < entry.lesson.steps.size(); ++i) {
            SCOPED_TRACE(entry.fileName + ", step " + std::to_string(i));
            Flight flight;
            const Exercise exercise = exerciseForStep(entry.lesson.steps[i], entry.lesson, flight.simulation.state());
            const ExerciseResult result = exercise.kind == ExerciseKind::DmeArc ? flight.flyArc(exercise, true)
                : exercise.kind == ExerciseKind::Hold                           ? flight.flyHold(exercise)
                                                                                : flight.fly(exercise, Autopilot{});
            // Reaching the goal and passing are separate: a flight can end at its goal and still
            // fail on its deviation.
            EXPECT_EQ(result.end, ExerciseEnd::Goal);
            EXPECT_TRUE(result.passed) << result.reason;
        }
    }
}

TEST(LessonLimits, AStepIsGradedByItsTighterFiguresWhereTheStandardsWouldPassALooserFlight)
{
    Lesson lesson;
    LessonStep step;
    step.start = {.station = 1, .radial = 90, .distance = 2, .heading = 90, .obs = 90, .course = 90, .goalDistance = 6};
    const auto withHeading = [&](double heading, bool tight) {
        LessonStep flown = step;
        flown.start.heading = heading;
        if (tight)
            flown.limits = {{"trackDegrees", 2}};
        return exerciseForStep(flown, lesson, startedState());
    };
    // Along the radial, and 4° off it: the drift settles near 4°, within the trainer's 7.5°.
    const ExerciseResult onTight = flyStraight(withHeading(90, true));
    EXPECT_TRUE(onTight.passed) << onTight.reason;
    const ExerciseResult offLoose = flyStraight(withHeading(94, false));
    EXPECT_TRUE(offLoose.passed) << offLoose.reason;
    // In still air this track is 2° off the radial about 4 miles out, since 2 × sin 4° ≈ 4 × sin
    // 2°. Half of the way from 2 to 6 miles then lies outside the limit, though 90 % must be
    // within it.
    const ExerciseResult offTight = flyStraight(withHeading(94, true));
    EXPECT_EQ(offTight.end, ExerciseEnd::Goal);
    EXPECT_FALSE(offTight.passed);
    EXPECT_NE(offTight.reason.find("Deviation within 2.0\u00b0"), std::string::npos) << offTight.reason;
    EXPECT_NE(exerciseTolerances(withHeading(90, true)).find("within 2\u00b0 at least 90 %"), std::string::npos);
}

TEST(LessonScore, TheMeanOfEveryStepsScoreAgainstThePassMark)
{
    Lesson lesson;
    lesson.passMark = 80;
    lesson.steps.resize(2);
    const auto flown = [](std::optional<int> score) {
        ExerciseResult result;
        result.score = score;
        return result;
    };
    struct Case {
        std::vector<ExerciseResult> results;
        std::optional<int> score;
        bool passed;
    };
    // The score is the rounded mean, and the pass mark is held against the rounded figure: 90 and
    // 69 give 79.5, which becomes 80 and passes. A step without a score, or fewer results than the
    // lesson's two steps, leaves the lesson with no score and not passed.
    for (const Case& c : {Case{{flown(90), flown(71)}, 81, true}, Case{{flown(90), flown(69)}, 80, true},
                          Case{{flown(90), flown(60)}, 75, false}, Case{{flown(100), flown(std::nullopt)}, {}, false},
                          Case{{flown(100)}, {}, false}}) {
        const LessonScore score = lessonScore(lesson, c.results);
        EXPECT_EQ(score.score, c.score);
        EXPECT_EQ(score.passed, c.passed);
    }
}

} // namespace
