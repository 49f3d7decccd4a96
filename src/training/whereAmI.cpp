/*
 * Places points around a station, grades a student's position answer against the true one, and
 * sums up the grades held in a series. The summaries are recomputed from the stored grades at each
 * call, so they also hold midway through a series.
 */
#include "whereAmI.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "navigation.h"

TrackPoint pointOnRadial(const StationPosition& station, float radial, float miles, float speedScale)
{
    // World x grows westward, hence the minus: radial 90 at 2 miles with speedScale 3 lands 6
    // units east, at station.x - 6.
    return {station.x - sinDeg(radial) * miles * speedScale, station.y + cosDeg(radial) * miles * speedScale};
}

PositionGrade gradeAnswer(TrackPoint truth, TrackPoint answer, const StationPosition& station, float speedScale)
{
    PositionGrade grade;
    grade.missMiles = std::hypot(answer.x - truth.x, answer.y - truth.y) / speedScale;
    const float truthRadial = stationGeometry(truth.x, truth.y, station).bearing + 180;
    const float answerRadial = stationGeometry(answer.x, answer.y, station).bearing + 180;
    // The 180 added to both bearings cancels out here.
    grade.radialErrorDegrees = std::fabs(signedDegrees(answerRadial - truthRadial));
    // Distance alone decides, and exactly 0.5 miles still passes.
    grade.passed = grade.missMiles <= whereAmIPassMiles;
    return grade;
}

int DrillSeries::passed() const
{
    return static_cast<int>(
        std::count_if(grades_.begin(), grades_.end(), [](const PositionGrade& g) { return g.passed; }));
}

float DrillSeries::meanMissMiles() const
{
    float sum = 0;
    for (const PositionGrade& g : grades_)
        sum += g.missMiles;
    // An empty series gives 0 instead of dividing by zero.
    return grades_.empty() ? 0 : sum / static_cast<float>(grades_.size());
}

float DrillSeries::worstMissMiles() const
{
    float worst = 0;
    for (const PositionGrade& g : grades_)
        worst = std::max(worst, g.missMiles);
    return worst;
}

float DrillSeries::meanRadialErrorDegrees() const
{
    float sum = 0;
    for (const PositionGrade& g : grades_)
        sum += g.radialErrorDegrees;
    return grades_.empty() ? 0 : sum / static_cast<float>(grades_.size());
}
