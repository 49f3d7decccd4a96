#include "clipping.h"

#include "worldView.h"

void setClipRectangle(WorldView& world)
{
    world.clip.clipLeft = 1;
    world.clip.clipTop = 1;
    world.clip.clipRight = static_cast<int16_t>(world.imageWidth);
    world.clip.clipBottom = static_cast<int16_t>(world.imageHeight);
}
