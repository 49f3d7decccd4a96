#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"
#include "mapProjection.h"
#include "segmentLists.h"

// A visible list's segments on the map, each in its colour with a solid pen: segments that join
// end to start are drawn as one path, given once per pixel. From `firstSegment` on, the pixels
// are those the whole list draws over those segments, so that a trail drawn before can be
// added to.
void drawTrailOnMap(Canvas& canvas, const MapProjection& projection, const SegmentList& trail,
                    int64_t firstSegment = 0);

// Tells one state of a trail from another, as a trail only grows at its tail or is emptied: two
// states with the same mark draw the same.
struct TrailMark {
    const Segment* head = nullptr;
    const Segment* tail = nullptr;
    std::array<float, 4> tailEnds{}; // x1, z1, x2, z2
    Color tailColour = 0;
    bool visible = false;
    int64_t segments = 0; // more, with the same head, as the trail grows
    friend bool operator==(const TrailMark&, const TrailMark&) = default;
};

TrailMark trailMark(const SegmentList& trail);
