#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exercises.h"
#include "tolerances.h"

// A point of the world: +x west, +y north.
struct TrackPoint {
    float x = 0;
    float y = 0;
};

enum class ExercisePhase : uint8_t { Intercepting, Established, Done };
enum class ExerciseEnd : uint8_t { Goal, TimeLimit, BeyondGrid, Abandoned };

// One graded point of a flight: what was measured against what it may be.
struct Criterion {
    std::string name;
    std::string measured;
    std::string tolerance;
    bool passed = false;
    double credit = 0; // 0..1, toward the score
    double weight = 0;
    std::string failure; // the reason in one sentence, when it failed
};

struct ExerciseResult {
    Exercise exercise;
    ExerciseEnd end = ExerciseEnd::Goal;
    int score = 0; // 0..100
    bool passed = false;
    std::string reason;
    std::vector<Criterion> criteria;
    double seconds = 0;           // simulated, from the start to the end
    double establishedAfter = -1; // seconds, -1 if never
    double shareWithin = 0;       // of the time established, within three-quarter scale
    float largestDeviation = 0;   // once established, degrees or miles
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
    // Ends it now; the end is the goal reached, or the reason it ended before.
    ExerciseResult finish(ExerciseEnd end) const;

    const Exercise& exercise() const { return exercise_; }
    ExercisePhase phase() const { return phase_; }
    // Set once the state shows the goal reached or a limit passed.
    std::optional<ExerciseEnd> ended() const { return ended_; }
    double elapsedSeconds() const { return elapsed_; }
    // What the live panel shows: off the asked line now, right of it positive, and its scales.
    float deviation() const { return deviation_; }
    virtual bool inMiles() const = 0;
    virtual float halfScale() const = 0;
    virtual float threeQuarterScale() const = 0;
    virtual float fullScale() const = 0;
    const std::vector<TrackPoint>& track() const { return track_; }
    std::optional<TrackPoint> establishedAt() const { return establishedAt_; }
    // The ideal path, a line through these points.
    virtual std::vector<TrackPoint> idealPath() const = 0;
    virtual double timeLimit() const { return tolerances::timeLimitSeconds; }

protected:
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
    StationPosition station_;
    float unitsPerMile_ = 160;
    ExercisePhase phase_ = ExercisePhase::Intercepting;
    float deviation_ = 0;
    double elapsed_ = 0;
    double establishedAfter_ = -1;
    std::optional<TrackPoint> establishedAt_;

private:
    std::optional<ExerciseEnd> ended_;
    std::optional<double> lastSeconds_;
    double nextSample_ = 0;
    std::vector<TrackPoint> track_;
};

// The grader for the exercise's kind.
std::unique_ptr<Grader> makeGrader(const Exercise& exercise, const SimulationState& state);

// "0.25 NM" or "7.5°".
std::string withUnit(float value, bool miles);
// "90 %".
std::string percent(double share);
// Full credit within the limit, none a span beyond it, and in between by how far.
double creditWithin(double measured, double limit, double span);
// Why an exercise ended, in one sentence.
std::string endText(ExerciseEnd end);
// Minutes and seconds, "2:05".
std::string minutesAndSeconds(double seconds);
