#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "camera.h"

struct WorldView;

// Pixels, compared as exact values: a point on an edge is inside.
struct ClipRectangle {
    int16_t clipLeft = 1;
    int16_t clipTop = 1;
    int16_t clipRight = 0;  // the world image's width, not one less
    int16_t clipBottom = 0; // its height
};

struct ScreenSegment {
    float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0; // pixels
};

// From the world image's size at start; never changed afterwards.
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
    ScreenPoint p1;
    ScreenPoint p2;
    projectBothToScreen(camera, start, end, p1, p2);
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

// Cuts a projected segment to the rectangle in place. Returns onScreen: false when nothing of it
// lies inside, and then the values are left as they were. When true, every value lies inside the
// rectangle. Inlined into the frame's loop, where the values stay in registers.
[[gnu::always_inline]] inline bool clipToScreen(const ClipBounds& bounds, ScreenSegment& screen)
{
    const float left = bounds.left;
    const float top = bounds.top;
    const float right = bounds.right;
    const float bottom = bounds.bottom;
    float x1 = screen.sx1;
    float y1 = screen.sy1;
    float x2 = screen.sx2;
    float y2 = screen.sy2;

    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || clipping::bothAbove(y1, y2, top)
        || clipping::bothBelow(y1, y2, bottom))
        return false;

    // Reached only when the two x differ, so the slopes never divide by zero.
    if (x1 < left) {
        const float m = (y2 - y1) / (x2 - x1);
        y1 = y2 - m * (x2 - left);
        x1 = left;
        if (clipping::bothAbove(y1, y2, top) || clipping::bothBelow(y1, y2, bottom))
            return false;
    }
    if (x2 > right) {
        const float m = (y2 - y1) / (x2 - x1);
        y2 = y1 + m * (right - x1);
        x2 = right;
        if (clipping::bothAbove(y1, y2, top) || clipping::bothBelow(y1, y2, bottom))
            return false;
    }

    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        const float k = (x2 - x1) / (y2 - y1);
        x1 = clipping::keepWithin(x2 - k * (y2 - top), left, right);
        y1 = top;
    }
    if (y2 > bottom) {
        const float k = (x2 - x1) / (y2 - y1);
        x2 = clipping::keepWithin(x1 + k * (bottom - y1), left, right);
        y2 = bottom;
    }
    screen = {x1, y1, x2, y2};
    // Every other value now lies inside. NaN, which only camera points that are not finite give,
    // fails every test above and must not reach the truncation.
    return !std::isnan(x1 + y1 + x2 + y2);
}

inline bool clipToScreen(const ClipRectangle& clip, ScreenSegment& screen)
{
    return clipToScreen(clipBounds(clip), screen);
}
