#pragma once

#include <cstdint>

#include "segmentLists.h"

// A student's hours of practice over the grid, recorded as the track: from heading 200 at
// (80, 900), one sample a second at 120 knots, rate-one turns now and then, turned back at the
// grid's edge, so the whole trail stays over the grid. The list holds `segments` nodes after.
void recordPracticeTrail(SegmentLists& lists, int64_t segments);
