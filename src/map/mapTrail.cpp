#include "mapTrail.h"

#include "pixelPath.h"

void drawTrailOnMap(Canvas& canvas, const MapProjection& mapProjection, const SegmentList& trail, int64_t firstSegment)
{
    if (!trail.visible)
        return;
    const Segment* first = trail.head;
    for (int64_t skipped = 0; skipped < firstSegment && first != nullptr; ++skipped)
        first = first->next;
    // A copy, so that the points stored along the way cannot make the compiler read it again.
    const MapProjection projection = mapProjection;
    canvas.setPenStyle(PenStyle::Solid);
    PixelPath path(canvas, projection.width, projection.height);
    const Segment* previous = nullptr;
    for (const Segment* node = first; node != nullptr; previous = node, node = node->next) {
        const bool continues = previous != nullptr && node->worldX1 == previous->worldX2
            && node->worldZ1 == previous->worldZ2 && node->colour == previous->colour;
        if (!continues) {
            path.finish();
            canvas.setPenColor(node->colour);
            path.moveTo(projection.pixelX(node->worldX1), projection.pixelY(node->worldZ1));
        }
        path.lineTo(projection.pixelX(node->worldX2), projection.pixelY(node->worldZ2));
    }
    path.finish();
}

TrailMark trailMark(const SegmentList& trail)
{
    TrailMark mark{trail.head, trail.tail, {}, 0, trail.visible, 0};
    for (const Segment* node = trail.head; node != nullptr; node = node->next)
        ++mark.segments;
    if (trail.tail != nullptr) {
        const Segment& tail = *trail.tail;
        mark.tailEnds = {tail.worldX1, tail.worldZ1, tail.worldX2, tail.worldZ2};
        mark.tailColour = tail.colour;
    }
    return mark;
}
