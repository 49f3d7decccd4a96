#include "corridor.h"

#include <cmath>

#include "angles.h"
#include "navigation.h"

namespace {

// An arc's outline turns at most this much at a corner: a fraction of a pixel off the arc on
// any map the trainer draws.
constexpr float outlineStepDegrees = 1;

} // namespace

Corridor::Corridor(const StationPosition& station, float speedScale)
    : station_(station)
    , speedScale_(speedScale)
{
}

void Corridor::addSector(float radial, float halfDegrees, float middleMiles, float halfMiles)
{
    sectors_.push_back({radial, halfDegrees, middleMiles, halfMiles});
}

void Corridor::addStrip(float radial, float halfMiles, float fromMiles, float pastMiles)
{
    strips_.push_back({radial, halfMiles, fromMiles, pastMiles});
}

// Measured as the graders measure: the radial the point lies on, and its miles from the station.
bool Corridor::contains(TrackPoint point) const
{
    const StationGeometry g = stationGeometry(point.x, point.y, station_);
    const float miles = g.distance / speedScale_;
    const float radial = g.bearing + 180;
    for (const Sector& s : sectors_)
        if (std::fabs(signedDegrees(radial - s.radial)) <= s.halfDegrees
            && std::fabs(miles - s.middleMiles) <= s.halfMiles)
            return true;
    for (const Strip& s : strips_) {
        const float off = signedDegrees(radial - s.radial);
        const float along = miles * cosDeg(off);
        if (std::fabs(miles * sinDeg(off)) <= s.halfMiles && along <= s.fromMiles && along >= -s.pastMiles)
            return true;
    }
    return false;
}

TrackPoint Corridor::at(float bearing, float miles, float acrossMiles) const
{
    const float east = miles * sinDeg(bearing) + acrossMiles * cosDeg(bearing);
    const float north = miles * cosDeg(bearing) - acrossMiles * sinDeg(bearing);
    return {station_.x - east * speedScale_, station_.y + north * speedScale_};
}

std::vector<std::vector<TrackPoint>> Corridor::outlines() const
{
    std::vector<std::vector<TrackPoint>> outlines;
    for (const Sector& s : sectors_) {
        // The far arc the way bearings grow, then the near one back, or the station.
        const float first = s.radial - s.halfDegrees;
        const auto steps = static_cast<int>(std::ceil(2 * s.halfDegrees / outlineStepDegrees));
        const float step = 2 * s.halfDegrees / static_cast<float>(steps);
        const float near = s.middleMiles - s.halfMiles;
        std::vector<TrackPoint> outline;
        for (int i = 0; i <= steps; ++i)
            outline.push_back(at(first + step * static_cast<float>(i), s.middleMiles + s.halfMiles));
        if (near > 0)
            for (int i = steps; i >= 0; --i)
                outline.push_back(at(first + step * static_cast<float>(i), near));
        else
            outline.push_back(at(0, 0));
        outlines.push_back(std::move(outline));
    }
    for (const Strip& s : strips_)
        outlines.push_back({at(s.radial, s.fromMiles, -s.halfMiles), at(s.radial, s.fromMiles, s.halfMiles),
                            at(s.radial, -s.pastMiles, s.halfMiles), at(s.radial, -s.pastMiles, -s.halfMiles)});
    return outlines;
}
