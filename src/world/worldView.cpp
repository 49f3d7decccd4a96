#include "worldView.h"

#include <cmath>

namespace {

int devicePixels(int windowPixels, float ratio)
{
    return static_cast<int>(std::lround(static_cast<float>(windowPixels) * ratio));
}

} // namespace

int deviceImageWidth(const WorldView& world) { return devicePixels(world.imageWidth, world.pixelRatio); }

int deviceImageHeight(const WorldView& world) { return devicePixels(world.imageHeight, world.pixelRatio); }

void setPixelRatio(WorldView& world, float ratio)
{
    world.pixelRatio = ratio;
    setClipRectangle(world);
}
