#include "world/clipping.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "world/worldView.h"

namespace {

constexpr float nearPlane = -1.0f;

// Start in front of the near plane, end on or behind it: the end slides back onto the plane.
void moveEndOntoNearPlane(const ViewPoint& start, ViewPoint& end)
{
    const float dz = end.vz - start.vz;
    const float s = end.vz + 1.0f;
    end.vx = end.vx - ((end.vx - start.vx) / dz) * s;
    end.vy = end.vy - ((end.vy - start.vy) / dz) * s;
    end.vz = nearPlane;
}

bool bothAbove(float y1, float y2, float top) { return y1 < top && y2 < top; }
bool bothBelow(float y1, float y2, float bottom) { return y1 > bottom && y2 > bottom; }

// The edge cuts can round a hair past an edge, which truncation would turn into a pixel outside;
// NaN comes only from camera coordinates that are not finite.
bool settleInside(float& value, float low, float high)
{
    if (std::isnan(value))
        return false;
    value = std::clamp(value, low, high);
    return true;
}

} // namespace

void setClipRectangle(WorldView& world)
{
    world.clip.clipLeft = 1;
    world.clip.clipTop = 1;
    world.clip.clipRight = static_cast<int16_t>(world.imageWidth);
    world.clip.clipBottom = static_cast<int16_t>(world.imageHeight);
}

bool nearClipAndProject(const CameraState& camera, ViewPoint start, ViewPoint end, ScreenSegment& screen)
{
    if (start.vz < nearPlane) {
        if (!(end.vz < nearPlane))
            moveEndOntoNearPlane(start, end);
    } else if (end.vz < nearPlane) {
        std::swap(start, end);
        moveEndOntoNearPlane(start, end);
    } else {
        return false;
    }
    const ScreenPoint p1 = projectToScreen(camera, start);
    const ScreenPoint p2 = projectToScreen(camera, end);
    screen = {p1.sx, p1.sy, p2.sx, p2.sy};
    return true;
}

bool clipToScreen(const ClipRectangle& clip, ScreenSegment& screen)
{
    const float left = clip.clipLeft;
    const float top = clip.clipTop;
    const float right = clip.clipRight;
    const float bottom = clip.clipBottom;
    float& x1 = screen.sx1;
    float& y1 = screen.sy1;
    float& x2 = screen.sx2;
    float& y2 = screen.sy2;

    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || bothAbove(y1, y2, top)
        || bothBelow(y1, y2, bottom))
        return false;

    // Reached only when the two x differ, so the slopes never divide by zero.
    if (x1 < left) {
        const float m = (y2 - y1) / (x2 - x1);
        y1 = y2 - m * (x2 - left);
        x1 = left;
        if (bothAbove(y1, y2, top) || bothBelow(y1, y2, bottom))
            return false;
    }
    if (x2 > right) {
        const float m = (y2 - y1) / (x2 - x1);
        y2 = y1 + m * (right - x1);
        x2 = right;
        if (bothAbove(y1, y2, top) || bothBelow(y1, y2, bottom))
            return false;
    }

    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        const float k = (x2 - x1) / (y2 - y1);
        x1 = x2 - k * (y2 - top);
        y1 = top;
    }
    if (y2 > bottom) {
        const float k = (x2 - x1) / (y2 - y1);
        x2 = x1 + k * (bottom - y1);
        y2 = bottom;
    }

    return settleInside(x1, left, right) && settleInside(y1, top, bottom) && settleInside(x2, left, right)
        && settleInside(y2, top, bottom);
}
