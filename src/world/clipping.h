#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "camera.h"

struct WorldView;

// Device pixels, compared as exact values: a point on an edge is inside.
struct ClipRectangle {
    int16_t clipLeft = 1;
    int16_t clipTop = 1;
    int16_t clipRight = 0;  // the world image's width, not one less
    int16_t clipBottom = 0; // its height
};

struct ScreenSegment {
    float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0; // pixels
};

// From the world image's size and the pixel ratio; changed only with the ratio.
void setClipRectangle(WorldView& world);

// Both stages run once per segment in the frame's hot loop, so they are inline.

namespace clipping {

inline constexpr float nearPlane = -1.0f;

// Start in front of the near plane, end on or behind it: the end slides back onto the plane.
inline void moveEndOntoNearPlane(const ViewPoint& start, ViewPoint& end)
{
    const float dz = end.vz - start.vz;
    const float s = end.vz + 1.0f;
    end.vx = end.vx - ((end.vx - start.vx) / dz) * s;
    end.vy = end.vy - ((end.vy - start.vy) / dz) * s;
    end.vz = nearPlane;
}

inline bool bothAbove(float y1, float y2, float top) { return y1 < top && y2 < top; }
inline bool bothBelow(float y1, float y2, float bottom) { return y1 > bottom && y2 > bottom; }

// The top and bottom cuts can round an x a hair past the side edges, which truncation would
// turn into a pixel outside. NaN passes unchanged.
inline float keepWithin(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

} // namespace clipping

// Drops a segment wholly behind the near plane vz = -1, cuts one that crosses it and projects
// both ends. Returns onScreen; on false the screen values are not written.
inline bool nearClipAndProject(const CameraState& camera, ViewPoint start, ViewPoint end, ScreenSegment& screen)
{
    if (start.vz < clipping::nearPlane) {
        if (!(end.vz < clipping::nearPlane))
            clipping::moveEndOntoNearPlane(start, end);
    } else if (end.vz < clipping::nearPlane) {
        std::swap(start, end);
        clipping::moveEndOntoNearPlane(start, end);
    } else {
        return false;
    }
    const ScreenPoint p1 = projectToScreen(camera, start);
    const ScreenPoint p2 = projectToScreen(camera, end);
    screen = {p1.sx, p1.sy, p2.sx, p2.sy};
    return true;
}

// The rectangle's edges as the clip compares them, converted once for a whole list.
struct ClipBounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

inline ClipBounds clipBounds(const ClipRectangle& clip)
{
    return {static_cast<float>(clip.clipLeft), static_cast<float>(clip.clipTop), static_cast<float>(clip.clipRight),
            static_cast<float>(clip.clipBottom)};
}

namespace clipping {

// The cutting part of clipToScreen, for a segment ordered by x that crosses an edge of the
// rectangle: the cut values, or false when nothing of it lies inside.
bool cutAcrossEdges(const ClipBounds& bounds, ScreenSegment& ordered);

} // namespace clipping

// Cuts a projected segment to the rectangle in place. Returns onScreen: false when nothing of it
// lies inside, and then the values are left as they were. When true, every value lies inside the
// rectangle, the ends ordered by x, then by y. Most segments of a frame lie wholly inside or
// wholly beyond one edge: those are settled here, in a part small enough to be inlined into the
// frame's loop; the others are cut out of line.
inline bool clipToScreen(const ClipBounds& bounds, ScreenSegment& screen)
{
    ScreenSegment ordered = screen;
    if (ordered.sx1 > ordered.sx2) {
        std::swap(ordered.sx1, ordered.sx2);
        std::swap(ordered.sy1, ordered.sy2);
    }
    const float x1 = ordered.sx1;
    const float x2 = ordered.sx2;
    const float highest = std::min(ordered.sy1, ordered.sy2);
    const float lowest = std::max(ordered.sy1, ordered.sy2);
    if (x2 < bounds.left || x1 > bounds.right || lowest < bounds.top || highest > bounds.bottom)
        return false;
    // NaN fails every comparison, so it takes the cut, which rejects it.
    const bool inside = x1 >= bounds.left && x2 <= bounds.right && highest >= bounds.top && lowest <= bounds.bottom;
    if (!inside && !clipping::cutAcrossEdges(bounds, ordered))
        return false;
    if (ordered.sy1 > ordered.sy2) {
        std::swap(ordered.sx1, ordered.sx2);
        std::swap(ordered.sy1, ordered.sy2);
    }
    screen = ordered;
    return true;
}

inline bool clipToScreen(const ClipRectangle& clip, ScreenSegment& screen)
{
    return clipToScreen(clipBounds(clip), screen);
}
