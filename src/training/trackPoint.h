#pragma once

// A point of the world: +x west, +y north.
struct TrackPoint {
    float x = 0;
    float y = 0;
};
