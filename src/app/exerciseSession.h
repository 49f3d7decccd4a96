#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grader.h"

// One result of the session, with a note on how it ended when it did not end by itself.
struct SessionResult {
    ExerciseResult result;
    std::string note;
};

// The running exercise, if any, and the results of the session; nothing is kept after it.
class ExerciseSession {
public:
    bool running() const { return grader_ != nullptr; }
    const Grader* grader() const { return grader_.get(); }
    // The grader of the exercise that ended last by itself, for its debrief.
    const Grader* finished() const { return finished_.get(); }
    // The last exercise started, for "Again".
    const std::optional<Exercise>& last() const { return last_; }
    const std::vector<SessionResult>& results() const { return results_; }

    // Abandons a running one first, with that note.
    void start(const Exercise& exercise, const SimulationState& state);
    // Ends a running one as abandoned and records it with the note; nothing when none runs.
    void abandon(const std::string& note);
    // Grades the tick; the result once the exercise ends, which is then recorded.
    std::optional<ExerciseResult> observe(const SimulationState& state, double seconds);

private:
    std::unique_ptr<Grader> grader_;
    std::unique_ptr<Grader> finished_;
    std::optional<Exercise> last_;
    std::vector<SessionResult> results_;
};

// The results as comma-separated values, a header line first.
std::string resultsCsv(const std::vector<SessionResult>& results);
