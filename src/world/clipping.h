#pragma once

#include <cstdint>

#include "world/camera.h"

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

// Drops a segment wholly behind the near plane vz = -1, cuts one that crosses it and projects
// both ends. Returns onScreen; on false the screen values are not written.
bool nearClipAndProject(const CameraState& camera, ViewPoint start, ViewPoint end, ScreenSegment& screen);

// Cuts a projected segment to the rectangle in place. Returns onScreen: false when nothing of it
// lies inside. When true, every value lies inside the rectangle.
bool clipToScreen(const ClipRectangle& clip, ScreenSegment& screen);
