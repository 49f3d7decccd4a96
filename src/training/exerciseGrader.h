#pragma once

#include <array>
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
class ExerciseGrader {
public:
    ExerciseGrader(const Exercise& exercise, const SimulationState& state);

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
    // Off the asked radial in degrees, or the asked track in miles (ADF); right of it positive.
    float deviation() const { return deviation_; }
    bool inMiles() const { return exercise_.kind == ExerciseKind::AdfBearing; }
    float halfScale() const;
    float threeQuarterScale() const;
    float fullScale() const;
    const std::vector<TrackPoint>& track() const { return track_; }
    std::optional<TrackPoint> establishedAt() const { return establishedAt_; }
    // The line flown along, from its far end to its near end: the radial out to the goal, or
    // the course in from the start's distance to the station.
    std::pair<TrackPoint, TrackPoint> idealPath() const;

private:
    void measure(const SimulationState& state);
    void checkEnd(const SimulationState& state);
    bool goalReached(const SimulationState& state) const;
    void recordCorrection(double correction, double step);
    double flownWindCorrection() const;
    // Degrees right of the track the wind of the start asks for.
    double neededWindCorrection() const;

    Exercise exercise_;
    StationPosition station_;
    float unitsPerMile_ = 160;
    float desiredTrack_ = 0; // degrees the aircraft should make good
    ExercisePhase phase_ = ExercisePhase::Intercepting;
    std::optional<ExerciseEnd> ended_;
    std::optional<double> lastSeconds_;
    double elapsed_ = 0;
    double nextSample_ = 0;
    float deviation_ = 0;
    float distanceMiles_ = 0;
    float startSide_ = 0; // sign of the deviation at the start
    double establishedAfter_ = -1;
    float obsWhenEstablished_ = 0;
    double establishedTime_ = 0; // graded seconds once established
    double withinTime_ = 0;
    float largest_ = 0;
    float overshoot_ = 0;
    // Heading less the track while tracking, summed a second at a time over the last half minute.
    struct CorrectionSecond {
        double sum = 0; // degrees × seconds
        double time = 0;
    };
    static constexpr long correctionBuckets = tolerances::windCorrectionSeconds;
    std::array<CorrectionSecond, correctionBuckets> correctionSeconds_{};
    long lastCorrectionSecond_ = -1;
    float lastObs_ = 0;
    std::optional<TrackPoint> establishedAt_;
    std::vector<TrackPoint> track_;
};

// Why an exercise ended, in one sentence.
std::string endText(ExerciseEnd end);
// Minutes and seconds, "2:05".
std::string minutesAndSeconds(double seconds);
