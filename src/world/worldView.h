#pragma once

#include "camera.h"
#include "clipping.h"
#include "frame.h"
#include "scene.h"
#include "segmentLists.h"

// The world image's size in window pixels: the window shows the part of it that fits.
inline constexpr int worldImageWidth = 854;
inline constexpr int worldImageHeight = 460;

// What the world view keeps for the whole run.
struct WorldView {
    SegmentLists segmentLists;
    CameraState requestedCamera; // written by the tick, the view controls and the memories
    CameraState currentCamera;   // what the transform reads; changed only by the camera steps
    CameraTrig cameraTrig;       // of currentCamera
    ClipRectangle clip;
    int imageWidth = worldImageWidth; // window pixels of the image drawn on, kept for the whole run
    int imageHeight = worldImageHeight;
    float pixelRatio = 1; // device pixels to a window pixel each way, changed only by setPixelRatio
};

// The image drawn on, in device pixels.
int deviceImageWidth(const WorldView& world);
int deviceImageHeight(const WorldView& world);

// For a display of `ratio` device pixels to a window pixel: the image grows to as many device
// pixels, the clip with it, and the camera's next update projects onto them.
void setPixelRatio(WorldView& world, float ratio);
