/*
 * Runs at most one graded exercise at a time and the position drills beside it. States go to the
 * current grader until it ends; its result is then returned once and the grader moves to
 * finished_, leaving none running.
 */
#include "trainingSession.h"

void TrainingSession::start(const Exercise& exercise, const SimulationState& state)
{
    // The interrupted exercise's result is dropped here; a caller that wants it must call
    // abandon() first.
    abandon("another exercise was started");
    grader_ = makeGrader(exercise, state);
    secondsAfterFlight_ = 0;
    last_ = exercise;
}

void TrainingSession::resume(std::unique_ptr<Grader> grader, double secondsAfterMoment)
{
    abandon("another exercise was started");
    // Read before the move, which leaves the pointer null.
    last_ = grader->exercise();
    grader_ = std::move(grader);
    secondsAfterFlight_ = secondsAfterMoment;
}

std::optional<ExerciseResult> TrainingSession::abandon(const std::string& why)
{
    if (!grader_)
        return std::nullopt;
    ExerciseResult result = grader_->finish(ExerciseEnd::Abandoned, why);
    finished_ = std::move(grader_);
    return result;
}

std::optional<ExerciseResult> TrainingSession::observe(const SimulationState& state, double seconds)
{
    if (!grader_)
        return std::nullopt;
    grader_->observe(state, flightSeconds(seconds));
    if (!grader_->ended())
        return std::nullopt;
    ExerciseResult result = grader_->finish(*grader_->ended());
    finished_ = std::move(grader_);
    return result;
}

void TrainingSession::askDrill()
{
    // A completed round is cleared only when the next question is asked, so it stays readable
    // until then.
    if (drills_.complete())
        drills_.restart();
    askingDrill_ = true;
}

std::optional<PositionGrade> TrainingSession::answerDrill(TrackPoint truth, TrackPoint answer,
                                                          const StationPosition& station, float speedScale)
{
    if (!askingDrill_)
        return std::nullopt;
    // Cleared so that each question is graded once.
    askingDrill_ = false;
    const PositionGrade grade = gradeAnswer(truth, answer, station, speedScale);
    drills_.add(grade);
    if (drills_.complete())
        drillResults_.push_back(drillRow(drills_));
    return grade;
}
