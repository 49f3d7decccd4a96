/*
 * Turns a place on the image back into world coordinates, inverting pixelX and pixelY.
 */
#include "mapProjection.h"

WorldPoint MapProjection::worldAt(float x, float y) const
{
    return {centre.x - (x - 0.5f * static_cast<float>(width)) / pixelsPerUnit,
            centre.y - (y - 0.5f * static_cast<float>(height)) / pixelsPerUnit};
}
