#pragma once

#include <cstdint>

#include "segmentLists.h"

// How a long practice flight goes: one sample a second at a steady speed, a rate-one turn begun or
// ended now and then, turned back where it would leave a square of the world.
struct PracticeFlight {
    float sampleDistance = 5.33f; // world units flown in one second: 120 knots
    float low = -500;             // the square's sides, in world units both ways: the grid's
    float high = 1000;
    unsigned seed = 7;
    unsigned turnEvery = 30; // samples, on average, between changes of turn
};

// The flight recorded as the track, from the trail's last point if it has one, else from the
// aircraft's start (heading 200 at (80, 900)); the trail holds `segments` segments after.
void recordPracticeTrail(SegmentLists& lists, int64_t segments, const PracticeFlight& flight = {});
