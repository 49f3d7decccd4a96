#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "grader.h"
#include "tolerances.h"

// The tracking exercises: a radial outbound, a course inbound, an ADF bearing. Deviation is off
// the asked radial in degrees, or the asked track in miles on the ADF. Tracking is graded from the
// capture: the first closest approach to the line after established.
class TrackingGrader : public Grader {
public:
    TrackingGrader(const Exercise& exercise, const SimulationState& state);

    LiveStatus liveStatus() const override;
    // From the far end to the near end: the radial out to the goal, or the course in from the
    // start's distance to the station.
    std::vector<TrackPoint> idealPath() const override;
    // A wedge about the radial the course lies on, or on the ADF a strip along the track, out to
    // the line's far end.
    Corridor corridor() const override;

protected:
    void grade(const SimulationState& state, double step) override;
    void judge(ExerciseResult& result) const override;

private:
    bool inMiles() const { return exercise_.kind == ExerciseKind::AdfBearing; }
    // The standard's limits for this exercise's unit, and their figures.
    const Limit& interceptLimit() const;
    const Limit& trackLimit() const;
    const Limit& largestLimit() const;
    float halfScale() const;
    float threeQuarterScale() const;
    float fullScale() const;
    Unit unit() const { return inMiles() ? Unit::NauticalMiles : Unit::Degrees; }
    // The radial the deviation is measured off: the asked one outbound, the course's reciprocal inbound.
    float judgedRadial() const;
    // Miles from the station to the line's far end: the goal outbound, the start's distance inbound.
    float lineMiles() const;
    void measure(const SimulationState& state);
    bool goalReached(const SimulationState& state) const;
    void recordCorrection(double correction, double step);
    double flownWindCorrection() const;
    // Degrees right of the track the wind of the start asks for.
    double neededWindCorrection() const;

    float desiredTrack_ = 0; // degrees the aircraft should make good
    float distanceMiles_ = 0;
    float startSide_ = 0; // sign of the deviation at the start
    bool started_ = false;
    float obsWhenEstablished_ = 0;
    LineTracking tracking_;
    float overshoot_ = 0;
    // Heading less the track while tracking, summed a second at a time over the last half minute.
    struct CorrectionSecond {
        double sum = 0; // degrees × seconds
        double time = 0;
    };
    static constexpr long correctionBuckets = tolerances::windCorrectionSeconds;
    std::array<CorrectionSecond, correctionBuckets> correctionSeconds_{};
    long lastCorrectionSecond_ = -1;
};
