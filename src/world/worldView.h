#pragma once

#include "camera.h"
#include "clipping.h"
#include "frame.h"
#include "scene.h"
#include "segmentLists.h"

// The world image's size in pixels: the window shows the part of it that fits.
inline constexpr int worldImageWidth = 854;
inline constexpr int worldImageHeight = 460;

// What the world view keeps for the whole run.
struct WorldView {
    SegmentLists segmentLists;
    CameraState requestedCamera; // written by the tick, the view controls and the memories
    CameraState currentCamera;   // what the transform reads; changed only by the camera steps
    CameraTrig cameraTrig;       // of currentCamera
    ClipRectangle clip;
    int imageWidth = worldImageWidth; // pixels of the image drawn on, kept for the whole run
    int imageHeight = worldImageHeight;
};
