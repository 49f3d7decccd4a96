#pragma once

#include "grader.h"

// The DME arc: in toward the arc, round it at its distance to the second radial, then the course
// inbound to station passage. On the arc the deviation is miles off its distance, outside
// positive; inbound, degrees off the inbound radial.
class ArcGrader : public Grader {
public:
    ArcGrader(const Exercise& exercise, const SimulationState& state);

    bool inMiles() const override { return leg_ != Leg::Inbound; }
    float halfScale() const override;
    float threeQuarterScale() const override;
    float fullScale() const override;
    // In along the first radial, round the arc, in along the second to the station.
    std::vector<TrackPoint> idealPath() const override;

protected:
    void grade(const SimulationState& state, double step) override;
    void judge(ExerciseResult& result) const override;

private:
    enum class Leg : uint8_t { ToArc, Arc, Inbound };

    // Degrees round the arc from the first radial, the way it is flown.
    float aroundArc(float radial) const;

    Leg leg_ = Leg::ToArc;
    float span_ = 0; // degrees from the first radial to the second
    double arcStart_ = -1;
    double arcTime_ = 0;
    double arcWithin_ = 0;
    float arcLargest_ = 0;
    float leadError_ = 0; // largest miles off the arc over its first seconds
    double arcEnd_ = -1;
    double inboundEstablished_ = -1;
    float obsWhenInbound_ = 0;
    double inboundTime_ = 0;
    double inboundWithin_ = 0;
    float inboundLargest_ = 0;
};
