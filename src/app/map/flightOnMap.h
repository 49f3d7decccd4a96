#pragma once

#include <vector>

#include "grader.h"
#include "mapDrawing.h"

// The same points as the map takes them.
std::vector<WorldPoint> worldPath(const std::vector<TrackPoint>& points);

// A set exercise's flight as the map draws it, kept up with its grader: the ideal path, the
// corridor and the track flown, each second of it in its zone of the corridor.
class FlightOnMap {
public:
    explicit FlightOnMap(const Grader& grader);

    // Up to the grader's moment: the track on from the seconds kept, or again from its start
    // when the grader holds fewer, as after a replay went back.
    void update(const Grader& grader);

    const std::vector<WorldPoint>& idealPath() const { return idealPath_; }
    const std::vector<std::vector<WorldPoint>>& corridor() const { return outlines_; }
    const FlownTrack& track() const { return track_; }

private:
    Corridor corridor_;
    std::vector<std::vector<WorldPoint>> outlines_;
    std::vector<WorldPoint> idealPath_;
    FlownTrack track_;
};
