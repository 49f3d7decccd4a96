/*
 * Takes one grader at a time through its life: start makes it, observe feeds it until it reports
 * an end, and that end or abandon records its result as a row. The grader then moves to finished_,
 * which empties grader_ and so turns running() false.
 */
#include "exerciseSession.h"

void ExerciseSession::start(const Exercise& exercise, const SimulationState& state)
{
    // The returned result is dropped, but its row is already recorded.
    abandon("another exercise was started");
    grader_ = makeGrader(exercise, state);
    last_ = exercise;
}

std::optional<ExerciseResult> ExerciseSession::abandon(const std::string& why)
{
    if (!grader_)
        return std::nullopt;
    ExerciseResult result = grader_->finish(ExerciseEnd::Abandoned, why);
    results_.push_back(exerciseRow(result));
    finished_ = std::move(grader_);
    return result;
}

std::optional<ExerciseResult> ExerciseSession::observe(const SimulationState& state, double seconds)
{
    if (!grader_)
        return std::nullopt;
    grader_->observe(state, seconds);
    if (!grader_->ended())
        return std::nullopt;
    ExerciseResult result = grader_->finish(*grader_->ended());
    results_.push_back(exerciseRow(result));
    // Destroys the grader that finished before, so a pointer got earlier from finished() must not
    // be used after this.
    finished_ = std::move(grader_);
    return result;
}

void ExerciseSession::recordDrills(const DrillSeries& series)
{
    if (series.count() > 0)
        results_.push_back(drillRow(series));
}
