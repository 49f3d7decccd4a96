#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "corridor.h"
#include "criterion.h"
#include "exercises.h"
#include "standards.h"
#include "tolerances.h"
#include "trackPoint.h"
#include "worldUnits.h"

enum class ExercisePhase : uint8_t { Intercepting, Established, Done };
// Stalled: the trainer stood still for longer than a flight can be graded across.
enum class ExerciseEnd : uint8_t { Goal, TimeLimit, BeyondGrid, Abandoned, Stalled };

struct ExerciseResult {
    Exercise exercise;
    ExerciseEnd end = ExerciseEnd::Goal;
    std::optional<int> score; // 0..100; none when abandoned or not graded
    bool passed = false;
    std::string reason;
    std::vector<Criterion> criteria;
    double seconds = 0;                     // simulated, from the start to the end
    std::optional<double> establishedAfter; // seconds

    friend bool operator==(const ExerciseResult&, const ExerciseResult&) = default;
};

// "passed", "failed", "abandoned" or "not graded".
std::string outcomeText(const ExerciseResult& result);
// The debrief's headline after the score: "passed", or the first failed criterion,
// "failed: time to established 3:07".
std::string verdictLine(const ExerciseResult& result);

// What the live panel shows now: the phase, the limit that applies and where the aircraft is
// against it, and a bar when a deviation is being graded.
struct LiveStatus {
    struct Bar {
        float deviation = 0; // right of the line, or outside the arc, positive
        float tolerance = 0;
        float fullScale = 1;
    };
    std::string phase;
    std::string guidance;
    std::optional<Bar> bar;
};

// Tracking a line after established: graded from the capture, the first closest approach to the
// line or a point within `captureAt` of it, the time within a limit and the largest deviation.
class LineTracking {
public:
    // One step at this size off the line.
    void add(float size, double step, float limit, float captureAt);
    bool tracked() const { return time_ > 0; }
    // Of the graded time within the limit, in percent; none before the capture.
    std::optional<double> sharePercent() const;
    std::optional<double> largest() const;

private:
    bool captured_ = false;
    std::optional<float> lastSize_;
    double time_ = 0;
    double within_ = 0;
    float largest_ = 0;
};

// Grades one exercise from the simulation's state after every tick, in simulated time, keeping
// running sums and extremes and the track once a second for the debrief.
class Grader {
public:
    Grader(const Exercise& exercise, const SimulationState& state);
    virtual ~Grader() = default;
    Grader(const Grader&) = delete;
    Grader& operator=(const Grader&) = delete;

    // The state after a tick at this moment of simulated time. While paused or dragged the
    // grader's time stands still.
    void observe(const SimulationState& state, double seconds);
    // A station's identifier was heard in full in the tick about to be observed; only the
    // exercise's station's counts, and only before established.
    void hearIdent(int station);
    // Ends it now; the end is the goal reached, or the reason it ended before; `why` says why an
    // abandoned flight ended.
    ExerciseResult finish(ExerciseEnd end, const std::string& why = {}) const;

    const Exercise& exercise() const { return exercise_; }
    ExercisePhase phase() const { return phase_; }
    // Set once the state shows the goal reached or a limit passed.
    std::optional<ExerciseEnd> ended() const { return ended_; }
    double elapsedSeconds() const { return elapsed_; }
    virtual LiveStatus liveStatus() const = 0;
    const std::vector<TrackPoint>& track() const { return track_; }
    std::optional<TrackPoint> establishedAt() const { return establishedAt_; }
    // The ideal path, a line through these points.
    virtual std::vector<TrackPoint> idealPath() const = 0;
    // The band about it the flight should stay in under the standard's limits.
    virtual Corridor corridor() const = 0;
    // For each second of the track, whether the corridor judged the flight then.
    const std::vector<bool>& trackJudged() const { return trackJudged_; }
    virtual double timeLimit() const { return tolerances::timeLimitSeconds; }

protected:
    // Whether the corridor judges the flight now.
    virtual bool corridorJudges() const { return true; }
    // One graded step of `step` seconds.
    virtual void grade(const SimulationState& state, double step) = 0;
    // The criteria of the flight so far, and the key figures of the result.
    virtual void judge(ExerciseResult& result) const = 0;
    // The place `miles` from the station along a bearing.
    TrackPoint fromStation(float bearing, float miles) const;
    // Miles still to fly along a course to abeam the station; not above zero once abeam or past.
    float milesToGo(const SimulationState& state, float course) const;
    // Outside the practice area, or out of time: the end, if so.
    std::optional<ExerciseEnd> limitReached(const SimulationState& state) const;
    void establish(const SimulationState& state);
    void end(ExerciseEnd how);

    Exercise exercise_;
    const StandardLimits& limits_; // the exercise's own, or its standard's
    StationPosition station_;
    float speedScale_ = worldUnitsPerMile;
    ExercisePhase phase_ = ExercisePhase::Intercepting;
    float deviation_ = 0;
    double elapsed_ = 0;
    std::optional<double> establishedAfter_;
    std::optional<TrackPoint> establishedAt_;

private:
    // Where the standard asks that the station be identified before it is flown.
    Criterion identCriterion() const;

    std::optional<ExerciseEnd> ended_;
    double stalledSeconds_ = 0;
    std::optional<double> lastSeconds_;
    std::optional<double> identHeardAfter_; // the exercise's station's, first heard
    double nextSample_ = 0;
    std::vector<TrackPoint> track_;
    std::vector<bool> trackJudged_;
};

// The grader for the exercise's kind.
std::unique_ptr<Grader> makeGrader(const Exercise& exercise, const SimulationState& state);

// What a criterion bounds: its name, unit, bound, limit and weight toward the score.
struct CriterionFigures {
    std::string name;
    Unit unit = Unit::Degrees;
    Bound bound = Bound::AtMost;
    double limit = 0;
    double weight = 0;
};
// A figure that must stay at or under its limit (AtMost) or under it (Below), with credit lost
// over `span` beyond it; failed and without credit when never measured.
Criterion criterionUpTo(CriterionFigures figures, std::optional<double> measured, double span, std::string failure);
// The share of a time, in percent, within a limit: at least the checkride's share to pass.
Criterion shareCriterion(std::string name, std::optional<double> percent, double weight, std::string failure);
// The OBS as set when it counted, against the asked course.
Criterion obsCriterion(std::optional<float> obs, int askedCourse, double weight);
// The criterion, said to be judged by the trainer's limit where the standard's stands in.
Criterion judgedBy(const Limit& limit, Criterion criterion);

// Full credit within the limit, none a span beyond it, and in between by how far.
double creditWithin(double measured, double limit, double span);
// Why an exercise ended, in one sentence.
std::string endText(ExerciseEnd end);
// Minutes and seconds, "2:05".
std::string minutesAndSeconds(double seconds);
