#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grader.h"
#include "sessionResults.h"
#include "whereAmI.h"

// What the student trains while the trainer runs: the running exercise, if any, and the series of
// "where am I?" drills with their results; the exercises' results go to the logbook.
class TrainingSession {
public:
    bool running() const { return grader_ != nullptr; }
    const Grader* grader() const { return grader_.get(); }
    // The grader of the exercise that ended last, for its debrief.
    const Grader* finished() const { return finished_.get(); }
    // The last exercise started, for "Again".
    const std::optional<Exercise>& last() const { return last_; }
    // The complete series of drills, oldest first.
    const std::vector<ResultRow>& drillResults() const { return drillResults_; }

    // Abandons a running one first.
    void start(const Exercise& exercise, const SimulationState& state);
    // Goes on with a flight graded up to a moment of it, which the simulated time now stands
    // this many seconds after.
    void resume(std::unique_ptr<Grader> grader, double secondsAfterMoment);
    // The running flight's time at this moment of the simulation's.
    double flightSeconds(double simulationSeconds) const { return simulationSeconds - secondsAfterFlight_; }
    // Ends a running one as abandoned, saying why; nothing when none runs.
    std::optional<ExerciseResult> abandon(const std::string& why);
    // The selected station's identifier was heard in full in the tick about to be graded.
    void hearIdent(int station)
    {
        if (grader_)
            grader_->hearIdent(station);
    }
    // Grades the tick; the result once the exercise ends.
    std::optional<ExerciseResult> observe(const SimulationState& state, double seconds);

    const DrillSeries& drills() const { return drills_; }
    // Whether a drill waits for its answer.
    bool askingDrill() const { return askingDrill_; }
    // The series begins again at its first drill.
    void restartDrills() { drills_.restart(); }
    // The next drill of the series, the first of a new one after a complete series.
    void askDrill();
    // Grades the answer to the drill asked and records the series once it is complete; nothing
    // when no drill waits.
    std::optional<PositionGrade> answerDrill(TrackPoint truth, TrackPoint answer, const StationPosition& station,
                                             float speedScale);
    // The drill asked is left unanswered; the series keeps the answers given.
    void leaveDrill() { askingDrill_ = false; }

private:
    std::unique_ptr<Grader> grader_;
    double secondsAfterFlight_ = 0; // the resumed flight's time is the simulation's less this
    std::unique_ptr<Grader> finished_;
    std::optional<Exercise> last_;
    DrillSeries drills_;
    bool askingDrill_ = false;
    std::vector<ResultRow> drillResults_;
};
