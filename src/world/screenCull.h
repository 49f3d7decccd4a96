#pragma once

#include <limits>

#include "world/camera.h"
#include "world/clipping.h"

// A cheap test, before projecting, for segments that the clip would certainly reject: both ends
// in front of the near plane and both well beyond the same edge of the clip rectangle. It never
// drops a segment that the exact stages would keep, so nothing drawn and no stored field changes.
//
// sx = focalFactor * vx / vz + screenCentreX with vz < -1, so sx < edge exactly when
// focalFactor * vx > (edge - screenCentreX) * vz. In double both products are exact for float
// points and a whole-pixel centre, so the test itself does not round; the margin covers the
// rounding of the float projection, under a pixel wherever its result lies near the rectangle.
namespace screenCull {

inline constexpr double margin = 2; // pixels

enum OutCode : unsigned {
    beyondLeft = 1,
    beyondRight = 2,
    beyondTop = 4,
    beyondBottom = 8,
    inFront = 16, // vz < -1 and finite, where the edge tests hold
};

// (edge -/+ margin - centre) for each edge, the factor of vz in the tests.
struct EdgeFactors {
    double left = 0, right = 0, top = 0, bottom = 0;
};

inline EdgeFactors edgeFactors(const CameraState& camera, const ClipRectangle& clip)
{
    return {clip.clipLeft - margin - camera.screenCentreX, clip.clipRight + margin - camera.screenCentreX,
            clip.clipTop - margin - camera.screenCentreY, clip.clipBottom + margin - camera.screenCentreY};
}

inline unsigned outCode(const EdgeFactors& edges, const ViewPoint& point)
{
    const double x = double{focalFactor} * point.vx;
    const double y = double{focalFactor} * point.vy;
    const double z = point.vz;
    const bool front = point.vz < clipping::nearPlane && point.vz > -std::numeric_limits<float>::max();
    return (front ? inFront : 0u) | (x > edges.left * z ? beyondLeft : 0u) | (x < edges.right * z ? beyondRight : 0u)
        | (y > edges.top * z ? beyondTop : 0u) | (y < edges.bottom * z ? beyondBottom : 0u);
}

inline bool certainlyOffScreen(unsigned start, unsigned end)
{
    const unsigned both = start & end;
    return (both & inFront) != 0 && (both & ~unsigned{inFront}) != 0;
}

} // namespace screenCull
