#include "mapTrail.h"

#include "pixelPath.h"

void drawTrailOnMap(Canvas& canvas, const MapProjection& projection, const SegmentList& trail)
{
    if (!trail.visible)
        return;
    canvas.setPenStyle(PenStyle::Solid);
    PixelPath path(canvas);
    const Segment* previous = nullptr;
    for (const Segment* node = trail.head; node != nullptr; previous = node, node = node->next) {
        const bool continues = previous != nullptr && node->worldX1 == previous->worldX2
            && node->worldZ1 == previous->worldZ2 && node->colour == previous->colour;
        if (!continues) {
            path.finish();
            canvas.setPenColor(node->colour);
            path.moveTo(projection.pixelOf(node->worldX1, node->worldZ1));
        }
        path.lineTo(projection.pixelOf(node->worldX2, node->worldZ2));
    }
    path.finish();
}
