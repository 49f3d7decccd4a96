#pragma once

#include "canvas.h"
#include "mapProjection.h"
#include "segmentLists.h"

// A visible list's segments on the map, each in its colour with a solid pen: segments that join
// end to start are drawn as one path, given once per pixel.
void drawTrailOnMap(Canvas& canvas, const MapProjection& projection, const SegmentList& trail);
