#pragma once

#include "mapProjection.h"
#include "trailPoints.h"

// A rectangle of the world; empty until a point is taken in.
struct WorldBounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool empty = true;

    void include(WorldPoint point);
};

// The ground grid's square.
WorldBounds groundGridBounds();
// Takes in both ends of every segment of the trail.
void includeSegments(WorldBounds& bounds, const TrailPoints& trail);

// The part of the world the map shows, in the map's own pixels (logical pixels: the image is
// drawn at the device's, the projection says how many).
class MapViewport {
public:
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    WorldPoint centre() const { return centre_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The bounds whole, with a margin, about their middle.
    void fit(const WorldBounds& bounds);
    // Zooms by a factor about a place of the map: the world point under it stays there. No
    // wider than fitting `widest` shows and no closer than `closestAcross` world units across
    // the map's shorter side; a zoom that starts beyond a limit may only come back.
    void zoomAbout(float x, float y, float factor, const WorldBounds& widest, float closestAcross);
    // The world moves with the pointer by these pixels.
    void panBy(float dx, float dy);
    void centreOn(WorldPoint point) { centre_ = point; }

    WorldPoint worldAt(float x, float y) const { return projection(1).worldAt(x, y); }
    // At `devicePixelRatio` image pixels to each of the map's.
    MapProjection projection(float devicePixelRatio) const;

private:
    float fittingScale(const WorldBounds& bounds) const;

    WorldPoint centre_{250, 250};
    float pixelsPerUnit_ = 0.25f;
    int width_ = 1;
    int height_ = 1;
};
