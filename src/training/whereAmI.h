#pragma once

#include <vector>

#include "grader.h"

// "Where am I?": the student reads the instruments at rest and says where the aircraft is.

// The point on a radial of a station at a distance.
TrackPoint pointOnRadial(const StationPosition& station, float radial, float miles, float speedScale);

struct PositionGrade {
    float missMiles = 0;          // from the answer to the true position
    float radialErrorDegrees = 0; // between their radials from the station
    bool passed = false;          // within passMiles
};
inline constexpr float whereAmIPassMiles = 0.5f;
inline constexpr int whereAmIDrills = 10;

PositionGrade gradeAnswer(TrackPoint truth, TrackPoint answer, const StationPosition& station, float speedScale);

// Ten drills in a row and what they add up to.
class DrillSeries {
public:
    void add(const PositionGrade& grade) { grades_.push_back(grade); }
    bool complete() const { return static_cast<int>(grades_.size()) >= whereAmIDrills; }
    int count() const { return static_cast<int>(grades_.size()); }
    int passed() const;
    float meanMissMiles() const;
    float worstMissMiles() const;
    float meanRadialErrorDegrees() const;
    void restart() { grades_.clear(); }

private:
    std::vector<PositionGrade> grades_;
};
