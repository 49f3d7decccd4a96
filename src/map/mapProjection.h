#pragma once

#include <cmath>
#include <cstdint>

#include "canvas.h"

// A point of the world: +x west, +y north, in world units.
struct WorldPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

// A pixel index held within ±2^30, so that far beyond the image the values stay defined and
// differences of two of them fit an int; NaN gives the lowest.
inline int32_t mapPixelIndex(float value)
{
    constexpr float limit = 1 << 30;
    if (!(std::fabs(value) < limit)) [[unlikely]]
        return value > 0 ? 1 << 30 : -(1 << 30);
    // Floor without a library call: truncate, then step down below zero.
    const auto truncated = static_cast<int32_t>(value);
    return truncated - (value < static_cast<float>(truncated) ? 1 : 0);
}

// How the map lays the world on its image: north up and, as +x is west, west to the left. Pixel
// (i, j) covers [i, i + 1) × [j, j + 1); the centre of the image shows `centre`.
struct MapProjection {
    WorldPoint centre;
    float pixelsPerUnit = 1;
    int width = 0; // pixels of the image
    int height = 0;

    float pixelX(float worldX) const { return 0.5f * static_cast<float>(width) - (worldX - centre.x) * pixelsPerUnit; }
    float pixelY(float worldY) const { return 0.5f * static_cast<float>(height) - (worldY - centre.y) * pixelsPerUnit; }
    // The pixel a world point falls in.
    PathPoint pixelOf(float worldX, float worldY) const
    {
        return {mapPixelIndex(pixelX(worldX)), mapPixelIndex(pixelY(worldY))};
    }
    PathPoint pixelOf(WorldPoint point) const { return pixelOf(point.x, point.y); }
    // The world point at a place of the image, in pixels from its top-left corner.
    WorldPoint worldAt(float x, float y) const;
};
