#pragma once

#include "grader.h"

// The DME arc: in toward the arc, round it at its distance to the second radial, then the course
// inbound to station passage. On the arc the deviation is miles off its distance, outside
// positive; inbound, degrees off the inbound radial. The turn onto the arc is judged over its
// first half minute, and the arc itself from then until the turn inbound.
class ArcGrader : public Grader {
public:
    ArcGrader(const Exercise& exercise, const SimulationState& state);

    LiveStatus liveStatus() const override;
    // In along the first radial, round the arc, in along the second to the station.
    std::vector<TrackPoint> idealPath() const override;
    // The ring band about the arc between its radials, and the wedge about the course inbound.
    Corridor corridor() const override;

protected:
    void grade(const SimulationState& state, double step) override;
    void judge(ExerciseResult& result) const override;

private:
    enum class Leg : uint8_t { ToArc, Arc, Inbound };

    // Degrees round the arc from the first radial, the way it is flown.
    float aroundArc(float radial) const;
    // The arc is left at the second radial, or before it once the turn inbound is under way.
    bool leavingArc(float radial, float heading) const;

    Leg leg_ = Leg::ToArc;
    float span_ = 0; // degrees from the first radial to the second
    std::optional<double> arcStart_;
    LineTracking arc_;    // miles off the arc, after the turn onto it
    float leadError_ = 0; // largest miles off the arc over its first seconds
    double arcEnd_ = -1;
    std::optional<double> inboundEstablished_;
    float obsWhenInbound_ = 0;
    LineTracking inbound_;
};
