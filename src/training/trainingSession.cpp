#include "trainingSession.h"

void TrainingSession::start(const Exercise& exercise, const SimulationState& state)
{
    abandon("another exercise was started");
    grader_ = makeGrader(exercise, state);
    last_ = exercise;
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
    grader_->observe(state, seconds);
    if (!grader_->ended())
        return std::nullopt;
    ExerciseResult result = grader_->finish(*grader_->ended());
    finished_ = std::move(grader_);
    return result;
}

void TrainingSession::askDrill()
{
    if (drills_.complete())
        drills_.restart();
    askingDrill_ = true;
}

std::optional<PositionGrade> TrainingSession::answerDrill(TrackPoint truth, TrackPoint answer,
                                                          const StationPosition& station, float speedScale)
{
    if (!askingDrill_)
        return std::nullopt;
    askingDrill_ = false;
    const PositionGrade grade = gradeAnswer(truth, answer, station, speedScale);
    drills_.add(grade);
    if (drills_.complete())
        drillResults_.push_back(drillRow(drills_));
    return grade;
}
