#include "clipping.h"

#include <cmath>

#include "worldView.h"

void setClipRectangle(WorldView& world)
{
    // The second window pixel's start, rounded: the first column and row stay blank at any ratio.
    const auto edge = static_cast<int16_t>(std::lround(world.pixelRatio));
    world.clip.clipLeft = edge;
    world.clip.clipTop = edge;
    world.clip.clipRight = static_cast<int16_t>(deviceImageWidth(world));
    world.clip.clipBottom = static_cast<int16_t>(deviceImageHeight(world));
}

namespace clipping {

bool cutAcrossEdges(const ClipBounds& bounds, ScreenSegment& ordered)
{
    const float left = bounds.left;
    const float top = bounds.top;
    const float right = bounds.right;
    const float bottom = bounds.bottom;
    float x1 = ordered.sx1;
    float y1 = ordered.sy1;
    float x2 = ordered.sx2;
    float y2 = ordered.sy2;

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
        x1 = keepWithin(x2 - k * (y2 - top), left, right);
        y1 = top;
    }
    if (y2 > bottom) {
        const float k = (x2 - x1) / (y2 - y1);
        x2 = keepWithin(x1 + k * (bottom - y1), left, right);
        y2 = bottom;
    }
    ordered = {x1, y1, x2, y2};
    // Every other value now lies inside. NaN, which only camera points that are not finite give,
    // fails every test above and must not reach the truncation.
    return !std::isnan(x1 + y1 + x2 + y2);
}

} // namespace clipping
