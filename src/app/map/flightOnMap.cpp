/*
 * Copies a grader's flight into map points and keeps the copy current. The constructor takes the
 * corridor's outlines once and then calls update, which rebuilds the ideal path each time but
 * extends the track from where the last call stopped.
 */
#include "flightOnMap.h"

namespace {

WorldPoint worldPoint(TrackPoint point) { return {point.x, point.y}; }

} // namespace

std::vector<WorldPoint> worldPath(const std::vector<TrackPoint>& points)
{
    std::vector<WorldPoint> path;
    path.reserve(points.size());
    for (const TrackPoint point : points)
        path.push_back(worldPoint(point));
    return path;
}

FlightOnMap::FlightOnMap(const Grader& grader)
    : corridor_(grader.corridor())
{
    for (const std::vector<TrackPoint>& outline : corridor_.outlines())
        outlines_.push_back(worldPath(outline));
    update(grader);
}

void FlightOnMap::update(const Grader& grader)
{
    // The hold's path grows its entry once the fix is crossed.
    idealPath_ = worldPath(grader.idealPath());
    const std::vector<TrackPoint>& flown = grader.track();
    const std::vector<bool>& judged = grader.trackJudged();
    if (track_.points.size() > flown.size())
        track_ = {};
    // With 100 points kept and 103 flown, only indexes 100 to 102 are converted and zoned; with 40
    // flown, the copy was emptied above and all 40 are done again.
    for (size_t i = track_.points.size(); i < flown.size(); ++i) {
        track_.points.push_back(worldPoint(flown[i]));
        track_.zones.push_back(!judged[i]                         ? TrackZone::Unjudged
                                   : corridor_.contains(flown[i]) ? TrackZone::Inside
                                                                  : TrackZone::Outside);
    }
    track_.established.reset();
    if (grader.establishedAt())
        track_.established = worldPoint(*grader.establishedAt());
}
