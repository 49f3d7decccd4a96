#pragma once

#include <cstdint>

#include "canvas.h"
#include "mapProjection.h"
#include "trailPoints.h"

// The trail's segments from firstSegment to its end on the map, yellow with a solid pen, as one
// path from segment firstSegment's start, given once per pixel. Nothing while it is not started.
void drawTrailOnMap(Canvas& canvas, const MapProjection& projection, const TrailPoints& trail,
                    int64_t firstSegment = 0);

// Tells one state of a trail from another: a trail only grows at its tail or starts anew, so two
// states with the same mark draw the same, and a mark of the same generation with k more segments
// is the same trail grown by k.
struct TrailMark {
    uint64_t generation = 0;
    int64_t segments = 0; // none while the trail is not started
    friend bool operator==(const TrailMark&, const TrailMark&) = default;
};

TrailMark trailMark(const TrailPoints& trail);
