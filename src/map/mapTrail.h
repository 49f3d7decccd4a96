#pragma once

#include <array>

#include "canvas.h"
#include "mapProjection.h"
#include "segmentLists.h"

// A visible list's segments on the map, each in its colour with a solid pen: segments that join
// end to start are drawn as one path, given once per pixel.
void drawTrailOnMap(Canvas& canvas, const MapProjection& projection, const SegmentList& trail);

// Tells one state of a trail from another, as a trail only grows at its tail or is emptied: two
// states with the same mark draw the same.
struct TrailMark {
    const Segment* head = nullptr;
    const Segment* tail = nullptr;
    std::array<float, 4> tailEnds{}; // x1, z1, x2, z2
    Color tailColour = 0;
    bool visible = false;
    friend bool operator==(const TrailMark&, const TrailMark&) = default;
};

TrailMark trailMark(const SegmentList& trail);
