#pragma once

#include <vector>

#include "simulationState.h"
#include "trackPoint.h"

// Miles a corridor reaches past the ends of its line: the last second flown may lie a little past
// the goal.
inline constexpr float corridorEndMiles = 0.5f;

// The band a set exercise's flight should stay in under its standard's limits, where its grader
// judges the flight inside: sectors about the station (a wedge about a radial, a ring band about
// an arc, the circle over the station where no course is judged) and strips along a track, as
// the ADF exercise is judged in miles across it. A point is inside when any piece holds it.
class Corridor {
public:
    Corridor(const StationPosition& station, float speedScale);

    // Within `halfDegrees` of the radial and `halfMiles` of `middleMiles` from the station.
    void addSector(float radial, float halfDegrees, float middleMiles, float halfMiles);
    // Within `miles` of the station.
    void addCircle(float miles) { addSector(0, 180, miles / 2, miles / 2); }
    // Within `halfMiles` across the line that comes in to the station on `radial`, from
    // `fromMiles` out along it to `pastMiles` beyond the station.
    void addStrip(float radial, float halfMiles, float fromMiles, float pastMiles);

    bool contains(TrackPoint point) const;
    // Each piece's outline, clockwise on a north-up map, so that a fill by the non-zero winding
    // rule covers where pieces overlap once.
    std::vector<std::vector<TrackPoint>> outlines() const;

private:
    struct Sector {
        float radial = 0;
        float halfDegrees = 0;
        float middleMiles = 0;
        float halfMiles = 0;
    };
    struct Strip {
        float radial = 0;
        float halfMiles = 0;
        float fromMiles = 0;
        float pastMiles = 0;
    };
    // `miles` from the station along a bearing and `acrossMiles` clockwise of it.
    TrackPoint at(float bearing, float miles, float acrossMiles = 0) const;

    StationPosition station_;
    float speedScale_;
    std::vector<Sector> sectors_;
    std::vector<Strip> strips_;
};
