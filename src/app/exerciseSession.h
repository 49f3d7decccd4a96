#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grader.h"
#include "sessionResults.h"

// The running exercise, if any, and the results of the session; nothing is kept after it.
class ExerciseSession {
public:
    bool running() const { return grader_ != nullptr; }
    const Grader* grader() const { return grader_.get(); }
    // The grader of the exercise that ended last, for its debrief.
    const Grader* finished() const { return finished_.get(); }
    // The last exercise started, for "Again".
    const std::optional<Exercise>& last() const { return last_; }
    const std::vector<ResultRow>& results() const { return results_; }

    // Abandons a running one first.
    void start(const Exercise& exercise, const SimulationState& state);
    // Ends a running one as abandoned, saying why, and records it; nothing when none runs.
    std::optional<ExerciseResult> abandon(const std::string& why);
    // Grades the tick; the result once the exercise ends, which is then recorded.
    std::optional<ExerciseResult> observe(const SimulationState& state, double seconds);
    // Records a series of drills once it ends.
    void recordDrills(const DrillSeries& series);

private:
    std::unique_ptr<Grader> grader_;
    std::unique_ptr<Grader> finished_;
    std::optional<Exercise> last_;
    std::vector<ResultRow> results_;
};
