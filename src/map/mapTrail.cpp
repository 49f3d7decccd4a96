#include "mapTrail.h"

#include "colours.h"
#include "pixelPath.h"

void drawTrailOnMap(Canvas& canvas, const MapProjection& mapProjection, const TrailPoints& trail, int64_t firstSegment)
{
    if (firstSegment >= trail.segmentCount())
        return;
    // A copy, so that the points stored along the way cannot make the compiler read it again.
    const MapProjection projection = mapProjection;
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenColor(clYellow);
    PixelPath path(canvas, projection.width, projection.height);
    // Segment 0 starts at its own end, every later one at the point before it.
    const TrailPoint start = trail.point(firstSegment == 0 ? 0 : firstSegment - 1);
    path.moveTo(projection.pixelX(start.x), projection.pixelY(start.z));
    trail.forEachPoint(firstSegment,
                       [&](TrailPoint point) { path.lineTo(projection.pixelX(point.x), projection.pixelY(point.z)); });
    path.finish();
}

TrailMark trailMark(const TrailPoints& trail) { return {trail.generation(), trail.segmentCount()}; }
