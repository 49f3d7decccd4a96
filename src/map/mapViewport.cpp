/*
 * Keeps the shown part of the world as a centre, a scale and a size in logical pixels. Bounds
 * gathered point by point give fit its scale and centre, and zoomAbout its widest limit. A resize
 * leaves centre and scale alone until the next fit, zoom or pan. Drawing takes the state through
 * projection, which worldAt also uses, at a ratio of 1.
 */
#include "mapViewport.h"

#include <algorithm>
#include <cmath>

#include "groundGrid.h"

namespace {

// Of the larger side of what a fit shows, on each side.
constexpr float fitMargin = 0.06f;

} // namespace

void WorldBounds::include(WorldPoint point)
{
    // The first point sets all four sides; otherwise the default zeros would pull the world's
    // origin in.
    if (empty) {
        minX = maxX = point.x;
        minY = maxY = point.y;
        empty = false;
        return;
    }
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
}

WorldBounds groundGridBounds()
{
    WorldBounds bounds;
    bounds.include({groundGrid::low, groundGrid::low});
    bounds.include({groundGrid::high, groundGrid::high});
    return bounds;
}

void includeSegments(WorldBounds& bounds, const TrailPoints& trail)
{
    trail.forEachPoint(0, [&bounds](TrailPoint point) { bounds.include({point.x, point.z}); });
}

void MapViewport::resize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

float MapViewport::fittingScale(const WorldBounds& bounds) const
{
    const float spanX = bounds.maxX - bounds.minX;
    const float spanY = bounds.maxY - bounds.minY;
    // The floor of 1 keeps the divisors above zero for a single point. Spans of 100 × 100 get a
    // margin of 12, so a 224 × 448 map gives min(2, 4) = 2.
    const float margin = 2 * fitMargin * std::max({spanX, spanY, 1.0f});
    return std::min(static_cast<float>(width_) / (spanX + margin), static_cast<float>(height_) / (spanY + margin));
}

void MapViewport::fit(const WorldBounds& bounds)
{
    if (bounds.empty)
        return;
    pixelsPerUnit_ = fittingScale(bounds);
    centre_ = {0.5f * (bounds.minX + bounds.maxX), 0.5f * (bounds.minY + bounds.maxY)};
}

void MapViewport::zoomAbout(float x, float y, float factor, const WorldBounds& widest, float closestAcross)
{
    const float widestScale = widest.empty ? pixelsPerUnit_ : fittingScale(widest);
    const float closestScale = static_cast<float>(std::min(width_, height_)) / closestAcross;
    // Taking the current scale into both limits keeps low ≤ high, as clamp requires, and stops a
    // zoom from jumping when it starts beyond a limit.
    const float scale = std::clamp(pixelsPerUnit_ * factor, std::min(widestScale, pixelsPerUnit_),
                                   std::max(closestScale, pixelsPerUnit_));
    const WorldPoint under = worldAt(x, y);
    pixelsPerUnit_ = scale;
    // Solves worldAt(x, y) = under for the centre at the new scale.
    centre_ = {under.x + (x - 0.5f * static_cast<float>(width_)) / scale,
               under.y + (y - 0.5f * static_cast<float>(height_)) / scale};
}

void MapViewport::panBy(float dx, float dy)
{
    // Added because +x is west: 10 pixels to the right at scale 2 move the centre 5 units west.
    centre_.x += dx / pixelsPerUnit_;
    centre_.y += dy / pixelsPerUnit_;
}

MapProjection MapViewport::projection(float devicePixelRatio) const
{
    MapProjection projection;
    projection.centre = centre_;
    projection.pixelsPerUnit = pixelsPerUnit_ * devicePixelRatio;
    projection.width = static_cast<int>(std::lround(static_cast<float>(width_) * devicePixelRatio));
    projection.height = static_cast<int>(std::lround(static_cast<float>(height_) * devicePixelRatio));
    return projection;
}
